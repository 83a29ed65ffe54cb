// The grid on an outline covers it exactly: over concave outlines, turned grids aligned anywhere and holes cut
// afterwards, the cells' pieces sum to the outline's area less the holes, and every piece has its label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

using Ring = std::vector<AcGePoint2d>;

struct CoverCase {
    const char* id;  // the case: what makes it hard
    Ring outline;
    const wchar_t* angle;  // horizontal angle in degrees, orthogonal grid
    double x, y;           // alignment point
    std::vector<Ring> holes;
    double removed;  // the holes' area within the outline
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.id; }

double RingArea(const Ring& ring)
{
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const AcGePoint2d& a = ring[i];
        const AcGePoint2d& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

AcDbObjectId Outline(const Ring& ring)
{
    AcArray<AcGePoint2d> points;
    for (const AcGePoint2d& p : ring) points.append(p);
    return AddOutline(points);
}

std::wstring Number(double v)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", v);
    return text;
}

// 100 × 60 under a grid turned 10°, aligned on each corner and beside the outline.
Ring Rectangle() { return {{0, 0}, {100, 0}, {100, 60}, {0, 60}}; }

const std::vector<CoverCase> kCases = {
    {"NotchSplittingACellInTwo",
     {{0, 0}, {40, 0}, {40, 40}, {12, 40}, {12, 10}, {8, 10}, {8, 40}, {0, 40}},
     L"0",
     0,
     0,
     {},
     0},
    {"ConcaveLUnderA30DegreeGrid", {{0, 0}, {100, 0}, {100, 45}, {50, 45}, {37, 83}, {0, 83}}, L"30", 3, 7, {}, 0},
    {"HoleStripThroughFourCells",
     {{0, 0}, {40, 0}, {40, 40}, {0, 40}},
     L"0",
     0,
     0,
     {{{8, -5}, {12, -5}, {12, 45}, {8, 45}}},
     160},
    {"HoleThroughAConcaveOutline",
     {{0, 0}, {100, 0}, {100, 45}, {50, 45}, {37, 83}, {0, 83}},
     L"30",
     3,
     7,
     {{{30, 10}, {70, 10}, {70, 14}, {30, 14}}},
     160},
    {"AlignedBottomLeft", Rectangle(), L"10", 0, 0, {}, 0},
    {"AlignedBottomRight", Rectangle(), L"10", 100, 0, {}, 0},
    {"AlignedTopRight", Rectangle(), L"10", 100, 60, {}, 0},
    {"AlignedTopLeft", Rectangle(), L"10", 0, 60, {}, 0},
    {"AlignedAt0And50", Rectangle(), L"10", 0, 50, {}, 0},
    {"AlignedAt90And0", Rectangle(), L"10", 90, 0, {}, 0},
    {"AlignedAt90And50", Rectangle(), L"10", 90, 50, {}, 0},
    {"AlignedOutsideStraight", Rectangle(), L"0", -10, -10, {}, 0},
    {"AlignedOutsideTurned", Rectangle(), L"10", -10, -10, {}, 0},
};

class GridCoverage : public SoilcalcSession, public ::testing::WithParamInterface<CoverCase> {};

}  // namespace

TEST_P(GridCoverage, CellsSumToTheOutlineLessItsHoles)
{
    const CoverCase& c = GetParam();
    {
        const AcDbObjectId outline = Outline(c.outline);
        ASSERT_TRUE(Run({L"K37_TFWG", std::wstring(L"<dialog set 2052 ") + c.angle + L">",
                         L"<dialog set 2056 " + Number(c.x) + L">", L"<dialog set 2055 " + Number(c.y) + L">",
                         L"<dialog ok>", Pick(outline), L""}))
            << Transcript();
        for (const Ring& hole : c.holes) ASSERT_TRUE(Run({L"K37_WGWK", Pick(Outline(hole))})) << Transcript();
        const double expected = RingArea(c.outline) - c.removed;
        const AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
        double total = 0;
        int listed = 0;
        for (int i = 0; i < labels.length(); ++i) {
            AcDbObjectIdArray pieces;
            ASSERT_EQ(CTfwgDict().GetFrom(labels[i], pieces), 1);
            EXPECT_FALSE(pieces.isEmpty());
            for (int k = 0; k < pieces.length(); ++k) {
                const double area = PolylineArea(pieces[k]);
                EXPECT_GT(area, 0.001);
                total += area;
            }
            listed += pieces.length();
        }
        EXPECT_NEAR(total, expected, 1e-6);
        EXPECT_EQ(listed, EntitiesOn(L"LWPOLYLINE", L"土方网格").length());
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, GridCoverage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.id; });
