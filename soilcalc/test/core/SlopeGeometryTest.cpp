#include <gtest/gtest.h>

#include <cmath>

#include "ge/AcGeConstants.h"
#include "soilcalc/core/SlopeGeometry.h"

namespace {

const SlopeDirection kOut{AcGeVector3d(0, -1, 0), AcGe::kPi / 2};

}  // namespace

TEST(SlopeGeometry, LevelsFromAStraightEdge)
{
    const NaturalHeight flat8 = [](double, double) { return 8.0; };
    const AcGePoint3d start(10, 0, 10);
    struct Row {
        SlopeLevel level;
        bool last;
        AcGePoint3d end;
    };
    const Row rows[] = {
        {{0.5, 0, 0}, true, {10, -4, 8}},      // the final slope down to the ground
        {{0, -1.0, 1.0}, false, {10, -1, 9}},  // one out, one down
        {{0, 0, 2.0}, false, {10, -2, 10}},    // a berm
        {{0, 1.5, 0}, false, {10, 0, 11.5}},   // a vertical step
    };
    for (const Row& r : rows) {
        const AcGePoint3d end = SlopeLevelEnd(start, kOut, r.level, r.last, flat8);
        EXPECT_NEAR(end.x, r.end.x, 1e-9);
        EXPECT_NEAR(end.y, r.end.y, 1e-9);
        EXPECT_NEAR(end.z, r.end.z, 1e-9);
    }
    // Ground above the edge: the final slope rises to it.
    const AcGePoint3d up = SlopeLevelEnd(AcGePoint3d(10, 0, 6), kOut, {0.5, 0, 0}, true, flat8);
    EXPECT_NEAR(up.z, 8, 1e-9);
    EXPECT_NEAR(up.y, -4, 1e-9);
}

TEST(SlopeGeometry, TheFootLiesOnSlopingGround)
{
    // The ground falls 5 % outwards (towards −y): the foot lies further out than on flat ground, on the surface.
    const NaturalHeight falling = [](double, double y) { return 8.0 + 0.05 * y; };
    const AcGePoint3d foot = SlopeLevelEnd(AcGePoint3d(10, 0, 10), kOut, {0.5, 0, 0}, true, falling);
    EXPECT_NEAR(foot.z, falling(foot.x, foot.y), 0.001);
    EXPECT_LT(foot.y, -4);
    // On the line of the slope: 0.5 down per unit out.
    EXPECT_NEAR(10 - foot.z, 0.5 * -foot.y, 1e-9);
}

TEST(SlopeGeometry, ACornerLeavesAlongItsBisector)
{
    // A right-angled convex corner of an anticlockwise square, at (10, 0).
    const SlopeDirection d = CornerBisector(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0));
    EXPECT_NEAR(d.halfAngle, AcGe::kPi / 4, 1e-12);
    EXPECT_NEAR(d.d.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(d.d.y, -std::sqrt(0.5), 1e-12);
    // The same corner of the clockwise square.
    const SlopeDirection c = CornerBisector(AcGePoint3d(10, 10, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
    EXPECT_NEAR(c.d.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(c.d.y, -std::sqrt(0.5), 1e-12);
}
