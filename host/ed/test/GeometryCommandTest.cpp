/*
 * Feeds drawing commands the answers a user would type and checks the geometry that ends up in the
 * drawing. A test gives run() a flat list in which command names and answers follow one another
 * and an empty string is Enter, then reads the results back by class through each(). Some tests
 * register a command of their own to issue acedCommand from inside a running command, and remove
 * its group afterwards. Results are compared by index, which relies on entities coming back in
 * creation order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EdFixture.h"
#include "db/AcDbTexts.h"  // the block reference header needs the attribute class
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditorReactor.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/internal/Selection.h"
#include "testsupport/SuiteTest.h"

namespace {

class GeometryCommandTest : public EdTest {
protected:
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    // The entities of the drawing of one class, in creation order, each opened for read for fn.
    template <typename T, typename Fn>
    int each(Fn fn)
    {
        int n = 0;
        for (const auto& id : hosted::allEntities()) {
            T* e = nullptr;
            // Opening as T fails for an entity of another class, so this line is the class filter;
            // nothing was opened then, and nothing needs closing.
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            fn(e);
            e->close();
            ++n;
        }
        return n;
    }
};

TEST_F(GeometryCommandTest, CirclesArcsAndPointsFromTheirPrompts)
{
    // Three ways to a circle: 2P takes the ends of a diameter, giving centre (5,0) and radius 5;
    // 3P passes through three points and gives the same centre; D reads 8 as a diameter, hence
    // radius 4. The arc's three points lie on that same circle around (5,0).
    ASSERT_TRUE(run({L"CIRCLE", L"2P", L"0,0", L"10,0", L"CIRCLE", L"3P", L"0,0", L"10,0", L"5,5", L"CIRCLE", L"0,0",
                     L"D", L"8", L"ARC", L"0,0", L"5,5", L"10,0", L"POINT", L"3,4,5"}));
    std::vector<std::pair<AcGePoint3d, double>> circles;
    each<AcDbCircle>([&](AcDbCircle* c) { circles.emplace_back(c->center(), c->radius()); });
    ASSERT_EQ(3u, circles.size());
    EXPECT_TRUE(circles[0].first.isEqualTo(AcGePoint3d(5, 0, 0)));
    EXPECT_NEAR(5, circles[0].second, 1e-9);
    EXPECT_TRUE(circles[1].first.isEqualTo(AcGePoint3d(5, 0, 0)));
    EXPECT_NEAR(4, circles[2].second, 1e-9);
    each<AcDbArc>([&](AcDbArc* a) {
        EXPECT_TRUE(a->center().isEqualTo(AcGePoint3d(5, 0, 0)));
        EXPECT_NEAR(0, a->startAngle(), 1e-9);  // counter-clockwise from (10,0) through (5,5)
        EXPECT_NEAR(AcGe::kPi, a->endAngle(), 1e-9);
    });
    EXPECT_EQ(1, each<AcDbPoint>([](AcDbPoint* p) { EXPECT_TRUE(p->position().isEqualTo(AcGePoint3d(3, 4, 5))); }));
}

TEST_F(GeometryCommandTest, OffsetGoesToTheSideOfThePoint)
{
    // The first OFFSET sets distance 2, picks the bottom edge and goes to the side of (5,-1),
    // outside. The second answers the distance with Enter, so 2 still applies, and goes inside: a
    // square of side 10 - 2 * 2 = 6, area 36.
    ASSERT_TRUE(run(
        {L"RECTANG", L"0,0", L"10,10", L"OFFSET", L"2", L"5,0", L"5,-1", L"", L"OFFSET", L"", L"5,0", L"5,1", L""}));
    std::vector<double> areas;
    each<AcDbPolyline>([&](AcDbPolyline* p) {
        double a = 0;
        p->getArea(a);
        areas.push_back(a);
    });
    ASSERT_EQ(3u, areas.size());
    EXPECT_NEAR(100, areas[0], 1e-9);
    EXPECT_GT(areas[1], 100);         // outside
    EXPECT_NEAR(36, areas[2], 1e-9);  // inside, the last distance kept
}

TEST_F(GeometryCommandTest, BoundaryAndHatchFindTheAreaAroundThePoint)
{
    // Four lines form a 20 by 10 rectangle, and a fifth at x = 10 crosses it and sticks out at
    // both ends. The boundary around (5,5) must therefore stop at crossings in the middle of
    // lines, not just at their endpoints.
    ASSERT_TRUE(run({L"LINE", L"0,0", L"20,0", L"20,10", L"0,10", L"C", L"LINE", L"10,-5", L"10,15", L"", L"-BOUNDARY",
                     L"5,5", L""}));
    double area = 0;
    int closed = 0;
    each<AcDbPolyline>([&](AcDbPolyline* p) {
        p->getArea(area);
        closed += p->isClosed() ? 1 : 0;
    });
    EXPECT_EQ(1, closed);
    EXPECT_NEAR(100, area, 1e-9);  // the left half
    // The answers base sends: pattern, boundary set of the lines, then the point.
    static AcDbObjectIdArray boundary;
    acedRegCmds->addCommand(L"EDTEST", L"_EDHATCH", L"EDHATCH", 3, [] {
        ads_name ss;
        // The filter keeps the polyline that -BOUNDARY has just made out of the set, so the hatch
        // is bounded by the lines themselves.
        resbuf* filter = acutBuildList(RTDXF0, L"LINE", 0);
        acedSSGet(L"X", nullptr, nullptr, filter, ss);
        acutRelRb(filter);
        ads_point pt = {15, 5, 0};
        // Type and value pairs, closed by 0. B and N ask for a new boundary set, the picks fill
        // it, one empty string ends the selection and the next leaves the advanced options; then
        // come the inside point and the final Enter.
        acedCommand(RTSTR, L"-bhatch", RTSTR, L"P", RTSTR, L"SOLID", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, ss,
                    RTSTR, L"", RTSTR, L"", RTPOINT, pt, RTSTR, L"", 0);
        // The set has to outlive the command that reads it, so it is freed after acedCommand.
        acedSSFree(ss);
    });
    ASSERT_TRUE(run({L"EDHATCH"}));
    acedRegCmds->removeGroup(L"EDTEST");
    int hatches = each<AcDbHatch>([&](AcDbHatch* h) {
        EXPECT_STREQ(L"SOLID", h->patternName());
        EXPECT_EQ(1, h->numLoops());
        // The loop type is a set of bits, so the flag is tested with & and not by equality.
        EXPECT_TRUE(h->loopTypeAt(0) & AcDbHatch::kPolyline);
        h->getAssocObjIds(boundary);
    });
    EXPECT_EQ(1, hatches);
    EXPECT_EQ(4, boundary.length());  // bottom, right and top lines, and the middle line
}

TEST_F(GeometryCommandTest, AnEmptyBoundarySetBoundsNothing)
{
    // N followed at once by Enter makes a new boundary set with nothing in it. The point (5,5)
    // lies inside the rectangle, but the rectangle is not in the set, so no polyline results; the
    // script itself still succeeds.
    ASSERT_TRUE(run({L"RECTANG", L"0,0", L"20,10", L"-BOUNDARY", L"A", L"B", L"N", L"", L"", L"5,5", L""}));
    // -bhatch from code with a set that holds nothing.
    acedRegCmds->addCommand(L"EDTEST", L"_EDHATCH", L"EDHATCH", 3, [] {
        ads_name ss;
        // With both arguments null this creates an empty set.
        acedSSAdd(nullptr, nullptr, ss);
        ads_point pt = {5, 5, 0};
        acedCommand(RTSTR, L"-bhatch", RTSTR, L"P", RTSTR, L"SOLID", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, ss,
                    RTSTR, L"", RTSTR, L"", RTPOINT, pt, RTSTR, L"", 0);
        acedSSFree(ss);
    });
    ASSERT_TRUE(run({L"EDHATCH"}));
    acedRegCmds->removeGroup(L"EDTEST");
    EXPECT_EQ(1, each<AcDbPolyline>([](AcDbPolyline*) {}));  // the rectangle only
    EXPECT_EQ(0, each<AcDbHatch>([](AcDbHatch*) {}));
}

TEST_F(GeometryCommandTest, BoundaryMakesItsPolylinesWhenEnterEndsItAndNoneOnEscape)
{
    // The line at x = 10 splits the rectangle in two, and a point is given in each half. Escape
    // after both points must drop both boundaries, which leaves the rectangle as the one polyline.
    ASSERT_TRUE(
        run({L"RECTANG", L"0,0", L"20,10", L"LINE", L"10,0", L"10,10", L"", L"-BOUNDARY", L"5,5", L"15,5", L"<esc>"}));
    EXPECT_EQ(1, each<AcDbPolyline>([](AcDbPolyline*) {}));
    // The text is discarded: the call is there so that the output of the escaped run does not mix
    // with what is checked below.
    transcript();
    ASSERT_TRUE(run({L"-BOUNDARY", L"5,5", L"15,5", L""}));
    std::vector<double> areas;
    each<AcDbPolyline>([&](AcDbPolyline* p) {
        double a = 0;
        p->getArea(a);
        areas.push_back(a);
    });
    // The 20 by 10 rectangle comes first, then the two 10 by 10 halves in the order of their
    // points.
    EXPECT_EQ((std::vector<double>{200, 100, 100}), areas);
    const std::wstring said = transcript();
    const std::wstring made = L"BOUNDARY 已创建 2 个多段线";
    EXPECT_NE(std::wstring::npos, said.find(made)) << suite::Utf8(said);
    // The message may appear once for the whole command, not once per polyline.
    EXPECT_EQ(said.find(L"已创建"), said.rfind(L"已创建")) << suite::Utf8(said);
}

TEST_F(GeometryCommandTest, AdvancedHatchOptionsAreCarriedOutOrRefused)
{
    // A square with a square island; hatches between them.
    ASSERT_TRUE(run({L"RECTANG", L"0,0", L"10,10", L"RECTANG", L"4,4", L"6,6"}));
    ASSERT_TRUE(run({L"-BHATCH", L"A", L"A", L"N", L"", L"1,1", L""}));       // not associative
    ASSERT_TRUE(run({L"-BHATCH", L"A", L"S", L"I", L"", L"1,1", L""}));       // islands ignored
    ASSERT_TRUE(run({L"-BHATCH", L"A", L"R", L"Y", L"", L"1,1", L""}));       // boundaries kept
    ASSERT_TRUE(run({L"-BOUNDARY", L"A", L"O", L"R", L"P", L"", L"<esc>"}));  // no regions
    struct Made {
        bool associative;
        int loops;
    };
    std::vector<Made> hatches;
    each<AcDbHatch>([&](AcDbHatch* h) { hatches.push_back({h->associative(), h->numLoops()}); });
    ASSERT_EQ(3u, hatches.size());
    EXPECT_FALSE(hatches[0].associative);
    // The outer square and the island are a loop each; the second hatch ignores islands and keeps
    // the outer loop alone.
    EXPECT_EQ(2, hatches[0].loops);
    EXPECT_EQ(1, hatches[1].loops);
    // The No given to the first hatch must not carry over to this one.
    EXPECT_TRUE(hatches[2].associative);
    EXPECT_EQ(4, each<AcDbPolyline>([](AcDbPolyline*) {}));  // the two squares and the two loops kept
    // R is turned down with a message and does not end the command, which goes on to take P.
    EXPECT_NE(std::wstring::npos, transcript().find(L"输入边界对象的类型 [多段线(P)] <多段线>: R\n无效的选项关键字。"));
}

TEST_F(GeometryCommandTest, AHatchIsNoBoundaryEdge)
{
    // A solid-hatched circle: the boundary and a second hatch at its centre follow the circle's two arcs.
    ASSERT_TRUE(run({L"CIRCLE", L"0,0", L"5", L"-BHATCH", L"P", L"SOLID", L"0,0", L"", L"-BOUNDARY", L"0,0", L"",
                     L"-BHATCH", L"0,0", L""}));
    std::vector<int> loopVertices;
    each<AcDbHatch>([&](AcDbHatch* h) {
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        Adesk::Int32 type = 0;
        h->getLoopAt(0, type, vertices, bulges);
        loopVertices.push_back(vertices.length());
    });
    // Two vertices suffice for a full circle, since each carries the bulge of a half-circle arc.
    // The first entry is the hatch made before the boundary, the second the one made with hatch
    // and boundary polyline already there.
    EXPECT_EQ((std::vector<int>{2, 2}), loopVertices);
    std::vector<unsigned int> boundaries;
    each<AcDbPolyline>([&](AcDbPolyline* p) { boundaries.push_back(p->numVerts()); });
    EXPECT_EQ(std::vector<unsigned int>{2}, boundaries);
}

TEST_F(GeometryCommandTest, HatchTakesAnOpenPolylineThatEndsWhereItStartsAndNoOtherOpenOne)
{
    // The first polyline returns to (0,0) by a typed point, not by the close option, so its fourth
    // vertex repeats its first. The second ends at (30,10), away from its start at (20,0). ALL
    // offers both to HATCH, and just the first gives a hatch.
    ASSERT_TRUE(run({L"PLINE", L"0,0", L"10,0", L"10,10", L"0,0", L"", L"PLINE", L"20,0", L"30,0", L"30,10", L"",
                     L"HATCH", L"SOLID", L"ALL", L""}));
    int hatches = each<AcDbHatch>([&](AcDbHatch* h) {
        EXPECT_EQ(1, h->numLoops());
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        Adesk::Int32 type = 0;
        h->getLoopAt(0, type, vertices, bulges);
        EXPECT_EQ(3, vertices.length());  // the closing vertex is the first
    });
    EXPECT_EQ(1, hatches);
}

TEST_F(GeometryCommandTest, MeasurePlacesPointsFromTheNearerEnd)
{
    // The pick at (9,0) is nearer to the end at (10,0), so measuring starts there: 10 - 3 = 7,
    // then 4, then 1. Another step would pass the start of the line.
    ASSERT_TRUE(run({L"LINE", L"0,0", L"10,0", L"", L"MEASURE", L"9,0", L"3"}));
    std::vector<double> xs;
    each<AcDbPoint>([&](AcDbPoint* p) { xs.push_back(p->position().x); });
    EXPECT_EQ((std::vector<double>{7, 4, 1}), xs);
}

TEST_F(GeometryCommandTest, InsertPlacesABlockAndBlockIconDrawsItsPreview)
{
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"树");
    AcDbObjectId blockId;
    // The block joins the table before it gets its circle, so that it is already part of the
    // database, and its id is kept for the comparison with the reference.
    table->add(blockId, block);
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1);
    block->appendAcDbEntity(c);
    c->close();
    block->close();
    table->close();
    // After the name and the point come the X scale 2, Enter for a Y scale equal to X, and 30
    // degrees, which is pi / 6 in radians.
    ASSERT_TRUE(run({L"-INSERT", L"树", L"5,5", L"2", L"", L"30", L"BLOCKICON", L"树"}));
    EXPECT_EQ(1, each<AcDbBlockReference>([&](AcDbBlockReference* r) {
                  EXPECT_TRUE(r->position().isEqualTo(AcGePoint3d(5, 5, 0)));
                  // The Y factor is checked because it was not typed: Enter has to take it over
                  // from X.
                  EXPECT_NEAR(2, r->scaleFactors().sy, 1e-12);
                  EXPECT_NEAR(AcGe::kPi / 6, r->rotation(), 1e-12);
                  EXPECT_EQ(blockId, r->blockTableRecord());
              }));
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(rec, blockId, AcDb::kForRead));
    EXPECT_TRUE(rec->hasPreviewIcon());
    rec->close();
    EXPECT_FALSE(run({L"-INSERT", L"没有的块"}));  // neither a block nor a file
}

TEST_F(GeometryCommandTest, InsertBringsADrawingInAsABlock)
{
    auto file = (suite::TestDir() / "tree.dwg").wstring();
    ASSERT_TRUE(run({L"CIRCLE", L"0,0", L"1", L"SAVEAS", file}));
    // A new document, so that the block can come from nowhere but the saved file.
    acDocManager->appContextNewDocument();
    // The text before = names the block and the part after it is the file to read.
    ASSERT_TRUE(run({L"-INSERT", L"tree=" + file, L"5,5", L"", L"", L""}));
    AcDbObjectId blockId;
    EXPECT_EQ(1, each<AcDbBlockReference>([&](AcDbBlockReference* r) { blockId = r->blockTableRecord(); }));
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(rec, blockId, AcDb::kForRead));
    const ACHAR* name = nullptr;
    rec->getName(name);
    // getName fills in a pointer, so the name is compared while the record is still open.
    EXPECT_STREQ(L"tree", name);
    EXPECT_EQ(1, rec->entityIds().length());
    rec->close();
}

struct Names : AcEditorReactor {
    std::vector<std::wstring> seen;
    void commandWillStart(const ACHAR* n) override { seen.push_back(n); }
};

TEST_F(GeometryCommandTest, CommandsRunFromCodeAreNotifiedInside)
{
    Names names;
    // The reactor is a local registered by address; it is removed below before anything can fail
    // an ASSERT past that point.
    acedEditor->addReactor(&names);
    acedRegCmds->addCommand(L"EDTEST", L"_K37_DRAW", L"k37_draw", 3, [] {
        ads_point a = {0, 0, 0}, b = {5, 0, 0};
        acedCommand(RTSTR, L"_.line", RTPOINT, a, RTPOINT, b, RTSTR, L"", RTSTR, L"regen", 0);
    });
    ASSERT_TRUE(run({L"k37_draw"}));
    acedEditor->removeReactor(&names);
    acedRegCmds->removeGroup(L"EDTEST");
    // The outer command is announced first, then the two it issues, in upper case and without the
    // _. prefix.
    EXPECT_EQ((std::vector<std::wstring>{L"K37_DRAW", L"LINE", L"REGEN"}), names.seen);
    EXPECT_EQ(1u, hosted::allEntities().size());
}

}  // namespace
