/*
 * Tests arc centres, the foot of a perpendicular on one segment or a whole curve, the side of a
 * curve a point lies on, and the common extents of several entities. The single-segment functions
 * take plain points and need no drawing; the others work on ids and use the fixture. Outputs are
 * often preset to recognisable values, so a test can tell a result that was written from one left
 * alone.
 */
#include <cmath>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"

namespace {

const double kQuarter = std::tan(std::atan(1.0) / 2);  // tan(22.5°)
const double kRoot = std::sqrt(0.5);

TEST(ArcCentre, FromChordAndBulge)
{
    struct Case {
        // The centre lies (1 - b²) / (2b) to the left of a chord of length 2. For 0.5 that is
        // 0.75, for 1 it is 0, and for 2, more than a half circle, it is -0.75, on the other side.
        double bulge, x, y;
    } cases[] = {{1, 1, 0}, {0.5, 1, 0.75}, {-0.5, 1, -0.75}, {-1, 1, 0}, {2, 1, -0.75}};
    for (const Case& c : cases) {
        AcGePoint3d centre(99, 99, 0);
        GetArcCenter(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), c.bulge, centre);
        EXPECT_TRUE(PointNear(centre, c.x, c.y)) << c.bulge;
    }
    // Bulge 0 is a straight segment without a centre, and the point passed in must keep its value.
    AcGePoint3d kept(7, 8, 0);
    GetArcCenter(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 0, kept);
    EXPECT_PT(kept, 7, 8);
}

// Feet of one point on one segment by the three variants: result and foot (when found) of each.
struct FootCase {
    const char* what;
    AcGePoint3d p1, p2;
    double bulge;
    AcGePoint3d q;
    int perPt;
    AcGePoint3d perPtFoot;
    int perPtNew;
    AcGePoint3d newFoot;
    int notExtend;
    // Also checked when the result is 0, unless it is the origin: for a foot beyond the segment's
    // end the point is written although it is refused.
    AcGePoint3d notExtendFoot;
};

// The variants differ in what they extend. GetPerPt accepts a foot on the extension of a straight
// segment but not of an arc, GetPerPtNew does the reverse, and GetPerPtNotExtend accepts neither.
// The last also refuses a foot 0.00005 from the segment's start, and one seen from inside the half
// circle.
TEST(PerpendicularFeet, OnSegmentsAndArcsWithAndWithoutExtension)
{
    const AcGePoint3d o(0, 0, 0), x10(10, 0, 0), none(0, 0, 0);
    // The point of the unit circle at 45°, straight between the centre and (2, 2).
    const AcGePoint3d onArc(kRoot, kRoot, 0);
    const FootCase cases[] = {
        {"inside a segment", o, x10, 0, {4, 3, 0}, 1, {4, 0, 0}, 1, {4, 0, 0}, 1, {4, 0, 0}},
        {"beyond a segment's end", o, x10, 0, {15, 3, 0}, 1, {15, 0, 0}, 0, none, 0, {15, 0, 0}},
        {"too near a segment's start",
         o,
         x10,
         0,
         {0.00005, 3, 0},
         1,
         {0.00005, 0, 0},
         1,
         {0.00005, 0, 0},
         0,
         {0.00005, 0, 0}},
        {"inside a half circle", {-1, 0, 0}, {1, 0, 0}, 1, {0, -0.5, 0}, 1, {0, -1, 0}, 1, {0, -1, 0}, 0, none},
        {"outside a half circle", {-1, 0, 0}, {1, 0, 0}, 1, {0, -3, 0}, 1, {0, -1, 0}, 1, {0, -1, 0}, 1, {0, -1, 0}},
        {"outside a quarter arc", {1, 0, 0}, {0, 1, 0}, kQuarter, {2, 2, 0}, 1, onArc, 1, onArc, 1, onArc},
        {"a clockwise quarter arc", {0, 1, 0}, {1, 0, 0}, -kQuarter, {2, 2, 0}, 1, onArc, 1, onArc, 1, onArc},
        {"beyond a quarter arc's ends",
         {1, 0, 0},
         {0, 1, 0},
         kQuarter,
         {-3, 1, 0},
         0,
         none,
         1,
         {-3 / std::sqrt(10.0), 1 / std::sqrt(10.0), 0},
         0,
         none},
        {"a segment without length", {2, 2, 0}, {2, 2, 0}, 0, {5, 5, 0}, 0, none, 0, none, 0, none},
    };
    for (const FootCase& c : cases) {
        SCOPED_TRACE(c.what);
        AcGePoint3d foot;
        EXPECT_EQ(GetPerPt(c.p1, c.p2, c.q, c.bulge, foot), c.perPt);
        if (c.perPt) {
            EXPECT_TRUE(PointNear(foot, c.perPtFoot.x, c.perPtFoot.y, 1e-9));
        }
        EXPECT_EQ(GetPerPtNew(c.p1, c.p2, c.q, c.bulge, foot), c.perPtNew);
        if (c.perPtNew) {
            EXPECT_TRUE(PointNear(foot, c.newFoot.x, c.newFoot.y, 1e-9));
        }
        // Preset again, because this foot may be compared even after a result of 0, and one left
        // by the calls above could pass by chance.
        foot = AcGePoint3d(99, 99, 0);
        EXPECT_EQ(GetPerPtNotExtend(c.p1, c.p2, c.q, c.bulge, foot), c.notExtend);
        if (c.notExtend || c.notExtendFoot != none) {
            EXPECT_TRUE(PointNear(foot, c.notExtendFoot.x, c.notExtendFoot.y, 1e-9));
        }
    }
}

