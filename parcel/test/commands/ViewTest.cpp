// The cursor tooltip, the land-use codes and mixed use, the double-click editors and the elevation texts.
#include <initializer_list>

#include "parcel/test/ParcelOracle.h"
#include "parcel/test/ParcelSession.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/dict/DrawingDict.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "parcel/core/SlopeText.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelTooltip.h"
#include "parcel/ui/LandUseCodes.h"
#include "parcel/ui/ParcelAttModel.h"

namespace {

// The block of the name, made with an attribute definition of each tag when missing.
AcDbObjectId TaggedBlockDef(const wchar_t* name, std::initializer_list<const wchar_t*> tags)
{
    // The block table is opened for write because a missing block is added to it. When the name
    // exists already, its definition is returned as it stands and the tags passed are not compared
    // with it.
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* pTable = nullptr;
    pDb->getBlockTable(pTable, AcDb::kForWrite);
    AcDbObjectId blockId;
    if (pTable->getAt(name, blockId) != Acad::eOk) {
        AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
        pBlock->setName(name);
        // The record joins the table before it gets entities, so that each definition appended
        // below becomes part of the database.
        pTable->add(blockId, pBlock);
        double y = 0;
        for (const wchar_t* tag : tags) {
            // The tag also serves as the prompt, and the default text is empty. y-- puts the
            // definitions one unit below each other: 0, -1, -2.
            AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(0, y--, 0), L"", tag, tag);
            pDef->setHeight(1.0);
            pBlock->appendAcDbEntity(pDef);
            // After the append the database owns the definition, so it is closed and not deleted.
            pDef->close();
        }
        pBlock->close();
    }
    pTable->close();
    return blockId;
}

// A reference of a block of one tag at the point, with the value.
AcDbObjectId TaggedBlock(const wchar_t* name, const wchar_t* tag, double x, double y, const wchar_t* value)
{
    CStringArray tags, values;
    tags.Add(tag);
    values.Add(value);
    AcDbObjectId refId;
    // The definition is made on first use; later calls with the same name share it. The new
    // reference's id comes back through refId.
    InsertBlkRefByRcd(TaggedBlockDef(name, {tag}), refId, AcGePoint3d(x, y, 0), 1.0, 0.0, tags, values);
    return refId;
}

// A sheet copy of a label: a "图则指标" reference with the land-use tag, empty.
AcDbObjectId SheetCopy(double x, double y) { return TaggedBlock(L"图则指标", L"用地性质", x, y, L""); }

// Fixture for labels made by the real command. Each of its tests ends with a check of the links
// between parcels and labels, so a test must leave the drawing consistent even where it writes
// attributes by hand.
class View : public ParcelSession {
protected:
    void TearDown() override
    {
        // This runs before the base class ends the session, while the drawing can still be read.
        // An empty list means that no broken link was found.
        EXPECT_EQ(std::vector<std::string>(), CheckParcelGraph());
        ParcelSession::TearDown();
    }
    AcDbObjectId Parcel(double x0, double y0, double x1, double y1, double lx, double ly)
    {
        const AcDbObjectId boundary = AddRect(x0, y0, x1, y1);
        EXPECT_TRUE(Run({L"slt", Pick(boundary), At(lx, ly)}));
        // The label is taken to be the newest block reference, so this must directly follow the
        // command that inserts it.
        return EntitiesOf(L"INSERT").last();
    }
    // Writes one attribute directly, without a command, so a test can plant a stale or chosen
    // value.
    void SetAtt(AcDbObjectId label, const wchar_t* tag, const wchar_t* value)
    {
        CStringArray tags, values;
        tags.Add(tag);
        values.Add(value);
        MendAttDef(label, tags, values);
    }
};

