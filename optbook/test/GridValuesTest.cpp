// Where the coordinate grid puts its lines.
#include <gtest/gtest.h>

#include "optbook/core/GridValues.h"

namespace {

// Checks which multiples of a spacing become grid lines between two edges, how many nodes a region
// would hold, and whether doubles can still tell neighbouring lines apart. The upper edge is left
// out, and a lower edge is left out when it is above zero.
TEST(GridValues, MultiplesOfTheSpacingInsideTheRegion)
{
    struct Case {
        double lo, hi, spacing;
        std::vector<double> values;
    } cases[] = {
        {-250, 1000, 100, {-200, -100, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900}},
        {120, 900, 100, {200, 300, 400, 500, 600, 700, 800}},  // 900 is the upper edge
        {200, 500, 100, {300, 400}},                           // a lower edge above zero is not used
        {-200, 0, 100, {-200, -100}},                          // one at or below zero is
        {0, 250, 100, {0, 100, 200}},
        {5, 5, 100, {}},
        {0, 100, 0, {}},
        {0, 100, -5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridValues(c.lo, c.hi, c.spacing), c.values) << c.lo << " " << c.hi << " " << c.spacing;
}

TEST(GridValues, NodeCountWithoutListing)
{
    EXPECT_EQ(GridNodeCount(-250, 120, 1000, 900, 100), 12.0 * 7.0);
    EXPECT_EQ(GridNodeCount(200, 200, 500, 500, 100), 4.0);
    EXPECT_GT(GridNodeCount(0, 0, 1000, 1000, 0.5), 1e6);
    // A spacing of zero lists no values above, yet here it must count as too many nodes, not as
    // none.
    EXPECT_GT(GridNodeCount(0, 0, 1000, 1000, 0), 1e6);
}

TEST(GridValues, ASpacingTooSmallAgainstTheCoordinatesDoesNotResolve)
{
    EXPECT_TRUE(GridSpacingResolves(0, 0, 1000, 1000, 1e-5));
    EXPECT_TRUE(GridSpacingResolves(4e6, 3e6, 4.1e6, 3.1e6, 0.01)) << "a centimetre grid at survey coordinates";
    EXPECT_FALSE(GridSpacingResolves(1e9, 1e9, 1e9 + 1e-6, 1e9 + 1e-6, 1e-8)) << "1e9 + 1e-8 is 1e9";
    // Doubles near 2e12 lie about 0.00024 apart, so 0.001 is barely four steps. The other corner
    // is near zero and must not hide that.
    EXPECT_FALSE(GridSpacingResolves(-2e12, 0, 0, 1, 1e-3));
}

}  // namespace
