/*
 * Tests reading, changing and exploding the attributes of an inserted block. Each test starts from
 * one reference of SYMBOL at (100,0,0) whose CODE is "G1" and HID is "secret"; NUM keeps its
 * default "0", and the constant KIND yields no attribute. The reference therefore carries CODE,
 * NUM and HID in that order, which the index checks rely on.
 */
#include "base/block/test/BlockFixture.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"

namespace {

class BlockAttributes : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        // The definition has to be in the working drawing before a reference can be made from it.
        m_symbol = ImportSymbol(WriteLibrary());
        InsertBlkRefByRcd(m_symbol, m_ref, AcGePoint3d(100, 0, 0), 1.0, 0.0, Texts({L"CODE", L"HID"}),
                          Texts({L"G1", L"secret"}));
    }
    AcDbObjectId m_symbol, m_ref;
};

TEST_F(BlockAttributes, DefinitionsAndAttributesAreListedWithoutTheConstantOnes)
{
    // The entry present beforehand shows that tags are appended, not replaced. It shifts tags by
    // one against prompts and defaults: NUM is tags[2] but defaults[1].
    Texts tags({L"kept"});
    CStringArray prompts, defaults;
    EXPECT_EQ(GetAttdefByBlockId(m_symbol, tags, prompts, defaults), 1);
    ASSERT_EQ(tags.GetSize(), 4);
    EXPECT_EQ(tags[1], _T("CODE"));
    EXPECT_EQ(tags[3], _T("HID"));
    EXPECT_EQ(prompts[0], _T("prompt"));
    EXPECT_EQ(defaults[1], _T("0"));

    CStringArray refTags, values;
    AcGePoint3d position;
    GetBlfValues(m_ref, position, refTags, values);
    EXPECT_TRUE(position.isEqualTo(AcGePoint3d(100, 0, 0)));
    ASSERT_EQ(refTags.GetSize(), 3);
    EXPECT_EQ(values[0], _T("G1"));
    EXPECT_EQ(values[2], _T("secret"));

    // A block definition's id is passed where a reference is expected.
    CStringArray none1, none2;
    EXPECT_EQ(GetAttdefByBlkRef(m_symbol, none1, none2), 0) << "not a reference";
}

TEST_F(BlockAttributes, ValuesAreReadByExactTag)
{
    // The preset text proves that a failed lookup leaves the output alone.
    CString value = _T("untouched");
    EXPECT_EQ(GetAttValueByTag(m_ref, _T("code"), value), 0);
    EXPECT_EQ(value, _T("untouched"));
    EXPECT_EQ(GetAttValueByTag(m_ref, _T("CODE"), value), 1);
    EXPECT_EQ(value, _T("G1"));
    EXPECT_EQ(GetAttValueByTag(m_ref, _T("KIND"), value), 0) << "constant";

    // Results go behind the existing entry, one for each requested tag, so the answer for tag i is
    // values[i + 1]. The unknown NOPE yields an empty string, which keeps the later values in
    // step.
    Texts values({L"before"});
    EXPECT_EQ(GetAttValuesByTags(m_ref, Texts({L"NUM", L"NOPE", L"CODE"}), values), 1);
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_EQ(values[1], _T("0"));
    EXPECT_EQ(values[2], _T(""));
    EXPECT_EQ(values[3], _T("G1"));

    AcDbObjectPointer<AcDbBlockReference> pRef(m_ref, AcDb::kForRead);
    CStringArray viaPointer;
    GetAttValuesByTags(pRef.object(), Texts({L"HID"}), viaPointer);
    EXPECT_EQ(viaPointer[0], _T("secret"));
}

