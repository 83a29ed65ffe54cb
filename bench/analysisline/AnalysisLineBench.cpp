// One display pass of an analysis line with the default pattern at scale 1 along 1, 10 and 100 km of
// line: linear in the length.
#include <benchmark/benchmark.h>

#include "base/entities/AsdkCurveText.h"
#include "db/AcDbCurves.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

void Regeneration(benchmark::State& state)
{
    const double length = 1000.0 * state.range(0);
    AsdkCurveText line(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)));
    for (auto _ : state) {
        AcGiRecorder rec;
        rec.drawTop(&line);
        benchmark::DoNotOptimize(rec.primitives().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Regeneration)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
