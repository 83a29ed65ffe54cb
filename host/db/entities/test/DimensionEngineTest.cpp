// The dimension engine: variables from overrides, the style and the default, the measured text, the parts of
// each dimension kind, the drawing block of a dimension in a database, and explode.
#include "db/AcDbCurves.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbIdMapping.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The parts of an explode, by kind, owned here.
struct Parts {
    // explode appends new entities that no database owns. This struct deletes them when it goes
    // out of scope, so the pointers that lines() and text() return are valid only as long as it
    // lives.
    AcDbVoidPtrArray items;
    ~Parts()
    {
        for (void* p : items) delete static_cast<AcDbEntity*>(p);
    }
    // Keeps the order in which explode made the pieces. The tests rely on it when they index:
    // extension lines first, then the dimension line.
    std::vector<const AcDbLine*> lines() const
    {
        std::vector<const AcDbLine*> out;
        for (void* p : items)
            if (auto* l = AcDbLine::cast(static_cast<AcDbEntity*>(p))) out.push_back(l);
        return out;
    }
    // Arrowheads are drawn as solids, so this counts the arrows.
    int solids() const
    {
        int n = 0;
        for (void* p : items) n += AcDbSolid::cast(static_cast<AcDbEntity*>(p)) ? 1 : 0;
        return n;
    }
    // The first text among the pieces, or null if there is none.
    const AcDbText* text() const
    {
        for (void* p : items)
            if (auto* t = AcDbText::cast(static_cast<AcDbEntity*>(p))) return t;
        return nullptr;
    }
    std::wstring textString() const { return text() ? text()->textStringConst() : L"<none>"; }
};

using DimensionEngine = DbFixture;

TEST_F(DimensionEngine, AlignedDimensionExplodesIntoExtensionLinesDimensionLineArrowsAndText)
{
    // The first two points are measured, the third only fixes where the dimension line runs: here
    // 10 above them.
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(50, 10, 0));
    Parts parts;
    ASSERT_EQ(Acad::eOk, dim.explode(parts.items));
    const auto lines = parts.lines();
    ASSERT_EQ(3u, lines.size());
    // Extension lines from the offset above the defining points to past the dimension line.
    EXPECT_TRUE(lines[0]->startPoint().isEqualTo(AcGePoint3d(0, 0.625, 0)));
    // The extension line goes 1.25 past the dimension line at y = 10, and starts 0.625 away from
    // the measured point.
    EXPECT_TRUE(lines[0]->endPoint().isEqualTo(AcGePoint3d(0, 11.25, 0)));
    EXPECT_TRUE(lines[1]->startPoint().isEqualTo(AcGePoint3d(100, 0.625, 0)));
    EXPECT_TRUE(lines[2]->startPoint().isEqualTo(AcGePoint3d(0, 10, 0)));
    EXPECT_TRUE(lines[2]->endPoint().isEqualTo(AcGePoint3d(100, 10, 0)));
    EXPECT_EQ(2, parts.solids());
    ASSERT_NE(nullptr, parts.text());
    EXPECT_EQ(L"100.00", parts.textString()) << "the default style's two decimals";
    EXPECT_DOUBLE_EQ(2.5, parts.text()->height());
    // Centred between the extension lines, with a gap of 0.625 above the dimension line.
    EXPECT_TRUE(parts.text()->alignmentPoint().isEqualTo(AcGePoint3d(50, 10.625, 0)));
}