TEST_F(View, TheTooltipShowsTheListedIndicatorsWithTheNetArea)
{
    // The parcel covers 100 x 100 = 10000 and this inner boundary 20 x 20 = 400. The net area is
    // 9600, shown as 0.96 in units of 10000.
    AddRect(10, 10, 30, 30, L"地块边界");
    const AcDbObjectId label = Parcel(0, 0, 100, 100, 70, 70);
    // A wrong stored area: the tooltip must show 0.96 worked out from the outlines and not this
    // text.
    SetAtt(label, L"用地面积", L"9.99");
    ASSERT_TRUE(Run({L"<hover 70,70>"}));
    // The text is copied before K37_MJGX runs, so the 0.96 cannot come from that command's update.
    const std::wstring shown = Transcript();
    ASSERT_TRUE(Run({L"K37_MJGX"}));
    EXPECT_NE(std::wstring::npos, shown.find(L"用地性质=  R\n")) << shown;
    EXPECT_NE(std::wstring::npos, shown.find(L"用地面积=  0.96")) << shown;
    // The list's order: 用地性质 comes before 容积率 and 用地面积.
    EXPECT_LT(shown.find(L"用地性质="), shown.find(L"用地面积="));
    // With every flag at 0 no indicator is listed. The label is still recognised, so the call
    // returns true with an empty text.
    for (int i = 0; i < g_Optbook.parcelAttributes.GetSize(); ++i) g_Optbook.parcelAttributes[i].flag = 0;
    CString text;
    AcDbObjectIdArray under;
    under.append(label);
    ASSERT_TRUE(ParcelTooltipOf(under, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(View, TheTooltipShowsACityBlocksSheetScaleAndAWoodlandsRecord)
{
    // A block twice the sub-sheet frame is shown at half the scale.
    ASSERT_EQ(1, dist_dwg_WriteDiction(L"100,80", L"分图显示", L"尺寸"));
    ASSERT_FALSE(CreateLayer(L"分图图则", L"街坊范围").isNull());
    LayerParam blocks;
    // The layer's actual name is looked up from its parameters, since it need not equal the two
    // names used to create it.
    ASSERT_TRUE(GetLayerParam(L"分图图则", L"街坊范围", blocks));
    const AcDbObjectId block = AddRect(0, 0, 200, 160);
    ChangeEntLayer(block, blocks.layerName);
    // The point lies on the left side of the outline, not in the middle of the block: the cursor
    // has to touch the curve.
    ASSERT_TRUE(Run({L"<hover 0,80>"}));
    // 200 / 100 and 160 / 80 both give 2, and 2 x 1000 makes 1:2000.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"分图比例(1:2000)")) << Transcript();
    // A woodland's record, one line a field.
    const AcDbObjectId wood = AddRect(300, 0, 400, 100);
    CDistWoodData record;
    // Commas part the fields and a colon parts name from value. The last piece has no colon and
    // gives no line; the others are shown with a full-width colon.
    record.text1 = L"树种:香樟,株数:12,broken";
    ASSERT_EQ(1, record.SetTo(wood));
    CString text;
    AcDbObjectIdArray under;
    under.append(wood);
    ASSERT_TRUE(ParcelTooltipOf(under, text));
    EXPECT_EQ(CString(L"树种：香樟\n株数：12\n"), text);
    // Neither a plain curve nor a block off the city-block layer shows anything.
    under[0] = AddRect(500, 0, 600, 100);
    // False means the entity is none the tooltip knows, unlike the true with empty text that a
    // label without listed indicators gives.
    EXPECT_FALSE(ParcelTooltipOf(under, text));
}

TEST_F(View, LongTooltipsAreCutAtTheirLastWholeLine)
{
    CString text;
    // Each line is ten characters with its line break, so the text has 2000 and must be cut.
    for (int i = 0; i < 200; ++i) text += L"容积率=  1.0\n";
    const CString cut = FitTooltip(text, 1024);
    EXPECT_LT(cut.GetLength(), 1024);
    EXPECT_EQ(CString(L"1.0"), cut.Right(3));
    // Found at position 0 with a line break right after it: the cut is an unchanged beginning of
    // the text and stops at the end of a line, without that break.
    EXPECT_EQ(0, text.Find(cut + L"\n"));
    // A text that fits comes back untouched, its final line break included.
    EXPECT_EQ(text.Left(100), FitTooltip(text.Left(100), 1024));
}

TEST_F(View, CodesComeFromTheTree)
{
    // The code is the part before the colon; a slash belongs to it.
    EXPECT_EQ(CString(L"R21"), CodeOfItem(L"R21:住宅用地"));
    EXPECT_EQ(CString(L"C/R"), CodeOfItem(L"C/R:商居用地"));
    const std::vector<LandUseCode>& tree = LandUseCodeTree();
    EXPECT_EQ(CString(L"R:居住用地"), CString(tree.front().text));
    EXPECT_EQ(CString(L"C/R:商居用地"), CString(tree.back().text));
    int majors = 0;
    // Level 0 marks a major class; deeper entries are not counted.
    for (const LandUseCode& code : tree) majors += code.level == 0 ? 1 : 0;
    EXPECT_EQ(11, majors);
}

TEST_F(View, DoubleClicksEditLabelsAndLeaveOtherEntitiesToTheHost)
{
    const AcDbObjectId label = Parcel(0, 0, 100, 100, 50, 50);
    const AcDbObjectId line = AddLine(200, 0, 300, 0);
    // The substr drops the opening word of the pick step, and what remains completes the
    // double-click step. OK without a change must leave the code R that the label was made with.
    ASSERT_TRUE(Run({L"<dblclick " + Pick(label).substr(8), L"<dialog expect 5639>", L"<dialog ok>"})) << Transcript();
    EXPECT_EQ(CString(L"R"), Att(label, L"用地性质"));
    // The script holds no dialog step here: a double-click on a line opens none. No picked entity
    // may stay behind in the settings either.
    ASSERT_TRUE(Run({L"<dblclick " + Pick(line).substr(8)})) << Transcript();
    EXPECT_TRUE(g_Optbook.pickedEntity.isNull());
}

TEST_F(View, TheCodeDialogInsistsOnAChoice)
{
    // Parcel runs its own script while this list is being built, so the label exists before the
    // outer Run starts. OK with nothing selected in dialog 2732 gives the message and keeps it
    // open, hence two cancels: one for it, one for the label editor beneath.
    ASSERT_TRUE(Run({L"<dblclick " + Pick(Parcel(0, 0, 100, 100, 50, 50)).substr(8), L"<dialog expect 5639>",
                     L"<dialog cell 123 0 1 click>", L"<dialog expect 2732>", L"<dialog ok>", L"<dialog cancel>",
                     L"<dialog cancel>"}))
        << Transcript();
    EXPECT_NE(std::wstring::npos, Transcript().find(L"没有选择中"));
}

TEST_F(View, TheCodeChosenInTheTreeGoesIntoTheLabel)
{
    const AcDbObjectId label = Parcel(0, 0, 100, 100, 50, 50);
    // The first OK takes the tree's choice back to the editor; the second writes the editor's
    // values into the label.
    ASSERT_TRUE(Run({L"<dblclick " + Pick(label).substr(8), L"<dialog expect 5639>", L"<dialog cell 123 0 1 click>",
                     L"<dialog expect 2732>", L"<dialog select 489 7>", L"<dialog ok>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(CString(L"G"), Att(label, L"用地性质"));
}

// A sheet copy of a label ("图则指标") edits its master; one without the record is left to the host.
TEST_F(View, ASheetCopyEditsItsMasterLabelOnlyWithItsRecord)
{
    const AcDbObjectId label = Parcel(0, 0, 100, 100, 50, 50);
    const AcDbObjectId tied = SheetCopy(300, 0), loose = SheetCopy(400, 0);
    CDistParcelDimZtDict master;
    // The record sits on the copy and names its master. The loose copy gets none, though block and
    // tag are the same.
    master.id1 = label;
    ASSERT_EQ(1, master.SetTo(tied));
    ASSERT_TRUE(Run({L"<dblclick " + Pick(loose).substr(8)})) << Transcript();
    // The editor's number is absent from the transcript, so no dialog was opened for the loose
    // copy.
    EXPECT_EQ(std::wstring::npos, Transcript().find(L"5639"));
    ASSERT_TRUE(Run({L"<dblclick " + Pick(tied).substr(8), L"<dialog expect 5639>", L"<dialog cell 123 0 1 click>",
                     L"<dialog expect 2732>", L"<dialog select 489 7>", L"<dialog ok>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(CString(L"G"), Att(label, L"用地性质"));
    // The edit made through the copy reaches both: the master takes the new code and the copy
    // shows it too.
    EXPECT_EQ(CString(L"G"), Att(tied, L"用地性质"));
    EXPECT_EQ(CString(L""), Att(loose, L"用地性质"));
}

// Labels of a block that has the composition's tag (the shipped styles do not).
class MixedShares : public ParcelSession {
protected:
    // Both labels share one definition, made by the first call. They have no boundary, and the
    // fixture derives from ParcelSession directly, so View's check of the links does not run on
    // them.
    AcDbObjectId Label(const wchar_t* use, double x)
    {
        const AcDbObjectId block =
            TaggedBlockDef(L"混合指标", {L"地块编码", L"用地性质", L"兼容用地性质", L"用地面积构成比"});
        CStringArray tags, values;
        tags.Add(L"用地性质");
        values.Add(use);
        return InsertParcelLabel(block, AcGePoint3d(x, 0, 0), 1.0, 0.0, tags, values);
    }
};

TEST_F(MixedShares, SharesEditedInTheDialogMakeTheComposition)
{
    const AcDbObjectId r2 = Label(L"R2", 0), c2 = Label(L"C2", 100);
    ASSERT_TRUE(
        Run({L"K37_HHDM", Pick(r2), Pick(c2), L"", L"<dialog expect 2867>", L"<dialog cell 123 0 1 click>",
             L"<dialog key 0 home>", L"<dialog key 0 delete>", L"<dialog key 0 delete>", L"<dialog type 0 70>",
             L"<dialog key 0 enter>", L"<dialog cell 123 2 1 click>", L"<dialog key 0 home>", L"<dialog key 0 delete>",
             L"<dialog key 0 delete>", L"<dialog type 0 30>", L"<dialog key 0 enter>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(CString(L"R2=70,C2=30,"), Att(r2, g_Optbook.areaRatioField));
    // The mixed-use text leaves out the first code, which is the main use, and ends each code with
    // a comma. The combined code joins all of them with nothing between.
    EXPECT_EQ(CString(L"C2,"), Att(r2, g_Optbook.mixedUseField));
    EXPECT_EQ(CString(L"R2C2"), Att(r2, g_Optbook.parcelCodeField));
}

TEST_F(View, MixedUseFoldsTheLabelsIntoTheFirst)
{
    const AcDbObjectId r2 = Parcel(0, 0, 100, 100, 50, 50), c2 = Parcel(200, 0, 300, 100, 250, 50);
    SetAtt(r2, L"用地性质", L"R2");
    SetAtt(c2, L"用地性质", L"C2");
    ASSERT_TRUE(Run({L"K37_HHDM", Pick(r2), Pick(c2), L"", L"<dialog ok>"})) << Transcript();
    EXPECT_EQ(CString(L"R2C2"), Att(r2, L"地块编码"));
    // The second label is erased and only the first remains. The fixture's link check at the end
    // also covers the parcel whose label was folded away.
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
    std::vector<CString> three = {L"A", L"B", L"C"};
    const std::vector<MixedShare> shares = InitialShares(three);
    ASSERT_EQ(3u, shares.size());
    // 100 / 3 is cut to 33 and the last share does not take up the remainder, so three initial
    // shares add up to 99.
    EXPECT_EQ(CString(L"33"), shares[2].share);
    CString composition, combined, mixed;
    MixedUseTexts({{L"R2", L"50"}, {L"C2", L"50"}}, composition, combined, mixed);
    EXPECT_EQ(CString(L"R2=50,C2=50,"), composition);
    EXPECT_EQ(CString(L"R2C2"), combined);
    EXPECT_EQ(CString(L"C2,"), mixed);
}

TEST_F(View, OneMixedCodeHalvesLandAndFloorArea)
{
    CString composition;
    // Mode 1 shares equally between the main code and the mixed ones, and composition is output.
    // With one mixed code each gets 50%: land 2.00 / 2 = 1.00, floor 3.00 / 2 = 1.50.
    const std::vector<CompositionPart> parts = BuildComposition(1, L"R2", L"B1", L"2.00", L"3.00", composition);
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(CString(L"R2=50.00,B1=50.00,"), composition);
    for (const CompositionPart& part : parts) {
        EXPECT_EQ(CString(L"50.00"), part.share);
        EXPECT_EQ(CString(L"1.00"), part.land);
        EXPECT_EQ(CString(L"1.50"), part.floor);
    }
    // Mode 2 takes the shares given; a code without one counts 0.
    composition = L"R2=70,";
    // Here composition is input: 2 x 70% = 1.40 for R2. The empty floor area counts as 0.
    const std::vector<CompositionPart> given = BuildComposition(2, L"R2", L"B1,", L"2", L"", composition);
    EXPECT_EQ(CString(L"1.40"), given[0].land);
    EXPECT_EQ(CString(L"0.00"), given[1].land);
    EXPECT_EQ(CString(L"0.00"), given[0].floor);
    // A list of blanks and commas holds no mixed code. The result is then empty, and the text left
    // over from the call before is cleared.
    EXPECT_TRUE(BuildComposition(1, L"R2", L" , ", L"2", L"3", composition).empty());
    EXPECT_TRUE(composition.IsEmpty());
}

TEST_F(View, ElevationsKeepTheirDecimalsAndSlopesFollow)
{
    EXPECT_EQ(1, ElevationDecimals(L"12.5"));
    EXPECT_EQ(CString(L"12.8"), FormatElevation(12.80, ElevationDecimals(L"12.5")));
    // A whole number still gets one decimal.
    EXPECT_EQ(1, ElevationDecimals(L"12"));
    CString slope;
    // The length is read from the text itself: 0.40 / 20.00 = 2.00%. Only the slope part comes
    // back, without the length.
    ASSERT_TRUE(RecomputeSlope(L"L=20.00 i=1.50%", 12.40 - 12.00, slope));
    EXPECT_EQ(CString(L"i=2.00%"), slope);
    // A length of 0 cannot be divided by, and a text without L= gives no length; both are refused.
    EXPECT_FALSE(RecomputeSlope(L"L=0 i=1.5%", 1.0, slope));
    EXPECT_FALSE(RecomputeSlope(L"i=1.5%", 1.0, slope));
}

CString TextOf(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbText> pText(id, AcDb::kForRead);
    if (pText.openStatus() != Acad::eOk) return CString();
    // textString hands over a copy that the caller must free, so it goes into a CString first. The
    // object pointer closes the text when the function returns.
    ACHAR* copy = pText->textString();
    const CString text(copy);
    acutDelString(copy);
    return text;
}

AcDbObjectId ElevationLabel(double x, double y, const wchar_t* value)
{
    return TaggedBlock(L"室外标高", L"标高", x, y, value);
}

TEST_F(View, AnElevationKeepsItsDecimalsAndItsSlopeFollows)
{
    const AcDbObjectId label = ElevationLabel(0, 0, L"12.5"), other = ElevationLabel(20, 0, L"12.00");
    AcDbText* pSlope = new AcDbText(AcGePoint3d(10, 1, 0), L"i=1.50%", AcDbObjectId::kNull, 1.0, 0.0);
    AcDbText* pLength = new AcDbText(AcGePoint3d(10, -1, 0), L"L=20.00", AcDbObjectId::kNull, 1.0, 0.0);
    AcDbObjectId slope, length;
    ASSERT_EQ(1, AddEntToDb(pSlope, slope));
    ASSERT_EQ(1, AddEntToDb(pLength, length));
    // The slope's record names both elevation labels and the length text, and the edited label's
    // record lists the slope. Following both leads from the label to the slope and on to the
    // values it is computed from.
    CDistDppdTextDict links;
    links.id1 = label;
    links.id2 = other;
    links.id3 = length;
    links.SetTo(slope);
    CDistDpbgDict slopes;
    slopes.ids.append(slope);
    slopes.SetTo(label);
    ASSERT_TRUE(
        Run({L"<dblclick " + Pick(label).substr(8), L"<dialog expect 270>", L"<dialog set 208 12.80>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(CString(L"12.8"), Att(label, L"标高"));
    EXPECT_EQ(CString(L"i=1.50%"), TextOf(slope));  // the box was not set
    // Control 324 asks for the slopes to follow: (12.40 - 12.00) / 20.00 = 2.00%. The length comes
    // from the linked text, as the slope text here holds none.
    ASSERT_TRUE(Run({L"<dblclick " + Pick(label).substr(8), L"<dialog expect 270>", L"<dialog set 208 12.40>",
                     L"<dialog check 324>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(CString(L"12.4"), Att(label, L"标高"));
    EXPECT_EQ(CString(L"i=2.00%"), TextOf(slope));
}

TEST_F(View, AnElevationThatIsNoFiniteNumberIsRefused)
{
    const AcDbObjectId label = ElevationLabel(0, 0, L"12.50");
    // 1e400 is too large for a double, and inf and nan are words a number reader may accept, so a
    // check for digits read is not enough. The dialog stays open after the refusal, which is why
    // each script ends with a cancel.
    for (const wchar_t* text : {L"1e400", L"inf", L"nan"}) {
        ASSERT_TRUE(Run({L"<dblclick " + Pick(label).substr(8), L"<dialog expect 270>",
                         std::wstring(L"<dialog set 208 ") + text + L">", L"<dialog ok>", L"<dialog cancel>"}))
            << Transcript();
        EXPECT_NE(Transcript().find(std::wstring(L"标高不是有效的数值: ") + text), std::wstring::npos) << Transcript();
        EXPECT_EQ(CString(L"12.50"), Att(label, L"标高"));
    }
}

}  // namespace
