/*
 * Checks the two ways hatch line families are made: acdbPatternFromFile picks a named pattern out
 * of pattern text, and acdbHatchPatternLines gives a standard pattern turned and scaled for one
 * hatch. Both are expected to return an empty list, not an error, when there is nothing to draw.
 */
#include "db/geometry/AcDbHatchPatterns.h"
#include "ge/AcGeConstants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The three malformed lines belong to TICKS, after its good line, so a count of one shows that bad
// lines are dropped and the good one is kept.
const char* const kFile = ";; two patterns\n"
                          "*TICKS, ticks and a dotted row\n"
                          "90, 1,2, 0.5,3, 2,-1,0,-1 ; a comment\n"
                          "0, 0,0, 0\n"        // too few numbers
                          "0, 0,0, 0,1, x\n"   // not a number
                          "0, 0,0, 0,1e999\n"  // not finite
                          "*Other\n"
                          "0, 0,0, 0,4\n";

TEST(HatchPatterns, PatternFilesGiveTheirLinesWithOffsetsTurnedAlongEachLine)
{
    // Asked for in lower case though the text has "*TICKS": names match whatever their case, as
    // OTHER does below.
    const std::vector<AcDbHatchPatternLine> ticks = acdbPatternFromFile(kFile, L"ticks");
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0].angle, AcGe::kPi / 2, 1e-12);
    EXPECT_TRUE(ticks[0].base.isEqualTo(AcGePoint2d(1, 2)));
    // 0.5 along the upright line is up, 3 across it is to the left.
    EXPECT_TRUE(ticks[0].offset.isEqualTo(AcGeVector2d(-3, 0.5)));
    // The text after the semicolon is no part of the line, and the zero dash stays an entry of its
    // own.
    EXPECT_EQ(std::vector<double>(ticks[0].dashes.begin(), ticks[0].dashes.end()), (std::vector<double>{2, -1, 0, -1}));
    EXPECT_EQ(acdbPatternFromFile(kFile, L"OTHER").size(), 1u);
    EXPECT_TRUE(acdbPatternFromFile(kFile, L"MISSING").empty());
    EXPECT_TRUE(acdbPatternFromFile(kFile, L"草地").empty());
}

TEST(HatchPatterns, StandardPatternsFollowTheHatchAngleAndScale)
{
    // At scale 8 the lines lie 1.0 apart, which makes the pattern's own spacing 0.125.
    const std::vector<AcDbHatchPatternLine> line = acdbHatchPatternLines(L"line", AcGe::kPi / 6, 8);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NEAR(line[0].angle, AcGe::kPi / 6, 1e-12);
    EXPECT_NEAR(line[0].offset.length(), 1.0, 1e-12);
    // A zero dot product with the line's direction means the offset is square to the line.
    EXPECT_NEAR(line[0].offset.dotProduct(AcGeVector2d(std::cos(AcGe::kPi / 6), std::sin(AcGe::kPi / 6))), 0.0, 1e-12);
    const std::vector<AcDbHatchPatternLine> ansi = acdbHatchPatternLines(L"ANSI31", 0, 1);
    ASSERT_EQ(ansi.size(), 1u);
    EXPECT_NEAR(ansi[0].angle, AcGe::kPi / 4, 1e-12);
    EXPECT_EQ(acdbHatchPatternLines(L"NET", 0, 1).size(), 2u);
    EXPECT_TRUE(acdbHatchPatternLines(L"NO-SUCH", 0, 1).empty());
    EXPECT_TRUE(acdbHatchPatternLines(L"LINE", 0, 0).empty());
}

}  // namespace
