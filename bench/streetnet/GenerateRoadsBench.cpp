// Road generation from centre lines (the builder K37_DLSC calls after its selection): street networks of
// about 100 and 1,000 centre lines, each crossing a few others (horizontal and vertical lines 450 long,
// staggered so that every line crosses about five of the other direction), one centre line of 10,000
// vertices that crosses nothing, and square grids of 15 and 30 streets each way (480 and 1,860 roads, every
// node a crossing whose corners are trimmed when the roads are drawn).
#include <benchmark/benchmark.h>

#include "base/entity/EntityOps.h"
#include "streetnet/commands/GenerateRoads.h"
#include "streetnet/core/RoadBoardParam.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

void FreshDrawing()
{
    acDocManager->reset();
    static bool registered = false;
    if (!registered) {
        Zph_Road::rxInit();
        VOVOCarGang::rxInit();
        acrxBuildClassHierarchy();
        registered = true;
    }
}

AcDbObjectId AddCurve(AcDbCurve* pCurve)
{
    AcDbObjectId id;
    AddEntToDb(pCurve, id);
    return id;
}

AcDbObjectIdArray StaggeredLines(int count)
{
    FreshDrawing();
    AcDbObjectIdArray lines;
    const int half = count / 2;
    for (int i = 0; i < half; ++i) {
        const double at = 100.0 * i + 50.0, from = 100.0 * (i % 10) - 25.0;
        lines.append(AddCurve(new AcDbLine(AcGePoint3d(from, at, 0), AcGePoint3d(from + 450.0, at, 0))));
        lines.append(AddCurve(new AcDbLine(AcGePoint3d(at, from, 0), AcGePoint3d(at, from + 450.0, 0))));
    }
    return lines;
}

// k streets each way, 100 apart, overshooting the outer ones by 30.
AcDbObjectIdArray GridLines(int k)
{
    FreshDrawing();
    AcDbObjectIdArray lines;
    const double far = 100.0 * (k - 1) + 30.0;
    for (int i = 0; i < k; ++i) {
        const double at = 100.0 * i;
        lines.append(AddCurve(new AcDbLine(AcGePoint3d(-30.0, at, 0), AcGePoint3d(far, at, 0))));
        lines.append(AddCurve(new AcDbLine(AcGePoint3d(at, -30.0, 0), AcGePoint3d(at, far, 0))));
    }
    return lines;
}

// The builder timed on the lines made for each size (their making not timed).
void TimeGeneration(benchmark::State& state, AcDbObjectIdArray (*makeLines)(int))
{
    for (auto _ : state) {
        state.PauseTiming();
        const AcDbObjectIdArray lines = makeLines(int(state.range(0)));
        state.ResumeTiming();
        GenerateRoadsFromCurves(lines, CRoadBoardParam());
    }
}

void GenerateStreetNetwork(benchmark::State& state)
{
    TimeGeneration(state, StaggeredLines);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(GenerateStreetNetwork)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void GenerateOneLongCentreLine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        AcDbPolyline* pLine = new AcDbPolyline();
        for (unsigned int v = 0; v < 10000; ++v) pLine->addVertexAt(v, AcGePoint2d(10.0 * v, v % 2 ? 5.0 : 0.0));
        AcDbObjectIdArray lines;
        lines.append(AddCurve(pLine));
        state.ResumeTiming();
        GenerateRoadsFromCurves(lines, CRoadBoardParam());
    }
}
BENCHMARK(GenerateOneLongCentreLine)->Iterations(1)->Unit(benchmark::kMillisecond);

void GenerateGridWithTrimmedCorners(benchmark::State& state) { TimeGeneration(state, GridLines); }
BENCHMARK(GenerateGridWithTrimmedCorners)->Arg(15)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
