// The site element commands: walls and gates from the wall dialog, pits, oil tanks and storage yards.
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/site/SiteSymbols.h"
#include "building/ui/SiteDialogs.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

// One dialog serves the five wall commands below, which differ only in the type number set before
// it opens. The work is left to the dialog, and its result is not looked at.
void ShowWallDialog(int type)
{
    buildingmodule::ResourceScope resources;
    CDrawWqDlg dialog;
    dialog.m_type = type;
    dialog.DoModal();
}

}  // namespace

void cmdWall() { ShowWallDialog(0); }
void cmdSeeThroughWall() { ShowWallDialog(1); }
void cmdRetainingWall() { ShowWallDialog(2); }
void cmdRetainingEnclosureWall() { ShowWallDialog(3); }
void cmdWallOpening() { ShowWallDialog(4); }

void cmdPit()
{
    buildingmodule::ResourceScope resources;
    CDrawCkDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    double depth = 0;
    if (!ReadFiniteField(dialog.m_depth, L"深度", depth)) return;
    // Shape 1 is the round pit; every other value draws the rectangular one.
    if (dialog.m_shape == 1)
        DrawRoundPit(depth);
    else
        DrawRectPit(depth);
}

void cmdOilTank()
{
    buildingmodule::ResourceScope resources;
    CDrawCygDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    double width = 0, radius = 0;
    // Both fields are read before the position is asked for, so a bad entry ends the command
    // without a needless pick.
    if (!ReadFiniteField(dialog.m_width, L"宽度", width) || !ReadFiniteField(dialog.m_radius, L"半径", radius)) return;
    ads_point p;
    // A cancelled pick ends the command before the tank is added.
    if (acedGetPoint(nullptr, _T("\n指定储油罐位置:"), p) != RTNORM) return;
    AddOilTank(AcGePoint3d(p[0], p[1], p[2]), width, radius);
}

void cmdStorageYard()
{
    buildingmodule::ResourceScope resources;
    CDrawDcDlg dialog;
    dialog.DoModal();
}
