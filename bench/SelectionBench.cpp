// What picks and windows cost as the drawing grows: 500 picks by point and 100 small crossing windows
// through acedSSGet on drawings of 10,000 and 100,000 lines, once with the first question building the
// index of plan boxes (counted), once on a drawing already asked (the picks alone must not grow).
#include <benchmark/benchmark.h>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AdsCodes.h"
#include "ed/AcApDocManager.h"
#include "ed/acedSelection.h"

namespace {

const int kPicks = 500, kWindows = 100, kRow = 1000;

void fill(int count)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i % kRow, i / kRow, 0), AcGePoint3d(i % kRow + 0.5, i / kRow, 0));
        line->setDatabaseDefaults(db);
        space->appendAcDbEntity(line);
        line->close();
    }
    space->close();
}

bool pickAt(double x, double y)
{
    ads_point at = {x, y, 0};
    ads_name ss;
    if (acedSSGet(nullptr, at, nullptr, nullptr, ss) != RTNORM) return false;
    // A set exists only when acedSSGet returned RTNORM, so the early return has nothing to free.
    acedSSFree(ss);
    return true;
}

void picksAndWindows(benchmark::State& state, bool asked)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        fill(count);
        if (asked) pickAt(0.25, 0);
        state.ResumeTiming();
        int found = 0;
        for (int k = 0; k < kPicks; ++k) {
            // 7919 shares no factor with the counts used, so the 500 picks hit 500 different
            // lines. With 10,000 lines, k = 2 gives 15838 % 10000 = 5838, picked at (838.25, 5),
            // the middle of that line.
            const int i = int((k * 7919LL) % count);
            if (pickAt(i % kRow + 0.25, i / kRow)) ++found;
        }
        for (int k = 0; k < kWindows; ++k) {
            const int i = int((k * 104729LL) % count);
            // The corners go from upper right to lower left, and the box always holds line i
            // itself, even in the last row or column. With 10,000 lines, k = 1 gives i = 4729 and
            // a box from (732, 6.5) to (729, 3.5), over rows 4 to 6.
            ads_point a = {i % kRow + 3.0, i / kRow + 2.5, 0}, b = {double(i % kRow), i / kRow - 0.5, 0};
            ads_name ss;
            if (acedSSGet(L"C", a, b, nullptr, ss) == RTNORM) {
                ++found;
                acedSSFree(ss);
            }
        }
        if (found != kPicks + kWindows) state.SkipWithError("a pick or window found nothing");
    }
    state.SetItemsProcessed(state.iterations() * (kPicks + kWindows));
}

void BM_PicksAndWindowsOnADrawingOf(benchmark::State& state) { picksAndWindows(state, false); }
void BM_PicksAndWindowsOnAnAskedDrawingOf(benchmark::State& state) { picksAndWindows(state, true); }
BENCHMARK(BM_PicksAndWindowsOnADrawingOf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PicksAndWindowsOnAnAskedDrawingOf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
