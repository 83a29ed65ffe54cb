// One design elevation pick as DPBG makes it: every design spot height of the drawing selected by type and
// layer, triangulated, and the picked point's height queried; on 10⁴ and 10⁵ spots of a sloped plane.
#include <benchmark/benchmark.h>

#include <random>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcApDocManager.h"
#include "sys/Module.h"
#include "vertical/commands/DesignSurface.h"

namespace {

// base loaded from the installation root (the layer standard), once per process.
void StartSession()
{
    static bool started = false;
    if (started) return;
    started = true;
    HINSTANCE const module = reinterpret_cast<HINSTANCE>(0x50c2);
    hostRegisterModule(module, std::wstring(L"" VERTICAL_BENCH_ROOT L"/bin/base.arx"));
    DllMain(module, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
}

// A fresh drawing with the spots at random on z = 10 + 0.01x over 1000 × 1000.
void DrawingWithSpots(int count)
{
    StartSession();
    acDocManager->reset();
    CLayer layer(_T("土方"), _T("设计地形离散点"), 1);
    std::mt19937_64 random(count);
    std::uniform_real_distribution<double> unit(0.0, 1000.0);
    for (int i = 0; i < count; ++i) {
        const double x = unit(random), y = unit(random);
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, 10 + 0.01 * x));
        AcDbObjectId id;
        if (!AddEntToDb(pPoint, id)) delete pPoint;
    }
}

void DesignElevationPick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    DrawingWithSpots(count);
    for (auto _ : state) {
        AcGePoint3dArray points;
        GetDesignSurfacePoints(points);
        AcGePoint3d at(500, 500, 0);
        HeightOnSurface(points, at);
        benchmark::DoNotOptimize(at.z);
    }
    state.SetComplexityN(count);
}
BENCHMARK(DesignElevationPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
