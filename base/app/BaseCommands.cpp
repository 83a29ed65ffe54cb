#include "base/app/BaseCommands.h"

const BaseCommand kBaseCommands[4] = {
    {_T("showmenu"), _T("_showmenu"), CmdShowMenu},
    {_T("drag"), _T("_drag"), CmdDrag},
    {_T("K37_FXX"), _T("_K37_FXX"), CmdK37Fxx},
    {_T("K37_SLTFXX"), _T("_K37_SLTFXX"), CmdK37SltFxx},
};

// Kept registered for the menus that name them; they do nothing.
void CmdShowMenu() {}
void CmdDrag() {}

// The analysis-line dialog and its pick come with the analysis-line entity; until then both do nothing.
void CmdK37Fxx() {}
void CmdK37SltFxx() {}
