/*
 * Checks boundary tracing on small drawings in a test database. A test adds entities to model
 * space, builds a tracer over a set of ids (an empty set stands for the whole space), traces from
 * a pick point and compares the loops found with areas, vertices and source ids worked by hand.
 * Outer loops come back with positive signed area and islands with negative. The last two tests
 * have no hand-worked answers: they hold the tracer kept by the database, and the tracing near a
 * pick, against a fresh tracer over the same entities.
 */
#include "db/geometry/AcDbBoundaryTracer.h"
#include "db/geometry/test/GeoTestEntities.h"
#include "testsupport/DbFixture.h"
#include "db/AcDbHatch.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeBulgePolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using AcGe::kPi;

class AcDbBoundaryTracerTest : public DbFixture {
protected:
    // The fixture is set up first, then the test entity classes are registered, before any test
    // adds one of them to the database.
    void SetUp() override
    {
        DbFixture::SetUp();
        registerGeoTestClasses();
    }
    AcDbObjectId line(double x0, double y0, double x1, double y1)
    {
        return addToModelSpace(new GeoDrawnPath({{x0, y0, 0}, {x1, y1, 0}}, false));
    }
    // The sign is kept on purpose: comparing with a signed value checks the direction of a loop as
    // well as its size.
    static double area(const AcDbTracedLoop& l) { return AcGeBulgePolyline(l.vertices, l.bulges, true).signedArea(); }
};

TEST_F(AcDbBoundaryTracerTest, RoomOfStreetsWithAnIsland)
{
    // Streets x = 0, 20, 40 and y = 0, 30, each running past the grid, and a round pond in the first block.
    const AcDbObjectId x0 = line(0, -5, 0, 35), x20 = line(20, -5, 20, 35), x40 = line(40, -5, 40, 35);
    const AcDbObjectId y0 = line(-5, 0, 45, 0), y30 = line(-5, 30, 45, 30);
    const AcDbObjectId pond = addToModelSpace(new GeoDrawnArc(AcGePoint3d(10, 15, 0), 4, 2 * kPi));

    const AcDbBoundaryTracer tracer(db(), AcDbObjectIdArray());
    AcDbTracedBoundary b;
    ASSERT_EQ(tracer.trace(AcGePoint3d(2, 2, 0), true, b), Acad::eOk);
    // The block is 20 by 30. The pond is not taken off, since it is reported as an island of its
    // own.
    EXPECT_NEAR(area(b.outer), 600.0, 1e-9);
    // The streets run 5 past the crossings, and those overhangs must leave no extra vertices.
    EXPECT_EQ(b.outer.vertices.length(), 4);
    // The sources are expected in the order the entities were added, not in the order met around
    // the loop, which would alternate between x and y streets. x40 does not touch this block and
    // must be absent.
    EXPECT_EQ(b.outer.sourceIds, (AcDbObjectIdArray{x0, x20, y0, y30}));
    ASSERT_EQ(b.islands.size(), 1u);
    // Radius 4 gives 16 pi, negative because an island runs clockwise.
    EXPECT_NEAR(area(b.islands[0]), -16 * kPi, 1e-9);
    EXPECT_EQ(b.islands[0].sourceIds, AcDbObjectIdArray{pond});

    // `b` still holds the first answer, so the empty island list checked below also shows that a
    // trace replaces what was there.
    ASSERT_EQ(tracer.trace(AcGePoint3d(30, 10, 0), false, b), Acad::eOk);
    EXPECT_NEAR(area(b.outer), 600.0, 1e-9);
    EXPECT_EQ(b.outer.sourceIds, (AcDbObjectIdArray{x20, x40, y0, y30}));
    EXPECT_TRUE(b.islands.empty());

    // (50, 50) lies beyond the last street, where no loop encloses the pick.
    EXPECT_EQ(tracer.trace(AcGePoint3d(50, 50, 0), true, b), Acad::eInvalidInput);
}

