// The grid method at the scale of real sites: a square grid laid and processed on 2,500 and 10,000 cells,
// the grid on a 2 × 1 km outline at 40 and 20 m, the cut-and-fill of 2,500 and 10,000 cells with a scarp
// across 100 of them, and corner elevations from 25,000 and 100,000 spot heights; the section method's table and
// drawings over 50 and 200 sections of 50 samples; the extreme points of 2,500 and 10,000 cells and a slope
// from 50 edge blocks over 10⁵ spot heights. All linear in the work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/app/BaseApp.h"
#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "soilcalc/app/SoilcalcCommands.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/ElevationDefinition.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "sys/Module.h"

namespace {

// base loaded from the installation root with soilcalc's commands registered, once per process.
void StartSession()
{
    // The flag is set before the work begins, so every later call returns at once; FreshDrawing
    // calls this on each iteration and pays for the start only the first time.
    static bool started = false;
    if (started) return;
    started = true;
    HINSTANCE const module = reinterpret_cast<HINSTANCE>(0x50c1);
    // The empty wide literal in front joins with the macro and makes the whole path wide, so
    // SOILCALC_BENCH_ROOT has to be a string literal, not a variable.
    hostRegisterModule(module, std::wstring(L"" SOILCALC_BENCH_ROOT L"/bin/base.arx"));
    DllMain(module, DLL_PROCESS_ATTACH, nullptr);
    acDocManager->reset();
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    plugin::RegisterCommands(SOILCALC_COMMAND_GROUP, kSoilcalcCommands, nullptr);
}

// Gives each setup an empty drawing and an empty script state: pending input, the script error and
// the transcript are all cleared, so a script that stopped early in one iteration cannot affect
// the next. The session has to be started before the document manager is reset.
void FreshDrawing()
{
    StartSession();
    acDocManager->reset();
    hostscript::clearInput();
    hostscript::resetScriptError();
    hostscript::takeTranscript();
}

// Adds a straight-sided polyline to the drawing, on the layer that the key names in the 土方
// section. The layer is created first because setLayer takes the name of a layer that must already
// exist.
AcDbObjectId Polyline(const std::vector<AcGePoint2d>& points, bool closed, const CString& key)
{
    CreateLayer(_T("土方"), key);
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    for (size_t i = 0; i < points.size(); ++i) pPline->addVertexAt(static_cast<unsigned>(i), points[i]);
    pPline->setClosed(closed);
    pPline->setLayer(EarthworkLayer(key));
    AcDbObjectId id;
    AddEntToDb(pPline, id);
    return id;
}

// Draws a rectangle with its lower left corner at the origin and attaches a region record with
// number 1. The same number is passed to BuildPolygonGrid and stored in the records of CellLabels,
// so the three must change together.
AcDbObjectId Region(double width, double height)
{
    AcDbObjectId id = Polyline({{0, 0}, {width, 0}, {width, height}, {0, height}}, true, _T("土方区域"));
    CTfqy region;
    region.number = 1;
    region.SetTo(id);
    return id;
}

// Feeds the answers in order, one string per prompt, and returns whether the script ran through.
// The transcript is taken and dropped so that it does not pile up over the iterations.
bool RunScript(const std::vector<std::wstring>& lines)
{
    hostscript::feed(lines);
    const bool ran = hostscript::runScript();
    hostscript::takeTranscript();
    return ran;
}

// Lays square cells (e and f equal) over a new region and returns its outline. A region of 1000 x
// 1000 at spacing 20 gives 50 x 50 = 2,500 cells.
AcDbObjectId GriddedRegion(double width, double height, double spacing)
{
    AcDbObjectId outline = Region(width, height);
    GridFrame frame;
    frame.beta = M_PI / 2;
    frame.e = frame.f = spacing;
    BuildPolygonGrid(frame, outline, ImportGridBlock(L"jdbg"), ImportGridBlock(L"wgbz"), 1);
    return outline;
}

// Writes a natural and a design elevation into every corner block, computed from its position.
// Design minus natural is 1 + 0.001y - 0.0025x: +1 at the origin, -1.5 at (1000, 0), and zero
// along the line from (400, 0) to (800, 1000). The region therefore has both cut and fill, and
// cells that the zero line crosses.
void SetCorners()
{
    AcDbObjectIdArray corners;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("角点标高")), corners);
    CStringArray tags;
    tags.Add(_T("自然标高"));
    tags.Add(_T("设计标高"));
    for (int i = 0; i < corners.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, corners[i], AcDb::kForRead) != Acad::eOk) continue;
        // The position is copied out and the block closed before MendAttDef gets the same id, so
        // the block is not still open for read when its attributes are changed.
        const AcGePoint3d p = pRef->position();
        pRef->close();
        CStringArray values;
        CString text;
        // Two decimals lose nothing at corners on multiples of 20: a step of one cell changes the
        // natural value by 0.04 and the design value by 0.01 along x or 0.02 along y.
        text.Format(_T("%0.2f"), 10 + 0.002 * p.x);
        values.Add(text);
        text.Format(_T("%0.2f"), 11 + 0.001 * p.y - 0.0005 * p.x);
        values.Add(text);
        MendAttDef(corners[i], tags, values);
    }
}

