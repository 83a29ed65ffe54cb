/*
 * Checks the editing and file commands by their effect on the drawing and, for the editing ones,
 * by the notifications they send. record() draws the starting entities unobserved and then
 * collects the events of the lines under test, which the tests compare with the expected order
 * between start and end. The file tests write a drawing out and read it back, into a separate
 * database or a new document. Other tests make sure that a failed command is reported by run().
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/internal/Selection.h"
#include "testsupport/SuiteTest.h"

namespace {

class HostCommandTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    // Runs the set-up lines, then records the notifications of the lines under test.
    std::vector<std::wstring> record(const std::vector<std::wstring>& setup, const std::vector<std::wstring>& lines)
    {
        // A failed set-up prints the script error, since the events that follow would mean little
        // without it.
        EXPECT_TRUE(run(setup)) << suite::Utf8(hostscript::scriptError());
        std::vector<std::wstring> events;
        EXPECT_TRUE(runRecording(lines, events));
        return events;
    }
    // The lines come back in creation order and still open for read, so the caller has to pass
    // them to closeAll when it is done. Entities of other classes fail to open as a line and are
    // left out.
    std::vector<AcDbLine*> lines()
    {
        std::vector<AcDbLine*> out;
        for (const auto& id : hosted::allEntities()) {
            AcDbLine* l = nullptr;
            if (acdbOpenObject(l, id, AcDb::kForRead) == Acad::eOk) out.push_back(l);
        }
        return out;
    }
    static void closeAll(std::vector<AcDbLine*>& v)
    {
        for (auto* l : v) l->close();
    }
};

using Events = std::vector<std::wstring>;

TEST_F(HostCommandTest, MoveTransformsEachEntityBetweenStartAndEnd)
{
    // The window from (-1,-1) to (11,6) contains both lines. The move from (0,0) to (3,4) takes
    // the first start point to (3,4) and the second end point from (10,5) to (13,9).
    Events e = record({L"LINE", L"0,0", L"10,0", L"", L"LINE", L"0,5", L"10,5", L""},
                      {L"MOVE", L"W", L"-1,-1", L"11,6", L"", L"0,0", L"3,4"});
    EXPECT_EQ((Events{L"start MOVE", L"modified LINE", L"modified LINE", L"ended MOVE"}), e);
    auto v = lines();
    ASSERT_EQ(2u, v.size());
    EXPECT_TRUE(v[0]->startPoint().isEqualTo(AcGePoint3d(3, 4, 0)));
    EXPECT_TRUE(v[1]->endPoint().isEqualTo(AcGePoint3d(13, 9, 0)));
    closeAll(v);
}

TEST_F(HostCommandTest, EraseErasesThePickedEntity)
{
    Events e = record({L"LINE", L"0,0", L"10,0", L""}, {L"ERASE", L"5,0", L""});
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(L"start ERASE", e.front());
    EXPECT_EQ(L"ended ERASE", e.back());
    // Erasing may send further notifications, so the test asks for this one anywhere between start
    // and end and does not fix the full list.
    EXPECT_NE(e.end(), std::find(e.begin(), e.end(), L"erased LINE"));
    EXPECT_TRUE(hosted::allEntities().empty());
}

TEST_F(HostCommandTest, BreakModifiesTheOriginalAndAppendsTheRest)
{
    // The pick at (3,0) is also the first break point. The original keeps 0 to 3, and a new line
    // takes 7 to 10, which is why one line is modified and one appended.
    Events e = record({L"LINE", L"0,0", L"10,0", L""}, {L"BREAK", L"3,0", L"7,0"});
    EXPECT_EQ((Events{L"start BREAK", L"modified LINE", L"appended LINE", L"ended BREAK"}), e);
    auto v = lines();
    ASSERT_EQ(2u, v.size());
    EXPECT_TRUE(v[0]->endPoint().isEqualTo(AcGePoint3d(3, 0, 0)));
    EXPECT_TRUE(v[1]->startPoint().isEqualTo(AcGePoint3d(7, 0, 0)));
    closeAll(v);
}

TEST_F(HostCommandTest, TrimKeepsThePieceAwayFromThePick)
{
    // The vertical line at x = 5 is picked as the cutting edge and Enter ends the edges. The pick
    // at (8,0) marks the right part for removal, so the end point moves back from 10 to 5.
    Events e =
        record({L"LINE", L"0,0", L"10,0", L"", L"LINE", L"5,-5", L"5,5", L""}, {L"TRIM", L"5,3", L"", L"8,0", L""});
    EXPECT_EQ((Events{L"start TRIM", L"modified LINE", L"ended TRIM"}), e);
    auto v = lines();
    ASSERT_EQ(2u, v.size());
    EXPECT_TRUE(v[0]->endPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
    closeAll(v);
}

TEST_F(HostCommandTest, ExtendReachesTheBoundaryAndLeavesItAsThePreviousSet)
{
    // The pick at (3,0) is nearer to the end at (4,0), so that end is the one extended, up to the
    // vertical line at x = 10.
    Events e =
        record({L"LINE", L"0,0", L"4,0", L"", L"LINE", L"10,-5", L"10,5", L""}, {L"EXTEND", L"10,3", L"", L"3,0", L""});
    EXPECT_EQ((Events{L"start EXTEND", L"modified LINE", L"ended EXTEND"}), e);
    auto v = lines();
    ASSERT_EQ(2u, v.size());
    EXPECT_TRUE(v[0]->endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    closeAll(v);
    ads_name prev;
    ASSERT_EQ(RTNORM, acedSSGet(L"P", nullptr, nullptr, nullptr, prev));
    Adesk::Int32 n = 0;
    acedSSLength(prev, &n);
    // One member: the boundary, and not the line that was extended, became the previous set.
    EXPECT_EQ(1, n);
    acedSSFree(prev);
}

// A working session: draw, move and erase some, save; the file holds exactly what is left.
TEST_F(HostCommandTest, AScriptDrawsEditsAndSaves)
{
    auto file = suite::TestDir() / "site.dwg";
    // MOVE and ERASE find their circles by a point on the rim: (30,35) is the top of the circle at
    // (30,30) with radius 5, and (70,78) the top of the one at (70,70) with radius 8. The first
    // moves 10 to the right, so its centre is expected at (40,30).
    ASSERT_TRUE(run({L"LINE",    L"0,0",     L"100,0",   L"",       L"PLINE",      L"0,10",  L"50,10",    L"A",
                     L"60,20",   L"L",       L"60,40",   L"",       L"CIRCLE",     L"30,30", L"5",        L"CIRCLE",
                     L"70,70",   L"8",       L"TEXT",    L"0,50",   L"3.5",        L"0",     L"一号地块", L"",
                     L"RECTANG", L"200,200", L"210,220", L"MOVE",   L"30,35",      L"",      L"0,0",      L"10,0",
                     L"ERASE",   L"70,78",   L"",        L"SAVEAS", file.wstring()}))
        << suite::Utf8(hostscript::scriptError());
    // Built without default contents and without a document, as readDwgFile fills the database
    // itself.
    AcDbDatabase read(false, true);
    ASSERT_EQ(Acad::eOk, read.readDwgFile(file.wstring().c_str()));
    std::vector<std::wstring> types;
    AcDbObjectId id = read.entityAfter(AcDbObjectId());
    std::vector<AcDbObjectId> ids;
    // A null id asks for the first entity, and a null result ends the walk.
    for (; !id.isNull(); id = read.entityAfter(id)) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        types.push_back(ent->isA()->dxfName());
        if (AcDbCircle* c = AcDbCircle::cast(ent)) {
            EXPECT_TRUE(c->center().isEqualTo(AcGePoint3d(40, 30, 0)));
        }
        // The rectangle is a polyline too, so the closed ones are skipped. Vertex 1 is (50,10),
        // where the arc to (60,20) begins; a bulge is the tangent of a quarter of the arc's angle,
        // here tan(22.5°) = 0.41421356.
        if (AcDbPolyline* p = AcDbPolyline::cast(ent); p && !p->isClosed()) {
            double b = 0;
            p->getBulgeAt(1, b);
            EXPECT_NEAR(0.41421356, b, 1e-6);  // a quarter arc leaving along the x axis
        }
        if (AcDbText* t = AcDbText::cast(ent)) {
            EXPECT_STREQ(L"一号地块", t->textStringConst());
        }
        ent->close();
    }
    // One circle is left of the two, and the rectangle appears as the second LWPOLYLINE.
    EXPECT_EQ((std::vector<std::wstring>{L"LINE", L"LWPOLYLINE", L"CIRCLE", L"TEXT", L"LWPOLYLINE"}), types);
}

TEST_F(HostCommandTest, DxfOutAndInKeepTheEntities)
{
    auto file = (suite::TestDir() / "x.dxf").wstring();
    ASSERT_TRUE(run({L"LINE", L"0,0", L"10,0", L"", L"CIRCLE", L"5,5", L"2", L"TEXT", L"0,20", L"3", L"0", L"文字", L"",
                     L"DXFOUT", file, L"DXFIN", file}));
    EXPECT_EQ(file, acDocManager->curDocument()->fileName());
    EXPECT_EQ(2, acDocManager->documentCount());  // the DXF opens as a drawing of its own
    // Counted in the drawing that DXFIN opened, since that is now the current one.
    EXPECT_EQ(3u, hosted::allEntities().size());
    EXPECT_FALSE(run({L"DXFIN", (suite::TestDir() / "none.dxf").wstring()}));
}

TEST_F(HostCommandTest, AFailedSaveFailsTheScript)
{
    EXPECT_FALSE(
        run({L"LINE", L"0,0", L"1,1", L"", L"SAVEAS", L"/nonexistent/folder/x.dwg", L"LINE", L"0,0", L"2,2", L""}));
    // The script stops at the failed save: the line drawn before it stays and the one after it is
    // not drawn.
    EXPECT_EQ(1u, hosted::allEntities().size());
}

}  // namespace
