// DXF at the scale of site plans. The outside reader and writer (ezdxf, Debian's python3) is the reference.
// Reading: for each file shape cadhost opening the file and python reading it run as whole processes, taking
// turns within one benchmark with equal repetitions, so both meet the same load on the machine. Counters: each
// side's mean seconds, ezdxf's time over ours, and each side's peak memory over the file's size. Writing: the
// drawing the file holds written by this process and by a python process that has read the same file, in
// turns, each write timed alone (ours through the temporary, flushed to disk, and the rename). The in-process
// cases show where the time goes, beside a plain line-reading loop over the same file.
#include "MixedDrawing.h"

#include "db/AcDbDatabase.h"
#include "support/ProcessRun.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Shape { kEntities, kLayers, kBlocks, kLines, kPolylines, kHatches, kTexts };

std::unique_ptr<AcDbDatabase> drawingOf(Shape shape)
{
    switch (shape) {
        case kEntities: return buildMixedDrawing(100000);
        case kLayers: return buildMixedDrawing(100000, 3000);
        case kBlocks: return buildBlockDrawing(5000, 20);
        case kLines: return buildUniformDrawing(EntityKind::kLine, 100000);
        case kPolylines: return buildUniformDrawing(EntityKind::kPolyline, 100000);
        case kHatches: return buildUniformDrawing(EntityKind::kHatch, 100000);
        default: return buildUniformDrawing(EntityKind::kText, 100000);
    }
}

// Each shape's file, written once and removed at the end.
struct Files {
    std::map<Shape, std::filesystem::path> paths;
    ~Files()
    {
        for (const auto& [shape, path] : paths) std::filesystem::remove(path);
    }
    const std::filesystem::path& of(Shape shape)
    {
        auto it = paths.find(shape);
        if (it != paths.end()) return it->second;
        const auto path = std::filesystem::temp_directory_path() /
                          ("bench-dxf-" + std::to_string(getpid()) + "-" + std::to_string(int(shape)) + ".dxf");
        drawingOf(shape)->dxfOut(path.wstring().c_str());
        return paths[shape] = path;
    }
};

std::filesystem::path fileOf(Shape shape)
{
    static Files files;
    return files.of(shape);
}

// The empty script cadhost runs after opening, removed at the end like the files.
struct EmptyScript {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench-dxf-" + std::to_string(getpid()) + ".scr");
    EmptyScript() { std::ofstream(path) << ""; }
    ~EmptyScript() { std::filesystem::remove(path); }
};

Run cadhostReads(const std::filesystem::path& file)
{
    static const EmptyScript script;
    return runProcess({CADHOST_PATH, "--open", file.string(), "--script", script.path.string()});
}

Run ezdxfReads(const std::filesystem::path& file)
{
    return runProcess({"/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", file.string()});
}

void ReadersTakingTurns(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const std::filesystem::path file = fileOf(shape);
    // A forked child's peak memory counts what this process held when it forked: hand back what building the
    // drawing freed, or a reader's peak would be this process's.
    malloc_trim(0);
    double ours = 0, theirs = 0, oursPeak = 0, theirsPeak = 0;
    int turn = 0;
    for (auto _ : state) {
        // Who goes first alternates, so neither always meets a warm or a cold cache.
        Run a, b;
        if (turn++ % 2 == 0) {
            a = cadhostReads(file);
            b = ezdxfReads(file);
        } else {
            b = ezdxfReads(file);
            a = cadhostReads(file);
        }
        if (!a.ok || !b.ok) state.SkipWithError(a.ok ? "ezdxf did not read the file" : "cadhost did not read the file");
        state.SetIterationTime(a.seconds);
        ours += a.seconds;
        theirs += b.seconds;
        oursPeak = std::max(oursPeak, a.peakBytes);
        theirsPeak = std::max(theirsPeak, b.peakBytes);
    }
    const double size = double(std::filesystem::file_size(file));
    state.counters["MB"] = size / 1e6;
    state.counters["host_s"] = ours / turn;
    state.counters["ezdxf_s"] = theirs / turn;
    state.counters["ezdxf_over_host"] = theirs / ours;
    state.counters["host_peak_over_file"] = oursPeak / size;
    state.counters["ezdxf_peak_over_file"] = theirsPeak / size;
}
BENCHMARK(ReadersTakingTurns)
    ->ArgName("shape")  // 0 mixed entities, 1 many layers, 2 many blocks
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// ezdxf reads the file, then writes it out again: the seconds of the write alone go to the third argument.
const char* const kEzdxfWrites = R"(
import sys, time, ezdxf
doc = ezdxf.readfile(sys.argv[1])
start = time.perf_counter()
doc.saveas(sys.argv[2])
open(sys.argv[3], "w").write(repr(time.perf_counter() - start))
)";

