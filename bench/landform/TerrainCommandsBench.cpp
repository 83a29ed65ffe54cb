// The terrain commands at the scale of real surveys: triangle and grid surfaces from 10⁵ and 10⁶ spot
// heights (the grid outside the net answered by the spot index), labels on 10⁴ contours and the checking
// dialog over 10⁵ spots (selection, bounds, recount, erasing those outside).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbCurves.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "landform/app/LandformCommands.h"
#include "landform/module/LandformModule.h"
#include "landform/ui/LandformResources.h"
#include "sys/Module.h"

// Stands outside the unnamed namespace because it needs external linkage under its plain C name.
// It sets 3 decimals whatever the caller passed in.
extern "C" void GetBzWs(int& decimals) { decimals = 3; }

namespace {

// base loaded from the installation root with landform's commands and dialogs, once per process.
void StartSession()
{
    // Set on the first call, so the modules and commands are registered a single time although
    // FreshDrawing calls this before each drawing.
    static bool started = false;
    if (started) return;
    started = true;
    // base is brought up completely, up to its application message, before landform is touched.
    HINSTANCE const base = reinterpret_cast<HINSTANCE>(0x50c2);
    hostRegisterModule(base, std::wstring(L"" LANDFORM_BENCH_ROOT L"/bin/base.arx"));
    DllMain(base, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    HINSTANCE const module = reinterpret_cast<HINSTANCE>(0x1a4e);
    hostRegisterModule(module, std::wstring(L"" LANDFORM_BENCH_ROOT L"/bin/landform.arx"));
    // Landform's module handle is stored before its resources are registered under the same
    // handle. Its entry point is not called here, which is why the commands are added one by one
    // below.
    landformmodule::Instance() = module;
    RegisterLandformResources(module);
    for (const plugin::Command& command : kLandformCommands)
        acedRegCmds->addCommand(_T("LANDFORMBENCH"), command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler);
}

// Besides the drawing, this clears script input, error state and transcript, so a script that
// stopped halfway in one pass leaves nothing for the next.
void FreshDrawing()
{
    StartSession();
    acDocManager->reset();
    hostscript::clearInput();
    hostscript::resetScriptError();
    hostscript::takeTranscript();
}

// Feeds and runs without clearing first; it relies on FreshDrawing having been called in the same
// pass.
bool RunScript(const std::vector<std::wstring>& lines)
{
    hostscript::feed(lines);
    const bool ran = hostscript::runScript();
    hostscript::takeTranscript();
    return ran;
}

// Makes the layer, then returns the name found in its parameters, which is what the entities are
// put on.
CString Layer(const wchar_t* group, const wchar_t* key)
{
    CreateLayer(group, key);
    LayerParam param;
    GetLayerParam(group, key, param);
    return param.layerName;
}

// Spots at random on a 1 km disc of gently rolling ground.
void Spots(int count)
{
    const CString layer = Layer(L"地形", L"原始地形离散点");
    std::mt19937_64 random(count);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int added = 0; added < count;) {
        // x and y stay in the unit circle and are scaled by 500 for the position alone; the height
        // uses the unscaled values and lies between 45 and 55. Rejected draws do not advance
        // added, so exactly count spots are made.
        const double x = unit(random), y = unit(random);
        if (x * x + y * y > 1) continue;
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(500 * x, 500 * y, 50 + 5 * std::sin(7 * x) * std::cos(5 * y)));
        // Defaults come first, since they set a layer too and would undo the one chosen here.
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(layer);
        AcDbObjectId id;
        AddEntToDb(pPoint, id);
        ++added;
    }
}

// Shared by the triangle and grid benchmarks, which differ in the dialog steps they pass. The
// spots are made anew for each pass with the clock stopped, so a surface from an earlier pass is
// not in the drawing.
void Surface(benchmark::State& state, const std::vector<std::wstring>& dialog)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        Spots(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // The caller's steps go between the line that expects the dialog and the one that confirms
        // it, so they must be in the order in which the dialog is to receive them.
        std::vector<std::wstring> script = {L"K37_DXQM", L"<dialog expect 2027>"};
        script.insert(script.end(), dialog.begin(), dialog.end());
        script.push_back(L"<dialog ok>");
        if (!RunScript(script)) state.SkipWithError("the script did not run to its end");
    }
}

void TriangleSurface(benchmark::State& state) { Surface(state, {L"<dialog check 2125>", L"<dialog set 2016 1>"}); }
// One iteration, as a pass makes up to 10⁶ spots before the timed part even starts.
BENCHMARK(TriangleSurface)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100 × 100 cells over the disc: 2,000 corners outside the net ask the spot index.
void GridSurface(benchmark::State& state)
{
    Surface(state, {L"<dialog check 2126>", L"<dialog set 223 10>", L"<dialog set 2015 10>", L"<dialog set 2016 1>"});
}
BENCHMARK(GridSurface)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void ContourLabels(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        const CString layer = Layer(L"地形", L"原始地形等高线");
        for (int i = 0; i < state.range(0); ++i) {
            AcDbLine* pLine = new AcDbLine(AcGePoint3d(0, i, i % 50), AcGePoint3d(100, i + 5, i % 50));
            pLine->setDatabaseDefaults();
            pLine->setLayer(layer);
            AcDbObjectId id;
            AddEntToDb(pLine, id);
        }
        state.ResumeTiming();
        if (!RunScript({L"K37_bzzrdgx", L"L", L"ALL", L""})) state.SkipWithError("the script did not run to its end");
    }
}
BENCHMARK(ContourLabels)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void SpotChecking(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        Spots(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // The click on 208 leads to a selection, answered by "ALL" and Enter before the dialog
        // goes on. The values 46 and 54 lie inside the spots' range of 45 to 55, so spots fall
        // outside at both ends. "删除" (delete) is chosen before the click on 207, and cancel closes
        // the dialog at last.
        if (!RunScript({L"K37_xgjszrlsd", L"<dialog expect 2205>", L"<dialog click 208>", L"ALL", L"",
                        L"<dialog set 293 46>", L"<dialog set 2012 54>", L"<dialog select 2035 删除>",
                        L"<dialog click 207>", L"<dialog cancel>"}))
            state.SkipWithError("the script did not run to its end");
    }
}
// Erasing changes the drawing, so each of the three iterations works on a new set of spots.
BENCHMARK(SpotChecking)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
