// The road tools' pieces that need no command line: the tree dialog's unit conversion and refusal, the
// section symbol's bars and texts, and the scale of the corner-radius dimensions.
#include <gtest/gtest.h>

#include <cmath>

#include "base/testing/DrawingQueries.h"
#include "streetnet/test/RoadTestSupport.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/RoadDimensions.h"
#include "streetnet/commands/SectionSymbols.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbSymbolTables.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "streetnet/ui/RoadTreeDlg.h"
#include "win/hostonly/DialogScript.h"

// Exercises the road tools below their command prompts: the conversion of length strings, the tree
// dialog run from scripted input, the section symbol and the corner-radius dimensions. The tests
// that draw share the session's working database and find their results by walking the space or
// asking for a class. The tree dialog also depends on process-wide state, the optbook's unit
// switch and the remembered dialog data, which its test sets before each dialog and resets at the
// end. The radius test needs its roads linked first, then drawn, and only then dimensioned.
TEST(RoadTreeLengths, FollowTheDrawingUnit)
{
    struct Case {
        int conversion, flag;
        const wchar_t* spacing;
        int flagAfter;
        const wchar_t* spacingAfter;
    };
    // Conversion happens when switch and flag are equal, and it flips the flag: 1 and 1 turn 10.0
    // into 10000 with flag 0, while 0 and 0 turn 10000 into 10.0 with flag 1. Unequal pairs are
    // already in the drawing's unit and must come back unchanged.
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
    // Values remembered from an earlier dialog would replace the defaults, so they go before the
    // first one opens.
    win::ClearDialogData();
    RegisterRoadTreeResources(nullptr);
    g_Optbook.unitConversion = 0;
    // The first ok comes before a tree is named, so the dialog has to survive it for the second
    // set and ok to be consumed.
    win::DialogScript::PushAll({L"expect 2536", L"set 273 30", L"ok", L"set 276 香樟", L"ok"});
    CRoadTreeDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strName, CString(L"香樟"));
    EXPECT_NE(first.m_strPath.Find(L"平面树\\已命名树.dwg"), -1);
    bool refused = false;
    for (const std::wstring& line : win::TakeOutput()) refused |= line.find(L"请选择树种") != std::wstring::npos;
    EXPECT_TRUE(refused) << "OK without a tree keeps the dialog open";

    // The second dialog starts from what the first one stored: the angle 30 returns although it is
    // not set again, while the spacing and the unit follow the switch, now 1.
    g_Optbook.unitConversion = 1;
    win::DialogScript::PushAll({L"expect 2536", L"ok"});
    CRoadTreeDlg inMillimetres;
    ASSERT_EQ(inMillimetres.DoModal(), IDOK);
    EXPECT_EQ(inMillimetres.m_strSpacing, CString(L"10000"));
    EXPECT_EQ(inMillimetres.m_strAngle, CString(L"30"));
    EXPECT_EQ(inMillimetres.m_nUnit, 0);
    // The switch and the dialog data outlive this test, so they are put back for whichever test
    // runs next in the process.
    g_Optbook.unitConversion = 0;
    win::DialogScript::Clear();
    win::ClearDialogData();
}

TEST_F(RoadSession, SectionSymbolBarsAndTextsAcrossTheRoad)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    ASSERT_EQ(PlaceSectionSymbol(road, AcGePoint3d(40, 7, 0), 4.5, 6.0, 0.6, L"A"), 1);
    // A null road id gives 0, and the counts of two bars and two texts below show that the refused
    // call added nothing.
    EXPECT_EQ(PlaceSectionSymbol(AcDbObjectId(), AcGePoint3d(40, 7, 0), 4.5, 6.0, 0.6, L"A"), 0);
    const std::vector<AcDbObjectId> bars = basetest::IdsOf<AcDbPolyline>(), texts = basetest::IdsOf<AcDbText>();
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
    // Each text's record holds the id of the other, so either one leads to its partner.
    EXPECT_EQ(one.id2, texts[1]);
    EXPECT_EQ(two.id2, texts[0]);
    AcDbObjectPointer<AcDbText> text(texts[0], AcDb::kForRead);
    // The text is aligned 4.5 along the road and 4.5 outwards from the bar's first vertex, which
    // puts its x at 44.5.
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(40 + 4.5, a.y + 4.5, 0)));
}

