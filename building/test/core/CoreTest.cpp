/*
 * Checks three sets of calculations that need no session or open drawing: length texts between
 * metres and millimetres, the six vertices of a door opening, and which fill modes show blocks or
 * patterns. The tests share no state, and most of them walk a table of inputs and expected
 * results.
 */
#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "building/core/DoorGeometry.h"
#include "building/core/FillDisplay.h"
#include "building/core/LengthUnits.h"

namespace {

TEST(LengthUnits, MetresAndMillimetresKeepTheValueToTheMillimetre)
{
    // Each row is read in both directions, so the two text forms must be exact inverses: metres
    // keep at least one decimal (3.0), millimetres have none (3000).
    const struct {
        const wchar_t* metres;
        const wchar_t* millimetres;
    } rows[] = {{L"3.0", L"3000"},   {L"0.0", L"0"},    {L"1.0", L"1000"}, {L"1.25", L"1250"},
                {L"1.234", L"1234"}, {L"2.5", L"2500"}, {L"0.001", L"1"},  {L"-1.5", L"-1500"}};
    for (const auto& row : rows) {
        EXPECT_EQ(CString(row.millimetres), MetresToMillimetres(row.metres)) << row.metres;
        EXPECT_EQ(CString(row.metres), MillimetresToMetres(row.millimetres)) << row.millimetres;
    }
    // Below the millimetre the third decimal rounds; text that is no number reads as 0.
    EXPECT_EQ(CString(L"1.234"), MillimetresToMetres(L"1234.4"));
    EXPECT_EQ(CString(L"0.0"), MillimetresToMetres(L"abc"));
    EXPECT_EQ(CString(L"0"), MetresToMillimetres(L"abc"));
    // Back and forth many times: nothing drifts.
    CString value = L"1.25";
    for (int i = 0; i < 5; ++i) value = MillimetresToMetres(MetresToMillimetres(value));
    EXPECT_EQ(CString(L"1.25"), value);
}

TEST(DoorGeometry, MarksTwoUnitsToEitherSideAtBothEnds)
{
    const AcGePoint3dArray v = DoorOpeningVertices(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // The order is fixed: the two marks at the start, the threshold from start to end, then the
    // two marks at the end.
    const AcGePoint3d expected[] = {{0, 2, 0}, {0, -2, 0}, {0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {10, -2, 0}};
    ASSERT_EQ(6, v.length());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(v[i].isEqualTo(expected[i])) << i;
    // Any direction: the marks stay 4 long and square to the threshold.
    const AcGePoint3dArray slant = DoorOpeningVertices(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0));
    EXPECT_NEAR(4.0, slant[0].distanceTo(slant[1]), 1e-12);
    EXPECT_NEAR(0.0, (slant[0] - slant[1]).dotProduct(slant[3] - slant[2]), 1e-12);
    // The direction (3, 4)/5 is (0.6, 0.8), its left normal (-0.8, 0.6), and two units along that
    // give (-1.6, 1.2).
    EXPECT_TRUE(slant[0].isEqualTo(AcGePoint3d(1 - 1.6, 1 + 1.2, 0)));
    // Coinciding points give no marks rather than a fault.
    const AcGePoint3dArray same = DoorOpeningVertices(AcGePoint3d(3, 3, 0), AcGePoint3d(3, 3, 0));
    // Without a direction there is no normal, so all six vertices fall on the shared point.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(same[i].isEqualTo(AcGePoint3d(3, 3, 0)));
}

TEST(FillDisplay, ModesShowBlocksPatternsBothOrNeither)
{
    const struct {
        int mode;
        bool block, pattern;
    } rows[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
    for (const auto& row : rows) {
        // The second argument selects what is asked about: 0 for blocks, 1 for patterns.
        EXPECT_EQ(row.block, FillShown(row.mode, 0)) << row.mode;
        EXPECT_EQ(row.pattern, FillShown(row.mode, 1)) << row.mode;
    }
}

}  // namespace
