/*
 * Checks how an associative hatch reacts when its boundary entities are changed or erased, and
 * which pattern names it accepts. The fixture adds boundaries and hatch to model space and
 * registers the hatch as a persistent reactor on each boundary; the tests then edit a boundary and
 * read area, associated ids and the associative flag back through fresh opens. Each edit sits in
 * its own scope or helper, so the boundary is closed again before the hatch is opened.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

namespace {

class AcDbHatchAssociativityTest : public DbFixture {
protected:
    // Vertices run counterclockwise from the origin, so indices 2 and 3 are the top corners that a
    // test moves to stretch the shape.
    AcDbObjectId square(double size)
    {
        AcDbPolyline* pl = new AcDbPolyline();
        pl->addVertexAt(0, AcGePoint2d(0, 0));
        pl->addVertexAt(1, AcGePoint2d(size, 0));
        pl->addVertexAt(2, AcGePoint2d(size, size));
        pl->addVertexAt(3, AcGePoint2d(0, size));
        pl->setClosed(true);
        return addToModelSpace(pl);
    }
    // A solid associative hatch with one loop, registered with its boundary objects as the modules register theirs.
    AcDbObjectId hatch(const AcDbObjectIdArray& boundary, bool fromIds)
    {
        AcDbHatch* h = new AcDbHatch();
        h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        h->setAssociative(true);
        if (fromIds) {
            EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, boundary), Acad::eOk);
        } else {
            // This outline is fixed at 10 by 10, so boundary objects passed with fromIds false
            // have to trace the same square for the area checks to hold.
            EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, AcGePoint2dArray{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                    AcGeDoubleArray()),
                      Acad::eOk);
            h->setAssocObjIdsAt(0, boundary);
        }
        // The hatch has no id to hand out before it is in the database, so it is added first and
        // registered on its boundaries afterwards.
        const AcDbObjectId id = addToModelSpace(h);
        for (const AcDbObjectId& b : boundary) {
            // The boundary is opened for write because the reactor is stored on it; the pointer
            // closes it at the end of each pass.
            AcDbObjectPointer<AcDbEntity> e(b, AcDb::kForWrite);
            e->addPersistentReactor(id);
        }
        return id;
    }
    double area(AcDbObjectId hatchId)
    {
        AcDbObjectPointer<AcDbHatch> h(hatchId, AcDb::kForRead);
        double a = 0;
        EXPECT_EQ(h->getArea(a), Acad::eOk);
        return a;
    }
    AcDbObjectIdArray assoc(AcDbObjectId hatchId)
    {
        AcDbObjectPointer<AcDbHatch> h(hatchId, AcDb::kForRead);
        AcDbObjectIdArray ids;
        h->getAssocObjIdsAt(0, ids);
        return ids;
    }
};

TEST_F(AcDbHatchAssociativityTest, FollowsAChangedBoundaryPolyline)
{
    const AcDbObjectId pl = square(10);
    const AcDbObjectId h = hatch(AcDbObjectIdArray{pl}, true);
    EXPECT_NEAR(area(h), 100.0, 1e-9);
    {
        // The block ends the write open before area() looks at the hatch. Raising the top from y =
        // 10 to y = 20 turns 10 * 10 = 100 into 10 * 20 = 200.
        AcDbObjectPointer<AcDbPolyline> p(pl, AcDb::kForWrite);
        p->setPointAt(2, AcGePoint2d(10, 20));
        p->setPointAt(3, AcGePoint2d(0, 20));
    }
    EXPECT_NEAR(area(h), 200.0, 1e-9);
    EXPECT_EQ(assoc(h), AcDbObjectIdArray{pl});
}

TEST_F(AcDbHatchAssociativityTest, LoopOfLinesLosesItsAssociationWhenItOpens)
{
    // The four lines run head to tail around the 10 by 10 square that hatch() uses when it is
    // given an explicit outline.
    const AcDbObjectIdArray sides{addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0)))};
    const AcDbObjectId h = hatch(sides, false);
    {
        // A side written without a change: the loop is rebuilt and still closes.
        AcDbObjectPointer<AcDbLine> l(sides[0], AcDb::kForWrite);
        l->setStartPoint(AcGePoint3d(0, 0, 0));
    }
    EXPECT_NEAR(area(h), 100.0, 1e-9);
    EXPECT_EQ(assoc(h).length(), 4);
    {
        AcDbObjectPointer<AcDbLine> l(sides[1], AcDb::kForWrite);
        // The right side now ends at (12, 10) while the top side still starts at (10, 10), a gap
        // of 2 that leaves no closed loop to rebuild.
        l->setEndPoint(AcGePoint3d(12, 10, 0));  // no longer meets the top side
    }
    EXPECT_NEAR(area(h), 100.0, 1e-9);  // geometry kept
    EXPECT_EQ(assoc(h).length(), 0);    // association dropped
}

}  // namespace

namespace {

TEST(AcDbHatchPatterns, UnknownPredefinedNamesAreRefused)
{
    AcDbHatch h;
    // The lower-case spelling is accepted too, so a predefined name need not be given in capitals.
    EXPECT_EQ(h.setPattern(AcDbHatch::kPreDefined, L"ansi31"), Acad::eOk);
    EXPECT_EQ(h.setPattern(AcDbHatch::kPreDefined, L"AR-CONC"), Acad::eOk);
    EXPECT_EQ(h.setPattern(AcDbHatch::kPreDefined, L"NO-SUCH-PATTERN"), Acad::eInvalidInput);
    EXPECT_EQ(std::wstring(h.patternName()), std::wstring(L"AR-CONC"));  // the refused name changed nothing
    // A custom name is taken without being known beforehand, unlike a predefined one.
    EXPECT_EQ(h.setPattern(AcDbHatch::kCustomDefined, L"MYPAT"), Acad::eOk);
}

}  // namespace

namespace {

bool associative(AcDbObjectId hatchId)
{
    AcDbObjectPointer<AcDbHatch> h(hatchId, AcDb::kForRead);
    return h->associative();
}

// A void helper, because ASSERT_EQ returns from the function it stands in. A failure is recorded
// but ends only this helper, and the calling test goes on.
void erase(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_EQ(e->erase(), Acad::eOk);
}

TEST_F(AcDbHatchAssociativityTest, ErasedBoundariesLeaveTheAssociationsAndTheLastOneTheAssociativity)
{
    const AcDbObjectIdArray sides{addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0))),
                                  addToModelSpace(new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0)))};
    const AcDbObjectId h = hatch(sides, false);
    // With one of four sides gone, its id leaves the list, the other three keep their order and
    // the hatch stays associative.
    erase(sides[0]);
    EXPECT_EQ(assoc(h), (AcDbObjectIdArray{sides[1], sides[2], sides[3]}));
    EXPECT_TRUE(associative(h));
    // Erasing the remaining three empties the list, and only then is the associative flag expected
    // to go.
    for (int i = 1; i < 4; ++i) erase(sides[i]);
    EXPECT_TRUE(assoc(h).isEmpty());
    EXPECT_FALSE(associative(h));
    // The fill keeps its area.
    EXPECT_NEAR(area(h), 100.0, 1e-9);

    // With a single boundary object the first erase is also the last, so list and flag go
    // together.
    const AcDbObjectId pl = square(10);
    const AcDbObjectId single = hatch(AcDbObjectIdArray{pl}, true);
    erase(pl);
    EXPECT_TRUE(assoc(single).isEmpty());
    EXPECT_FALSE(associative(single));
}

}  // namespace
