// Stake texts of chainages and where a label's tick and text go.
#include <gtest/gtest.h>

#include <cmath>

#include "vertical/core/ChainageLabel.h"
#include "vertical/core/ChainageText.h"

namespace {

struct StakeCase {
    double chainage, interval;
    int kilometre, decimals, pad, tail, strip;
    const wchar_t* text;
};

TEST(FormatChainage, StakeTexts)
{
    const StakeCase cases[] = {
        {1234.5, 20, 1, 2, 0, 0, 0, L"1+234.50"},
        {1234.5, 20, 1, 2, 0, 0, 1, L"1+234.5"},
        {1234.5, 20, 1, 2, 0, 1, 0, L"+234.50"},
        {2000, 20, 1, 2, 0, 0, 0, L"2+0.00"},
        {2000, 20, 1, 2, 1, 0, 0, L"2+00.00"},
        {2000, 20, 1, 2, 1, 0, 1, L"2+00"},
        {2000, 20, 1, 2, 0, 1, 0, L"2+0.00"},
        {-1500, 20, 1, 2, 0, 0, 0, L"-1-500.00"},
        {-1000, 20, 1, 2, 0, 0, 0, L"-1-0.00"},
        {1234.5, 20, 0, 2, 0, 0, 0, L"12+34.50"},
        {1234.4, 20, 1, 0, 0, 0, 1, L"1+234"},
        {1205, 20, 1, 2, 1, 0, 0, L"1+205.00"},
        {5, 20, 0, 2, 1, 1, 0, L"+5.00"},
        {2000, 100, 1, 2, 1, 0, 0, L"2+000.00"},
        // The label defaults: hundred-metre stakes, two decimals, pad, tail only, strip.
        {0, 20, 0, 2, 1, 1, 1, L"0+00"},
        {20, 20, 0, 2, 1, 1, 1, L"+20"},
        {120.5, 20, 0, 2, 1, 1, 1, L"+20.5"},
        {100, 20, 0, 2, 1, 1, 1, L"1+00"},
        {1000, 100, 1, 2, 1, 1, 1, L"1+000"},
    };
    for (const StakeCase& c : cases) {
        CString text;
        FormatChainage(text, c.chainage, c.interval, c.kilometre, c.decimals, c.pad, c.tail, c.strip);
        EXPECT_STREQ(c.text, text.GetString()) << c.chainage << " pad " << c.pad << " tail " << c.tail;
    }
}

TEST(PlaceChainageLabel, TheNormalIsFoldedUpAndTheTextNeverRunsLeft)
{
    const AcGePoint3d p(10, 0, 0);
    // Left to right and right to left give the same label: ticks above the line.
    for (const AcGeVector3d& t : {AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)}) {
        const double a = NormalAngle(t);
        const ChainageLabelPlace centred = PlaceChainageLabel(p, a, 0, 14);
        EXPECT_NEAR(-7, centred.tickFrom.y, 1e-12);
        EXPECT_NEAR(7, centred.tickTo.y, 1e-12);
        EXPECT_EQ(1, centred.horizontal);
        EXPECT_EQ(1, centred.vertical);
        const ChainageLabelPlace side = PlaceChainageLabel(p, a, 1, 5);
        EXPECT_NEAR(0, side.tickFrom.y, 1e-12);
        EXPECT_NEAR(5, side.tickTo.y, 1e-12);
        EXPECT_NEAR(5, side.textAt.y, 1e-12);
        // Exactly π/2: the right-aligned text lies back over its tick, no half turn.
        EXPECT_EQ(2, side.horizontal);
        EXPECT_EQ(2, side.vertical);
        EXPECT_NEAR(M_PI / 2, side.rotation, 1e-12);
    }
    // A normal at 45° is on the right side: left-aligned; one at 135° turns half round.
    const ChainageLabelPlace right = PlaceChainageLabel(p, M_PI / 4, 1, 5);
    EXPECT_EQ(0, right.horizontal);
    EXPECT_NEAR(M_PI / 4, right.rotation, 1e-12);
    const ChainageLabelPlace left = PlaceChainageLabel(p, 3 * M_PI / 4, 1, 5);
    EXPECT_EQ(2, left.horizontal);
    EXPECT_NEAR(7 * M_PI / 4, left.rotation, 1e-12);
    // 300° folds to 120°.
    const ChainageLabelPlace folded = PlaceChainageLabel(p, 5 * M_PI / 3, 1, 5);
    EXPECT_NEAR(p.x + 5 * std::cos(2 * M_PI / 3), folded.tickTo.x, 1e-12);
    EXPECT_NEAR(5 * std::sin(2 * M_PI / 3), folded.tickTo.y, 1e-12);
}

}  // namespace
