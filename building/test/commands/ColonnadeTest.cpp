/*
 * Runs K37_HZZL with scripted dialog answers and checks the columns, grid lines and grouping it
 * draws. A rectangular column is a two-point polyline whose length is one side, whose constant
 * width is the other and whose thickness is the height. Dialog values carry over from one run to
 * the next within a test, so later runs change just what differs and their order matters. Counts
 * and indexes likewise include what earlier runs drew.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/test/BuildingSession.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class Colonnade : public BuildingSession {
protected:
    static double Thickness(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
        return p->thickness();
    }
};

TEST_F(Colonnade, DefaultGridOfSixteenColumnsWithItsLines)
{
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog ok>", L"0,0"}));
    const AcDbObjectIdArray columns = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(16, columns.length());
    for (int k = 0; k < 16; ++k) {
        AcDbObjectPointer<AcDbPolyline> p(columns[k], AcDb::kForRead);
        AcGePoint2d a, b;
        p->getPointAt(0, a);
        p->getPointAt(1, b);
        // Columns are created row by row, so k = 6 is row 1, column 2: its centre is (20, 10) and
        // its axis runs from y 8.25 to 11.75.
        const int i = k / 4, j = k % 4;
        EXPECT_NEAR(10.0 * j, a.x, 1e-9);
        EXPECT_NEAR(10.0 * i - 1.75, a.y, 1e-9);
        EXPECT_NEAR(10.0 * i + 1.75, b.y, 1e-9);
        double w = 0;
        p->getConstantWidth(w);
        EXPECT_DOUBLE_EQ(2, w);
        EXPECT_DOUBLE_EQ(3, p->thickness());
        EXPECT_EQ(2, p->colorIndex());
        EXPECT_EQ(CString(L"柱廊"), LayerOf(columns[k]));
    }
    const AcDbObjectIdArray lines = EntitiesOf(L"LINE");
    ASSERT_EQ(8, lines.length());
    for (int k = 0; k < 8; ++k) {
        AcDbObjectPointer<AcDbLine> line(lines[k], AcDb::kForRead);
        EXPECT_EQ(256, line->colorIndex());
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        // The first four lines run along X and the other four along Y. Each goes 5 past the outer
        // columns at 0 and 30, half the spacing of 10.
        if (k < 4) {
            EXPECT_NEAR(-5, s.x, 1e-9);
            EXPECT_NEAR(35, e.x, 1e-9);
            EXPECT_NEAR(10.0 * k, s.y, 1e-9);
        } else {
            EXPECT_NEAR(-5, s.y, 1e-9);
            EXPECT_NEAR(35, e.y, 1e-9);
            EXPECT_NEAR(10.0 * (k - 4), s.x, 1e-9);
        }
    }
    // Sixteen columns and eight lines share one group.
    EXPECT_EQ(24, GroupMembers(lines[0]).length());
}

TEST_F(Colonnade, CirclesOneByOneTurnedAndZeroRows)
{
    ASSERT_TRUE(RunAndSay(
        {L"K37_HZZL", L"<dialog select 285 1>", L"<dialog set 286 1>", L"<dialog set 207 1>", L"<dialog ok>", L"0,0"}));
    AcDbObjectIdArray columns = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(1, columns.length());
    {
        AcDbObjectPointer<AcDbPolyline> disc(columns[0], AcDb::kForRead);
        EXPECT_TRUE(disc->isClosed());
        double b0 = 0, b1 = 0, w = 0;
        disc->getBulgeAt(0, b0);
        disc->getBulgeAt(1, b1);
        disc->getConstantWidth(w);
        // A bulge of 1 is a half circle, so two of them on a closed polyline make the full circle.
        // The half width of 1 exceeds the centre line's radius of 0.75, which fills the disc to
        // its middle.
        EXPECT_DOUBLE_EQ(1, b0);
        EXPECT_DOUBLE_EQ(1, b1);
        AcGePoint2d a, b;
        disc->getPointAt(0, a);
        disc->getPointAt(1, b);
        // Outer diameter: centre line 1.5 plus the width 2.
        EXPECT_NEAR(3.5, a.distanceTo(b) + w, 1e-9);
    }
    // One by one at 90°: the long side along −X; not grouped.
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog select 284 1>", L"<dialog select 285 0>", L"<dialog ok>", L"90",
                           L"50,50", L"60,50", L""}));
    columns = EntitiesOf(L"LWPOLYLINE");
    // The disc from the first run is index 0; the two columns placed here follow it.
    ASSERT_EQ(3, columns.length());
    AcDbObjectPointer<AcDbPolyline> turned(columns[1], AcDb::kForRead);
    AcGePoint2d a, b;
    turned->getPointAt(0, a);
    turned->getPointAt(1, b);
    // Turning by 90° carries the start from 1.75 below the centre to 1.75 right of it, hence 50 +
    // 1.75 and, at the other end, 50 - 1.75.
    EXPECT_NEAR(51.75, a.x, 1e-9);
    EXPECT_NEAR(48.25, b.x, 1e-9);
    EXPECT_NEAR(50, b.y, 1e-9);
    turned.close();
    EXPECT_EQ(0, GroupMembers(columns[1]).length());
    // Rows 0: no columns.
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog select 284 0>", L"<dialog set 286 0>", L"<dialog ok>", L"0,100"}));
    // The count stays at the three columns of the earlier runs.
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Colonnade, LengthsFollowTheDrawingUnitAndThePickedSpacing)
{
    // With the conversion at 1 the same dialog lengths are drawn a thousand times larger: height 3
    // becomes 3000 and spacing 10 becomes 10000.
    g_Optbook.unitConversion = 1;
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog set 286 1>", L"<dialog set 207 2>", L"<dialog ok>", L"0,0"}));
    AcDbObjectIdArray columns = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, columns.length());
    EXPECT_DOUBLE_EQ(3000, Thickness(columns[0]));
    {
        AcDbObjectPointer<AcDbPolyline> second(columns[1], AcDb::kForRead);
        AcGePoint2d a;
        second->getPointAt(0, a);
        EXPECT_NEAR(10000, a.x, 1e-9);
    }
    // Back in metres "3.0" and "10.0"; the column spacing picked as 7.
    g_Optbook.unitConversion = 0;
    // One row and two columns are still set from the first run. The 7 answers the distance prompt
    // opened by the button, and the dialog then returns for its OK.
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog click 2015>", L"7", L"<dialog ok>", L"0,100"}));
    columns = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(4, columns.length());
    EXPECT_DOUBLE_EQ(3, Thickness(columns[2]));
    AcDbObjectPointer<AcDbPolyline> last(columns[3], AcDb::kForRead);
    AcGePoint2d a;
    last->getPointAt(0, a);
    EXPECT_NEAR(7, a.x, 1e-9);
}

TEST_F(Colonnade, AGridBeyondTheBoundOrASpacingThatIsNoNumberDrawsNothing)
{
    // 2000 × 1000 is 2000000 columns, above the bound of 1000000. The script holds no insertion
    // point because the refusal comes before that prompt.
    ASSERT_TRUE(RunAndSay(
        {L"K37_HZZL", L"<dialog select 284 0>", L"<dialog set 286 2000>", L"<dialog set 207 1000>", L"<dialog ok>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"柱廊行数×列数2e+006将画出多于1000000个对象"));
    // A 2 × 2 grid is well within the bound, so here the spacing is what stops the run: 1e999 is
    // too large for a double.
    ASSERT_TRUE(RunAndSay({L"K37_HZZL", L"<dialog set 286 2>", L"<dialog set 207 2>", L"<dialog set 208 inf>",
                           L"<dialog set 209 1e999>", L"<dialog ok>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"列间距\"1e999\"不是有效数值"));
    // Checked after both runs, so neither may have left a column or grid line behind.
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(0, EntitiesOf(L"LINE").length());
}

}  // namespace
