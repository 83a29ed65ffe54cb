// Point-file records read through a template, the terrain model built from the spots (bulk insertion),
// and contours traced through its triangles at 50 levels: each on 10⁵ and 10⁶ spot heights of a
// paraboloid hill z = 100 − r²/50 sampled at random.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "landform/core/ContourTrace.h"
#include "landform/core/PointFileFormat.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/TerrainHost.h"

namespace {

// Lets the terrain code run without a drawing: messages are dropped, startTransaction reports that
// none was started, and ending or aborting one does nothing.
class SilentHost : public dtm::TerrainHost {
public:
    void commandLine(const CString&) override {}
    void messageBox(const CString&) override {}
    bool startTransaction() override { return false; }
    void endTransaction() override {}
    void abortTransaction() override {}
};
// Global because its address is passed to setTerrainHost, so it has to outlive the nets built with
// it.
SilentHost g_silent;

// Spots inside the circle of radius 70 (z from 2 to 100), so that levels 2 … 100 by 2 are 49 rings.
const AcGePoint3dArray& Spots(int count)
{
    // Spots are made once per count and shared by the benchmarks. The returned reference stays
    // valid when other counts are added, since a std::map does not move its elements.
    static std::map<int, AcGePoint3dArray> made;
    AcGePoint3dArray& spots = made[count];
    if (!spots.isEmpty()) return spots;
    // Seeding with the count gives the same spots for a size in each run of the program.
    std::mt19937_64 random(count);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    while (spots.length() < count) {
        const double x = 70 * unit(random), y = 70 * unit(random);
        // Points of the square outside the circle are thrown away, about 21 in 100, which keeps
        // the spots evenly spread over the disc. The loop runs on until count have been kept.
        if (x * x + y * y < 4900) spots.append(AcGePoint3d(x, y, 100 - (x * x + y * y) / 50));
    }
    return spots;
}

// Builds the net for a count at the first request and keeps it, so tracing can be timed apart from
// building. The host is set before Create, which may report through it.
const CMyTin& Tin(int count)
{
    static std::map<int, std::unique_ptr<CMyTin>> made;
    std::unique_ptr<CMyTin>& tin = made[count];
    if (!tin) {
        dtm::setTerrainHost(&g_silent);
        tin = std::make_unique<CMyTin>(Spots(count));
        tin->Create();
    }
    return *tin;
}

void BM_PointFileRecords(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const AcGePoint3dArray& spots = Spots(count);
    CStringArray lines;
    for (int i = 0; i < count; ++i) {
        CString line;
        // Five fields in the order of the template below: a first spot at (1.5, −2.25) has z = 100
        // − 7.3125 / 50 and is written "1,1.500,-2.250,99.854,P1".
        line.Format(L"%d,%.3f,%.3f,%.3f,P%d", i + 1, spots[i].x, spots[i].y, spots[i].z, i + 1);
        lines.Add(line);
    }
    RecordTemplate parsed;
    // The template is parsed once, ahead of the loop, so the time is that of the records.
    ParseTemplate(NormaliseTemplate(L"[I],[X],[Y],[Z],[N]"), parsed);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            AcGePoint3d p(0, 0, 0);
            ParseRecord(parsed, lines[i], p);
            sum += p.z;
        }
        // Using the sum keeps the compiler from dropping the parsing as work without a result.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TerrainFromSpots(benchmark::State& state)
{
    const AcGePoint3dArray& spots = Spots(static_cast<int>(state.range(0)));
    dtm::setTerrainHost(&g_silent);
    for (auto _ : state) {
        // The net is local to the pass, so its construction, Create and its destruction are all
        // timed.
        CMyTin tin(spots);
        tin.Create();
        benchmark::DoNotOptimize(tin.GetSize());
    }
}

void BM_TraceFiftyLevels(benchmark::State& state)
{
    // Fetched before the loop; the first request for a size builds the net, which must not count
    // as tracing.
    const CMyTin& tin = Tin(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ContourSegments segments(ContourLevels(0.5, 100, 2.0));
        AcGePoint3dArray corners;
        // The triangles are all added before any chaining, because a contour line is joined from
        // segments of many triangles. An index for which GetTriangle returns false is passed over.
        for (int i = 0; i < tin.GetSize(); ++i)
            if (tin.GetTriangle(i, corners)) segments.AddTriangle(corners[0], corners[1], corners[2]);
        size_t vertices = 0;
        for (int level = 0; level < segments.LevelCount(); ++level) {
            std::vector<AcGePoint3dArray> chains;
            ChainSegments(segments.Segments(level), chains);
            for (const AcGePoint3dArray& chain : chains) vertices += chain.length();
        }
        benchmark::DoNotOptimize(vertices);
    }
}

// The surface of the comparison with gdal_contour (bench/landform/gdal_contour_compare.sh): z = 100 − r²/50
// every 0.5 m on 1,001 × 1,001 points, the net built and traced at interval 5; the counter is the largest
// radial error of the levels 50–95 against r = √(50(100 − level)).
void BM_ParaboloidGrid(benchmark::State& state)
{
    AcGePoint3dArray spots;
    for (int i = 0; i <= 1000; ++i)
        for (int j = 0; j <= 1000; ++j) {
            // Indices 0 to 1000 map to −250 to 250, which gives 1,002,001 spots.
            const double x = -250 + 0.5 * i, y = -250 + 0.5 * j;
            spots.append(AcGePoint3d(x, y, 100 - (x * x + y * y) / 50));
        }
    dtm::setTerrainHost(&g_silent);
    double worst = 0;
    for (auto _ : state) {
        CMyTin tin(spots);
        tin.Create();
        // The lowest level is the height of the grid's corners, where x² + y² = 125,000 and z =
        // 100 − 2,500 = −2,400.
        ContourSegments segments(ContourLevels(100 - (2 * 250.0 * 250.0) / 50, 100, 5.0));
        AcGePoint3dArray corners;
        for (int i = 0; i < tin.GetSize(); ++i)
            if (tin.GetTriangle(i, corners)) segments.AddTriangle(corners[0], corners[1], corners[2]);
        // Reset in each pass, so the counter reports the last pass alone.
        worst = 0;
        for (int level = 0; level < segments.LevelCount(); ++level) {
            std::vector<AcGePoint3dArray> chains;
            ChainSegments(segments.Segments(level), chains);
            const double l = segments.Level(level);
            // Level 50 has radius 50 and level 95 about 15.81, full circles well inside the grid.
            // The 1e-9 keeps both end levels in despite rounding. Levels outside the range are
            // skipped after chaining, so the time still includes them.
            if (l < 50 - 1e-9 || l > 95 + 1e-9) continue;
            const double r = std::sqrt(50 * (100 - l));
            for (const AcGePoint3dArray& chain : chains)
                for (const AcGePoint3d& p : chain) worst = std::max(worst, std::fabs(std::hypot(p.x, p.y) - r));
        }
    }
    state.counters["radial_error_m"] = worst;
}

}  // namespace

BENCHMARK(BM_PointFileRecords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// A fixed number of iterations replaces the library's own search for one, which bounds the run at
// the larger size.
BENCHMARK(BM_TerrainFromSpots)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TraceFiftyLevels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParaboloidGrid)->Unit(benchmark::kMillisecond)->Iterations(1);
