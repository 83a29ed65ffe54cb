// One U after a COPY of 100,000 lines, and the undo file that COPY left: its bytes against the lines copied
// (a creation is a record of its own, the model space's state once; the lines copied are not filed).
#include <benchmark/benchmark.h>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"

namespace {

void fill(int count)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i % 1000, i / 1000, 0), AcGePoint3d(i % 1000 + 0.5, i / 1000, 0));
        line->setDatabaseDefaults(db);
        space->appendAcDbEntity(line);
        line->close();
    }
    space->close();
}

bool run(const std::vector<std::wstring>& lines)
{
    hostscript::clearInput();
    hostscript::resetScriptError();
    hostscript::feed(lines);
    const bool ok = hostscript::runScript();
    hostscript::takeTranscript();
    return ok;
}

void BM_UndoOfACopyOf(benchmark::State& state)
{
    const int count = int(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        fill(count);
        if (!run({L"COPY", L"ALL", L"", L"0,0", L"0,2000", L""})) state.SkipWithError("COPY did not run");
        bytes = double(acdbUndoFile(acdbHostApplicationServices()->workingDatabase()).size());
        state.ResumeTiming();
        if (!run({L"U"})) state.SkipWithError("U did not run");
    }
    state.counters["undo_file_MB"] = bytes / 1e6;
    state.counters["undo_bytes_per_copied_line"] = bytes / count;
}
BENCHMARK(BM_UndoOfACopyOf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
