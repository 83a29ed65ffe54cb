// The indicator dialog's figures over about 1,000 and 4,000 each of buildings, roads and greenery objects (one
// whole-drawing selection per kind and one point test per object: linear), and the building list's
// collection and ordering by number of 1,000 and 10,000 recorded outlines (a stable sort: n log n).
#include <benchmark/benchmark.h>

#include "BuildingBenchSession.h"
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "building/core/Indicators.h"
#include "building/site/SiteFigures.h"
#include "building/ui/JzTableDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

CString Layer(const ACHAR* group, const ACHAR* key)
{
    CreateLayer(group, key);
    LayerParam param;
    GetLayerParam(group, key, param);
    return param.layerName;
}

AcDbPolyline* Square(double x, double y, double size)
{
    AcDbPolyline* pl = new AcDbPolyline();
    pl->setDatabaseDefaults();
    pl->addVertexAt(0, AcGePoint2d(x, y));
    pl->addVertexAt(1, AcGePoint2d(x + size, y));
    pl->addVertexAt(2, AcGePoint2d(x + size, y + size));
    pl->addVertexAt(3, AcGePoint2d(x, y + size));
    pl->setClosed(true);
    return pl;
}

// A site of n cells of 100 × 100, each with a building, a road across it and a lawn in it.
AcDbObjectId Site(int n)
{
    acDocManager->reset();
    const CString lawn = Layer(_T("绿化"), _T("草坪"));
    for (int i = 0; i < n; ++i) {
        const double x = 100.0 * (i % 64), y = 100.0 * (i / 64);
        AcDbPolyline* outline = Square(x + 10, y + 10, 30);
        DistBuilding* pBuilding = new DistBuilding();
        pBuilding->setDatabaseDefaults();
        pBuilding->set(outline);
        delete outline;
        pBuilding->setLayerNum(6);
        AcDbObjectId id;
        AddEntToDb(pBuilding, id);
        AcDbPolyline path;
        path.addVertexAt(0, AcGePoint2d(x + 5, y + 60));
        path.addVertexAt(1, AcGePoint2d(x + 95, y + 60));
        Zph_Road* pRoad = new Zph_Road();
        pRoad->set(&path);
        pRoad->setDatabaseDefaults();
        AddEntToDb(pRoad, id);
        AcDbPolyline* pLawn = Square(x + 60, y + 10, 20);
        pLawn->setLayer(lawn);
        AddEntToDb(pLawn, id);
    }
    AcDbObjectId site;
    AddEntToDb(Square(-1, -1, 6402), site);
    return site;
}

void IndicatorDialogStart(benchmark::State& state)
{
    StartBase();
    const AcDbObjectId site = Site(int(state.range(0)));
    for (auto _ : state) {
        BuildingFigures figures;
        SumBuildingFigures(figures);
        double roads = 0, green = 0;
        SumRoadArea(site, roads);
        SumGreeneryArea(site, green);
        benchmark::DoNotOptimize(IndicatorRows(6402.0 * 6402.0, roads, green, figures).size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(IndicatorDialogStart)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

void ListCollectAndSort(benchmark::State& state)
{
    StartBase();
    acDocManager->reset();
    const CString layer = Layer(_T("小区"), _T("建筑轮廓线"));
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        AcDbPolyline* pl = Square(20.0 * (i % 100), 20.0 * (i / 100), 10);
        pl->setLayer(layer);
        AcDbObjectId id;
        AddEntToDb(pl, id);
        CJzData record;
        record.int5 = (i * 7919) % 997;  // numbers in no order, many equal
        record.text5 = _T("100");
        record.SetTo(id);
    }
    for (auto _ : state) {
        AcDbObjectIdArray ids;
        CJzTableDlg::CollectListedBuildings(ids);
        CJzTableDlg::SortBuildingsByNumber(ids);
        benchmark::DoNotOptimize(ids.length());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ListCollectAndSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
