// The text rules of the settings dialogs.
#include <gtest/gtest.h>

#include "optbook/core/SettingsText.h"
#include "win/WinDef.h"

namespace {

// Pins down the text rules for scales, positive numbers, colours, layer values and aliases. The
// functions take text and return a result without shared state, so most tests are tables of input
// beside expected output.
TEST(SettingsText, ScaleFollowsTheUnitSwitch)
{
    struct Case {
        int from, to;
        const wchar_t* scale;
        const wchar_t* expected;
    } cases[] = {{0, 1, L"500", L"1000"}, {0, 2, L"1", L"1000"}, {1, 0, L"1000", L"1"}, {2, 0, L"500", L"1"},
                 {1, 2, L"500", L"500"},  {2, 1, L"7", L"7"},    {0, 0, L"3", L"3"}};
    // Leaving unit 0 gives 1000 and returning to it gives 1, whatever the scale was. Between 1 and
    // 2, or with no change, the text stays as it is.
    for (const Case& c : cases)
        EXPECT_EQ(ScaleAfterUnitChange(c.from, c.to, c.scale), CString(c.expected)) << c.from << "->" << c.to;
}

TEST(SettingsText, OnlyPositiveNumbersPass)
{
    const wchar_t* good[] = {L"1", L"0.5", L" 2.5 ", L"1000", L"1e3"};
    // The text 2.5ab fails although it starts with a number, and 1e400 fails because it overflows
    // a double.
    const wchar_t* bad[] = {L"", L"  ", L"0", L"-1", L"abc", L"2.5ab", L"nan", L"inf", L"1e400"};
    for (const wchar_t* text : good) EXPECT_TRUE(IsPositiveNumber(text)) << CString(text).GetString();
    for (const wchar_t* text : bad) EXPECT_FALSE(IsPositiveNumber(text));
}

TEST(SettingsText, ColourTextsReadAndWriteByTheirMethod)
{
    struct Case {
        const wchar_t* text;
        bool trueColour;
        unsigned value;  // index, or 0xRRGGBB
        COLORREF cell;
    } cases[] = {
        {L"255,128,0", true, 0xFF8000, RGB(255, 128, 0)},
        {L"0,0,200", true, 0x0000C8, RGB(0, 0, 200)},
        {L"3", false, 3, RGB(0, 255, 0)},
        {L"1", false, 1, RGB(255, 0, 0)},
        {L"1,2", false, 1, RGB(255, 0, 0)},  // two parts: the index of its leading integer
        {L"", false, 0, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const AcCmColor color = ColourOfText(c.text);
        EXPECT_EQ(color.isByColor(), c.trueColour) << CString(c.text).GetString();
        EXPECT_EQ(c.trueColour ? color.rgb() : color.colorIndex(), c.value);
        EXPECT_EQ(CellColourOfText(c.text), c.cell);
        // Compared as std::wstring, since two plain pointers would compare by address. The text
        // 1,2 was read as index 1 and cannot come back with its second part.
        if (c.text[0] && c.text != std::wstring(L"1,2")) {
            EXPECT_EQ(TextOfColour(color), CString(c.text));
        }
    }
}

TEST(SettingsText, LayerValuesAndNames)
{
    CStringArray fields;
    for (const wchar_t* f : {L"道路中线", L"1", L"0.000", L"CENTER", L"0", L"0", L"0", L"0"}) fields.Add(f);
    EXPECT_EQ(LayerValue(fields), CString(L"道路中线  1  0.000  CENTER  0  0  0  0  "));
    EXPECT_TRUE(IsStorableLayerName(L"道路中线2"));
    for (const wchar_t* name : {L"", L"道 路", L"道\t路"}) EXPECT_FALSE(IsStorableLayerName(name));
    EXPECT_TRUE(IsStorableAlias(L"AB"));
    // An empty alias may be stored, unlike an empty layer name.
    EXPECT_TRUE(IsStorableAlias(L""));
    for (const wchar_t* alias : {L"A,*", L"A B", L"A;", L"*", L"A\tB"}) EXPECT_FALSE(IsStorableAlias(alias));
}

}  // namespace
