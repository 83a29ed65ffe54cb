// acedNEntSel on a reference that holds a nested reference: the entity under the pick, the block-to-world
// transform in rows and the containing references, innermost first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EdFixture.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedSelection.h"
#include "ed/internal/Selection.h"

namespace {

using AcGe::kPi;

AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }

// Appends the entity to the block and answers its id.
AcDbObjectId append(const AcDbObjectId& blockId, AcDbEntity* ent)
{
    // Takes over the entity in either case: it is deleted when the block can't be opened, and
    // otherwise belongs to the database, so it is closed and not deleted. A null id tells the
    // caller that nothing was appended.
    AcDbBlockTableRecord* block = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) {
        delete ent;
        return id;
    }
    ent->setDatabaseDefaults(db());
    block->appendAcDbEntity(id, ent);
    block->close();
    ent->close();
    return id;
}

// Answers a null id when the block table can't be opened. The new record belongs to the table once
// added, so both are closed here and later code reopens the block by its id.
AcDbObjectId newBlock(const wchar_t* name)
{
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (db()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    table->add(id, block);
    block->close();
    table->close();
    return id;
}

std::wstring handleOf(const AcDbObjectId& id)
{
    ACHAR buf[32];
    id.handle().getIntoAsciiBuffer(buf, 32);
    return buf;
}

// What one run of the command saw. It is copied out of the ads types so that the test can compare
// it after the command has ended and its result list has been released.
struct Result {
    int rc = 0;
    AcDbObjectId entity;
    double rows[4][3] = {};
    std::vector<AcDbObjectId> refs;
};
Result g_result;

// Body of the EDNPICK command. It has no way to return a value, so it leaves its result in
// g_result, also when the pick fails; then only rc carries information.
void pick()
{
    Result r;
    ads_name ent;
    ads_point pt, rows[4];
    resbuf* refs = nullptr;
    r.rc = acedNEntSel(nullptr, ent, pt, rows, &refs);
    // The entity name, rows and list are read only after RTNORM, since a failed pick has no entity
    // to describe.
    if (r.rc == RTNORM) {
        r.entity = hosted::idFromName(ent);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) r.rows[i][j] = rows[i][j];
        for (resbuf* rb = refs; rb; rb = rb->rbnext) {
            ads_name n = {rb->resval.rlname[0], rb->resval.rlname[1]};
            EXPECT_EQ(RTENAME, rb->restype);
            r.refs.push_back(hosted::idFromName(n));
        }
    }
    // The caller owns the list of containing references and releases it after the ids have been
    // taken from it.
    acutRelRb(refs);
    g_result = r;
}

// A top-level line along (0,0)-(10,0), and a reference at (100,100) turned a quarter of block "外" (a
// unit circle about its origin and, at (5,0) twice the size, a reference of block "内", the line
// (0,0)-(2,0)). The nested line lies in the world from (100,105) to (100,109).
class NestedPickTest : public EdTest {
protected:
    // The blocks are built from the inside out, because a reference needs the id of the block it
    // shows. The nested line doubles to (0,0)-(4,0), moves to (5,0)-(9,0), turns to (0,5)-(0,9)
    // and ends up at x = 100 from y = 105 to 109.
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
        AcDbObjectId inner = newBlock(L"内"), outer = newBlock(L"外");
        nestedLine = append(inner, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
        circle = append(outer, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
        auto* in = new AcDbBlockReference(AcGePoint3d(5, 0, 0), inner);
        in->setScaleFactors(AcGeScale3d(2, 2, 2));
        innerRef = append(outer, in);
        topLine = append(db()->currentSpaceId(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        auto* out = new AcDbBlockReference(AcGePoint3d(100, 100, 0), outer);
        out->setRotation(kPi / 2);
        outerRef = append(db()->currentSpaceId(), out);
        acedRegCmds->addCommand(L"EDTEST", L"_EDNPICK", L"EDNPICK", 0, pick);
    }
    void TearDown() override
    {
        acedRegCmds->removeGroup(L"EDTEST");
        EdTest::TearDown();
    }
    AcDbObjectId nestedLine, circle, innerRef, topLine, outerRef;
};

TEST_F(NestedPickTest, GoesDownToTheEntityUnderThePick)
{
    struct Case {
        const char* name;
        std::wstring input;
        AcDbObjectId entity;
        double rows[4][3];
        std::vector<AcDbObjectId> refs;
    };
    // Rows 0 to 2 are where the block's axes go and row 3 is where its origin goes. For the nested
    // line, the x axis becomes (0,2,0) and the origin (100,105,0), so its midpoint (1,0,0) lands
    // on (100,107), the point picked. A reference named by handle is answered itself, with the
    // identity and no containing references.
    const Case cases[] = {
        // Block "内" to the world: doubled, moved to (5,0), turned a quarter and moved to (100,100).
        {"nested two deep",
         L"100,107",
         nestedLine,
         {{0, 2, 0}, {-2, 0, 0}, {0, 0, 2}, {100, 105, 0}},
         {innerRef, outerRef}},
        {"nested one deep", L"100,101", circle, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {100, 100, 0}}, {outerRef}},
        {"top level", L"5,0", topLine, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {}},
        {"reference by handle",
         L"<handle " + handleOf(outerRef) + L">",
         outerRef,
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's answer, so a command that never ran leaves rc at 0 and fails
        // the RTNORM check.
        g_result = Result{};
        ASSERT_TRUE(run({L"EDNPICK", c.input}));
        ASSERT_EQ(RTNORM, g_result.rc);
        EXPECT_EQ(c.entity, g_result.entity);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(c.rows[i][j], g_result.rows[i][j], 1e-9) << i << "," << j;
        EXPECT_EQ(c.refs, g_result.refs);
    }
}

TEST_F(NestedPickTest, AMissAndAnEscapeAnswerAsEntSelDoes)
{
    // (50,50) lies far from the top-level line on y = 0 and from the reference around (100,100),
    // so nothing is under the pick.
    ASSERT_TRUE(run({L"EDNPICK", L"50,50"}));
    EXPECT_EQ(RTERROR, g_result.rc);
    run({L"EDNPICK", L"<esc>"});
    EXPECT_EQ(RTCAN, g_result.rc);
}

}  // namespace
