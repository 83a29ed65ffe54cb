// The spot-height commands: typed and polar input with their labels, texts and blocks converted, POINT
// entities moved; both variants on their own layers.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"
#include "win/hostonly/DialogScript.h"

namespace {

class SpotCommands : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        spots = LayerOf(L"地形", L"原始地形离散点");
        texts = LayerOf(L"地形", L"原始地形离散点标注文字");
        circles = LayerOf(L"地形", L"原始地形离散点标注圆");
    }
    void SwitchLabels(int text, int circle)
    {
        win::DialogScript::PushAll(
            {L"expect 2023", L"check 211 " + std::to_wstring(text), L"check 212 " + std::to_wstring(circle), L"ok"});
    }
    CString spots, texts, circles;
};

AcDbObjectId AddText(const AcGePoint3d& at, const wchar_t* text, const wchar_t* layer)
{
    AcDbText* pText = new AcDbText(at, text, AcDbObjectId::kNull, 2.5, 0);
    pText->setDatabaseDefaults();
    pText->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pText, id), 1);
    return id;
}

CString TextOf(AcDbObjectId id, AcGePoint3d* at = nullptr)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForRead) != Acad::eOk) return _T("<none>");
    const CString text = pText->textStringConst();
    if (at) *at = pText->position();
    pText->close();
    return text;
}

// A reference of the block with its attributes (tag, value).
AcDbObjectId Insert(AcDbObjectId block, const AcGePoint3d& at,
                    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
{
    AcDbBlockReference* pRef = new AcDbBlockReference(at, block);
    pRef->setDatabaseDefaults();
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pRef, id), 1);
    AcDbBlockReference* pOpen = nullptr;
    EXPECT_EQ(acdbOpenObject(pOpen, id, AcDb::kForWrite), Acad::eOk);
    for (const auto& [tag, value] : attributes) {
        AcDbAttribute* pAtt = new AcDbAttribute(at, value, tag);
        pOpen->appendAttribute(pAtt);
        pAtt->close();
    }
    pOpen->close();
    return id;
}

AcDbObjectId LinkedText(AcDbObjectId pointId)
{
    CLsdDict link;
    return link.GetFrom(pointId) ? link.id1 : AcDbObjectId::kNull;
}

}  // namespace

TEST_F(SpotCommands, TypedElevationsKeepTheDrawingsDecimals)
{
    g_testDecimals = 2;
    ASSERT_TRUE(Run({L"K37_srzrlsd", L"5,5", L"12.5", L"8,8", L"", L"<esc>"}));
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"输入标高值(0.00):"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"输入标高值(12.50):"), std::wstring::npos);
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(5, 5, 12.5)));
    EXPECT_TRUE(PointOf(ids[1]).isEqualTo(AcGePoint3d(8, 8, 12.5)));
    // Both switches off: bare points.
    EXPECT_TRUE(EntitiesOn(L"TEXT", texts).isEmpty());
    EXPECT_TRUE(EntitiesOn(L"CIRCLE", circles).isEmpty());
}

TEST_F(SpotCommands, LabelsOfTypedSpotsAreLinked)
{
    SwitchLabels(1, 1);
    ASSERT_TRUE(Run({L"K37_srzrlsd", L"S", L"10,20", L"7", L"<esc>"}));
    const AcDbObjectIdArray points = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(points.length(), 1);
    const AcDbObjectIdArray labels = EntitiesOn(L"TEXT", texts);
    ASSERT_EQ(labels.length(), 1);
    EXPECT_EQ(LinkedText(points[0]), labels[0]);
    AcGePoint3d at;
    EXPECT_TRUE(TextOf(labels[0], &at) == _T("7.000"));
    const AcDbObjectIdArray rings = EntitiesOn(L"CIRCLE", circles);
    ASSERT_EQ(rings.length(), 1);
    AcDbCircle* pCircle = nullptr;
    ASSERT_EQ(acdbOpenObject(pCircle, rings[0], AcDb::kForRead), Acad::eOk);
    const double r = pCircle->radius();
    EXPECT_TRUE(pCircle->center().isEqualTo(AcGePoint3d(10, 20, 7)));
    pCircle->close();
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(10 + r, 20 + r, 7)));
}

TEST_F(SpotCommands, PolarInputFromAReferencePoint)
{
    ASSERT_TRUE(Run({L"K37_srzrlsd", L"L", L"100,100", L"0", L"10", L"5", L"", L"20", L"6", L"<esc>"}));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(110, 100, 5)));
    // Enter at the angle kept 0.
    EXPECT_TRUE(PointOf(ids[1]).isEqualTo(AcGePoint3d(120, 100, 6)));
}

