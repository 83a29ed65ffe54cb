/*
 * Defines the module-wide pointers and prompt defaults; a reset restores only the defaults,
 * leaving both pointers alone.
 */
#include "building/module/BuildingModule.h"

CDrawBuildingDlg* g_pDrawBuildingDlg = nullptr;
CTcwDlg* g_pTcwDlg = nullptr;
int g_floorCount = 6;
double g_outlineWidth = 0.7;

namespace buildingmodule {

void ResetValues()
{
    g_floorCount = 6;
    g_outlineWidth = 0.7;
}

}  // namespace buildingmodule
