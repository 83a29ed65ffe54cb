// One design elevation pick as DPBG makes it: every design spot height of the drawing selected by type and
// layer, triangulated, and the picked point's height queried, on 10⁴ and 10⁵ spots of a sloped plane; the
// chainage line joined from 1,000 and 4,000 pieces drawn alternately reversed; 10,000 label points along
// lines of 10⁴ and 10⁵ vertices; slope teeth along curves of 5,000 and 10,000 vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcApDocManager.h"
#include "ed/acrx.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/Zph_Road.h"
#include "vertical/commands/ChainageLink.h"
#include "vertical/commands/Commands.h"
#include "vertical/commands/DesignSurface.h"
#include "vertical/core/PolylinePath.h"

namespace {

// base loaded from the installation root (the layer standard) through the host's loader, once per process.
// The bench also links streetnet's module, whose entry points share base's names: only the loader reaches
// base's own.
void StartSession()
{
    static bool started = false;
    if (started) return;
    started = true;
    if (!acrxDynamicLinker->loadModule(L"" VERTICAL_BENCH_ROOT L"/bin/base.arx", false)) std::abort();
    acDocManager->reset();
    // Pieces may be roads: the road class as streetnet registers it.
    Zph_Road::rxInit();
    acrxBuildClassHierarchy();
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
        // The pick must have found every spot and the plane's height under the point.
        if (points.length() != count || std::fabs(at.z - 15) > 1e-6) {
            state.SkipWithError("the pick did not find the spots");
            break;
        }
        // The whole point: the barrier on a lone double spoils its value with this compiler.
        benchmark::DoNotOptimize(at);
    }
    state.SetComplexityN(count);
}
BENCHMARK(DesignElevationPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Pieces 10 long along X, every other one drawn backwards.
void ChainOfPieces(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    StartSession();
    acDocManager->reset();
    AcDbObjectIdArray pieces;
    for (int i = 0; i < count; ++i) {
        AcDbPolyline* pPiece = new AcDbPolyline();
        const double from = 10.0 * (i % 2 ? i + 1 : i), to = 10.0 * (i % 2 ? i : i + 1);
        pPiece->addVertexAt(0, AcGePoint2d(from, 0));
        pPiece->addVertexAt(1, AcGePoint2d(to, 0));
        AcDbObjectId id;
        if (AddEntToDb(pPiece, id)) pieces.append(id);
    }
    for (auto _ : state) {
        AcDbObjectId joined;
        GetLinkId(pieces, pieces[0], joined);
        AcDbObjectIdArray made;
        made.append(joined);
        DeleteEnts(made);
    }
    state.SetComplexityN(count);
}
BENCHMARK(ChainOfPieces)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// One tooth per vertex along a zigzag polyline of 5,000 and 10,000 vertices, each segment 2 long and the
// step 2: the segment of each sample by binary search.
void SlopeTeethAlongLongCurves(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    StartSession();
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        AcDbPolyline* pCurve = new AcDbPolyline();
        for (int i = 0; i < vertices; ++i) pCurve->addVertexAt(i, AcGePoint2d(2.0 * i, 0));
        AcDbObjectId id;
        AddEntToDb(pCurve, id);
        state.ResumeTiming();
        DrawSlopeTeeth(id, 5, 2);
    }
    state.SetComplexityN(vertices);
}
BENCHMARK(SlopeTeethAlongLongCurves)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// 10,000 label points along a zigzag of straight and arc segments: the cost per label does not grow with the
// vertices.
void LabelPointsAlongLongLines(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < vertices; ++i) {
        points.append(AcGePoint3d(i, i % 2, 0));
        bulges.append(i % 3 == 0 ? 0.2 : 0);
    }
    const PolylinePath path(points, bulges);
    const double step = path.Length() / 10000;
    for (auto _ : state) {
        AcGePoint3d p;
        AcGeVector3d t;
        for (int k = 0; k < 10000; ++k) path.At(k * step, p, t);
        benchmark::DoNotOptimize(p.x);
    }
}
BENCHMARK(LabelPointsAlongLongLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
