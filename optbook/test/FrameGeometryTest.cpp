// Where a frame's parts go: the length extension, the borders and bars at a scale, the page preview.
#include <gtest/gtest.h>

#include "ge/AcGeConstants.h"
#include "optbook/core/FrameGeometry.h"

namespace {

// The extension is the share of the length that is added: 1/2 of 841 gives 841 + 420.5 = 1261.5,
// and 10/4 of 100 gives 100 + 250 = 350. Text without a slash counts as a plain number, so 0.25 of
// 400 gives 500. Empty text, a non-number and a zero or missing denominator add nothing.
TEST(FrameGeometry, ExtensionsReadNumeratorAndDenominatorAsNumbers)
{
    struct Case {
        const wchar_t* extension;
        double length, extended;
    } cases[] = {
        {L"1/2", 841, 1261.5}, {L"1", 841, 1682},  {L"", 841, 841},   {L"3/4", 594, 1039.5}, {L"1/10", 841, 925.1},
        {L"10/4", 100, 350},   {L"1/0", 841, 841}, {L"1/", 841, 841}, {L"0.25", 400, 500},   {L"x", 841, 841},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.extended, ApplyExtension(c.extension, c.length), 1e-9) << c.length << " " << c.extension;
}

// Compares x and y only, as the layouts are flat; `what` names the failing case.
void ExpectPoint(const AcGePoint3d& want, const AcGePoint3d& got, const char* what)
{
    EXPECT_NEAR(want.x, got.x, 1e-9) << what;
    EXPECT_NEAR(want.y, got.y, 1e-9) << what;
}

// Margins scale with the sheet and the corner is added afterwards: in the moved case the inner
// border starts at 10 + 25 * 0.5 = 22.5 and 20 + 10 * 0.5 = 25. The title bar sits at the lower
// right of the inner border. The sign-off bar sits at the upper left with a quarter turn in
// landscape, and at the upper right without a turn in portrait.
TEST(FrameGeometry, BordersAndBarsOfAFrameAtItsScale)
{
    const FrameSheet landscape{841, 594, 25, 10, 10, 10};
    // Portrait as the page hands it over: the sides and the binding and top margins swapped.
    const FrameSheet portrait{594, 841, 10, 10, 25, 10};
    struct Case {
        const char* what;
        FrameSheet sheet;
        double scale;
        AcGePoint3d corner;
        bool portrait;
        AcGePoint3d outerFar, innerLow, innerHigh, title, sign;
        double signRotation;
    } cases[] = {
        {"A1 landscape 1:100",
         landscape,
         100,
         {0, 0, 0},
         false,
         {84100, 59400, 0},
         {2500, 1000, 0},
         {83100, 58400, 0},
         {83100, 1000, 0},
         {2500, 58400, 0},
         AcGe::kPi / 2},
        {"A1 portrait 1:100",
         portrait,
         100,
         {0, 0, 0},
         true,
         {59400, 84100, 0},
         {1000, 1000, 0},
         {58400, 81600, 0},
         {58400, 1000, 0},
         {58400, 81600, 0},
         0},
        {"half size, moved",
         landscape,
         0.5,
         {10, 20, 0},
         false,
         {430.5, 317, 0},
         {22.5, 25, 0},
         {425.5, 312, 0},
         {425.5, 25, 0},
         {22.5, 312, 0},
         AcGe::kPi / 2},
    };
    for (const Case& c : cases) {
        const FrameLayout f = LayOutFrame(c.sheet, c.scale, c.corner, c.portrait);
        ExpectPoint(c.corner, f.outer[0], c.what);
        ExpectPoint(c.outerFar, f.outer[2], c.what);
        // With the checks on corners 0 and 2, this fixes the order: 1 lies below or above 2 at the
        // same x, and 3 shares its y.
        EXPECT_NEAR(f.outer[1].x, f.outer[2].x, 1e-9) << c.what;
        EXPECT_NEAR(f.outer[3].y, f.outer[2].y, 1e-9) << c.what;
        ExpectPoint(c.innerLow, f.innerLow, c.what);
        ExpectPoint(c.innerHigh, f.innerHigh, c.what);
        ExpectPoint(c.title, f.titleAt, c.what);
        ExpectPoint(c.sign, f.signAt, c.what);
        EXPECT_DOUBLE_EQ(c.signRotation, f.signRotation) << c.what;
    }
}

// The preview works at scale 1 from the origin. Its square view has the longer side as base:
// centre 841 / 2 = 420.5, field 841 * 1.05 = 883.05.
TEST(FrameGeometry, PreviewUsesFixedMarginsAndAFieldAroundTheLongerSide)
{
    const FramePreviewLayout l = LayOutPreview(841, 594, false);
    EXPECT_DOUBLE_EQ(420.5, l.centre);
    EXPECT_DOUBLE_EQ(883.05, l.field);
    ExpectPoint({841, 594, 0}, l.outer[2], "landscape sheet");
    ExpectPoint({25, 10, 0}, l.inner[0], "landscape inner");
    ExpectPoint({831, 584, 0}, l.inner[2], "landscape inner");
    ExpectPoint({831, 10, 0}, l.titleAt, "landscape title");
    ExpectPoint({25, 584, 0}, l.signAt, "landscape sign-off");
    EXPECT_DOUBLE_EQ(AcGe::kPi / 2, l.signRotation);

    // The sizes are passed unturned and the flag does the swap, unlike LayOutFrame, which gets a
    // sheet already turned. The 25 margin moves to the top, so the inner border ends at 594 - 10 =
    // 584 and 841 - 25 = 816.
    const FramePreviewLayout p = LayOutPreview(841, 594, true);
    ExpectPoint({594, 841, 0}, p.outer[2], "portrait sheet");
    ExpectPoint({10, 10, 0}, p.inner[0], "portrait inner");
    ExpectPoint({584, 816, 0}, p.inner[2], "portrait inner");
    ExpectPoint({584, 10, 0}, p.titleAt, "portrait title");
    ExpectPoint({584, 816, 0}, p.signAt, "portrait sign-off");
    EXPECT_DOUBLE_EQ(0, p.signRotation);
}

}  // namespace
