// Double-click editing: a bus bay opens its dialog with its own values and takes the edited ones; cancel
// changes nothing; a road and a plain line pass on to the host.
#include <gtest/gtest.h>

#include "RoadCommandSession.h"
#include "commands/RoadObjectEdit.h"
#include "db/AcDbOpen.h"
#include "ed/AcEdWinMsg.h"
#include "entities/VOVOCarGang.h"
#include "ui/CarGangDlg.h"
#include "win/Resources.h"
#include "win/hostonly/DialogScript.h"

namespace {

class ObjectEdit : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        RegisterCarGangResources(nullptr);
        acedRegisterFilterWinMsg(StreetnetFilterWinMsg);
    }
    void TearDown() override
    {
        acedRemoveFilterWinMsg(StreetnetFilterWinMsg);
        win::UnregisterResources(nullptr);
        RoadCommandSession::TearDown();
    }
    static std::wstring DoubleClick(AcDbObjectId id)
    {
        ACHAR buffer[32];
        id.handle().getIntoAsciiBuffer(buffer);
        return L"<dblclick " + std::wstring(buffer) + L">";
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
    pBay->set(AcGePoint3d(50, 7, 0), 5, 10, 5, 3);
    pBay->setBLeft(1);
    pBay->setRoadIdNew(road);
    const AcDbObjectId bay = Append(pBay);
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog set 210 7.5>", L"<dialog ok>"});
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog set 210 9>", L"<dialog cancel>"});
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    // The dialog showed the bay's own values with one decimal.
    RunOk({DoubleClick(bay), L"<dialog expect 2519>", L"<dialog ok>"});
    EXPECT_DOUBLE_EQ(LengthOf(bay), 7.5);
    // A road and a line are the host's: no dialog opens.
    RunOk({DoubleClick(road), DoubleClick(AddLine(0, 50, 10, 50))});
    EXPECT_TRUE(win::TakeFaults().empty());
}

}  // namespace
