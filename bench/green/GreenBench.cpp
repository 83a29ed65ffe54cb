// The planting fills and the species table at the sizes of real plans: a lawn at the densest slider
// position with five islands, trees at density 2 in square outlines, 10⁴ trees of 20 species counted
// from a selection of everything and drawn as the table, the greened areas over 10³ and 10⁴ plan trees with
// 10³ lawns, and rows of trees along 1 and 10 km.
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
#include "base/layer/LayerParam.h"
#include "green/plan/AreaPlanting.h"
#include "green/commands/AreaStatistics.h"
#include "green/plan/Lawns.h"
#include "green/plan/SpeciesRows.h"
#include "green/plan/SpeciesTable.h"
#include "green/plan/TreesAlongLine.h"
#include "green/core/GreenLayers.h"
#include "sys/Crt.h"
#include "sys/Module.h"

namespace {

// base loaded from the installation root (the layer standard), once per process.
void StartSession()
{
    // The static flag limits the start to the first call; the calls after it return at once.
    static bool started = false;
    if (started) return;
    started = true;
    // The handle is a made-up number that is not dereferenced here. It is registered with its path
    // before DllMain receives it, and the application message comes last, once a document exists,
    // the order in which a host loads an ARX module.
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
    // Seeding again for each drawing restarts the random sequence, so a fill that draws from it
    // does the same work in each pass.
    hostsys::crtSrand(1);
}

// Makes a block holding one circle of radius 1 and returns its id. The record joins the table
// before the circle is appended, and both record and table are closed at the end, since an object
// left open for write cannot be opened again.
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
            // Islands start at 10, 27, 44, 61 and 78 percent of the side and are 8 percent wide.
            // For size 100 the last spans x 78 to 86, so the five neither touch one another nor
            // reach the boundary.
            const double x = size * (0.1 + 0.17 * k);
            islands.append(DrawRect(AcGePoint3d(x, size * 0.4, 0), AcGePoint3d(x + size * 0.08, size * 0.5, 0)));
        }
        double d0 = 0, inc = 0;
        // The density values are fetched before the clock resumes, so the time covers the fill
        // alone.
        LawnDensity(0, false, d0, inc);
        state.ResumeTiming();
        AcDbObjectIdArray points;
        FillLawnRegion(boundary, islands, d0, inc, points);
        benchmark::DoNotOptimize(points.length());
    }
    // N is the area, not the side: sides of 50 and 100 give 2,500 and 10,000, so a cost in
    // proportion to the area is reported as linear.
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
        // Blocks and scales grow together, so entry k of one belongs to entry k of the other; the
        // three blocks share the scale 1.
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
    // As in Lawn, the fit is against the area: 10,000 and 40,000 for the two sides.
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(AreaTrees)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

// Carries the rows from the command to the benchmark, because a command handler takes no arguments
// and returns nothing.
SpeciesRowArray g_rows;

// Runs as a registered command, so that its selection prompt is answered from the script that the
// benchmark feeds.
void CountRows() { CollectSpeciesRows(g_rows, 0, 0); }

