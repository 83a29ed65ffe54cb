// The demo's steps on a site of 1, 4 and 16 copies of the demo's site, every step run on every copy: cadhost
// with all plug-ins as a whole process, one run per size. The site and the script are made before the run
// by demo_copies.py (ezdxf) and removed after it. Counters: the run's seconds, and at 4 and 16 copies the
// time over that of a quarter of the copies.
#include "support/ProcessRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

std::map<int, double> g_seconds;  // by copies, as the sizes run

void DemoStepsOnCopies(benchmark::State& state)
{
    const int copies = int(state.range(0));
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("bench-copies-" + std::to_string(getpid()) + "-" + std::to_string(copies));
    const std::string site = base.string() + ".dxf", script = base.string() + ".scr";
    if (!runProcess({"/usr/bin/python3", SOURCE_DIR "/bench/demo_copies.py", SOURCE_DIR "/samples/site.dxf",
                     SOURCE_DIR "/samples/demo.scr", std::to_string(copies), site, script})
             .ok) {
        state.SkipWithError("demo_copies.py did not write the site and the script");
        return;
    }
    for (auto _ : state) {
        const Run run =
            runProcess({CADHOST_PATH, "--root", ROOT_DIR, "--load", DEMO_LOAD, "--open", site, "--script", script});
        if (!run.ok) {
            state.SkipWithError("the script did not run to its end");
            break;
        }
        state.SetIterationTime(run.seconds);
        g_seconds[copies] = run.seconds;
        state.counters["seconds"] = run.seconds;
        state.counters["peak_MB"] = run.peakBytes / 1e6;
    }
    if (auto quarter = g_seconds.find(copies / 4); quarter != g_seconds.end() && g_seconds.count(copies))
        state.counters["over_a_quarter"] = g_seconds[copies] / quarter->second;
    std::filesystem::remove(site);
    std::filesystem::remove(script);
}
BENCHMARK(DemoStepsOnCopies)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
