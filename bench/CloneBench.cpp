// Copying n lines of model space into model space (the work of a COPY of a selection).
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one deep clone of n lines within model space. Each pass builds a new database and collects
// the ids of its lines while the clock is paused, so copies from one pass never enlarge the next.
void CopyLines(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        AcDbObjectIdArray lines;
        {
            // The braces close model space before the clone, which has to open it itself to append
            // the copies.
            AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
            for (int i = 0; i < n; ++i) {
                AcDbObjectId id;
                auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
                space->appendAcDbEntity(id, line);
                line->close();
                lines.append(id);
            }
        }
        state.ResumeTiming();
        // A new map for each pass, since it records the pairs of source and copy.
        AcDbIdMapping map;
        if (db->deepCloneObjects(lines, db->modelSpaceId(), map) != Acad::eOk) state.SkipWithError("the copy failed");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(CopyLines)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
