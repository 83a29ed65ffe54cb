#include <gtest/gtest.h>

#include <cmath>

#include "base/terrain/SpotHeights.h"

namespace {

AcGePoint3dArray spots(std::initializer_list<AcGePoint3d> list) { return AcGePoint3dArray(list); }

TEST(GetPtHeightByArr, FewerThanThreeSpotsLeaveThePoint)
{
    AcGePoint3d p(0, 0, 42);
    EXPECT_EQ(GetPtHeightByArr(spots({{10, 0, 1}, {0, 10, 2}}), p), 0);
    EXPECT_EQ(p.z, 42);
    EXPECT_EQ(GetPtHeightByArr(AcGePoint3dArray(), p), 0);
    EXPECT_EQ(p.z, 42);
}

TEST(GetPtHeightByArr, InverseDistanceBlendOfTheNearestSpotPerSector)
{
    struct Case {
        const char* name;
        AcGePoint3dArray spots;
        double z;
    };
    const double d5 = std::hypot(-1.0, 5.0);
    const Case cases[] = {
        // Weights 1/10, 1/10, 1/20: (10 + 20 + 15) / 0.25.
        {"three sectors", spots({{10, 0, 100}, {0, 10, 200}, {-20, 0, 300}}), 180.0},
        {"a spot within 0.01 wins outright", spots({{10, 0, 100}, {0.003, 0.004, 77}, {0, 10, 200}, {0.002, 0, 5}}),
         77.0},
        {"the nearer spot of a sector", spots({{5, 1, 10}, {8, 1, 50}, {0, -10, 10}}), 10.0},
        // +Y is sector 2: the nearer (-1, 5) replaces it there; (0, -10) is sector 6.
        {"+Y lies in sector 2", spots({{0, 10, 100}, {-1, 5, 300}, {0, -10, 0}}), (300 / d5) / (1 / d5 + 0.1)},
        {"negative elevations", spots({{10, 0, -100}, {0, 10, -200}, {-20, 0, -300}}), -180.0},
        // Just below the +X axis the angle comes out at 2π less a hair: sector 7, not 0.
        {"sector 7 below +X", spots({{10, -1e-12, 100}, {20, 0, 0}, {0, 10, 0}}), 10.0 / (0.1 + 0.05 + 0.1)},
        // So close below that the angle rounds to 2π: sector 0, where it is the nearer spot.
        {"an angle of 2π is sector 0", spots({{10, -1e-300, 100}, {20, 0, 0}, {0, 10, 0}}), 10.0 / (0.1 + 0.1)},
    };
    for (const Case& c : cases) {
        AcGePoint3d p(0, 0, -1);
        EXPECT_EQ(GetPtHeightByArr(c.spots, p), 1) << c.name;
        EXPECT_NEAR(p.z, c.z, 1e-9) << c.name;
        EXPECT_EQ(p.x, 0) << c.name;
    }
}

TEST(GetPtHeightByArr, TheFirstSpotOfEqualDistanceStaysAndFarSpotsStillBlend)
{
    AcGePoint3d p(0, 0, 0);
    // (5, 0) and (4, 3) are both in sector 0 at distance 5: the first stays.
    EXPECT_EQ(GetPtHeightByArr(spots({{5, 0, 10}, {4, 3, 99}, {-5, 0, 10}}), p), 1);
    EXPECT_NEAR(p.z, 10.0, 1e-12);
    // Spots some hundred metres away in a millimetre drawing: weights 1/3e5, 1/3e5, 1/6e5 (sum below 1e-5).
    AcGePoint3d far(0, 0, 5);
    EXPECT_EQ(GetPtHeightByArr(spots({{3e5, 0, 10}, {0, 3e5, 20}, {-6e5, 0, 40}}), far), 1);
    EXPECT_NEAR(far.z, 20.0, 1e-9);
    // No spot with a usable position: elevation 0.
    const double nan = std::nan("");
    AcGePoint3d none(0, 0, 5);
    EXPECT_EQ(GetPtHeightByArr(spots({{nan, 0, 10}, {0, nan, 20}, {nan, nan, 40}}), none), 1);
    EXPECT_EQ(none.z, 0.0);
}

}  // namespace
