// The parcel statistics and exchange over 100 and 1,000 labels (growth should stay near 10×): the indicator
// export and import with 20 tags each (K37_ZBDC, K37_ZBDL), the statistics table's rows (K37_ZBTJ) and the
// ordering of labels along a line through their parcels (K37_BMCP, crossings only where extents meet), and
// K37_DKFG splitting one parcel among them or every one of them (only parcels the line's extents meet are
// split, so one split among 1,000 costs little more than among 100).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/app/BaseApp.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "office/Excel.h"
#include "parcel/app/ParcelCommands.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/LabelCodes.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/DocData.h"
#include "parcel/module/ParcelModule.h"
#include "sys/Module.h"
#include "sys/WinPath.h"

namespace fs = std::filesystem;

namespace {

HINSTANCE const kBenchModule = reinterpret_cast<HINSTANCE>(0xbe7d);
// Root of the session's own copy of the installation, set by StartParcel; code that builds a path
// from it must run after that call.
fs::path g_root;

void StartParcel()
{
    static bool started = false;
    if (started) return;
    started = true;
    g_root = fs::temp_directory_path() / "bench_parcel_exchange_session";
    // Leftovers of an earlier process are removed first, because copy_file fails when its target
    // exists. The directories are made before the copying, as it does not create missing parents.
    fs::remove_all(g_root);
    fs::create_directories(g_root / "bin");
    fs::create_directories(g_root / "Sys" / "Customer");
    for (const char* file : {"LayerConfig.ini", "Customer.lin"})
        fs::copy_file(fs::path(SUITE_ROOT) / "Sys" / file, g_root / "Sys" / file);
    fs::copy(fs::path(SUITE_ROOT) / "Sys" / "Customer" / "地块", g_root / "Sys" / "Customer" / "地块",
             fs::copy_options::recursive);
    // The path tells where base is taken to be installed, and so where its Sys folder is found; no
    // file of that name is made here.
    hostRegisterModule(kBenchModule, (g_root / "bin" / "base.arx").wstring());
    DllMain(kBenchModule, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    // Comes after base has been attached and initialised, since the parcel commands build on it.
    RegisterParcelCommands(parcelmodule::Instance());
}

// A block of 20 attribute tags (the key tags among them) and n labels of it in a row, each tied to a
// square boundary; a fresh drawing.
AcDbObjectIdArray Labels(int n)
{
    acDocManager->reset();
    // The reset leaves a new document, so the per-document setup has to be done again before
    // labels are inserted.
    SetUpCurrentDocument();
    AcDbBlockTable* pTable = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForWrite);
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(L"二十项");
    AcDbObjectId blockId;
    // The record joins the table before it gets its attributes, and stays open for write until the
    // last one is in.
    pTable->add(blockId, pBlock);
    pTable->close();
    CStringArray tags;
    for (const wchar_t* key : {L"地块编码", L"用地性质", L"用地面积", L"容积率", L"绿地率", L"建筑密度", L"建筑限高"})
        tags.Add(key);
    // Seven named tags are there already, so this adds "指标7" to "指标19", thirteen more.
    for (int i = tags.GetSize(); i < 20; ++i) {
        CString tag;
        tag.Format(L"指标%d", i);
        tags.Add(tag);
    }
    for (int i = 0; i < tags.GetSize(); ++i) {
        // The definitions lie one below another, 1 apart, with the tag used as the prompt as well.
        // Each is closed once appended, for the block then owns it.
        AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(0, -i, 0), L"", tags[i], tags[i]);
        pDef->setHeight(0.5);
        pBlock->appendAcDbEntity(pDef);
        pDef->close();
    }
    pBlock->close();
    AcDbObjectIdArray labels;
    for (int i = 0; i < n; ++i) {
        AcDbPolyline* pSquare = new AcDbPolyline(4);
        const double x = 20.0 * i;
        // Squares 10 wide start every 20 units, which leaves gaps of 10. Label i goes to the
        // centre of its square: for i = 3 the square spans x 60 to 70 and the label stands at (65,
        // 5).
        const AcGePoint2d corners[] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        for (unsigned int k = 0; k < 4; ++k) pSquare->addVertexAt(k, corners[k]);
        pSquare->setClosed(true);
        AcDbObjectId boundary;
        AddEntToDb(pSquare, boundary);
        CStringArray values;
        for (int k = 0; k < tags.GetSize(); ++k) {
            CString v;
            // Values read label.tag, so tag 7 of label 3 holds "3.7"; values and tags must keep
            // the same order.
            v.Format(L"%d.%d", i, k);
            values.Add(v);
        }
        const AcDbObjectId label = InsertParcelLabel(blockId, AcGePoint3d(x + 5, 5, 0), 1.0, 0.0, tags, values);
        // A new dictionary for each label, holding just that label's boundary, is written to the
        // label. This is the tie between label and parcel, so it needs both to be in the drawing
        // already.
        CDistParcelDimDict graph;
        graph.ids.append(boundary);
        graph.SetTo(label);
        labels.append(label);
    }
    return labels;
}

