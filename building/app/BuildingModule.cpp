/*
 * Holds the module's instance handle, the two dialogs' global pointers and the shared floor count
 * and outline width, with the routines that restore the values and tear the dialogs down.
 */
#include "building/app/BuildingModule.h"

#include "building/ui/DrawBuildingDlg.h"
#include "building/ui/TcwDlg.h"

CDrawBuildingDlg* g_pDrawBuildingDlg = nullptr;
CTcwDlg* g_pTcwDlg = nullptr;
int g_floorCount = 6;
double g_outlineWidth = 0.7;

namespace buildingmodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

void ResetValues()
{
    g_floorCount = 6;
    g_outlineWidth = 0.7;
}

void CloseGenerationDialog()
{
    if (!g_pDrawBuildingDlg) return;
    // The window goes while its object still exists; nulling the pointer afterwards makes a
    // repeated call do nothing.
    if (g_pDrawBuildingDlg->GetSafeHwnd()) g_pDrawBuildingDlg->DestroyWindow();
    delete g_pDrawBuildingDlg;
    g_pDrawBuildingDlg = nullptr;
}

void CloseParkingDialog()
{
    if (!g_pTcwDlg) return;
    if (g_pTcwDlg->GetSafeHwnd()) g_pTcwDlg->DestroyWindow();
    delete g_pTcwDlg;
    g_pTcwDlg = nullptr;
}

}  // namespace buildingmodule
