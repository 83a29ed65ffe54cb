// K37_SXZH: a foreign block's references replaced by labels with mapped values, a label sample keeping its
// parcel, texts made labels with their defaults.
#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "parcel/commands/ConvertCommands.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/test/ParcelSession.h"
#include "parcel/ui/ParcelResources.h"
#include "sys/Utf8.h"

namespace {

// Runs the conversion command on small drawings and reads back the labels it leaves. SetUp
// replaces the global attribute list with three known names, which fixes the rows of the mapping
// grid the scripts click in. ForeignBlock defines a block with tags of its own and Foreign places
// references to it, so a case builds its input, sends one script through Run, then inspects the
// result with Labels and Value. The value normalisation is tested on its own, without a drawing,
// because it is a plain function of tag and text.
class Convert : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        RegisterParcelSettingsResources(parcelmodule::Instance());
        // The list is global, so it is emptied before it is filled. The order below matters: the
        // mapping case addresses 用地面积 as grid row 1 and 兼容用地性质 as row 2.
        g_Optbook.parcelAttributes.RemoveAll();
        for (const wchar_t* name : {L"用地性质", L"用地面积", L"兼容用地性质"}) {
            CParcelAttribute a;
            a.name = a.tag = name;
            a.flag = 1;
            g_Optbook.parcelAttributes.Add(a);
        }
    }
    // A block "外来块" with the tags 用地性质, 面积 and 构成.
    static AcDbObjectId ForeignBlock()
    {
        AcDbBlockTable* pTable = nullptr;
        acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForWrite);
        AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
        pBlock->setName(L"外来块");
        AcDbObjectId id;
        // The new record stays open after add, so the attribute definitions can be appended to it
        // before it is closed.
        pTable->add(id, pBlock);
        pTable->close();
        double y = 0;
        for (const wchar_t* tag : {L"用地性质", L"面积", L"构成"}) {
            // The post-decrement stacks the definitions at y = 0, -1 and -2.
            AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(0, y--, 0), L"", tag, tag);
            pDef->setHeight(0.5);
            pBlock->appendAcDbEntity(pDef);
            pDef->close();
        }
        pBlock->close();
        return id;
    }
    static AcDbObjectId Foreign(AcDbObjectId block, double x, const wchar_t* use, const wchar_t* area,
                                const wchar_t* ratio)
    {
        CStringArray tags, values;
        // Tags and values are matched by index, so both lists keep the order 用地性质, 面积, 构成.
        for (const wchar_t* t : {L"用地性质", L"面积", L"构成"}) tags.Add(t);
        for (const wchar_t* v : {use, area, ratio}) values.Add(v);
        AcDbObjectId ref;
        InsertBlkRefByRcd(block, ref, AcGePoint3d(x, 0, 0), 1.0, 0.0, tags, values);
        return ref;
    }
    // Labels of the current style, by position x.
    static std::vector<AcDbObjectId> Labels()
    {
        AcDbObjectIdArray ids;
        AllOnLayer(L"INSERT", ParcelLayerName(L"地块标注"), ids);
        std::vector<AcDbObjectId> out;
        for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
        return out;
    }
    static CString Value(AcDbObjectId label, const wchar_t* tag)
    {
        CString v;
        GetAttValueByTag(label, tag, v);
        return v;
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
};

TEST(ConvertValues, MixedUseAndCompositionAreNormalised)
{
    // For the composition tag percent signs are dropped and semicolons become commas; the next
    // check shows that ≦ and ≧ both become an equals sign.
    EXPECT_EQ(NormaliseConvertedValue(L"用地面积构成比", L"R2=60%;C2=40%"), CString(L"R2=60,C2=40"));
    EXPECT_EQ(NormaliseConvertedValue(L"用地面积构成比", L"R2≦60;C2≧40"), CString(L"R2=60,C2=40"));
    // A trailing separator is converted, not trimmed: "C2;G1;" keeps its last comma.
    EXPECT_EQ(NormaliseConvertedValue(L"兼容用地性质", L"C2;G1;"), CString(L"C2,G1,"));
    // The rules depend on the tag: a plain land use keeps its semicolon and percent sign.
    EXPECT_EQ(NormaliseConvertedValue(L"用地性质", L"R;2%"), CString(L"R;2%"));
}

