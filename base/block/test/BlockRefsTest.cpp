/*
 * Checks how references to a library block are placed, reading the results back from the drawing.
 * A test writes and imports the library block where it needs one, calls an insertion function,
 * then opens what was made and compares it. AttributesOf turns a reference's attributes into a map
 * by tag, with one overload for a pointer and one that opens an id first. The functions under test
 * place a reference by id, as a bare pointer, or in a row along a curve, and inputs that are no
 * block or no curve are tried as well.
 */
#include "base/block/test/BlockFixture.h"

#include <cmath>
#include <map>
#include <memory>

#include "base/block/BlockRefs.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"

namespace {

struct Att {
    std::wstring text;
    AcGePoint3d position;
    bool invisible;
};

// Keyed by tag, so two attributes with one tag would leave a single entry, the later one; a size
// check on the map counts distinct tags.
std::map<std::wstring, Att> AttributesOf(const AcDbBlockReference* pRef)
{
    std::map<std::wstring, Att> out;
    // The caller owns the iterator, and the smart pointer frees it on return.
    std::unique_ptr<AcDbObjectIterator> pIter(pRef->attributeIterator());
    for (pIter->start(); !pIter->done(); pIter->step()) {
        const AcDbAttribute* pAtt = AcDbAttribute::cast(pIter->entity());
        out[pAtt->tagConst()] = {pAtt->textStringConst(), pAtt->position(), bool(pAtt->isInvisible())};
    }
    return out;
}

// A failed open is recorded as a test failure and gives an empty map, so the caller's size check
// stops the test before at() can throw.
std::map<std::wstring, Att> AttributesOf(AcDbObjectId refId)
{
    AcDbObjectPointer<AcDbBlockReference> pRef(refId, AcDb::kForRead);
    EXPECT_EQ(pRef.openStatus(), Acad::eOk);
    return pRef.openStatus() == Acad::eOk ? AttributesOf(pRef.object()) : std::map<std::wstring, Att>();
}

using BlockRefs = BlockTest;

TEST_F(BlockRefs, AttributesAreFilledByExactTagAndPlacedByTheBlockTransform)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    // Row by row: no tags leave the defaults R1 and 0; the order of tags does not matter;
    // lower-case code matches nothing, so CODE stays R1; of a repeated tag the first value wins.
    struct Case {
        Texts tags, values;
        const wchar_t *code, *num;
    } cases[] = {
        {Texts({}), Texts({}), L"R1", L"0"},
        {Texts({L"NUM", L"CODE"}), Texts({L"7", L"G1"}), L"G1", L"7"},
        {Texts({L"code", L"NUM"}), Texts({L"X", L"9"}), L"R1", L"9"},
        {Texts({L"CODE", L"CODE"}), Texts({L"first", L"second"}), L"first", L"0"},
        // Fewer values than tags: the unmatched attribute keeps its default.
        {Texts({L"CODE", L"NUM"}), Texts({L"B2"}), L"B2", L"0"},
    };
    for (const Case& c : cases) {
        AcDbObjectId refId;
        // The angle is two times atan(1), a quarter turn: (1, 1) becomes (2, 2) by scale, (-2, 2)
        // by rotation, and (98, 52) once moved by (100, 50).
        InsertBlkRefByRcd(symbol, refId, AcGePoint3d(100, 50, 0), 2.0, std::atan(1.0) * 2, c.tags, c.values);
        const std::map<std::wstring, Att> atts = AttributesOf(refId);
        ASSERT_EQ(atts.size(), 3u) << "CODE, NUM and HID; the constant KIND gets none";
        EXPECT_EQ(atts.at(L"CODE").text, c.code);
        EXPECT_EQ(atts.at(L"NUM").text, c.num);
        EXPECT_TRUE(atts.at(L"HID").invisible);
        // (1, 1) scaled by 2 and turned a quarter about the insertion point.
        EXPECT_TRUE(atts.at(L"CODE").position.isEqualTo(AcGePoint3d(98, 52, 0)));
    }
}

TEST_F(BlockRefs, ThePointerFormHandsOverAReferenceInNoDatabase)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    AcDbBlockReference* pRef = nullptr;
    InsertBlkRefByRcd(symbol, pRef, AcGePoint3d(0, 0, 0), AcGeScale3d(1, 2, 1), 0.0, Texts({L"NUM"}), Texts({L"5"}));
    ASSERT_NE(pRef, nullptr);
    EXPECT_TRUE(pRef->objectId().isNull());
    EXPECT_EQ(AttributesOf(pRef).at(L"NUM").text, L"5");
    // With no turn and no shift, the scale of 2 in y alone takes NUM from (1, 3) to (1, 6).
    EXPECT_TRUE(AttributesOf(pRef).at(L"NUM").position.isEqualTo(AcGePoint3d(1, 6, 0)));
    // The reference belongs to no database, so the test has to free it.
    delete pRef;

    // A non-null starting value, never dereferenced here, so the null found below must have been
    // written by the call.
    AcDbBlockReference* pNone = reinterpret_cast<AcDbBlockReference*>(&pRef);
    AcDbCircle* pCircle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
    const AcDbObjectId notABlock = AddToSpace(pCircle);
    InsertBlkRefByRcd(notABlock, pNone, AcGePoint3d(0, 0, 0), 1.0, 0.0, Texts({}), Texts({}));
    EXPECT_EQ(pNone, nullptr);
}

TEST_F(BlockRefs, ANullBlockAddsNothing)
{
    AcDbObjectId refId;
    InsertBlkRefByRcd(AcDbObjectId::kNull, refId, AcGePoint3d(0, 0, 0), 1.0, 0.0, Texts({}), Texts({}));
    EXPECT_TRUE(refId.isNull());
    EXPECT_EQ(ModelSpaceIds().length(), 0);
}

TEST_F(BlockRefs, ReferencesAlongACurveStandAtWholeSpacingsBelowItsLength)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    const AcDbObjectId line = AddToSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    struct Case {
        double spacing;
        std::vector<double> xs;
    } cases[] = {{5, {0, 5}}, {3, {0, 3, 6, 9}}, {0, {0}}, {-1, {0}}, {20, {0}}};
    for (const Case& c : cases) {
        const AcDbObjectIdArray refs = InsertBlockRefByCurve(line, symbol, c.spacing, 1.0, 0.0);
        ASSERT_EQ(refs.length(), int(c.xs.size())) << c.spacing;
        for (int i = 0; i < refs.length(); ++i) {
            AcDbObjectPointer<AcDbBlockReference> pRef(refs[i], AcDb::kForRead);
            EXPECT_TRUE(pRef->position().isEqualTo(AcGePoint3d(c.xs[i], 0, 0)));
            EXPECT_EQ(pRef->numAttributes(), 0);
        }
    }
    EXPECT_EQ(InsertBlockRefByCurve(symbol, symbol, 1, 1, 0).length(), 0) << "not a curve";
}

}  // namespace