// Times the two commands together, from the laying of the grid to its processing, with only the
// outline made beforehand.
void SquareGrid(benchmark::State& state)
{
    const double side = 20.0 * state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        Region(side, side);
        state.ResumeTiming();
        // The answer 20 is the cell size and must equal the factor in side; only then does the
        // grid have range x range cells, the count reported as the complexity size.
        if (!RunScript({L"K37_DRAWTFWG", L"", L"0,0", L"20", L"K37_WGCL", L""}))
            state.SkipWithError("the script did not run to its end");
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(SquareGrid)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

// Times the grid builder called directly, without a script; the outline and the two block imports
// stay outside the measured time.
void GridOnOutline(benchmark::State& state)
{
    const double spacing = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        AcDbObjectId outline = Region(2000, 1000);
        const AcDbObjectId corner = ImportGridBlock(L"jdbg"), label = ImportGridBlock(L"wgbz");
        GridFrame frame;
        frame.beta = M_PI / 2;
        frame.e = frame.f = spacing;
        state.ResumeTiming();
        BuildPolygonGrid(frame, outline, corner, label, 1);
    }
    // Cells on the outline: 50 x 25 = 1,250 at spacing 40 and 100 x 50 = 5,000 at spacing 20.
    state.SetComplexityN(static_cast<int64_t>(2000 / spacing * 1000 / spacing));
}
BENCHMARK(GridOnOutline)->Arg(40)->Arg(20)->Unit(benchmark::kMillisecond)->Complexity();

// The drawing is built once, before the loop, and every iteration calculates the same region
// again, so only the calculation is timed.
void RegionEarthwork(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FreshDrawing();
    AcDbObjectId region = GriddedRegion(20.0 * n, 20.0 * n, 20);
    SetCorners();
    // A scarp through the middle of two rows, 50 cells each.
    const double y = 20.0 * (n / 2) + 10;
    // With 50 rows the long sides lie at y = 510 and 530, halfway up the rows 500 to 520 and 520
    // to 540, so they cut through cells instead of running along grid lines. The ends reach 5
    // beyond x = 0 and x = 1000.
    AcDbObjectId scarp = Polyline({{-5, y}, {1005, y}, {1005, y + 20}, {-5, y + 20}}, false, _T("陡坎边界"));
    CDouKanDict heights;
    // Each list has one height per vertex of the scarp, four in all, and the two lists differ by 1
    // everywhere. A change to the vertices needs the same change here.
    heights.heightsA = _T("10.5,10.5,10.5,10.5");
    heights.heightsB = _T("9.5,9.5,9.5,9.5");
    heights.SetTo(scarp);
    for (auto _ : state) {
        double fill = 0, cut = 0;
        CalcRegionEarthwork(region, 0, nullptr, fill, cut);
        benchmark::DoNotOptimize(fill + cut);
    }
    state.SetComplexityN(n * n);
}
BENCHMARK(RegionEarthwork)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

// Builds the grid and the points once, then defines the elevations of the same corner blocks again
// in each iteration. The size reported is the number of spot heights, 25,000 or 100,000; the
// corners grow in about the same proportion.
void SpotHeightElevations(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FreshDrawing();
    GriddedRegion(20.0 * n, 20.0 * n, 20);
    CreateLayer(_T("地形"), _T("原始地形离散点"));
    LayerParam param;
    GetLayerParam(_T("地形"), _T("原始地形离散点"), param);
    // Ten spot heights per cell, scattered.
    const int spots = 10 * n * n;
    for (int i = 0; i < spots; ++i) {
        // The remainders scatter the points without a random generator, so every run gets the same
        // set. For n = 50 both coordinates lie from -5 to just under 1005, a little past the grid
        // on each side; i = 200 gives x = 1462 - 1010 - 5 = 447.
        const double x = std::fmod(i * 7.31, 20.0 * n + 10) - 5, y = std::fmod(i * 3.17 * 0.618, 20.0 * n + 10) - 5;
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, 10 + std::sin(x / 50) + std::cos(y / 70)));
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(param.layerName);
        AcDbObjectId id;
        AddEntToDb(pPoint, id);
    }
    AcDbObjectIdArray corners;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("角点标高")), corners);
    ElevationMethod method;
    method.natural = true;
    for (auto _ : state) {
        if (!DefineCornerBlockElevations(corners, method)) state.SkipWithError("no spot heights");
        hostscript::takeTranscript();
    }
    state.SetComplexityN(spots);
}
BENCHMARK(SpotHeightElevations)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