TEST_F(AcDbBoundaryTracerTest, OnlyTheGivenEntitiesCount)
{
    const AcDbObjectId a = line(0, 0, 10, 0), b = line(10, 0, 10, 10), c = line(10, 10, 0, 10), d = line(0, 10, 0, 0);
    line(5, -1, 5, 11);  // splits the square, but is not in the set
    const AcDbBoundaryTracer tracer(db(), AcDbObjectIdArray{a, b, c, d});
    AcDbTracedBoundary r;
    ASSERT_EQ(tracer.trace(AcGePoint3d(2, 2, 0), true, r), Acad::eOk);
    EXPECT_NEAR(area(r.outer), 100.0, 1e-9);
    const AcDbBoundaryTracer all(db(), AcDbObjectIdArray());
    ASSERT_EQ(all.trace(AcGePoint3d(2, 2, 0), true, r), Acad::eOk);
    // Over the whole space the line x = 5 counts too, so the pick at (2, 2) sees only the left
    // half, 5 by 10.
    EXPECT_NEAR(area(r.outer), 50.0, 1e-9);
}

TEST_F(AcDbBoundaryTracerTest, CustomCurvesBoundByWhatTheyDraw)
{
    // Streets 4 wide along x = 0, 20 and y = 0, 30: the block between them is bounded by their edges, not
    // by the centre lines their curve protocol gives. A host line is taken as it is.
    auto street = [this](double x0, double y0, double x1, double y1) {
        return addToModelSpace(new GeoStreet(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), 4.0));
    };
    // Three streets are drawn with width, while the top side is a plain host line without any.
    const AcDbObjectIdArray streets{street(0, -5, 0, 35), street(20, -5, 20, 35), street(-5, 0, 25, 0),
                                    addToModelSpace(new AcDbLine(AcGePoint3d(-5, 30, 0), AcGePoint3d(25, 30, 0)))};
    const AcDbBoundaryTracer tracer(db(), streets);
    AcDbTracedBoundary b;
    ASSERT_EQ(tracer.trace(AcGePoint3d(10, 15, 0), true, b), Acad::eOk);
    // Half a street, 2, comes off the left, right and bottom sides: 20 - 4 = 16 wide and 30 - 2 =
    // 28 high. Centre lines would give 600.
    EXPECT_NEAR(area(b.outer), 16.0 * 28.0, 1e-9);
    // The box starts inside out, so the first vertex sets both corners.
    AcGePoint2d lo(1e9, 1e9), hi(-1e9, -1e9);
    for (const AcGePoint2d& p : b.outer.vertices) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    EXPECT_EQ(lo, AcGePoint2d(2, 2));
    EXPECT_EQ(hi, AcGePoint2d(18, 30));
}

TEST_F(AcDbBoundaryTracerTest, DrawnEndsARoundingErrorApartMeet)
{
    // A room whose bottom-left corner is drawn 1e-13 open (as offsets and fillets come out).
    line(0, 10, 0, 0), line(1e-13, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10);
    const AcDbBoundaryTracer tracer(db(), AcDbObjectIdArray());
    AcDbTracedBoundary b;
    // If ends had to be exactly equal, the room would be open at that corner and there would be no
    // loop to return.
    ASSERT_EQ(tracer.trace(AcGePoint3d(5, 5, 0), true, b), Acad::eOk);
    EXPECT_NEAR(area(b.outer), 100.0, 1e-9);
}

}  // namespace

