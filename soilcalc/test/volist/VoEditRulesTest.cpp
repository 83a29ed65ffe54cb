#include <gtest/gtest.h>

#include "soilcalc/volist/VoEditRules.h"

TEST(VoEditRules, TextsClassifyAgainstTheRange)
{
    struct Row {
        const wchar_t* text;
        int cls;
    };
    const Row rows[] = {{L"-", 3},  {L".", 4},    {L"-.", 4}, {L"1e3", 1}, {L"12a", 2},
                        {L"50", 0}, {L"50  ", 0}, {L"", 2},   {L"+", 3},   {L"-1", 1}};
    for (const Row& r : rows) EXPECT_EQ(volist::CheckWindowText(r.text, 0, 100), r.cls) << r.text;
    EXPECT_EQ(volist::CheckText(L".", 0, 100), 2);
}

TEST(VoEditRules, ValuesKeepTheMostDecimalsSeen)
{
    unsigned char decimals = 0;
    EXPECT_EQ(volist::FormatFor(1.25, decimals), L"1.25");
    EXPECT_EQ(volist::FormatFor(3, decimals), L"3.00");
    EXPECT_EQ(decimals, 2);
}

TEST(VoEditRules, TheCellCursorOnKeys)
{
    // Enter on the last of four columns stays there and still asks to edit.
    volist::KeyOutcome o = volist::ListKeyOutcome(volist::kEnter, 3, 4, true);
    EXPECT_EQ(o.column, 3);
    EXPECT_TRUE(o.requestEdit);
    EXPECT_TRUE(o.consumed);
    o = volist::ListKeyOutcome(volist::kEnter, 1, 4, true);
    EXPECT_EQ(o.column, 2);
    EXPECT_TRUE(o.requestEdit);
    // Left from column 0 leaves no cell, and stays so.
    o = volist::ListKeyOutcome(volist::kLeft, 0, 4, true);
    EXPECT_EQ(o.column, -1);
    o = volist::ListKeyOutcome(volist::kLeft, -1, 4, true);
    EXPECT_EQ(o.column, -1);
    EXPECT_TRUE(o.consumed);
    o = volist::ListKeyOutcome(volist::kRight, 3, 4, true);
    EXPECT_EQ(o.column, 3);
    EXPECT_FALSE(o.scroll);
    // F2 asks only with a cell and a row, and is not consumed.
    o = volist::ListKeyOutcome(volist::kF2, 2, 4, false);
    EXPECT_FALSE(o.requestEdit);
    EXPECT_FALSE(o.consumed);
    EXPECT_TRUE(volist::ListKeyOutcome(volist::kF2, 2, 4, true).requestEdit);
}
