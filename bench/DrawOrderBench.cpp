// Moving one entity to the bottom of the draw order of a model space of n lines.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSortentsTable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times opening the draw-order table for write, moving the last line appended to the bottom and
// closing the table. The drawing is built once before the timed loop, and all passes work on it.
void MoveOneToBottom(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto db = std::make_unique<AcDbDatabase>();
    AcDbObjectId last;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            // Each append overwrites the id, so after the loop it names the newest line.
            space->appendAcDbEntity(last, line);
            line->close();
        }
    }
    AcDbObjectIdArray moved;
    moved.append(last);
    for (auto _ : state) {
        AcDbSortentsTable* table = nullptr;
        if (acdbGetSortentsTable(db->modelSpaceId(), table, AcDb::kForWrite) != Acad::eOk) {
            state.SkipWithError("no draw-order table");
            break;
        }
        table->moveToBottom(moved);
        // Closed within the pass, so that the next one can open the table for write again.
        table->close();
    }
    state.SetComplexityN(n);
}
BENCHMARK(MoveOneToBottom)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
