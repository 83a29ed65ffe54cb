// Curve queries on a lightweight polyline at the size of a real outline: the point, the distance and the
// parameter back from the distance at every vertex of an n-vertex ring with arcs (what labelling,
// dividing or measuring along an outline does), the parameter back from the point and the nearest point;
// the same on a 2D (heavy) polyline of a drawing, read-open.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

AcDbPolyline* ring(int n)
{
    auto* pline = new AcDbPolyline();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        pline->addVertexAt(unsigned(i), AcGePoint2d(1000 * std::cos(a), 800 * std::sin(a)), i % 3 == 0 ? 0.1 : 0.0);
    }
    pline->setClosed(Adesk::kTrue);
    return pline;
}

// The point, the distance and the parameter back at every vertex.
double queryEveryVertex(const AcDbCurve& curve, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        AcGePoint3d p;
        double dist = 0, param = 0;
        curve.getPointAtParam(i, p);
        curve.getDistAtParam(i + 0.5, dist);
        curve.getParamAtDist(dist, param);
        sum += p.x + dist + param;
    }
    return sum;
}

void QueriesAtEveryVertex(benchmark::State& state)
{
    const int n = int(state.range(0));
    AcDbPolyline* pline = ring(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(queryEveryVertex(*pline, n));
    }
    delete pline;
    state.SetComplexityN(n);
}
BENCHMARK(QueriesAtEveryVertex)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The parameter of every vertex back from its point, and the nearest point to a point beside each vertex
// (what snapping, labelling and tracing along an outline ask).
void ClosestPointsAtEveryVertex(benchmark::State& state)
{
    const int n = int(state.range(0));
    AcDbPolyline* pline = ring(n);
    std::vector<AcGePoint3d> at(n);
    for (int i = 0; i < n; ++i) pline->getPointAtParam(i, at[i]);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            double param = 0;
            AcGePoint3d near;
            pline->getParamAtPoint(at[i], param);
            pline->getClosestPointTo(at[i] + AcGeVector3d(3, -2, 0), near);
            sum += param + near.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    delete pline;
    state.SetComplexityN(n);
}
BENCHMARK(ClosestPointsAtEveryVertex)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void QueriesAtEveryVertexOf2dPolyline(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto db = std::make_unique<AcDbDatabase>();
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        points.append(AcGePoint3d(1000 * std::cos(a), 800 * std::sin(a), 0));
        bulges.append(i % 3 == 0 ? 0.1 : 0.0);
    }
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    auto* made = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, Adesk::kTrue, 0, 0, &bulges);
    space->appendAcDbEntity(id, made);
    made->close();
    space->close();
    AcDb2dPolyline* pline = nullptr;
    acdbOpenObject(pline, id, AcDb::kForRead);
    for (auto _ : state) {
        benchmark::DoNotOptimize(queryEveryVertex(*pline, n));
    }
    pline->close();
    state.SetComplexityN(n);
}
BENCHMARK(QueriesAtEveryVertexOf2dPolyline)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
