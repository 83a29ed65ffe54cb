// The chained dimension: the order of its points, the dimensions it draws and explodes into, their texts,
// grips, snaps and transformations.
#include <gtest/gtest.h>

#include <memory>

#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeMatrix3d.h"
#include "tool/entities/VODimension.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

using ChainedDimension = AnnotationSession;

// A chain along the X axis from 0 to the second point's x, with the dimension line at y = -10.
std::unique_ptr<VODimension> Chain(double second, std::initializer_list<double> xs)
{
    // The first point is fixed at the origin, and the chain points go in exactly as the caller
    // lists them, unsorted. That lets a test hand over {200, 100} and check that the entity does
    // the ordering itself.
    std::unique_ptr<VODimension> d(new VODimension());
    AcGePoint3dArray pts;
    for (double x : xs) pts.append(AcGePoint3d(x, 0, 0));
    // The third point places the dimension line, and the 2 comes back as dimdec() of the exploded
    // dimensions. Scale starts at 1.0, so a later scaling by 2 must read as exactly 2.
    d->set(AcDbObjectId::kNull, AcGePoint3d(0, 0, 0), AcGePoint3d(second, 0, 0), AcGePoint3d(50, -10, 0), 1.0, 2, pts);
    return d;
}

// Reduces the exploded dimensions to the x values of their two extension line points, in the order
// explode() appended them. The order is part of what the callers compare, so it must not be sorted
// here.
std::vector<std::pair<double, double>> Spans(const Pieces& p)
{
    std::vector<std::pair<double, double>> out;
    for (const AcDbAlignedDimension* d : p.of<AcDbAlignedDimension>())
        out.emplace_back(d->xLine1Point().x, d->xLine2Point().x);
    return out;
}

TEST_F(ChainedDimension, ExplodesIntoOneDimensionPerGapInPositionOrder)
{
    using S = std::vector<std::pair<double, double>>;
    // The second point is not the end of the chain by definition: with second = 100 and a chain
    // point at 150 the spans are 0-100 and 100-150. In the case with points 100 and 100.0005 the
    // gap of 0.0005 gives no dimension, yet the next span starts at 100.0005 and not at 100.
    struct Case {
        const char* name;
        double second;
        std::initializer_list<double> chain;
        S spans;
    } cases[] = {
        {"chain of four points", 300, {200, 100}, S{{0, 100}, {100, 200}, {200, 300}}},
        {"point beyond the first", 300, {-50}, S{{-50, 0}, {0, 300}}},
        {"neighbours under 0.001 apart", 300, {100, 100.0005}, S{{0, 100}, {100.0005, 300}}},
        {"point beyond the second", 100, {150}, S{{0, 100}, {100, 150}}},
        {"no chain", 80, {}, S{{0, 80}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<VODimension> d = Chain(c.second, c.chain);
        Pieces p;
        ASSERT_EQ(Acad::eOk, d->explode(p.items));
        EXPECT_EQ(c.spans, Spans(p)) << c.name;
        // All segments of one chain share the same dimension line point, which is why the expected
        // value does not depend on the case.
        for (const AcDbAlignedDimension* dim : p.of<AcDbAlignedDimension>()) {
            EXPECT_FALSE(dim->dimse2()) << c.name << ": exploded dimensions keep both extension lines";
            EXPECT_TRUE(dim->dimLinePoint().isEqualTo(AcGePoint3d(50, -10, 0)));
            EXPECT_EQ(2, dim->dimdec());
        }
    }
}

TEST_F(ChainedDimension, DrawingSuppressesTheInnerSecondExtensionLines)
{
    // Four points: three dimensions, the first two without their second extension line.
    std::unique_ptr<VODimension> d = Chain(300, {100, 200});
    // Lines are counted as two-point polylines, so a primitive with any other number of points
    // stays out of the sum.
    int lines = 0, texts = 0;
    for (const AcGiPrimitive& p : Drawn(d.get())) {
        if (p.kind == AcGiPrimitive::kPolyline && p.points.length() == 2) ++lines;
        if (p.kind == AcGiPrimitive::kText) ++texts;
    }
    EXPECT_EQ(3, texts);
    // The first two dimensions draw a dimension line and one extension line each, the last a
    // dimension line and two: 3 + 1 + 1 + 2 = 7. Drawing both everywhere would put two lines on
    // top of each other at 100 and at 200.
    EXPECT_EQ(3 + 1 + 1 + 2, lines) << "three dimension lines and four extension lines";
    // Exploded, each of the three has both.
    Pieces p;
    d->explode(p.items);
    int exploded = 0;
    for (const AcDbAlignedDimension* dim : p.of<AcDbAlignedDimension>()) {
        Pieces parts;
        dim->explode(parts.items);
        exploded += int(parts.of<AcDbLine>().size());
    }
    // Three dimensions with one dimension line and two extension lines each: 3 * 3 = 9, two more
    // than the chain itself draws.
    EXPECT_EQ(9, exploded);
}

TEST_F(ChainedDimension, TypeOneShowsMetres)
{
    // A length of 2500 divided by 1000 and written with two decimals gives 2.50.
    std::unique_ptr<VODimension> d = Chain(2500, {});
    d->setDimType(1);
    d->setUnit(2);
    Pieces p;
    d->explode(p.items);
    ASSERT_EQ(1u, p.of<AcDbAlignedDimension>().size());
    const AcDbAlignedDimension* dim = p.of<AcDbAlignedDimension>()[0];
    // dimensionText() hands over a string the caller must release with free(), hence the deleter.
    std::unique_ptr<ACHAR, decltype(&free)> text(dim->dimensionText(), &free);
    EXPECT_STREQ(L"2.50", text.get());
    Pieces parts;
    // Exploding the dimension once more shows that the override also reaches the text that is
    // drawn, not just the stored property.
    dim->explode(parts.items);
    ASSERT_EQ(1u, parts.of<AcDbText>().size());
    EXPECT_STREQ(L"2.50", parts.of<AcDbText>()[0]->textStringConst());
    // Type 0 leaves the text to the host: the length with the unit's decimals.
    d->setDimType(0);
    // A fresh collector keeps the type 1 dimension out, so index 0 is surely the one made after
    // the switch to type 0.
    Pieces plain;
    d->explode(plain.items);
    Pieces plainParts;
    plain.of<AcDbAlignedDimension>()[0]->explode(plainParts.items);
    EXPECT_STREQ(L"2500.00", plainParts.of<AcDbText>()[0]->textStringConst());
}

TEST_F(ChainedDimension, SegmentsTakeTheArchitecturalStyleAndTheScale)
{
    // The style record has to be in the table, and both objects closed, before the chain is
    // exploded. Its id from add() is what each segment must then report.
    AcDbDimStyleTable* pTable = nullptr;
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForWrite));
    auto* pStyle = new AcDbDimStyleTableRecord();
    pStyle->setName(L"_ZPH_ARCH");
    AcDbObjectId style;
    ASSERT_EQ(Acad::eOk, pTable->add(style, pStyle));
    pStyle->close();
    pTable->close();
    std::unique_ptr<VODimension> d = Chain(100, {40});
    // Scaling acts on the points and on the entity's own scale together: 0, 40 and 100 become 0,
    // 80 and 200, and the scale goes from 1 to 2, which the segments take over as dimscale.
    d->transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
    EXPECT_DOUBLE_EQ(2.0, d->scale());
    Pieces p;
    d->explode(p.items);
    for (const AcDbAlignedDimension* dim : p.of<AcDbAlignedDimension>()) {
        EXPECT_EQ(style, dim->dimensionStyle());
        EXPECT_DOUBLE_EQ(2.0, dim->dimscale());
    }
    EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 80}, {80, 200}}), Spans(p));
}

