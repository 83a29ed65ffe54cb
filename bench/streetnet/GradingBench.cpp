// The surface queries of "A" (K37_BGBZ): the design surface of 10,000 and 100,000 spot heights and the
// elevation of every road end of 500 roads (about 1,000 ends, half of them outside the surface); and the
// explosion (dlzkItem, with centre lines, sources erased) of about 250 and 1,000 linked roads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "streetnet/commands/GenerateRoads.h"
#include "streetnet/commands/GradingLabels.h"
#include "streetnet/commands/RoadExplosion.h"
#include "streetnet/core/RoadBoardParam.h"
#include "db/AcDbCurves.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Module.h"

namespace {

HINSTANCE const kBenchModule = reinterpret_cast<HINSTANCE>(0xbe7d);

// Base started over a root with the layer standard, then an empty drawing.
void FreshDrawing()
{
    static bool started = false;
    if (!started) {
        started = true;
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path() / "bench_streetnet_grading";
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Sys");
        fs::copy_file(fs::path(SUITE_ROOT) / "Sys" / "LayerConfig.ini", root / "Sys" / "LayerConfig.ini",
                      fs::copy_options::overwrite_existing);
        hostRegisterModule(kBenchModule, (root / "bin" / "base.arx").wstring());
        DllMain(kBenchModule, DLL_PROCESS_ATTACH, nullptr);
        acDocManager->reset();
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
        Zph_Road::rxInit();
        VOVOCarGang::rxInit();
        acrxBuildClassHierarchy();
    }
    acDocManager->reset();
}

AcDbObjectId Add(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    AddEntToDb(pEnt, id);
    return id;
}

// Spot heights on a square of side 1,000 (a plane), and 500 short roads on a wider square, so that half of
// their ends lie outside the surface.
void SurfaceAndRoads(int spotHeights)
{
    FreshDrawing();
    const int side = int(std::sqrt(double(spotHeights)));
    CLayer layer(L"土方", L"设计地形离散点", 1);
    for (int i = 0; i < spotHeights; ++i) {
        const double x = 1000.0 * (i % side) / side, y = 1000.0 * (i / side) / side;
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, 10.0 + x / 100.0 + y / 200.0));
        Add(pPoint);
    }
    CLayer roadLayer(L"道路", L"道路中线", 1);
    for (int r = 0; r < 500; ++r) {
        const double x = -400.0 + 1800.0 * (r % 25) / 25.0, y = -400.0 + 1800.0 * (r / 25) / 20.0;
        AcDbPolyline path;
        path.addVertexAt(0, AcGePoint2d(x, y));
        path.addVertexAt(1, AcGePoint2d(x + 30.0, y + 5.0));
        Zph_Road* pRoad = new Zph_Road();
        pRoad->set(&path);
        Add(pRoad);
    }
}

void ElevationsOfAllRoadEnds(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SurfaceAndRoads(int(state.range(0)));
        state.ResumeTiming();
        const DesignSurface surface;
        AcGePoint3dArray ends;
        CollectRoadEndPoints(ends);
        int found = 0;
        for (int i = 0; i < ends.length(); ++i) {
            double z = 0.0;
            found += surface.elevationAt(ends[i], z) ? 1 : 0;
        }
        state.counters["ends"] = ends.length();
        state.counters["labelled"] = found;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ElevationsOfAllRoadEnds)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A k × k grid of centre lines overshooting by 30: 2k(k+1) linked roads.
void ExplodeLinkedRoads(benchmark::State& state)
{
    const int k = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        AcDbObjectIdArray lines;
        for (int i = 0; i < k; ++i) {
            const double at = 100.0 * i, end = 100.0 * (k - 1) + 30.0;
            lines.append(Add(new AcDbLine(AcGePoint3d(-30, at, 0), AcGePoint3d(end, at, 0))));
            lines.append(Add(new AcDbLine(AcGePoint3d(at, -30, 0), AcGePoint3d(at, end, 0))));
        }
        GenerateRoadsFromCurves(lines, CRoadBoardParam());
        AcDbObjectIdArray roads;
        SelectAllRoads(roads);
        state.counters["roads"] = roads.length();
        state.ResumeTiming();
        state.counters["entities"] = dlzkItem(roads, 1, 1).length();
    }
}
BENCHMARK(ExplodeLinkedRoads)->Arg(11)->Arg(22)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
