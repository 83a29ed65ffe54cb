/*
 * Checks the labels put on buildings: floor counts shown as rows of dots or as text by
 * DIMLAYERNUM, and circled numbers by K37_JZBH, together with the helpers for dot cells, table
 * text and scaling. Here a building is a closed outline on the outline layer that carries a record
 * with its floor count. The command tests make such outlines first, run the command with points
 * inside them, and take whatever polylines come after the outlines to be dots.
 */
#include <gtest/gtest.h>

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/settings/DistOptbook.h"
#include "building/core/FloorDots.h"
#include "building/core/TableText.h"
#include "building/test/BuildingSession.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

class Labels : public BuildingSession {
protected:
    // The outline layer is made here because Outline puts its squares on it before a command has
    // run.
    void SetUp() override
    {
        BuildingSession::SetUp();
        g_Optbook.drawScale = _T("1");
        g_Optbook.textHeight = _T("3.0");
        CreateLayer(_T("小区"), _T("建筑轮廓线"));
    }
    void TearDown() override
    {
        g_Optbook.drawScale = _T("1");
        BuildingSession::TearDown();
    }
    // A square outline around (cx, 0) on the outline layer whose building record has the floors.
    AcDbObjectId Outline(double cx, int floors, bool recorded = true)
    {
        const AcDbObjectId id = AddSquare(cx - 10, -10, 20, SiteLayer(L"建筑轮廓线"));
        if (recorded) {
            CJzData record;
            record.int4 = floors;
            record.SetTo(id);
        }
        return id;
    }
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
    // The polylines made since the outlines: the dots.
    AcDbObjectIdArray Dots(int outlines)
    {
        AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE"), dots;
        for (int i = outlines; i < all.length(); ++i) dots.append(all[i]);
        return dots;
    }
};

TEST(FloorDots, RowsOfTheRoundedUpSquareRoot)
{
    // The columns are the square root rounded up, and the rows follow from filling them: 10 floors
    // need 4 columns, which gives rows of 4, 4 and 2. The last row may be short, as with 17 floors
    // in 5 columns.
    const struct {
        int floors, columns, rows;
    } rows[] = {{5, 3, 2}, {9, 3, 3}, {1, 1, 1}, {10, 4, 3}, {16, 4, 4}, {17, 5, 4}};
    for (const auto& row : rows) {
        const auto cells = FloorDotCells(row.floors);
        ASSERT_EQ(size_t(row.floors), cells.size());
        int columns = 0, lastRow = 0;
        for (const auto& [k, r] : cells) {
            columns = std::max(columns, k + 1);
            lastRow = std::max(lastRow, r);
        }
        EXPECT_EQ(row.columns, columns) << row.floors;
        EXPECT_EQ(row.rows, lastRow + 1) << row.floors;
    }
    EXPECT_TRUE(FloorDotCells(0).empty());
    // A cell is a column and a row, both from 0. With 3 columns the third dot ends the first row
    // and the fourth starts the next.
    EXPECT_EQ(std::make_pair(2, 0), FloorDotCells(5)[2]);
    EXPECT_EQ(std::make_pair(0, 1), FloorDotCells(5)[3]);
}