// Region 1, 98 wide, crossed by n sections 10 apart, each with samples every 2 (50 of them).
void SectionLayout(int n)
{
    // The width of 98 with samples every 2 gives 98 / 2 + 1 = 50 samples on each section.
    const AcDbObjectId region = Region(98, 10.0 * n);
    // Nothing reads this local; it works through its construction and lifetime, so it has to stay
    // declared ahead of the code that draws the sections.
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    const AcDbObjectId block = ImportSectionBlock();
    CTfQyDmDict record;
    // The first section is at y = 5 and the next ones 10 further on, so for n = 50 they run from 5
    // to 495 in a height of 500 and none falls on the region's top or bottom edge.
    MakeRaySections(region, AcGePoint3d(0, 5, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), 10, record.ids);
    for (int i = 0; i < record.ids.length(); ++i) {
        AcDbObjectIdArray dressed;
        AcDbObjectId label;
        DressSection(record.ids[i], i + 1, 2, 0, 0, 0, true, block, dressed, label);
    }
    // The outline itself serves as the axis, since no separate axis is drawn. The record is
    // written to the region last, once its section ids and axis are filled in.
    record.axis = region;
    record.SetTo(region);
}

// Each iteration lays the sections out anew, untimed, so the output of one run of the command is
// not in the drawing for the next.
void SectionTable(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        SectionLayout(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // The table point lies 10 below the region, whose lower edge is at y = 0.
        if (!RunScript({L"K37_DMTF", L"<dialog ok>", L"0,-10"}))
            state.SkipWithError("the script did not run to its end");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SectionTable)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

void SectionDrawings(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        SectionLayout(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // The first point lies on the first section, which runs along y = 5; the second is to the
        // right of the region, which ends at x = 98.
        if (!RunScript({L"K37_HDMT", L"50,5", L"200,0"})) state.SkipWithError("the script did not run to its end");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SectionDrawings)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

// n × n cell label blocks of region 1 with cut and fill varying from cell to cell.
void CellLabels(int n)
{
    // Only the outline, the labels and their records are made, no grid. A label sits at the centre
    // of each 20 x 20 cell.
    Region(20.0 * n, 20.0 * n);
    CLayer layer(_T("土方"), _T("土方标注"), 1);
    const AcDbObjectId block = ImportGridBlock(L"wgbz");
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            AcDbObjectId ref;
            InsertBlockRef(block, ref, AcGePoint3d(20.0 * i + 10, 20.0 * j + 10, 0), 1.0, 0);
            CTfwgDict2 record;
            record.number = 1;
            // Cut is stored as zero or negative and fill as zero or positive, both whole numbers
            // below 50 in size. Cell i = 1, j = 2 gets cut -(59 - 50) = -9 and fill 71 - 50 = 21.
            // With 2,500 cells or more, many share the same value.
            record.cut = -std::fmod(37.0 * i + 11.0 * j, 50.0);
            record.fill = std::fmod(13.0 * i + 29.0 * j, 50.0);
            record.SetTo(ref);
        }
}

// Times the command alone over labels made afresh for each iteration; the size reported is the
// number of cells.
void ExtremePoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        CellLabels(n);
        state.ResumeTiming();
        if (!RunScript({L"K37_JXD", L"5"})) state.SkipWithError("the script did not run to its end");
    }
    state.SetComplexityN(n * n);
}
BENCHMARK(ExtremePoints)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

// A slope from an edge of 50 corner blocks over 10⁵ natural spot heights.
void EdgeSlope(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrawing();
        Region(490, 100);
        CLayer corners(_T("土方"), _T("角点标高"), 1);
        const AcDbObjectId block = ImportGridBlock(L"jdbg");
        CStringArray tags, values;
        tags.Add(_T("设计标高"));
        values.Add(_T("10.00"));
        // The corner blocks stand 10 apart along y = 0, all with design elevation 10.00; the pick
        // at 250,0 in the script falls on this edge.
        for (int i = 0; i < 50; ++i) {
            AcDbObjectId id;
            InsertBlkRefByRcd(block, id, AcGePoint3d(5.0 + 10 * i, 0, 0), 1.0, 0, tags, values);
        }
        CreateLayer(_T("地形"), _T("原始地形离散点"));
        LayerParam spots;
        GetLayerParam(_T("地形"), _T("原始地形离散点"), spots);
        // 316 x 316 = 99,856 points, 2.3 apart, from (-100, -400) to (624.5, 324.5), so there is
        // ground on all sides of the region. Their heights of 8 to 8.315 stay below the design
        // elevation of 10.
        for (int i = 0; i < 316; ++i)
            for (int j = 0; j < 316; ++j) {
                AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(-100 + 2.3 * i, -400 + 2.3 * j, 8 + 0.001 * i));
                pPoint->setDatabaseDefaults();
                pPoint->setLayer(spots.layerName);
                AcDbObjectId id;
                AddEntToDb(pPoint, id);
            }
        state.ResumeTiming();
        if (!RunScript({L"K37_BPJS", L"<dialog click 208>", L"<pick 250,0>", L"<dialog ok>"}))
            state.SkipWithError("the script did not run to its end");
    }
}
// The count is fixed because each iteration first rebuilds about 100,000 points outside the
// timing; left to choose, the library could repeat that costly setup many times. There is one size
// only, so no complexity is fitted.
BENCHMARK(EdgeSlope)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
