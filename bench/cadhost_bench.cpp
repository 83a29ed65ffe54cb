// The editor at the scale of real drawings: a script of 10,000 drawing and editing commands run as
// cadhost runs it, and a selection "X" with a type and layer filter over 100,000 entities.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "support/ScriptRun.h"
#include "ed/acedSelection.h"
#include "sys/Crt.h"

namespace {

// 2,500 rounds of LINE, CIRCLE, MOVE (the circle) and ERASE (the line): 10,000 commands.
std::vector<std::wstring> commandScript()
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < 2500; ++i) {
        // The rounds fill a grid 50 wide with cells of 30 units; round 120 starts at (600, 60).
        double x = (i % 50) * 30.0, y = (i / 50) * 30.0;
        auto p = [](double a, double b) { return hostsys::crtFormat(L"%g,%g", a, b); };
        // In round 0 the line runs from (0,0) to (20,0) and the circle of radius 4 sits at
        // (10,10). MOVE picks it at (14,10), its rightmost point, and shifts it up by 5; ERASE
        // picks the line at its middle, (10,0). The empty strings end LINE and the two selections.
        // The moved circle reaches up to 19, short of the next cell, so each pick meets one
        // entity. One circle per round remains.
        lines.insert(lines.end(), {L"LINE", p(x, y), p(x + 20, y), L"", L"CIRCLE", p(x + 10, y + 10), L"4", L"MOVE",
                                   p(x + 14, y + 10), L"", p(0, 0), p(0, 5), L"ERASE", p(x + 10, y), L""});
    }
    return lines;
}

void BM_TenThousandCommands(benchmark::State& state)
{
    std::vector<std::wstring> script = commandScript();
    for (auto _ : state) RunScriptTimed(state, script, [] { acDocManager->reset(); });
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandCommands)->Unit(benchmark::kMillisecond);

void fill(int count)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        // Every fourth entity is a circle: 25,000 of 100,000. The cast gives both branches of the
        // conditional a common pointer type.
        AcDbEntity* e = (i % 4 == 0)
                            ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d(0, 0, 1), 1))
                            : new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        e->setDatabaseDefaults(db);
        space->appendAcDbEntity(e);
        e->close();
    }
    space->close();
}

void BM_SelectAllWithFilter(benchmark::State& state)
{
    acDocManager->reset();
    fill(100000);
    // Pairs of group code and value, ended by the 0: code 0 takes the types, separated by a comma,
    // and code 8 the layer. The drawing has no arcs, so only circles can match.
    resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE,ARC", 8, L"0", 0);
    for (auto _ : state) {
        ads_name ss;
        if (acedSSGet(L"X", nullptr, nullptr, filter, ss) != RTNORM) state.SkipWithError("nothing selected");
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        benchmark::DoNotOptimize(n);
        // Freed in each pass, or the sets would pile up over the iterations.
        acedSSFree(ss);
    }
    // The list belongs to the caller and serves every pass, so it is released only after the loop.
    acutRelRb(filter);
    // Counts the entities searched, not those selected.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SelectAllWithFilter)->Unit(benchmark::kMillisecond);

}  // namespace
