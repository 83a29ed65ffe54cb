// The library shortcuts: each opens drawinglib's library pane at a folder of the vertical details (creating
// the pane on first use) and says which one.
#include "drawinglib/DrawinglibExport.h"
#include "ed/acedads.h"
#include "vertical/commands/Commands.h"

namespace {

void ShowDetails(const ACHAR* folder)
{
    SetADCPathName(CString(_T("Sys\\Customer\\图库中心\\图块库\\竖向详图\\")) + folder);
    acutPrintf(_T("\n当前显示:%s"), folder);
}

}  // namespace

void cmdStepDetails() { ShowDetails(_T("台阶")); }
void cmdStepWallDetails() { ShowDetails(_T("台阶挡墙")); }
void cmdTrenchDetails() { ShowDetails(_T("地沟")); }
void cmdRoadDetails() { ShowDetails(_T("道路详图")); }
void cmdRoadJointDetails() { ShowDetails(_T("路构造缝")); }
void cmdRoadEdgeDetails() { ShowDetails(_T("路边构造")); }
void cmdRampDetails() { ShowDetails(_T("坡道详图")); }
void cmdPlanterDetails() { ShowDetails(_T("花池花台")); }
void cmdVerticalSymbols() { ShowDetails(_T("竖向符")); }
