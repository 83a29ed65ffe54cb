/*
 * Tests the square grid over a region in its two stages: K37_DRAWTFWG draws the grid lines and
 * corner points, and K37_WGCL builds cells from them. The range, the corner ids and the cell ids
 * are stored on the region's outline, while details of a corner or cell sit on its own entity, so
 * the helpers follow ids from the outline downwards. The order matters: a region with its record
 * comes first, then the grid, then the cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/layer/LayerParam.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class SquareGrid : public SoilcalcSession {
protected:
    // The points are taken in the given order, so they must run round the outline; concave shapes
    // are passed in directly and rectangles come through Rectangle.
    AcDbObjectId Region(const AcArray<AcGePoint2d>& points, int number = 1)
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        AcDbObjectId id = AddOutline(points, L"土方区域");
        CTfqy region;
        region.number = number;
        region.SetTo(id);
        return id;
    }
    AcDbObjectId Rectangle(double x0, double y0, double x1, double y1)
    {
        AcArray<AcGePoint2d> points;
        points.append(AcGePoint2d(x0, y0));
        points.append(AcGePoint2d(x1, y0));
        points.append(AcGePoint2d(x1, y1));
        points.append(AcGePoint2d(x0, y1));
        return Region(points);
    }
};

struct Lines {
    // Being sets, these hold a grid line once even when a concave outline cuts it into several
    // pieces; count and pieces keep the separate pieces.
    std::set<double> rows,
        columns;  // y of the horizontal and x of the vertical pieces
    int count = 0;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pieces;
};

Lines GridLines()
{
    Lines lines;
    AcDbObjectIdArray ids = EntitiesOn(L"LINE", L"土方网格");
    for (int i = 0; i < ids.length(); ++i) {
        AcDbLine* pLine = nullptr;
        EXPECT_EQ(acdbOpenObject(pLine, ids[i], AcDb::kForRead), Acad::eOk);
        const AcGePoint3d s = pLine->startPoint(), e = pLine->endPoint();
        pLine->close();
        // Exact comparison is enough because grid lines run parallel to the axes. Whatever is not
        // horizontal is taken as vertical.
        if (s.y == e.y)
            lines.rows.insert(s.y);
        else
            lines.columns.insert(s.x);
        lines.pieces.push_back({s, e});
        CTfBjXDict record;
        EXPECT_EQ(record.GetFrom(ids[i]), 1);
        ++lines.count;
    }
    return lines;
}

// The cell ids come from the list on the outline. A cell entity carries two records, its geometry
// (CTfwgDict1) and the ids of its corner points (CTfwgDict), and the two must agree in number.
// Without a list the result is empty and the test records a failure.
std::vector<TFWG> Cells(AcDbObjectId outline)
{
    std::vector<TFWG> cells;
    AcDbObjectIdArray ids;
    CTfqyDict list;
    EXPECT_EQ(list.GetFrom(outline, ids), 1);
    for (int i = 0; i < ids.length(); ++i) {
        TFWG cell;
        EXPECT_EQ(CTfwgDict1().GetFrom(ids[i], cell), 1);
        AcDbObjectIdArray corners;
        CTfwgDict links;
        EXPECT_EQ(links.GetFrom(ids[i], corners), 1);
        EXPECT_EQ(corners.length(), cell.vertices.length());
        cells.push_back(cell);
    }
    return cells;
}

double AreaSum(const std::vector<TFWG>& cells)
{
    double sum = 0;
    for (const TFWG& cell : cells) sum += cell.area;
    return sum;
}

}  // namespace

TEST_F(SquareGrid, RangeFollowsTheBasePoint)
{
    AcDbObjectId outline = Rectangle(5, 5, 95, 55);
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"20"})) << Transcript();
    CTfqyDict1 range;
    ASSERT_EQ(range.GetFrom(outline), 1);
    EXPECT_EQ(range.spacing, 20);
    // The base point lies outside the outline, below and to the left. The range starts at the base
    // and ends at the outline's own edges, 95 and 55, not at the next full step.
    EXPECT_EQ(range.xMin, 0);
    EXPECT_EQ(range.yMin, 0);
    EXPECT_EQ(range.xMax, 95);
    EXPECT_EQ(range.yMax, 55);
    Lines lines = GridLines();
    // Lines at 0 and 60 would lie outside the outline, so two rows remain, and four columns by the
    // same reasoning.
    EXPECT_EQ(lines.rows, (std::set<double>{20, 40}));
    EXPECT_EQ(lines.columns, (std::set<double>{20, 40, 60, 80}));
    // Corners: 4 vertices, 8 crossings, 12 line ends on the outline.
    CQuYuJdDict corners;
    ASSERT_EQ(corners.GetFrom(outline), 1);
    EXPECT_EQ(corners.ids.length(), 24);
    // The index is the stored corner type: 0 for a vertex of the outline, 1 for a line end on it,
    // 3 for a crossing of two grid lines. As 4 + 12 + 8 already makes 24, type 2 does not occur
    // here.
    int types[4] = {0, 0, 0, 0};
    for (int i = 0; i < corners.ids.length(); ++i) {
        CTfJdDict2 type;
        ASSERT_EQ(type.GetFrom(corners.ids[i]), 1);
        ++types[type.value];
    }
    EXPECT_EQ(types[0], 4);
    EXPECT_EQ(types[1], 12);
    EXPECT_EQ(types[3], 8);
    EXPECT_EQ(EntitiesOn(L"POINT", L"土方区标高点").length(), 24);
}

TEST_F(SquareGrid, SpacingsBeyondTheCellBoundAreRefused)
{
    AcDbObjectId outline = Rectangle(5, 5, 95, 55);
    // 1e-5 would be 4.5·10¹³ cells.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"1e-5"})) << Transcript();
    EXPECT_NE(Transcript().find(L"超过上限1000000个"), std::wstring::npos);
    // The refusal comes before anything is written: neither lines nor a range record are left
    // behind.
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方网格").length(), 0);
    CTfqyDict1 range;
    EXPECT_EQ(range.GetFrom(outline), 0);
    // A spacing of 0.5 m still draws: lines from the outline's lower and left edges on, 100 and 180 of them.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"0.5"})) << Transcript();
    Lines lines = GridLines();
    // The edge at 5 is a multiple of 0.5, so a line falls on it. Rows run 5, 5.5, …, 54.5, which
    // makes 100, and none is drawn on the upper edge at 55.
    EXPECT_EQ(lines.rows.size(), 100u);
    EXPECT_EQ(lines.columns.size(), 180u);
}

TEST_F(SquareGrid, BaseInsideAndSpacingRefused)
{
    AcDbObjectId outline = Rectangle(5, 5, 95, 55);
    // Spacings of 0 and -5 are turned down and asked for again, so one run uses up all three
    // answers and goes on with 20.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"1", L"50,30", L"0", L"-5", L"20"})) << Transcript();
    CTfqyDict1 range;
    ASSERT_EQ(range.GetFrom(outline), 1);
    // With the base inside, the range grows by whole steps both ways: 30 − 2 × 20 = −10 and 30 + 2
    // × 20 = 70, past the outline's 5 and 55.
    EXPECT_EQ(range.yMin, -10);
    EXPECT_EQ(range.yMax, 70);
    EXPECT_EQ(GridLines().rows, (std::set<double>{10, 30, 50}));
}

TEST_F(SquareGrid, ProcessingCoversTheOutlineClockwiseFromTopLeft)
{
    AcDbObjectId outline = Rectangle(5, 5, 95, 55);
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"20", L"K37_WGCL", L""})) << Transcript();
    std::vector<TFWG> cells = Cells(outline);
    // Four columns and two rows of lines divide the rectangle into 5 × 3 cells. Those along the
    // edge are narrower, so it is the sum of the areas that shows full cover.
    EXPECT_EQ(cells.size(), 15u);
    EXPECT_NEAR(AreaSum(cells), 90.0 * 50.0, 1e-6);
    // A cell is found by its position, the middle of its grid square, here the square from 20 to
    // 40 both ways.
    auto inner =
        std::find_if(cells.begin(), cells.end(), [](const TFWG& c) { return c.position == AcGePoint3d(30, 30, 0); });
    ASSERT_NE(inner, cells.end());
    ASSERT_EQ(inner->vertices.length(), 4);
    EXPECT_EQ(inner->vertices[0], AcGePoint3d(20, 40, 0));
    EXPECT_EQ(inner->vertices[1], AcGePoint3d(40, 40, 0));
    EXPECT_EQ(inner->vertices[2], AcGePoint3d(40, 20, 0));
    EXPECT_EQ(inner->vertices[3], AcGePoint3d(20, 20, 0));
    EXPECT_EQ(inner->area, 400);
    EXPECT_EQ(EntitiesOn(L"POINT", L"网格处理点").length(), 15);
}

TEST_F(SquareGrid, LShapeCellsAreClipped)
{
    AcArray<AcGePoint2d> points;
    for (auto p : {AcGePoint2d(5, 5), AcGePoint2d(55, 5), AcGePoint2d(55, 25), AcGePoint2d(25, 25), AcGePoint2d(25, 55),
                   AcGePoint2d(5, 55)})
        points.append(p);
    AcDbObjectId outline = Region(points);
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"20", L"K37_WGCL", L""})) << Transcript();
    std::vector<TFWG> cells = Cells(outline);
    // The L is a 50 × 50 square with 30 × 30 missing at the upper right.
    EXPECT_NEAR(AreaSum(cells), 50.0 * 50.0 - 30.0 * 30.0, 1e-6);
    // The position remains the middle of the uncut grid square, even though 30,30 lies in the
    // notch, outside the region.
    auto notch =
        std::find_if(cells.begin(), cells.end(), [](const TFWG& c) { return c.position == AcGePoint3d(30, 30, 0); });
    ASSERT_NE(notch, cells.end());
    // The notch takes 15 × 15 = 225 from the square of 400. Clockwise from the top left the rest
    // runs 20,40, then 25,40, then the outline's inner corner at 25,25, which is vertex 2 of six.
    EXPECT_NEAR(notch->area, 175, 1e-9);
    ASSERT_EQ(notch->vertices.length(), 6);
    EXPECT_EQ(notch->vertices[2], AcGePoint3d(25, 25, 0));
}

TEST_F(SquareGrid, SixCrossingsGiveThreeInsidePieces)
{
    AcArray<AcGePoint2d> comb;
    // The outline has three teeth, 10 wide, at x 0, 20 and 40, joined below y 10.
    for (auto p : {AcGePoint2d(0, 0), AcGePoint2d(50, 0), AcGePoint2d(50, 30), AcGePoint2d(40, 30), AcGePoint2d(40, 10),
                   AcGePoint2d(30, 10), AcGePoint2d(30, 30), AcGePoint2d(20, 30), AcGePoint2d(20, 10),
                   AcGePoint2d(10, 10), AcGePoint2d(10, 30), AcGePoint2d(0, 30)})
        comb.append(p);
    Region(comb);
    // Base y 5 and spacing 15 put a row at y 20, across the teeth, where it meets the outline six
    // times.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,5", L"15"})) << Transcript();
    Lines lines = GridLines();
    int atTwenty = 0;
    for (const auto& piece : lines.pieces)
        if (piece.first.y == 20 && piece.second.y == 20) {
            ++atTwenty;
            // Pieces inside the teeth have their middles at 5, 25 and 45; a piece drawn across a
            // gap would have it at 15 or 35.
            const double mid = (piece.first.x + piece.second.x) / 2;
            EXPECT_TRUE(mid == 5 || mid == 25 || mid == 45) << mid;
        }
    EXPECT_EQ(atTwenty, 3);
}

TEST_F(SquareGrid, NoRegionOrNoGrid)
{
    // With no region to work on, the command ends before its first prompt, so the script gives no
    // answers.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG"}));
    EXPECT_NE(Transcript().find(L"\n请先绘制土方区域"), std::wstring::npos);
    AcDbObjectId outline = Rectangle(5, 5, 95, 55);
    // Here the region exists but has no grid. The command still ends normally and leaves neither a
    // cell list nor points.
    ASSERT_TRUE(Run({L"K37_WGCL", L""})) << Transcript();
    AcDbObjectIdArray ids;
    EXPECT_EQ(CTfqyDict().GetFrom(outline, ids), 0);
    EXPECT_EQ(EntitiesOn(L"POINT", L"网格处理点").length(), 0);
}
