// The terrain build against CGAL's own bulk insertion of the same input, and Interpolate against
// CGAL's point location plus a plane evaluation, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>

#include "terrain/CMyTin.h"
#include "terrain/TerrainHost.h"

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, CGAL::Default,
                                                   CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;

class SilentHost : public dtm::TerrainHost {
public:
    void commandLine(const CString&) override {}
    void messageBox(const CString&) override {}
    bool startTransaction() override { return false; }
    void endTransaction() override {}
    void abortTransaction() override {}
};
SilentHost g_silent;

double side(int points) { return 10.0 * std::sqrt(static_cast<double>(points)); }

struct Input {
    AcGePoint3dArray spots;
    AcArray<DTMSegment> breakLines;  // one per cell of a square grid: they never cross
};

const Input& input(int points, int lines)
{
    static std::map<std::pair<int, int>, Input> made;
    Input& in = made[{points, lines}];
    if (!in.spots.isEmpty()) return in;
    std::mt19937_64 random(points + lines);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double size = side(points);
    for (int i = 0; i < points; ++i) {
        double x = size * unit(random), y = size * unit(random);
        in.spots.append(AcGePoint3d(x, y, 50.0 + 0.01 * x - 0.02 * y + unit(random)));
    }
    int cells = static_cast<int>(std::lround(std::sqrt(static_cast<double>(lines))));
    for (int i = 0; i < cells * cells; ++i) {
        double cell = size / cells, x0 = (i % cells) * cell, y0 = (i / cells) * cell;
        AcGePoint3d a(x0 + cell * (0.1 + 0.8 * unit(random)), y0 + cell * (0.1 + 0.8 * unit(random)), 50.0);
        AcGePoint3d b(x0 + cell * (0.1 + 0.8 * unit(random)), y0 + cell * (0.1 + 0.8 * unit(random)), 51.0);
        in.breakLines.append(DTMSegment(a, b));
    }
    return in;
}

void BM_Init(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    dtm::setTerrainHost(&g_silent);
    for (auto _ : state) {
        AcArray<DTMTriangle> triangles;
        bool ok = Init(in.spots, in.breakLines, triangles);
        benchmark::DoNotOptimize(ok);
        state.counters["triangles"] = triangles.length();
    }
    dtm::setTerrainHost(nullptr);
}

// CGAL alone: every point in one spatially sorted insertion, then the constraints.
void BM_RawCgalBulk(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Kernel::Point_3> points;
    std::vector<std::pair<std::size_t, std::size_t>> constraints;
    for (const DTMSegment& s : in.breakLines) {
        constraints.emplace_back(points.size(), points.size() + 1);
        points.emplace_back(s.m_ptStart.x, s.m_ptStart.y, s.m_ptStart.z);
        points.emplace_back(s.m_ptEnd.x, s.m_ptEnd.y, s.m_ptEnd.z);
    }
    for (const AcGePoint3d& p : in.spots) points.emplace_back(p.x, p.y, p.z);
    for (auto _ : state) {
        Cdt cdt;
        if (constraints.empty())
            cdt.insert(points.begin(), points.end());
        else
            cdt.insert_constraints(points.begin(), points.end(), constraints.begin(), constraints.end());
        state.counters["triangles"] = cdt.number_of_faces();
    }
}

std::vector<AcGePoint3d> queries(int points, int count)
{
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<AcGePoint3d> q;
    double size = side(points);
    for (int i = 0; i < count; ++i)
        q.emplace_back(size * (0.01 + 0.98 * unit(random)), size * (0.01 + 0.98 * unit(random)), 0.0);
    return q;
}

const int kQueries = 1000000;

void BM_Interpolate(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    const Input& in = input(n, 0);
    dtm::setTerrainHost(&g_silent);
    CMyTin tin(in.spots);
    tin.Create();
    std::vector<AcGePoint3d> q = queries(n, kQueries);
    AcGePoint3d warm = q[0];
    tin.Interpolate(warm);  // the index is made by the first query
    for (auto _ : state) {
        double sum = 0.0;
        for (AcGePoint3d p : q) {
            tin.Interpolate(p);
            sum += p.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    dtm::setTerrainHost(nullptr);
}

// The first query of a network, which makes the index.
void BM_InterpolateIndexBuild(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0));
    dtm::setTerrainHost(&g_silent);
    CMyTin built(input(n, 0).spots);
    built.Create();
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<CMyTin>(built);  // no index yet: built was never queried
        AcGePoint3d p(1, 1, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(copy->Interpolate(p));
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    dtm::setTerrainHost(nullptr);
}

// CGAL's point location plus the plane of the face found, on the same random queries: walking
// from CGAL's default start (range 2 = 0) or from the previous answer (1).
void BM_CgalLocatePlusPlane(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    bool hinted = state.range(2) != 0;
    const Input& in = input(n, 0);
    std::vector<Kernel::Point_3> points;
    for (const AcGePoint3d& p : in.spots) points.emplace_back(p.x, p.y, p.z);
    Cdt cdt;
    cdt.insert(points.begin(), points.end());
    std::vector<AcGePoint3d> q = queries(n, count);
    for (auto _ : state) {
        double sum = 0.0;
        Cdt::Face_handle hint;
        for (const AcGePoint3d& p : q) {
            Cdt::Face_handle f = cdt.locate(Kernel::Point_3(p.x, p.y, 0.0), hinted ? hint : Cdt::Face_handle());
            if (cdt.is_infinite(f)) continue;
            hint = f;
            Kernel::Plane_3 plane(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
            sum += -(plane.a() * p.x + plane.b() * p.y + plane.d()) / plane.c();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Init)
    ->Args({100000, 0})
    ->Args({100000, 10000})
    ->Args({1000000, 0})
    ->Args({1000000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_RawCgalBulk)
    ->Args({100000, 0})
    ->Args({100000, 10000})
    ->Args({1000000, 0})
    ->Args({1000000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_InterpolateIndexBuild)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Interpolate)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CgalLocatePlusPlane)
    ->Args({1000000, 100000, 0})
    ->Args({1000000, 100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
