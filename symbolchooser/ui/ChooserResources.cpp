/*
 * Registers the templates of four dialogs under one module handle; CDockDialog's call also
 * registers the view menu and the tool bar it loads later.
 */
#include "symbolchooser/ui/ChooserResources.h"

#include "symbolchooser/ui/DockDialog.h"
#include "symbolchooser/ui/DrawSwJzDlg.h"
#include "symbolchooser/ui/InsertSwcDlg.h"
#include "symbolchooser/ui/SymbolchooserDlg.h"

namespace symbolchooser {

void RegisterResources(HINSTANCE module)
{
    CDockDialog::RegisterTemplate(module);
    CSymbolchooserDlg::RegisterTemplate(module);
    CInsertSwcDlg::RegisterTemplate(module);
    CDrawSwJzDlg::RegisterTemplate(module);
}

}  // namespace symbolchooser
