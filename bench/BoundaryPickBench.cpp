// What a boundary pick over the whole model space costs as the drawing grows: street grids of 80 and 320
// lines (4× the entities), 100 picks, each adding its boundary to model space as the outline lookups of the
// building commands do, so that no pick finds the drawing as the last one left it; and one -BOUNDARY of 100
// and of 400 picks on a grid of 80 + 80 lines, run as cadhost runs it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/geometry/AcDbBoundaryTracer.h"
#include "ed/AcApDocManager.h"
#include "support/ScriptRun.h"
#include "sys/Crt.h"

namespace {

constexpr double kBlock = 100.0;
constexpr int kPicks = 100;

void append(AcDbDatabase* db, AcDbEntity* ent)
{
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    ent->setDatabaseDefaults(db);
    space->appendAcDbEntity(ent);
    ent->close();
    space->close();
}

// lines/2 streets each way, kBlock apart.
void fillGrid(AcDbDatabase* db, int lines)
{
    const int n = lines / 2;
    const double end = kBlock * (n - 1);
    for (int i = 0; i < n; ++i) {
        append(db, new AcDbLine(AcGePoint3d(i * kBlock, 0, 0), AcGePoint3d(i * kBlock, end, 0)));
        append(db, new AcDbLine(AcGePoint3d(0, i * kBlock, 0), AcGePoint3d(end, i * kBlock, 0)));
    }
}

std::unique_ptr<AcDbDatabase> grid(int lines)
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    fillGrid(db.get(), lines);
    return db;
}

void BM_BoundaryPicksChangingModelSpace(benchmark::State& state)
{
    const int lines = int(state.range(0)), n = lines / 2;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AcDbDatabase> db = grid(lines);
        state.ResumeTiming();
        for (int k = 0; k < kPicks; ++k) {
            const int i = (k * 7) % (n - 1), j = (k * 13) % (n - 1);
            AcDbTracedBoundary b;
            if (acdbTraceBoundaryNear(db.get(), AcGePoint3d((i + 0.5) * kBlock, (j + 0.5) * kBlock, 0), true, b) !=
                Acad::eOk) {
                state.SkipWithError("a pick found no boundary");
                return;
            }
            append(db.get(), acdbTracedLoopPolyline(b.outer, b.elevation));
        }
    }
    state.SetLabel("per 100 picks");
}
BENCHMARK(BM_BoundaryPicksChangingModelSpace)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond);

void BM_BoundaryCommandOfPicks(benchmark::State& state)
{
    const int picks = int(state.range(0)), n = 80;
    std::vector<std::wstring> script = {L"-BOUNDARY"};
    for (int k = 0; k < picks; ++k)
        script.push_back(hostsys::crtFormat(L"%g,%g", (k % (n - 1) + 0.5) * kBlock, (k / (n - 1) + 0.5) * kBlock));
    script.push_back(L"");
    for (auto _ : state)
        RunScriptTimed(state, script, [&] {
            acDocManager->reset();
            acDocManager->appContextNewDocument();
            fillGrid(acdbHostApplicationServices()->workingDatabase(), 2 * n);
        });
}
BENCHMARK(BM_BoundaryCommandOfPicks)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
