/*
 * Places a chosen tree block along the selected roads. The dialog supplies the block and the row
 * measures, the block is found or loaded, and the expected number of trees is checked before the
 * first one is placed. Every refusal thus leaves the roads without a partial row.
 */
#include "streetnet/commands/RoadTrees.h"

#include "streetnet/commands/CommandInput.h"

#include <cmath>
#include <memory>

#include "streetnet/module/StreetnetResources.h"
#include "base/block/BlockFiles.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbCurve.h"
#include "streetnet/entities/RoadBlocks.h"
#include "streetnet/network/RoadLinks.h"
#include "sys/Crt.h"
#include "streetnet/ui/RoadTreeDlg.h"
#include "ge/AcGeConstants.h"

namespace {

AcDbObjectId BlockNamed(const CString& name)
{
    AcDbBlockTable* pTable = nullptr;
    // Stays null when the name isn't in the table, which tells the caller to load the block from
    // its file.
    AcDbObjectId id;
    if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return id;
    pTable->getAt(name, id);
    pTable->close();
    return id;
}

// The most trees one run places (streetnet/README.md).
constexpr int kMaxTreesPerRun = 100000;

}  // namespace

void cmdTreesAlongRoads()
{
    CLayer layer(L"图库中心", L"平面树", 1);
    CRoadTreeDlg dialog;
    {
        // The braces end the resource scope as soon as the dialog closes, before the command line
        // prompts.
        StreetnetResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    // The angle is typed in degrees and passed on in radians: 90 becomes about 1.571.
    const double spacing = _tstof(dialog.m_strSpacing), distance = _tstof(dialog.m_strDistance),
                 diameter = _tstof(dialog.m_strDiameter),
                 angle = _tstof(dialog.m_strAngle) * AcGe::kPi / 180.0;
    AcDbObjectId block = BlockNamed(dialog.m_strName);
    // A block of that name already in the drawing wins over the file.
    if (block.isNull()) InSertBlockFromDwgToCurDb(dialog.m_strPath, dialog.m_strName, block);
    if (block.isNull()) {
        acutPrintf(L"\n没有找到该树种");
        return;
    }
    // Road III refuses such rows; say so instead of placing nothing silently.
    if (!(spacing > 0.0) || !(diameter > 0.0)) {
        acutPrintf(L"\n布置间距和树木直径必须大于0");
        return;
    }
    int rc = RTNORM;
    const AcDbObjectIdArray roads = SelectWithPrompt(L"\n选择道路中线:", L"VX_ROAD", rc);
    if (rc != RTNORM) {
        acutPrintf(L"\n选择实体错误!");
        return;
    }
    // Both carriageway edges of every road, each about as long as its centre path.
    double rows = 0.0;
    // A 100 m path at spacing 5 counts as 2 * 100 / 5 = 40 trees.
    for (const AcDbObjectId& road : roads)
        if (std::unique_ptr<AcDbCurve> pPath = RoadPathCopy(road)) rows += 2.0 * CurveLength(pPath.get()) / spacing;
    // Written as a negation so that a count that is not a number is refused too.
    if (!(rows <= kMaxTreesPerRun)) {
        acutPrintf(hostsys::crtFormat(L"\n布置间距%g使树木超过%d棵,未布置", spacing, kMaxTreesPerRun).c_str());
        return;
    }
    acedSetStatusBarProgressMeter(L"\n正在处理", 0, roads.length());
    for (int i = 0; i < roads.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        PlaceBlocksAlongRoad(roads[i], block, spacing, distance, diameter, angle);
    }
    acedRestoreStatusBar();
}
