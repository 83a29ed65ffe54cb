/*
 * Checks the measures and edits of a polyline whose segments are lines or arcs, each arc given by
 * the bulge stored at its start vertex. A parameter counts segments, its whole part being the
 * segment index and its fraction the place along it; the point, distance and split tests all rely
 * on this. Expected lengths and areas come from plain circle and rectangle formulas.
 */
#include "ge/AcGeBulgePolyline.h"
#include "GeTestShapes.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the measure table; area is signed, positive for counter-clockwise outlines.
struct MeasureCase {
    const char* name;
    AcGeBulgePolyline pl;
    double length, area;
};

TEST(AcGeBulgePolyline, LengthAndAreaOfLinesAndArcs)
{
    // The stadium shows how the figures arise: two sides of 10 plus two half circles of radius 2
    // give a length of 20 + 4 pi, and the 10 x 4 middle plus a full disc gives an area of 40 + 4
    // pi.
    const MeasureCase cases[] = {
        {"open segment, area as if closed", makePolyline({{0, 0, 0}, {3, 4, 0}}, false), 5.0, 0.0},
        {"square ccw", makeRect(0, 0, 10, 10), 40.0, 100.0},
        {"square cw is negative", makePolyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true), 40.0, -100.0},
        {"circle of two half arcs", makeCircle(5, 5, 2), 4 * AcGe::kPi, 4 * AcGe::kPi},
        {"open half circle closes by its chord", makePolyline({{1, 0, 1}, {-1, 0, 0}}, false), AcGe::kPi, AcGe::kPi / 2},
        {"stadium", makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, true), 20 + 4 * AcGe::kPi, 40 + 4 * AcGe::kPi},
        {"far from the origin", makeRect(1e8, 1e8, 1e8 + 3, 1e8 + 2), 10.0, 6.0},
    };
    // The tolerance grows with the expected value but never drops below 1e-9, so rows expecting
    // zero can still pass.
    for (const MeasureCase& c : cases) {
        EXPECT_NEAR(c.pl.length(), c.length, 1e-9 * std::max(1.0, c.length)) << c.name;
        EXPECT_NEAR(c.pl.signedArea(), c.area, 1e-9 * std::max(1.0, std::fabs(c.area))) << c.name;
    }
}

TEST(AcGeBulgePolyline, ParametersCountSegments)
{
    const AcGeBulgePolyline pl = makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}}, false);
    AcGePoint2d p;
    ASSERT_TRUE(pl.pointAtParam(1.5, p));
    EXPECT_NEAR(p.x, 15.0, 1e-12);  // the half arc bulges to the right of its chord
    EXPECT_NEAR(p.y, 5.0, 1e-12);
    double d = 0;
    ASSERT_TRUE(pl.distAtParam(1.5, d));
    // The first segment is 10 long and half of the half circle of radius 5 adds 5 pi / 2.
    EXPECT_NEAR(d, 10 + 5 * AcGe::kPi / 2, 1e-12);
    double t = 0;
    ASSERT_TRUE(pl.paramAtDist(10 + 5 * AcGe::kPi / 2, t));
    EXPECT_NEAR(t, 1.5, 1e-12);
    // Two segments allow parameters from 0 to 2; values outside, too long a distance and NaN must
    // all be refused.
    EXPECT_FALSE(pl.pointAtParam(2.5, p));
    EXPECT_FALSE(pl.pointAtParam(-0.1, p));
    EXPECT_FALSE(pl.paramAtDist(1e3, t));
    EXPECT_FALSE(pl.pointAtParam(std::nan(""), p));
    double dist = 0;
    EXPECT_NEAR(pl.closestParam(AcGePoint2d(5, -3), &dist), 0.5, 1e-12);
    EXPECT_NEAR(dist, 3.0, 1e-12);
}

TEST(AcGeBulgePolyline, ReverseKeepsGeometry)
{
    AcGeBulgePolyline open = makePolyline({{0, 0, 0.5}, {10, 0, 0}, {10, 5, 0}}, false);
    const double area = open.signedArea();
    open.reverse();
    EXPECT_EQ(open.points[0], AcGePoint2d(10, 5));
    // The arc was the first of two segments and is now the second, so its bulge moves to index 1
    // and changes sign because it is run the other way.
    EXPECT_NEAR(open.bulgeAt(1), -0.5, 1e-15);
    EXPECT_NEAR(open.signedArea(), -area, 1e-12);

    AcGeBulgePolyline closed = makeCircle(0, 0, 1);
    closed.bulges[1] = 0.0;  // half disc: arc then diameter
    closed.reverse();
    EXPECT_NEAR(closed.signedArea(), -AcGe::kPi / 2, 1e-12);
}

TEST(AcGeBulgePolyline, SplitOpenAndClosed)
{
    const AcGeBulgePolyline open = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    std::vector<AcGeBulgePolyline> pieces;
    // The parameters are unsorted, repeat 0.5 and include both ends. Only 0.5 and 1.5 really cut,
    // leaving pieces of 5, 10 and 5.
    ASSERT_TRUE(open.split({1.5, 0.5, 0.0, 2.0, 0.5}, pieces));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces[0].length(), 5.0, 1e-12);
    EXPECT_NEAR(pieces[1].length(), 10.0, 1e-12);
    EXPECT_NEAR(pieces[2].length(), 5.0, 1e-12);
    EXPECT_EQ(pieces[1].points.last(), AcGePoint2d(10, 5));

    const AcGeBulgePolyline circle = makeCircle(0, 0, 1);
    // Two cuts in a closed curve give two pieces, the second running from 1.5 through the start
    // vertex round to 0.5.
    ASSERT_TRUE(circle.split({0.5, 1.5}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].length(), AcGe::kPi, 1e-12);
    EXPECT_NEAR(pieces[1].length(), AcGe::kPi, 1e-12);
    EXPECT_NEAR(pieces[1].points.first().x, 0.0, 1e-12);
    EXPECT_NEAR(pieces[1].points.first().y, -1.0, 1e-12);
    EXPECT_NEAR(pieces[1].points.last().y, 1.0, 1e-12);

    // A single cut only opens the circle: one piece, still the full length.
    ASSERT_TRUE(circle.split({0.25}, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].length(), 2 * AcGe::kPi, 1e-12);
    EXPECT_FALSE(circle.split({7.0}, pieces));
}

TEST(AcGeBulgePolyline, CoincidentVerticesAndBadNumbersAreInvalid)
{
    // When vertices coincide, the bulge of the last one must survive, since that one starts the
    // real segment: here 0.3, not 0.
    AcGeBulgePolyline dup = makePolyline({{0, 0, 0}, {0, 0, 0.3}, {5, 0, 0}, {5, 0, 0}}, false);
    dup.removeCoincident(1e-9);
    EXPECT_EQ(dup.numVerts(), 2);
    EXPECT_NEAR(dup.bulgeAt(0), 0.3, 1e-15);
    EXPECT_FALSE(makePolyline({{1, 1, 0}, {1, 1, 0}}, false).isValid());
    EXPECT_FALSE(makePolyline({{0, 0, 0}, {std::nan(""), 1, 0}}, false).isValid());
    EXPECT_FALSE(makePolyline({{0, 0, INFINITY}, {1, 1, 0}}, false).isValid());
    EXPECT_TRUE(makePolyline({{0, 0, 0}, {1, 1, 0}}, false).isValid());
}

}  // namespace