namespace {

TEST_F(AcDbBoundaryTracerTest, TracedRoomBecomesAPolylineAndHatchLoops)
{
    const AcDbObjectId a = line(0, 0, 10, 0), b = line(10, 0, 10, 10), c = line(10, 10, 0, 10), d = line(0, 10, 0, 0);
    const AcDbObjectId pond = addToModelSpace(new GeoDrawnArc(AcGePoint3d(5, 5, 0), 2, 2 * kPi));
    const AcDbBoundaryTracer tracer(db(), AcDbObjectIdArray());
    AcDbTracedBoundary r;
    ASSERT_EQ(tracer.trace(AcGePoint3d(1, 1, 0), true, r), Acad::eOk);

    // The polyline comes back as a new object outside the database, so the test has to free it.
    std::unique_ptr<AcDbPolyline> pl(acdbTracedLoopPolyline(r.outer, r.elevation));
    double area = 0;
    ASSERT_EQ(pl->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100.0, 1e-9);
    EXPECT_TRUE(pl->isClosed());

    AcDbHatch hatch;
    hatch.setAssociative(true);
    ASSERT_EQ(acdbAppendTracedLoops(&hatch, r), Acad::eOk);
    // The outer loop comes first, followed by one loop for each island.
    ASSERT_EQ(hatch.numLoops(), 2);
    // Loop types are bit flags, so each check masks one bit and lets others be set beside it.
    EXPECT_TRUE(hatch.loopTypeAt(0) & AcDbHatch::kExternal);
    EXPECT_TRUE(hatch.loopTypeAt(1) & AcDbHatch::kPolyline);
    AcDbObjectIdArray ids;
    hatch.getAssocObjIdsAt(0, ids);
    // The hatch remembers, loop by loop, the entities that bound it, as the traced sources list
    // them.
    EXPECT_EQ(ids, (AcDbObjectIdArray{a, b, c, d}));
    hatch.getAssocObjIdsAt(1, ids);
    EXPECT_EQ(ids, AcDbObjectIdArray{pond});
    // Loops read back with their arcs: the outer square and the pond.
    const double expected[2] = {100.0, -4 * kPi};
    for (int k = 0; k < 2; ++k) {
        Adesk::Int32 type = 0;
        AcGePoint2dArray v;
        AcGeDoubleArray bulges;
        ASSERT_EQ(hatch.getLoopAt(k, type, v, bulges), Acad::eOk);
        // The pond's 4 pi is reached only if the bulges survive the way through the hatch.
        // Straight chords between the same vertices would enclose less.
        EXPECT_NEAR(AcGeBulgePolyline(v, bulges, true).signedArea(), expected[k], 1e-9);
    }
    EXPECT_EQ(hatch.evaluateHatch(), Acad::eOk);
}

// The tracer a database keeps answers as a new one would through a street grid's changes, and is kept
// through writes that leave every entity's geometry as it was (a colour, a reactor) and changes outside the set.
TEST_F(AcDbBoundaryTracerTest, TheKeptTracerAnswersAsANewOneAndIsKeptWhileTheGeometryStays)
{
    // A fixed seed gives the same changes and picks on every run, so a failing step can be
    // repeated.
    std::mt19937 rng(20);
    AcDbObjectIdArray set;
    // Five lines each way, 10 apart and 2 past the edge, make a grid of 16 cells from 0 to 40.
    for (int k = 0; k <= 4; ++k) {
        set.append(addToModelSpace(new AcDbLine(AcGePoint3d(k * 10, -2, 0), AcGePoint3d(k * 10, 42, 0))));
        set.append(addToModelSpace(new AcDbLine(AcGePoint3d(-2, k * 10, 0), AcGePoint3d(42, k * 10, 0))));
    }
    // A block of a closed square shown once inside the grid: its contents change under the reference.
    auto* square = new AcDbPolyline(4);
    // The corners come out as (1,1), (3,1), (3,3) and (1,3). Inserted at (20, 20), the square
    // shows from 21 to 23 within one cell.
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, AcGePoint2d(i == 1 || i == 2 ? 3 : 1, i >= 2 ? 3 : 1));
    square->setClosed(true);
    const AcDbObjectId blockId = AddBlock(db(), L"井", {square});
    const AcDbObjectId squareId = square->objectId();
    set.append(addToModelSpace(new AcDbBlockReference(AcGePoint3d(20, 20, 0), blockId)));
    const AcDbObjectIdArray everything;

