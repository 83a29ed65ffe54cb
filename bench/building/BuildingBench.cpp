// One display pass of a building with shadows on outlines of 100 to 10,000 vertices, and dot labels of
// 100 and 10,000 floors: both linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "base/entities/DistBuilding.h"
#include "db/AcDbPolylines.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

// A closed star-like outline of n vertices around the origin.
std::unique_ptr<DistBuilding> Building(int vertices)
{
    AcDbPolyline outline;
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * M_PI * i / vertices, r = (i % 2) ? 90.0 : 100.0;
        outline.addVertexAt(unsigned(i), AcGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    outline.setClosed(Adesk::kTrue);
    auto building = std::make_unique<DistBuilding>();
    building->set(&outline);
    return building;
}

void ShadowedDisplay(benchmark::State& state)
{
    std::unique_ptr<DistBuilding> b = Building(int(state.range(0)));
    b->setShowShadow(1);
    for (auto _ : state) {
        AcGiRecorder rec;
        rec.drawTop(b.get());
        benchmark::DoNotOptimize(rec.primitives().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ShadowedDisplay)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void DotLabel(benchmark::State& state)
{
    std::unique_ptr<DistBuilding> b = Building(4);
    b->setLayerNum(Adesk::UInt16(state.range(0)));
    b->setShowLayer(1);
    b->setShowlayerText(0);
    for (auto _ : state) {
        AcGiRecorder rec;
        rec.drawTop(b.get());
        benchmark::DoNotOptimize(rec.primitives().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DotLabel)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
