/*
 * Tests offsetting in three ways: segment by segment into vertex and bulge lists, through the
 * command into the same kind of lists, and by the curve itself into a new entity. Results are
 * compared with coordinates worked out by hand. The joint between two neighbouring offset segments
 * is also tested alone, without a drawing. Where only lists are wanted, the entity count is
 * compared before and after, so a leftover temporary entity would show.
 */
#include <cmath>
#include <vector>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/Offsets.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"

namespace {

using Offsets = CurveTest;

::testing::AssertionResult ListsAre(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                    const std::vector<Vert>& expected, double tol = 1e-9)
{
    // Both lengths are checked before anything is indexed: points and bulges must run in parallel,
    // with one bulge for each vertex, the last included.
    if (points.length() != int(expected.size()) || bulges.length() != int(expected.size()))
        return ::testing::AssertionFailure() << points.length() << " vertices, " << bulges.length() << " bulges";
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!PointNear(points[int(i)], expected[i].x, expected[i].y, tol))
            return PointNear(points[int(i)], expected[i].x, expected[i].y, tol) << " at " << i;
        if (std::fabs(bulges[int(i)] - expected[i].bulge) > tol)
            return ::testing::AssertionFailure() << "bulge " << bulges[int(i)] << " at " << i;
    }
    return ::testing::AssertionSuccess();
}

// The bulged polyline: a line, a counter-clockwise arc of bulge 0.5 bowing out to (12.5, 5) about the centre
// (6.25, 5) with radius 6.25, and a line back. Offset by 1 the arc keeps its centre with radius 5.25
// (left, inner side) or 7.25 (right); the lines y = 1 and 9 (resp. -1 and 11) meet it at
// x = 6.25 + sqrt(r² - 4²) (resp. 6.25 + sqrt(r² - 6²)), and its new bulge is tan(sweep / 4).
const std::vector<Vert> kBulged = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}};
// The 4 and 6 are half the distance between the offset lines, 5 - 1 and 11 - 5. This gives kLeftX
// = 6.25 + sqrt(11.5625) ≈ 9.650 and kRightX = 6.25 + sqrt(16.5625) ≈ 10.320.
const double kLeftX = 6.25 + std::sqrt(5.25 * 5.25 - 16), kRightX = 6.25 + std::sqrt(7.25 * 7.25 - 36);
const double kLeftBulge = std::tan(std::atan2(4, kLeftX - 6.25) / 2);
const double kRightBulge = std::tan(std::atan2(6, kRightX - 6.25) / 2);

