// The fill-style and default-indicator look-ups over small tables set into g_Optbook.
#include <gtest/gtest.h>

#include "base/settings/DistOptbook.h"
#include "parcel/core/HatchRules.h"

namespace {

ParCelHatch Entry(const wchar_t* name, const wchar_t* colour, const wchar_t* pattern = L"ANSI31")
{
    ParCelHatch entry;
    entry.name = name;
    entry.colorindex = colour;
    entry.patternindex = colour;
    entry.pattern = pattern;
    entry.scale = L"2";
    entry.angle = L"45";
    return entry;
}

class HatchRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Optbook.mixedUseColorMode = 0;
        g_Optbook.kindHatches.RemoveAll();
        g_Optbook.attHatches.RemoveAll();
        g_Optbook.parcelDefaults.RemoveAll();
    }
    void TearDown() override { SetUp(); }

    static void Kinds(std::initializer_list<ParCelHatch> entries)
    {
        for (ParCelHatch entry : entries) g_Optbook.kindHatches.Add(entry);
    }
    static void Atts(std::initializer_list<ParCelHatch> entries)
    {
        for (ParCelHatch entry : entries) g_Optbook.attHatches.Add(entry);
    }
};

TEST_F(HatchRules, LandUseCodesLoseTheirLastCharacterUnlessExact)
{
    struct Case {
        const wchar_t* code;
        int exact;
        bool found;
        int colour;  // solid colour index found
    } const cases[] = {
        {L"R21", 0, true, 50},                                              // R2
        {L"R31", 0, true, 2},                                               // R
        {L"R21", 1, false, 0}, {L"R2", 1, true, 50}, {L"r2", 0, false, 0},  // case-sensitive
        {L"", 0, false, 0},
    };
    Kinds({Entry(L"R", L"2"), Entry(L"R2", L"50")});
    for (const Case& c : cases) {
        ParcelFillStyle style;
        EXPECT_EQ(c.found, LookupHatchRule(c.code, c.exact, style)) << c.code;
        if (c.found) {
            EXPECT_EQ(c.colour, style.solidColor.colorIndex()) << c.code;
            EXPECT_EQ(CString(L"ANSI31"), style.pattern);
            EXPECT_EQ(CString(L"45"), style.angle);
        } else {
            EXPECT_TRUE(style.pattern.IsEmpty()) << c.code;
        }
    }
}

TEST_F(HatchRules, OnlyTheFullCodeIsFoundWhenOnlyItIsListed)
{
    Kinds({Entry(L"R21", L"3")});
    ParcelFillStyle style;
    EXPECT_TRUE(LookupHatchRule(L"R21", 1, style));
    EXPECT_TRUE(LookupHatchRule(L"R21", 0, style));
    EXPECT_FALSE(LookupHatchRule(L"R2", 0, style));
}

TEST_F(HatchRules, ColourTextsAreIndexesOrRedGreenBlue)
{
    AcCmColor colour;
    ASSERT_TRUE(ParseColorText(L"255,0,0", colour));
    EXPECT_TRUE(colour.isByColor());
    EXPECT_EQ(0xFF0000u, colour.rgb());
    ASSERT_TRUE(ParseColorText(L"1", colour));
    EXPECT_TRUE(colour.isByACI());
    EXPECT_EQ(1, colour.colorIndex());
    // Any other length leaves the colour alone.
    EXPECT_FALSE(ParseColorText(L"1,2", colour));
    EXPECT_FALSE(ParseColorText(L"", colour));
    EXPECT_EQ(1, colour.colorIndex());
}

TEST_F(HatchRules, AttributeValuesByMode)
{
    struct Case {
        int mode;
        const wchar_t* value;
        bool found;
        int colour;
    } const cases[] = {
        {2, L"1.5", true, 3},    {2, L"2", true, 4},    {2, L"0", true, 3},   {2, L"250", false, 9},  // "other"
        {2, L"199.99", true, 5}, {2, L"200", false, 9}, {0, L"R2", true, 7},  {0, L"R21", false, 9},
        {1, L"R21", true, 6},    {1, L"C1", false, 9},  {5, L"R2", false, 9},
    };
    Atts({Entry(L"other", L"9"), Entry(L"[0,2)", L"3"), Entry(L"[2,4)", L"4"), Entry(L"[100,200)", L"5"),
          Entry(L"*R2*", L"6"), Entry(L"R2", L"7"), Entry(L"[a,b)", L"8")});
    for (const Case& c : cases) {
        ParcelFillStyle style;
        EXPECT_EQ(c.found, LookupAttributeHatchRule(c.value, c.mode, 0, style)) << c.mode << " " << c.value;
        EXPECT_EQ(c.colour, style.solidColor.colorIndex()) << c.mode << " " << c.value;
    }
}

TEST_F(HatchRules, MixedUseEntriesTakePartOnlyInTheirMode)
{
    Atts({Entry(L"?||?R2", L"11"), Entry(L"R2", L"7")});
    ParcelFillStyle style;
    // Mode off: the marked entry is skipped.
    EXPECT_TRUE(LookupAttributeHatchRule(L"R2", 0, 1, style));
    EXPECT_EQ(7, style.solidColor.colorIndex());
    // Mode on and a mixed parcel: only marked entries, without the mark.
    g_Optbook.mixedUseColorMode = 1;
    EXPECT_TRUE(LookupAttributeHatchRule(L"R2", 0, 1, style));
    EXPECT_EQ(11, style.solidColor.colorIndex());
}

TEST_F(HatchRules, DefaultsCutThreeCharacterCodes)
{
    ParCelDefaultAtt r2, r21, r212;
    r2.name = L"R2";
    r2.ljl = L"1.5";
    r21.name = L"R21";
    r21.ljl = L"2.0";
    r212.name = L"R212";
    r212.ljl = L"3.0";
    g_Optbook.parcelDefaults.Add(r21);
    ParCelDefaultAtt found;
    // Only R21 listed: R21 looks up R2 and finds nothing.
    EXPECT_EQ(0, FindParcelDefaults(L"R21", found));
    g_Optbook.parcelDefaults.Add(r2);
    g_Optbook.parcelDefaults.Add(r212);
    ASSERT_EQ(1, FindParcelDefaults(L"R21", found));
    EXPECT_EQ(CString(L"R2"), found.name);
    ASSERT_EQ(1, FindParcelDefaults(L"R212", found));
    EXPECT_EQ(CString(L"3.0"), found.ljl);
    EXPECT_EQ(0, FindParcelDefaults(L"r2", found));
}

}  // namespace
