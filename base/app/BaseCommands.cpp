#include "base/app/BaseCommands.h"

#include "base/commands/AnalysisLineCommands.h"
#include "base/commands/MenuCommands.h"

const BaseCommand kBaseCommands[4] = {
    {_T("showmenu"), _T("_showmenu"), cmdShowMenu},
    {_T("drag"), _T("_drag"), cmdDrag},
    {_T("K37_FXX"), _T("_K37_FXX"), cmdDrawAnalysisLines},
    {_T("K37_SLTFXX"), _T("_K37_SLTFXX"), cmdLoadAnalysisLineParameters},
};
