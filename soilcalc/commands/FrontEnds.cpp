// The thin commands: a layer of the standard made current around a drawing step
// or a command body.
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/commands/SquareGrid.h"

void cmdDrawRegionBoundary()
{
    CLayer layer(_T("土方"), _T("土方边界"), 1);
    AcDbObjectId id;
    DrawD(id, 1);
}

void cmdDrawRetainingWall()
{
    CLayer layer(_T("土方"), _T("挡土墙"), 1);
    AcDbObjectId id;
    DrawD(id, 0);
}

void cmdDrawSquareGrid()
{
    CLayer layer(_T("土方"), _T("土方网格"), 1);
    DrawSquareGrid();
}

void cmdProcessGrid()
{
    CLayer layer(_T("土方"), _T("网格处理点"), 1);
    ProcessGrid();
}
