/*
 * Checks the site indicator table at three levels: the rows computed from plain figures, the table
 * K37_JJZB draws from a picked site, and the helpers that sum road areas and draw one cell. The
 * command tests put buildings, a lawn or a net site into the drawing, script the dialog, and then
 * find each quantity again by the position of its text. Those positions hold for scale 1 with the
 * table at the origin, so a table drawn elsewhere has to be shifted back first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "building/core/Indicators.h"
#include "building/site/SiteFigures.h"
#include "building/test/BuildingSession.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Utf8.h"

namespace {

TEST(Indicators, RowsFromTheFigures)
{
    BuildingFigures b;
    // On a site of 10000 the floor area gives 1190 / 10000 = 0.119, shown as 0.12 in row 13, the
    // footprint gives 1.19 percent in row 14, and the 3000 gives 30.00 percent in row 15. Row 4 is
    // cut to a whole number, 34, while row 5 keeps the decimals, 34.71.
    b.residentialFloorArea = b.totalFloorArea = 1190;
    b.residentialFootprint = b.totalFootprint = 119;
    b.averageFloors = 10;
    const std::vector<JJZBITEM> rows = IndicatorRows(10000, 2500, 3000, b);
    ASSERT_EQ(16u, rows.size());
    const wchar_t* expected[16] = {L"1.00", L"1.00",  L"0.25",  L"9",   L"34",   L"34.71", L"1190.0", L"1190.0",
                                   L"0.0",  L"119.0", L"119.0", L"0.0", L"10.0", L"0.12",  L"1.19",   L"30.00"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(CString(expected[i]), rows[i].quantity) << i;
    EXPECT_EQ(CString(L" 1.规划净用地面积"), rows[1].item);
    EXPECT_EQ(CString(L"户(套)"), rows[3].unit);
    EXPECT_EQ(CString(L""), rows[13].unit);
    // No buildings; a site of no area gives "-" for its ratios.
    const std::vector<JJZBITEM> none = IndicatorRows(10000, 0, 0, BuildingFigures());
    for (int i : {5, 13, 14}) EXPECT_EQ(CString(L"0.00"), none[i].quantity) << i;
    for (int i : {3, 4}) EXPECT_EQ(CString(L"0"), none[i].quantity) << i;
    for (int i = 6; i <= 12; ++i) EXPECT_EQ(CString(L"0.0"), none[i].quantity) << i;
    const std::vector<JJZBITEM> empty = IndicatorRows(0, 0, 0, BuildingFigures());
    // These four rows divide by the site area, so with an area of 0 they have no value to show.
    for (int i : {5, 13, 14, 15}) EXPECT_EQ(CString(L"-"), empty[i].quantity) << i;
    // Updated against a smaller net site.
    std::vector<CString> q;
    for (const JJZBITEM& row : rows) q.push_back(row.quantity);
    // The update works in place on the texts as shown, not on the figures behind them. Row 2
    // becomes 1.00 - 0.50 = 0.50, and row 5 becomes 34 / 0.50 = 68.00, not twice the earlier
    // 34.71. Rows 13 and 14 become 1190 / 5000 = 0.24 and 119 / 5000 = 2.38 percent.
    q[1] = L"0.50";
    UpdateIndicators(q);
    EXPECT_EQ(CString(L"0.50"), q[2]);
    EXPECT_EQ(CString(L"68.00"), q[5]);
    EXPECT_EQ(CString(L"0.24"), q[13]);
    EXPECT_EQ(CString(L"2.38"), q[14]);
    q[1] = L"0";
    UpdateIndicators(q);
    EXPECT_EQ(CString(L"-"), q[5]);
}

class IndicatorTable : public BuildingSession {
protected:
    // The road class has to be registered before the class hierarchy is built, or roads could not
    // be recognised by their class in the drawing.
    void SetUp() override
    {
        BuildingSession::SetUp();
        Zph_Road::rxInit();
        acrxBuildClassHierarchy();
        g_Optbook.drawScale = _T("1");
        g_Optbook.textHeight = _T("3.0");
        g_Optbook.unitConversion = 0;
    }
    // The millimetre test sets the unit to 1, and later tests expect metres.
    void TearDown() override
    {
        g_Optbook.unitConversion = 0;
        BuildingSession::TearDown();
    }
    // Makes a building with a rectangular outline whose lower left corner is (x, y), straight
    // through the entity and without the command.
    void Building(double x, double y, double w, double h, int floors, const wchar_t* type)
    {
        const AcDbObjectId outline = AddOutline(AcGePoint2dArray{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
        DistBuilding* pBuilding = new DistBuilding();
        pBuilding->setDatabaseDefaults();
        {
            AcDbObjectPointer<AcDbPolyline> pl(outline, AcDb::kForRead);
            pBuilding->set(pl.object());
        }
        // The outline only served to give the building its shape. Left in place it would upset the
        // polyline counts that the tests compare with the frames of the table.
        DeleteEnt(outline);
        pBuilding->setLayerNum(static_cast<Adesk::UInt16>(floors));
        pBuilding->setBldType(type);
        AcDbObjectId id;
        EXPECT_EQ(1, AddEntToDb(pBuilding, id));
    }
    // The quantity column of the drawn table (scale 1, at the origin): row i's cell centre.
    std::map<int, std::wstring> Quantities()
    {
        std::map<int, std::wstring> q;
        for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
            AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
            const AcGePoint3d p = t->alignmentPoint();
            if (std::fabs(p.x - 100) > 1e-9) continue;
            // Row i has its centre at y = -15 - 6i, so a text at y = -33 gives (-15 + 33) / 6 = 3.
            // Text above row 0 gives a negative number, and the halves of a split cell give a
            // fraction, so both are left out.
            const double row = (-15 - p.y) / 6;
            if (std::fabs(row - std::round(row)) < 1e-9 && row >= 0) q[int(std::round(row))] = TextOf(t.object());
        }
        return q;
    }
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
};

TEST_F(IndicatorTable, SiteFiguresInTheDrawnTable)
{
    const AcDbObjectId site = AddSquare(0, 0, 100);
    // The floor areas are 10 * 11.9 * 10 = 1190 and 10 * 10 * 2 = 200, which makes 1390.0 in row 6
    // and 200.0 in row 8. Row 12 is the plain mean of the floors, (10 + 2) / 2 = 6.0, not weighted
    // by area.
    Building(10, 10, 10, 11.9, 10, L"住宅");
    Building(500, 500, 10, 10, 2, L"商业");  // outside the site, still counted
    // A lawn circle crossing the boundary with its start point inside counts whole.
    CreateLayer(_T("绿化"), _T("草坪"));
    // The circle reaches from x = -5 to x = 15, and its start point (15, 50) is inside the site.
    // Counted whole, its area is 314.16, which is 3.14 percent of 10000.
    AcDbCircle* pLawn = new AcDbCircle(AcGePoint3d(5, 50, 0), AcGeVector3d::kZAxis, 10);
    pLawn->setDatabaseDefaults();
    LayerParam lawnLayer;
    GetLayerParam(_T("绿化"), _T("草坪"), lawnLayer);
    pLawn->setLayer(lawnLayer.layerName);
    AcDbObjectId lawn;
    AddEntToDb(pLawn, lawn);
    ASSERT_TRUE(RunAndSay({L"K37_JJZB", Pick(site), L"<dialog click 2052>", L"0,-200", L"<dialog cancel>"}));
    // Drawn at (0,-200): shift the rows back.
    for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForWrite);
        t->setAlignmentPoint(t->alignmentPoint() + AcGeVector3d(0, 200, 0));
    }
    std::map<int, std::wstring> q = Quantities();
    EXPECT_EQ(L"1.00", q[0]);
    EXPECT_EQ(L"9", q[3]);
    EXPECT_EQ(L"34", q[4]);
    EXPECT_EQ(L"34.71", q[5]);
    EXPECT_EQ(L"1390.0", q[6]);
    EXPECT_EQ(L"200.0", q[8]);
    EXPECT_EQ(L"6.0", q[12]);
    EXPECT_EQ(L"3.14", q[15]);
    LayerParam layer;
    GetLayerParam(_T("小区建筑"), _T("经济指标表"), layer);
    EXPECT_EQ(layer.layerName, LayerOf(EntitiesOf(L"TEXT")[0]));
    // The header and 16 rows of four framed cells, beside the site's outline.
    EXPECT_EQ(17 * 4 + 1, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(CString(L"0"), CurrentLayer());
}

TEST_F(IndicatorTable, ANoteEditedInPlaceIsDrawnInTwoLines)
{
    const AcDbObjectId site = AddSquare(0, 0, 100);
    ASSERT_TRUE(RunAndSay({L"K37_JJZB", Pick(site), L"<dialog cell 123 3 3 dblclick>", L"<dialog type 0 上行*下行>",
                           L"<dialog key 0 enter>", L"<dialog click 2052>", L"0,0", L"<dialog cancel>"}));
    std::map<std::wstring, AcGePoint3d> texts;
    for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
        texts[TextOf(t.object())] = t->alignmentPoint();
    }
    // Indexing the map with a missing text would add it at the origin and hide the real failure,
    // so both texts are required first.
    ASSERT_EQ(1u, texts.count(L"上行"));
    ASSERT_EQ(1u, texts.count(L"下行"));
    EXPECT_NEAR(texts[L"上行"].x, texts[L"下行"].x, 1e-9);
    // Row 3's cell: its two halves.
    EXPECT_NEAR(-15 - 3 * 6 + 1.5, texts[L"上行"].y, 1e-9);
    EXPECT_NEAR(-15 - 3 * 6 - 1.5, texts[L"下行"].y, 1e-9);
}

TEST_F(IndicatorTable, MeasuringAndUpdatingInAMillimetreDrawing)
{
    g_Optbook.unitConversion = 1;
    // A side of 100000 mm is 100 m, so the site has 10000 square metres, or 1.00 hectare, and the
    // net square a quarter of that.
    const AcDbObjectId site = AddSquare(0, 0, 100000);
    const AcDbObjectId net = AddSquare(0, 0, 50000);
    // Row 5 cannot be measured, so the first click on 308 ends with a message and takes no pick.
    // Row 1 can, and its click takes the net square. Button 309 then updates the rows that depend
    // on it, giving 1.00 - 0.25 = 0.75 in row 2.
    ASSERT_TRUE(RunAndSay({L"K37_JJZB", Pick(site), L"<dialog select 123 5>", L"<dialog click 308>",
                           L"<dialog select 123 1>", L"<dialog click 308>", Pick(net), L"<dialog click 309>",
                           L"<dialog click 2052>", L"0,0", L"<dialog cancel>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"请选择总用地或代征用地"));
    std::map<int, std::wstring> q = Quantities();
    EXPECT_EQ(L"1.00", q[0]);
    EXPECT_EQ(L"0.25", q[1]);
    EXPECT_EQ(L"0.75", q[2]);
}

TEST_F(IndicatorTable, MeasuringADrawnOutlineErasesIt)
{
    const AcDbObjectId site = AddSquare(0, 0, 100);
    ASSERT_TRUE(RunAndSay({L"K37_JJZB", Pick(site), L"<dialog select 123 1>", L"<dialog click 308>", L"D", L"0,0",
                           L"50,0", L"50,50", L"0,50", L"", L"<dialog click 2052>", L"0,0", L"<dialog cancel>"}));
    // The complaint about needing a point or a keyword must be absent, which shows that D was
    // accepted as the choice to draw.
    EXPECT_EQ(std::wstring::npos, Transcript().find(L"需要点或选项关键字"));
    EXPECT_EQ(L"0.25", Quantities()[1]);
    // The site and the table as without the measure: the drawn outline is gone.
    EXPECT_EQ(17 * 4 + 1, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(IndicatorTable, RoadsCountWithBothEndsInsideAndCellsSplitAtAStar)
{
    const AcDbObjectId site = AddSquare(0, 0, 100);
    // The first road runs from (20, 50) to (80, 50) inside the site, the second from (20, 80) to
    // (150, 80) and so ends outside it.
    for (double x1 : {80.0, 150.0}) {
        Zph_Road* pRoad = new Zph_Road();
        AcDbPolyline* pPath = new AcDbPolyline();
        pPath->addVertexAt(0, AcGePoint2d(20, x1 == 80.0 ? 50 : 80));
        pPath->addVertexAt(1, AcGePoint2d(x1, x1 == 80.0 ? 50 : 80));
        pRoad->set(pPath);
        // The path is only a source for the road's shape and never enters the drawing, so it has
        // to be freed here.
        delete pPath;
        pRoad->setDatabaseDefaults();
        AcDbObjectId id;
        ASSERT_EQ(1, AddEntToDb(pRoad, id));
    }
    double roads = 0;
    SumRoadArea(site, roads);
    // The width is not set by this test, so the area is only held between that of a road 1 wide
    // and one 100 wide.
    EXPECT_GT(roads, 60.0);
    EXPECT_LT(roads, 60.0 * 100);
    // The one inside alone: a road of 60 long.
    double alone = 0;
    {
        AcDbObjectIdArray ids = EntitiesOf(L"VX_ROAD");
        ASSERT_EQ(2, ids.length());
        // The crossing road was added second. If the sum is the same to the last bit without it,
        // it had contributed nothing before.
        DeleteEnt(ids[1]);
        SumRoadArea(site, alone);
    }
    EXPECT_EQ(roads, alone);

    DrawTableCell(AcGePoint3d(0, 0, 0), 40, 6, L"上行*下行", 3, AcDbObjectId());
    std::map<double, std::wstring> byY;
    for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
        byY[t->alignmentPoint().y] = TextOf(t.object());
    }
    // The cell hangs down from the given corner with a height of 6, so its halves are centred at
    // 1.5 and 4.5 below it.
    EXPECT_EQ(L"上行", byY[-1.5]);
    EXPECT_EQ(L"下行", byY[-4.5]);
}

}  // namespace
