// The spot-height checking dialog: the range and its count, the three corrections of the spots outside
// it (labels following or erased with them), and the elevation query on and off the net.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "landform/ui/MendLsdDlg.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

namespace {

class SpotChecking : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        spots = LayerOf(L"地形", L"原始地形离散点");
        AddLayer(spots);
        AddLayer(L"moved");
        low = Labelled(AcGePoint3d(0, 0, 10));
        middle = AddPoint(AcGePoint3d(10, 0, 12), spots);
        high = Labelled(AcGePoint3d(0, 10, 15));
    }
    AcDbObjectId Labelled(const AcGePoint3d& p)
    {
        const AcDbObjectId id = AddPoint(p, spots);
        AcDbObjectId text;
        EXPECT_EQ(AddEntToDb(new AcDbText(p, L"label"), text), 1);
        CLsdDict link;
        link.id1 = text;
        link.SetTo(id);
        return id;
    }
    std::wstring LabelOf(AcDbObjectId spot)
    {
        CLsdDict link;
        AcDbText* pText = nullptr;
        if (!link.GetFrom(spot) || acdbOpenObject(pText, link.id1, AcDb::kForRead) != Acad::eOk) return L"";
        ACHAR* s = pText->textString();
        std::wstring text = s;
        acutDelString(s);
        pText->close();
        return text;
    }
    bool Erased(AcDbObjectId id)
    {
        AcDbObject* pObj = nullptr;
        if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return true;
        pObj->close();
        return false;
    }
    CString spots;
    AcDbObjectId low, middle, high;
};

}  // namespace

TEST(SpotRange, OutsideAndTheCount)
{
    const struct {
        double lower, upper, z;
        bool outside;
    } cases[] = {{10, 15, 10, false}, {10, 15, 15, false}, {11, 15, 10, true},
                 {12, 5, 12, false},  {12, 5, 15, true},   {12, 5, 10, true}};
    for (const auto& c : cases) EXPECT_EQ((SpotRange{c.lower, c.upper}.Outside(c.z)), c.outside) << c.z;
    EXPECT_EQ(SpotRange::Status(3, 1), _T("共有3个离散点,其中1个离散点不符合要求"));
}

TEST_F(SpotChecking, DeletingTheSpotsOutsideTakesTheirLabels)
{
    AcDbObjectId circle;
    ASSERT_EQ(AddEntToDb(new AcDbCircle(AcGePoint3d(0, 0, 10), AcGeVector3d::kZAxis, 1), circle), 1);
    CLsdDict lowLink, highLink;
    lowLink.GetFrom(low);
    highLink.GetFrom(high);
    // The upper bound below the lower one: only spots at the lower bound are inside.
    win::DialogScript::PushAll(
        {L"expect 2205", L"click 208", L"set 293 12", L"set 2012 5", L"select 2035 删除", L"click 207", L"cancel"});
    ASSERT_TRUE(Run({L"K37_xgjszrlsd", L"ALL", L""}));
    EXPECT_TRUE(Erased(low));
    EXPECT_TRUE(Erased(high));
    EXPECT_FALSE(Erased(middle));
    EXPECT_TRUE(Erased(lowLink.id1));
    EXPECT_TRUE(Erased(highLink.id1));
    EXPECT_FALSE(Erased(circle));
}

TEST_F(SpotChecking, NewElevationsStopAtEAndOtherLayersAndTheQuery)
{
    g_testDecimals = 3;
    win::DialogScript::PushAll({L"expect 2205", L"click 208", L"set 293 11", L"click 207", L"click 210", L"set 293 13",
                                L"click 207", L"select 2035 改层", L"click 207", L"cancel"});
    const bool ran = Run({L"K37_xgjszrlsd", L"ALL", L"", L"12.345", L"2,2", L"100,100", L"", L"E", L"D", L"moved"});
    const std::wstring transcript = Transcript();
    ASSERT_TRUE(ran) << hostsys::toUtf8(transcript);
    EXPECT_NE(transcript.find(L"输入高程[退出(E)]<10.00>:"), std::wstring::npos) << hostsys::toUtf8(transcript);
    EXPECT_EQ(PointOf(low).z, 12.345);
    EXPECT_EQ(LabelOf(low), L"12.345");
    EXPECT_EQ(LabelOf(high), L"label");
    // Below 13 after the stop: both moved, the one above stays.
    EXPECT_EQ(EntitiesOn(L"POINT", L"moved").length(), 2);
    EXPECT_EQ(EntitiesOn(L"POINT", spots).length(), 1);
    EXPECT_NE(transcript.find(L"坐标(2.00,2.00):     自然高程("), std::wstring::npos);
    EXPECT_NE(transcript.find(L"坐标(100.00,100.00):     自然高程("), std::wstring::npos);
}
