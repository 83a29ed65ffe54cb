/*
 * Checks the commands that change existing buildings: floor count, building type, floor label
 * form, exploding, outline width and the fill switch. The fixture makes real building objects from
 * squares, and the tests run a command on them and read the values back from the database. Several
 * commands offer the last value again, so runs within one test build on each other and their order
 * matters. Every object opened for reading has to be closed before the next command writes to it,
 * which is why some reads stand in their own block.
 */
#include <gtest/gtest.h>

#include "building/test/BuildingSession.h"
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "building/ui/PropertyDialogs.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class PropertyEdits : public BuildingSession {
protected:
    // Builds a three-floor building from a temporary square. Three differs from each count the
    // tests set, so a command that did nothing would be noticed.
    AcDbObjectId Building(double x)
    {
        const AcDbObjectId outline = AddSquare(x, 0, 10);
        DistBuilding* pBuilding = new DistBuilding();
        pBuilding->setDatabaseDefaults();
        {
            // The block closes the outline again before DeleteEnt has to open it for erasing.
            AcDbObjectPointer<AcDbPolyline> pl(outline, AcDb::kForRead);
            pBuilding->set(pl.object());
        }
        DeleteEnt(outline);
        pBuilding->setLayerNum(3);
        AcDbObjectId id;
        EXPECT_EQ(1, AddEntToDb(pBuilding, id));
        return id;
    }
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
};

Adesk::UInt16 Floors(AcDbObjectId id)
{
    AcDbObjectPointer<DistBuilding> b(id, AcDb::kForRead);
    Adesk::UInt16 n = 0;
    b->getLayerNum(n);
    return n;
}

double Width(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    // Starts at -1, so a failed read cannot pass for a width of 0.
    double w = -1;
    pl->getConstantWidth(w);
    return w;
}

