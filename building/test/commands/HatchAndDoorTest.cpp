/*
 * Runs the fill command JZHATCH and the door command DRAWMD from scripted input and checks the
 * hatches and polylines they leave in the drawing. Fills are made either from points inside closed
 * areas, with a colour dialog after each point, or from a selection with one dialog for the whole
 * set. Doors take their height from the picked outline. Both commands work on layers of their own,
 * so the tests also check that the current layer is "0" again afterwards.
 */
#include <gtest/gtest.h>

#include "building/test/BuildingSession.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class HatchAndDoor : public BuildingSession {
protected:
    // On failure the transcript goes into the report, because the result alone does not tell which
    // input was not accepted.
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
};

TEST_F(HatchAndDoor, PointFillsOnTheFillLayerLeaveNoBoundaryAndNoDanglingAssociation)
{
    // Squares of side 10 starting at x = 0, 20 and 40, so the points 5,5 and 25,5 and 45,5 below
    // each lie in the middle of one.
    for (double x : {0.0, 20.0, 40.0}) AddSquare(x, 0, 10);
    ASSERT_TRUE(RunAndSay(
        {L"JZHATCH", L"5,5", L"<dialog color 1>", L"25,5", L"<dialog cancel>", L"45,5", L"<dialog color 3>", L""}));
    const AcDbObjectIdArray fills = EntitiesOf(L"HATCH");
    ASSERT_EQ(3, fills.length());
    const int colours[] = {1, 1, 3};  // a cancelled dialog keeps the colour chosen before
    for (int i = 0; i < 3; ++i) {
        AcDbObjectPointer<AcDbHatch> h(fills[i], AcDb::kForRead);
        EXPECT_EQ(colours[i], h->colorIndex());
        EXPECT_TRUE(h->isSolidFill());
        EXPECT_EQ(SiteLayer(L"建筑填充"), LayerOf(fills[i]));
        AcDbObjectIdArray assoc;
        h->getAssocObjIds(assoc);
        // The boundary found around a point does not stay in the drawing. A hatch that still
        // referred to it would hold the id of an erased entity.
        EXPECT_TRUE(assoc.isEmpty());
        EXPECT_FALSE(h->associative());
        double area = 0;
        h->getArea(area);
        EXPECT_NEAR(100, area, 1e-9);
    }
    // Just the three squares: a boundary left behind by a fill would raise the count.
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(CString(L"0"), CurrentLayer());
    // Outside every closed area the command says so and ends.
    ASSERT_TRUE(RunAndSay({L"JZHATCH", L"100,100"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n没有包含该点的区域"));
    EXPECT_EQ(3, EntitiesOf(L"HATCH").length());
}

TEST_F(HatchAndDoor, SelectedOutlinesAreFilledAndRecolouredTogether)
{
    CreateLayer(_T("小区"), _T("建筑轮廓线"));
    const CString layer = SiteLayer(L"建筑轮廓线");
    const AcDbObjectId a = AddSquare(0, 0, 10, layer), b = AddSquare(20, 0, 10, layer);
    const AcDbObjectId other = AddSquare(40, 0, 10);
    // The third square is picked too but is not on the outline layer, so two fills are expected.
    // The single colour answer at the end has to serve both.
    ASSERT_TRUE(RunAndSay({L"JZHATCH", L"S", Pick(a), Pick(b), Pick(other), L"", L"<dialog color 4>"}));
    const AcDbObjectIdArray fills = EntitiesOf(L"HATCH");
    ASSERT_EQ(2, fills.length());
    for (const AcDbObjectId& id : fills) {
        AcDbObjectPointer<AcDbHatch> h(id, AcDb::kForRead);
        EXPECT_EQ(4, h->colorIndex());
        EXPECT_EQ(SiteLayer(L"建筑填充"), LayerOf(id));
    }
    EXPECT_EQ(CString(L"0"), CurrentLayer());
}

TEST_F(HatchAndDoor, DoorOpeningAcrossTheWallAtTheBuildingsElevation)
{
    const AcDbObjectId outline = AddSquare(0, -5, 10);
    {
        AcDbObjectPointer<AcDbPolyline> pl(outline, AcDb::kForWrite);
        pl->setElevation(10);
    }
    // The answers after the pick are the height above the outline, the height of the opening and
    // its two end points. The outline lies at 10, so the door is expected at 10 + 1 = 11 with a
    // thickness of 2.1.
    ASSERT_TRUE(RunAndSay({L"DRAWMD", Pick(outline), L"1", L"2.1", L"0,0", L"10,0"}));
    const AcDbObjectIdArray plines = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, plines.length());
    AcDbObjectPointer<AcDbPolyline> door(plines[1], AcDb::kForRead);
    // One open polyline draws the whole symbol: a stroke from 2 to -2 across the wall at the first
    // point, back to the middle, along to the second point, and the same stroke there. The order
    // of the vertices matters, as another order would draw other lines.
    const AcGePoint2d expected[] = {{0, 2}, {0, -2}, {0, 0}, {10, 0}, {10, 2}, {10, -2}};
    ASSERT_EQ(6u, door->numVerts());
    for (unsigned int i = 0; i < 6; ++i) {
        AcGePoint2d p;
        door->getPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(expected[i])) << i;
    }
    EXPECT_FALSE(door->isClosed());
    EXPECT_EQ(11, door->elevation());
    EXPECT_EQ(2.1, door->thickness());
    EXPECT_EQ(SiteLayer(L"建筑门洞"), LayerOf(plines[1]));
    EXPECT_EQ(CString(L"0"), CurrentLayer());
    // Defaults with Enter; a pick that is no polyline.
    const AcDbObjectId line = AddLine(0, 20, 10, 20);
    ASSERT_TRUE(RunAndSay({L"DRAWMD", Pick(line)}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n选择错误"));
    ASSERT_TRUE(RunAndSay({L"DRAWMD", Pick(outline), L"", L"", L"0,0", L"0,10"}));
    const AcDbObjectIdArray after = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(3, after.length());
    AcDbObjectPointer<AcDbPolyline> second(after[2], AcDb::kForRead);
    // Enter at both prompts gives 0 above the outline, so the door stays at 10, and an opening
    // height of 2.1.
    EXPECT_EQ(10, second->elevation());
    EXPECT_EQ(2.1, second->thickness());
    // Escape at a prompt draws nothing.
    ASSERT_TRUE(RunAndSay({L"DRAWMD", Pick(outline), L"<esc>"}));
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
    // A second point on the first is asked again; Escape then draws nothing.
    ASSERT_TRUE(RunAndSay({L"DRAWMD", Pick(outline), L"", L"", L"5,5", L"5,5", L"<esc>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n第二点与第一点重合"));
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
}

}  // namespace
