/*
 * Checks the points at which acdbIntersectEntities finds two entities to meet, for test entities
 * known by their drawing and for a polyline with an arc. The drawn entities need their classes
 * registered, which the fixture does before each test. The cases cover shared corners, tangents,
 * differing heights with and without a projection direction, operands that must be refused, and
 * planes facing up or down.
 */
#include "db/geometry/AcDbIntersect.h"
#include "db/geometry/test/GeoTestEntities.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AcGe::kPi;

class AcDbIntersectTest : public ::testing::Test {
protected:
    // Runs before each test, but registerGeoTestClasses() does its work only on the first call.
    void SetUp() override { registerGeoTestClasses(); }
};

// Builds a drawn path as a plain entity pointer, so the tests reach it only through the AcDbEntity
// interface.
std::unique_ptr<AcDbEntity> path(std::vector<AcGePoint3d> pts, bool closed = false)
{
    return std::unique_ptr<AcDbEntity>(new GeoDrawnPath(std::move(pts), closed));
}

TEST_F(AcDbIntersectTest, DrawnEntitiesMeetWhereTheirDrawingsCross)
{
    const auto square = path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // The path follows y = x and leaves the square through two opposite corners, where two sides
    // each report the same point. The points are expected in the order met along the diagonal.
    const auto diagonal = path({{-5, -5, 0}, {20, 20, 0}});
    AcGePoint3dArray pts;
    ASSERT_EQ(acdbIntersectEntities(diagonal.get(), square.get(), AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 2);  // each corner once, though two sides meet there
    EXPECT_EQ(pts[0], AcGePoint3d(0, 0, 0));
    EXPECT_EQ(pts[1], AcGePoint3d(10, 10, 0));

    // Centre (5, 5) and radius 5 make the circle touch the sides at (5, 0), (10, 5), (5, 10) and
    // (0, 5) without crossing them.
    const std::unique_ptr<AcDbEntity> disc(new GeoDrawnArc(AcGePoint3d(5, 5, 0), 5, 2 * kPi));
    // A quarter circle from (5, 0) to (0, 5): both meetings are at its very ends, which therefore
    // count as part of it.
    const std::unique_ptr<AcDbEntity> arc(new GeoDrawnArc(AcGePoint3d(0, 0, 0), 5, kPi / 2));
    // Emptied so that the length checked next counts the points of one call.
    pts.removeAll();
    ASSERT_EQ(acdbIntersectEntities(disc.get(), square.get(), AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
    EXPECT_EQ(pts.length(), 4);  // tangent at the middle of every side
    pts.removeAll();
    ASSERT_EQ(acdbIntersectEntities(arc.get(), square.get(), AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 2);
    EXPECT_EQ(pts[0], AcGePoint3d(5, 0, 0));
    EXPECT_EQ(pts[1], AcGePoint3d(0, 5, 0));
}

TEST_F(AcDbIntersectTest, HeightsMustAgreeUnlessProjected)
{
    const auto low = path({{0, 0, 0}, {10, 10, 0}});
    // Seen from above the paths cross at (5, 5), but one is at height 0 and the other at 5.
    const auto high = path({{0, 10, 5}, {10, 0, 5}});
    AcGePoint3dArray pts;
    ASSERT_EQ(acdbIntersectEntities(low.get(), high.get(), AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
    EXPECT_EQ(pts.length(), 0);
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    // The higher path comes first here, so its height of 5 is the one expected in the result.
    ASSERT_EQ(acdbIntersectEntities(high.get(), low.get(), AcDb::kOnBothOperands, &up, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_EQ(pts[0], AcGePoint3d(5, 5, 5));  // at the height of the first entity
    // A sloping path meets a flat one where both are at the same height.
    const auto slope = path({{0, 5, -5}, {10, 5, 5}});
    // The slope has z = x - 5, which is 0 at x = 5, exactly where this path runs.
    const auto flat = path({{5, 0, 0}, {5, 10, 0}});
    pts.removeAll();
    ASSERT_EQ(acdbIntersectEntities(slope.get(), flat.get(), AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_EQ(pts[0], AcGePoint3d(5, 5, 0));
}

TEST_F(AcDbIntersectTest, BadOperandsFailWithTheirStatus)
{
    const auto line = path({{0, 0, 0}, {1, 1, 0}});
    // Two equal points give a path of no length, hence no direction that kExtendBoth could extend.
    const auto point = path({{3, 3, 0}, {3, 3, 0}});
    const auto broken = path({{0, 0, 0}, {NAN, 1, 0}});
    AcGePoint3dArray pts;
    EXPECT_EQ(acdbIntersectEntities(nullptr, line.get(), AcDb::kOnBothOperands, nullptr, pts),
              Acad::eNullEntityPointer);
    EXPECT_EQ(acdbIntersectEntities(line.get(), point.get(), AcDb::kExtendBoth, nullptr, pts),
              Acad::eDegenerateGeometry);
    EXPECT_EQ(acdbIntersectEntities(broken.get(), line.get(), AcDb::kOnBothOperands, nullptr, pts),
              Acad::eDegenerateGeometry);
    // kIdentity is the zero vector, so neither of these gives a direction to project along.
    const AcGeVector3d none = AcGeVector3d::kIdentity, nan(NAN, 0, 1);
    EXPECT_EQ(acdbIntersectEntities(line.get(), line.get(), AcDb::kOnBothOperands, &none, pts), Acad::eInvalidInput);
    EXPECT_EQ(acdbIntersectEntities(line.get(), line.get(), AcDb::kOnBothOperands, &nan, pts), Acad::eInvalidInput);
    // The one array is passed to each call above, so this shows that none of the failures left a
    // point in it.
    EXPECT_EQ(pts.length(), 0);
}

}  // namespace

namespace {

// A lightweight polyline bulging one way seen from above, in a plane facing up or down: its chain is read
// vertex by vertex, with the bulge seen from above.
TEST_F(AcDbIntersectTest, PolylinesFacingUpOrDownMeetWhereTheirArcsLie)
{
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "normal down" : "normal up");
        AcDbPolyline pl;
        // Seen from above: from (0, 0) to (10, 0), a half circle bulging below the chain to (5, -5).
        pl.setNormal(down ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis);
        // A positive bulge runs counterclockwise about the normal, which from (0, 0) to (10, 0)
        // passes below the chain. With the normal down, the polyline's own x axis points to world
        // -x, so x = -10 lands on world 10, and the bulge changes sign because the plane is seen
        // from behind.
        pl.addVertexAt(0, AcGePoint2d(0, 0), down ? -1 : 1);
        pl.addVertexAt(1, AcGePoint2d(down ? -10 : 10, 0));
        // The line crosses x = 5 from y = 10 to y = -10, so an arc lying on the wrong side would
        // give (5, 5) instead.
        AcDbLine vertical(AcGePoint3d(5, 10, 0), AcGePoint3d(5, -10, 0));
        AcGePoint3dArray pts;
        ASSERT_EQ(acdbIntersectEntities(&vertical, &pl, AcDb::kOnBothOperands, nullptr, pts), Acad::eOk);
        ASSERT_EQ(pts.length(), 1);
        EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(5, -5, 0)));
    }
}

}  // namespace
