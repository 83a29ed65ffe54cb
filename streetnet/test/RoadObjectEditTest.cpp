// Double-click editing: a road, a road name, a bus bay and a coordinate label open their dialogs with their own
// values and take the edited ones; cancel changes nothing; two selected objects and a plain line pass on to
// the host.
#include <gtest/gtest.h>

#include "streetnet/test/RoadCommandSession.h"
#include "streetnet/commands/RoadObjectEdit.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedSelection.h"
#include "streetnet/entities/RoadBoardSection.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/CarGangDlg.h"
#include "streetnet/ui/CoordSetDlg.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "win/Resources.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Puts the dialog resources and the message filter in place for each case. The filter goes in last
// and comes out first, so within the fixture it never stands without the resources its dialogs are
// built from. The helpers that read an object close it again before they return, since the next
// edit has to open the same object for write.
class ObjectEdit : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        RegisterCarGangResources(nullptr);
        RegisterRoadNameResources(nullptr);
        RegisterCoordSetResources(nullptr);
        acedRegisterFilterWinMsg(StreetnetFilterWinMsg);
    }
    void TearDown() override
    {
        acedRemoveFilterWinMsg(StreetnetFilterWinMsg);
        win::UnregisterResources(nullptr);
        RoadCommandSession::TearDown();
    }
    // The script step for a double-click names the object by its handle in hexadecimal, at most 16
    // digits, so the buffer of 32 is ample.
    static std::wstring DoubleClick(AcDbObjectId id)
    {
        ACHAR buffer[32];
        id.handle().getIntoAsciiBuffer(buffer);
        return L"<dblclick " + std::wstring(buffer) + L">";
    }
    static int PickFirstCount()
    {
        ads_name ss;
        // The mode "I" asks for the objects already selected. With none there is no RTNORM and no
        // set to free, hence the early 0; a set that was obtained has to be freed, as the host can
        // hold a limited number of them.
        if (acedSSGet(_T("I"), nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        acedSSFree(ss);
        return n;
    }
    static CRoadBoardParam SectionOf(AcDbObjectId road)
    {
        AcDbObjectPointer<Zph_Road> r(road, AcDb::kForRead);
        CRoadBoardParam param;
        ReadRoadBoardParam(*r.object(), param);
        return param;
    }
    static double LengthOf(AcDbObjectId bay)
    {
        AcDbObjectPointer<VOVOCarGang> b(bay, AcDb::kForRead);
        double l1 = 0;
        b->dLegnth1(l1);
        return l1;
    }
};

TEST_F(ObjectEdit, ABayTakesTheEditedValuesAndACancelChangesNothing)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    VOVOCarGang* pBay = new VOVOCarGang();
    // None of these measures is 7.5 or 9, so either value found later must have come from the
    // dialog.
    pBay->set(AcGePoint3d(50, 7, 0), 5, 10, 5, 3);
    pBay->setBLeft(1);
    pBay->setRoadIdNew(road);
    const AcDbObjectId bay = Append(pBay);
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog set 210 7.5>", L"<dialog ok>"});
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    // A new value is typed before the cancel, so the dialog really holds a change that has to be
    // dropped.
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog set 210 9>", L"<dialog cancel>"});
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    // The dialog showed the bay's own values with one decimal.
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog ok>"});
    // 7.5 passes through a display with one decimal unchanged, so an OK without any edit has to
    // give it back exactly.
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    // A line is the host's: no dialog opens, and the line stays selected.
    RunOk({DoubleClick(AddLine(0, 50, 10, 50))});
    EXPECT_EQ(PickFirstCount(), 1);
    EXPECT_TRUE(win::TakeFaults().empty());
}

