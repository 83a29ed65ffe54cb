// The dialog commands; each holds the module's resources around its dialog, whatever the outcome.
#include "base/settings/DistOptbook.h"
#include "optbook/module/OptbookModule.h"
#include "optbook/commands/Commands.h"
#include "optbook/ui/CtszDlg.h"
#include "optbook/ui/KjszDlg.h"
#include "optbook/ui/TcglDlg.h"
#include "optbook/ui/XtcsDlg.h"
#include "optbook/ui/ZbgxDlg.h"

void cmdEditSystemParameters()
{
    optbookmodule::ResourceScope resources;
    CXtcsDlg dialog;
    dialog.DoModal();
}

void cmdManageLayers()
{
    optbookmodule::ResourceScope resources;
    CTcglDlg dialog;
    dialog.DoModal();
}

void cmdShowSheetCategories()
{
    optbookmodule::ResourceScope resources;
    CCtszDlg dialog;
    dialog.DoModal();
}

// The default alias file below the installation root is rewritten only after OK.
void cmdEditShortcutKeys()
{
    optbookmodule::ResourceScope resources;
    CKjszDlg dialog;
    if (dialog.DoModal() == IDOK) g_Optbook.WriteShortKey(_T(""));
}

// The relation typed or picked is neither stored nor applied.
void cmdShowCoordinateRelation()
{
    optbookmodule::ResourceScope resources;
    CZbgxDlg dialog;
    dialog.DoModal();
}
