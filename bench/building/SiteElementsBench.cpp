// A wall and a row of parking stalls along zig-zag polylines of 1,000 and 10,000 vertices with a station
// (stall) per 10 units of length: the time per station does not grow with the vertex count.
#include <benchmark/benchmark.h>

#include "BuildingBenchSession.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "building/site/SiteSymbols.h"
#include "building/site/Walls.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"

namespace {

// Segments of 10 with alternating turns.
AcDbObjectId ZigZag(int vertices)
{
    AcDbPolyline* pl = new AcDbPolyline();
    pl->setDatabaseDefaults();
    for (int i = 0; i < vertices; ++i) pl->addVertexAt(unsigned(i), AcGePoint2d(8.0 * i, (i % 2) ? 6.0 : 0.0));
    AcDbObjectId id;
    AddEntToDb(pl, id);
    return id;
}

void WallAlongAPolyline(benchmark::State& state)
{
    StartBase();
    g_Optbook.drawScale = _T("1");
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        const AcDbObjectId line = ZigZag(int(state.range(0)));
        state.ResumeTiming();
        BuildWall(3, 0, line, 1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WallAlongAPolyline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void StallsAlongAPolyline(benchmark::State& state)
{
    StartBase();
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        const AcDbObjectId line = ZigZag(int(state.range(0)));
        state.ResumeTiming();
        DrawParkingStalls(line, AcGePoint3d(0, 10, 0), 6, 10);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StallsAlongAPolyline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
