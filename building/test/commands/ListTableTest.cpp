/*
 * Checks the building list table, from its ordering and cell texts to the finished drawing of the
 * JZYLB command. The fixture puts squares with building records on the outline layer, the command
 * collects them, and Texts() returns the drawn texts keyed by position, so a test can ask what
 * stands at a given point. The expected points follow from the column widths and a row height of
 * 8, measured from the insertion point 0,0. A last test opens the two dialogs directly and checks
 * that their pictures and icons are loaded.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "building/core/BuildingList.h"
#include "building/module/BuildingModule.h"
#include "building/test/BuildingSession.h"
#include "building/ui/DialogIds.h"
#include "building/ui/JzTableDlg.h"
#include "building/ui/TlZbDlg.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

class ListTable : public BuildingSession {
protected:
    void SetUp() override
    {
        BuildingSession::SetUp();
        // The outline layer has to exist before Outline() puts squares on it.
        CreateLayer(_T("小区"), _T("建筑轮廓线"));
    }
    // Adds one listed building: a square of side 10 with a record. The squares are 20 apart, so
    // they do not overlap, and lie at y = -100, well below the tables drawn from 0,0.
    AcDbObjectId Outline(int number, int state, const wchar_t* footprint, const wchar_t* name = L"楼")
    {
        const AcDbObjectId id = AddSquare(20.0 * m_outlines++, -100, 10, SiteLayer(L"建筑轮廓线"));
        CJzData record;
        record.int1 = state;
        record.int5 = number;
        record.text3 = name;
        record.text5 = footprint;
        // The floor area text stays "0" for every building, so only footprints give totals above
        // zero.
        record.text6 = L"0";
        record.SetTo(id);
        return id;
    }
    // Texts by their alignment point, "x,y" rounded to 0.1.
    std::map<std::wstring, std::wstring> Texts()
    {
        std::map<std::wstring, std::wstring> texts;
        for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
            AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
            CString key;
            key.Format(_T("%0.1f,%0.1f"), t->alignmentPoint().x, t->alignmentPoint().y);
            // Two texts at the same rounded point would leave only the later one. Looking up a
            // point without a text gives an empty string, so the comparison fails with a readable
            // message.
            texts[key.GetString()] = TextOf(t.object());
            EXPECT_EQ(SiteLayer(L"建筑一览表"), LayerOf(id));
        }
        return texts;
    }
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
    int m_outlines = 0;
};

TEST(BuildingList, OrderTextsAndTableTypes)
{
    const std::vector<int> order = OrderByNumber({3, 1, 2, 1});
    // The result holds indices, not numbers: the two 1s are at 1 and 3, the 2 is at 2 and the 3 is
    // at 0. Equal numbers keep their input order.
    EXPECT_EQ((std::vector<int>{1, 3, 2, 0}), order);
    ListedBuilding b;
    // State 2 counts as existing: its footprint shows in the plain, existing and total columns,
    // but not in the new one.
    b.state = 2;
    b.footprint = L"12.5";
    EXPECT_EQ(CString(L"12.5"), ListText(b, kColFootprint));
    EXPECT_EQ(CString(L"12.5"), ListText(b, kColFootprintExisting));
    EXPECT_EQ(CString(L"0.0"), ListText(b, kColFootprintNew));
    EXPECT_EQ(CString(L"12.5"), ListText(b, kColFootprintTotal));
    // State 3 drops the building's area from the plain column and from the total, although the
    // record still holds 12.5.
    b.state = 3;
    EXPECT_EQ(CString(L"0.0"), ListText(b, kColFootprint));
    EXPECT_EQ(CString(L"0.0"), ListText(b, kColFootprintTotal));
    const std::vector<bool> two = TableTypeColumns(1);
    EXPECT_TRUE(two[kColFootprintPlanned]);
    EXPECT_FALSE(two[kColFloorArea]);
    EXPECT_TRUE(two[kColNote]);
    EXPECT_FALSE(TableTypeColumns(3)[kColFootprint]);
    EXPECT_TRUE(TableTypeColumns(4)[kColFloorNew]);
}

TEST_F(ListTable, DefaultTableSortedByNumberWithTitleAndTotals)
{
    Outline(3, 0, L"30", L"丙");
    Outline(1, 0, L"10", L"甲");
    Outline(2, 0, L"20", L"乙");
    // Shares number 1 with 甲 and has state 3, so it gets a row of its own, but its 99 must not
    // reach the cell or the total.
    Outline(1, 3, L"99", L"丁");
    ASSERT_TRUE(RunAndSay({L"JZYLB", L"<dialog ok>", L"0,0"}));
    std::map<std::wstring, std::wstring> t = Texts();
    // The columns are 10, 30, 30 and 50 wide, which puts their centres at 5, 25, 55 and 95. The
    // whole table is 120 wide, so the title is centred at 60.
    EXPECT_EQ(L"建构筑物一览表", t[L"60.0,8.0"]);
    EXPECT_EQ(L"编号", t[L"5.0,-4.0"]);
    EXPECT_EQ(L"名称", t[L"25.0,-4.0"]);
    EXPECT_EQ(L"占地面积(m^2)", t[L"55.0,-4.0"]);
    EXPECT_EQ(L"备注", t[L"95.0,-4.0"]);
    // Rows of 8 below the header; both number 1 in the order found.
    const wchar_t* names[] = {L"甲", L"丁", L"乙", L"丙"};
    const wchar_t* areas[] = {L"10.000", L"0.000", L"20.000", L"30.000"};
    for (int i = 0; i < 4; ++i) {
        CString y;
        // Row centres run from -12 to -36 in steps of 8, which puts the totals row of four
        // buildings at -44.
        y.Format(_T("%0.1f"), -12.0 - 8 * i);
        EXPECT_EQ(names[i], t[L"25.0," + std::wstring(y.GetString())]) << i;
        EXPECT_EQ(areas[i], t[L"55.0," + std::wstring(y.GetString())]) << i;
    }
    EXPECT_EQ(L"汇总", t[L"5.0,-44.0"]);
    // 10 + 20 + 30 = 60; the 99 of the state 3 building is left out.
    EXPECT_EQ(L"60.000", t[L"55.0,-44.0"]);
    EXPECT_EQ(CString(L"0"), CurrentLayer());
}

TEST_F(ListTable, PrecisionRoundsCellsButTotalsTheUnroundedValues)
{
    Outline(1, 0, L"0.006");
    Outline(2, 0, L"0.006");
    ASSERT_TRUE(RunAndSay({L"JZYLB", L"<dialog select 1270 0.00>", L"<dialog ok>", L"0,0"}));
    std::map<std::wstring, std::wstring> t = Texts();
    EXPECT_EQ(L"0.01", t[L"55.0,-12.0"]);
    EXPECT_EQ(L"0.01", t[L"55.0,-20.0"]);
    // 0.006 + 0.006 = 0.012 is shown as 0.01. Adding the rounded cells would give 0.02.
    EXPECT_EQ(L"0.01", t[L"55.0,-28.0"]);
}

TEST_F(ListTable, SubColumnsGiveATwoLevelHeader)
{
    Outline(1, 2, L"5");
    // Only 原有 and 合计 建筑面积 with 备注: the group cell is 40 wide, 备注 starts right after it.
    ASSERT_TRUE(RunAndSay(
        {L"JZYLB", L"<dialog check 2061 0>", L"<dialog check 6067>", L"<dialog check 3770>", L"<dialog ok>", L"0,0"}));
    std::map<std::wstring, std::wstring> t = Texts();
    // The group runs from 40 to 80, with its two halves centred at 50 and 70. 备注 runs from 80 to
    // 130 and spans both header rows, so its text is at 105 and at -8, between the rows.
    EXPECT_EQ(L"建筑面积(m^2)", t[L"60.0,-4.0"]);
    EXPECT_EQ(L"原有", t[L"50.0,-12.0"]);
    EXPECT_EQ(L"合计", t[L"70.0,-12.0"]);
    EXPECT_EQ(L"备注", t[L"105.0,-8.0"]);
    EXPECT_EQ(L"建构筑物一览表", t[L"65.0,8.0"]);
    // Data below the two header rows.
    EXPECT_EQ(L"0.000", t[L"50.0,-20.0"]);
}

TEST_F(ListTable, NoBuildingsGiveHeaderTitleAndZeroTotalsAndCancelDrawsNothing)
{
    // The command is left at its two exits before drawing, first in the dialog and then at the
    // point prompt. Neither may leave a frame behind.
    ASSERT_TRUE(RunAndSay({L"JZYLB", L"<dialog cancel>"}));
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    ASSERT_TRUE(RunAndSay({L"JZYLB", L"<dialog ok>", L"<esc>"}));
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    ASSERT_TRUE(RunAndSay({L"JZYLB", L"<dialog ok>", L"0,0"}));
    std::map<std::wstring, std::wstring> t = Texts();
    EXPECT_EQ(L"0.000", t[L"55.0,-12.0"]);
    // With no building rows the totals move up to the row right below the header.
    EXPECT_EQ(L"汇总", t[L"5.0,-12.0"]);
    EXPECT_EQ(L"建构筑物一览表", t[L"60.0,8.0"]);
    // Header 4 + total row 4 frames.
    EXPECT_EQ(8, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(CString(L"0"), CurrentLayer());
    // Confirming this other command's dialog must leave the number of frames as it was.
    ASSERT_TRUE(RunAndSay({L"JZYILBG", L"<dialog ok>"}));
    EXPECT_EQ(8, EntitiesOf(L"LWPOLYLINE").length());
}

}  // namespace

namespace {

// The pictures of the table-style frames and the legend buttons' icons are there once the dialogs start.
TEST_F(ListTable, DialogPicturesAndButtonIcons)
{
    // Declared before both dialogs, so it is destroyed after them.
    buildingmodule::ResourceScope resources;
    CJzTblDlg styles;
    // Create opens the dialog without a modal loop, so the test can look at its controls and then
    // close it itself.
    ASSERT_TRUE(styles.Create(IDD_JZTBL, nullptr));
    for (int id : kTableStyleFrames) {
        CStatic* frame = static_cast<CStatic*>(styles.GetDlgItem(id));
        ASSERT_NE(nullptr, frame) << id;
        EXPECT_NE(nullptr, frame->GetBitmap()) << id;
    }
    styles.DestroyWindow();
    CTlZbDlg legend;
    ASSERT_TRUE(legend.Create(IDD_TLZB, nullptr));
    for (int id : {IDC_TLZB_ALL, IDC_TLZB_CLEAR, IDC_TLZB_INVERT})
        EXPECT_NE(0, legend.GetDlgItem(id)->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)) << id;
    legend.DestroyWindow();
}

}  // namespace
