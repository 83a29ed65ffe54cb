// Lawns on base's session: densities by slider position, points scattered along a ring, holes cleared,
// boundaries closed into polylines and curves sorted by area.
#include <gtest/gtest.h>

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "green/plan/Lawns.h"
#include "sys/Crt.h"

namespace {

using Lawns = BaseSession;

// True when v is one of 0, 0.2 a, …, 0.8 a.
bool IsShift(double v, double a)
{
    // With a = 1.125 the accepted values are 0, 0.225, 0.45, 0.675 and 0.9; a shift is never
    // negative.
    for (int k = 0; k < 5; ++k)
        if (std::fabs(v - 0.2 * a * k) < 1e-9) return true;
    return false;
}

AcGePoint3d PositionOf(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPoint> point(id, AcDb::kForRead);
    EXPECT_EQ(Acad::eOk, point.openStatus());
    // A failed open is reported above, and the origin is returned so that the point is not
    // dereferenced and the caller's loop can go on.
    return point.openStatus() == Acad::eOk ? point->position() : AcGePoint3d();
}

TEST_F(Lawns, TheSliderGivesSpacingAndIncrement)
{
    // Position 0 gives 1.5 and each later position p gives 4.5 p, so 4 gives 18. The increment is
    // 0.2 (p + 1), and a millimetre drawing multiplies both by 1000.
    const struct {
        int position;
        bool millimetres;
        double d0, inc;
    } cases[] = {{0, false, 1.5, 0.2}, {1, false, 4.5, 0.4},   {2, false, 9, 0.6},  {3, false, 13.5, 0.8},
                 {4, false, 18, 1.0},  {4, true, 18000, 1000}, {0, true, 1500, 200}};
    for (const auto& c : cases) {
        double d0 = 0, inc = 0;
        LawnDensity(c.position, c.millimetres, d0, inc);
        EXPECT_NEAR(c.d0, d0, 1e-9) << c.position;
        EXPECT_NEAR(c.inc, inc, 1e-9) << c.position;
    }
}

TEST_F(Lawns, PointsStartAtAAndFollowEveryOneAndAHalfAShiftedByFifths)
{
    // The seed makes the run repeatable, but the checks do not depend on it: they accept each of
    // the five possible shifts.
    hostsys::crtSrand(3);
    const AcDbObjectId ring = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    AcDbObjectIdArray points;
    // Samples are 1.5 × 1.125 = 1.6875 apart. The one for k = 23 lies at 39.9375, the next would
    // be at 41.625, past the ring's length of 40.
    ScatterLawnPoints(ring, 1.125, points);
    // 1.125 + 1.6875 k below 40.
    ASSERT_EQ(24, points.length());
    // Along the first side the samples are (s, 0).
    for (int k = 0; k < 6; ++k) {
        // Sample k = 5 is at 9.5625, the last before the corner at 10, so the loop stops there:
        // from k = 6 on, x would no longer follow the distance.
        const AcGePoint3d p = PositionOf(points[k]);
        EXPECT_TRUE(IsShift(p.x - (1.125 + 1.6875 * k), 1.125)) << k << " " << p.x;
        EXPECT_TRUE(IsShift(p.y, 1.125)) << k << " " << p.y;
    }
}

TEST_F(Lawns, RingsMoveInwardByGrowingSpacingsAndHolesAreCleared)
{
    hostsys::crtSrand(5);
    const AcDbObjectId boundary = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 30, 0));
    const AcDbObjectId hole = DrawRect(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 20, 0));
    AcDbObjectIdArray all, region, holes;
    // The same boundary and spacings are filled first without holes, as the measure that the
    // region with its hole must stay below.
    FillLawnRings(boundary, 1.5, 0.2, all);
    holes.append(hole);
    FillLawnRegion(boundary, holes, 1.5, 0.2, region);
    ASSERT_GT(all.length(), region.length());
    int inHole = 0;
    for (int i = 0; i < all.length(); ++i) {
        const AcGePoint3d p = PositionOf(all[i]);
        // No point lies outside the first ring (1.5 in, shifted by at most 0.9 × … of its level).
        EXPECT_GE(std::min(p.x, p.y), 1.5 - 1e-9);
        // Shifts only add to x and y, so the far sides need an allowance that the near ones do
        // not: 30 − 1.5 + 0.8 × 1.125 = 29.4.
        EXPECT_LE(std::max(p.x, p.y), 28.5 + 0.8 * 1.125 + 1e-9);
    }
    for (int i = 0; i < region.length(); ++i) {
        const AcGePoint3d p = PositionOf(region[i]);
        // The comparisons are strict, so a point exactly on the hole's edge does not count as
        // inside.
        if (p.x > 10 && p.x < 20 && p.y > 10 && p.y < 20) ++inHole;
    }
    EXPECT_EQ(0, inHole);
}

TEST_F(Lawns, BoundariesCloseIntoPolylinesAndSortByArea)
{
    AcGePoint3dArray open;
    AcGeDoubleArray bulges;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)}) {
        open.append(p);
        bulges.append(0.0);
    }
    AcDbObjectId polyline;
    DrawPolyline(open, bulges, polyline);
    EXPECT_EQ(0, EnsureClosedPolyline(polyline));
    AcDbObjectId circle;
    AddEntToDb(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0), circle);
    // The call writes the new id into its argument, so a copy is passed; the circle's old id is
    // still needed for the comparison and as a dead entry in the sort.
    AcDbObjectId replaced = circle;
    ASSERT_EQ(1, EnsureClosedPolyline(replaced));
    EXPECT_NE(circle, replaced);
    {
        // The typed pointer opens only an object of that class, so the status also proves that the
        // circle became a polyline.
        AcDbObjectPointer<AcDbPolyline> ring(replaced, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, ring.openStatus());
    }
    const AcDbObjectId small = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    const AcDbObjectId large = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 9, 0));
    // This square has the same area as small, which makes a tie for the sort to settle.
    const AcDbObjectId same = DrawRect(AcGePoint3d(3, 3, 0), AcGePoint3d(4, 4, 0));
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {small, large, circle, same}) ids.append(id);  // the circle is gone
    // The areas 1, 81 and 1 must come out as 81, 1, 1, with the tie kept in input order and the id
    // that no longer opens dropped.
    SortCurvesByArea(ids);
    ASSERT_EQ(3, ids.length());
    EXPECT_EQ(large, ids[0]);
    EXPECT_EQ(small, ids[1]);
    EXPECT_EQ(same, ids[2]);
}

}  // namespace
