// A block record answers its references from the database's index: the answers must be those of a walk
// over every object, through inserts, changed definitions, erasures, references in blocks and a drawing
// filed out and read back.
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/References.h"
#include "testsupport/DbFixture.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

#include <random>
#include <string>
#include <vector>

namespace {

class ReferenceIndex : public DbFixture {};

// The walk: every live block reference of the database that files the block as its definition.
std::vector<AcDbObjectId> walkFor(AcDbDatabase* db, AcDbObjectId block)
{
    std::vector<AcDbObjectId> ids;
    for (auto& [handle, stub] : db->impl().stubs) {
        AcDbObject* obj = stub->obj;
        if (obj == nullptr || stub->erased || !obj->isKindOf(AcDbBlockReference::desc())) continue;
        if (acdbBlockReferenceDefinition(obj) == block) ids.push_back(AcDbObjectId(stub.get()));
    }
    return ids;
}

std::vector<AcDbObjectId> indexed(AcDbObjectId block)
{
    AcDbObjectPointer<AcDbBlockTableRecord> rec(block, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_EQ(Acad::eOk, rec->getBlockReferenceIds(ids));
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
}

AcDbObjectId insert(AcDbObjectId owner, AcDbObjectId block, double x)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(owner, AcDb::kForWrite);
    auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), block);
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ref));
    ref->close();
    return id;
}

TEST_F(ReferenceIndex, AnswersEqualAWalkThroughInsertsRedefinitionsErasuresAndFiling)
{
    std::mt19937 rng(24);
    std::vector<AcDbObjectId> blocks;
    for (int b = 0; b < 6; ++b)
        blocks.push_back(AddBlock(db(), (L"B" + std::to_wstring(b)).c_str(),
                                  {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, b, 0))}));
    std::vector<AcDbObjectId> refs;
    auto check = [&](AcDbDatabase* in, const std::vector<AcDbObjectId>& records, int round) {
        for (AcDbObjectId block : records) ASSERT_EQ(walkFor(in, block), indexed(block)) << "round " << round;
    };
    for (int round = 0; round < 30; ++round) {
        for (int step = 0; step < 8; ++step) {
            const unsigned op = rng() % 5;
            if (op <= 1 || refs.empty()) {
                // Into model space, or (a nested reference) into another block.
                const AcDbObjectId owner = op == 1 ? blocks[rng() % 3] : db()->modelSpaceId();
                refs.push_back(insert(owner, blocks[3 + rng() % 3], round * 10 + step));
            } else {
                AcDbObjectPointer<AcDbBlockReference> ref(refs[rng() % refs.size()], AcDb::kForWrite, true);
                ASSERT_EQ(Acad::eOk, ref.openStatus());
                if (op == 2)
                    ref->setBlockTableRecord(blocks[3 + rng() % 3]);
                else
                    ref->erase(!ref->isErased());
            }
        }
        check(db(), blocks, round);
    }
    // A copy filed out and read back answers for its own records.
    const std::wstring path = hostsys::fromUtf8((suite::TestDir() / "refs.dwg").string());
    ASSERT_EQ(Acad::eOk, db()->saveAs(path.c_str(), false));
    AcDbDatabase read(false, true);
    ASSERT_EQ(Acad::eOk, read.readDwgFile(path.c_str()));
    std::vector<AcDbObjectId> readBlocks;
    {
        AcDbObjectPointer<AcDbBlockTable> table(read.blockTableId(), AcDb::kForRead);
        for (int b = 0; b < 6; ++b) {
            AcDbObjectId id;
            ASSERT_EQ(Acad::eOk, table->getAt((L"B" + std::to_wstring(b)).c_str(), id));
            readBlocks.push_back(id);
        }
    }
    check(&read, readBlocks, -1);
    for (size_t b = 0; b < blocks.size(); ++b)
        EXPECT_EQ(walkFor(db(), blocks[b]).size(), indexed(readBlocks[b]).size());
}

}  // namespace