TEST_F(DimensionEngine, OverridesDecideTextSuppressionAndSizes)
{
    struct Case {
        const wchar_t* name;
        int dec;
        // Where the text contains <>, the measurement takes its place, as in L=<> giving
        // L=2500.00. Without it the text is a suffix, as in 2500.0m.
        const wchar_t* post;
        // Replaces the whole text if not empty. It may also hold <> for the measurement, and text
        // without it, such as 2.50, hides the real length.
        const wchar_t* override_;
        double scale;
        bool se1, se2;
        const wchar_t* text;
        // The dimension line plus the extension lines that are not suppressed: 3 with both, 2 with
        // one, 1 with none.
        size_t lines;
    } cases[] = {
        {L"no decimals", 0, L"", L"", 1, false, false, L"2500", 3},
        {L"suffix", 1, L"m", L"", 1, false, false, L"2500.0m", 3},
        {L"placeholder in post", 2, L"L=<>", L"", 1, false, false, L"L=2500.00", 3},
        {L"override with measurement", 2, L"", L"<> long", 100, false, true, L"2500.00 long", 2},
        {L"plain override", 2, L"", L"2.50", 1, true, true, L"2.50", 1},
    };
    for (const Case& c : cases) {
        // All rows measure the same 2500 units, so differences in text, lines and height come from
        // the overrides alone.
        AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(2500, 0, 0), AcGePoint3d(0, -50, 0), c.override_);
        dim.setDimdec(c.dec);
        dim.setDimpost(c.post);
        dim.setDimscale(c.scale);
        dim.setDimse1(c.se1);
        dim.setDimse2(c.se2);
        Parts parts;
        dim.explode(parts.items);
        EXPECT_EQ(c.text, parts.textString()) << c.name;
        EXPECT_EQ(c.lines, parts.lines().size()) << c.name;
        ASSERT_NE(nullptr, parts.text());
        // The scale multiplies the drawn size, 2.5 * 100 = 250 in the fourth row, and leaves the
        // measured 2500.00 as it is.
        EXPECT_DOUBLE_EQ(2.5 * c.scale, parts.text()->height()) << c.name;
    }
}

TEST_F(DimensionEngine, VariablesFallBackToTheStyle)
{
    AcDbDimStyleTable* pTable = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getSymbolTable(pTable, AcDb::kForWrite));
    auto* pStyle = new AcDbDimStyleTableRecord();
    pStyle->setName(L"_ZPH_ARCH");
    pStyle->setDimtxt(3.5);
    pStyle->setDimdec(0);
    pStyle->setDimscale(2);
    AcDbObjectId styleId;
    ASSERT_EQ(Acad::eOk, pTable->add(styleId, pStyle));
    // Style and table are closed here because the dimension below reads its variables from the
    // style by id.
    pStyle->close();
    pTable->close();

    // The dimension itself is in no database; the style id alone leads it to the values it has not
    // overridden.
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 5, 0), nullptr, styleId);
    EXPECT_DOUBLE_EQ(3.5, dim.dimtxt());
    EXPECT_EQ(0, dim.dimdec());
    // Set on the dimension, not on the style. From here dimdec comes from the dimension, while
    // height and scale still come from the style.
    dim.setDimdec(3);
    EXPECT_EQ(3, dim.dimdec()) << "an override wins";
    EXPECT_EQ(3, dim.dimtdec()) << "tolerance decimals follow the decimals unless set";
    Parts parts;
    dim.explode(parts.items);
    EXPECT_EQ(L"10.000", parts.textString());
    // Height and scale both come from the style: 3.5 * 2 = 7.
    EXPECT_DOUBLE_EQ(7.0, parts.text()->height());
}

