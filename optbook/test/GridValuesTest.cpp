// Where the coordinate grid puts its lines.
#include <gtest/gtest.h>

#include "optbook/core/GridValues.h"

namespace {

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
    EXPECT_GT(GridNodeCount(0, 0, 1000, 1000, 0), 1e6);
}

}  // namespace