TEST_F(Labels, TableTextInTheSystemStyleAlignedOnThePoint)
{
    AcDbObjectId id;
    // The last two numbers are the horizontal and vertical alignment, here centred and middle.
    // Text aligned this way is placed by its alignment point, which is why that point is checked.
    AddTableText(AcGePoint3d(10, 20, 0), _T("总用地"), id, 3.5, 1, 2);
    AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, text.openStatus());
    EXPECT_EQ(3.5, text->height());
    EXPECT_EQ(kTextCenter, text->horizontalMode());
    EXPECT_EQ(kTextVertMid, text->verticalMode());
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(10, 20, 0)));
    EXPECT_EQ(255, text->colorIndex());
    EXPECT_EQ(1.0, text->widthFactor());
    AcDbObjectId style;
    GetTextStyleId(_T("_ZPH_TEXT"), style);
    EXPECT_EQ(style, text->textStyle());
    // Scaling about a point; a factor of 1 and an empty list change nothing.
    const AcDbObjectId line = AddLine(1, 0, 3, 0);
    // The end at x = 3 moves to 1 + (3 - 1) * 2 = 5, while the start lies on the base point and
    // stays.
    ScaleEntities(AcDbObjectIdArray{line}, 2, AcGePoint3d(1, 0, 0));
    ScaleEntities(AcDbObjectIdArray{line}, 1, AcGePoint3d(7, 7, 0));
    ScaleEntities(AcDbObjectIdArray(), 5, AcGePoint3d(0, 0, 0));
    AcDbObjectPointer<AcDbLine> scaled(line, AcDb::kForRead);
    EXPECT_TRUE(scaled->endPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST_F(Labels, FloorDotsRowByRowAndTextWithT)
{
    Outline(0, 5);
    Outline(40, 9);
    Outline(80, 0);
    ASSERT_TRUE(RunAndSay({L"DIMLAYERNUM", L"0,0", L"40,0", L"80,0", L""}));
    const AcDbObjectIdArray dots = Dots(3);
    // 5 dots for the first outline, 9 for the second and none for the one with 0 floors.
    ASSERT_EQ(14, dots.length());
    // 5 floors: 3 + 2 discs of radius 1 centred at (0.5 + 2k, -2r).
    const AcGePoint2d firsts[] = {{0, 0}, {2, 0}, {4, 0}, {0, -2}, {2, -2}};
    for (int i = 0; i < 5; ++i) {
        AcDbObjectPointer<AcDbPolyline> dot(dots[i], AcDb::kForRead);
        ASSERT_EQ(2u, dot->numVerts());
        EXPECT_TRUE(dot->isClosed());
        AcGePoint2d a, b;
        dot->getPointAt(0, a);
        dot->getPointAt(1, b);
        EXPECT_TRUE(a.isEqualTo(firsts[i])) << i;
        EXPECT_TRUE(b.isEqualTo(firsts[i] + AcGeVector2d(1, 0))) << i;
        double bulge = 0, width = 0;
        dot->getBulgeAt(0, bulge);
        dot->getConstantWidth(width);
        // Two half circles with a bulge of 1 between points 1 apart form a circle of radius 0.5.
        // The line width of 1 reaches 0.5 to either side of it, which fills a disc of radius 1
        // without a hatch.
        EXPECT_EQ(1.0, bulge);
        EXPECT_EQ(1.0, width);
        EXPECT_EQ(SiteLayer(L"建筑轮廓线"), LayerOf(dots[i]));
    }
    EXPECT_EQ(CString(L"0"), CurrentLayer());
    // "T": text for the rest of the run; a point outside every outline ends it.
    ASSERT_TRUE(RunAndSay({L"DIMLAYERNUM", L"T", L"0,0", L"200,200"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n没有包含该点的建筑:"));
    const AcDbObjectIdArray texts = EntitiesOf(L"TEXT");
    ASSERT_EQ(1, texts.length());
    AcDbObjectPointer<AcDbText> text(texts[0], AcDb::kForRead);
    EXPECT_EQ(L"5F", TextOf(text.object()));
    EXPECT_EQ(3.0, text->height());
}

TEST_F(Labels, OutlinesWithoutTheRecordAreNoBuildings)
{
    Outline(0, 5, false);
    // The point lies inside an outline on the right layer, so the missing record is the one thing
    // that can rule it out.
    ASSERT_TRUE(RunAndSay({L"DIMLAYERNUM", L"0,0"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n没有包含该点的建筑:"));
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Labels, CircledNumberRingsTheTextsLargerExtent)
{
    // At a scale of 2 the text height of 3.0 becomes 6.0 in the drawing.
    g_Optbook.drawScale = _T("2");
    ASSERT_TRUE(RunAndSay({L"K37_JZBH", L"<dialog set 2151 12#楼>", L"<dialog check 311>", L"<dialog ok>", L"5,5"}));
    const AcDbObjectIdArray texts = EntitiesOf(L"TEXT"), circles = EntitiesOf(L"CIRCLE");
    ASSERT_EQ(1, texts.length());
    ASSERT_EQ(1, circles.length());
    AcGePoint3d maxPoint, minPoint;
    // The largest corner comes first in this call and the smallest second. Swapped, the radius
    // expected below would be negative.
    ASSERT_EQ(1, GetEntExt(texts[0], maxPoint, minPoint));
    AcDbObjectPointer<AcDbText> text(texts[0], AcDb::kForRead);
    EXPECT_EQ(6.0, text->height());
    AcDbObjectPointer<AcDbCircle> circle(circles[0], AcDb::kForRead);
    // This text is wider than it is tall, so its width sets the radius. The single 8 further down
    // is the opposite case and uses the height.
    EXPECT_NEAR(0.6 * (maxPoint.x - minPoint.x), circle->radius(), 1e-9);
    EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d(5, 5, 0)));
    EXPECT_EQ(SiteLayer(L"建筑轮廓线"), LayerOf(circles[0]));
    // Offered again next time; a single character is taller than wide.
    ASSERT_TRUE(RunAndSay({L"K37_JZBH", L"<dialog set 2151 8>", L"<dialog ok>", L"50,5"}));
    AcDbObjectIdArray after = EntitiesOf(L"CIRCLE");
    ASSERT_EQ(2, after.length());
    ASSERT_EQ(1, GetEntExt(EntitiesOf(L"TEXT")[1], maxPoint, minPoint));
    AcDbObjectPointer<AcDbCircle> second(after[1], AcDb::kForRead);
    EXPECT_NEAR(0.6 * (maxPoint.y - minPoint.y), second->radius(), 1e-9);
}

}  // namespace
