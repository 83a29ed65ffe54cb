#include "building/app/BuildingModule.h"

#include "building/ui/DrawBuildingDlg.h"
#include "ed/AcApDocManager.h"
#include "win/AfxCore.h"

CDrawBuildingDlg* g_pDrawBuildingDlg = nullptr;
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
    if (g_pDrawBuildingDlg->GetSafeHwnd()) g_pDrawBuildingDlg->DestroyWindow();
    delete g_pDrawBuildingDlg;
    g_pDrawBuildingDlg = nullptr;
}

// The document manager's stack and the class library's resource module both name the module's resources.
ResourceScope::ResourceScope() : m_previous(AfxGetResourceHandle())
{
    acDocManager->pushResourceHandle(Instance());
    AfxSetResourceHandle(Instance());
}

ResourceScope::~ResourceScope()
{
    AfxSetResourceHandle(m_previous);
    acDocManager->popResourceHandle();
}

}  // namespace buildingmodule
