/*
 * Tests the conversion between curves and parallel lists of vertices and bulges, and the
 * operations built on it: bulges from arc points, winding, reversal, rebuilding, curve fitting and
 * the handling of near-equal points. A bulge is the tangent of a quarter of the arc's included
 * angle, positive when the arc runs counter-clockwise, and belongs to the segment that starts at
 * its vertex. A closed curve comes back with its start repeated as a last point of bulge 0, which
 * expected lengths and rebuilding code must allow for. Entities are added through the fixture and
 * read back with ListsOf.
 */
#include <cmath>
#include <random>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/VertsAndBulges.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

// atan(1) is 45 degrees in radians, so this is one degree; multiplying by it turns degrees into
// radians.
const double kDeg = std::atan(1.0) / 45;

using VertsAndBulges = CurveTest;

TEST_F(VertsAndBulges, CurvesGiveTheirVerticesAndBulges)
{
    // The circle becomes two half circles. Each spans 180 degrees and has the bulge tan(45°) = 1,
    // and the third point closes the figure.
    Lists circle = ListsOf(AddCircle(0, 0, 5));
    ASSERT_EQ(circle.points.length(), 3);
    EXPECT_PT(circle.points[0], 5, 0);
    EXPECT_PT(circle.points[1], -5, 0);
    EXPECT_PT(circle.points[2], 5, 0);
    EXPECT_EQ(circle.bulges, B({1, 1, 0}));

    // The arc passes through angle zero: from 350 to 10 degrees it spans 20, not -340, and a
    // quarter of that is 5 degrees.
    Lists arc = ListsOf(AddArc(0, 0, 1, 350, 10));
    ASSERT_EQ(arc.bulges.length(), 2);
    EXPECT_NEAR(arc.bulges[0], std::tan(5 * kDeg), 1e-12);
    EXPECT_EQ(arc.bulges[1], 0);

    Lists line = ListsOf(AddLine(1, 2, 3, 4));
    ASSERT_EQ(line.points.length(), 2);
    EXPECT_PT(line.points[1], 3, 4);

    // Closed, the four vertices give five points, the last repeating (0, 0); open, they give four.
    const std::vector<Vert> square = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}};
    Lists closed = ListsOf(AddPline(square, true));
    ASSERT_EQ(closed.points.length(), 5);
    EXPECT_PT(closed.points[4], 0, 0);
    EXPECT_EQ(closed.bulges, B({0, 0.5, 0, 0, 0}));
    EXPECT_EQ(ListsOf(AddPline(square, false)).points.length(), 4);

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    // The entry put in beforehand shows two things at once: the lists are not cleared, and a curve
    // of an unhandled kind appends nothing.
    points.append(AcGePoint3d(7, 7, 7));
    bulges.append(0.25);
    GetEntVertPntsAndBlgs(
        AddEnt(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5)), points,
        bulges);
    EXPECT_EQ(points.length(), 1) << "an ellipse adds nothing and the lists are appended to";
    EXPECT_EQ(bulges.length(), 1);
}

TEST_F(VertsAndBulges, TwoDimensionalPolylinesGiveEveryVertex)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(4, 0, 0));
    pts.append(AcGePoint3d(4, 3, 0));
    // Three vertices and the closed flag give four points; the added one repeats (0, 0) and
    // carries the bulge 0.
    AcGeDoubleArray blgs{0.5, -0.25, 0};
    Lists lists = ListsOf(AddEnt(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0, true, 0, 0, &blgs)));
    ASSERT_EQ(lists.points.length(), 4);
    EXPECT_PT(lists.points[2], 4, 3);
    EXPECT_PT(lists.points[3], 0, 0);
    EXPECT_EQ(lists.bulges, B({0.5, -0.25, 0, 0}));
}

