/*
 * Checks where hatch pattern lines come from: acgiPatternFromFile reads one named pattern from the
 * text of a pattern file, and acgiNamedHatchPattern gives a pattern already turned and scaled for
 * a hatch. Both report an unknown name as an empty list.
 */
#include "render/AcGiRenderPatterns.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The three bad lines stand under TICKS, so a reader that kept one of them would return more than
// one line for it.
const char* const kFile = ";; two patterns\n"
                          "*TICKS, ticks and a dotted row\n"
                          "90, 1,2, 0.5,3, 2,-1,0,-1 ; a comment\n"
                          "0, 0,0, 0\n"        // too few numbers
                          "0, 0,0, 0,1, x\n"   // not a number
                          "0, 0,0, 0,1e999\n"  // not finite
                          "*Other\n"
                          "0, 0,0, 0,4\n";

TEST(AcGiRenderPatterns, PatternFilesGiveTheirLinesWithOffsetsTurnedAlongEachLine)
{
    // Names match without regard to case, and the unusable lines are skipped without losing the
    // good one.
    const std::vector<AcGiHatchPatternLine> ticks = acgiPatternFromFile(kFile, L"ticks");
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0].angle, M_PI / 2, 1e-12);
    EXPECT_TRUE(ticks[0].base.isEqualTo(AcGePoint2d(1, 2)));
    // 0.5 along the upright line is up, 3 across it is to the left.
    EXPECT_TRUE(ticks[0].offset.isEqualTo(AcGeVector2d(-3, 0.5)));
    EXPECT_EQ(ticks[0].dashes, (std::vector<double>{2, -1, 0, -1}));
    EXPECT_EQ(acgiPatternFromFile(kFile, L"OTHER").size(), 1u);
    EXPECT_TRUE(acgiPatternFromFile(kFile, L"MISSING").empty());
    EXPECT_TRUE(acgiPatternFromFile(kFile, L"草地").empty());
}

TEST(AcGiRenderPatterns, PlainLinePatternsFollowTheHatchAngleAndScale)
{
    const std::vector<AcGiHatchPatternLine> line = acgiNamedHatchPattern(L"line", M_PI / 6, 8);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NEAR(line[0].angle, M_PI / 6, 1e-12);
    // The lines of LINE are 1/8 apart, so scale 8 makes the step 1; the next check shows that it
    // stays square to the turned line.
    EXPECT_NEAR(line[0].offset.length(), 1.0, 1e-12);
    EXPECT_NEAR(line[0].offset.dotProduct(AcGeVector2d(std::cos(M_PI / 6), std::sin(M_PI / 6))), 0.0, 1e-12);
    const std::vector<AcGiHatchPatternLine> ansi = acgiNamedHatchPattern(L"ANSI31", 0, 1);
    ASSERT_EQ(ansi.size(), 1u);
    // The pattern brings its own 45 degrees even at hatch angle 0.
    EXPECT_NEAR(ansi[0].angle, M_PI / 4, 1e-12);
    EXPECT_EQ(acgiNamedHatchPattern(L"NET", 0, 1).size(), 2u);
    EXPECT_TRUE(acgiNamedHatchPattern(L"NO-SUCH", 0, 1).empty());
    // A scale of zero would put all lines on top of each other, so it gives no pattern.
    EXPECT_TRUE(acgiNamedHatchPattern(L"LINE", 0, 0).empty());
}

}  // namespace
