// The tooltip of a label with 50 islands, and labels tied to a grid of boundaries (100 and 1,000 of each),
// which must grow about linearly through the grid of the candidates' extents. Point parcels on a road grid
// (pointslt's picks: a solid hatch around each point over the road set, its boundary, the hatch deleted,
// the parcel made with its fill and label) in every block of 10 x 10 and 32 x 32 blocks, and the trace
// alone: the roads' arrangement is made once, not per pick, and a pick costs about the same on either grid.
// Parcels made one by one from closed polylines over the document's kept boundary index.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelTooltip.h"
#include "parcel/module/DocData.h"
#include "sys/Module.h"

namespace {

HINSTANCE const kBenchModule = reinterpret_cast<HINSTANCE>(0xbe7d);

void StartBase()
{
    static bool started = false;
    if (started) return;
    started = true;
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "bench_parcel_session";
    fs::create_directories(root / "bin");
    fs::create_directories(root / "Sys" / "Customer");
    for (const char* file : {"LayerConfig.ini", "Customer.lin"})
        fs::copy_file(fs::path(SUITE_ROOT) / "Sys" / file, root / "Sys" / file, fs::copy_options::overwrite_existing);
    fs::copy(fs::path(SUITE_ROOT) / "Sys" / "Customer" / "地块", root / "Sys" / "Customer" / "地块",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    hostRegisterModule(kBenchModule, (root / "bin" / "base.arx").wstring());
    DllMain(kBenchModule, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    CParcelAttribute entry;
    entry.flag = 1;
    for (const wchar_t* name : {L"地块编码", L"用地性质", L"用地面积", L"容积率"}) {
        entry.name = entry.tag = name;
        g_Optbook.parcelAttributes.Add(entry);
    }
}

AcDbObjectId Square(double x, double y, double size)
{
    AcDbPolyline* pPline = new AcDbPolyline(4);
    const AcGePoint2d corners[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    for (unsigned int i = 0; i < 4; ++i) pPline->addVertexAt(i, corners[i]);
    pPline->setClosed(true);
    AcDbObjectId id;
    AddEntToDb(pPline, id);
    return id;
}

AcDbObjectId Label(double x, double y)
{
    CStringArray tags, values;
    return InsertParcelLabel(BringInIndicatorStyle(L"指标样式1"), AcGePoint3d(x, y, 0), 1.0, 0.0, tags, values);
}

void BM_TooltipOfALabelWith50Islands(benchmark::State& state)
{
    StartBase();
    acDocManager->appContextNewDocument();
    ParcelBoundaryIndex candidates;
    candidates.add(Square(0, 0, 1000));
    for (int i = 0; i < 50; ++i) candidates.add(Square(20 + (i % 10) * 90, 20 + (i / 10) * 90, 40));
    const AcDbObjectId label = Label(990, 990);
    AcDbObjectIdArray graph;
    AttachParcelLabel(label, candidates, graph);
    AcDbObjectIdArray under;
    under.append(label);
    for (auto _ : state) {
        CString text;
        benchmark::DoNotOptimize(ParcelTooltipOf(under, text));
    }
}
BENCHMARK(BM_TooltipOfALabelWith50Islands)->Unit(benchmark::kMicrosecond);

void BM_LabelsTiedToAGridOfBoundaries(benchmark::State& state)
{
    StartBase();
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Labels not tied yet, as K37_ZBGL finds them.
        state.PauseTiming();
        acDocManager->appContextNewDocument();
        AcDbObjectIdArray boundaries, labels;
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                boundaries.append(Square(i * 100.0, k * 100.0, 90.0));
                labels.append(Label(i * 100.0 + 45, k * 100.0 + 45));
            }
        state.ResumeTiming();
        ParcelBoundaryIndex candidates;
        for (int i = 0; i < boundaries.length(); ++i) candidates.add(boundaries[i]);
        int tied = 0;
        for (int i = 0; i < labels.length(); ++i) {
            AcDbObjectIdArray graph;
            tied += AttachParcelLabel(labels[i], candidates, graph);
        }
        if (tied != labels.length()) state.SkipWithError("a label found no boundary");
    }
    state.SetComplexityN(side * side);
}
BENCHMARK(BM_LabelsTiedToAGridOfBoundaries)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(10);

// Lines of a road grid of blocks x blocks blocks of 100 x 100 in a new drawing.
AcDbObjectIdArray RoadGrid(int blocks)
{
    acDocManager->appContextNewDocument();
    AcDbObjectIdArray roads;
    const double far = blocks * 100.0 + 10;
    for (int k = 0; k <= blocks; ++k) {
        AcDbObjectId id;
        AddEntToDb(new AcDbLine(AcGePoint3d(k * 100.0, -10, 0), AcGePoint3d(k * 100.0, far, 0)), id);
        roads.append(id);
        AddEntToDb(new AcDbLine(AcGePoint3d(-10, k * 100.0, 0), AcGePoint3d(far, k * 100.0, 0)), id);
        roads.append(id);
    }
    return roads;
}

AcGePoint3d BlockCentre(int i, int k) { return AcGePoint3d((i + 0.5) * 100.0, (k + 0.5) * 100.0, 0); }

// Parcels of R21 in the first indicator style, with a solid fill only.
void UseSolidR21()
{
    g_Optbook.indicatorStyle = L"指标样式1";
    g_Optbook.landUseCode = L"R21";
    g_Optbook.solidFill = 1;
    g_Optbook.patternFill = 0;
}

void BM_PointParcelsOnARoadGrid(benchmark::State& state)
{
    StartBase();
    UseSolidR21();
    const int blocks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const AcDbObjectIdArray roads = RoadGrid(blocks);
        state.ResumeTiming();
        ParcelBoundaryIndex parcels = ParcelBoundaryIndex::OfBoundaryLayer();
        int made = 0;
        for (int i = 0; i < blocks; ++i)
            for (int k = 0; k < blocks; ++k) {
                AcDbObjectId label;
                const AcGePoint3d pick = BlockCentre(i, k);
                if (MakePointParcel(pick, pick, roads, parcels, label) == PointParcelResult::kMade) ++made;
            }
        if (made != blocks * blocks) state.SkipWithError("a block gave no parcel");
    }
    state.SetComplexityN(blocks * blocks);
}
BENCHMARK(BM_PointParcelsOnARoadGrid)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(2);

// The boundary trace alone (the hatch around the pick, its boundary, the hatch erased).
void BM_BoundariesTracedOnARoadGrid(benchmark::State& state)
{
    StartBase();
    const int blocks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const AcDbObjectIdArray roads = RoadGrid(blocks);
        state.ResumeTiming();
        int made = 0;
        for (int i = 0; i < blocks; ++i)
            for (int k = 0; k < blocks; ++k) {
                AcDbObjectId boundary;
                if (TraceBoundary(BlockCentre(i, k), roads, boundary)) ++made;
            }
        if (made != blocks * blocks) state.SkipWithError("a block gave no boundary");
    }
    state.SetComplexityN(blocks * blocks);
}
BENCHMARK(BM_BoundariesTracedOnARoadGrid)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(4);

// Parcels made one by one as slt and draw make them (a closed polyline on the boundary layer, then its
// parcel) in a grid of side x side: the document keeps its boundary index, so each parcel costs about the
// same however many there are.
void BM_ParcelsMadeOneByOne(benchmark::State& state)
{
    StartBase();
    UseSolidR21();
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->appContextNewDocument();
        CreateLayer(parcellayer::kSection, parcellayer::kBoundary);
        const CString layer = ParcelLayerName(parcellayer::kBoundary);
        state.ResumeTiming();
        int made = 0;
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                const AcDbObjectId boundary = Square(i * 100.0, k * 100.0, 90.0);
                ChangeEntLayer(boundary, layer);
                const AcGePoint3d centre(i * 100.0 + 45, k * 100.0 + 45, 0);
                if (!CreateParcel(L"R21", boundary, centre, 1, 0, &CurrentParcelBoundaries()).isNull()) ++made;
            }
        if (made != side * side) state.SkipWithError("a parcel was not made");
    }
    state.SetComplexityN(side * side);
}
BENCHMARK(BM_ParcelsMadeOneByOne)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
