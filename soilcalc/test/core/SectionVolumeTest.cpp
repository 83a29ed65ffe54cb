#include <gtest/gtest.h>

#include <cmath>

#include "soilcalc/core/SectionVolume.h"

namespace {

AcGeDoubleArray Values(std::initializer_list<double> values)
{
    AcGeDoubleArray out;
    for (double v : values) out.append(v);
    return out;
}

}  // namespace

TEST(SectionVolume, HeightsAtTheEndsBetweenAndBeforeTheSamples)
{
    const AcGeDoubleArray d = Values({1, 3, 7}), N = Values({10, 12, 20}), D = Values({5, 5, 9});
    struct Row {
        double x;
        int ok;
        double n, design;
    };
    // x 0 is taken as the first sample wherever it lies; before the first sample the first two extrapolate.
    const Row rows[] = {{0, 1, 10, 5}, {0.5, 1, 9.5, 5},    {2, 1, 11, 5}, {5, 1, 16, 7},
                        {7, 1, 20, 9}, {7.00005, 1, 20, 9}, {8, 0, 0, 0}};
    for (const Row& row : rows) {
        double n = 0, design = 0;
        EXPECT_EQ(InterpolateSectionHeights(row.x, d, N, D, n, design), row.ok) << row.x;
        if (!row.ok) continue;
        EXPECT_NEAR(n, row.n, 1e-9) << row.x;
        EXPECT_NEAR(design, row.design, 1e-9) << row.x;
    }
}

TEST(SectionVolume, StripsOfTwoAndTheRest)
{
    // h = N − D = 1 everywhere: the area is the length, whatever the strip count.
    for (double length : {10.0, 9.0, 1.0, 0.00005}) {
        const AcGeDoubleArray d = Values({0, length}), N = Values({11, 11}), D = Values({10, 10});
        double fill = -1, cut = -1;
        EXPECT_EQ(IntegrateSectionAreas(length, d, N, D, fill, cut), 0);
        EXPECT_NEAR(cut, length > 0.0001 ? length : 0, 1e-9) << length;
        EXPECT_EQ(fill, 0);
    }
    // h from +1 to −1 over one strip of 2: cut and fill a quarter of the width each.
    double fill = 0, cut = 0;
    EXPECT_EQ(IntegrateSectionAreas(2, Values({0, 2}), Values({1, -1}), Values({0, 0}), fill, cut), 0);
    EXPECT_DOUBLE_EQ(cut, 0.5);
    EXPECT_DOUBLE_EQ(fill, 0.5);
    // Samples that stop at 5 on a section 9 long: the strips past them fail and are left out.
    EXPECT_EQ(IntegrateSectionAreas(9, Values({0, 5}), Values({0, 0}), Values({1, 1}), fill, cut), 3);
    EXPECT_DOUBLE_EQ(fill, 4);
}

TEST(SectionVolume, Formulas)
{
    struct Row {
        int formula;
        double a1, a2, spacing, volume;
    };
    const Row rows[] = {
        {kAverageEndArea, 10, 6, 20, 160},
        {kFrustum, 10, 6, 20, (16 + std::sqrt(60.0)) * 20 / 3},
        {kCombined, 10, 6, 20, 160},                                  // ratio 0.6: average end area
        {kCombined, 10, 5.9, 20, (15.9 + std::sqrt(59.0)) * 20 / 3},  // below 0.6: frustum
        {kCombined, 0.00005, 0, 20, 0},
        {kCombined, 0, 0, 20, 0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(SectionVolume(row.formula, row.a1, row.a2, row.spacing), row.volume, 1e-9)
            << row.formula << " " << row.a1 << " " << row.a2;
}

TEST(SectionVolume, ColumnsOfTheRootOfTheCount)
{
    const int counts[][2] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 3}, {200, 14}};
    for (const auto& c : counts) EXPECT_EQ(SectionColumnLength(c[0]), c[1]) << c[0];
}