// Arcs of 60° starting in each quadrant, run both ways.
TEST_F(VertsAndBulges, BulgesOfArcsInEveryQuadrantAndDirection)
{
    // A 60° arc has the bulge tan(15°), about 0.268. The remaining 300° of the same circle give
    // tan(75°), about 3.732.
    const double small = std::tan(15 * kDeg), large = std::tan(75 * kDeg);
    // Adding 60 degrees puts the arc ends at 90, 180, 270 and 360 degrees, so they fall on the
    // axes, where quadrant handling is most easily wrong, and the last one comes back to angle
    // zero.
    for (double start : {30.0, 120.0, 210.0, 300.0}) {
        SCOPED_TRACE(start);
        // The centre is away from the origin, so a calculation that measured angles from the
        // origin would fail.
        const double r = 3, cx = 100, cy = -50;
        auto at = [&](double deg) {
            return AcGePoint3d(cx + r * std::cos(deg * kDeg), cy + r * std::sin(deg * kDeg), 0);
        };
        double bulge = 0;
        GetBulge(at(start), at(start + 60), AcGePoint3d(cx, cy, 0), 0, bulge);
        EXPECT_NEAR(bulge, small, 1e-9) << "counter-clockwise about the centre";
        // The fourth argument sets the direction: 0 is counter-clockwise, 1 clockwise. With the
        // end points unchanged, clockwise covers the other 300 degrees, hence the large negative
        // bulge.
        GetBulge(at(start), at(start + 60), AcGePoint3d(cx, cy, 0), 1, bulge);
        EXPECT_NEAR(bulge, -large, 1e-9) << "clockwise the long way round";
        GetBulge(at(start + 60), at(start), AcGePoint3d(cx, cy, 0), 1, bulge);
        EXPECT_NEAR(bulge, -small, 1e-9);
        GetBulge(at(start), at(start + 30), at(start + 60), bulge);
        EXPECT_NEAR(bulge, small, 1e-9) << "through three points, counter-clockwise";
        GetBulge(at(start + 60), at(start + 30), at(start), bulge);
        EXPECT_NEAR(bulge, -small, 1e-9) << "through three points, clockwise";

        Lists arc = ListsOf(AddArc(cx, cy, r, start, start + 60));
        EXPECT_NEAR(arc.bulges[0], small, 1e-9);
        EXPECT_PT(arc.points[0], at(start).x, at(start).y);
        // A mirrored arc (normal down) runs clockwise seen from above.
        Lists mirrored = ListsOf(AddArc(cx, cy, r, start, start + 60, true));
        EXPECT_NEAR(mirrored.bulges[0], -small, 1e-9);
        // Turning the normal down mirrors the arc in x about its centre, so x becomes cx - (x -
        // cx) = 2 * cx - x. For the 30° start, 102.598 becomes 97.402 while y stays.
        EXPECT_PT(mirrored.points[0], 2 * cx - at(start).x, at(start).y);
    }
}

TEST_F(VertsAndBulges, BulgeThroughThreePointsLeavesTheDrawingAsItWas)
{
    const int before = EntityCount();
    double bulge = 0;
    // The three points lie on the unit circle about (1, 0). Going left to right over the top is a
    // clockwise half circle, bulge -1; passing below it is counter-clockwise, bulge 1.
    GetBulge(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0), bulge);
    EXPECT_NEAR(bulge, -1, 1e-9);
    GetBulge(AcGePoint3d(0, 0, 0), AcGePoint3d(1, -1, 0), AcGePoint3d(2, 0, 0), bulge);
    EXPECT_NEAR(bulge, 1, 1e-9);
    GetBulge(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), bulge);
    EXPECT_EQ(bulge, 0) << "collinear points make a straight segment";
    EXPECT_EQ(EntityCount(), before);
}

TEST_F(VertsAndBulges, WindingNumbers)
{
    // result is the returned code and winding the number written through the reference. Two half
    // arcs wind once although their chords enclose nothing, so bulges must take part in the count.
    // In the figure of eight the two halves turn opposite ways and cancel to 0, yet the call still
    // returns 1.
    struct Case {
        std::vector<Vert> verts;
        bool closed;
        int result, winding;
    } cases[] = {
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 1, 1},
        {{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true, 1, -1},
        {{{0, 0, 1}, {10, 0, 1}}, true, 1, 1},  // a circle of two half arcs
        {{{0, 0, -1}, {10, 0, -1}}, true, 1, -1},
        {{{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true, 1, 0},  // figure of eight
        {{{0, 0, 0}, {10, 0, 0.3}, {10, 10, 0}, {0, 10, -0.2}}, true, 1, 1},
    };
    for (const Case& c : cases) {
        AcDbObjectId id = AddPline(c.verts, c.closed);
        int winding = 99;
        EXPECT_EQ(polyWindingNumber(id, winding), c.result);
        EXPECT_EQ(winding, c.winding);
    }
    // A line is no polyline: the call returns 0 and must not write to its output.
    int untouched = 99;
    EXPECT_EQ(polyWindingNumber(AddLine(0, 0, 1, 1), untouched), 0);
    EXPECT_EQ(untouched, 99);
}

TEST_F(VertsAndBulges, ReverseRunsEverySegmentBackwards)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(1, 0, 0));
    pts.append(AcGePoint3d(2, 0, 0));
    // The 0.5 belongs to the segment from (0, 0) to (1, 0). Reversed, that is the second segment,
    // so the value moves to index 1 and changes sign, while the last entry, which starts no
    // segment, stays 0.
    AcGeDoubleArray blgs{0.5, 0, 0};
    ReVerse(pts, blgs);
    EXPECT_PT(pts[0], 2, 0);
    EXPECT_PT(pts[2], 0, 0);
    EXPECT_EQ(blgs, B({0, -0.5, 0}));

    // A single point has no segment to shift, so its bulge stays in place and is only negated.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(3, 3, 0));
    AcGeDoubleArray oneBulge{0.7};
    ReVerse(one, oneBulge);
    EXPECT_EQ(oneBulge[0], -0.7);

    // The closing segment from (0, 10) to (0, 0) has bulge 0.25. Since the start is kept, it
    // becomes the first segment of the reversed polyline, with -0.25.
    AcDbObjectId id = AddPline({{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0.25}}, true);
    ReverSePline(id);
    Lists back = ListsOf(id);
    EXPECT_PT(back.points[0], 0, 0) << "a closed polyline keeps its start";
    EXPECT_PT(back.points[1], 0, 10);
    EXPECT_PT(back.points[3], 10, 0);
    EXPECT_EQ(back.bulges, B({-0.25, 0, -0.5, 0, 0}));
}