TEST_F(ChainedDimension, GripsSnapsAndMoves)
{
    // The chain is out of order and reaches past both end points, so the ends of the dimension
    // line, -50 and 400, are neither the first nor the second point.
    std::unique_ptr<VODimension> d = Chain(300, {100, -50, 400});
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    d->getGripPoints(grips, modes, ids);
    // Two grips on the dimension line, then the first point, the three chain points as they were
    // given, and the second point: 2 + 1 + 3 + 1 = 7. The moves below rely on these indices.
    ASSERT_EQ(7, grips.length());
    EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d(-50, -10, 0))) << "lowest on the dimension line";
    EXPECT_TRUE(grips[1].isEqualTo(AcGePoint3d(400, -10, 0))) << "highest on the dimension line";
    EXPECT_TRUE(grips[2].isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(grips[3].isEqualTo(AcGePoint3d(100, 0, 0)));
    EXPECT_TRUE(grips[6].isEqualTo(AcGePoint3d(300, 0, 0)));
    AcGePoint3dArray snaps;
    // End snaps are the grip points again, in the same order.
    d->getOsnapPoints(AcDb::kOsModeEnd, 0, grips[0], grips[0], AcGeMatrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(grips, snaps);

    // Holds the index of the grip to move; the one entry is overwritten before each further move.
    AcDbIntArray which;
    which.append(2);
    d->moveGripPointsAt(which, AcGeVector3d(7, 5, 0));
    EXPECT_TRUE(d->firstPoint().isEqualTo(AcGePoint3d(7, 0, 0))) << "the first point slides along the base line";
    which[0] = 0;
    d->moveGripPointsAt(which, AcGeVector3d(0, -5, 0));
    AcGePoint3d tp;
    d->getTextPoint(tp);
    EXPECT_TRUE(tp.isEqualTo(AcGePoint3d(50, -15, 0)));
    EXPECT_TRUE(d->firstPoint().isEqualTo(AcGePoint3d(7, 0, 0))) << "grip 0 moves the dimension line only";
    which[0] = 3;
    // Grip 3 is chain point 0. Only the x part of the offset counts, so 100 becomes 110 and the 3
    // in y is dropped.
    d->moveGripPointsAt(which, AcGeVector3d(10, 3, 0));
    EXPECT_TRUE(d->chainPoints()[0].isEqualTo(AcGePoint3d(110, 0, 0)));
    // The same holds for the last grip: 300 - 20 = 280, still at y = 0.
    which[0] = 6;
    d->moveGripPointsAt(which, AcGeVector3d(-20, 1, 0));
    EXPECT_TRUE(d->secondPoint().isEqualTo(AcGePoint3d(280, 0, 0)));

    // The last chain point follows setEndPoint onto the base line; removing it leaves the others.
    d->setEndPoint(AcGePoint3d(350, 40, 0));
    AcGePoint3d end;
    // The return value tells whether there is a chain point at all: 1 here, 0 for the empty entity
    // below.
    ASSERT_EQ(1, d->getEndPoint(end));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(350, 0, 0)));
    d->removeLastPoint();
    EXPECT_EQ(2, d->chainPoints().length());
    VODimension empty;
    EXPECT_EQ(0, empty.getEndPoint(end));
    // Removing from an empty chain is no error and leaves nothing to undo.
    EXPECT_EQ(Acad::eOk, empty.removeLastPoint());
}

}  // namespace
