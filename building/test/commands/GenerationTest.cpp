/*
 * Drives the building command K37_SCJZ and its dialog with scripted input, then opens the
 * resulting entities to check which buildings were made, on which layer and with which values. A
 * script lists its inputs in the order the prompts take them, so a button click is followed by its
 * picks or points and an empty line that ends them. The dialog stays up after a run, and later
 * runs send it clicks without starting the command again. Button 2017 works on selected polylines,
 * 2016 on a drawn outline, 2018 on a point inside a boundary, 304 copies from a building and 2015
 * modifies one. The settings in g_Optbook outlive a test, so the fixture sets and resets them
 * around each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "building/module/BuildingModule.h"
#include "building/test/BuildingSession.h"
#include "building/ui/DialogIds.h"
#include "building/ui/DrawBuildingDlg.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

namespace {

class Generation : public BuildingSession {
protected:
    // A scale of 500 lets a test tell a value the command took from the settings from the 1 that a
    // building set up by hand is given.
    void SetUp() override
    {
        BuildingSession::SetUp();
        g_Optbook.drawScale = _T("500");
        g_Optbook.unitConversion = 0;
    }
    // This runs even when an ASSERT leaves a test early, so a test that switches unitConversion to
    // 1 cannot pass that unit on to the next one.
    void TearDown() override
    {
        g_Optbook.drawScale = _T("1");
        g_Optbook.unitConversion = 0;
        BuildingSession::TearDown();
    }
    // Without a dialog the result is an empty string, so a comparison with an expected text fails
    // instead of going through a null pointer.
    CString Field(int id)
    {
        CString text;
        if (g_pDrawBuildingDlg) g_pDrawBuildingDlg->GetDlgItemText(id, text);
        return text;
    }
    // A failed script puts the command transcript in the test report, since the bare false would
    // not show which prompt went wrong. The result is still returned so that ASSERT_TRUE at the
    // call can stop the test.
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
};

// A plain copy of the values, usable after the building itself has been closed again.
struct BuildingState {
    Adesk::UInt16 floors = 0;
    double scale = 0, floorHeight = 0;
    CString type;
};

// A building that cannot be opened is recorded as a failure and comes back with zeros and an empty
// type, so the caller's own checks fail as well but nothing is read through a bad pointer.
BuildingState StateOf(AcDbObjectId id)
{
    BuildingState s;
    AcDbObjectPointer<DistBuilding> b(id, AcDb::kForRead);
    EXPECT_EQ(Acad::eOk, b.openStatus());
    if (b.openStatus() != Acad::eOk) return s;
    b->getLayerNum(s.floors);
    s.scale = b->getScale();
    b->getLayerHeight(s.floorHeight);
    // The getter hands over a string that is released here with free. It is copied into s.type
    // first, and a null counts as an empty type.
    ACHAR* type = nullptr;
    b->getBldType(type);
    s.type = type ? type : L"";
    std::free(type);
    return s;
}

TEST_F(Generation, SelectedPolylinesOfThreeOrMoreVerticesBecomeBuildingsOnTheOutlineLayer)
{
    const AcDbObjectId four = AddSquare(0, 0, 10);
    const AcDbObjectId three = AddOutline(AcGePoint2dArray{{20, 0}, {30, 0}, {25, 8}});
    const AcDbObjectId two = AddOutline(AcGePoint2dArray{{40, 0}, {50, 0}});
    // All three polylines are picked, but the one with two vertices encloses nothing and is passed
    // over, which leaves two buildings.
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ", L"<dialog click 2017>", Pick(four), Pick(three), Pick(two), L""}));
    const AcDbObjectIdArray buildings = EntitiesOf(L"VX_BUILDING");
    ASSERT_EQ(2, buildings.length());
    for (const AcDbObjectId& id : buildings) {
        const BuildingState s = StateOf(id);
        EXPECT_EQ(6, s.floors);
        EXPECT_EQ(CString(L"住宅"), s.type);
        EXPECT_EQ(500, s.scale);
        EXPECT_EQ(SiteLayer(L"建筑轮廓线"), LayerOf(id));
    }
    // Selected outlines stay in the drawing, unlike the ones drawn through the dialog, so all
    // three are still there.
    EXPECT_EQ(3, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(CString(L"0"), CurrentLayer());
    // The dialog is up again, and a typed type and a floor count that is no number are taken as they are.
    ASSERT_NE(nullptr, g_pDrawBuildingDlg);
    EXPECT_TRUE(g_pDrawBuildingDlg->IsWindowVisible());
    ASSERT_TRUE(
        RunAndSay({L"<dialog set 301 自定义楼>", L"<dialog set 206 abc>", L"<dialog click 2017>", Pick(four), L""}));
    const AcDbObjectIdArray after = EntitiesOf(L"VX_BUILDING");
    ASSERT_EQ(3, after.length());
    // The index relies on EntitiesOf listing entities in the order they were made: 0 and 1 come
    // from the first run, 2 from this one.
    const BuildingState typed = StateOf(after[2]);
    EXPECT_EQ(0, typed.floors);
    EXPECT_EQ(CString(L"自定义楼"), typed.type);
}

TEST_F(Generation, ValuesTheBuildingCannotKeepAreRefusedAndNothingIsConsumed)
{
    const AcDbObjectId four = AddSquare(0, 0, 10);
    // Floors are held in 16 bits, so without the range check 70000 would wrap to 70000 - 65536 =
    // 4464 and -3 to 65533. 1e400 and -1e999 are beyond what a double can hold, which is about
    // 1.8e308.
    const struct {
        int field;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {206, L"-3", L"层数\"-3\"须在0到65535之间"},
        {206, L"70000", L"层数\"70000\"须在0到65535之间"},
        {208, L"1e400", L"女儿墙高\"1e400\"不是有效数值"},
        {2418, L"-1e999", L"层高\"-1e999\"不是有效数值"},
    };
    for (const auto& c : cases) {
        Transcript();
        const std::wstring set = L"<dialog set " + std::to_wstring(c.field) + L" " + c.text + L">";
        ASSERT_TRUE(RunAndSay({L"K37_SCJZ", set, L"<dialog click 2017>", Pick(four), L""}));
        EXPECT_NE(std::wstring::npos, Transcript().find(c.message)) << hostsys::toUtf8(c.text);
        EXPECT_EQ(0, EntitiesOf(L"VX_BUILDING").length());
        // The drawing button gets no points here. The bad value has to be refused before the first
        // prompt, or the script would be left waiting for an outline.
        ASSERT_TRUE(RunAndSay({set, L"<dialog click 2016>"}));
        EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length()) << "no outline drawn, the picked one kept";
        // Putting good values back in the three fields keeps one case's bad value from being the
        // reason the next case is refused.
        ASSERT_TRUE(RunAndSay({L"<dialog set 206 6>", L"<dialog set 208 1.0>", L"<dialog set 2418 3.0>"}));
    }
}

// The drawn outline is removed whether or not it yields a building, so the polyline count is back
// at 0 after both runs. The second run gives three points, the fewest that make a building, and
// needs no click because JZSC goes straight to the drawing action used before it.
TEST_F(Generation, DrawnOutlinesAreConsumedAndJzscRepeatsTheLastAction)
{
    // Before any dialog, JZSC does nothing.
    ASSERT_TRUE(RunAndSay({L"JZSC"}));
    EXPECT_EQ(nullptr, g_pDrawBuildingDlg);
    // Two points make no building, and the line is gone.
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ", L"<dialog click 2016>", L"0,0", L"10,0", L""}));
    EXPECT_EQ(0, EntitiesOf(L"VX_BUILDING").length());
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    // Typed, JZSC asks for an outline at once.
    ASSERT_TRUE(RunAndSay({L"JZSC", L"0,0", L"10,0", L"10,10", L""}));
    const AcDbObjectIdArray buildings = EntitiesOf(L"VX_BUILDING");
    ASSERT_EQ(1, buildings.length());
    EXPECT_EQ(SiteLayer(L"建筑轮廓线"), LayerOf(buildings[0]));
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(CString(L"0"), CurrentLayer());
}

TEST_F(Generation, PointInsideABoundaryMakesABuildingOnTheCurrentLayer)
{
    AddSquare(0, 0, 10);
    AddLayer(L"现状");
    // The empty line ends the -LAYER command, so that K37_SCJZ is read as a new command and not as
    // another layer option.
    ASSERT_TRUE(RunAndSay({L"-LAYER", L"S", L"现状", L"", L"K37_SCJZ", L"<dialog click 2018>", L"5,5"}));
    const AcDbObjectIdArray buildings = EntitiesOf(L"VX_BUILDING");
    ASSERT_EQ(1, buildings.length());
    EXPECT_EQ(CString(L"现状"), LayerOf(buildings[0]));
    // One polyline means two things: the square was not consumed, and no boundary traced around
    // the point was left behind.
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
    // Outside every closed area: nothing made, nothing erased.
    ASSERT_TRUE(RunAndSay({L"<dialog click 2018>", L"50,50"}));
    EXPECT_EQ(1, EntitiesOf(L"VX_BUILDING").length());
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Generation, LengthFieldsFollowTheDrawingUnit)
{
    // With unitConversion at 1 lengths are in millimetres, so the 3.0 and 1.0 of the metre drawing
    // show as 3000 and 1000. The line width is not a length in the drawing and stays 0.8.
    g_Optbook.unitConversion = 1;
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ"}));
    EXPECT_EQ(CString(L"3000"), Field(IDC_FLOORHEIGHT));
    EXPECT_EQ(CString(L"0"), Field(IDC_FLOORELEVATION));
    EXPECT_EQ(CString(L"1000"), Field(IDC_WALLHEIGHT));
    EXPECT_EQ(CString(L"0.8"), Field(IDC_LINEWIDTH));
    // The value is changed in the dialog's stored values and not in the control, so the new text
    // can only come from the command refilling its fields: 1250 / 1000 = 1.25 once the unit is
    // back to metres.
    g_pDrawBuildingDlg->m_values.floorHeight = L"1250";
    g_Optbook.unitConversion = 0;
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ"}));
    EXPECT_EQ(CString(L"1.25"), Field(IDC_FLOORHEIGHT));
    EXPECT_EQ(CString(L"0.0"), Field(IDC_FLOORELEVATION));
    EXPECT_EQ(CString(L"1.0"), Field(IDC_WALLHEIGHT));
    // Defaults of the other controls.
    EXPECT_EQ(CString(L"住宅"), Field(IDC_BLDTYPE));
    EXPECT_EQ(CString(L"135"), Field(IDC_SHADOWANGLE));
    EXPECT_EQ(8, g_pDrawBuildingDlg->m_shadowColorBox.GetCurrentColorIndex());
    EXPECT_EQ(2, g_pDrawBuildingDlg->m_hatchColorBox.GetCurrentColorIndex());
    EXPECT_EQ(BST_CHECKED, g_pDrawBuildingDlg->IsDlgButtonChecked(IDC_SHOWSHADOW));
    EXPECT_EQ(BST_UNCHECKED, g_pDrawBuildingDlg->IsDlgButtonChecked(IDC_SHOWSUBLINE));
    EXPECT_FALSE(g_pDrawBuildingDlg->GetDlgItem(IDC_UNUSEDMEND)->IsWindowVisible());
    // 退出 hides the dialog.
    ASSERT_TRUE(RunAndSay({L"<dialog click 2019>"}));
    EXPECT_FALSE(g_pDrawBuildingDlg->IsWindowVisible());
}

TEST_F(Generation, CopyFromABuildingThenModifyGivesTheCurrentScale)
{
    const AcDbObjectId outline = AddSquare(0, 0, 20);
    // Floors 9, height 2.9 and hatch colour 5 all differ from what the dialog starts with, so
    // finding them in the fields proves they were copied from this building.
    DistBuilding* pBuilding = new DistBuilding();
    pBuilding->setDatabaseDefaults();
    {
        AcDbObjectPointer<AcDbPolyline> pl(outline, AcDb::kForRead);
        pBuilding->set(pl.object());
    }
    pBuilding->setScale(1);
    pBuilding->setLayerNum(9);
    pBuilding->setLayerHeight(2.9);
    pBuilding->setHatchColorIndex(5);
    AcDbObjectId building;
    ASSERT_EQ(1, AddEntToDb(pBuilding, building));
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ", L"<dialog click 304>", Pick(building)}));
    // Copied lengths are written with two decimals, while the dialog's own defaults have one, as
    // in 3.0.
    EXPECT_EQ(CString(L"2.90"), Field(IDC_FLOORHEIGHT));
    EXPECT_EQ(CString(L"9"), Field(IDC_FLOORCOUNT));
    EXPECT_EQ(CString(L"0.80"), Field(IDC_LINEWIDTH));
    EXPECT_EQ(5, g_pDrawBuildingDlg->m_hatchColorBox.GetCurrentColorIndex());
    // A pick that is no building.
    ASSERT_TRUE(RunAndSay({L"<dialog click 304>", Pick(outline)}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n选择错误"));
    // Only the floor count is changed before the modify button is used. The height of 2.9
    // therefore also shows that the failed pick above left the copied fields alone. The scale goes
    // from 1 to 500 because it is taken from the settings, not from the building that was copied.
    ASSERT_TRUE(RunAndSay({L"<dialog set 206 11>", L"<dialog click 2015>", Pick(building), L""}));
    const BuildingState s = StateOf(building);
    EXPECT_EQ(500, s.scale);
    EXPECT_EQ(11, s.floors);
    EXPECT_NEAR(2.9, s.floorHeight, 1e-12);
    // A cancelled selection says so.
    ASSERT_TRUE(RunAndSay({L"<dialog click 2015>", L"<esc>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n选择实体错误!"));
}

TEST_F(Generation, BuildingsKeepEveryValueThroughTheDrawingFile)
{
    const AcDbObjectId square = AddSquare(0, 0, 10);
    // The values set here differ from the dialog's defaults, so a value lost on the way to the
    // file could not pass by falling back to its default. Field 207 is the floor elevation, 210
    // the shadow angle and 298 the switch read back through getShowSubLine.
    ASSERT_TRUE(RunAndSay({L"K37_SCJZ", L"<dialog set 2418 2.8>", L"<dialog set 207 1.5>", L"<dialog set 210 120>",
                           L"<dialog check 298>", L"<dialog click 2017>", Pick(square), L""}));
    const AcDbObjectIdArray made = EntitiesOf(L"VX_BUILDING");
    ASSERT_EQ(1, made.length());
    const std::wstring file = hostsys::windowsPath((m_root / "b.dwg").string());
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->saveAs(file.c_str()));
    // The first argument leaves the database empty, as readDwgFile needs, and the second keeps it
    // apart from the current document.
    AcDbDatabase side(false, true);
    ASSERT_EQ(Acad::eOk, side.readDwgFile(file.c_str()));
    // Declared after the database, so it is closed before the database is destroyed.
    AcDbObjectPointer<AcDbBlockTableRecord> space(side.modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int buildings = 0;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbObjectPointer<DistBuilding> b(id, AcDb::kForRead);
        // Model space also holds the picked square, which does not open as a DistBuilding and is
        // skipped.
        if (b.openStatus() != Acad::eOk) continue;
        ++buildings;
        double v = 0;
        b->getLayerHeight(v);
        EXPECT_EQ(2.8, v);
        b->getFloorElevation(v);
        EXPECT_EQ(1.5, v);
        b->getShadowAngle(v);
        EXPECT_EQ(120, v);
        b->getTextHeight(v);
        EXPECT_EQ(2.5, v);
        b->getZdArea(v);
        // The area follows from the outline, a square of 10 by 10.
        EXPECT_NEAR(100, v, 1e-9);
        int shown = 0;
        b->getShowSubLine(shown);
        EXPECT_EQ(1, shown);
        Adesk::UInt16 colour = 0;
        b->getShadowColorIndex(colour);
        EXPECT_EQ(8, colour);
        b->getHatchColorIndex(colour);
        EXPECT_EQ(2, colour);
        EXPECT_EQ(500, b->getScale());
    }
    // The iterator was allocated by newIterator and belongs to the caller.
    delete it;
    // Without this count the test would pass when no building came back at all, since the checks
    // in the loop would never run.
    EXPECT_EQ(1, buildings);
}

}  // namespace
