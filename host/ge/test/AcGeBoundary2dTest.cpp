#include "ge/AcGeBoundary2d.h"
#include "GeTestShapes.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

AcGeBoundaryCurve curve(const AcGeBulgePolyline& g, int tag)
{
    AcGeBoundaryCurve c;
    c.geometry = g;
    c.tag = tag;
    return c;
}

AcGeBulgePolyline segment(double x0, double y0, double x1, double y1)
{
    return makePolyline({{x0, y0, 0}, {x1, y1, 0}}, false);
}

// Streets of a grid: vertical lines x = 0, 10, ... (tags 0..n) and horizontal ones (tags 100..), each
// running 5 past the outermost streets.
std::vector<AcGeBoundaryCurve> grid(int n)
{
    std::vector<AcGeBoundaryCurve> curves;
    for (int i = 0; i <= n; ++i) {
        curves.push_back(curve(segment(10.0 * i, -5, 10.0 * i, 10.0 * n + 5), i));
        curves.push_back(curve(segment(-5, 10.0 * i, 10.0 * n + 5, 10.0 * i), 100 + i));
    }
    return curves;
}

TEST(AcGeBoundary2d, RoomOfAGridIsTheAnalyticRectangle)
{
    const AcGeBoundaryFinder finder(grid(3));
    AcGeBoundaryResult r;
    ASSERT_TRUE(finder.find(AcGePoint2d(15, 25), true, r));
    EXPECT_NEAR(r.outer.loop.signedArea(), 100.0, 1e-12);
    EXPECT_NEAR(r.outer.loop.length(), 40.0, 1e-12);
    ASSERT_EQ(r.outer.loop.numVerts(), 4);
    AcGePoint2d lo, hi;
    r.outer.loop.getExtents(lo, hi);
    EXPECT_EQ(lo, AcGePoint2d(10, 20));
    EXPECT_EQ(hi, AcGePoint2d(20, 30));
    EXPECT_EQ(r.outer.tags, (std::vector<int>{1, 2, 102, 103}));
    EXPECT_TRUE(r.islands.empty());
}

TEST(AcGeBoundary2d, IslandsInsideTheRoom)
{
    std::vector<AcGeBoundaryCurve> curves = grid(2);
    curves.push_back(curve(makeCircle(5, 5, 2), 50));     // island disc in room (0..10)^2
    curves.push_back(curve(makeRect(6, 12, 8, 14), 51));  // island square in room above
    curves.push_back(curve(segment(0, 15, 3, 15), 52));   // dangling wall end, no island
    const AcGeBoundaryFinder finder(curves);
    AcGeBoundaryResult r;

    ASSERT_TRUE(finder.find(AcGePoint2d(1, 1), true, r));
    EXPECT_NEAR(r.outer.loop.signedArea(), 100.0, 1e-12);
    ASSERT_EQ(r.islands.size(), 1u);
    EXPECT_NEAR(r.islands[0].loop.signedArea(), -4 * AcGe::kPi, 1e-12);
    EXPECT_EQ(r.islands[0].tags, std::vector<int>{50});
    ASSERT_TRUE(finder.find(AcGePoint2d(1, 1), false, r));
    EXPECT_TRUE(r.islands.empty());

    ASSERT_TRUE(finder.find(AcGePoint2d(5, 5), true, r));  // inside the disc
    EXPECT_NEAR(r.outer.loop.signedArea(), 4 * AcGe::kPi, 1e-12);
    EXPECT_EQ(r.outer.loop.numVerts(), 2);

    ASSERT_TRUE(finder.find(AcGePoint2d(1, 11), true, r));  // the room with the square and the wall end
    EXPECT_NEAR(r.outer.loop.signedArea(), 100.0, 1e-12);
    EXPECT_EQ(r.outer.loop.numVerts(), 4);
    ASSERT_EQ(r.islands.size(), 1u);
    EXPECT_NEAR(r.islands[0].loop.signedArea(), -4.0, 1e-12);
    EXPECT_EQ(r.outer.tags, (std::vector<int>{0, 1, 101, 102}));
}