double ezdxfWrites(const std::filesystem::path& file, const std::filesystem::path& out)
{
    const auto seconds = std::filesystem::path(out).concat(".s");
    const Run run = runProcess({"/usr/bin/python3", "-c", kEzdxfWrites, file.string(), out.string(), seconds.string()});
    double s = -1;
    if (run.ok) std::ifstream(seconds) >> s;
    std::filesystem::remove(seconds);
    std::filesystem::remove(out);
    return s;
}

double hostWrites(AcDbDatabase& db, const std::filesystem::path& out)
{
    const auto start = std::chrono::steady_clock::now();
    const bool ok = db.dxfOut(out.wstring().c_str()) == Acad::eOk;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(out);
    return ok ? s : -1;
}

void WritersTakingTurns(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const std::filesystem::path file = fileOf(shape);
    AcDbDatabase db(false, true);
    if (db.dxfIn(file.wstring().c_str()) != Acad::eOk) {
        state.SkipWithError("the file did not read");
        return;
    }
    const auto out = std::filesystem::temp_directory_path() / ("bench-dxf-" + std::to_string(getpid()) + "-w.dxf");
    malloc_trim(0);
    double ours = 0, theirs = 0;
    int turn = 0;
    for (auto _ : state) {
        double a, b;
        if (turn++ % 2 == 0) {
            a = hostWrites(db, out);
            b = ezdxfWrites(file, out);
        } else {
            b = ezdxfWrites(file, out);
            a = hostWrites(db, out);
        }
        if (a < 0 || b < 0) {
            state.SkipWithError(a < 0 ? "cadhost did not write the file" : "ezdxf did not write the file");
            break;
        }
        state.SetIterationTime(a);
        ours += a;
        theirs += b;
    }
    state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
    state.counters["host_s"] = ours / turn;
    state.counters["ezdxf_s"] = theirs / turn;
    state.counters["ezdxf_over_host"] = theirs / ours;
}
BENCHMARK(WritersTakingTurns)
    ->ArgName("shape")  // 0 mixed entities, 1 many layers, 2 many blocks, 3 lines, 4 polylines, 5 hatches, 6 texts
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Where a write's time goes, in process.
void DxfOut(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    AcDbDatabase db(false, true);
    if (db.dxfIn(fileOf(shape).wstring().c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
    const auto out = std::filesystem::temp_directory_path() / ("bench-dxf-" + std::to_string(getpid()) + "-o.dxf");
    for (auto _ : state)
        if (db.dxfOut(out.wstring().c_str()) != Acad::eOk) state.SkipWithError("the drawing did not write");
    std::filesystem::remove(out);
}
BENCHMARK(DxfOut)->ArgName("shape")->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

void DxfIn(benchmark::State& state)
{
    const std::wstring path = fileOf(Shape(state.range(0))).wstring();
    for (auto _ : state) {
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
}
BENCHMARK(DxfIn)->ArgName("shape")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: every line of the same file read into a string.
void LineLoop(benchmark::State& state)
{
    const std::filesystem::path file = fileOf(kEntities);
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(LineLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void DxfOutThenIn(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildMixedDrawing(100000);
    const auto path = std::filesystem::temp_directory_path() / ("bench-dxf-" + std::to_string(getpid()) + "-out.dxf");
    for (auto _ : state) {
        if (db->dxfOut(path.wstring().c_str()) != Acad::eOk) state.SkipWithError("the drawing did not write");
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.wstring().c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
    state.counters["MB"] = double(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(DxfOutThenIn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
