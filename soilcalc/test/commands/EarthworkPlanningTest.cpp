/*
 * Runs the earthwork planning commands with scripted answers and checks what they leave in the
 * drawing and the transcript, from plane optimisation and moving a region to allocation labels,
 * terraces, scarp boundaries, layer clean-up and views. The fixture's helpers place cell labels
 * and region outlines together with their records; the tests then run commands and read entities
 * back by type and layer. PlaneBalance and ScarpSettings are also tested directly, without a
 * command. Several tests run a command again to check what an earlier run stored, so the order of
 * runs matters there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/core/PlaneBalance.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "soilcalc/ui/DyDkDlg.h"

namespace {

class EarthworkPlanning : public SoilcalcSession {
protected:
    // A cell label block on (土方, 土方标注) of the region with its cut and fill.
    void Cell(double x, double y, int number, double cut, double fill)
    {
        CLayer layer(_T("土方"), _T("土方标注"), 1);
        AcDbObjectId ref;
        InsertBlockRef(ImportSectionBlock(), ref, AcGePoint3d(x, y, 0), 1.0, 0);
        CTfwgDict2 record;
        record.number = number;
        // Callers pass the cut as a positive volume, but the record keeps it negative: a cut of 10
        // is stored as -10 beside a positive fill.
        record.cut = -cut;
        record.fill = fill;
        record.SetTo(ref);
    }
    AcDbObjectId Region(double x0, double y0, double x1, double y1, int number)
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        AcDbObjectId id = AddRectangle(x0, y0, x1, y1, L"土方区域");
        CTfqy region;
        region.number = number;
        region.SetTo(id);
        return id;
    }
    static AcGePoint3d Centre(AcDbObjectId id)
    {
        AcDbCircle* pCircle = nullptr;
        EXPECT_EQ(acdbOpenObject(pCircle, id, AcDb::kForRead), Acad::eOk);
        // EXPECT_EQ reports a failed open but does not stop the function, so the null pointer must
        // be caught here.
        if (!pCircle) return AcGePoint3d();
        const AcGePoint3d c = pCircle->center();
        pCircle->close();
        return c;
    }
    bool LayerOff(const CString& name)
    {
        AcDbLayerTable* pTable = nullptr;
        acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForRead);
        AcDbLayerTableRecord* pLayer = nullptr;
        bool off = false;
        // A name that is not in the table leaves off at false, so a missing layer reads as
        // switched on.
        if (pTable->getAt(name, pLayer, AcDb::kForRead) == Acad::eOk) {
            off = pLayer->isOff();
            pLayer->close();
        }
        pTable->close();
        return off;
    }
    static bool Has(const std::vector<std::wstring>& texts, const std::wstring& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// VIEWDIR is the vector from the target to the eye, so a view from above has x = 0 and z = 1, and
// a front view has y = -1.
double ViewDir(int axis)
{
    resbuf rb;
    acedGetVar(_T("VIEWDIR"), &rb);
    return rb.resval.rpoint[axis];
}

}  // namespace

TEST(PlaneBalance, AdjustedVolumesAndTheRatioWithoutFill)
{
    struct Row {
        double fill, cut, borrow, spoil, net, ratio;
    };
    // The net is fill + cut + borrow − spoil with the cut negative: 100 − 400 − 100 = -400 in the
    // fourth row. The ratio there is taken over the cut, -400/400 = -1, because the spoil uses up
    // the fill; in the first row it is 200/300 over the fill. The third row keeps its tiny net but
    // must give ratio 0, and the last shows that no volumes at all give 0 and not a division by
    // zero.
    const Row rows[] = {
        {300, -100, 0, 0, 200, 200.0 / 300},  // the fill is the measure
        {0, 0, 200, 0, 200, 1},               // the borrow is fill still wanting: the plane goes down
        {0, -200.0000001, 200, 0, -1e-7, 0},  // what rounding leaves of a balanced plane
        {100, -400, 0, 100, -400, -1},        // no fill left after the spoil: over the cut, the plane rises
        {0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const PlaneBalance b = PlaneBalance::Of(r.fill, r.cut, r.borrow, r.spoil);
        EXPECT_NEAR(b.net, r.net, 1e-9);
        EXPECT_NEAR(b.ratio, r.ratio, 1e-12);
    }
}

TEST_F(EarthworkPlanning, OptimisationStartsAtTheMeanAndStepsByTheImbalanceOverTheArea)
{
    GriddedRegion(0, 0, 40, 25);
    // The first function gives the natural height at a corner, the second the design height.
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 0; });
    // Flat natural ground: the first plane z = 10 balances at once.
    ASSERT_TRUE(Run({L"K37_TFYH", L""})) << Transcript();
    std::wstring t = Transcript();
    EXPECT_NE(t.find(L"初步优化  平面方程: z = 0.000000 * x + 0.000000 * y + 10.000000"), std::wstring::npos);
    EXPECT_NE(t.find(L"计算了0次"), std::wstring::npos) << hostsys::toUtf8(t);
    // Ground rising 10 % along x (mean 10) with 200 m³ to borrow on 1000 m²: the first plane leaves 200 m³ of
    // fill wanting, the next lies 0.2 lower and balances.
    SetCornerElevations([](double x, double) { return 10 + 0.1 * (x - 20); }, [](double, double) { return 0; });
    g_borrowVolume = _T("200");
    ASSERT_TRUE(Run({L"K37_TFYH", L"1"})) << Transcript();
    t = Transcript();
    // The first calculation finds 200 m³ wanting, the second finds the lowered plane balanced. On
    // this region the net changes by 1000 m³ for each metre of height, so one step of 0.2 is
    // exact.
    EXPECT_NE(t.find(L"计算了2次"), std::wstring::npos) << hostsys::toUtf8(t);
    EXPECT_NE(t.find(L"最终优化平面方程: z = 0.000000 * x + 0.000000 * y + 9.800000"), std::wstring::npos);
}

TEST_F(EarthworkPlanning, SpoilEatingTheFillRaisesThePlaneWithoutNaN)
{
    GriddedRegion(0, 0, 40, 20);
    SetCornerElevations([](double x, double) { return 10 + 0.1 * (x - 20); }, [](double, double) { return 0; });
    // At z = 10 fill and cut are 20 · 20 · 2 / 2 = 400 each; a spoil of 400 leaves no fill.
    g_spoilVolume = _T("400");
    ASSERT_TRUE(Run({L"K37_TFYH", L""})) << Transcript();
    const std::wstring t = Transcript();
    EXPECT_EQ(t.find(L"nan"), std::wstring::npos) << t;
    const std::wstring final = L"最终优化平面方程: z = 0.000000 * x + 0.000000 * y + ";
    const size_t at = t.find(final);
    ASSERT_NE(at, std::wstring::npos) << hostsys::toUtf8(t);
    // The number is read from directly behind the matched text. The final height is left open; it
    // only has to lie above the mean of 10.
    EXPECT_GT(std::wcstod(t.c_str() + at + final.size(), nullptr), 10.0) << hostsys::toUtf8(t);
}

TEST_F(EarthworkPlanning, ARegionNumberThatIsNoneIsRefused)
{
    // The drawing holds no region yet, so the command stops before it asks for a number and needs
    // no answer here.
    ASSERT_TRUE(Run({L"K37_TFYH"})) << Transcript();
    EXPECT_NE(Transcript().find(L"没有定义土方区域"), std::wstring::npos);
    Region(0, 0, 40, 20, 1);
    // Region 1 is the only one drawn, so 7 matches nothing.
    ASSERT_TRUE(Run({L"K37_TFYH", L"7"})) << Transcript();
    EXPECT_NE(Transcript().find(L"输入错误"), std::wstring::npos);
}

TEST_F(EarthworkPlanning, MovingARegionTakesItsGridAlong)
{
    const AcDbObjectId outline = Region(5, 5, 45, 25, 1);
    // Both commands run before the move, so that there are grid points and elevation points for it
    // to take along.
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"20", L"K37_WGCL", L""})) << Transcript();
    // Taken before the move, so that the later comparison shows whether the move added or lost a
    // text.
    const int labels = EntitiesOn(L"TEXT", L"土方区域").length();
    ASSERT_TRUE(Run({L"K37_QYYD", L"", L"<drag 50,20>", L"100,50"})) << Transcript();
    AcDbPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, outline, AcDb::kForRead), Acad::eOk);
    AcGePoint2d first;
    pPline->getPointAt(0, first);
    pPline->close();
    // The first corner goes from (5, 5) to (105, 55), a shift of (100, 50).
    EXPECT_TRUE(first.isEqualTo(AcGePoint2d(105, 55)));
    AcDbObjectIdArray points = EntitiesOn(L"POINT", L"网格处理点");
    ASSERT_FALSE(points.isEmpty());
    for (int i = 0; i < points.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        ASSERT_EQ(acdbOpenObject(pPoint, points[i], AcDb::kForRead), Acad::eOk);
        // The outline ended at x = 45 before the move, so a point beyond 100 must have moved with
        // it.
        EXPECT_GT(pPoint->position().x, 100);
        pPoint->close();
    }
    AcDbObjectIdArray corners = EntitiesOn(L"POINT", L"土方区标高点");
    ASSERT_FALSE(corners.isEmpty());
    AcDbPoint* pCorner = nullptr;
    ASSERT_EQ(acdbOpenObject(pCorner, corners[0], AcDb::kForRead), Acad::eOk);
    EXPECT_GE(pCorner->position().x, 105);
    pCorner->close();
    // The region marker's number stays where it was.
    AcDbObjectIdArray texts = EntitiesOn(L"TEXT", L"土方区域");
    ASSERT_EQ(texts.length(), labels);
    // The grid commands may leave no text on this layer; the position can only be checked where
    // there is one.
    if (labels > 0) {
        AcDbText* pText = nullptr;
        ASSERT_EQ(acdbOpenObject(pText, texts[0], AcDb::kForRead), Acad::eOk);
        EXPECT_LT(pText->position().x, 100);
        pText->close();
    }
}

TEST_F(EarthworkPlanning, AllocationLabelsCarryTheNetVolumeOfTheFirstRegion)
{
    Cell(10, 10, 1, 10, 4);
    Cell(30, 10, 1, 0, 8);
    Cell(70, 10, 1, 50, 0);
    CreateLayer(_T("土方"), _T("调配区域"));
    const AcDbObjectId first = AddRectangle(0, 0, 40, 20);
    const AcDbObjectId second = AddRectangle(20, 0, 80, 20);
    ASSERT_TRUE(Run({L"K37_TPQY", Pick(first), Pick(second), L""})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"调配区域").length(), 2);
    // (10 − 4) + (0 − 8) = −2 in the first; the point at (30, 15) lies in both and labels the first only.
    ASSERT_TRUE(Run({L"K37_QYBZ", L"10,15", L"30,15", L"200,200", L""})) << Transcript();
    std::vector<std::wstring> texts = TextsOn(L"调配区域");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"-2.00");
    // The second region's net would be (0 − 8) + 50 = 42, so -2.00 shows that the first region was
    // taken at the shared point.
    EXPECT_EQ(texts[1], L"-2.00");
    AcDbObjectIdArray labels = EntitiesOn(L"TEXT", L"调配区域");
    CTfTpDimTextDict record;
    ASSERT_EQ(record.GetFrom(labels[1]), 1);
    // The label remembers its region by id, and that must be the first one although the point lies
    // in both.
    EXPECT_EQ(record.region, first);
    // After a recomputation the labels follow.
    Cell(15, 15, 1, 5, 0);
    ASSERT_TRUE(Run({L"K37_BZGX"})) << Transcript();
    texts = TextsOn(L"调配区域");
    EXPECT_EQ(texts[0], L"3.00");
}

TEST_F(EarthworkPlanning, ARightToLeftArrowReadsLeftToRight)
{
    ASSERT_TRUE(Run({L"K37_TFTP", L"100,0", L"40,0", L"350", L""})) << Transcript();
    AcDbObjectIdArray lines = EntitiesOn(L"LWPOLYLINE", L"调配标注");
    ASSERT_EQ(lines.length(), 1);
    AcDbPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, lines[0], AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(pPline->numVerts(), 4u);
    AcGePoint2d tip;
    pPline->getPointAt(3, tip);
    double start = 0, end = 0;
    pPline->getWidthsAt(2, start, end);
    pPline->close();
    // The arrow runs towards smaller x and its tip lies 8 beyond the second picked point, 40 − 8 =
    // 32. The head is the last segment, narrowing from width 3 at vertex 2 to 0 at vertex 3.
    EXPECT_TRUE(tip.isEqualTo(AcGePoint2d(32, 0)));
    EXPECT_EQ(start, 3.0);
    EXPECT_EQ(end, 0.0);
    AcDbObjectIdArray texts = EntitiesOn(L"TEXT", L"调配标注");
    ASSERT_EQ(texts.length(), 2);
    for (int i = 0; i < 2; ++i) {
        AcDbText* pText = nullptr;
        ASSERT_EQ(acdbOpenObject(pText, texts[i], AcDb::kForRead), Acad::eOk);
        const std::wstring text = pText->textStringConst();
        // The line points at 180°, which would put the text upside down; another half turn brings
        // it to 2π, the same as level.
        EXPECT_NEAR(pText->rotation(), 2 * AcGe::kPi, 1e-9);
        // The volume above the line, the haul distance below it.
        if (text == L"350") {
            EXPECT_GT(pText->alignmentPoint().y, 0);
        }
        // The distance is 100 − 40 = 60 between the picked points; the 8 added for the tip do not
        // count.
        if (text == L"60.00") {
            EXPECT_LT(pText->alignmentPoint().y, 0);
        }
        EXPECT_TRUE(text == L"350" || text == L"60.00") << text;
        pText->close();
    }
}

TEST_F(EarthworkPlanning, ExtremePointsMarkTheLargestNetCellsOfEachRegionAnew)
{
    Region(0, 0, 100, 100, 1);
    Cell(10, 10, 1, 10, 0);
    Cell(20, 10, 1, 6, 1);
    Cell(30, 10, 1, 1, 9);
    Cell(40, 10, 1, 3, 3);    // equal: fill-dominant
    Cell(50, 10, 2, 100, 0);  // another region, none drawn
    // Three are asked for of each kind, but region 1 has only two cells with more cut than fill
    // and two others, so four circles are drawn instead of six.
    ASSERT_TRUE(Run({L"K37_JXD", L"3"})) << Transcript();
    AcDbObjectIdArray circles = EntitiesOn(L"CIRCLE", L"极限点");
    ASSERT_EQ(circles.length(), 4);
    int red = 0;
    for (int i = 0; i < circles.length(); ++i) {
        AcDbCircle* pCircle = nullptr;
        ASSERT_EQ(acdbOpenObject(pCircle, circles[i], AcDb::kForRead), Acad::eOk);
        // The comparison adds 1 for each circle with colour index 1, which is red.
        red += pCircle->colorIndex() == 1;
        EXPECT_EQ(pCircle->radius(), 2.0);
        pCircle->close();
    }
    EXPECT_EQ(red, 2);
    // The first circle marks the largest net cut, 10 − 0 = 10, and the third the largest net fill,
    // 9 − 1 = 8, so the cut circles come before the fill circles.
    EXPECT_TRUE(Centre(circles[0]).isEqualTo(AcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(Centre(circles[2]).isEqualTo(AcGePoint3d(30, 10, 0)));
    // The stored count is the default next time; the second run leaves only its own circles.
    ASSERT_TRUE(Run({L"K37_JXD", L""})) << Transcript();
    EXPECT_NE(Transcript().find(L"输入极限点数量[3]:"), std::wstring::npos);
    EXPECT_EQ(EntitiesOn(L"CIRCLE", L"极限点").length(), 4);
}

TEST_F(EarthworkPlanning, TerracesAgainstTheWeightedMeanHeight)
{
    CreateLayer(_T("地形"), _T("原始地形离散点"));
    LayerParam spots;
    GetLayerParam(_T("地形"), _T("原始地形离散点"), spots);
    // ASSERT_EQ leaves the function with a plain return, so it can stand only in a lambda that
    // returns nothing.
    auto spot = [&](double x, double y, double z) {
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, z));
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(spots.layerName);
        AcDbObjectId id;
        ASSERT_EQ(AddEntToDb(pPoint, id), 1);
    };
    spot(5, 5, 10);
    spot(0, 5, 50);  // on the first outline: not counted
    spot(25, 5, 12);
    CreateLayer(_T("土方"), _T("梯田边界"));
    const AcDbObjectId a = AddRectangle(0, 0, 10, 10), b = AddRectangle(20, 0, 50, 10);
    ASSERT_TRUE(Run({L"K37_TTBJ", L"S", Pick(a), L"11"})) << Transcript();
    // The default is the mean height of the spots inside the outline. Had the spot on the edge
    // counted, it would be (10 + 50)/2 = 30.
    EXPECT_NE(Transcript().find(L"输入该区域设计高程<10.00>:"), std::wstring::npos) << Transcript();
    // The empty answer accepts the default, here 12 from the only spot inside.
    ASSERT_TRUE(Run({L"K37_TTBJ", L"S", Pick(b), L""})) << Transcript();
    ASSERT_TRUE(Run({L"K37_TTTFJS"})) << Transcript();
    const std::wstring t = Transcript();
    // The natural means are weighted by area: (100 · 10 + 300 · 12)/400 = 11.5.
    EXPECT_NE(t.find(L"整个区域的平均标高为11.50"), std::wstring::npos) << hostsys::toUtf8(t);
    // Each design height is measured against 11.5: the second terrace gives 300 · (12 − 11.5) =
    // 150 of fill, the first 100 · (11 − 11.5) = -50 of cut.
    EXPECT_NE(t.find(L"填方150.00,挖方-50.00"), std::wstring::npos) << hostsys::toUtf8(t);
    // A cancelled height keeps a selected outline.
    const AcDbObjectId c = AddRectangle(20, 20, 30, 30);
    spot(25, 25, 7);
    ASSERT_TRUE(Run({L"K37_TTBJ", L"S", Pick(c), L"<esc>"})) << Transcript();
    AcDbEntity* pEnt = nullptr;
    // An erased entity cannot be opened this way, so eOk proves that the outline is still there.
    ASSERT_EQ(acdbOpenAcDbEntity(pEnt, c, AcDb::kForRead), Acad::eOk);
    pEnt->close();
}

TEST(ScarpSettings, ListsByModeAndSide)
{
    ScarpSettings s;
    s.vertices = 4;
    s.height1 = _T("12.5");
    // With mode 1, height 2 is not typed but comes from height 1 plus the difference: 12.5 − 1.2 =
    // 11.3.
    s.mode2 = 1;
    s.difference = _T("-1.2");
    CDouKanDict record;
    s.Write(record, 0);  // the direction point on the right: side A holds height 2
    EXPECT_EQ(record.c, 0);
    // Height 1 is repeated as typed for each of the 4 vertices, while the computed height 2 is
    // written with five decimals.
    EXPECT_EQ(record.heightsB, _T("12.5,12.5,12.5,12.5"));
    EXPECT_EQ(record.heightsA, _T("11.30000,11.30000,11.30000,11.30000"));
    EXPECT_EQ(record.text1, _T("0"));
    ScarpSettings back;
    // Read gets the sides from the record alone and turns them back: list1 is filled from side B
    // and list2 from side A.
    back.Read(record);
    ASSERT_EQ(back.list1.size(), 4u);
    EXPECT_DOUBLE_EQ(back.list1[0], 12.5);
    EXPECT_DOUBLE_EQ(back.list2[3], 11.3);
    // Lists of different lengths come back each with its own count.
    record.heightsA = _T("1,2");
    back.Read(record);
    EXPECT_EQ(back.list2.size(), 2u);
    EXPECT_EQ(back.list1.size(), 4u);
    // Mode 0 asks for one height per vertex, so three entries for four vertices are refused. The
    // fourth entry settles height 1, and the refusal then names height 2, whose list is still
    // empty.
    s.mode1 = 0;
    s.list1 = {1, 2, 3};
    EXPECT_EQ(s.Refusal(), _T("没有对高程1进行逐点定义"));
    s.list1.push_back(4);
    s.mode2 = 0;
    EXPECT_EQ(s.Refusal(), _T("没有对高程2进行逐点定义"));
}

TEST_F(EarthworkPlanning, AScarpBoundaryKeepsItsTwoSides)
{
    AcArray<AcGePoint2d> points;
    for (auto p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(20, 0), AcGePoint2d(30, 0)}) points.append(p);
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    for (int i = 0; i < points.length(); ++i) pPline->addVertexAt(static_cast<unsigned>(i), points[i]);
    AcDbObjectId line;
    ASSERT_EQ(AddEntToDb(pPline, line), 1);
    // Per-vertex height 2 without a list is refused, then height 1 plus a difference; the direction point lies
    // right of the line.
    ASSERT_TRUE(Run({L"K37_DKTJ", Pick(line), L"<dialog check 210>", L"<dialog set 2051 12.5>", L"<dialog check 2129>",
                     L"<dialog ok>", L"<dialog check 2127>", L"<dialog set 2053 -1.2>", L"<dialog click 2013>",
                     L"15,-5", L"<dialog ok>"}))
        << Transcript();
    EXPECT_NE(Transcript().find(L"没有对高程2进行逐点定义"), std::wstring::npos);
    CDouKanDict record;
    ASSERT_EQ(record.GetFrom(line), 1);
    EXPECT_EQ(record.c, 0);
    EXPECT_EQ(record.heightsB, _T("12.5,12.5,12.5,12.5"));
    // Side A is the left of the line and the direction point lies on its right, so height 2 ends
    // up in list A, as in the direct test of ScarpSettings.
    EXPECT_EQ(record.heightsA, _T("11.30000,11.30000,11.30000,11.30000"));
    EXPECT_EQ(record.r2, -5);
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"陡坎边界").length(), 1);
}

TEST_F(EarthworkPlanning, CleanUpErasesOnlyTheTickedLayers)
{
    CreateLayer(_T("土方"), _T("土方零线"));
    CreateLayer(_T("土方"), _T("土方网格"));
    AddLine(0, 0, 10, 0, L"土方零线");
    AddLine(0, 5, 10, 5, L"土方网格");
    // Nothing ticked: nothing asked, nothing erased.
    ASSERT_TRUE(Run({L"K37_TMQC", L"<dialog ok>"})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方网格").length(), 1);
    // Box 223 belongs to 土方零线. With a box ticked the command asks for a selection; ALL takes in
    // both lines, yet only the one on the ticked layer goes.
    ASSERT_TRUE(Run({L"K37_TMQC", L"<dialog check 223>", L"<dialog ok>", L"ALL", L""})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方零线").length(), 0);
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方网格").length(), 1);
    // "全选" then "退出" erases nothing but keeps every box ticked for the next opening.
    ASSERT_TRUE(Run({L"K37_TMQC", L"<dialog click 2099>", L"<dialog cancel>"})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方网格").length(), 1);
    // This run ticks nothing itself: it erases the grid line only because the cancelled dialog
    // before it kept its ticks.
    ASSERT_TRUE(Run({L"K37_TMQC", L"<dialog ok>", L"ALL", L""})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方网格").length(), 0);
}

TEST_F(EarthworkPlanning, ViewPicturesSendTheirViews)
{
    // The front view is set first, so a view that was never sent would show. The double click
    // sends its view at once and leaves the dialog open, and the later click with ok replaces it.
    ASSERT_TRUE(
        Run({L"-VIEW", L"_front", L"K37_SDZH", L"<dialog dblclick 2131>", L"<dialog click 2127>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(ViewDir(X), -1);
    EXPECT_EQ(ViewDir(Y), 1);
    // Cancel does not take back the view that the double click has already sent.
    ASSERT_TRUE(Run({L"K37_SDZH", L"<dialog dblclick 2131>", L"<dialog cancel>"})) << Transcript();
    EXPECT_EQ(ViewDir(X), 0);
    EXPECT_EQ(ViewDir(Z), 1);
    // A single click only chooses a picture; its view is sent with ok.
    ASSERT_TRUE(Run({L"K37_SDZH", L"<dialog click 2134>", L"<dialog ok>"})) << Transcript();
    EXPECT_EQ(ViewDir(Y), -1);
}

TEST_F(EarthworkPlanning, TheAllocationViewLeavesFourLayersOn)
{
    for (const wchar_t* key : {L"土方区域", L"土方零线", L"极限点", L"土方网格"}) CreateLayer(_T("土方"), key);
    // Neither of these is an earthwork layer. One must be switched off, while the other is made
    // current below and stays on for that reason alone.
    AddLayer(L"其它");
    AddLayer(L"当前");
    ASSERT_TRUE(Run({L"-LAYER", L"S", L"当前", L"", L"K37_TXQL"})) << Transcript();
    // Three layers stay on by name; the fourth is the current one, whatever it is called.
    for (const wchar_t* on : {L"土方区域", L"土方零线", L"极限点", L"当前"}) EXPECT_FALSE(LayerOff(on)) << on;
    EXPECT_TRUE(LayerOff(_T("土方网格")));
    EXPECT_TRUE(LayerOff(_T("其它")));
}
