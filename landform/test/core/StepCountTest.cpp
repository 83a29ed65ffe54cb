// The steps a typed value asks for and the bound's refusal.
#include <gtest/gtest.h>

#include <cmath>

#include "landform/core/StepCount.h"
#include "sys/Utf8.h"

namespace {

TEST(StepCount, StepsBetweenValuesAndTheOnesThatNeverAdvance)
{
    struct Case {
        double from, to, step, steps;
    };
    const double inf = INFINITY;
    const Case cases[] = {{3.3, 14.3, 0.01, 1100},     {14.3, 3.3, 0.5, 22}, {0, 0, 1, 0},
                          {1e12, 1e12 + 1, 1e-5, inf}, {0, 10, 0, inf},      {0, 10, -1, inf},
                          {0, 10, inf, inf},           {0, inf, 1, inf},     {0, 10, NAN, inf}};
    for (const Case& c : cases) {
        const double steps = StepsBetween(c.from, c.to, c.step);
        if (std::isinf(c.steps))
            EXPECT_TRUE(std::isinf(steps)) << c.from << " " << c.to << " " << c.step;
        else
            EXPECT_NEAR(steps, c.steps, 1e-6) << c.from << " " << c.to << " " << c.step;
    }
}

TEST(StepCount, TheRefusalNamesTheFieldTheValueAndTheBound)
{
    CString refusal;
    EXPECT_TRUE(WithinStepBound(kMaxSteps, _T("等高距"), 1, refusal));
    EXPECT_TRUE(refusal.IsEmpty());
    EXPECT_FALSE(WithinStepBound(kMaxSteps + 1, _T("等高距"), 0.5, refusal));
    EXPECT_EQ(hostsys::toUtf8(refusal.GetString()), "等高距0.5过小:所需数量超过上限1000000");
}

}  // namespace
