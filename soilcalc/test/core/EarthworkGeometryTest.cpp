/*
 * Checks plane geometry against numbers worked out by hand: the areas of a strip on either side of
 * zero, the meeting of a line with a ray, the range of a grid along one axis and the pairing of
 * crossings into spans. The tests need no drawing and share no state. The functions hand their
 * results back through reference arguments, which the tests fill or empty beforehand where an old
 * value could hide a missing result.
 */
#include <gtest/gtest.h>

#include "soilcalc/core/EarthworkGeometry.h"

TEST(EarthworkGeometry, StripAreaSplitsAtTheZeroPoint)
{
    struct Row {
        double h1, h2, length, below, above;
    };
    // Both areas are positive whatever the sign of the heights. From 2 to -2 over 10 the zero
    // point lies at 5, leaving two triangles of 5 × 2 / 2 = 5; from 1 to 3 the whole strip is
    // above, 10 × 2 = 20.
    const Row rows[] = {{2, -2, 10, 5, 5}, {1, 3, 10, 0, 20}, {0, 0, 10, 0, 0}, {-1, -3, 10, 20, 0}, {-2, 2, 10, 5, 5}};
    for (const Row& row : rows) {
        // No area is negative, so a result left unwritten shows up as -1.
        double below = -1, above = -1;
        SplitStripArea(row.h1, row.h2, row.length, below, above);
        EXPECT_DOUBLE_EQ(below, row.below) << row.h1 << " " << row.h2;
        EXPECT_DOUBLE_EQ(above, row.above) << row.h1 << " " << row.h2;
    }
}

TEST(EarthworkGeometry, LineMeetsRay)
{
    AcGePoint2d at;
    // The angle is in radians: a quarter turn clockwise points from (3, 5) straight down to (3,
    // 0). At angle 0 the ray runs parallel to the line and never meets it.
    ASSERT_TRUE(
        IntersectLineWithRay(AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(3, 5), -1.5707963267948966, at));
    EXPECT_NEAR(at.x, 3, 1e-9);
    EXPECT_NEAR(at.y, 0, 1e-9);
    EXPECT_FALSE(IntersectLineWithRay(AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(3, 5), 0, at));
}

TEST(EarthworkGeometry, SquareGridRangeByWhereTheBaseLies)
{
    struct Row {
        double b, m, M, w, start, end;
    };
    // From base 30 whole steps of 20 run both ways until they pass the extents 5 to 55: 10 and
    // -10, then 50 and 70. From base 100 the end is 60, two steps down and still above 55. With
    // the base below, the end is the maximum itself, not a multiple of the spacing.
    const Row rows[] = {
        {0, 5, 55, 20, 0, 55},     // base below the extents
        {30, 5, 55, 20, -10, 70},  // inside
        {0, 5, 95, 20, 0, 95},
        {100, 5, 55, 20, 5, 60},  // above: from the minimum itself
    };
    for (const Row& row : rows) {
        double start = 0, end = 0;
        SquareGridRange(row.b, row.m, row.M, row.w, start, end);
        EXPECT_DOUBLE_EQ(start, row.start) << row.b;
        EXPECT_DOUBLE_EQ(end, row.end) << row.b;
    }
}

TEST(EarthworkGeometry, EveryEvenCountOfCrossingsIsSortedBeforePairing)
{
    AcGePoint3dArray six;
    // Paired as they stand, 50 and 10 would make the first span; sorted along x they give 0–10,
    // 30–50 and 70–90.
    for (double x : {50.0, 10.0, 90.0, 30.0, 70.0, 0.0}) six.append(AcGePoint3d(x, 5, 0));
    AcArray<AcGePoint3d> starts, ends;
    PairCrossings(six, true, starts, ends);
    ASSERT_EQ(starts.length(), 3);
    const double expected[3][2] = {{0, 10}, {30, 50}, {70, 90}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts[i].x, expected[i][0]);
        EXPECT_EQ(ends[i].x, expected[i][1]);
    }
    AcGePoint3dArray odd;
    odd.append(AcGePoint3d(0, 0, 0));
    odd.append(AcGePoint3d(0, 5, 0));
    odd.append(AcGePoint3d(0, 2, 0));
    // The array still holds the three starts from above; emptied, its length counts only what the
    // next call adds. An odd count can't be paired and must add nothing.
    starts.setLogicalLength(0);
    PairCrossings(odd, false, starts, ends);
    EXPECT_EQ(starts.length(), 0);
    odd.removeLast();
    PairCrossings(odd, false, starts, ends);
    ASSERT_EQ(starts.length(), 1);
    EXPECT_EQ(starts[0].y, 0);
}
