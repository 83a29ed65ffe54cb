/*
 * Checks region booleans against areas worked out by hand, on loops made of straight sides and
 * arcs. Loops from the shape builders pass through `region`, are combined pairwise by
 * `booleanOper` or all at once by `unite`, and the result is judged by area, face and hole counts,
 * loop direction, and in places by vertices and bulges. `booleanOper` replaces the region it is
 * called on, so a test that needs two results from the same shape builds it twice. The last test
 * covers loops that `fromLoop` must turn down.
 */
#include "ge/AcGeRegion2d.h"
#include "GeTestShapes.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

AcGeRegion2d region(const AcGeBulgePolyline& loop)
{
    // A fatal ASSERT needs a function returning void, so a refused loop is only recorded here and
    // the caller goes on with whatever `r` holds.
    AcGeRegion2d r;
    EXPECT_EQ(AcGeRegion2d::fromLoop(loop, r), AcGeRegion2d::kOk);
    return r;
}

// One row of the table: `op` is applied to `a` with `b` as the operand, so for kSubtract the order
// matters and `b` is what gets taken away.
struct BooleanCase {
    const char* name;
    AcGeBulgePolyline a, b;
    AcGeRegion2d::BoolOperType op;
    double area;
    size_t faces, holes;
};

// Unit circles one apart: the lens is 2 acos(1/2) - sqrt(3)/2.
const double kLens = 2 * AcGe::kPi / 3 - std::sqrt(3.0) / 2;

TEST(AcGeRegion2d, BooleansTable)
{
    const AcGeBulgePolyline c0 = makeCircle(0, 0, 1), c1 = makeCircle(1, 0, 1);
    // Expected areas follow from the overlap: the 2 x 2 squares share a 1 x 1 corner, giving 4 + 4
    // - 1 = 7 united and 4 - 1 = 3 subtracted. The bite's circle is centred on the square's
    // corner, so only a quarter of its 4 pi is removed.
    const BooleanCase cases[] = {
        {"lens", c0, c1, AcGeRegion2d::kIntersect, kLens, 1, 0},
        {"two overlapping discs", c0, c1, AcGeRegion2d::kUnite, 2 * AcGe::kPi - kLens, 1, 0},
        {"disc minus disc", c0, c1, AcGeRegion2d::kSubtract, AcGe::kPi - kLens, 1, 0},
        {"annulus", makeCircle(5, 5, 3), makeCircle(5, 5, 1), AcGeRegion2d::kSubtract, 8 * AcGe::kPi, 1, 1},
        {"squares united", makeRect(0, 0, 2, 2), makeRect(1, 1, 3, 3), AcGeRegion2d::kUnite, 7.0, 1, 0},
        {"squares intersected", makeRect(0, 0, 2, 2), makeRect(1, 1, 3, 3), AcGeRegion2d::kIntersect, 1.0, 1, 0},
        {"square minus square", makeRect(0, 0, 2, 2), makeRect(1, 1, 3, 3), AcGeRegion2d::kSubtract, 3.0, 1, 0},
        {"disjoint intersection is empty", makeRect(0, 0, 1, 1), makeRect(5, 5, 6, 6), AcGeRegion2d::kIntersect, 0.0, 0,
         0},
        {"disjoint union keeps two faces", makeRect(0, 0, 1, 1), makeRect(5, 5, 6, 6), AcGeRegion2d::kUnite, 2.0, 2, 0},
        {"clockwise input is the same region", makePolyline({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, true),
         makeRect(1, 0, 3, 2), AcGeRegion2d::kUnite, 6.0, 1, 0},
        {"far from the origin", makeRect(1e7, 1e7, 1e7 + 2, 1e7 + 2), makeRect(1e7 + 1, 1e7, 1e7 + 3, 1e7 + 2),
         AcGeRegion2d::kIntersect, 2.0, 1, 0},
        {"square with a bite", makeRect(0, 0, 4, 4), makeCircle(4, 4, 2), AcGeRegion2d::kSubtract, 16 - AcGe::kPi, 1, 0},
    };
    for (const BooleanCase& c : cases) {
        AcGeRegion2d r = region(c.a);
        ASSERT_EQ(r.booleanOper(c.op, region(c.b)), AcGeRegion2d::kOk) << c.name;
        // The tolerance is relative for large areas but never drops below 1e-9, which keeps the
        // row expecting zero area meaningful.
        EXPECT_NEAR(r.area(), c.area, 1e-9 * std::max(1.0, c.area)) << c.name;
        ASSERT_EQ(r.faces().size(), c.faces) << c.name;
        // A row holds a single hole count, so it is compared only for one-face results; this also
        // keeps the index off an empty face list.
        if (c.faces == 1) {
            EXPECT_EQ(r.faces()[0].holes.size(), c.holes) << c.name;
        }
        for (const AcGeRegionFace2d& f : r.faces()) {
            // Outer loops must run counter-clockwise and holes clockwise, even where the input
            // loop was clockwise.
            EXPECT_GT(f.outer.signedArea(), 0.0) << c.name;
            for (const AcGeBulgePolyline& h : f.holes) EXPECT_LT(h.signedArea(), 0.0) << c.name;
        }
    }
}

// A 12 x 12 square with corners of radius 2, lower left corner at (x, 0).
AcGeBulgePolyline roundedSquare(double x)
{
    // A bulge is the tangent of a quarter of the arc's angle, so a 90 degree corner takes tan(pi /
    // 8). It sits on the vertex where the arc starts.
    const double b = std::tan(AcGe::kPi / 8);
    return makePolyline({{x + 2, 0, 0},
                         {x + 10, 0, b},
                         {x + 12, 2, 0},
                         {x + 12, 10, b},
                         {x + 10, 12, 0},
                         {x + 2, 12, b},
                         {x, 10, 0},
                         {x, 2, b}},
                        true);
}

TEST(AcGeRegion2d, OverlappingRoundedParcels)
{
    // Each has 128 + 4 pi; side by side 10 apart they share a 2 x 8 strip and two half lenses of
    // discs of radius 2 whose centres are 2 apart (4 pi / 3 - sqrt 3 each).
    const double one = 128 + 4 * AcGe::kPi;
    const double shared = 16 + 2 * (4 * AcGe::kPi / 3 - std::sqrt(3.0));
    AcGeRegion2d u = region(roundedSquare(0)), x = region(roundedSquare(0));
    ASSERT_EQ(u.booleanOper(AcGeRegion2d::kUnite, region(roundedSquare(10))), AcGeRegion2d::kOk);
    ASSERT_EQ(x.booleanOper(AcGeRegion2d::kIntersect, region(roundedSquare(10))), AcGeRegion2d::kOk);
    EXPECT_NEAR(x.area(), shared, 1e-9 * shared);
    EXPECT_NEAR(u.area(), 2 * one - shared, 1e-9 * one);
    std::vector<AcGeRegion2d> row;
    for (int i = 0; i < 3; ++i) row.push_back(region(roundedSquare(10.0 * i)));
    AcGeRegion2d all;
    ASSERT_EQ(AcGeRegion2d::unite(row, all), AcGeRegion2d::kOk);
    // The squares span 0 to 12, 10 to 22 and 20 to 32, so only neighbours overlap and two shared
    // parts come off, with no triple overlap to add back.
    EXPECT_NEAR(all.area(), 3 * one - 2 * shared, 1e-9 * one);
}

TEST(AcGeRegion2d, ArcsSurviveAsBulges)
{
    AcGeRegion2d lens = region(makeCircle(0, 0, 1));
    ASSERT_EQ(lens.booleanOper(AcGeRegion2d::kIntersect, region(makeCircle(1, 0, 1))), AcGeRegion2d::kOk);
    ASSERT_EQ(lens.faces().size(), 1u);
    const AcGeBulgePolyline& loop = lens.faces()[0].outer;
    // Two arcs of 120 degrees between (0.5, +-sqrt(3)/2).
    ASSERT_EQ(loop.numVerts(), 2);
    // Both vertices get the same checks, with the sign of y dropped, so the loop may start at
    // either one. The bulge is tan(120 / 4 degrees).
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(loop.bulgeAt(i), std::tan(AcGe::kPi / 6), 1e-12);
        EXPECT_NEAR(loop.points[i].x, 0.5, 1e-12);
        EXPECT_NEAR(std::fabs(loop.points[i].y), std::sqrt(3.0) / 2, 1e-12);
    }
    EXPECT_NEAR(lens.perimeter(), 4 * AcGe::kPi / 3, 1e-12);
}

