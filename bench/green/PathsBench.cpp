// Paths and hedges at the sizes of real plans: K37_DXBS turning 50 and 200 crossing curves into paths over
// 200 existing edges (all junctions opened at once, the pairs whose extents meet found by a sweep), and
// hedges along 0.25 and 1 km waved every 0.5 and hatched.
#include <benchmark/benchmark.h>

#include <string>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbCurves.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "green/plan/Hedges.h"
#include "green/commands/LeisurePaths.h"
#include "sys/Crt.h"
#include "sys/Module.h"

namespace {

// The first call also starts the session: base is registered, attached and sent its application
// message. Later calls do no more than reset the document and seed the random sequence again, so
// the passes begin alike.
void FreshDrawing()
{
    static bool started = false;
    if (!started) {
        started = true;
        HINSTANCE const module = reinterpret_cast<HINSTANCE>(0x6e38);
        hostRegisterModule(module, std::wstring(L"" GREEN_BENCH_ROOT L"/bin/base.arx"));
        DllMain(module, DLL_PROCESS_ATTACH, nullptr);
        acDocManager->reset();
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    }
    acDocManager->reset();
    hostsys::crtSrand(1);
}

// Draws a line on the given layer, or on the default one when the id is null. The layer is set
// after setDatabaseDefaults, which assigns a layer itself and would replace an earlier choice.
AcDbObjectId Line(double x1, double y1, double x2, double y2, AcDbObjectId layer = AcDbObjectId::kNull)
{
    auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    line->setDatabaseDefaults();
    if (!layer.isNull()) line->setLayer(layer);
    AcDbObjectId id;
    if (!AddEntToDb(line, id)) delete line;
    return id;
}

// Input and error state are cleared before feeding, so answers left by a run that stopped early do
// not reach this one. The result is kept while the transcript is taken and dropped.
bool RunScript(std::initializer_list<std::wstring> lines)
{
    hostscript::clearInput();
    hostscript::resetScriptError();
    hostscript::feed(lines);
    const bool ran = hostscript::runScript();
    hostscript::takeTranscript();
    return ran;
}

// 200 existing edges across x −10 … 1010; the crossing curves inside the window (0, −1) to (1005, 1001).
void PathsFromCurves(benchmark::State& state)
{
    const int curves = static_cast<int>(state.range(0));
    acedRegCmds->addCommand(L"GREENBENCH", L"DXBS", L"DXBS", 0, cmdPathsFromCurves);
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        const AcDbObjectId layer = CreateLayer(L"绿化", L"游憩小路");
        // The edges lie at y = 2.5, 7.5 … 997.5, so a curve from y = 0 to 1000 crosses all 200: 50
        // curves make 10,000 crossings and 200 make 40,000.
        for (int k = 0; k < 200; ++k) Line(-10, 2.5 + 5 * k, 1010, 2.5 + 5 * k, layer);
        for (int k = 0; k < curves; ++k) {
            // 50 curves stand at x = 5, 25 … 985 and 200 at 5, 10 … 1000, inside the window's
            // right side at 1005. The 1000.0 keeps the division from being done in integers.
            const double x = 5 + 1000.0 * k / curves;
            Line(x, 0, x, 1000);
        }
        state.ResumeTiming();
        // A window takes only what lies wholly inside it. The existing edges stick out on both
        // sides, so they are left out of the selection and the new curves are chosen.
        if (!RunScript({L"DXBS", L"1", L"W", L"0,-1", L"1005,1001", L""}))
            state.SkipWithError("K37_DXBS did not run to its end");
    }
    acedRegCmds->removeGroup(L"GREENBENCH");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PathsFromCurves)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

// Hands the centre line to HedgeAlongCentre, which as a command handler has no parameters; it must
// be set before the script runs.
AcDbObjectId g_centre;

void HedgeAlongCentre()
{
    AcDbObjectId outline;
    // Without an outline there is nothing to hatch, and the command ends here.
    if (!BuildHedgeOutline(g_centre, 2, outline)) return;
    double scale = 1.0;
    HatchHedge(outline, 0.5, scale, L"VX-GREEN");
}

void HedgeAlongALine(benchmark::State& state)
{
    const double length = static_cast<double>(state.range(0));
    acedRegCmds->addCommand(L"GREENBENCH", L"HEDGE", L"HEDGE", 0, HedgeAlongCentre);
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        g_centre = Line(0, 0, length, 0);
        state.ResumeTiming();
        if (!RunScript({L"HEDGE", L""})) state.SkipWithError("the hedge did not run to its end");
    }
    acedRegCmds->removeGroup(L"GREENBENCH");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(HedgeAlongALine)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
