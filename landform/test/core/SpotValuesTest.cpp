// Leading numbers of texts and the elevations of block references by mode.
#include <gtest/gtest.h>

#include "landform/core/SpotValues.h"
#include "sys/Utf8.h"

TEST(SpotValues, LeadingNumbers)
{
    struct Case {
        const wchar_t* text;
        bool number;
        double value;
    };
    const Case cases[] = {{L"12.35", true, 12.35}, {L"  -3.5m", true, -3.5}, {L"+.5", true, 0.5},
                          {L"1e3", true, 1000},    {L"abc", false, 0},       {L"", false, 0},
                          {L"inf", false, 0},      {L"0x1A", true, 0},       {L"-", false, 0}};
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(ReadLeadingNumber(c.text, value), c.number) << hostsys::toUtf8(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << hostsys::toUtf8(c.text);
    }
}

TEST(SpotValues, BlockElevationsByMode)
{
    struct Case {
        int mode;
        std::vector<const wchar_t*> values;
        bool ok;
        double elevation;
        const char* label;
    };
    const Case cases[] = {
        {0, {}, true, 7.25, "7.250"},
        {1, {L"12.5m"}, true, 12.5, "12.5m"},
        {1, {L"abc"}, false, 0, ""},
        {2, {L"-3", L"25"}, true, -3.25, "-3.25"},
        {2, {L"-3", L"05"}, true, -3.05, "-3.05"},
        {2, {L"+12", L"5"}, true, 12.5, "12.5"},
        {2, {L"x", L"5"}, false, 0, ""},
        {1, {L"1e400"}, false, 0, ""},
        {2, {L"1e400", L"5"}, false, 0, ""},
    };
    for (const Case& c : cases) {
        BlockElevationMode mode;
        mode.mode = c.mode;
        CStringArray values;
        for (const wchar_t* v : c.values) values.Add(v);
        double elevation = 0;
        CString label;
        ASSERT_EQ(BlockElevation(mode, 7.25, values, elevation, label), c.ok) << c.mode;
        if (!c.ok) continue;
        EXPECT_NEAR(elevation, c.elevation, 1e-12);
        EXPECT_EQ(hostsys::toUtf8(label.GetString()), c.label);
    }
}
