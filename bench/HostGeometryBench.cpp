// Host geometry at the sizes the plug-ins reach: long bulged polylines, street grids, parcel sets.
#include "ge/AcGeBoundary2d.h"
#include "ge/AcGeCurveInt2d.h"
#include "ge/AcGeOffset2d.h"
#include "ge/AcGeRegion2d.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// A closed wavy ring of n vertices about a circle of radius 1000: every other segment an arc.
AcGeBulgePolyline wavyRing(int n)
{
    AcGeBulgePolyline pl;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double r = 1000 + (i % 2 ? 0.5 : -0.5);
        pl.append(AcGePoint2d(r * std::cos(a), r * std::sin(a)), i % 2 ? 0.1 : 0.0);
    }
    pl.closed = true;
    return pl;
}

// An open zigzag of n segments along x, teeth of height h.
AcGeBulgePolyline zigzag(int n, double y0, double h)
{
    AcGeBulgePolyline pl;
    for (int i = 0; i <= n; ++i) pl.append(AcGePoint2d(i, y0 + (i % 2 ? h : 0.0)), 0.0);
    return pl;
}

void offsetRing(benchmark::State& state, const AcGeBulgePolyline& ring, double d)
{
    size_t pieces = 0;
    for (auto _ : state) {
        std::vector<AcGeBulgePolyline> out;
        acgeOffsetPolyline(ring, d, out);
        pieces = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["curves"] = static_cast<double>(pieces);
}

void BM_OffsetRingWithArcs(benchmark::State& state) { offsetRing(state, wavyRing(10000), state.range(0) / 10.0); }
BENCHMARK(BM_OffsetRingWithArcs)->Arg(10)->Arg(-10)->Arg(50)->Arg(-50)->Unit(benchmark::kMillisecond);

// The wavy ring at a fixed radius with more and more vertices, offset by more than a segment's length: the
// raw offset crosses itself near every vertex, so this shows how the cutting grows with the vertex count.
void BM_OffsetFineRing(benchmark::State& state)
{
    offsetRing(state, wavyRing(static_cast<int>(state.range(0))), state.range(1) / 10.0);
}
BENCHMARK(BM_OffsetFineRing)
    ->Args({10000, 10})
    ->Args({40000, 10})
    ->Args({10000, -10})
    ->Args({40000, -10})
    ->Args({10000, 50})
    ->Args({40000, 50})
    ->Unit(benchmark::kMillisecond);

void BM_SelfIntersectionsRingWithArcs(benchmark::State& state)
{
    const AcGeBulgePolyline ring = wavyRing(10000);
    for (auto _ : state) {
        std::vector<AcGePolylineHit> hits;
        acgeSelfIntersections(ring, 1e-9, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_SelfIntersectionsRingWithArcs)->Unit(benchmark::kMillisecond);

void BM_IntersectTwoLongPolylines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const AcGeBulgePolyline a = zigzag(n, 0.0, 1.0), b = zigzag(n, 0.5, -1.0);
    size_t count = 0;
    for (auto _ : state) {
        std::vector<AcGePolylineHit> hits;
        acgeIntersectPolylines(a, false, b, false, 1e-9, hits);
        count = hits.size();
    }
    state.counters["points"] = static_cast<double>(count);
    state.SetComplexityN(n);
}
BENCHMARK(BM_IntersectTwoLongPolylines)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

std::vector<AcGeBoundaryCurve> streetGrid(int blocks)
{
    std::vector<AcGeBoundaryCurve> curves;
    for (int i = 0; i <= blocks; ++i) {
        AcGeBoundaryCurve v, h;
        v.geometry.append(AcGePoint2d(100.0 * i, -10));
        v.geometry.append(AcGePoint2d(100.0 * i, 100.0 * blocks + 10));
        v.tag = i;
        h.geometry.append(AcGePoint2d(-10, 100.0 * i));
        h.geometry.append(AcGePoint2d(100.0 * blocks + 10, 100.0 * i));
        h.tag = 1000 + i;
        curves.push_back(v);
        curves.push_back(h);
    }
    return curves;
}

void BM_BoundaryGridBuild(benchmark::State& state)
{
    const std::vector<AcGeBoundaryCurve> curves = streetGrid(50);
    for (auto _ : state) {
        AcGeBoundaryFinder finder(curves);
        benchmark::DoNotOptimize(finder.curveCount());
    }
}
BENCHMARK(BM_BoundaryGridBuild)->Unit(benchmark::kMillisecond);

// One build, then a pick in every one of the 2,500 blocks.
void BM_BoundaryGrid2500Picks(benchmark::State& state)
{
    const AcGeBoundaryFinder finder(streetGrid(50));
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) {
                AcGeBoundaryResult r;
                found += finder.find(AcGePoint2d(100.0 * i + 37, 100.0 * j + 61), true, r);
            }
    }
    state.counters["rooms"] = static_cast<double>(found);
}
BENCHMARK(BM_BoundaryGrid2500Picks)->Unit(benchmark::kMillisecond);

// 1,000 parcels in a 40 x 25 layout, each a rounded rectangle overlapping its neighbours.
void BM_RegionUnion1000Parcels(benchmark::State& state)
{
    std::vector<AcGeRegion2d> parcels;
    const double b = std::tan(kPi / 8);
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j) {
            const double x = 10.0 * i, y = 10.0 * j;
            AcGeBulgePolyline p;
            p.append(AcGePoint2d(x + 2, y), 0);
            p.append(AcGePoint2d(x + 10, y), b);
            p.append(AcGePoint2d(x + 12, y + 2), 0);
            p.append(AcGePoint2d(x + 12, y + 10), b);
            p.append(AcGePoint2d(x + 10, y + 12), 0);
            p.append(AcGePoint2d(x + 2, y + 12), b);
            p.append(AcGePoint2d(x, y + 10), 0);
            p.append(AcGePoint2d(x, y + 2), b);
            p.closed = true;
            AcGeRegion2d r;
            AcGeRegion2d::fromLoop(p, r);
            parcels.push_back(r);
        }
    double area = 0;
    for (auto _ : state) {
        AcGeRegion2d all;
        AcGeRegion2d::unite(parcels, all);
        area = all.area();
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_RegionUnion1000Parcels)->Unit(benchmark::kMillisecond);

}  // namespace
