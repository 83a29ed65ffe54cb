// The path editing commands run in process: a new path keeps the road's direction, a fillet replaces the
// segments between the two picked ones, vertices are added, removed in a window (the ends stay), roads
// straightened and cleaned.
#include <gtest/gtest.h>

#include "streetnet/test/RoadCommandSession.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "db/AcDbAds.h"
#include "streetnet/entities/RoadQueries.h"
#include "sys/Utf8.h"

namespace {

class PathEdit : public RoadCommandSession {
protected:
    // Gives 0, the value of a straight segment, when the road has no path to show, so a test for a
    // curved one then fails. The path fetched belongs to the caller and is deleted here.
    static double BulgeAt(AcDbObjectId road, int v)
    {
        AcDbCurve* pPath = nullptr;
        double b = 0;
        if (dist_road_getCntPath(road, pPath) && pPath) {
            static_cast<AcDbPolyline*>(pPath)->getBulgeAt(v, b);
            delete pPath;
        }
        return b;
    }
};

TEST_F(PathEdit, ANewPathKeepsTheRoadsDirectionAndTheCurveGoes)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    // Drawn from right to left, against the road, so the new path must be turned round to run from
    // 0 to 100.
    const AcDbObjectId line = AddLine(100, 30, 0, 30);
    RunOk({L"K37_XGLJ", L"<pick 50,0>", L"<pick 50,30>"});
    EXPECT_EQ(PathOf(road), "0,30 100,30");
    EXPECT_FALSE(Alive(line));
}

TEST_F(PathEdit, AFilletJoinsTheTwoPickedSegmentsAndDropsThoseBetween)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}, {120, 40}, {120, 200}});
    RunOk({L"K37_ZXYH", L"<pick 50,0>", L"<pick 120,150>", L"10"});
    const std::string path = PathOf(road);
    // The two picked segments, extended, meet at (120, 0). At a right angle the tangent length
    // equals the radius, so the arc runs from (110, 0) to (120, 10), and the vertices (100, 0) and
    // (120, 40) are gone.
    EXPECT_EQ(path, "0,0 110,0 120,10 120,200");
    // Vertex 1 is (110, 0), where the arc begins, and a bulge belongs to the segment that starts
    // at its vertex.
    EXPECT_NE(BulgeAt(road, 1), 0.0);
    // Two picks on one segment, or on two roads, change nothing.
    const AcDbObjectId other = Road({{0, -100}, {100, -100}});
    RunOk({L"K37_ZXYH", L"<pick 20,0>", L"<pick 50,-100>"});
    EXPECT_NE(Transcript().find(L"选择同一道路的相邻子段"), std::wstring::npos);
    EXPECT_EQ(PathOf(other), "0,-100 100,-100");
}

TEST_F(PathEdit, VerticesAreAddedAndRemovedInAWindowButNotTheEnds)
{
    const AcDbObjectId road = Road({{0, 0}, {50, 0}, {100, 0}, {150, 0}});
    // The point lies 5 beside the road and is added at its foot, (30, 0), between its neighbours
    // and not at the end of the path.
    RunOk({L"K37_TJJD", L"<pick 120,0>", L"30,5", L""});
    EXPECT_EQ(PathOf(road), "0,0 30,0 50,0 100,0 150,0");
    // The window holds the vertices at 0, 30 and 50; the first is the road's start and stays.
    RunOk({L"K37_SCJD", L"<pick 120,0>", L"-10,-10", L"60,10", L""});
    EXPECT_EQ(PathOf(road), "0,0 100,0 150,0");
    RunOk({L"K37_SCJD", L"", L"A", L"<pick 120,0>", L""});
    EXPECT_EQ(PathOf(road), "0,0 150,0");
}

// The keywords are taken at the first prompt as at the second.
TEST_F(PathEdit, VertexRemovalTakesItsKeywordsAtTheFirstPrompt)
{
    const AcDbObjectId bent = Road({{0, 0}, {50, 10}, {100, 0}});
    // All inner vertices go, even one that makes a real bend.
    RunOk({L"K37_SCJD", L"A", L"<pick 100,0>", L""});
    EXPECT_EQ(PathOf(bent), "0,0 100,0");
    EXPECT_EQ(Transcript().find(L"需要点或选项关键字"), std::wstring::npos) << hostsys::toUtf8(Transcript());
    const AcDbObjectId repeated = Road({{0, 50}, {50, 50}, {50, 50}, {100, 60}});
    // Here the repeated vertex alone goes, while the bend at (50, 50) stays.
    RunOk({L"K37_SCJD", L"D", L""});
    EXPECT_EQ(PathOf(repeated), "0,50 50,50 100,60");
}

TEST_F(PathEdit, EnterCleansEveryRoad)
{
    const AcDbObjectId a = Road({{0, 0}, {50, 0}, {50, 0}, {100, 0}});
    const AcDbObjectId b = Road({{0, 50}, {10, 50}, {100, 50}});
    // Enter in place of a selection takes in both roads. Repeated vertices and those on a straight
    // run are dropped, which leaves the ends.
    RunOk({L"SDYD", L""});
    EXPECT_EQ(PathOf(a), "0,0 100,0");
    EXPECT_EQ(PathOf(b), "0,50 100,50");
}

TEST_F(PathEdit, LengthAndAreaAreReportedAndPlaced)
{
    Road({{0, 0}, {100, 0}});
    Road({{0, 100}, {50, 100}});
    struct Case {
        const wchar_t* answer;
        int outlinesLeft;
    } cases[] = {{L"0", 2}, {L"", 2}};  // outlines in the drawing after each run
    // The drawing is not cleared between the runs, so the second must leave 2 outlines in all, not
    // 4.
    for (const Case& c : cases) {
        RunOk({L"K37_DLMJ", c.answer, L"ALL", L"", L"10,-50"});
        const std::wstring out = Transcript();
        EXPECT_NE(out.find(L"共选中了2条道路"), std::wstring::npos);
        const size_t at = out.find(L"\n道路总长度为150.000m,总面积为");
        ASSERT_NE(at, std::wstring::npos) << hostsys::toUtf8(out);
        int outlines = 0;
        std::wstring placed;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId) {
            if (AcDbPolyline::cast(pEnt)) ++outlines;
            if (AcDbText* pText = AcDbText::cast(pEnt)) placed = pText->textStringConst();
        });
        EXPECT_EQ(outlines, c.outlinesLeft);
        // The text placed equals the reported line from its leading line break up to and including
        // "m^2", hence the 3 added to the length.
        EXPECT_EQ(placed, out.substr(at, out.find(L"m^2", at) + 3 - at));
    }
}

}  // namespace
