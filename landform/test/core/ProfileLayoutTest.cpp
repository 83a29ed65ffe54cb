// Where a section is sampled and the frame's range, negative heights included.
#include <gtest/gtest.h>

#include "landform/core/ProfileLayout.h"

TEST(ProfileLayout, SamplesReachTheEndOfTheLine)
{
    const struct {
        double length, step;
        std::vector<double> distances;
    } cases[] = {
        {95, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95}},
        {30, 10, {0, 10, 20, 30}},
        {30.00005, 10, {0, 10, 20, 30}},
        {5, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SectionDistances(c.length, c.step), c.distances) << c.length;
}

TEST(ProfileLayout, TheFrameHoldsEveryHeight)
{
    const struct {
        double lowest, highest, scale, bottom, top;
    } cases[] = {
        {23.4, 48.7, 10, 18, 50},
        {-13.4, 5, 10, -22, 10},
        {0.5, 0.7, 1, -2, 1},
    };
    for (const auto& c : cases) {
        const ProfileBounds b = ProfileBoundsOf(c.lowest, c.highest, c.scale);
        EXPECT_EQ(b.bottom, c.bottom) << c.lowest;
        EXPECT_EQ(b.top, c.top) << c.highest;
    }
}
