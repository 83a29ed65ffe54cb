// The planting fills and the species table at the sizes of real plans: a lawn at the densest slider
// position with five islands, trees at density 2 in square outlines, and 10⁴ trees of 20 species counted
// from a selection of everything and drawn as the table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "green/commands/AreaPlanting.h"
#include "green/commands/Lawns.h"
#include "green/commands/SpeciesRows.h"
#include "green/commands/SpeciesTable.h"
#include "sys/Crt.h"
#include "sys/Module.h"

namespace {

// base loaded from the installation root (the layer standard), once per process.
void StartSession()
{
    static bool started = false;
    if (started) return;
    started = true;
    HINSTANCE const module = reinterpret_cast<HINSTANCE>(0x6e37);
    hostRegisterModule(module, std::wstring(L"" GREEN_BENCH_ROOT L"/bin/base.arx"));
    DllMain(module, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
}

void FreshDrawing()
{
    StartSession();
    acDocManager->reset();
    hostsys::crtSrand(1);
}

AcDbObjectId Block(const wchar_t* name)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord;
    record->setName(name);
    AcDbObjectId id;
    table->add(id, record);
    record->appendAcDbEntity(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0));
    record->close();
    table->close();
    return id;
}

void Lawn(benchmark::State& state)
{
    const double size = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        const AcDbObjectId boundary = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(size, size, 0));
        AcDbObjectIdArray islands;
        for (int k = 0; k < 5; ++k) {
            const double x = size * (0.1 + 0.17 * k);
            islands.append(DrawRect(AcGePoint3d(x, size * 0.4, 0), AcGePoint3d(x + size * 0.08, size * 0.5, 0)));
        }
        double d0 = 0, inc = 0;
        LawnDensity(0, false, d0, inc);
        state.ResumeTiming();
        AcDbObjectIdArray points;
        FillLawnRegion(boundary, islands, d0, inc, points);
        benchmark::DoNotOptimize(points.length());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(Lawn)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void AreaTrees(benchmark::State& state)
{
    const double size = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        const AcDbObjectId outline = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(size, size, 0));
        AcDbObjectIdArray blocks;
        ScaleArray scales;
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            blocks.append(Block(name));
            AcGeScale3d unit(1.0);
            scales.Add(unit);
        }
        int inward = 0;
        state.ResumeTiming();
        AcDbObjectIdArray trees;
        FillOutlineWithTrees(outline, 2.0, blocks, scales, inward, trees);
        benchmark::DoNotOptimize(trees.length());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(AreaTrees)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

SpeciesRowArray g_rows;

void CountRows() { CollectSpeciesRows(g_rows, 0, 0); }

// 10⁴ trees of 20 species selected with "ALL", counted into rows and drawn as the table.
void SpeciesTableOfTenThousandTrees(benchmark::State& state)
{
    FreshDrawing();
    std::vector<AcDbObjectId> species;
    for (int s = 0; s < 20; ++s) species.push_back(Block(hostsys::crtFormat(L"S%d", s).c_str()));
    for (int i = 0; i < 10000; ++i) {
        AcDbObjectId id;
        auto* tree = new AcDbBlockReference(AcGePoint3d(i % 100, i / 100, 0), species[i % 20]);
        if (!AddEntToDb(tree, id)) delete tree;
    }
    acedRegCmds->addCommand(L"GREENBENCH", L"ROWS", L"ROWS", 0, CountRows);
    CStringArray flags;
    for (int c = 0; c < kTableColumns; ++c) flags.Add(CString(c == 3 || c == 9 ? L"否" : L"是"));
    for (auto _ : state) {
        g_rows.RemoveAll();
        hostscript::clearInput();
        hostscript::resetScriptError();
        hostscript::feed({L"ROWS", L"ALL", L""});
        if (!hostscript::runScript()) state.SkipWithError("the selection did not run to its end");
        if (g_rows.GetSize() != 20) state.SkipWithError("not 20 species");
        DrawSpeciesTable(g_rows, flags, 0, AcGePoint3d(200, 0, 0), 2.5);
        hostscript::takeTranscript();
    }
    acedRegCmds->removeGroup(L"GREENBENCH");
}
BENCHMARK(SpeciesTableOfTenThousandTrees)->Unit(benchmark::kMillisecond);

}  // namespace
