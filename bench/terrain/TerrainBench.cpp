// The terrain build against CGAL used directly on the same input, and Interpolate against CGAL's
// point location plus a plane evaluation as a batch of queries would be answered, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_hierarchy_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include "base/terrain/CMyTin.h"
#include "base/terrain/TerrainHost.h"

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, CGAL::Default,
                                                   CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;
typedef CGAL::Triangulation_data_structure_2<
    CGAL::Triangulation_hierarchy_vertex_base_2<CGAL::Triangulation_vertex_base_2<Traits>>>
    HierarchyTds;
typedef CGAL::Triangulation_hierarchy_2<CGAL::Delaunay_triangulation_2<Traits, HierarchyTds>> Hierarchy;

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

Kernel::Point_3 cgalPoint(const AcGePoint3d& p) { return Kernel::Point_3(p.x, p.y, p.z); }

// CGAL used directly: the spot heights by range insertion, then each break line's ends inserted
// from the previous line's face and the line as a constraint.
void BM_CgalRangeThenConstraints(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Kernel::Point_3> points;
    for (const AcGePoint3d& p : in.spots) points.push_back(cgalPoint(p));
    for (auto _ : state) {
        Cdt cdt;
        cdt.insert(points.begin(), points.end());
        Cdt::Face_handle hint;
        for (const DTMSegment& s : in.breakLines) {
            Cdt::Vertex_handle a = cdt.insert(cgalPoint(s.m_ptStart), hint);
            Cdt::Vertex_handle b = cdt.insert(cgalPoint(s.m_ptEnd), a->face());
            if (a != b) cdt.insert_constraint(a, b);
            hint = b->face();
        }
        state.counters["triangles"] = cdt.number_of_faces();
    }
}

// CGAL's bulk insertion: every point in one spatially sorted pass, then the constraints.
void BM_CgalBulk(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Kernel::Point_3> points;
    std::vector<std::pair<std::size_t, std::size_t>> constraints;
    for (const DTMSegment& s : in.breakLines) {
        constraints.emplace_back(points.size(), points.size() + 1);
        points.push_back(cgalPoint(s.m_ptStart));
        points.push_back(cgalPoint(s.m_ptEnd));
    }
    for (const AcGePoint3d& p : in.spots) points.push_back(cgalPoint(p));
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

template <class Triangulation>
double planeHeight(const Triangulation& t, typename Triangulation::Face_handle f, const AcGePoint3d& p)
{
    if (t.is_infinite(f)) return 0.0;
    Kernel::Plane_3 plane(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    return -(plane.a() * p.x + plane.b() * p.y + plane.d()) / plane.c();
}

// CGAL's point location plus the plane of the face found, on the same random queries, answered in
// the given order: the batch spatially sorted first (its sort timed too), each query walking from
// the previous answer.
void BM_CgalSortedBatch(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    std::vector<Kernel::Point_3> points;
    for (const AcGePoint3d& p : input(n, 0).spots) points.push_back(cgalPoint(p));
    Cdt cdt;
    cdt.insert(points.begin(), points.end());
    std::vector<AcGePoint3d> q = queries(n, count);
    for (auto _ : state) {
        std::vector<std::pair<Kernel::Point_3, std::size_t>> order;
        order.reserve(q.size());
        for (std::size_t i = 0; i < q.size(); ++i) order.emplace_back(Kernel::Point_3(q[i].x, q[i].y, 0.0), i);
        typedef CGAL::Spatial_sort_traits_adapter_2<
            Traits, CGAL::First_of_pair_property_map<std::pair<Kernel::Point_3, std::size_t>>>
            SortTraits;
        CGAL::spatial_sort(order.begin(), order.end(), SortTraits());
        std::vector<double> heights(q.size());
        Cdt::Face_handle hint;
        for (const auto& [point, index] : order) {
            Cdt::Face_handle f = cdt.locate(point, hint);
            if (!cdt.is_infinite(f)) hint = f;
            heights[index] = planeHeight(cdt, f, q[index]);
        }
        benchmark::DoNotOptimize(heights.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The same queries in their random order through a Delaunay hierarchy of the spot heights (the
// same network: there are no break lines).
void BM_CgalHierarchy(benchmark::State& state)
{
    int n = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    std::vector<Kernel::Point_3> points;
    for (const AcGePoint3d& p : input(n, 0).spots) points.push_back(cgalPoint(p));
    Hierarchy hierarchy;
    hierarchy.insert(points.begin(), points.end());
    std::vector<AcGePoint3d> q = queries(n, count);
    for (auto _ : state) {
        double sum = 0.0;
        for (const AcGePoint3d& p : q)
            sum += planeHeight(hierarchy, hierarchy.locate(Kernel::Point_3(p.x, p.y, 0.0)), p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The build and its two references one after the other at each size, so that they run under the same
// load; 10^5 points with 10^5 and 10^6 break lines too, whose ends then outnumber the spot heights.
const bool g_buildsRegistered = [] {
    for (auto [points, lines] :
         {std::pair{100000, 0}, {100000, 10000}, {100000, 100000}, {100000, 1000000}, {1000000, 0}, {1000000, 10000}})
        for (auto [name, run] : {std::pair{"BM_Init", BM_Init},
                                 {"BM_CgalRangeThenConstraints", BM_CgalRangeThenConstraints},
                                 {"BM_CgalBulk", BM_CgalBulk}})
            benchmark::RegisterBenchmark(name, run)
                ->Args({points, lines})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    return true;
}();
BENCHMARK(BM_InterpolateIndexBuild)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Interpolate)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CgalSortedBatch)->Args({1000000, kQueries})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CgalHierarchy)->Args({1000000, kQueries})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
