// DXF out then in of a drawing of 100,000 mixed entities with extended data, and the same file read by the
// outside reader (ezdxf, Debian's python3) as the reference, measured in the same run.
#include "MixedDrawing.h"

#include "db/AcDbDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::filesystem::path& benchFile()
{
    static const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-dxf-100k.dxf";
    return file;
}

void DxfOutThenIn100k(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildMixedDrawing(100000);
    const std::wstring path = benchFile().wstring();
    for (auto _ : state) {
        if (db->dxfOut(path.c_str()) != Acad::eOk) state.SkipWithError("the drawing did not write");
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
    state.counters["MB"] = double(std::filesystem::file_size(benchFile())) / 1e6;
}
BENCHMARK(DxfOutThenIn100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void DxfIn100k(benchmark::State& state)
{
    const std::wstring path = benchFile().wstring();
    for (auto _ : state) {
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
}
BENCHMARK(DxfIn100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: ezdxf's strict reader on the same file (interpreter start-up included, about 0.1 s).
void EzdxfReadsTheSameFile(benchmark::State& state)
{
    const std::string cmd = "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' '" +
                            benchFile().string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("ezdxf did not read the file");
    }
    std::filesystem::remove(benchFile());
}
BENCHMARK(EzdxfReadsTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