namespace {

// The smart pointer closes the road when the function returns, so the links are stored before
// another road is opened or drawn. A null id means no neighbour on that side.
void LinkEnds(AcDbObjectId id, AcDbObjectId sl, AcDbObjectId sr, AcDbObjectId el, AcDbObjectId er)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
    road->setStartLtId(sl);
    road->setStartRtId(sr);
    road->setEndLtId(el);
    road->setEndRtId(er);
}

AcDbObjectId StyleWithText(const wchar_t* name, double text)
{
    AcDbDimStyleTable* pTable = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getDimStyleTable(pTable, AcDb::kForWrite);
    auto* pStyle = new AcDbDimStyleTableRecord();
    pStyle->setName(name);
    pStyle->setDimtxt(text);
    AcDbObjectId id;
    // From here the table owns the record, so it is closed and not deleted. The name must be new
    // to the table, hence a different one for each case below.
    pTable->add(id, pStyle);
    pStyle->close();
    pTable->close();
    return id;
}

// The dimension scale of every radius dimension of model space, erasing them.
std::vector<double> TakeRadiusScales()
{
    std::vector<double> scales;
    AcDbBlockTableRecord* pSpace = nullptr;
    acdbOpenObject(pSpace, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
    for (const AcDbObjectId& id : pSpace->entityIds()) {
        AcDbRadialDimension* pDim = nullptr;
        // The typed open fails for anything that is not a radial dimension, so the roads in the
        // same space are skipped with nothing to close.
        if (acdbOpenObject(pDim, id, AcDb::kForWrite) != Acad::eOk) continue;
        scales.push_back(pDim->dimscale());
        // Erasing keeps the next case from counting this one's dimensions again.
        pDim->erase();
        pDim->close();
    }
    pSpace->close();
    return scales;
}

}  // namespace

// The scale is the text height over the style's: a style without a text height keeps the scale at 1.
TEST_F(RoadSession, RadiusDimensionsScaleByTheStyleTextHeightWhenItHasOne)
{
    const AcDbObjectId none;
    const AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    const AcDbObjectId c1 = Append(MakeRoad({{100, -100}, {100, 0}}));
    const AcDbObjectId c2 = Append(MakeRoad({{100, 0}, {100, 100}}));
    // All three roads meet at (100, 0), a and c1 with their ends and c2 with its start, and each
    // names both others there.
    LinkEnds(a, none, none, c1, c2);
    LinkEnds(c1, none, none, c2, a);
    LinkEnds(c2, a, c1, none, none);
    for (const AcDbObjectId& id : {a, c1, c2}) {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
        // Drawing fills the road's cached pieces, with the links already set.
        AcGiRecorder rec;
        rec.drawTop(road.object());
    }
    struct Case {
        double text, scale;
    };
    // 6.0 over 2.0 gives 3.0. A height of 0 would divide by zero and -1 would give a scale of -6,
    // so both keep 1.
    for (const Case& c : {Case{2.0, 3.0}, Case{0.0, 1.0}, Case{-1.0, 1.0}}) {
        DimAllCornerRadii(6.0, StyleWithText(c.text == 2.0 ? L"TWO" : c.text == 0.0 ? L"ZERO" : L"NEGATIVE", c.text));
        const std::vector<double> scales = TakeRadiusScales();
        // The two corners of the T, each shared by two roads, once.
        EXPECT_EQ(scales, std::vector<double>(2, c.scale)) << c.text;
    }
}
