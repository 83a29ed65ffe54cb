// What a command costs the editor as the drawing grows: 1,000 LINE commands run as cadhost runs them, on
// drawings of 10,000 and 100,000 entities. Nothing of the editor's own bookkeeping between commands (the
// check for objects left open among them) may walk the drawing. Also one U after a COPY of 100,000 lines and
// the undo file that COPY left, its bytes against the lines copied (a creation is a record of its own, the
// model space's state once; the lines copied are not filed).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "ed/AcApDocManager.h"
#include "support/ScriptRun.h"
#include "sys/Crt.h"

namespace {

const int kCommands = 1000;

std::vector<std::wstring> lineScript()
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < kCommands; ++i) {
        const double x = (i % 50) * 30.0, y = -100.0 - (i / 50) * 30.0;
        lines.insert(lines.end(),
                     {L"LINE", hostsys::crtFormat(L"%g,%g", x, y), hostsys::crtFormat(L"%g,%g", x + 20, y), L""});
    }
    return lines;
}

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

void BM_LineCommandsOnADrawingOf(benchmark::State& state)
{
    const std::vector<std::wstring> script = lineScript();
    for (auto _ : state)
        RunScriptTimed(state, script, [&] {
            acDocManager->reset();
            fill(int(state.range(0)));
        });
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_LineCommandsOnADrawingOf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