    // Asks a new tracer and the kept one about the same 16 random picks and expects equal answers,
    // then returns the kept tracer's address so that callers can tell whether it was replaced.
    auto compare = [&](const AcDbObjectIdArray& ids, int step) -> const AcDbBoundaryTracer* {
        const AcDbBoundaryTracer fresh(db(), ids);
        const std::shared_ptr<const AcDbBoundaryTracer> kept = acdbBoundaryTracer(db(), ids);
        for (int k = 0; k < 16; ++k) {
            // Picks run from -1 to 41, so some may fall outside the grid, where both tracers have
            // to fail alike.
            const AcGePoint3d at(std::uniform_real_distribution<double>(-1, 41)(rng),
                                 std::uniform_real_distribution<double>(-1, 41)(rng), 0);
            AcDbTracedBoundary a, b;
            EXPECT_EQ(fresh.trace(at, true, a), kept->trace(at, true, b)) << "step " << step;
            EXPECT_EQ(a.outer.vertices, b.outer.vertices) << "step " << step;
            EXPECT_EQ(a.outer.sourceIds, b.outer.sourceIds) << "step " << step;
            EXPECT_EQ(a.islands.size(), b.islands.size()) << "step " << step;
            for (size_t i = 0; i < std::min(a.islands.size(), b.islands.size()); ++i)
                EXPECT_EQ(a.islands[i].vertices, b.islands[i].vertices) << "step " << step;
        }
        // The local shared pointer ends here, so the address is for comparing only and must not be
        // dereferenced.
        return kept.get();
    };
    for (int step = 0; step < 60; ++step) {
        // Steps 0 to 11 use the set, 12 to 17 the whole space, 18 to 29 the set again, and so on.
        const AcDbObjectIdArray& ids = step / 6 % 3 == 2 ? everything : set;  // six steps over each set
        // This comparison also checks the change made by the step before. The last step, 59, makes
        // none, so no change goes by without a comparison after it.
        const AcDbBoundaryTracer* before = compare(ids, step);
        // The block reference was appended last, and the - 1 leaves it out, so the target is one
        // of the ten grid lines.
        const AcDbObjectId target = set[int(rng() % unsigned(set.length() - 1))];
        switch (step % 6) {
            case 0: {  // a write that keeps the geometry: the tracer stays
                // The last argument lets an erased entity be opened, as an earlier step may have
                // erased this line.
                AcDbObjectPointer<AcDbEntity> ent(target, AcDb::kForWrite, true);
                ent->setColorIndex(Adesk::UInt16(1 + step % 7));
                // Closed by hand so that the write is over before the comparison. Left to the end
                // of the scope, it would finish only afterwards.
                ent.close();
                EXPECT_EQ(before, compare(ids, step)) << "step " << step;
                break;
            }
            case 1: {
                AcDbObjectPointer<AcDbEntity> ent(target, AcDb::kForWrite, true);
                ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(rng() % 2 ? 1.5 : -1.5, 0, 0)));
                break;
            }
            case 2: {
                AcDbObjectPointer<AcDbEntity> ent(target, AcDb::kForWrite, true);
                // Toggling brings a line back when it is picked again, so the grid does not just
                // wear away.
                ent->erase(!ent->isErased());
                break;
            }
            case 3: {
                // The square sits in the block definition and its id is not in the set. The kept
                // tracer has to notice the change although the reference itself is never written.
                AcDbObjectPointer<AcDbPolyline> pl(squareId, AcDb::kForWrite);
                pl->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, rng() % 2 ? 0.5 : -0.5, 0)));
                break;
            }
            case 4:  // outside the given set (but inside everything)
                addToModelSpace(new AcDbLine(AcGePoint3d(step, 0, 0), AcGePoint3d(step + 5, 40, 0)));
                // Over the whole space the new line is a real change, so the same tracer is
                // expected only when the set is in use.
                if (&ids == &set) {
                    EXPECT_EQ(before, compare(ids, step)) << "step " << step;
                }
                break;
            // Step 5 of each round changes nothing.
            default: break;
        }
    }
}