using CurveFeet = CurveTest;

TEST_F(CurveFeet, NearestFootOverTheWholeCurve)
{
    AcDbObjectId id = AddPline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    AcGePoint3d foot;
    ASSERT_EQ(GetNearPtByPline(id, AcGePoint3d(12, 5, 0), foot), 1);
    // The foot on the second segment is 2 away; the one on the first segment's extension, (12, 0),
    // is 5 away.
    EXPECT_PT(foot, 10, 5);
    ASSERT_EQ(GetNearPtByPline(id, AcGePoint3d(15, -3, 0), foot), 1);
    EXPECT_PT(foot, 15, 0) << "a straight segment's foot may lie on its extension";
    ASSERT_EQ(GetNearPtByPlineNew(id, AcGePoint3d(5, -3, 0), foot), 1);
    EXPECT_PT(foot, 5, 0);
    // Neither foot lies within its segment, and the nearest vertex is not taken instead.
    EXPECT_EQ(GetNearPtByPlineNew(id, AcGePoint3d(15, -3, 0), foot), 0);
    ASSERT_EQ(GetNearPtByPline(AddCircle(0, 0, 5), AcGePoint3d(0, 10, 0), foot), 1);
    EXPECT_PT(foot, 0, 5);
    EXPECT_EQ(GetNearPtByPline(AcDbObjectId(), AcGePoint3d(0, 0, 0), foot), 0);
}

TEST_F(CurveFeet, SideOfAPoint)
{
    struct Case {
        AcDbObjectId curve;
        double x, y;
        // 1 is left of the curve's direction and 0 is right. A point in line with the curve is on
        // neither side: past the end it gives 1, before the start 0. The case at 1e7 requires an
        // offset of 0.001 to be told apart even at large coordinates.
        int side;
    } cases[] = {
        {AddLine(0, 0, 10, 0), 5, 1, 1},
        {AddLine(0, 0, 10, 0), 5, -1, 0},
        {AddLine(0, 0, 10, 0), 20, 0, 1},
        {AddLine(0, 0, 10, 0), -10, 0, 0},
        {AddPline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), 5, 4, 1},
        {AddPline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), 5, -5, 0},
        {AddPline({{1e7, 1e7, 0}, {1e7 + 10, 1e7, 0}}), 1e7 + 5, 1e7 + 0.001, 1},
        {AddArc(0, 0, 5, 0, 180), 1, 1, 1},
        {AddArc(0, 0, 5, 0, 180), 1, 7, 0},
    };
    for (const Case& c : cases) {
        int side = -1;
        EXPECT_EQ(getPtPosOfCur(c.curve, AcGePoint3d(c.x, c.y, 0), side), 1);
        EXPECT_EQ(side, c.side) << c.x << ", " << c.y;
    }
    int side = -1;
    EXPECT_EQ(getPtPosOfCur(AcDbObjectId(), AcGePoint3d(0, 0, 0), side), 0);
}

TEST_F(CurveFeet, CommonExtents)
{
    AcDbObjectIdArray ids;
    AcGePoint3d lo(1, 2, 3), hi(4, 5, 6);
    // An empty list counts as success and leaves both corners as they were.
    EXPECT_EQ(dist_ent_getminmaxpt(ids, lo, hi), 1);
    EXPECT_PT(lo, 1, 2);
    EXPECT_PT(hi, 4, 5);
    ids.append(AddLine(20, 10, 30, 15));
    ids.append(AddLine(25, 8, 27, 22));
    EXPECT_EQ(dist_ent_getminmaxpt(ids, lo, hi), 1);
    EXPECT_PT(lo, 20, 8);
    EXPECT_PT(hi, 30, 22);
    // An entity that cannot be opened is a failure and does not pull the corners to the origin.
    ids.insertAt(0, AcDbObjectId());
    EXPECT_EQ(dist_ent_getminmaxpt(ids, lo, hi), 0);
    EXPECT_PT(lo, 20, 8);
    EXPECT_PT(hi, 30, 22);
    // Nor does one whose extents fail (a polyline without vertices), in z either.
    AcDbObjectId empty;
    ASSERT_EQ(AddEntToDb(new AcDbPolyline(), empty), 1);
    for (const AcDbObjectIdArray& list : {AcDbObjectIdArray(), ids}) {
        AcDbObjectIdArray withEmpty = list;
        // Placed first, so the failure comes before any valid extents have set the corners.
        withEmpty.insertAt(0, empty);
        lo.set(1, 2, 3);
        hi.set(4, 5, 6);
        EXPECT_EQ(dist_ent_getminmaxpt(withEmpty, lo, hi), 0);
        // Compared as whole points, because EXPECT_PT looks only at x and y. The z is 0 when the
        // lines set the corners and the preset 3 when nothing did.
        EXPECT_EQ(lo, list.isEmpty() ? AcGePoint3d(1, 2, 3) : AcGePoint3d(20, 8, 0));
        EXPECT_EQ(hi, list.isEmpty() ? AcGePoint3d(4, 5, 6) : AcGePoint3d(30, 22, 0));
    }
}

}  // namespace
