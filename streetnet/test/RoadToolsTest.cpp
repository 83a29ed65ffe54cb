// The road tools' pieces that need no command line: the tree dialog's unit conversion and refusal, and the
// section symbol's bars and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "RoadTestSupport.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "commands/SectionSymbols.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ui/RoadTreeDlg.h"
#include "win/hostonly/DialogScript.h"

TEST(RoadTreeLengths, FollowTheDrawingUnit)
{
    struct Case {
        int conversion, flag;
        const wchar_t* spacing;
        int flagAfter;
        const wchar_t* spacingAfter;
    };
    for (const Case& c : {Case{1, 1, L"10.0", 0, L"10000"}, Case{0, 0, L"10000", 1, L"10.0"},
                          Case{0, 1, L"10.0", 1, L"10.0"}, Case{1, 0, L"5000", 0, L"5000"}}) {
        CString spacing = c.spacing, diameter = L"5", distance = L"1";
        CString* lengths[3] = {&spacing, &diameter, &distance};
        int flag = c.flag;
        ConvertTreeLengths(c.conversion, flag, lengths);
        EXPECT_EQ(flag, c.flagAfter);
        EXPECT_EQ(spacing, CString(c.spacingAfter));
    }
}

TEST_F(RoadSession, TreeDialogWantsATreeAndStoresTheUnit)
{
    win::ClearDialogData();
    RegisterRoadTreeResources(nullptr);
    g_Optbook.unitConversion = 0;
    win::DialogScript::PushAll({L"expect 2536", L"set 273 30", L"ok", L"set 276 香樟", L"ok"});
    CRoadTreeDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strName, CString(L"香樟"));
    EXPECT_NE(first.m_strPath.Find(L"平面树\\已命名树.dwg"), -1);
    bool refused = false;
    for (const std::wstring& line : win::TakeOutput()) refused |= line.find(L"请选择树种") != std::wstring::npos;
    EXPECT_TRUE(refused) << "OK without a tree keeps the dialog open";

    g_Optbook.unitConversion = 1;
    win::DialogScript::PushAll({L"expect 2536", L"ok"});
    CRoadTreeDlg inMillimetres;
    ASSERT_EQ(inMillimetres.DoModal(), IDOK);
    EXPECT_EQ(inMillimetres.m_strSpacing, CString(L"10000"));
    EXPECT_EQ(inMillimetres.m_strAngle, CString(L"30"));
    EXPECT_EQ(inMillimetres.m_nUnit, 0);
    g_Optbook.unitConversion = 0;
    win::DialogScript::Clear();
    win::ClearDialogData();
}

TEST_F(RoadSession, SectionSymbolBarsAndTextsAcrossTheRoad)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    ASSERT_EQ(PlaceSectionSymbol(road, AcGePoint3d(40, 7, 0), 4.5, 6.0, 0.6, L"A"), 1);
    EXPECT_EQ(PlaceSectionSymbol(AcDbObjectId(), AcGePoint3d(40, 7, 0), 4.5, 6.0, 0.6, L"A"), 0);
    std::vector<AcDbObjectId> bars, texts;
    AcDbBlockTableRecord* pSpace = nullptr;
    acdbOpenObject(pSpace, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbObjectId id;
        pIter->getEntityId(id);
        AcDbEntity* pEnt = nullptr;
        acdbOpenObject(pEnt, id, AcDb::kForRead);
        if (AcDbPolyline::cast(pEnt)) bars.push_back(id);
        if (AcDbText::cast(pEnt)) texts.push_back(id);
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
    ASSERT_EQ(bars.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    AcDbObjectPointer<AcDbPolyline> first(bars[0], AcDb::kForRead);
    AcGePoint3d a, a2;
    first->getPointAt(0, a);
    first->getPointAt(1, a2);
    EXPECT_NEAR(a.x, 40.0, 1e-9);
    EXPECT_NEAR(a2.y - a.y, 6.0, 1e-9) << "outwards along the left normal";
    double width = 0;
    first->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 0.6);
    CRoadDmfhDict one, two;
    ASSERT_TRUE(one.GetFrom(texts[0]));
    ASSERT_TRUE(two.GetFrom(texts[1]));
    EXPECT_EQ(one.int1, 1) << "the road heads east";
    EXPECT_EQ(two.int1, 0);
    EXPECT_EQ(one.id1, road);
    EXPECT_EQ(one.id2, texts[1]);
    EXPECT_EQ(two.id2, texts[0]);
    AcDbObjectPointer<AcDbText> text(texts[0], AcDb::kForRead);
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(40 + 4.5, a.y + 4.5, 0)));
}
