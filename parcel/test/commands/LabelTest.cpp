// DKBZ, K37_GKXS, xgxz, K37_TKSF, K37_MJGX, WZZBZ and the generation palette; the oracle after each case.
#include "parcel/test/ParcelOracle.h"
#include "parcel/test/ParcelSession.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockInfo.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/PaletteModel.h"
#include "win/AcUiDialog.h"

namespace {

// Exercises the commands that place, restyle, rescale and recompute parcel labels, and the palette
// that starts the generation. Input reaches them in two ways: the global settings, such as the
// land use code, and the scripted answers given to Run, which include dialog actions. Parcel
// builds a finished parcel and returns its label, SetAtt plants attribute values, and ScaleOf and
// BlockOf read back what a command did to the block reference. TearDown lets the oracle check the
// parcel graph after each test.
class Labels : public ParcelSession {
protected:
    void TearDown() override
    {
        EXPECT_EQ(std::vector<std::string>(), CheckParcelGraph());
        ParcelSession::TearDown();
    }
    static double ScaleOf(AcDbObjectId label)
    {
        AcDbObjectPointer<AcDbBlockReference> pRef(label, AcDb::kForRead);
        // No label here is expected at a negative scale, so -1.0 marks a reference that could not
        // be opened.
        return pRef.openStatus() == Acad::eOk ? pRef->scaleFactors().sx : -1.0;
    }
    static CString BlockOf(AcDbObjectId label)
    {
        AcDbObjectPointer<AcDbBlockReference> pRef(label, AcDb::kForRead);
        if (pRef.openStatus() != Acad::eOk) return CString();
        // The reference holds only the id of its definition, so the name takes a second open. The
        // text belongs to that record and is copied into a CString while the record is still open.
        AcDbObjectPointer<AcDbBlockTableRecord> pBlock(pRef->blockTableRecord(), AcDb::kForRead);
        const ACHAR* name = nullptr;
        pBlock->getName(name);
        return CString(name);
    }
    void SetAtt(AcDbObjectId label, const wchar_t* tag, const wchar_t* value)
    {
        CStringArray tags, values;
        tags.Add(tag);
        values.Add(value);
        MendAttDef(label, tags, values);
    }
    AcDbObjectId Parcel(double x0, double y0, double x1, double y1)
    {
        const AcDbObjectId boundary = AddRect(x0, y0, x1, y1);
        // The point is the centre of the rectangle, for example 250,50 for the parcel from 200,0
        // to 300,100. It has to lie inside the boundary.
        EXPECT_TRUE(Run({L"slt", Pick(boundary), At((x0 + x1) / 2, (y0 + y1) / 2)}));
        // Takes the newest block reference, which comes last. With several parcels, each label
        // therefore has to be fetched before the next parcel is made, as happens here.
        return EntitiesOf(L"INSERT").last();
    }
};

TEST_F(Labels, PlacedLabelsOfACodeWithoutDefaultsHaveEmptyIndicators)
{
    // The configuration has no indicator values for this code, so the code and land use are filled
    // in while the six indicators stay empty.
    g_Optbook.landUseCode = L"Q7";
    ASSERT_TRUE(Run({L"DKBZ", L"50,50", L"80,50", L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());  // the floating third is gone
    EXPECT_EQ(CString(L"Q7"), Att(labels[0], L"地块编码"));
    EXPECT_EQ(CString(L"Q7"), Att(labels[0], L"用地性质"));
    for (const wchar_t* tag : {L"容积率", L"绿地率", L"户均参数", L"建筑密度", L"建筑限高", L"户均人数"})
        EXPECT_EQ(CString(), Att(labels[0], tag)) << tag;
    EXPECT_DOUBLE_EQ(3.0, ScaleOf(labels[0]));
    CDistParcelDimDict graph;
    // A label placed by point belongs to no boundary, so no record may exist on it.
    EXPECT_EQ(0, graph.GetFrom(labels[0]));  // not tied
}

TEST_F(Labels, PlacedLabelsTakeTheDefaultsAndTheHeightEntered)
{
    g_Optbook.landUseCode = L"R21";
    // "S" switches from placing to entering the text height. The 5.0 must end up both in the
    // settings and as the block scale.
    ASSERT_TRUE(Run({L"DKBZ", L"S", L"5.0", L"50,50", L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, labels.length());
    EXPECT_DOUBLE_EQ(5.0, g_Optbook.parcelTextHeight);
    EXPECT_DOUBLE_EQ(5.0, ScaleOf(labels[0]));
    // R21 takes the values of R2, the broader code it begins with.
    EXPECT_EQ(CString(L"2.5"), Att(labels[0], L"容积率"));  // R2's
    EXPECT_EQ(CString(L"3.2"), Att(labels[0], L"户均参数"));
}

TEST_F(Labels, ChangingTheStyleRepointsBoundaryAndIslands)
{
    // Drawn on the boundary layer before slt runs, so the command finds it as an island. The
    // picked point 70,70 lies inside the parcel but outside this square, which spans 20 to 40.
    const AcDbObjectId island = AddRect(20, 20, 40, 40, L"地块边界");
    const AcDbObjectId boundary = AddRect(0, 0, 100, 100);
    ASSERT_TRUE(Run({L"slt", Pick(boundary), L"70,70"}));
    const AcDbObjectId old = EntitiesOf(L"INSERT")[0];
    SetAtt(old, L"容积率", L"1.7");
    ASSERT_TRUE(Run({L"K37_GKXS", L"<dialog select 307 指标样式2>", L"<dialog ok>", L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, labels.length());
    // The label is replaced and not changed in place, so every link to the old id has to be moved
    // to the new one.
    ASSERT_NE(old, labels[0]);
    EXPECT_EQ(CString(L"指标样式2"), BlockOf(labels[0]));
    EXPECT_EQ(CString(L"指标样式2"), g_Optbook.indicatorStyle);
    for (AcDbObjectId id : {boundary, island}) {
        CDistParcelLineDict back;
        // Exactly one entry: had the old label been left in the record beside the new one, the
        // count would be 2.
        ASSERT_EQ(1, back.GetFrom(id));
        EXPECT_EQ(AcDbObjectIdArray(std::initializer_list<AcDbObjectId>{labels[0]}), back.ids);
    }
    EXPECT_EQ(CString(L"R"), Att(labels[0], L"地块编码"));
}

TEST_F(Labels, ANewLandUseKeepsARenumberedCode)
{
    const AcDbObjectId renumbered = Parcel(0, 0, 100, 100), plain = Parcel(200, 0, 300, 100);
    // The other parcel keeps the code it was created with, which equals its land use. Only such a
    // code may follow the new land use; a number given by the user has to survive.
    SetAtt(renumbered, L"地块编码", L"A-01");
    g_Optbook.landUseCode = L"R2";
    // Both labels go through one run, so the decision about the code has to be made for each label
    // separately.
    ASSERT_TRUE(Run({L"xgxz", Pick(renumbered), Pick(plain), L""})) << Transcript();
    EXPECT_EQ(CString(L"A-01"), Att(renumbered, L"地块编码"));
    EXPECT_EQ(CString(L"R2"), Att(renumbered, L"用地性质"));
    EXPECT_EQ(CString(L"2.5"), Att(renumbered, L"容积率"));
    EXPECT_EQ(CString(L"R2"), Att(plain, L"地块编码"));
}

TEST_F(Labels, ScalingWithEnterChangesNothing)
{
    const AcDbObjectId label = Parcel(0, 0, 100, 100);
    // The first empty answer takes all labels, the second answers the scale factor. Enter there
    // must leave 3.0 alone, while the factor 2 below multiplies it to 6.0.
    ASSERT_TRUE(Run({L"K37_TKSF", L"", L""}));
    EXPECT_DOUBLE_EQ(3.0, ScaleOf(label));
    ASSERT_TRUE(Run({L"K37_TKSF", L"", L"2"}));
    EXPECT_DOUBLE_EQ(6.0, ScaleOf(label));
}

TEST_F(Labels, AreasAreRecomputedFromTheRecords)
{
    const AcDbObjectId label = Parcel(0, 0, 100, 100);
    const AcDbObjectId boundary = EntitiesOf(L"LWPOLYLINE")[0];
    {
        // The block ends before the command runs, so that the smart pointer closes the polyline
        // and the command can open it.
        AcDbObjectPointer<AcDbPolyline> pPline(boundary, AcDb::kForWrite);
        pPline->setPointAt(1, AcGePoint2d(200, 0));
        pPline->setPointAt(2, AcGePoint2d(200, 100));
    }
    // A wrong value on purpose: "2.00" can then only come from a new calculation. The widened
    // parcel is 200 by 100, and 20000 square units divided by 10000 give 2.00.
    SetAtt(label, L"用地面积", L"9.99");
    ASSERT_TRUE(Run({L"K37_MJGX"}));
    EXPECT_EQ(CString(L"2.00"), Att(label, L"用地面积"));
}

TEST_F(Labels, CodeTextsBecomeIndicatorBlocks)
{
    // The layer has to exist before setLayer can put the text on it.
    CreateLayer(L"地块", L"用地代码");
    AcDbText* pText = new AcDbText(AcGePoint3d(10, 20, 0), L"r2", AcDbObjectId::kNull, 2.5, 0.0);
    pText->setDatabaseDefaults();
    pText->setLayer(ParcelLayer(L"用地代码"));
    AcDbObjectId text;
    ASSERT_EQ(1, AddEntToDb(pText, text));
    ASSERT_TRUE(Run({L"WZZBZ", Pick(text), L""})) << Transcript();
    const AcDbObjectIdArray blocks = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, blocks.length());
    EXPECT_EQ(CString(L"zb1"), BlockOf(blocks[0]));
    // The text read "r2", so the code is turned into capitals on its way into the block.
    EXPECT_EQ(CString(L"R2"), Att(blocks[0], L"用地性质"));
    EXPECT_EQ(0, EntitiesOf(L"TEXT").length());
}

TEST_F(Labels, ThePaletteListsTheKindsUnderTheirParentsAndSendsItsCommands)
{
    const std::vector<KindRow> rows = PaletteKindRows(g_Optbook.kindHatches);
    // The first entry of the settings gets no row, so row 0 shows entry 1 and there is one row
    // fewer than entries.
    ASSERT_EQ(g_Optbook.kindHatches.GetSize() - 1, static_cast<int>(rows.size()));
    EXPECT_EQ(g_Optbook.kindHatches[1].name, rows[0].name);
    const AcDbObjectId boundary = AddRect(0, 0, 100, 100);
    // The dialog actions set the land use and the pattern option, then click the button that sends
    // the generation command. The last two answers, boundary and inner point, go to that command.
    ASSERT_TRUE(Run(
        {L"K37_DKSC", L"<dialog set 578 B1>", L"<dialog check 325>", L"<dialog click 219>", Pick(boundary), L"50,50"}))
        << Transcript();
    EXPECT_EQ(CString(L"B1"), g_Optbook.landUseCode);
    EXPECT_EQ(1, g_Optbook.patternFill);
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, labels.length());
    EXPECT_EQ(CString(L"B1"), Att(labels[0], L"用地性质"));
    // With the pattern option on, the parcel gets a solid hatch and a pattern hatch.
    EXPECT_EQ(2, EntitiesOf(L"HATCH").length());
    // The palette stays open beside the drawing, so it must still be visible after the command it
    // sent.
    EXPECT_TRUE(g_pComponentInsertDlg->IsWindowVisible());
}

TEST_F(Labels, ThePaletteRefusesATextHeightThatIsNoFiniteNumber)
{
    const AcDbObjectId boundary = AddRect(0, 0, 100, 100);
    // 1e400 lies beyond the largest double, about 1.8e308, and the C library's number parsing
    // accepts "inf" and "nan" as well. Checking only that the text parses would let all three
    // through.
    for (const wchar_t* text : {L"1e400", L"inf", L"nan"}) {
        const double before = g_Optbook.parcelTextHeight;
        ASSERT_TRUE(Run({L"K37_DKSC", std::wstring(L"<dialog set 253 ") + text + L">", L"<dialog click 219>"}))
            << Transcript();
        EXPECT_NE(Transcript().find(std::wstring(L"字高不是有效的数值: ") + text), std::wstring::npos) << Transcript();
        // The height from before the click must survive, so a refused text may not reach the
        // settings even for a moment that outlasts the command.
        EXPECT_EQ(before, g_Optbook.parcelTextHeight);
        EXPECT_EQ(0, EntitiesOf(L"INSERT").length());
    }
    (void)boundary;
}

}  // namespace