TEST_F(DimensionEngine, RotatedRadialAndAngularParts)
{
    // Rotated by 90 degrees, the dimension measures only the y part between (0, 0) and (30, 40):
    // 40, and not the direct distance 50.
    AcDbRotatedDimension rotated(AcGe::kPi / 2, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0), AcGePoint3d(-10, 0, 0));
    rotated.setDimdec(1);
    Parts r;
    rotated.explode(r.items);
    EXPECT_EQ(L"40.0", r.textString()) << "measured along the rotation";

    // Centre, point on the circle, leader length. The radius is 5, and the leader goes 2 further
    // in the direction (0.6, 0.8): from (3, 4) to (4.2, 5.6).
    AcDbRadialDimension radial(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), 2.0);
    Parts rad;
    radial.explode(rad.items);
    EXPECT_EQ(L"R5.00", rad.textString());
    ASSERT_EQ(1u, rad.lines().size());
    EXPECT_TRUE(rad.lines()[0]->endPoint().isEqualTo(AcGePoint3d(4.2, 5.6, 0)));
    EXPECT_EQ(1, rad.solids());

    // The two points are opposite ends of the diameter, so the text is their distance 10 and each
    // end gets an arrow.
    AcDbDiametricDimension diameter(AcGePoint3d(5, 0, 0), AcGePoint3d(-5, 0, 0), 0.0);
    Parts dia;
    diameter.explode(dia.items);
    EXPECT_EQ(L"Ø10.00", dia.textString());
    EXPECT_EQ(2, dia.solids());

    // The rays along +x and +y leave two arcs, 90 and 270 degrees. The last point (-7, -7) lies on
    // the larger side and selects it.
    AcDb3PointAngularDimension angular(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0),
                                       AcGePoint3d(-7, -7, 0));
    Parts ang;
    angular.explode(ang.items);
    EXPECT_EQ(L"270°", ang.textString()) << "the arc through the arc point";
    // The dimension line is an arc here, so the two lines that remain are the extension lines.
    int arcs = 0;
    for (void* p : ang.items) arcs += AcDbArc::cast(static_cast<AcDbEntity*>(p)) ? 1 : 0;
    EXPECT_EQ(1, arcs);
    EXPECT_EQ(2u, ang.lines().size());
}

TEST_F(DimensionEngine, DimensionInADatabaseKeepsItsPartsInItsDrawingBlock)
{
    auto* pDim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(0, 5, 0));
    pDim->setColorIndex(3);
    const AcDbObjectId id = addToModelSpace(pDim);
    // Opened again for write, because building the block changes the dimension: it stores the id
    // of its block.
    AcDbAlignedDimension* pOpen = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pOpen, id, AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, pOpen->recomputeDimensionBlock());
    const AcDbObjectId block = pOpen->dimBlockId();
    EXPECT_FALSE(block.isNull());
    // A changed variable shows in the block only after the next recompute. That one refills the
    // existing block instead of making a second one.
    pOpen->setDimdec(0);
    ASSERT_EQ(Acad::eOk, pOpen->recomputeDimensionBlock());
    EXPECT_EQ(block, pOpen->dimBlockId()) << "the same block is rebuilt";
    Parts parts;
    pOpen->explode(parts.items);
    pOpen->close();
    EXPECT_EQ(L"20", parts.textString());
    EXPECT_EQ(3u, parts.lines().size());
    EXPECT_EQ(3, parts.lines()[0]->colorIndex()) << "BYBLOCK parts take the dimension's colour";

    AcDbBlockTableRecord* pBlock = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pBlock, block, AcDb::kForRead));
    EXPECT_TRUE(pBlock->isAnonymous());
    // The record may still list parts that a rebuild has erased, so only the live ones are counted
    // and compared with the exploded pieces.
    size_t live = 0;
    for (const AcDbObjectId& e : pBlock->entityIds()) live += e.isErased() ? 0 : 1;
    pBlock->close();
    EXPECT_EQ(parts.items.length(), int(live));
    EXPECT_TRUE(DatabaseIsSound(db()));
    saveAndReopen();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

// The height of the dimension line a dimension draws (its parts: two extension lines, then the dimension line).
double DimensionLineY(AcDbObjectId id)
{
    AcDbDimension* pDim = nullptr;
    // NAN equals nothing, not even itself, so a dimension that cannot be opened or does not have
    // three lines fails each comparison in the tests.
    if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) return NAN;
    Parts parts;
    pDim->explode(parts.items);
    pDim->close();
    const auto lines = parts.lines();
    return lines.size() == 3 ? lines[2]->startPoint().y : NAN;
}

AcDbObjectId BlockOf(AcDbObjectId id)
{
    // The smart pointer closes the dimension on return. A null id stands for a dimension that
    // could not be opened as well as for one without a block.
    AcDbObjectPointer<AcDbDimension> pDim(id, AcDb::kForRead);
    return pDim.openStatus() == Acad::eOk ? pDim->dimBlockId() : AcDbObjectId();
}

