// The flat top of a closed ridge cut into triangles (convex and comb ridges of 250 and 1,000 vertices), and
// the building body cut by 50 and 200 windows (each cut only records the opening; the volume is worked
// out once at the end).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BuildingBenchSession.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDataRecords.h"
#include "building/commands/BuildingBody.h"
#include "building/commands/Roofs.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "ge/AcGeConstants.h"

namespace {

// Puts n corners on a circle of radius 100 at height 12, counterclockwise, so no corner is reflex.
// The comb runs clockwise, so the two ridges also differ in direction.
std::vector<AcGePoint3d> Convex(int n)
{
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * AcGe::kPi * i / n;
        points.emplace_back(100 * std::cos(a), 100 * std::sin(a), 12);
    }
    return points;
}

// Teeth of width 1 and depth 10 along a spine: every other corner is reflex.
std::vector<AcGePoint3d> Comb(int n)
{
    std::vector<AcGePoint3d> points;
    // Each tooth takes four points and the spine two, and the division drops a remainder: n = 252
    // gives 62 teeth and 250 points, n = 1002 gives 250 teeth and 1,002 points.
    const int teeth = (n - 2) / 4;
    for (int t = 0; t < teeth; ++t) {
        const double x = 2.0 * t;
        points.emplace_back(x, 0, 12);
        points.emplace_back(x, 10, 12);
        points.emplace_back(x + 1, 10, 12);
        points.emplace_back(x + 1, 0, 12);
    }
    // These two points close the outline 5 units below the feet of the teeth, which joins the
    // teeth into one polygon.
    points.emplace_back(2.0 * teeth, -5, 12);
    points.emplace_back(0, -5, 12);
    return points;
}

void TriangulateConvexRidge(benchmark::State& state)
{
    const std::vector<AcGePoint3d> ridge = Convex(int(state.range(0)));
    for (auto _ : state) {
        // A new list for each pass, so its growth is part of the time and no triangles carry over.
        std::vector<CSjx> triangles;
        TriangulateRoof(ridge, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TriangulateConvexRidge)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void TriangulateCombRidge(benchmark::State& state)
{
    const std::vector<AcGePoint3d> ridge = Comb(int(state.range(0)));
    for (auto _ : state) {
        std::vector<CSjx> triangles;
        TriangulateRoof(ridge, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TriangulateCombRidge)->Arg(252)->Arg(1002)->Unit(benchmark::kMillisecond)->Complexity();

// A 400 × 10 building, its windows along the south wall every 2 units.
void BodyWithWindows(benchmark::State& state)
{
    // Does its work on the first call only and stays outside the loop, so it is never timed.
    StartBase();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        auto* outline = new AcDbPolyline();
        outline->setDatabaseDefaults();
        const AcGePoint2d corners[4] = {{0, 0}, {400, 0}, {400, 10}, {0, 10}};
        for (unsigned int i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        outline->setThickness(9);
        AcDbObjectId outlineId;
        AddEntToDb(outline, outlineId);
        AcDbObjectIdArray windows;
        for (int i = 0; i < count; ++i) {
            auto* w = new AcDbPolyline();
            w->setDatabaseDefaults();
            // The windows spread over the whole 400 units whatever their count: 200 of them start
            // 2 apart, 50 start 8 apart. Each is 1 long, and for 200 the last one runs from 399 to
            // 400, the end of the wall. The width of 0.2 reaches 0.1 to either side of the wall
            // line.
            w->addVertexAt(0, AcGePoint2d(1 + 2.0 * i * 200 / count, 0), 0, 0.2, 0.2);
            w->addVertexAt(1, AcGePoint2d(2 + 2.0 * i * 200 / count, 0));
            // With the thickness of 1.5 the window spans heights 1 to 2.5, inside the outline's 9.
            w->setElevation(1);
            w->setThickness(1.5);
            AcDbObjectId id;
            AddEntToDb(w, id);
            windows.append(id);
        }
        AcDbObjectId bodyId;
        // Sets bodyId, which CutWindows needs. The clock is still stopped, so only the cutting is
        // measured.
        BuildBuildingBody(outlineId, bodyId, _T("0"));
        state.ResumeTiming();
        CutWindows(bodyId, windows, _T("0"));
        state.PauseTiming();
        double volume = 0;
        AcDbExtents extents;
        {
            // The mass properties are asked for off the clock. The inner braces end the pointer's
            // life, which closes the body before the next pass resets the drawing.
            AcDbObjectPointer<AcDb3dSolid> body(bodyId, AcDb::kForRead);
            body->getMassProp(volume, extents);
        }
        benchmark::DoNotOptimize(volume);
        // The loop stops the clock itself when it ends, so the clock has to be running again here.
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BodyWithWindows)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
