// Length texts following the drawing's unit.
#include <gtest/gtest.h>

#include "green/core/UnitTexts.h"

namespace {

// Each row goes through both the text form and the value form, and both must leave the same flag.
// The factor is 1000: with flag 1, 2.5 becomes 2500 in a millimetre drawing, and with flag 0 it
// becomes 0.0025 in a metre one.
TEST(UnitTexts, TextsAndValuesFollowTheDrawingUnit)
{
    const struct {
        int flag;
        bool millimetres;
        const wchar_t *text, *expected;
        int flagAfter;
        double value;
    } cases[] = {
        {1, true, L"7.0", L"7000", 0, 2500},     // metre texts into a millimetre drawing
        {0, false, L"7000", L"7.0", 1, 0.0025},  // and back
        {1, false, L"7.0", L"7.0", 1, 2.5},      // already matching
        {0, true, L"2500", L"2500", 0, 2.5},
    };
    for (const auto& c : cases) {
        int flag = c.flag;
        CString text(c.text), other(L"0.5");
        AdjustLengthTexts(flag, c.millimetres, {&text, &other});
        EXPECT_EQ(CString(c.expected), text) << c.text;
        EXPECT_EQ(c.flagAfter, flag) << c.text;
        // A fresh copy is needed, because the first call has already moved flag to the drawing's
        // unit and would leave nothing to convert.
        int valueFlag = c.flag;
        double value = 2.5;
        AdjustLength(valueFlag, c.millimetres, value);
        EXPECT_EQ(c.flagAfter, valueFlag);
        EXPECT_DOUBLE_EQ(c.value, value);
    }
}

}  // namespace
