// Saving and reopening a drawing of 100,000 mixed entities with extended data in the host's own format, and
// what a save costs: the file against the drawing's DXF, and the memory a save takes over the open drawing.
#include "MixedDrawing.h"

#include "db/AcDbDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The process's resident-set figure of /proc/self/status ("VmRSS", "VmHWM") in bytes.
double statusBytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) * 1024.0;
    return 0;
}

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

// One save of the 100,000 entities: the file's size against the DXF's, and the peak memory of the save above
// what the open drawing held, against the file's size (the peak is reset through /proc/self/clear_refs).
void SaveCost100k(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildMixedDrawing(100000);
    const auto dir = std::filesystem::temp_directory_path();
    const std::wstring dwg = (dir / "bench-save-cost.dwg").wstring(), dxf = (dir / "bench-save-cost.dxf").wstring();
    double overOpen = 0;
    for (auto _ : state) {
        const double before = statusBytes("VmRSS");
        std::ofstream("/proc/self/clear_refs") << "5";
        if (db->saveAs(dwg.c_str(), false) != Acad::eOk) state.SkipWithError("the drawing did not save");
        overOpen = statusBytes("VmHWM") - before;
    }
    if (db->dxfOut(dxf.c_str()) != Acad::eOk) state.SkipWithError("the DXF was not written");
    const double dwgBytes = double(std::filesystem::file_size(dwg)), dxfBytes = double(std::filesystem::file_size(dxf));
    state.counters["dwg_MB"] = dwgBytes / 1e6;
    state.counters["dwg_per_dxf"] = dwgBytes / dxfBytes;
    state.counters["peak_per_file"] = overOpen / dwgBytes;
    std::filesystem::remove(dwg);
    std::filesystem::remove(dxf);
}
BENCHMARK(SaveCost100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
