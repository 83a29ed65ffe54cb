/*
 * Holds the text metrics to exact numbers, which is possible because the advances are constants
 * and not read from a font. A table of strings checks acgiTextWidth, and the other tests check the
 * length limit, the displayed text and the box that AcGiTextStyle answers from the same sum.
 */
#include "gi/hostonly/AcGiTextMetrics.h"
#include "gi/AcGiTextStyle.h"

#include <gtest/gtest.h>

namespace {

// The cases fill the fields by position, so a reordered field changes the meaning of each row.
struct WidthCase {
    const char* name;
    const wchar_t* text;
    bool raw;
    double height, widthFactor, expected;
};

TEST(AcGiTextMetrics, WidthsFollowTheDocumentedModel)
{
    const WidthCase cases[] = {
        {"empty", L"", false, 3.0, 1.0, 0.0},
        {"latin", L"AB12", false, 2.5, 1.0, 4 * 0.7 * 2.5},
        {"space is narrow", L"A B", false, 1.0, 1.0, 3 * 0.7},
        {"chinese is wide", L"道路红线", false, 2.0, 1.0, 4 * 2.0},
        {"mixed with width factor", L"K37道路", false, 2.0, 0.8, (3 * 0.7 + 2) * 2.0 * 0.8},
        {"full-width digits are wide", L"\xFF11\xFF12", false, 1.0, 1.0, 2.0},
        {"degree code is one character", L"45%%d", false, 1.0, 1.0, 3 * 0.7},
        {"underline toggle draws nothing", L"%%uAB%%u", false, 1.0, 1.0, 2 * 0.7},
        {"raw keeps control codes", L"%%d", true, 1.0, 1.0, 3 * 0.7},
        {"square metre sign is wide (CJK compatibility)", L"\x33A1", false, 1.0, 1.0, 1.0},
    };
    // The case name is printed on failure, since the rows share one check.
    for (const WidthCase& c : cases)
        EXPECT_NEAR(acgiTextWidth(c.text, -1, c.raw, c.height, c.widthFactor), c.expected, 1e-12) << c.name;
}

TEST(AcGiTextMetrics, LengthLimitsTheMeasuredCharacters)
{
    EXPECT_NEAR(acgiTextWidth(L"道路AB", 2, false, 1.0, 1.0), 2.0, 1e-12);
    EXPECT_EQ(acgiDisplayText(L"%%c20", -1, false), std::wstring(L"\u220520"));
    EXPECT_EQ(acgiDisplayText(nullptr, -1, false), std::wstring());
}

TEST(AcGiTextMetrics, StyleExtentsSpanAdvanceAndHeight)
{
    AcGiTextStyle style(L"txt", L"hztxt", 3.5, 0.7, 0.0);
    const AcGePoint2d box = style.extents(L"地块A", Adesk::kFalse, -1, Adesk::kFalse);
    // Two wide characters and one narrow make 2.7 advances; times height 3.5 and x scale 0.7 that
    // is 6.615.
    EXPECT_NEAR(box.x, (2 + 0.7) * 3.5 * 0.7, 1e-12);
    EXPECT_NEAR(box.y, 3.5, 1e-12);
}

}  // namespace