// The script's result is not looked at, so a run that stops early is timed like a complete one.
void RunLines(const std::vector<std::wstring>& lines)
{
    hostscript::feed(lines);
    hostscript::runScript();
    hostscript::takeTranscript();
}

void IndicatorExchange(benchmark::State& state)
{
    StartParcel();
    // Built once, outside the loop: the passes work on the same labels.
    Labels(int(state.range(0)));
    g_Optbook.indicatorExcelPath = hostsys::windowsPath((g_root / "bench.xls").string()).c_str();
    for (auto _ : state) {
        // Export and import run in one timed pass, export first, so the figure is the sum of the
        // two. The empty line is Enter at the export's prompt.
        RunLines({L"K37_ZBDC", L"", L"K37_ZBDL"});
        // Quitting within the pass means no spreadsheet application is carried into the next one;
        // its cost is part of the time.
        hostoffice::quitAllSpreadsheetApplications();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(IndicatorExchange)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void StatisticsRows(benchmark::State& state)
{
    StartParcel();
    for (auto _ : state) {
        state.PauseTiming();
        // The command draws its table into the drawing, so the labels are set up afresh for each
        // pass, untimed.
        Labels(int(state.range(0)));
        state.ResumeTiming();
        RunLines({L"K37_ZBTJ", L"", L"0,-100"});
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StatisticsRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void OrderAlongLine(benchmark::State& state)
{
    StartParcel();
    const int n = int(state.range(0));
    Labels(n);
    AcDbPolyline* pLine = new AcDbPolyline(2);
    pLine->addVertexAt(0, AcGePoint2d(5, 5));
    // The line runs at half height from the centre of the first square to that of the last: for n
    // = 100 from x = 5 to 1985. It therefore meets the boundary of every parcel, the first and
    // last once and the others twice.
    pLine->addVertexAt(1, AcGePoint2d(20.0 * (n - 1) + 5, 5));
    AcDbObjectId line;
    AddEntToDb(pLine, line);
    for (auto _ : state) {
        AcDbObjectIdArray ordered;
        OrderLabelsAlongLine(line, ordered);
        benchmark::DoNotOptimize(ordered.length());
    }
    state.SetComplexityN(n);
}
BENCHMARK(OrderAlongLine)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// A drawn line across the first parcel only, or along the row through every parcel.
void Split(benchmark::State& state, bool every)
{
    StartParcel();
    const int n = int(state.range(0));
    // Along the row the line goes from x = −5 to 20n, past both ends: for n = 100 to 2000, with
    // the last square ending at 1990. Otherwise it goes from (5, −5) up to (5, 15), through the
    // first square alone, as the second starts at x = 20.
    const std::wstring end = every ? std::to_wstring(20 * n) + L",5" : L"5,15";
    for (auto _ : state) {
        state.PauseTiming();
        // A split changes the parcels, so each pass needs an uncut row.
        Labels(n);
        state.ResumeTiming();
        RunLines({L"K37_DKFG", L"D", every ? L"-5,5" : L"5,-5", end, L""});
    }
    // Counted after the loop and untimed, so the number is that of the last pass and shows whether
    // the split added labels to the n it began with.
    AcDbObjectIdArray labels;
    AllOnLayer(L"INSERT", ParcelLayerName(parcellayer::kLabel), labels);
    state.counters["labels_after"] = double(labels.length());
    state.SetComplexityN(n);
}
void SplitOneParcel(benchmark::State& state) { Split(state, false); }
void SplitEveryParcel(benchmark::State& state) { Split(state, true); }
BENCHMARK(SplitOneParcel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SplitEveryParcel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
