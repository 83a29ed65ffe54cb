// The library shortcuts: each opens drawinglib's library pane at a folder of the block library and says
// which one; K37_YHTK shows the pane as it is, or opens it at the user legend folder.
#include "building/commands/Commands.h"
#include "drawinglib/DrawinglibExport.h"
#include "ed/acedads.h"

namespace {

void ShowLibrary(const ACHAR* folder, const ACHAR* message)
{
    SetADCPathName(CString(_T("Sys\\Customer\\图库中心\\图块库\\")) + folder);
    acutPrintf(message);
}

}  // namespace

void cmdPublicBuildingLibrary() { ShowLibrary(_T("建筑图库\\公建图库"), _T("\n当前显示:公建图库")); }
void cmdOtherLibrary() { ShowLibrary(_T("建筑图库\\其他图库"), _T("\n当前显示:其他图库")); }
void cmdUserHousingLibrary() { ShowLibrary(_T("建筑图库\\用户住宅"), _T("\n当前显示:用户住宅")); }
void cmdHousingLibrary() { ShowLibrary(_T("建筑图库\\住宅图库"), _T("\n当前显示:住宅图库")); }
void cmdHousingDetailLibrary() { ShowLibrary(_T("建筑图库\\住宅详图"), _T("\n当前显示:住宅详图")); }
void cmdWindRoseLibrary() { ShowLibrary(_T("风玫瑰\\上海"), _T("\n当前显示:风玫瑰")); }
void cmdAircraftLibrary() { ShowLibrary(_T("平面室外配景\\二维飞机"), _T("\n当前显示:二维飞机")); }
void cmdShipLibrary() { ShowLibrary(_T("平面室外配景\\二维船只"), _T("\n当前显示:二维船只")); }
void cmdStreetLampLibrary() { ShowLibrary(_T("平面室外配景\\二维路灯"), _T("\n当前显示:二维路灯")); }
void cmdRoadJointLibrary() { ShowLibrary(_T("平面详图\\路接缝"), _T("\n当前显示:路接缝")); }
void cmdStadiumLibrary() { ShowLibrary(_T("平面详图\\体育场用地"), _T("\n当前显示:体育场用地")); }
void cmdLabelledPlanLibrary() { ShowLibrary(_T("标准户型库\\含标注户型库"), _T("\n当前显示:标准户型库")); }
void cmdPlainPlanLibrary() { ShowLibrary(_T("标准户型库\\无标注户型库"), _T("\n当前显示:无标注户型库")); }
void cmdNorthArrowLibrary() { ShowLibrary(_T("总平面图库\\指北针"), _T("\n当前显示:指北针")); }
void cmdSportsGroundLibrary() { ShowLibrary(_T("总平面图库\\体育运动场地"), _T("\n当前显示:体育运动场地")); }
void cmdStructureLibrary() { ShowLibrary(_T("总平面图库\\构筑设施"), _T("\n当前显示:构筑设施")); }

void cmdUserLegendLibrary()
{
    if (IsDockPaneCreate())
        AsdkVOCreateDC();
    else
        SetADCPathName(_T("Sys\\Customer\\图库中心\\用户图库\\新用户图\\用户图例"));
}