TEST_F(SpotCommands, TextsBecomeSpotsAndTextsWithoutAFiniteNumberAreCounted)
{
    AddLayer(L"高程");
    const AcDbObjectId picked = AddText(AcGePoint3d(50, 60, 0), L"12.35", L"高程");
    AddText(AcGePoint3d(70, 80, 0), L"8.5", L"高程");
    const AcDbObjectId word = AddText(AcGePoint3d(90, 90, 0), L"abc", L"高程");
    AddText(AcGePoint3d(95, 95, 0), L"1e400", L"高程");
    SwitchLabels(0, 1);
    ASSERT_TRUE(Run({L"K37_textzrlsd", L"S", Pick(picked), L""}));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(50, 60, 12.35)));
    EXPECT_TRUE(PointOf(ids[1]).isEqualTo(AcGePoint3d(70, 80, 8.5)));
    EXPECT_EQ(LinkedText(ids[0]), picked);
    AcGePoint3d at;
    TextOf(picked, &at);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(52, 62, 0)));
    EXPECT_EQ(EntitiesOn(L"TEXT", texts).length(), 2);
    EXPECT_EQ(EntitiesOn(L"CIRCLE", circles).length(), 2);
    // The word and the number too large for an elevation stay where they were, and are counted.
    EXPECT_EQ(EntitiesOn(L"TEXT", L"高程").length(), 2);
    EXPECT_TRUE(TextOf(word) == _T("abc"));
    EXPECT_NE(Transcript().find(L"2个对象的内容不是数字"), std::wstring::npos);
}

TEST_F(SpotCommands, BlocksByIntegerAndDecimalAttributes)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbAttributeDefinition* pInt = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"0", L"整数", L"整数");
    AcDbAttributeDefinition* pDec = new AcDbAttributeDefinition(AcGePoint3d(0, -3, 0), L"0", L"小数", L"小数");
    const AcDbObjectId block = AddBlock(pDb, L"高程点", {pInt, pDec});
    const AcDbObjectId first = Insert(block, AcGePoint3d(0, 0, 0), {{L"整数", L"-3"}, {L"小数", L"25"}});
    Insert(block, AcGePoint3d(10, 0, 0), {{L"整数", L"-3"}, {L"小数", L"05"}});
    SwitchLabels(1, 0);
    win::DialogScript::PushAll({L"expect 2033", L"check 2127", L"select 222 整数", L"select 223 小数", L"ok"});
    ASSERT_TRUE(Run({L"K37_blftozrlsd", L"S", Pick(first), L""}));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_NEAR(PointOf(ids[0]).z, -3.25, 1e-12);
    EXPECT_NEAR(PointOf(ids[1]).z, -3.05, 1e-12);
    EXPECT_TRUE(TextOf(LinkedText(ids[0])) == _T("-3.25"));
}

TEST_F(SpotCommands, OneTagDisablesTheTwoAttributeMode)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId block =
        AddBlock(pDb, L"单属性", {new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"0", L"H", L"H")});
    const AcDbObjectId id = Insert(block, AcGePoint3d(3, 4, 0), {{L"H", L"9"}});
    // The driver refuses the click on the disabled radio and cancels the dialog: the command ends.
    win::DialogScript::PushAll({L"expect 2033", L"check 2127"});
    ASSERT_TRUE(Run({L"K37_blftozrlsd", Pick(id)}));
    const std::vector<std::wstring> faults = win::TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(L"control 2127 is disabled"), std::wstring::npos) << hostsys::toUtf8(faults[0]);
    EXPECT_TRUE(EntitiesOn(L"POINT", spots).isEmpty());
}

TEST_F(SpotCommands, PointsMoveToTheDesignSpotLayer)
{
    const AcDbObjectId a = AddPoint(AcGePoint3d(1, 2, 3), nullptr);
    const AcDbObjectId b = AddPoint(AcGePoint3d(4, 5, 6), nullptr);
    ASSERT_TRUE(Run({L"K37_QSZHSJLSD", Pick(a), Pick(b), L""}));
    EXPECT_NE(Transcript().find(L"成功转化了2个离散点"), std::wstring::npos);
    EXPECT_EQ(EntitiesOn(L"POINT", LayerOf(L"土方", L"设计地形离散点")).length(), 2);
    EXPECT_TRUE(EntitiesOn(L"POINT", spots).isEmpty());
    ASSERT_TRUE(Run({L"K37_QSZHZRLSD", L""}));
    EXPECT_NE(Transcript().find(L"选择实体错误!"), std::wstring::npos);
}