// A polyline rebuilt from its own lists is the same polyline.
TEST_F(VertsAndBulges, RebuildingFromTheListsGivesThePolylineBack)
{
    // The fixed seed gives the same polylines on each run, so a failing round can be repeated.
    std::mt19937 random(12);
    std::uniform_real_distribution<double> coord(-1000, 1000), bulge(-2, 2);
    for (int round = 0; round < 40; ++round) {
        std::vector<Vert> verts;
        // Vertex counts run from 2 to 10 and odd rounds are closed, so straight and curved
        // segments are tried in both open and closed polylines.
        const int n = 2 + round % 9;
        for (int i = 0; i < n; ++i) verts.push_back({coord(random), coord(random), i % 3 == 0 ? 0 : bulge(random)});
        const bool closed = round % 2 == 1;
        AcDbObjectId original = AddPline(verts, closed);
        Lists lists = ListsOf(original);
        // The list of a closed polyline ends with its repeated start. The closed flag already
        // supplies the closing segment, so leaving that point in would add a vertex.
        if (closed) {
            lists.points.removeLast();
            lists.bulges.removeLast();
        }
        AcDbPolyline* pRebuilt = new AcDbPolyline;
        // This vertex at the origin is a placeholder that ReSetPlineVerts must replace; if it
        // stayed, the length check below would fail.
        pRebuilt->addVertexAt(0, AcGePoint2d(0, 0));
        pRebuilt->setClosed(closed);
        ReSetPlineVerts(pRebuilt, lists.points, lists.bulges);
        Lists again = ListsOf(AddEnt(pRebuilt));
        Lists first = ListsOf(original);
        ASSERT_EQ(again.points.length(), first.points.length());
        for (int i = 0; i < first.points.length(); ++i) {
            EXPECT_TRUE(again.points[i].isEqualTo(first.points[i]));
            // Exact comparison is intended: rebuilding has to carry bulges over unchanged, not
            // work them out again.
            EXPECT_EQ(again.bulges[i], first.bulges[i]);
        }
    }
}

TEST_F(VertsAndBulges, FitPolylineReplacesTheCurve)
{
    AcDbObjectId id = AddPline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    // ChangePlineToFit2dPline writes the new entity's id into its argument, so the old id is kept
    // here to check that the first polyline was erased.
    AcDbObjectId old = id;
    ChangePlineToFit2dPline(id);
    EXPECT_TRUE(IsErased(old));
    AcDb2dPolyline* p2d = nullptr;
    ASSERT_EQ(acdbOpenObject(p2d, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(p2d->polyType(), AcDb::k2dFitCurvePoly);
    p2d->close();
    Lists lists = ListsOf(id);
    // Curve fitting may insert vertices, so the count has a lower bound only, and the start is the
    // point checked by position.
    ASSERT_GE(lists.points.length(), 3);
    EXPECT_PT(lists.points[0], 0, 0);
}

TEST(PointLists, NearDuplicatesAndMembership)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(0.001, 0, 0));
    pts.append(AcGePoint3d(5, 5, 0));
    AcGePoint3dArray copy = pts;
    // The list is thinned in place, so a copy is passed and pts stays whole for the checks below.
    // Of a near-equal pair the later point survives: (0, 0) goes and (0.001, 0) stays.
    dist_pt_deletesame(copy, 0.01);
    ASSERT_EQ(copy.length(), 2);
    EXPECT_PT(copy[0], 0.001, 0);
    EXPECT_PT(copy[1], 5, 5);
    // This overload asks whether a list holds a point within a tolerance. The offset in y of 0.005
    // is below 0.01; the offset in z of 0.02 is above it.
    EXPECT_EQ(ptInArray(pts, AcGePoint3d(5, 5.005, 0), 0.01), 1);
    EXPECT_EQ(ptInArray(pts, AcGePoint3d(5, 5, 0.02), 0.01), 0) << "distance in space";
    AcGePoint3dArray none;
    EXPECT_EQ(ptInArray(none, AcGePoint3d(0, 0, 0), 1), 0);
}

}  // namespace
