// Points and directions along polylines by arc length, and the segment at a distance.
#include <gtest/gtest.h>

#include <cmath>

#include "vertical/core/PolylinePath.h"
#include "vertical/core/VertexDistances.h"

namespace {

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points) array.append(p);
    return array;
}

AcGeDoubleArray Bulges(std::initializer_list<double> bulges)
{
    AcGeDoubleArray array;
    for (double b : bulges) array.append(b);
    return array;
}

TEST(PolylinePath, StraightPiecesWithAJointOfNoLength)
{
    // (0,0)–(20,0), the joint repeated, then (20,0)–(20,10).
    const PolylinePath path(Points({{0, 0, 0}, {20, 0, 0}, {20, 0, 0}, {20, 10, 0}}), Bulges({0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(30.0, path.Length());
    struct Case {
        double d, x, y, dx, dy;
    } cases[] = {
        {0, 0, 0, 1, 0}, {5, 5, 0, 1, 0}, {20, 20, 0, 0, 1}, {25, 20, 5, 0, 1}, {30, 20, 10, 0, 1}, {40, 20, 10, 0, 1},
    };
    for (const Case& c : cases) {
        AcGePoint3d p;
        AcGeVector3d t;
        ASSERT_TRUE(path.At(c.d, p, t)) << c.d;
        EXPECT_NEAR(c.x, p.x, 1e-12) << c.d;
        EXPECT_NEAR(c.y, p.y, 1e-12) << c.d;
        EXPECT_NEAR(c.dx, t.x, 1e-12) << c.d;
        EXPECT_NEAR(c.dy, t.y, 1e-12) << c.d;
    }
}

TEST(PolylinePath, ArcsTurnTheWayTheirBulgeSays)
{
    // Anticlockwise half circle from (0,0) to (20,0) about (10,0) runs below the chord; clockwise above.
    for (const double bulge : {1.0, -1.0}) {
        const PolylinePath path(Points({{0, 0, 0}, {20, 0, 0}}), Bulges({bulge, 0}));
        EXPECT_NEAR(10 * M_PI, path.Length(), 1e-12);
        AcGePoint3d p;
        AcGeVector3d t;
        ASSERT_TRUE(path.At(5 * M_PI, p, t));
        EXPECT_NEAR(10, p.x, 1e-9);
        EXPECT_NEAR(bulge > 0 ? -10 : 10, p.y, 1e-9);
        EXPECT_NEAR(1, t.x, 1e-9);
        EXPECT_NEAR(0, t.y, 1e-9);
        ASSERT_TRUE(path.At(0, p, t));
        EXPECT_NEAR(bulge > 0 ? -1 : 1, t.y, 1e-9);
    }
    AcGePoint3d p;
    AcGeVector3d t;
    EXPECT_FALSE(PolylinePath(Points({{1, 1, 0}}), Bulges({0})).At(0, p, t));
}

TEST(SegmentAtDistance, TheSegmentStartingAtAVertexHoldsIt)
{
    const std::vector<double> r = {0, 10, 10, 25};
    EXPECT_EQ(0, SegmentAtDistance(r, 0));
    EXPECT_EQ(0, SegmentAtDistance(r, 9.5));
    EXPECT_EQ(2, SegmentAtDistance(r, 10));
    EXPECT_EQ(2, SegmentAtDistance(r, 24.9));
    EXPECT_EQ(-1, SegmentAtDistance(r, 25));
    EXPECT_EQ(-1, SegmentAtDistance({0}, 0));
}

}  // namespace
