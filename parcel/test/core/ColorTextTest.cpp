/*
 * Checks how a colour moves between its stored text, the name shown in a cell and the RGB value of
 * its swatch. A stored text is an index or three numbers; indexes 1 to 7 have names, and a name is
 * stored as its index again. Anything else passes through as typed, and the swatch falls back to
 * white. The tests end with numbers read in a chosen base and the swap of red and blue bytes.
 */
#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "db/AcCmColor.h"
#include "parcel/core/ColorText.h"

namespace {

TEST(ColorText, NamesOfIndexesAndTexts)
{
    // Each named colour appears twice, as index and as pure RGB. Both give the same name, so a
    // name read back can yield only the index.
    struct Case {
        const wchar_t* text;
        const wchar_t* name;
    } cases[] = {
        {L"1", L"红色"},   {L"255,0,0", L"红色"},     {L"2", L"黄色"}, {L"255,255,0", L"黄色"},
        {L"3", L"绿色"},   {L"0,255,0", L"绿色"},     {L"4", L"青色"}, {L"0,255,255", L"青色"},
        {L"5", L"蓝色"},   {L"0,0,255", L"蓝色"},     {L"6", L"紫色"}, {L"255,0,255", L"紫色"},
        {L"7", L"白色"},   {L"255,255,255", L"白色"}, {L"8", L""},  // no name beyond seven
        {L"0,0,200", L""},                                          // a true colour of no name
        {L"abc", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorTextName(c.text), CString(c.name)) << hostsys::toUtf8(c.text);
    // An index without a name is shown as the number itself, so the cell is not left blank.
    EXPECT_EQ(ColorCellText(L"200"), CString(L"200"));
    EXPECT_EQ(ColorCellText(L"5"), CString(L"蓝色"));
    EXPECT_EQ(ColorIndexName(0), CString());
}

TEST(ColorText, StoredTextIsTheIndexOfANameElseTheCell)
{
    EXPECT_EQ(ColorStoredText(L"红色"), CString(L"1"));
    EXPECT_EQ(ColorStoredText(L"白色"), CString(L"7"));
    EXPECT_EQ(ColorStoredText(L"0,0,200"), CString(L"0,0,200"));
    // Unknown text is kept as typed and not refused here.
    EXPECT_EQ(ColorStoredText(L"乱写"), CString(L"乱写"));
}

TEST(ColorText, SwatchColours)
{
    EXPECT_EQ(ColorTextRgb(L"1"), AcCmColor::lookUpRGB(1));
    EXPECT_EQ(ColorTextRgb(L"蓝色"), AcCmColor::lookUpRGB(5));
    EXPECT_EQ(ColorTextRgb(L"200"), AcCmColor::lookUpRGB(200));
    EXPECT_EQ(ColorTextRgb(L"0,0,200"), 0x0000C8u);
    EXPECT_EQ(ColorTextRgb(L"12,34,56"), 0x0C2238u);
    // Neither a name, a number nor three numbers: white.
    for (const wchar_t* bad : {L"abc", L"1,2", L"1,2,3,4", L"300,0,0", L"0", L"999", L""})
        EXPECT_EQ(ColorTextRgb(bad), 0xFFFFFFu) << hostsys::toUtf8(bad);
}

TEST(ColorText, NumberTextsInABase)
{
    struct Case {
        const wchar_t* text;
        int base;
        NumberTextResult result;
        long long value;
    } cases[] = {
        {L"ff", 16, NumberTextResult::Ok, 255},
        {L"C8", 16, NumberTextResult::Ok, 200},
        {L"-101", 2, NumberTextResult::Ok, -5},
        {L" 12", 10, NumberTextResult::Ok, 12},  // a blank counts as the digit 0
        {L"1.5", 10, NumberTextResult::Fraction, 0},
        {L"12", 2, NumberTextResult::BadDigit, 0},
        {L"G", 16, NumberTextResult::Ok, 0},  // no digit: counts 0
        {L"99999999999999999999999", 10, NumberTextResult::BadDigit, 0},
    };
    for (const Case& c : cases) {
        // Set back to 0 for each case, so no value carries over from the case before; the failing
        // cases expect 0.
        long long value = 0;
        EXPECT_EQ(ParseNumberText(c.text, c.base, value), c.result) << hostsys::toUtf8(c.text);
        EXPECT_EQ(value, c.value) << hostsys::toUtf8(c.text);
    }
    EXPECT_EQ(NumberTextMessage(NumberTextResult::Fraction), CString(L"不支持小数转换！"));
    EXPECT_EQ(NumberTextMessage(NumberTextResult::BadDigit), CString(L"输入的数字字符不正确！"));
}

TEST(ColorText, ByteOrderSwapExchangesRedAndBlue)
{
    EXPECT_EQ(SwapColorByteOrder(0x112233), 0x332211u);
    EXPECT_EQ(SwapColorByteOrder(0x0000C8), 0xC80000u);
    // Swapping twice gives the first value back, so one function serves both directions.
    EXPECT_EQ(SwapColorByteOrder(SwapColorByteOrder(0xABCDEF)), 0xABCDEFu);
}

}  // namespace