TEST_F(BlockAttributes, MendingChangesOnlyTheMatchedTagsWithAValue)
{
    // NUM takes "42" from index 0. The lower-case tag at index 1 matches no attribute, and CODE at
    // index 2 has no counterpart among two values.
    MendAttDef(m_ref, Texts({L"NUM", L"code", L"CODE"}), Texts({L"42", L"lower"}));
    CString num, code;
    GetAttValueByTag(m_ref, _T("NUM"), num);
    GetAttValueByTag(m_ref, _T("CODE"), code);
    EXPECT_EQ(num, _T("42"));
    EXPECT_EQ(code, _T("G1")) << "CODE's value index lies past the end of the values";

    AcDbObjectPointer<AcDbBlockReference> pRef(m_ref, AcDb::kForWrite);
    MendAttDef(pRef.object(), Texts({L"CODE"}), Texts({L"W"}));
    CString viaPointer;
    GetAttValueByTag(pRef.object(), _T("CODE"), viaPointer);
    EXPECT_EQ(viaPointer, _T("W"));
    // Closed explicitly, because an object open for write cannot be opened again for read.
    pRef.close();

    AcDbObjectPointer<AcDbBlockReference> pRead(m_ref, AcDb::kForRead);
    // The reference is open for read only here, so the call has to gain write access itself and
    // give it back afterwards.
    MendAttDef(pRead.object(), Texts({L"CODE"}), Texts({L"R"}));
    EXPECT_FALSE(pRead->isWriteEnabled()) << "open for read again";
    CString viaRead;
    GetAttValueByTag(pRead.object(), _T("CODE"), viaRead);
    EXPECT_EQ(viaRead, _T("R"));
}

TEST_F(BlockAttributes, ExplodingKeepsTheReferenceAndTurnsVisibleValuesIntoTexts)
{
    // A value of blanks only is meant to produce no text.
    MendAttDef(m_ref, Texts({L"NUM"}), Texts({L"  "}));
    const int before = ModelSpaceIds().length();
    EXPECT_EQ(ExplodeItem(m_ref), 1);
    const AcDbObjectIdArray ids = ModelSpaceIds();
    // The exploded reference is still the first entity of model space; its pieces follow from
    // index before onwards.
    EXPECT_EQ(ids[0], m_ref);
    std::vector<std::wstring> texts;
    int lines = 0, circles = 0, refs = 0;
    for (int i = before; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> pEnt(ids[i], AcDb::kForRead);
        if (const AcDbText* pText = AcDbText::cast(pEnt.object())) {
            texts.push_back(pText->textStringConst());
            // CODE's definition at (1,1) moved by the insertion point (100,0).
            EXPECT_TRUE(pText->position().isEqualTo(AcGePoint3d(101, 1, 0)));
            EXPECT_EQ(pText->height(), 2.5);
        }
        lines += AcDbLine::cast(pEnt.object()) != nullptr;
        circles += AcDbCircle::cast(pEnt.object()) != nullptr;
        refs += AcDbBlockReference::cast(pEnt.object()) != nullptr;
        EXPECT_EQ(AcDbAttributeDefinition::cast(pEnt.object()), nullptr);
    }
    // CODE only: NUM is blank, HID invisible, KIND constant (no attribute).
    EXPECT_EQ(texts, std::vector<std::wstring>{L"G1"});
    EXPECT_EQ(lines, 1);
    // The circle inside INNER is not counted, since the nested reference stays whole.
    EXPECT_EQ(circles, 1) << "the invisible circle";
    EXPECT_EQ(refs, 1) << "the nested reference";
    // A definition's id is not a reference, so nothing is exploded.
    EXPECT_EQ(ExplodeItem(m_symbol), 0);
}

TEST_F(BlockAttributes, AReferenceTheHostCannotExplodeIsNotReportedAsExploded)
{
    // The line is exploded before the arc refuses: its piece must not leak.
    const AcDbObjectId arcs = AddBlock(
        WorkingDb(), L"ARCS",
        {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0)});
    AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(0, 0, 0), arcs);
    // Unequal x and y factors would turn the arc into an elliptical one, which makes the explosion
    // fail.
    pRef->setScaleFactors(AcGeScale3d(1, 2, 1));
    const AcDbObjectId ref = AddToSpace(pRef);
    const int before = ModelSpaceIds().length();
    EXPECT_EQ(ExplodeItem(ref), 0);
    // The failure must be complete: not even the piece of the line may reach model space.
    EXPECT_EQ(ModelSpaceIds().length(), before);
}

}  // namespace