TEST_F(PropertyEdits, FloorCountIsRememberedBetweenRuns)
{
    const AcDbObjectId b = Building(0);
    // The first empty line accepts the offered 6, and the last one ends the selection.
    ASSERT_TRUE(RunAndSay({L"K37_XGCS", L"", Pick(b), L""}));
    EXPECT_EQ(6, Floors(b));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n输入层数<6>:"));
    ASSERT_TRUE(RunAndSay({L"K37_XGCS", L"12", Pick(b), L""}));
    EXPECT_EQ(12, Floors(b));
    Transcript();
    ASSERT_TRUE(RunAndSay({L"K37_XGCS", L"<esc>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n输入层数<12>:"));
    // Enter keeps the 12, then Esc at the selection gives the error message.
    ASSERT_TRUE(RunAndSay({L"K37_XGCS", L"", L"<esc>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n选择实体错误!"));
    // A count the building cannot keep is asked again.
    ASSERT_TRUE(RunAndSay({L"K37_XGCS", L"-3", L"7", Pick(b), L""}));
    EXPECT_EQ(7, Floors(b));
    // The remembered count is still 12: neither the run that ended without a selection nor the
    // refused -3 has replaced it.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n输入层数<12>:"));
}

TEST_F(PropertyEdits, TypeAndFloorLabelFormFromTheirDialogs)
{
    const AcDbObjectId b = Building(0);
    ASSERT_TRUE(RunAndSay({L"K37_XGLX", L"<dialog set 301 商业>", L"<dialog ok>", Pick(b), L""}));
    ASSERT_TRUE(RunAndSay({L"K37_CXS", L"<dialog check 310>", L"<dialog set 207 1.5>", L"<dialog ok>", Pick(b), L""}));
    {
        AcDbObjectPointer<DistBuilding> building(b, AcDb::kForRead);
        ACHAR* type = nullptr;
        building->getBldType(type);
        EXPECT_STREQ(L"商业", type);
        // getBldType hands out a string that the caller has to free.
        free(type);
        int asText = -1;
        double radius = 0;
        building->getShowLayerText(asText);
        building->getRadius(radius);
        EXPECT_EQ(0, asText);
        EXPECT_EQ(1.5, radius);
    }
    // The form and values are offered again; the text form sets the text height.
    ASSERT_TRUE(RunAndSay({L"K37_CXS", L"<dialog check 309>", L"<dialog set 214 4.5>", L"<dialog ok>", Pick(b), L""}));
    // A new dialog object reads the values, so they must have been stored outside the one the
    // command used.
    CMendLayerDlg stored;
    CString radius, height, form;
    EXPECT_TRUE(stored.GetDialogData(_T("半径"), radius));
    EXPECT_TRUE(stored.GetDialogData(_T("高度"), height));
    EXPECT_TRUE(stored.GetDialogData(_T("类型"), form));
    // The second run set only the height, so 1.5 must have come over from the first.
    EXPECT_EQ(CString(L"1.5"), radius);
    EXPECT_EQ(CString(L"4.5"), height);
    // The stored form counts the other way round from the building: "0" stands for the text form
    // here, while getShowLayerText gives 1 for it.
    EXPECT_EQ(CString(L"0"), form);
    AcDbObjectPointer<DistBuilding> building(b, AcDb::kForRead);
    int asText = -1;
    double textHeight = 0;
    building->getShowLayerText(asText);
    building->getTextHeight(textHeight);
    EXPECT_EQ(1, asText);
    EXPECT_EQ(4.5, textHeight);
}

TEST_F(PropertyEdits, ExplodeEveryBuildingAndCountThem)
{
    for (double x : {0.0, 20.0, 40.0}) Building(x);
    ASSERT_TRUE(RunAndSay({L"K37_ZKJZ"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n共炸开了3个建筑对象"));
    EXPECT_EQ(0, EntitiesOf(L"VX_BUILDING").length());
    // Each building leaves at least its outline; the exact number of polylines is left open.
    EXPECT_GE(EntitiesOf(L"LWPOLYLINE").length(), 3);
    // Nothing left: nothing said.
    ASSERT_TRUE(RunAndSay({L"K37_ZKJZ"}));
    EXPECT_EQ(std::wstring::npos, Transcript().find(L"共炸开"));
}

TEST_F(PropertyEdits, OutlineWidthOnlyForRecordedOutlinesOfTheOutlineLayer)
{
    CreateLayer(_T("小区"), _T("建筑轮廓线"));
    const CString layer = SiteLayer(L"建筑轮廓线");
    // The three squares separate the two conditions: this one has both the layer and a record, the
    // next has only the layer, and the third only a record. Only the first may change.
    const AcDbObjectId recorded = AddSquare(0, 0, 10, layer);
    const AcDbObjectId plain = AddSquare(20, 0, 10, layer);
    const AcDbObjectId elsewhere = AddSquare(40, 0, 10);
    for (const AcDbObjectId& id : {recorded, elsewhere}) {
        CJzData record;
        record.int4 = 6;
        record.SetTo(id);
    }
    ASSERT_TRUE(RunAndSay({L"JZWIDTH", L"0.9"}));
    EXPECT_EQ(0.9, Width(recorded));
    EXPECT_EQ(0.0, Width(plain));
    EXPECT_EQ(0.0, Width(elsewhere));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n建筑线宽<0.700>"));
    ASSERT_TRUE(RunAndSay({L"JZWIDTH", L"<esc>"}));
    // The width entered in the first run, 0.9, has replaced 0.700 as the offered value.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n建筑线宽<0.900>"));
}

TEST_F(PropertyEdits, FillSwitchChangesNothing)
{
    const AcDbObjectId fill = AddSquare(0, 0, 10);
    CJzTcData record;
    record.int1 = 1;
    record.SetTo(fill);
    ASSERT_TRUE(RunAndSay({L"JZTCKG", L"<dialog check 1259>", L"<dialog ok>"}));
    ASSERT_TRUE(RunAndSay({L"JZTCKG", L"<dialog cancel>"}));
    AcDbObjectPointer<AcDbEntity> e(fill, AcDb::kForRead);
    // Neither confirming the dialog with the box checked nor cancelling it may hide the recorded
    // fill.
    EXPECT_EQ(AcDb::kVisible, e->visibility());
}

}  // namespace