TEST_F(Offsets, SegmentBySegmentToEitherSide)
{
    struct Case {
        const char* what;
        std::vector<Vert> verts;
        bool closed;
        // 1 offsets to the left of the direction of travel and 0 to the right. On a
        // counter-clockwise outline left is therefore inwards, and on a clockwise arc it is away
        // from the centre.
        int side;
        double dist;
        // A lone arc keeps its bulge, since only the radius changes. The arc from (-1, 0) to (1,
        // 0) with bulge 0.5 has its centre at (0, 0.75) and radius 1.25; offset by 0.5 towards the
        // centre the radius is 0.75, which scales the ends by 0.6 to (±0.6, 0.3). For a closed
        // curve the list ends with its first vertex again.
        std::vector<Vert> expected;
    } cases[] = {
        {"open corner, left", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, 1, 1, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        {"open corner, right",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         false,
         0,
         1,
         {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}},
        {"arc towards its centre", {{-1, 0, 0.5}, {1, 0, 0}}, false, 1, 0.5, {{-0.6, 0.3, 0.5}, {0.6, 0.3, 0}}},
        {"arc away from its centre", {{-1, 0, 0.5}, {1, 0, 0}}, false, 0, 0.5, {{-1.4, -0.3, 0.5}, {1.4, -0.3, 0}}},
        {"clockwise arc, left is outside",
         {{1, 0, -0.5}, {-1, 0, 0}},
         false,
         1,
         0.5,
         {{1.4, -0.3, -0.5}, {-1.4, -0.3, 0}}},
        {"bulged polyline, left",
         kBulged,
         false,
         1,
         1,
         {{0, 1, 0}, {kLeftX, 1, kLeftBulge}, {kLeftX, 9, 0}, {0, 9, 0}}},
        {"bulged polyline, right",
         kBulged,
         false,
         0,
         1,
         {{0, -1, 0}, {kRightX, -1, kRightBulge}, {kRightX, 11, 0}, {0, 11, 0}}},
        {"closed square, outwards",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         true,
         0,
         1,
         {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, -1, 0}}},
        {"closed square, inwards",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
         true,
         1,
         1,
         {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}},
        {"a vertex inside a straight run keeps its place",
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},
         false,
         1,
         2,
         {{0, 2, 0}, {5, 2, 0}, {10, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        OffSetEnt1(AddPline(c.verts, c.closed), c.side, c.dist, points, bulges);
        EXPECT_TRUE(ListsAre(points, bulges, c.expected));
    }
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    OffSetEnt1(AcDbObjectId(), 1, 1, points, bulges);
    EXPECT_TRUE(points.isEmpty());
}

TEST(OffsetJoints, LinesAndCircles)
{
    AcGePoint3d joint(7, 7, 0);
    // Start values that no expected result equals, so the checks below show that the joint and
    // both bulges were really written.
    double a = 9, b = 9;
    EXPECT_EQ(OffsetSegmentPoints(AcGePoint3d(0, 1, 0), AcGePoint3d(9, 1, 0), 0, AcGePoint3d(9, 2, 0),
                                  AcGePoint3d(9, 10, 0), 0, joint, a, b),
              1);
    // The second line starts at (9, 2), so the joint lies on its extension and not on the segment
    // itself.
    EXPECT_PT(joint, 9, 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(OffsetSegmentPoints(AcGePoint3d(0, 1, 0), AcGePoint3d(5, 1, 0), 0, AcGePoint3d(5, 1, 0),
                                  AcGePoint3d(10, 1, 0), 0, joint, a, b),
              0)
        << "parallel lines do not meet";
    // A line tangent to a circle: the touching point, bulges unchanged.
    EXPECT_EQ(OffsetSegmentPoints(AcGePoint3d(-5, 1, 0), AcGePoint3d(-1, 1, 0), 0, AcGePoint3d(0, 1, 0),
                                  AcGePoint3d(1, 0, 0), -std::tan(std::atan(1.0) / 2), joint, a, b),
              1);
    // The second segment is a clockwise quarter of the unit circle that already starts at the
    // touching point. Its sweep stays 90°, so its bulge stays at -tan(22.5°) ≈ -0.414.
    EXPECT_PT(joint, 0, 1);
    EXPECT_NEAR(b, -std::tan(std::atan(1.0) / 2), 1e-12);
}

TEST_F(Offsets, ThroughTheCommandTheDrawingStaysAsItWas)
{
    AcDbObjectId square = AddPline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    const int before = EntityCount();
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    OffSetEnt(square, 5, -1, 0, 2, points, bulges);
    // (5, -1) lies just below the bottom edge, outside the square, and the result is the outer
    // square.
    EXPECT_TRUE(ListsAre(points, bulges, {{-2, -2, 0}, {12, -2, 0}, {12, 12, 0}, {-2, 12, 0}, {-2, -2, 0}}));
    EXPECT_EQ(EntityCount(), before);
    // The distance is not cut to hundredths: 0.004 still offsets.
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    OffSetEnt(square, 5, -1, 0, 0.004, points, bulges);
    ASSERT_EQ(points.length(), 5);
    EXPECT_TRUE(PointNear(points[0], -0.004, -0.004, 1e-9));
    EXPECT_EQ(EntityCount(), before);
    // Emptied first, because points of the call before would otherwise hide whether this one added
    // nothing.
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    OffSetEnt(AcDbObjectId(), 5, -1, 0, 2, points, bulges);
    EXPECT_TRUE(points.isEmpty()) << "no curve, no command";
    EXPECT_EQ(EntityCount(), before);
}

TEST_F(Offsets, ByTheCurveItselfIntoTheDrawing)
{
    // Far from the origin neighbouring doubles are about 1e-10 apart, so the checks here use a
    // tolerance of 1e-6 instead of 1e-9.
    AcDbObjectId line = AddLine(1e6, 1e6, 1e6 + 10, 1e6);
    AcDbObjectId made = OffsetEnt(line, 1);
    AcDbLine* pLine = nullptr;
    ASSERT_EQ(acdbOpenObject(pLine, made, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(PointNear(pLine->startPoint(), 1e6, 1e6 - 1, 1e-6)) << "a positive distance goes right";
    EXPECT_TRUE(PointNear(pLine->endPoint(), 1e6 + 10, 1e6 - 1, 1e-6));
    pLine->close();
    // This open would also fail if the offset had left the source open for write.
    ASSERT_EQ(acdbOpenObject(pLine, line, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(PointNear(pLine->startPoint(), 1e6, 1e6, 1e-6)) << "the source is back in place";
    pLine->close();
    EXPECT_TRUE(OffsetEnt(AcDbObjectId(), 1).isNull());
}

}  // namespace
