// BZCH: the window layout dialog; the placement step it leads to places nothing.
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/ui/CreateWinDialog.h"

namespace {

// Window placement over the floors: not part of this system (the README says so).
void PlaceWindows(int, int, int, int, int, int = 0) {}

}  // namespace

void cmdWindowLayout()
{
    buildingmodule::ResourceScope resources;
    CCreateWinDialog dialog;
    if (dialog.DoModal() != IDOK) return;
    const CCreateWinDialog& d = dialog;
    if (d.m_mode == 0)
        PlaceWindows(d.m_floors, d.m_height, d.m_width, d.m_floorHeight, d.m_sill, d.m_spacing);
    else if (d.m_mode >= 1 && d.m_mode <= 3)
        PlaceWindows(d.m_floors, d.m_height, d.m_width, d.m_floorHeight, d.m_sill);
}
