/*
 * Drives the site symbol commands with scripted input and checks what they leave in the drawing. A
 * test hands RunAndSay or Run a command name and its answers, with dialog actions and cancels in
 * angle brackets, then fetches the results by entity type through EntitiesOf. Small helpers read a
 * polyline back for comparison. Entities pile up within a test, so later counts and indices depend
 * on the earlier runs, and some dialog choices carry over to the next run. g_Optbook is global, so
 * a changed setting has to be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "building/test/BuildingSession.h"
#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/commands/SubPolyline.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class SiteSymbols : public BuildingSession {};

// The bulge belongs to the segment that starts at this vertex. It is the tangent of a quarter of
// the arc's angle: 0 is straight, 1 a counter-clockwise half circle, -1 a clockwise one.
struct Vertex {
    double x, y, bulge;
};

// Gives an empty list when the id does not open as a polyline, so check the size or be sure of the
// type before indexing the result.
std::vector<Vertex> Vertices(AcDbObjectId id)
{
    std::vector<Vertex> v;
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) return v;
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        v.push_back({p.x, p.y, b});
    }
    return v;
}

void ExpectVertices(const std::vector<Vertex>& expected, AcDbObjectId id)
{
    const std::vector<Vertex> v = Vertices(id);
    // The whole vertex list goes into the failure text, because a size mismatch alone would not
    // show which vertex is extra or absent.
    std::string all;
    for (const Vertex& x : v)
        all += std::to_string(x.x) + "," + std::to_string(x.y) + " " + std::to_string(x.bulge) + "; ";
    // A fatal failure leaves just this helper; the calling test runs on. It is needed here because
    // the loop indexes expected by the size of v.
    ASSERT_EQ(expected.size(), v.size()) << all;
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(expected[i].x, v[i].x, 1e-6) << i;
        EXPECT_NEAR(expected[i].y, v[i].y, 1e-6) << i;
        EXPECT_NEAR(expected[i].bulge, v[i].bulge, 1e-6) << i;
    }
}

double Width(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    // No test expects a width of -1, so a read that sets nothing shows up as a failure.
    double w = -1;
    pl->getConstantWidth(w);
    return w;
}

double Thickness(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    return pl->thickness();
}

TEST_F(SiteSymbols, FireWallOffsetsBothSidesAndDropsTheCentre)
{
    // The centre line runs along y = 0 first and the width is 4, so the offsets start half of that
    // away, at y = -2 and y = 2.
    ASSERT_TRUE(RunAndSay({L"HZFHT", L"0,0", L"10,0", L"10,10", L"", L"4"}));
    const AcDbObjectIdArray lines = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, lines.length());
    std::vector<double> ys;
    for (int i = 0; i < 2; ++i) ys.push_back(Vertices(lines[i])[0].y);
    // Sorted so that the test does not depend on which side is drawn first.
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(-2, ys[0], 1e-9);
    EXPECT_NEAR(2, ys[1], 1e-9);
    // Cancelled at the width: the centre line stays.
    Run({L"HZFHT", L"0,50", L"10,50", L"", L"<cancel>"});
    // Two offsets from the first run plus the centre line of the cancelled one.
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(SiteSymbols, AFireWallWhoseOffsetsCannotBeMadeKeepsTheCentreLine)
{
    // The width is a finite number, so it passes as input, and the failure comes later, when the
    // offsets are made.
    ASSERT_TRUE(RunAndSay({L"HZFHT", L"0,80", L"10,80", L"10,90", L"", L"1e200"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"无法按宽度1e+200偏移中心线"));
    const AcDbObjectIdArray lines = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(1, lines.length());
    EXPECT_NEAR(80, Vertices(lines[0])[0].y, 1e-9);
}

TEST_F(SiteSymbols, ALengthThatIsNoFiniteNumberIsRefusedAndDrawsNothing)
{
    // Gives the parking command something to pick, and is the single entity that may exist after
    // each refusal.
    const AcDbObjectId curve = AddLine(0, 0, 30, 0);
    const struct {
        std::vector<std::wstring> script;
        const wchar_t* message;
    } cases[] = {
        {{L"K37_CK", L"<dialog set 276 1e400>", L"<dialog click 2052>"}, L"深度\"1e400\"不是有效数值"},
        {{L"HZCYG", L"<dialog set 2279 1e400>", L"<dialog ok>"}, L"宽度\"1e400\"不是有效数值"},
        {{L"HZWQ", L"<dialog set 2043 -1e400>", L"<dialog click 2052>", L"<dialog cancel>"},
         L"墙高\"-1e400\"不是有效数值"},
        {{L"K37_DC", L"<dialog set 2279 1e999>", L"<dialog click 2052>", L"<dialog cancel>"},
         L"宽度\"1e999\"不是有效数值"},
        {{L"K37_HZFMG", L"<dialog set 2183 1e400>", L"<dialog ok>"}, L"比例\"1e400\"不是有效数值"},
        {{L"K37_tcw", L"<dialog set 206 1e400>", Pick(curve), L"10,5"}, L"车位长度\"1e400\"不是有效数值"},
        {{L"K37_JZBH", L"<dialog set 214 1e400>", L"<dialog ok>"}, L"高度\"1e400\"不是有效数值"},
        {{L"K37_CXS", L"<dialog check 310>", L"<dialog set 207 1e400>", L"<dialog ok>"}, L"半径\"1e400\"不是有效数值"},
    };
    // 1e400 and 1e999 lie beyond the range of a double, about 1.8e308, so they are no finite
    // values although they are written as numbers. The message must quote the text as typed.
    for (const auto& c : cases) {
        Transcript();
        ASSERT_TRUE(RunAndSay(c.script)) << hostsys::toUtf8(c.script[0]);
        EXPECT_NE(std::wstring::npos, Transcript().find(c.message)) << hostsys::toUtf8(c.script[0]);
        EXPECT_EQ(1, EntitiesOf(L"*").length()) << hostsys::toUtf8(c.script[0]);
    }
}

TEST_F(SiteSymbols, FenceLinetypesScaledByTheDrawingScale)
{
    // The overall scale of a linetype is LTSCALE times the scale of the entity. With LTSCALE at 2
    // the fence needs 0.5 to come out at 1.
    CAD_SetvarReal(_T("ltscale"), 2);
    const struct {
        const wchar_t* answer;
        const wchar_t* linetype;
    } cases[] = {{L"", L"栅栏"}, {L"B", L"篱笆"}, {L"T", L"活树篱笆"}};
    for (const auto& c : cases) {
        const AcDbObjectId line = AddLine(0, 0, 10, 0);
        ASSERT_TRUE(RunAndSay({L"K37_HZLB", c.answer, Pick(line)}));
        AcDbObjectPointer<AcDbEntity> e(line, AcDb::kForRead);
        ACHAR* name = e->linetype();
        EXPECT_EQ(std::wstring(c.linetype), std::wstring(name));
        // linetype() without an argument hands over a string that the caller must free.
        acutDelString(name);
        EXPECT_DOUBLE_EQ(0.5, e->linetypeScale());
    }
}

TEST_F(SiteSymbols, RectangularPitFromCornersInAnyOrder)
{
    // The same square is given by two diagonals and in both directions. The expected vertices stay
    // the same: from the lower left corner clockwise.
    for (const auto& corners :
         {std::pair<const wchar_t*, const wchar_t*>{L"0,0", L"10,10"}, {L"10,10", L"0,0"}, {L"10,0", L"0,10"}}) {
        ASSERT_TRUE(RunAndSay({L"K37_CK", L"<dialog click 2052>", corners.first, corners.second}));
        const AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE");
        ASSERT_EQ(2, all.length());
        ExpectVertices({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, all[0]);
        EXPECT_DOUBLE_EQ(0.5, Width(all[0]));
        EXPECT_DOUBLE_EQ(2, Thickness(all[0]));
        // The second polyline is the open mark across the pit, from corner to corner with a kink
        // at (2,8), off the straight diagonal.
        ExpectVertices({{0, 0, 0}, {2, 8, 0}, {10, 10, 0}}, all[1]);
        EXPECT_EQ(2, GroupMembers(all[1]).length());
        // Both go before the next pair of corners, or the count of 2 and the indices 0 and 1 would
        // no longer fit.
        DeleteEnt(all[0]);
        DeleteEnt(all[1]);
    }
}

TEST_F(SiteSymbols, RoundPitAndTheDepthInMillimetres)
{
    ASSERT_TRUE(RunAndSay({L"K37_CK", L"<dialog select 275 1>", L"<dialog click 2052>", L"0,0", L"5"}));
    AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, all.length());
    // Centre (0,0) and radius 5 give a circle of two half circles, starting at its leftmost point.
    ExpectVertices({{-5, 0, 1}, {5, 0, 1}}, all[0]);
    // The mark ends on the circle at 45 degrees: 5 / sqrt(2) is about 3.54 in both x and y.
    const double w = 5 / std::sqrt(2.0);
    ExpectVertices({{-w, -w, -0.5}, {w, w, 0}}, all[1]);
    // The shape is remembered; a millimetre drawing shows and uses the depth in millimetres.
    g_Optbook.unitConversion = 1;
    ASSERT_TRUE(RunAndSay({L"K37_CK", L"<dialog click 2052>", L"20,0", L"5"}));
    all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(4, all.length());
    // A pit adds two polylines, outline first, so index 2 is the outline of the second pit and
    // index 4 that of the third. The depth of 2 becomes 2000.
    EXPECT_DOUBLE_EQ(2000, Thickness(all[2]));
    // Put back so that the next pit is measured in the former unit again, with a depth of 2.
    g_Optbook.unitConversion = 0;
    // The round shape is still remembered from the first run, so the rectangle has to be chosen
    // again before two corners can be given.
    ASSERT_TRUE(RunAndSay({L"K37_CK", L"<dialog select 275 0>", L"<dialog click 2052>", L"40,0", L"50,10"}));
    all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(6, all.length());
    EXPECT_DOUBLE_EQ(2, Thickness(all[4]));
    // Cancelled: nothing drawn.
    ASSERT_TRUE(RunAndSay({L"K37_CK", L"<dialog cancel>"}));
    EXPECT_EQ(6, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(SiteSymbols, OilTankAndItsRememberedSizes)
{
    ASSERT_TRUE(RunAndSay({L"HZCYG", L"<dialog ok>", L"0,0"}));
    AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(1, all.length());
    // One stroke draws the whole tank. Half circles of radius 10 close the left and right ends,
    // reaching x = -20 and x = 20, and the straight parts add the box between them. The top edge
    // is passed twice so that the line need not be broken.
    ExpectVertices({{-10, -10, -1},
                    {-10, 10, 0},
                    {10, 10, -1},
                    {10, -10, 0},
                    {10, 10, 0},
                    {-10, 10, 0},
                    {-10, -10, 0},
                    {10, -10, 0}},
                   all[0]);
    EXPECT_DOUBLE_EQ(0.3, Width(all[0]));
    // Text that is no number counts as 0 here, unlike the overflowing values that are refused. The
    // height collapses to y = 0 while the length from -10 to 10 stays.
    ASSERT_TRUE(RunAndSay({L"HZCYG", L"<dialog set 207 x>", L"<dialog ok>", L"0,0"}));
    all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, all.length());
    ExpectVertices(
        {{-10, 0, -1}, {-10, 0, 0}, {10, 0, -1}, {10, 0, 0}, {10, 0, 0}, {-10, 0, 0}, {-10, 0, 0}, {10, 0, 0}}, all[1]);
    // The dialog is accepted and the cancel comes at the point prompt, so still nothing may be
    // added.
    Run({L"HZCYG", L"<dialog ok>", L"<cancel>"});
    EXPECT_EQ(2, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(SiteSymbols, GeneralYardInnerOutlineAndCornerLines)
{
    const AcDbObjectId yard = AddOutline(AcGePoint2dArray{{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(RunAndSay({L"K37_DC", L"<dialog click 2053>", Pick(yard), L"<dialog cancel>"}));
    EXPECT_DOUBLE_EQ(0.5, Width(yard));
    const AcDbObjectIdArray outlines = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, outlines.length());
    const std::vector<Vertex> inner = Vertices(outlines[1]);
    ASSERT_EQ(4u, inner.size());
    // Comparing the extent leaves the start vertex and direction of the inner outline open. Moving
    // 10 inwards turns 100 by 50 into x 10 to 90 and y 10 to 40.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Vertex& v : inner) {
        minX = std::fmin(minX, v.x), maxX = std::fmax(maxX, v.x);
        minY = std::fmin(minY, v.y), maxY = std::fmax(maxY, v.y);
    }
    EXPECT_NEAR(10, minX, 1e-9);
    EXPECT_NEAR(90, maxX, 1e-9);
    EXPECT_NEAR(10, minY, 1e-9);
    EXPECT_NEAR(40, maxY, 1e-9);
    EXPECT_DOUBLE_EQ(0, Width(outlines[1]));
    EXPECT_EQ(5, EntitiesOf(L"LINE").length());
    const AcDbObjectIdArray group = GroupMembers(yard);
    // The yard, its inner outline and five lines make seven entities, and six of them are in the
    // group.
    EXPECT_EQ(6, group.length());
}

TEST_F(SiteSymbols, BulkYardAndAYardWithoutRoom)
{
    const AcDbObjectId bulk = AddOutline(AcGePoint2dArray{{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(RunAndSay({L"K37_DC", L"<dialog select 275 1>", L"<dialog set 2279 1>", L"<dialog click 2053>",
                           Pick(bulk), L"<dialog cancel>"}));
    EXPECT_DOUBLE_EQ(1, Width(bulk));
    const AcDbObjectIdArray lines = EntitiesOf(L"LINE");
    ASSERT_EQ(2, lines.length());
    AcDbObjectPointer<AcDbLine> first(lines[0], AcDb::kForRead);
    // The lines are diagonals of the yard; the first ends at the corner (100,50).
    EXPECT_NEAR(100, first->endPoint().x, 1e-9);
    EXPECT_NEAR(50, first->endPoint().y, 1e-9);
    // Closed by hand, since the line would otherwise stay open for read while the next command
    // runs.
    first.close();
    // The yard and its two diagonals.
    EXPECT_EQ(3, GroupMembers(bulk).length());

    // Less than 10 of room inwards: only the width.
    const AcDbObjectId narrow = AddOutline(AcGePoint2dArray{{200, 0}, {300, 0}, {300, 8}, {200, 8}});
    ASSERT_TRUE(RunAndSay({L"K37_DC", L"<dialog click 2053>", Pick(narrow), L"<dialog cancel>"}));
    // The width is 0.5 again although the run before set 1, so a typed width does not carry over.
    EXPECT_DOUBLE_EQ(0.5, Width(narrow));
    // Both counts are those from before: the two diagonals of the first yard, and the two yards
    // themselves with no inner outline.
    EXPECT_EQ(2, EntitiesOf(L"LINE").length());
    EXPECT_EQ(2, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(0, GroupMembers(narrow).length());
}

TEST_F(SiteSymbols, SubPolylineWithAndAgainstTheVertexOrder)
{
    const AcDbObjectId square = AddSquare(0, 0, 10);
    ASSERT_TRUE(RunAndSay({L"TESTPLINE", Pick(square), L"5,0", L"5,10", L"Y"}));
    AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, all.length());
    // From (5,0) along the vertex order: the corners (10,0) and (10,10) lie between the two
    // points.
    ExpectVertices({{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}}, all[1]);
    {
        // The inner block closes the new polyline before the next command runs.
        AcDbObjectPointer<AcDbPolyline> part(all[1], AcDb::kForRead);
        EXPECT_EQ(2, part->colorIndex());
        EXPECT_FALSE(part->isClosed());
    }
    ASSERT_TRUE(RunAndSay({L"TESTPLINE", Pick(square), L"5,0", L"5,10", L"N"}));
    all = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(3, all.length());
    // Against the order the walk passes the closing vertex: that point twice in a row.
    ExpectVertices({{5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 10, 0}, {5, 10, 0}}, all[2]);
    // Enter is "Y"; the end before the start on one side walks the whole outline.
    ASSERT_TRUE(RunAndSay({L"TESTPLINE", Pick(square), L"6,0", L"4,0", L""}));
    all = EntitiesOf(L"LWPOLYLINE");
    ExpectVertices({{6, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, all[3]);
}

TEST_F(SiteSymbols, SubPolylineOfOneArcIsExact)
{
    // A circle of radius 5 about (5,0) as two half circles.
    const AcDbObjectId circle = AddPolylineOf(AcGePoint2dArray{{0, 0}, {10, 0}}, AcGeDoubleArray{1, 1}, true);
    // Both angles lie on the lower half circle, which runs from 180 to 360 degrees, so the part
    // stays within a single segment.
    const double a = 200 * M_PI / 180, b = 300 * M_PI / 180;
    AcDbPolyline part;
    {
        AcDbObjectPointer<AcDbPolyline> source(circle, AcDb::kForRead);
        ASSERT_EQ(1, GetSubPolyline(source.object(), AcGePoint3d(5 + 5 * std::cos(a), 5 * std::sin(a), 0),
                                    AcGePoint3d(5 + 5 * std::cos(b), 5 * std::sin(b), 0), 1, &part));
    }
    ASSERT_EQ(2u, part.numVerts());
    double bulge = 0;
    part.getBulgeAt(0, bulge);
    // The part spans 300 - 200 = 100 degrees, and a quarter of that is 25.
    EXPECT_NEAR(std::tan(25 * M_PI / 180), bulge, 1e-9);
    // Points off the outline are taken at their closest points.
    const std::vector<double> d{0, 10, 20, 30, 40};
    EXPECT_EQ(0, FindSegment(d, 0.0005));
    EXPECT_EQ(2, FindSegment(d, 25));
    EXPECT_EQ(-1, FindSegment(d, 45));
}

}  // namespace
