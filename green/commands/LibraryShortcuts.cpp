// The library shortcuts: each opens drawinglib's library pane at a folder of the block library (creating
// the pane on first use) and says which one.
#include "drawinglib/DrawinglibExports.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"

namespace {

void ShowLibrary(const ACHAR* folder, const ACHAR* message)
{
    SetADCPathName(CString(_T("Sys\\Customer\\图库中心\\图块库\\")) + folder);
    acutPrintf(message);
}

}  // namespace

void cmdNothing() {}

void cmdNamedPlanTrees() { ShowLibrary(_T("平面树\\已命名树"), _T("\n当前显示:已命名树")); }
void cmdScenicFeatures() { ShowLibrary(_T("风景园林图例\\景点景物"), _T("\n当前显示:景点景物")); }
void cmdServiceFacilities() { ShowLibrary(_T("风景园林图例\\服务设施"), _T("\n当前显示:服务设施")); }
