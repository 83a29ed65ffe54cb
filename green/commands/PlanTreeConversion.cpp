// K37_SZZH: selected references made plan trees in the dialog's way.
#include "base/select/Selection.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/core/SpeciesDefinition.h"
#include "green/module/GreenModule.h"
#include "green/ui/SzzhDlg.h"

// Selects block references first and shows the dialog only if there are some, then converts them
// all with the chosen mode and name.
void cmdConvertPlanTrees()
{
    const ACHAR* prompts[2] = {_T("\n选择图块:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) {
        acedPrompt(_T("\n选择实体错误!"));
        return;
    }
    AcDbObjectIdArray refs;
    // The ids are copied out so that the selection set can be freed before the dialog opens.
    SSToIds(ss, refs);
    acedSSFree(ss);
    if (refs.isEmpty()) return;
    // The resource scope must come before the template and the dialog, and it lasts until the
    // conversion is done.
    greenmodule::ResourceScope resources;
    CSzzhDlg::RegisterTemplate(greenmodule::Instance());
    CSzzhDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    ConvertToPlanTrees(refs, dialog.m_mode, dialog.m_name);
}