TEST(AcGeRegion2d, ManyRegionsUniteAtOnce)
{
    std::vector<AcGeRegion2d> strips;
    // Strip i covers x from i to i + 2, so each overlaps the next by 1 and together they span 0 to
    // 11. The circle centred on the right end adds only its outer half, pi / 8.
    for (int i = 0; i < 10; ++i) strips.push_back(region(makeRect(i, 0, i + 2, 1)));
    strips.push_back(region(makeCircle(11, 0.5, 0.5)));
    AcGeRegion2d all;
    ASSERT_EQ(AcGeRegion2d::unite(strips, all), AcGeRegion2d::kOk);
    ASSERT_EQ(all.faces().size(), 1u);
    EXPECT_NEAR(all.area(), 11 + AcGe::kPi / 8, 1e-12);
    // The union's outline is the long rectangle with a half disc: the cut vertices are merged away.
    EXPECT_EQ(all.faces()[0].outer.numVerts(), 4);
}

TEST(AcGeRegion2d, LoopsThatBoundNothingAreRefused)
{
    AcGeRegion2d r;
    const AcGeBulgePolyline cases[] = {
        makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false),            // open
        makePolyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true),  // figure eight
        makePolyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true),             // no area
        makePolyline({{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}}, true),           // not a number
        makePolyline({{3, 3, 0}, {3, 3, 0}}, true),                        // one point
    };
    for (const AcGeBulgePolyline& loop : cases) EXPECT_EQ(AcGeRegion2d::fromLoop(loop, r), AcGeRegion2d::kInvalidLoop);
}

}  // namespace
