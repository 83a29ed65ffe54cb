#include "base/app/BaseCommands.h"

#include "base/commands/AnalysisLineCommands.h"

const BaseCommand kBaseCommands[4] = {
    {_T("showmenu"), _T("_showmenu"), CmdShowMenu},
    {_T("drag"), _T("_drag"), CmdDrag},
    {_T("K37_FXX"), _T("_K37_FXX"), CmdK37Fxx},
    {_T("K37_SLTFXX"), _T("_K37_SLTFXX"), CmdK37SltFxx},
};

// Kept registered for the menus that name them; they do nothing.
void CmdShowMenu() {}
void CmdDrag() {}

void CmdK37Fxx() { AnalysisLineCommand(); }
void CmdK37SltFxx() { LoadFxxParameters(); }
