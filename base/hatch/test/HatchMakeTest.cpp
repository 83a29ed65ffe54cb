/*
 * Exercises three ways of making a hatch from boundary entities: dist_ent_hatch and makeHatch,
 * which add it to the drawing and give its id, and hatchPolyline, which returns a hatch outside
 * the drawing. The boundaries are mostly squares placed in the drawing first; the tests then open
 * the hatch and check its loops, its pattern values and its link back to the boundaries.
 */
#include "base/hatch/test/HatchFixture.h"

#include <memory>

#include "base/hatch/HatchMake.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

using HatchMake = HatchTest;

// Gives the null id when the drawing has no entity, since the id then keeps its initial value.
AcDbObjectId LastEntityId()
{
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

// The lower left corner is at (x, 0) and the corners run counter-clockwise.
AcDbObjectId Square(double x, double size)
{
    return AddClosedPolyline(
        {AcGePoint2d(x, 0), AcGePoint2d(x + size, 0), AcGePoint2d(x + size, size), AcGePoint2d(x, size)});
}

TEST_F(HatchMake, OneHatchWithThreeLoopsEachAssociatedWithItsPolyline)
{
    AcDbObjectIdArray boundaries;
    // Squares of side 10 starting at 0, 20 and 40 lie 10 apart, so no loop touches or contains
    // another.
    for (double x : {0.0, 20.0, 40.0}) boundaries.append(Square(x, 10));
    AcCmColor colour;
    colour.setColorIndex(3);
    AcDbObjectId hatchId;
    EXPECT_EQ(dist_ent_hatch(_T("ANSI31"), boundaries, colour, 0.5, 2.0, hatchId), Acad::eOk);
    AcDbObjectPointer<AcDbHatch> pHatch(hatchId, AcDb::kForRead);
    ASSERT_EQ(pHatch.openStatus(), Acad::eOk);
    ASSERT_EQ(pHatch->numLoops(), 3);
    EXPECT_TRUE(pHatch->associative());
    EXPECT_EQ(pHatch->patternScale(), 2.0);
    EXPECT_EQ(pHatch->patternAngle(), 0.5);
    EXPECT_EQ(pHatch->colorIndex(), 3);
    for (int i = 0; i < 3; ++i) {
        AcDbObjectIdArray assoc;
        pHatch->getAssocObjIdsAt(i, assoc);
        ASSERT_EQ(assoc.length(), 1);
        // Loop i must belong to boundary i, so the order of the boundaries passed in is part of
        // the contract.
        EXPECT_EQ(assoc[0], boundaries[i]);
        AcDbObjectPointer<AcDbPolyline> pl(boundaries[i], AcDb::kForRead);
        // The association has to hold in both directions: the hatch names its polyline, and the
        // polyline has the hatch as a reactor, through which it tells the hatch of changes.
        EXPECT_TRUE(pl->hasPersistentReactor(hatchId));
    }
}

TEST_F(HatchMake, NoHatchIsAddedAndFailureReportedWhenNoBoundaryGivesALoop)
{
    AcDbObjectIdArray boundaries;
    boundaries.append(AddToSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0))));
    // Starting from a valid id shows that a failed call clears the output; with a null start the
    // check below would pass even if the id were left alone.
    AcDbObjectId hatchId = boundaries[0];  // a variable reused from an earlier call
    EXPECT_NE(dist_ent_hatch(_T("SOLID"), boundaries, AcCmColor(), 0, 1, hatchId), Acad::eOk);
    EXPECT_TRUE(hatchId.isNull());
    // The line being the last entity shows that no half-made hatch stayed in the drawing.
    EXPECT_EQ(LastEntityId(), boundaries[0]) << "nothing after the line";
}

TEST_F(HatchMake, AnEmptyInnerListGivesOneExternalLoopFollowingItsBoundary)
{
    AcDbObjectIdArray outer, inner;
    outer.append(Square(0, 10));
    const AcDbObjectId hatchId = makeHatch(_T("ANSI31"), outer, inner, 5, 0.0, 3.0);
    AcDbObjectPointer<AcDbHatch> pHatch(hatchId, AcDb::kForRead);
    ASSERT_EQ(pHatch.openStatus(), Acad::eOk);
    ASSERT_EQ(pHatch->numLoops(), 1);
    // Tests one bit, because a loop type can combine several flags.
    EXPECT_TRUE(pHatch->loopTypeAt(0) & AcDbHatch::kExternal);
    EXPECT_EQ(pHatch->colorIndex(), 5);
    EXPECT_EQ(pHatch->patternScale(), 3.0);
    AcDbObjectPointer<AcDbPolyline> pl(outer[0], AcDb::kForRead);
    EXPECT_TRUE(pl->hasPersistentReactor(hatchId));
}

TEST_F(HatchMake, APolylineHatchSetsItsScaleUnlessThePatternIsExactlySolid)
{
    const AcDbObjectId square = Square(0, 4);
    struct Case {
        const wchar_t* pattern;
        // The comparison with SOLID is case-sensitive: that spelling keeps the scale 1, while
        // "solid" takes the 7 passed in, just as ANSI31 does.
        double scale;
    } cases[] = {{L"SOLID", 1.0}, {L"solid", 7.0}, {L"ANSI31", 7.0}};
    for (const Case& c : cases) {
        // The hatch is not in the drawing, as its null id confirms, so the caller owns it and the
        // smart pointer deletes it.
        std::unique_ptr<AcDbHatch> pHatch(hatchPolyline(square, c.pattern, 2, 7.0));
        ASSERT_NE(pHatch, nullptr);
        EXPECT_TRUE(pHatch->objectId().isNull());
        EXPECT_EQ(pHatch->patternScale(), c.scale) << c.pattern;
        ASSERT_EQ(pHatch->numLoops(), 1);
        Adesk::Int32 type = 0;
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        pHatch->getLoopAt(0, type, points, bulges);
        EXPECT_EQ(points.length(), 4);
    }
    // One vertex encloses nothing, so no hatch may result; this goes through the overload that
    // takes a polyline pointer, and the null id below through the one that takes an id.
    AcDbPolyline single;
    single.addVertexAt(0, AcGePoint2d(1, 1));
    EXPECT_EQ(hatchPolyline(&single, _T("SOLID"), 1, 1.0), nullptr);
    EXPECT_EQ(hatchPolyline(AcDbObjectId::kNull, _T("SOLID"), 1, 1.0), nullptr);
}

}  // namespace
