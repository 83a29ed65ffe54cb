// K37_DKTC with the chooser's options, K37_CZYS, K37_TCBJ and K37_TCZD; the oracle after each case.
#include "parcel/test/ParcelOracle.h"
#include "parcel/test/ParcelSession.h"

#include "base/block/BlockAttributes.h"
#include "base/hatch/HatchMake.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

// Checks the commands that create, restyle and adopt parcel hatches, starting from one finished
// parcel. SetUp draws a square and runs slt on it, which yields a label and a first fill. The
// tests then change the label's land use or the chooser's options, run a command and read the
// result through Fills, which follows the record on the boundary to the hatches. After each test
// TearDown has the oracle check the links between boundary, label and hatches, so a test must
// leave them consistent.
class Fill : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        m_boundary = AddRect(0, 0, 100, 100);
        ASSERT_TRUE(Run({L"slt", Pick(m_boundary), L"50,50"}));
        m_label = EntitiesOf(L"INSERT")[0];
        Transcript();
    }
    void TearDown() override
    {
        // Has to run before the base class tears the session down, while the test's drawing is
        // still there to examine.
        EXPECT_EQ(std::vector<std::string>(), CheckParcelGraph());
        ParcelSession::TearDown();
    }
    AcDbObjectIdArray Fills() const
    {
        CDistParcelHatchDict fills;
        // The result is not checked: a boundary without a record is meant to show up as an empty
        // list.
        fills.GetFrom(m_boundary);
        return fills.ids;
    }
    static CString PatternOf(AcDbObjectId hatch)
    {
        AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
        return pHatch.openStatus() == Acad::eOk ? CString(pHatch->patternName()) : CString();
    }
    static int ColourOf(AcDbObjectId hatch)
    {
        AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
        // No colour index is -1, so a hatch that fails to open cannot match an expected colour.
        return pHatch.openStatus() == Acad::eOk ? pHatch->colorIndex() : -1;
    }
    void SetLandUse(const wchar_t* code)
    {
        CStringArray tags, values;
        tags.Add(L"用地性质");
        values.Add(code);
        MendAttDef(m_label, tags, values);
    }

    AcDbObjectId m_boundary, m_label;
};

TEST_F(Fill, TheChoosersOptionsMakeSolidPatternBothOrNone)
{
    struct Case {
        const wchar_t* button;
        std::vector<CString> patterns;
    } const cases[] = {
        {L"248", {L"ANSI31"}},
        {L"249", {L"SOLID", L"ANSI31"}},
        {L"250", {}},
        {L"247", {L"SOLID"}},
    };
    // The cases build on each other: "250" must remove the two hatches left by "249", and "247"
    // must then fill a parcel that has none.
    for (const Case& c : cases) {
        ASSERT_TRUE(Run({L"K37_DKTC", std::wstring(L"<dialog click ") + c.button + L">", L""})) << Transcript();
        const AcDbObjectIdArray fills = Fills();
        ASSERT_EQ(static_cast<int>(c.patterns.size()), fills.length()) << c.button;
        for (int i = 0; i < fills.length(); ++i) EXPECT_EQ(c.patterns[i], PatternOf(fills[i])) << c.button;
        // Counts the hatches of the whole drawing, not just the recorded ones, so an old hatch
        // dropped from the record but not erased is caught.
        EXPECT_EQ(fills.length(), EntitiesOf(L"HATCH").length()) << "the old hatches are erased";
    }
}

TEST_F(Fill, ABlankLandUseIsSkippedWithItsMessage)
{
    // Two spaces and not an empty text: a value of blanks alone has to count as missing too.
    SetLandUse(L"  ");
    const AcDbObjectIdArray before = Fills();
    ASSERT_TRUE(Run({L"K37_DKTC", L""}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"请先输入用地性质"));
    EXPECT_EQ(before, Fills());
}

TEST_F(Fill, RestyleFollowsTheLabelsLandUse)
{
    ASSERT_EQ(2, ColourOf(Fills()[0]));  // R
    // Changes only the attribute; the hatch takes its new colour when the command below runs.
    SetLandUse(L"B1");
    ASSERT_TRUE(Run({L"K37_CZYS"}));
    EXPECT_EQ(1, ColourOf(Fills()[0]));  // B1 of the configuration
}

TEST_F(Fill, AHatchBecomesAParcelFillWithItsRebuiltBoundary)
{
    const AcDbObjectId square = AddRect(200, 0, 260, 60);
    AcDbObjectIdArray loop;
    loop.append(square);
    AcDbObjectId hatch;
    AcCmColor colour;
    colour.setColorIndex(3);
    // Made directly and not by a parcel command, so the hatch starts without any parcel record.
    ASSERT_EQ(Acad::eOk, dist_ent_hatch(L"SOLID", loop, colour, 0.0, 1.0, hatch));
    ASSERT_TRUE(Run({L"K37_TCBJ", Pick(hatch), L""})) << Transcript();
    EXPECT_EQ(ParcelLayer(L"地块填充"), LayerOf(hatch));
    const AcDbObjectIdArray boundaries = EntitiesOf(L"LWPOLYLINE");
    // Relies on the newest polyline coming last; the check that it differs from the source square
    // guards this.
    const AcDbObjectId rebuilt = boundaries.last();
    ASSERT_NE(square, rebuilt);
    CDistParcelHatchDict record;
    ASSERT_EQ(1, record.GetFrom(rebuilt));
    EXPECT_TRUE(record.ids.contains(hatch));
    AcDbObjectPointer<AcDbPolyline> pPline(rebuilt, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, pPline.openStatus());
    double width = 0;
    pPline->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(2.0, width);
    EXPECT_EQ(ParcelLayer(L"地块边界"), LayerOf(rebuilt));
    AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
    EXPECT_EQ(1, pHatch->numLoops());
}

TEST_F(Fill, FillsGoToTheBack)
{
    ASSERT_TRUE(Run({L"K37_TCZD"})) << Transcript();
    // The command must leave this setting at 1 when it ends.
    EXPECT_EQ(1, g_Optbook.reactorsEnabled);
}

}  // namespace