TEST_F(ObjectEdit, ARoadTakesTheSectionOfItsPageAndACancelKeepsItsOwn)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    {
        AcDbObjectPointer<Zph_Road> r(road, AcDb::kForWrite);
        r->setNBoardType(0);
        r->setDLeftJdcWidth(4.0);
        r->setDRightJdcWidth(4.0);
        // Not touched by the script, so it shows whether the edit leaves the rest of the section
        // alone.
        r->setDMidGreenWidth(9.0);
    }
    // The page shows the road's carriageway as one total (8.0); 7 becomes two halves, the median stays.
    RunOk({DoubleClick(road), L"<dialog expect 2106>", L"<dialog set 2401/202 7>", L"<dialog ok>"});
    CRoadBoardParam param = SectionOf(road);
    EXPECT_EQ(param.nBoardType, 0);
    EXPECT_DOUBLE_EQ(param.dLeftJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(param.dRightJdcWidth, 3.5);
    EXPECT_DOUBLE_EQ(param.dMidGreenWidth, 9.0);
    // The road is no longer selected once its dialog is closed, after OK and after cancel alike,
    // whereas a line passed on to the host stays selected.
    EXPECT_EQ(PickFirstCount(), 0);
    // Another page chosen and cancelled: the road keeps everything.
    RunOk({DoubleClick(road), L"<dialog select 202 3>", L"<dialog set 2404/208 1>", L"<dialog cancel>"});
    param = SectionOf(road);
    EXPECT_EQ(param.nBoardType, 0);
    EXPECT_DOUBLE_EQ(param.dMidGreenWidth, 9.0);
    EXPECT_EQ(PickFirstCount(), 0);
    // Shown again with its own values: OK on the untouched page gives the same section back.
    RunOk({DoubleClick(road), L"<dialog ok>"});
    // The halves 3.5 and 3.5 are shown as 7, which is halved to 3.5 again.
    EXPECT_DOUBLE_EQ(SectionOf(road).dLeftJdcWidth, 3.5);
    // With a second object selected the double-click is the host's.
    ads_name ss, a, b;
    // Null for both the name and the set starts an empty set, to which the road and the line are
    // then added.
    acedSSAdd(nullptr, nullptr, ss);
    acdbGetAdsName(a, road);
    acdbGetAdsName(b, AddLine(0, 50, 10, 50));
    acedSSAdd(a, ss, ss);
    acedSSAdd(b, ss, ss);
    // Makes the set the current selection. The selection does not depend on the set staying
    // allocated: it is freed next, and the count further down is still 2.
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    // The message is built by hand because the filter's return value is what counts here: FALSE
    // leaves it to the host, and the selection has to stay as it was.
    MSG msg = {};
    msg.hwnd = adsw_acadDocWnd();
    msg.message = 0x203;
    EXPECT_FALSE(StreetnetFilterWinMsg(&msg));
    EXPECT_EQ(PickFirstCount(), 2);
    EXPECT_TRUE(win::TakeFaults().empty());
}

TEST_F(ObjectEdit, ARoadNameAndACoordinateLabelTakeTheirDialogsValues)
{
    auto* pName = new VORoadName();
    AcDbPolyline* pPath = MakePline({{0, 0}, {100, 0}});
    pName->set(pPath, 3.0, L"长江路", L"");
    // The path is deleted before the name is in the drawing, so the name must not hold on to the
    // pointer it was given.
    delete pPath;
    const AcDbObjectId name = Append(pName);
    RunOk({DoubleClick(name), L"<dialog expect 2411>", L"<dialog set 2427 黄河路>", L"<dialog set 228 4.5>",
           L"<dialog ok>"});
    {
        AcDbObjectPointer<VORoadName> n(name, AcDb::kForRead);
        // The getter hands over a string that the caller has to release with free.
        ACHAR* text = nullptr;
        n->sRoadName(text);
        EXPECT_EQ(std::wstring(text), L"黄河路");
        free(text);
        double height = 0;
        n->dTextHeight(height);
        EXPECT_DOUBLE_EQ(height, 4.5);
    }
    auto* pLabel = new VOZph_Coord();
    pLabel->set(2, AcGePoint3d(10, 20, 0), AcGePoint3d(30, 40, 0), 3.0, 0, 1, 0, 0, 0);
    pLabel->setAutoRegen(0);
    // Differs from both points given to set, so an edit that overwrote the old position would
    // show.
    pLabel->setOldPos(AcGePoint3d(1, 2, 0));
    const AcDbObjectId label = Append(pLabel);
    RunOk({DoubleClick(label), L"<dialog expect 2709>", L"<dialog check 221>", L"<dialog check 225>",
           L"<dialog select 219 1>", L"<dialog ok>"});
    // Opened after the dialog has finished, since the edit could not write to a label held open
    // here.
    AcDbObjectPointer<VOZph_Coord> l(label, AcDb::kForRead);
    // The starting values all differ from the expected ones, so a getter that wrote nothing would
    // fail the test.
    Adesk::UInt16 letters = 0, separator = 0, decimals = 9;
    int cross = 0;
    AcGePoint3d oldPos;
    l->nDimType(letters);
    l->nFhType(separator);
    l->nDimJd(decimals);
    l->getCross(cross);
    l->getOldPos(oldPos);
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(separator, 3);
    EXPECT_EQ(decimals, 1);
    EXPECT_EQ(cross, 1);
    EXPECT_EQ(oldPos, AcGePoint3d(1, 2, 0));
    EXPECT_TRUE(win::TakeFaults().empty());
}

}  // namespace
