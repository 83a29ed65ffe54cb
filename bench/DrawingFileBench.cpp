// Saving and reopening a drawing of 100,000 mixed entities with extended data in the host's own format.
#include "MixedDrawing.h"

#include "db/AcDbDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

void SaveAndReopen100k(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildMixedDrawing(100000);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-drawing-file.dwg";
    const std::wstring path = file.wstring();
    for (auto _ : state) {
        if (db->saveAs(path.c_str(), false) != Acad::eOk) state.SkipWithError("the drawing did not save");
        AcDbDatabase reopened(false, true);
        if (reopened.readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("the saved drawing did not read");
        benchmark::DoNotOptimize(reopened.handseed());
    }
    state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}
BENCHMARK(SaveAndReopen100k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
