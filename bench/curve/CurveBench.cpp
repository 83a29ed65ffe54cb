// Duplicate-curve removal over a drawing of thousands of polylines, and the inside test against a long
// outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "base/curve/CurveCompare.h"
#include "base/curve/PtInRegion.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"

namespace {

// Vertex i carries bulge i, the arc of the segment from it to the next vertex (0 is straight), so
// bulges needs at least as many entries as points.
AcDbObjectId AddPolyline(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed)
{
    AcDbPolyline* pPline = new AcDbPolyline;
    for (size_t i = 0; i < points.size(); ++i) pPline->addVertexAt(unsigned(i), points[i], bulges[i]);
    pPline->setClosed(closed);
    AcDbObjectId id;
    AddEntToDb(pPline, id);
    return id;
}

// n random polylines of 10 to 100 vertices over a site of 10 km; every tenth is repeated backwards.
AcDbObjectIdArray Drawing(int n, int& repeats)
{
    acDocManager->reset();
    // The fixed seed gives the same drawing for the same n, so the passes of one benchmark are
    // timed on equal work.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> site(0, 10000), step(-20, 20), bulge(-0.5, 0.5);
    std::uniform_int_distribution<int> count(10, 100);
    AcDbObjectIdArray ids;
    repeats = 0;
    while (ids.length() < n) {
        std::vector<AcGePoint2d> points;
        std::vector<double> bulges;
        AcGePoint2d p(site(random), site(random));
        for (int i = count(random); i > 0; --i) {
            points.push_back(p);
            // i counts down, so a vertex gets an arc when the number still to place is a multiple
            // of four: of 10 vertices, those placed at i = 8 and i = 4.
            bulges.push_back(i % 4 == 0 ? bulge(random) : 0);
            p += AcGeVector2d(step(random), step(random));
        }
        bulges.back() = 0;
        ids.append(AddPolyline(points, bulges, false));
        // The second test keeps the total at exactly n. For n = 1000 a repeat follows lengths 10,
        // 20 … 990, which makes 99; at 1000 there is no room for another.
        if (ids.length() % 10 == 0 && ids.length() < n) {
            std::vector<AcGePoint2d> back(points.rbegin(), points.rend());
            std::vector<double> backBulges;
            // Backwards, the segments come in opposite order and turn the other way, so the signs
            // flip: bulges b0, b1, b2, 0 become −b2, −b1, −b0, 0. The last vertex of an open
            // polyline starts no segment.
            for (size_t i = points.size() - 1; i-- > 0;) backBulges.push_back(-bulges[i]);
            backBulges.push_back(0);
            ids.append(AddPolyline(back, backBulges, false));
            ++repeats;
        }
    }
    return ids;
}

void BM_XcCxFun(benchmark::State& state)
{
    int erased = 0, repeats = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The timed call erases from the drawing, so a new one is built while the clock is
        // stopped.
        AcDbObjectIdArray ids = Drawing(int(state.range(0)), repeats);
        state.ResumeTiming();
        erased = XcCxFun(ids);
    }
    if (erased != repeats) state.SkipWithError("the erased set is not the set of repeats");
    state.counters["erased"] = erased;
}
BENCHMARK(BM_XcCxFun)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A wavy outline of n vertices (radius 1000 ± 50, eight waves) far from the origin, and points on a grid over
// its extents.
void BM_PtInEntity(benchmark::State& state)
{
    acDocManager->reset();
    const int n = int(state.range(0));
    std::vector<AcGePoint2d> points;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n, r = 1000 + 50 * std::sin(8 * a);
        points.emplace_back(5e5 + r * std::cos(a), 3e6 + r * std::sin(a));
    }
    AcDbObjectId outline = AddPolyline(points, std::vector<double>(n, 0), true);
    int inside = 0, tested = 0;
    for (auto _ : state) {
        // 21 × 21 = 441 points a pass. Offsets reach 993 and 997 along the axes, near the
        // outline's radius of 950 to 1050, while the corners lie about 1407 out, well outside.
        for (int gx = -10; gx <= 10; ++gx)
            for (int gy = -10; gy <= 10; ++gy) {
                inside += PtInEntity(AcGePoint3d(5e5 + gx * 99.3, 3e6 + gy * 99.7, 0), outline);
                ++tested;
            }
    }
    state.SetItemsProcessed(tested);
    state.counters["inside share"] = double(inside) / tested;
}
BENCHMARK(BM_PtInEntity)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
