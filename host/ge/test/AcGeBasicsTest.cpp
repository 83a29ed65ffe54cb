/*
 * Checks the basic geometry types against results that can be worked by hand: 3d transforms and
 * their inverses, the arbitrary axis rule, vector angles, point tolerances and the array class.
 * The tests share no state; each builds its own values and compares them with closed-form answers.
 */
#include <gtest/gtest.h>

#include "ge/AcGe.h"

namespace {

using AcGe::kPi;

TEST(AcGeMatrix3d, RotationScalingMirrorAndInverse)
{
    AcGePoint3d p(2.0, 1.0, 0.0);
    // Seen from the centre (1, 1), p lies at (1, 0); a quarter turn takes that to (0, 1), hence
    // (1, 2).
    AcGePoint3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)) * p;
    EXPECT_TRUE(r.isEqualTo(AcGePoint3d(1.0, 2.0, 0.0)));
    AcGeMatrix3d m =
        AcGeMatrix3d::translation(AcGeVector3d(5, -2, 1)) * AcGeMatrix3d::scaling(3.0, AcGePoint3d(1, 1, 1));
    EXPECT_TRUE((m.inverse() * (m * p)).isEqualTo(p));
    EXPECT_DOUBLE_EQ(m.scale(), 3.0);
    EXPECT_TRUE(m.isUniScaledOrtho());
    EXPECT_FALSE(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1)).isUniScaledOrtho());
    AcGePoint3d mirrored =
        AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)) * AcGePoint3d(2, 0, 0);
    EXPECT_TRUE(mirrored.isEqualTo(AcGePoint3d(0, 2, 0)));
    EXPECT_NEAR(AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)).det(), -1.0, 1e-12);
}

TEST(AcGeMatrix3d, ArbitraryAxisRule)
{
    // Normal +Z gives the world axes; -Z flips x; a normal near Z uses the Y-axis branch.
    EXPECT_TRUE(AcGeMatrix3d::arbitraryXAxis(AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(AcGeMatrix3d::arbitraryXAxis(-AcGeVector3d::kZAxis).isEqualTo(-AcGeVector3d::kXAxis));
    // This normal is far from Z, so the x axis is Z cross the normal, which is (0, 1, 0).
    AcGeVector3d x = AcGeMatrix3d::arbitraryXAxis(AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d(0, 1, 0)));
    AcGeMatrix3d w = AcGeMatrix3d::planeToWorld(AcGeVector3d(0, 0, -1));
    EXPECT_TRUE((AcGeMatrix3d::worldToPlane(AcGeVector3d(0, 0, -1)) * w).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(AcGeVector, AnglesAndTolerances)
{
    // Angles run from 0 up to a full turn, so straight down is 1.5 pi and not -pi / 2.
    EXPECT_NEAR(AcGeVector2d(0, -1).angle(), 1.5 * kPi, 1e-15);
    EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(AcGeVector3d(0, -1, 0), AcGeVector3d::kZAxis), 1.5 * kPi, 1e-15);
    // The two offsets bracket the default point tolerance: 5e-11 still counts as equal, 2e-10 no
    // longer does.
    EXPECT_TRUE(AcGePoint3d(1, 1, 1).isEqualTo(AcGePoint3d(1 + 5e-11, 1, 1)));
    EXPECT_FALSE(AcGePoint3d(1, 1, 1).isEqualTo(AcGePoint3d(1 + 2e-10, 1, 1)));
    AcGeTol loose;
    loose.setEqualPoint(0.01);
    EXPECT_TRUE(AcGePoint2d(0, 0).isEqualTo(AcGePoint2d(0.005, 0), loose));
    EXPECT_TRUE(AcGeVector3d(0, 0, 0).normal().isZeroLength());  // a zero vector stays zero
}

TEST(AcArray, PlatformSemantics)
{
    AcGePoint3dArray pts;
    EXPECT_EQ(pts.append(AcGePoint3d(1, 0, 0)), 0);
    EXPECT_EQ(pts.append(AcGePoint3d(2, 0, 0)), 1);
    pts.insertAt(0, AcGePoint3d(0, 0, 0));
    int at = -1;
    EXPECT_TRUE(pts.find(AcGePoint3d(2, 0, 0), at));
    EXPECT_EQ(at, 2);
    pts.removeAt(5);  // out of range: ignored
    // Both indices are inclusive: of the three points the first two go, and only (2, 0, 0)
    // remains.
    pts.removeSubArray(0, 1);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_DOUBLE_EQ(pts.last().x, 2.0);
    pts.reverse().setLogicalLength(3);
    EXPECT_EQ(pts.logicalLength(), 3);
}

}  // namespace