TEST(AcGeBoundary2d, ArcsBoundRoomsAsBulges)
{
    // A half disc closed by a separate line; and a polyline room with an arched side.
    const AcGeBoundaryFinder finder(
        {curve(makePolyline({{10, 0, 1.0}, {0, 0, 0}}, false), 1), curve(segment(0, 0, 10, 0), 2),
         curve(makePolyline({{20, 0, 0}, {30, 0, 0}, {30, 10, -0.5}, {20, 10, 0}}, true), 3)});
    AcGeBoundaryResult r;
    ASSERT_TRUE(finder.find(AcGePoint2d(5, 1), true, r));
    EXPECT_NEAR(r.outer.loop.signedArea(), 12.5 * AcGe::kPi, 1e-12);
    EXPECT_EQ(r.outer.tags, (std::vector<int>{1, 2}));
    const double sweep = 4 * std::atan(0.5);
    const double radius = 10 * (1 + 0.25) / 2;
    const double segmentArea = radius * radius * (sweep - std::sin(sweep)) / 2;
    ASSERT_TRUE(finder.find(AcGePoint2d(25, 5), true, r));
    EXPECT_NEAR(r.outer.loop.signedArea(), 100 - segmentArea, 1e-12);
    EXPECT_EQ(r.outer.loop.numVerts(), 4);
}

// Rooms inside islands inside rooms: each pick finds the innermost area around it, and a pick on any
// curve of that area (its outline, an island's outline, a dangling end, an arc) finds nothing.
TEST(AcGeBoundary2d, InnermostAreaAndNothingOnItsCurves)
{
    std::vector<AcGeBoundaryCurve> curves = grid(5);
    curves.push_back(curve(makeRect(41, 41, 49, 49), 60));  // island in the top right room
    curves.push_back(curve(makeRect(43, 43, 47, 47), 61));  // an island in that island
    curves.push_back(curve(segment(41, 45, 42, 45), 62));   // dangling end into the island's room
    curves.push_back(curve(makeCircle(15, 15, 3), 63));     // disc in a room
    curves.push_back(curve(segment(20, 25, 23, 25), 64));   // dangling end off a room's side
    const AcGeBoundaryFinder finder(curves);
    const struct {
        double x, y;
        double area;  // 0: nothing found
    } picks[] = {
        {45, 45, 16}, {42, 42, 64 - 16},   {40.5, 40.5, 100 - 64},
        {44, 42, 48}, {15, 15, 9 * AcGe::kPi}, {11, 11, 100 - 9 * AcGe::kPi},
        {5, 5, 100},  {45, 43, 0},         {41.5, 45, 0},
        {41, 44, 0},  {18, 15, 0},         {15, 12, 0},
        {21, 25, 0},  {20, 20, 0},         {30, 25, 0},
        {-1, 5, 0},   {25, 50, 0},         {23, 27, 100},
        {52, 52, 0},
    };
    for (const auto& p : picks) {
        AcGeBoundaryResult r;
        const bool found = finder.find(AcGePoint2d(p.x, p.y), true, r);
        EXPECT_EQ(found, p.area > 0) << p.x << "," << p.y;
        if (!found || p.area <= 0) continue;
        double area = r.outer.loop.signedArea();
        for (const AcGeBoundaryLoop& island : r.islands) area += island.loop.signedArea();
        EXPECT_NEAR(area, p.area, 1e-9) << p.x << "," << p.y;
    }
}

TEST(AcGeBoundary2d, NothingOutsideOrOnACurve)
{
    std::vector<AcGeBoundaryCurve> curves = grid(1);
    curves.push_back(curve(makePolyline({{1, 1, 0}, {NAN, 2, 0}}, false), 7));
    curves.push_back(curve(segment(3, 3, 3, 3), 8));
    const AcGeBoundaryFinder finder(curves);
    EXPECT_EQ(finder.curveCount(), 4);
    AcGeBoundaryResult r;
    EXPECT_FALSE(finder.find(AcGePoint2d(-3, -3), true, r));
    EXPECT_FALSE(finder.find(AcGePoint2d(50, 50), true, r));
    EXPECT_FALSE(finder.find(AcGePoint2d(5, 0), true, r));
    EXPECT_FALSE(finder.find(AcGePoint2d(NAN, 1), true, r));
    EXPECT_TRUE(finder.find(AcGePoint2d(3, 3), true, r));

    const AcGeBoundaryFinder empty({});
    EXPECT_FALSE(empty.find(AcGePoint2d(0, 0), true, r));
}

}  // namespace