void MoveUp(AcDbObjectId id, double dy)
{
    AcDbObjectPointer<AcDbDimension> pDim(id, AcDb::kForWrite);
    // ASSERT leaves the function by a plain return, so this helper has to return void. It ends
    // only the helper, not the calling test.
    ASSERT_EQ(Acad::eOk, pDim.openStatus());
    pDim->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, dy, 0)));
}

TEST_F(DimensionEngine, CopiesTakeADrawingBlockOfTheirOwn)
{
    struct Case {
        const char* name;
        bool deepClone;  // else a transformed copy appended to model space, as COPY makes it
        // The original's dimension line is at y = 5. The deep clone stays there, while the
        // transformed copy is moved up by 50 to 55.
        double copyY;
    };
    for (const Case& c : {Case{"deep clone", true, 5.0}, Case{"transformed copy", false, 55.0}}) {
        SCOPED_TRACE(c.name);
        auto* pDim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(0, 5, 0));
        const AcDbObjectId original = addToModelSpace(pDim);
        {
            // The inner scope closes the dimension before the copy is made, which opens it again.
            AcDbObjectPointer<AcDbAlignedDimension> pOpen(original, AcDb::kForWrite);
            ASSERT_EQ(Acad::eOk, pOpen->recomputeDimensionBlock());
        }
        AcDbObjectId copy;
        if (c.deepClone) {
            AcDbIdMapping map;
            // Cloned into the same model space without a transform, so original and clone lie on
            // top of each other and only their blocks can tell them apart.
            ASSERT_EQ(Acad::eOk, db()->deepCloneObjects(AcDbObjectIdArray{original}, db()->modelSpaceId(), map));
            AcDbIdPair pair(original, AcDbObjectId(), false);
            ASSERT_TRUE(map.compute(pair));
            copy = pair.value();
        } else {
            AcDbEntity* pCopy = nullptr;
            {
                AcDbObjectPointer<AcDbAlignedDimension> pOpen(original, AcDb::kForRead);
                // The copy is not yet in a database. addToModelSpace appends it, and that is when
                // it must end up with a block of its own.
                ASSERT_EQ(Acad::eOk,
                          pOpen->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 50, 0)), pCopy));
            }
            copy = addToModelSpace(pCopy);
        }
        ASSERT_FALSE(BlockOf(copy).isNull());
        // With a shared block, moving or rebuilding one dimension would change the picture of the
        // other, which the steps below try in both directions.
        EXPECT_NE(BlockOf(original), BlockOf(copy));
        EXPECT_DOUBLE_EQ(c.copyY, DimensionLineY(copy)) << "the copy draws the original's picture at its own place";

        MoveUp(original, 100);
        // 5 plus the move of 100.
        EXPECT_DOUBLE_EQ(105, DimensionLineY(original));
        EXPECT_DOUBLE_EQ(c.copyY, DimensionLineY(copy)) << "moving the original leaves the copy where it is";
        {
            AcDbObjectPointer<AcDbAlignedDimension> pOpen(copy, AcDb::kForWrite);
            // Changes and rebuilds only the copy, the opposite direction to the move above.
            pOpen->setDimdec(0);
            ASSERT_EQ(Acad::eOk, pOpen->recomputeDimensionBlock());
        }
        EXPECT_DOUBLE_EQ(105, DimensionLineY(original)) << "rebuilding the copy leaves the original's picture";

        // Handles are kept in the drawing file, object ids are not. They are read before the save,
        // so both dimensions can be found again afterwards.
        const AcDbHandle originalHandle = original.handle(), copyHandle = copy.handle();
        EXPECT_TRUE(DatabaseIsSound(db()));
        saveAndReopen();
        AcDbObjectId a, b;
        // The false means that an unknown handle is not given a new id, so the lookup fails if the
        // dimension did not survive.
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(a, false, originalHandle));
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(b, false, copyHandle));
        EXPECT_NE(BlockOf(a), BlockOf(b));
        EXPECT_DOUBLE_EQ(105, DimensionLineY(a));
        EXPECT_DOUBLE_EQ(c.copyY, DimensionLineY(b));
        EXPECT_TRUE(DatabaseIsSound(db()));
    }
}

}  // namespace