// Tracing near the pick finds what a tracer of the whole space finds: on a site of blocks of every size (one
// block a tenth of the site's width, another the whole site), an L-shaped room, ponds as islands and a pick
// outside everything.
TEST_F(AcDbBoundaryTracerTest, TracingNearThePickFindsWhatTheWholeSpaceFinds)
{
    AcDbDatabase* const database = db();
    auto add = [&](AcDbEntity* e) { addToModelSpace(e); };
    // Uneven spacing gives blocks from 10 by 10 up to 600 wide, so the distance from a pick to its
    // boundary varies greatly.
    for (double x : {0.0, 10.0, 20.0, 400.0, 1000.0}) add(new AcDbLine(AcGePoint3d(x, -5, 0), AcGePoint3d(x, 1005, 0)));
    for (double y : {0.0, 10.0, 700.0, 1000.0}) add(new AcDbLine(AcGePoint3d(-5, y, 0), AcGePoint3d(1005, y, 0)));
    add(new AcDbCircle(AcGePoint3d(200, 300, 0), AcGeVector3d::kZAxis, 50));
    add(new AcDbCircle(AcGePoint3d(700, 850, 0), AcGeVector3d::kZAxis, 20));
    auto* room = new AcDbPolyline();
    const double corners[][2] = {{500, 100}, {900, 100}, {900, 600}, {700, 600}, {700, 300}, {500, 300}};
    // The bulge of 0.3 is on the side from (900, 100) to (900, 600) and pushes its middle out by
    // 0.3 * 250 = 75, to x = 975, still short of the line x = 1000.
    for (int i = 0; i < 6; ++i) room->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]), i == 1 ? 0.3 : 0.0);
    room->setClosed(true);
    add(room);
    // The picks cover small and large blocks, the inside of both ponds, both arms of the L, the
    // blocks around them and a point outside. (950, 120) lies beside the arc but outside the room,
    // as the arc is near x = 912 at that height.
    const AcGePoint3d picks[] = {{5, 5, 0},     {15, 5, 0},     {200, 300, 0}, {100, 300, 0}, {600, 200, 0},
                                 {800, 500, 0}, {450, 500, 0},  {700, 850, 0}, {300, 850, 0}, {2000, 2000, 0},
                                 {15, 500, 0},  {950, 120, 0}};
    for (const AcGePoint3d& p : picks) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        AcDbTracedBoundary near, whole;
        const Acad::ErrorStatus a = acdbTraceBoundaryNear(database, p, true, near);
        const Acad::ErrorStatus b = AcDbBoundaryTracer(database, AcDbObjectIdArray()).trace(p, true, whole);
        // Failing is a valid answer if both agree on it. The loops are compared only after
        // success.
        ASSERT_EQ(a, b);
        if (a != Acad::eOk) continue;
        EXPECT_EQ(near.outer.vertices, whole.outer.vertices);
        // The lengths have to match before the loop indexes both arrays.
        ASSERT_EQ(near.outer.bulges.length(), whole.outer.bulges.length());
        for (int k = 0; k < near.outer.bulges.length(); ++k)
            EXPECT_NEAR(near.outer.bulges[k], whole.outer.bulges[k], 1e-12) << k;
        EXPECT_EQ(near.outer.sourceIds, whole.outer.sourceIds);
        ASSERT_EQ(near.islands.size(), whole.islands.size());
        for (size_t k = 0; k < near.islands.size(); ++k) EXPECT_EQ(near.islands[k].vertices, whole.islands[k].vertices);
    }
}

}  // namespace
