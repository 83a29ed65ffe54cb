/*
 * Checks the geometry of hatch patterns without a database or an image. acgiHatchPatternSegments
 * takes closed loops, a hatch style and families of parallel lines, and gives back the pieces that
 * lie in the hatched area. The tests add up lengths, follow the dash cycle and feed in families
 * that must give nothing or at least come to an end.
 */
#include "render/AcGiRenderHatch.h"

#include "db/AcDbHatch.h"
#include "ge/AcGeConstants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Loop = std::vector<AcGePoint2d>;

// The first corner is repeated at the end, so the loop is explicitly closed.
Loop square(double x0, double y0, double size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
}

double length(const AcGiHatchSegment& s) { return s[0].distanceTo(s[1]); }

// The offset is the step from one line to the next, turned a quarter left of the line's direction:
// angle 0 with spacing 10 gives (0, 10).
AcGiHatchPatternLine family(double angle, double spacing, std::vector<double> dashes = {})
{
    AcGiHatchPatternLine l;
    l.angle = angle;
    l.offset.set(-std::sin(angle) * spacing, std::cos(angle) * spacing);
    l.dashes = std::move(dashes);
    return l;
}

TEST(AcGiRenderHatch, PatternLinesFillTheAreaTheStyleChooses)
{
    // A 100 square with a 40 island holding a 10 island; horizontal lines 10 apart at y = 5, 15, ... 95.
    const std::vector<Loop> loops = {square(0, 0, 100), square(30, 30, 40), square(42, 42, 10)};
    AcGiHatchPatternLine horizontal = family(0, 10);
    horizontal.base.set(0, 5);
    struct Case {
        int style;
        double total;  // drawn length: outer area 100 wide, islands cut out by the style
    } cases[] = {
        {AcDbHatch::kNormal, 10 * 100 - 4 * 40 + 1 * 10},  // the innermost island is hatched again
        {AcDbHatch::kOuter, 10 * 100 - 4 * 40},
        {AcDbHatch::kIgnore, 10 * 100},
    };
    for (const Case& c : cases) {
        double total = 0;
        for (const AcGiHatchSegment& s : acgiHatchPatternSegments(loops, c.style, {horizontal})) {
            total += length(s);
            for (const AcGePoint2d& p : s) {
                EXPECT_TRUE(p.x >= -1e-9 && p.x <= 100 + 1e-9 && p.y > 0 && p.y < 100) << c.style;
                EXPECT_NEAR(std::fmod(p.y, 10.0), 5.0, 1e-9);
            }
        }
        EXPECT_NEAR(total, c.total, 1e-6) << c.style;
    }
}

TEST(AcGiRenderHatch, DashesGapsAndDotsRepeatFromTheBasePoint)
{
    // One line at y = 5 across a 100 wide loop: dash 3, gap 2, dot, gap 5 (a period of 10 from x = 0).
    AcGiHatchPatternLine l = family(0, 1000, {3, -2, 0, -5});
    l.base.set(0, 5);
    const std::vector<AcGiHatchSegment> segs = acgiHatchPatternSegments({square(0, 0, 100)}, AcDbHatch::kNormal, {l});
    int dashes = 0, dots = 0;
    for (const AcGiHatchSegment& s : segs) {
        const double x = std::fmod(s[0].x, 10.0);
        if (length(s) < 1e-9) {
            ++dots;
            EXPECT_NEAR(x, 5.0, 1e-9);
        } else {
            ++dashes;
            EXPECT_NEAR(x, 0.0, 1e-9);
            EXPECT_NEAR(length(s), 3.0, 1e-9);
        }
    }
    EXPECT_EQ(dashes, 10);
    EXPECT_EQ(dots, 10);
}

TEST(AcGiRenderHatch, SlantedLinesStayInsideAndDegenerateFamiliesDrawNothing)
{
    const std::vector<Loop> loops = {square(0, 0, 100)};
    const std::vector<AcGiHatchSegment> slanted =
        acgiHatchPatternSegments(loops, AcDbHatch::kNormal, {family(AcGe::kPi / 4, 5)});
    // Across the lines the square measures about 141, so a spacing of 5 gives some 28 lines.
    EXPECT_GT(slanted.size(), 20u);
    for (const AcGiHatchSegment& s : slanted)
        for (const AcGePoint2d& p : s) EXPECT_TRUE(p.x > -1e-9 && p.x < 100 + 1e-9 && p.y > -1e-9 && p.y < 100 + 1e-9);

    AcGiHatchPatternLine along = family(0, 0);
    along.offset.set(7, 0);  // the next line lies on this one
    // This would need twice kAcGiMaxHatchLines lines to cross the square, and such a family is
    // dropped whole, not thinned out.
    const AcGiHatchPatternLine tooFine = family(0, 100.0 / (2 * kAcGiMaxHatchLines));
    AcGiHatchPatternLine broken = family(0, 10);
    broken.base.set(NAN, 0);
    AcGiHatchPatternLine endless = family(0, 10, {INFINITY, -1});
    for (const AcGiHatchPatternLine& l : {along, tooFine, broken})
        EXPECT_TRUE(acgiHatchPatternSegments(loops, AcDbHatch::kNormal, {l}).empty());
    // Only the return matters here: an infinite dash must not keep the dash loop running.
    acgiHatchPatternSegments(loops, AcDbHatch::kNormal, {endless});  // ends
    // A loop of two points encloses no area.
    EXPECT_TRUE(acgiHatchPatternSegments({{{0, 0}, {1, 1}}}, AcDbHatch::kNormal, {family(0, 0.1)}).empty());
}

}  // namespace
