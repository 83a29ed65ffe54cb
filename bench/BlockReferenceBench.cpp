// Blocks at the scale of real drawings: the references of every block asked for in a drawing of n
// references spread over n/50 blocks (what a block count or a redefinition walks), and n anonymous blocks
// added one after the other (each named by the next free number of its kind).
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times two block-table workloads, each pass on a new database that is built and destroyed with
// the clock paused. The lookup case fills the table through this helper, spreads references over
// the blocks in model space, then times only collecting their ids block by block. The anonymous
// case times creating and adding the records themselves. Both report n, so that the library can
// fit a growth curve over the two sizes. Objects added to the database belong to it and are closed
// here, not deleted.
std::vector<AcDbObjectId> addBlocks(AcDbDatabase* db, int count)
{
    std::vector<AcDbObjectId> blocks;
    AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
    for (int b = 0; b < count; ++b) {
        auto* rec = new AcDbBlockTableRecord();
        rec->setName((L"B" + std::to_wstring(b)).c_str());
        AcDbObjectId id;
        table->add(id, rec);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        rec->appendAcDbEntity(line);
        line->close();
        rec->close();
        blocks.push_back(id);
    }
    return blocks;
}

void ReferencesOfEveryBlock(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        // 5000 references give 100 blocks, 20000 give 400, so each block has 50 references at
        // either size.
        const std::vector<AcDbObjectId> blocks = addBlocks(db.get(), n / 50);
        {
            // The braces close model space before the clock resumes, so closing it is not timed.
            AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
            for (int i = 0; i < n; ++i) {
                // The remainder deals the references out in turn: with 100 blocks, references 0,
                // 100 and 200 all show block 0.
                auto* ref = new AcDbBlockReference(AcGePoint3d(i, 0, 0), blocks[i % blocks.size()]);
                space->appendAcDbEntity(ref);
                ref->close();
            }
        }
        state.ResumeTiming();
        size_t found = 0;
        for (AcDbObjectId block : blocks) {
            AcDbObjectPointer<AcDbBlockTableRecord> rec(block, AcDb::kForRead);
            AcDbObjectIdArray ids;
            rec->getBlockReferenceIds(ids);
            found += ids.length();
        }
        // Each reference shows exactly one block, so the sum over all blocks must be n again.
        if (found != size_t(n)) state.SkipWithError("references missing");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(ReferencesOfEveryBlock)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void AddAnonymousBlocks(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        state.ResumeTiming();
        {
            // Here the braces lie inside the timed part, so closing the table counts too.
            AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
            for (int b = 0; b < n; ++b) {
                auto* rec = new AcDbBlockTableRecord();
                // Every record comes with the same name, so the table has to find a free number on
                // each add.
                rec->setName(L"*U");
                AcDbObjectId id;
                if (table->add(id, rec) != Acad::eOk) state.SkipWithError("a block was refused");
                rec->close();
            }
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(AddAnonymousBlocks)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
