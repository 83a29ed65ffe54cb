// The arithmetic of the grading labels: elevation texts, the grade line and the slope label texts.
#include <gtest/gtest.h>

#include "streetnet/core/Grading.h"
#include "sys/Utf8.h"

namespace {

// Checks the grading arithmetic on plain values, without a drawing: elevation texts, the grade
// between two heights, and the label strings. U converts results to UTF-8 so that gtest can
// compare and print them.
std::string U(const CString& s) { return hostsys::toUtf8(s.GetString()); }

TEST(GradingCore, ElevationTextsStartWithANumberOrAreNone)
{
    // The decimals count the characters after the first point, digits or not: .5m gives 2 and
    // 1.2.3 gives 3, although the value read there stops at 1.2.
    struct Case {
        const wchar_t* text;
        bool number;
        double value;
        int decimals;
    } cases[] = {{L"12.50", true, 12.5, 2}, {L" -3.125", true, -3.125, 3}, {L".5m", true, 0.5, 2},
                 {L"12", true, 12, 0},      {L"abc", false, 0, 0},         {L"", false, 0, 0},
                 {L"-", false, 0, 0},       {L"1.2.3", true, 1.2, 3}};
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(ReadElevation(c.text, v), c.number) << U(c.text);
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << U(c.text);
        }
        EXPECT_EQ(DecimalsOf(c.text), c.decimals) << U(c.text);
    }
    EXPECT_EQ(U(FormatFixed(13.0, 2)), "13.00");
    EXPECT_EQ(U(FormatFixed(2.125, 3)), "2.125");
    EXPECT_EQ(U(FormatFixed(12.5, -1)), "13");  // half away from zero
}

TEST(GradingCore, GradeLineMeasuresTheSlopeAlongItsLength)
{
    // The rise is per unit of plan length, (12 - 10) / 100 = 0.02. The slope is a percentage of
    // the inclined length sqrt(100 * 100 + 2 * 2) = 100.02, hence 1.9996 and not 2.
    const GradeLine g = MakeGradeLine(100, 10, 12);
    EXPECT_DOUBLE_EQ(g.rise, 0.02);
    EXPECT_NEAR(g.slopeLength, 100.02, 0.005);
    EXPECT_NEAR(g.slope, 1.9996, 0.0001);
    struct Case {
        double x, y;
        double elevation;
        double footX;
    } cases[] = {{50, 0, 11, 50}, {-50, 0, 9, -50}, {150, 30, 13, 150}, {0, 20, 10, 0}};
    // The grade runs on past both ends: x = 150 gives 10 + 150 * 0.02 = 13 and x = -50 gives 9. A
    // point off the line takes the elevation of its foot.
    for (const Case& c : cases) {
        AcGePoint3d foot;
        EXPECT_NEAR(ElevationAlongGrade(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), 10, g.rise,
                                        AcGePoint3d(c.x, c.y, 0), foot),
                    c.elevation, 1e-9);
        EXPECT_NEAR(foot.x, c.footX, 1e-9);
        EXPECT_NEAR(foot.y, 0, 1e-9);
    }
}

TEST(GradingCore, SlopeTextsByStyle)
{
    // Indexed by style. Styles 4, 6 and 7 give the same strings as 1, 2 and 3; an entry with two
    // strings means two separate texts.
    const std::vector<std::vector<std::string>> expected = {
        {"2.00%"},       {"50.00 2.00%"},    {"L=50.00 i=2.00%"}, {"i=2.00%", "L=50.00"},
        {"50.00 2.00%"}, {"2.00%", "50.00"}, {"L=50.00 i=2.00%"}, {"i=2.00%", "L=50.00"}};
    for (int style = 0; style < 8; ++style) {
        std::vector<std::string> texts;
        for (const CString& t : SlopeLabelTexts(2, 50, 2, style)) texts.push_back(U(t));
        EXPECT_EQ(texts, expected[style]) << style;
    }
}

}  // namespace