TEST_F(Convert, EveryReferenceOfTheSampleBecomesALabelWithMappedValues)
{
    const AcDbObjectId block = ForeignBlock();
    const AcDbObjectId a = Foreign(block, 0, L"R2", L"1.5", L"C2;G1;");
    // This reference is never picked. It is converted because it belongs to the same block as the
    // sample.
    Foreign(block, 50, L"G1", L"2.5", L"");
    // Rows: 用地性质 (pre-filled), 用地面积, 兼容用地性质 (the style has no composition tag).
    ASSERT_TRUE(Run({L"K37_SXZH", Pick(a), L"<dialog cell 123 1 1 dblclick>", L"<dialog select 3 面积>",
                     L"<dialog key 3 enter>", L"<dialog cell 123 2 1 dblclick>", L"<dialog select 3 构成>",
                     L"<dialog key 3 enter>", L"<dialog ok>"}))
        << Said();
    const std::vector<AcDbObjectId> labels = Labels();
    ASSERT_EQ(labels.size(), 2u) << Said();
    int seen = 0;
    // The label is found by its land use, so the case does not depend on the order of the two. The
    // count in seen makes sure that the checks inside the branch ran exactly once.
    for (AcDbObjectId label : labels) {
        if (Value(label, L"用地性质") == L"R2") {
            ++seen;
            EXPECT_EQ(Value(label, L"用地面积"), CString(L"1.5"));
            EXPECT_EQ(Value(label, L"兼容用地性质"), CString(L"C2,G1,"));
        }
    }
    EXPECT_EQ(seen, 1);
    AcDbObjectIdArray left;
    AllOnLayer(L"INSERT", CString(), left);
    EXPECT_EQ(left.length(), 2) << "the two references were replaced";
}

TEST_F(Convert, ALabelSampleHandsItsParcelRecordsToItsReplacement)
{
    CStringArray tags, values;
    tags.Add(L"用地性质");
    values.Add(L"R2");
    const AcDbObjectId old = InsertParcelLabel(BringInIndicatorStyle(g_Optbook.indicatorStyle), AcGePoint3d(5, 5, 0),
                                               1.0, 0.0, tags, values);
    const AcDbObjectId boundary = AddLine(0, 0, 10, 0);
    // InsertParcelLabel is called directly here, so the two records that tie label and boundary
    // are written by hand: the label lists its boundary, and the boundary names its label.
    CDistParcelDimDict graph;
    graph.ids.append(boundary);
    graph.SetTo(old);
    CDistParcelLineDict back;
    back.ids.append(old);
    back.SetTo(boundary);
    ASSERT_TRUE(Run({L"K37_SXZH", Pick(old), L"<dialog ok>"})) << Said();
    const std::vector<AcDbObjectId> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    CDistParcelDimDict moved;
    ASSERT_TRUE(moved.GetFrom(labels[0]));
    EXPECT_EQ(moved.ids[0], boundary);
    CDistParcelLineDict link;
    ASSERT_TRUE(link.GetFrom(boundary));
    // The back link has to be exchanged, not extended. If the old id stayed, the boundary would
    // still name a label that has been replaced.
    EXPECT_TRUE(link.ids.contains(labels[0]));
    EXPECT_FALSE(link.ids.contains(old));
}

TEST_F(Convert, TextsBecomeLabelsWithTheirDefaults)
{
    AcDbText* pText = new AcDbText(AcGePoint3d(10, 10, 0), L"R2", AcDbObjectId::kNull, 2.0);
    AcDbObjectId text;
    ASSERT_TRUE(AddEntToDb(pText, text));
    // S switches to texts, and the empty answer ends the selection.
    ASSERT_TRUE(Run({L"K37_SXZH", L"S", Pick(text), L""})) << Said();
    const std::vector<AcDbObjectId> labels = Labels();
    ASSERT_EQ(labels.size(), 1u) << Said();
    EXPECT_EQ(Value(labels[0], L"用地性质"), CString(L"R2"));
    // 地块编码 is not among the attributes SetUp installs, yet the label receives the text there as
    // well as in its land use.
    EXPECT_EQ(Value(labels[0], L"地块编码"), CString(L"R2"));
    // An erased object cannot be opened in the ordinary way, so any status but eOk is the expected
    // result; pText serves only as the output argument.
    EXPECT_NE(acdbOpenObject(pText, text, AcDb::kForRead), Acad::eOk) << "the text is gone";
}

TEST_F(Convert, APickThatIsNoBlock)
{
    const AcDbObjectId line = AddLine(0, 0, 10, 10);
    // The command is expected to run to its end even though the pick is refused; the refusal shows
    // only in the transcript.
    ASSERT_TRUE(Run({L"K37_SXZH", Pick(line)}));
    EXPECT_NE(Said().find("请选择属性块"), std::string::npos);
}

}  // namespace