// 10⁴ trees of 20 species selected with "ALL", counted into rows and drawn as the table.
void SpeciesTableOfTenThousandTrees(benchmark::State& state)
{
    FreshDrawing();
    std::vector<AcDbObjectId> species;
    for (int s = 0; s < 20; ++s) species.push_back(Block(hostsys::crtFormat(L"S%d", s).c_str()));
    // Trees stand on a 100 × 100 grid and take the species in turn, 500 of each. Tree 257 stands
    // at (57, 2) with species S17.
    for (int i = 0; i < 10000; ++i) {
        AcDbObjectId id;
        auto* tree = new AcDbBlockReference(AcGePoint3d(i % 100, i / 100, 0), species[i % 20]);
        // A tree the database did not take still belongs to this function and has to be deleted
        // here.
        if (!AddEntToDb(tree, id)) delete tree;
    }
    acedRegCmds->addCommand(L"GREENBENCH", L"ROWS", L"ROWS", 0, CountRows);
    CStringArray flags;
    // One flag per table column: columns 3 and 9 get "否" (no), the others "是" (yes).
    for (int c = 0; c < kTableColumns; ++c) flags.Add(CString(c == 3 || c == 9 ? L"否" : L"是"));
    for (auto _ : state) {
        // Rows of the pass before would spoil the check for 20 species, and leftover input or a
        // script error would reach the next run, so these are cleared first.
        g_rows.RemoveAll();
        hostscript::clearInput();
        hostscript::resetScriptError();
        // The command's name, then "ALL" for the selection prompt, then an empty line as the Enter
        // that ends the selection.
        hostscript::feed({L"ROWS", L"ALL", L""});
        if (!hostscript::runScript()) state.SkipWithError("the selection did not run to its end");
        if (g_rows.GetSize() != 20) state.SkipWithError("not 20 species");
        // The trees reach x = 99, so an insertion point at x = 200 puts the table clear of them.
        DrawSpeciesTable(g_rows, flags, 0, AcGePoint3d(200, 0, 0), 2.5);
        hostscript::takeTranscript();
    }
    // The group is removed after the loop, so its name can be used again by a later benchmark with
    // a different command.
    acedRegCmds->removeGroup(L"GREENBENCH");
}
BENCHMARK(SpeciesTableOfTenThousandTrees)->Unit(benchmark::kMillisecond);

// The configured layer of the pair, made in the drawing.
CString LayerOf(const wchar_t* group, const wchar_t* key)
{
    // The layer is created first and its parameters read afterwards; the name returned is the one
    // from the parameters, not the key.
    CreateLayer(group, key);
    LayerParam layer;
    GetLayerParam(group, key, layer);
    return layer.layerName;
}

// K37_LHTJ with Enter at the position: the seven layers summed, the trees as circles.
void GreenAreas(benchmark::State& state)
{
    FreshDrawing();
    const CString lawns = LayerOf(greenlayers::kGroup, greenlayers::kLawn);
    const CString planTrees = LayerOf(greenlayers::kLibraryGroup, greenlayers::kPlanTree);
    // Squares of 5 × 5 every 10 units, 25,000 in area together. They lie between y = −20 and −15,
    // below the trees, which start at y = 0.
    for (int i = 0; i < 1000; ++i)
        ChangeEntLayer(DrawRect(AcGePoint3d(i * 10, -20, 0), AcGePoint3d(i * 10 + 5, -15, 0)), lawns);
    const AcDbObjectId tree = Block(L"T");
    for (int i = 0; i < state.range(0); ++i) {
        // A grid of 100 columns spaced 5 apart: i = 257 gives (285, 10), as the division by 100
        // drops the remainder before the multiplication.
        auto* reference = new AcDbBlockReference(AcGePoint3d(i % 100 * 5, i / 100 * 5, 0), tree);
        reference->setLayer(planTrees);
        AcDbObjectId id;
        if (!AddEntToDb(reference, id)) delete reference;
    }
    acedRegCmds->addCommand(L"GREENBENCH", L"AREAS", L"AREAS", 0, cmdGreenAreas);
    for (auto _ : state) {
        hostscript::clearInput();
        hostscript::resetScriptError();
        hostscript::feed(std::vector<std::wstring>{L"AREAS", L""});
        if (!hostscript::runScript()) state.SkipWithError("the command did not run to its end");
        hostscript::takeTranscript();
    }
    acedRegCmds->removeGroup(L"GREENBENCH");
    // N counts the plan trees alone; the 1,000 lawns are the same at both sizes and add a fixed
    // share to the time.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(GreenAreas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Circles every 7 along a straight line of the length, on the line itself.
void TreesAlongLine(benchmark::State& state)
{
    const double length = static_cast<double>(state.range(0));
    TreeRowSettings settings;
    // With a zero offset the row falls on the line rather than beside it.
    settings.offset = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Trees of an earlier pass would stay in the drawing, so a new one with a single line is
        // made with the clock stopped.
        FreshDrawing();
        AcDbObjectId line;
        if (!AddEntToDb(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)), line))
            state.SkipWithError("no line");
        state.ResumeTiming();
        PlaceTreesAlongCurve(line, AcGePoint3d::kOrigin, settings);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TreesAlongLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
