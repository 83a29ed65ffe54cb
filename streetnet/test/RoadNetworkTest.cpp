// The network's changes to the set of roads and its nodes: crossings, splitting, merging, breaking at crossings,
// finding and ordering the roads at a point, linking, unlinking and re-linking. The network is checked by the
// oracle after every case.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/GenerateRoads.h"
#include "streetnet/core/RoadBoardParam.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeConstants.h"

namespace {

// Each case starts without road default rows and with the reactors on. TearDown then asks the
// oracle about whatever roads the case has left, so a case that builds links over too great a
// distance has to erase those roads itself. The saved rows go back into the global book
// afterwards, as it outlives the case.
class RoadNetwork : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        m_rows.Copy(g_Optbook.roadDefaults);
        g_Optbook.roadDefaults.RemoveAll();
        g_Optbook.reactorsEnabled = 1;
    }
    void TearDown() override
    {
        // Asked before RoadSession::TearDown, while the case's roads can still be read; an EXPECT,
        // so that a fault does not skip putting the rows back.
        EXPECT_EQ(NetworkFaults(), "");
        g_Optbook.roadDefaults.Copy(m_rows);
        RoadSession::TearDown();
    }

private:
    CArray<RoadDefaultAtt, RoadDefaultAtt&> m_rows;
};

}  // namespace

TEST_F(RoadNetwork, CrossPointsOfTwoRoads)
{
    AcDbObjectId a = Road({{0, 0}, {100, 0}});
    // An arbitrary value that shows whether the function wrote to the point: in the third case it
    // must come back as it was, while a shared end is reported through it although the result is
    // 0.
    AcGePoint3d p(7, 7, 7);
    // An end counts as meeting the road up to a distance between 1.5 and 2.5, and the point
    // returned then lies on the first road, (40, 0), not at the end itself. The last road also
    // crosses at (50, 0), but the shared end takes precedence.
    const struct {
        const char* what;
        std::initializer_list<Vert> other;
        int crosses;
        AcGePoint3d at;
    } cases[] = {
        {"crossing", {{50, -50}, {50, 50}}, 1, {50, 0, 0}},
        {"an end 1.5 off the middle", {{40, 1.5}, {40, 80}}, 1, {40, 0, 0}},
        {"an end 2.5 off the middle", {{40, 2.5}, {40, 80}}, 0, {7, 7, 7}},
        {"sharing an end, crossing too", {{100, 0}, {100, 10}, {50, 10}, {50, -10}}, 0, {100, 0, 0}},
    };
    for (const auto& c : cases) {
        AcDbObjectId b = Road(c.other);
        p.set(7, 7, 7);
        EXPECT_EQ(GetRoadCrossPoint(a, b, p), c.crosses) << c.what;
        EXPECT_LT(p.distanceTo(c.at), 1e-9) << c.what;
        {
            AcDbObjectPointer<Zph_Road> road(b, AcDb::kForWrite);
            road->erase();
        }
    }
}

TEST_F(RoadNetwork, CrossingsAlongARoadInOrderWithASecondRoadThroughANode)
{
    AcDbObjectId r = Road({{0, 0}, {300, 0}});
    // Made before the roads at x = 100, so the expected order can come only from the distance
    // along the road and not from the order of creation.
    AcDbObjectId far = Road({{200, -50}, {200, 50}});
    AcDbObjectId near1 = Road({{100, -50}, {100, 50}});
    AcDbObjectId near2 = Road({{50, -50}, {150, 50}});  // through the same point (100, 0)
    // A V whose arms meet y = 0 at x = 255 and x = 265, so its id stands in the result twice, each
    // time with its own point: ids and points run in parallel.
    AcDbObjectId twice = Road({{250, -50}, {260, 50}, {270, -50}});
    AcDbObjectIdArray ids;
    AcGePoint3dArray points;
    GetRoadCrossingsById(r, ids, points);
    ASSERT_EQ(ids.length(), 5);
    ASSERT_EQ(points.length(), 5);
    EXPECT_EQ(ids[0], near1);
    EXPECT_EQ(ids[1], near2);
    EXPECT_EQ(ids[2], far);
    EXPECT_EQ(ids[3], twice);
    EXPECT_EQ(ids[4], twice);
    EXPECT_LT(points[1].distanceTo(AcGePoint3d(100, 0, 0)), 1e-9);
    EXPECT_LT(points[4].distanceTo(AcGePoint3d(265, 0, 0)), 1e-9);
}

TEST_F(RoadNetwork, SplittingHandsTheLinksOverOrCutsAStub)
{
    // r meets one road at its start and two at its end, so a joint as well as a pair of corners
    // has to be handed on.
    AcDbObjectId r = Road({{0, 0}, {100, 0}});
    AcDbObjectId w = Road({{-100, 0}, {0, 0}});
    AcDbObjectId n = Road({{100, 0}, {100, 100}});
    AcDbObjectId s = Road({{100, -100}, {100, 0}});
    LinkRoadsAtPoint(AcGePoint3d(0, 0, 0), 15.0, 1);
    LinkRoadsAtPoint(AcGePoint3d(100, 0, 0), 15.0, 1);
    {
        // A radius unlike the 15.0 used for linking, to be found again on the second half.
        AcDbObjectPointer<Zph_Road> road(r, AcDb::kForWrite);
        road->setDEndLtRadius(7.0);
    }
    // Taken now because the split at 50 erases r. The indices are 0 start-left, 1 start-right, 2
    // end-left and 3 end-right, for links and corner radii alike.
    const RoadEnds before = EndsOf(r);
    // Starts as r, so the null expected after the first call must have been written by that call.
    AcDbObjectId first(r), second;
    // Beyond an end: nothing changes.
    SplitRoadAtPoint(r, AcGePoint3d(150, 0, 0), first, second);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second, r);
    EXPECT_EQ(PathOf(r), "0,0 100,0");
    // At 10 from the start: the stub is cut off, no new road.
    SplitRoadAtPoint(r, AcGePoint3d(10, 3, 0), first, second);
    // The point (10, 3) lies beside the road and counts by its foot (10, 0), which becomes the new
    // start.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second, r);
    EXPECT_EQ(PathOf(r), "10,0 100,0");
    TrimOrExtendRoadToRoad(r, 1, w);  // back onto the west road's end
    EXPECT_EQ(PathOf(r), "0,0 100,0");
    // At 50: two roads joined end to end with the outer links and radii.
    SplitRoadAtPoint(r, AcGePoint3d(50, 0, 0), first, second);
    EXPECT_FALSE(Alive(r));
    EXPECT_EQ(PathOf(first), "0,0 50,0");
    EXPECT_EQ(PathOf(second), "50,0 100,0");
    const RoadEnds f = EndsOf(first), g = EndsOf(second);
    EXPECT_EQ(f.link[0], before.link[0]);
    EXPECT_EQ(f.link[1], before.link[1]);
    // Both links of an end naming the same road make a joint.
    EXPECT_EQ(f.link[2], second);
    EXPECT_EQ(f.link[3], second);
    EXPECT_EQ(g.link[0], first);
    EXPECT_EQ(g.link[2], before.link[2]);
    EXPECT_EQ(g.link[3], before.link[3]);
    EXPECT_EQ(g.radius[2], 7.0);
    // The links pointing back have to follow as well, or the neighbours would go on naming the
    // erased r.
    EXPECT_EQ(EndsOf(w).link[2], first);
    const RoadEnds ns = EndsOf(n);
    // Either side will do here; that the sides match is checked by the oracle in TearDown.
    EXPECT_TRUE(ns.link[0] == second || ns.link[1] == second);
    EXPECT_EQ(EndsOf(s).link[2] == second || EndsOf(s).link[3] == second, true);
}

TEST_F(RoadNetwork, SplitThatCannotWriteANeighbourChangesNothing)
{
    AcDbObjectId r = Road({{0, 0}, {100, 0}});
    AcDbObjectId b = Road({{100, 0}, {200, 0}});
    LinkRoadsAtPoint(AcGePoint3d(100, 0, 0), 15.0, 1);
    AcDbObjectId first, second;
    {
        // While b is open for write here, the split cannot open it to turn its link from r to the
        // new second half. It has to find this out before it changes anything.
        AcDbObjectPointer<Zph_Road> held(b, AcDb::kForWrite);
        SplitRoadAtPoint(r, AcGePoint3d(50, 0, 0), first, second);
    }
    EXPECT_TRUE(Alive(r));
    EXPECT_EQ(EndsOf(r).link[2], b);
    // Both stay null, unlike a split beyond an end, which gives the road itself back in the second
    // id.
    EXPECT_TRUE(first.isNull() && second.isNull());
}

TEST_F(RoadNetwork, MergingJoinsStraightRoadsAndHandsTheFarEndOver)
{
    // With the check on, only straight continuations are joined: atan(1.745506 / 100) is one
    // degree and already too much, while the unchecked merge joins the same pair and keeps the
    // vertex. In the last case the directions lie about 1e-8 above and below zero, so as angles
    // from 0 to 2π they differ by nearly a full turn although the roads are straight.
    const struct {
        const char* what;
        std::initializer_list<Vert> a, b;
        int check, merged;
        const char* path;
    } cases[] = {
        {"collinear", {{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}, 1, 1, "0,0 200,0"},
        {"a kink of one degree", {{0, 0}, {100, 0}}, {{100, 0}, {200, 1.745506}}, 1, 0, "0,0 100,0"},
        {"a kink, unchecked", {{0, 0}, {100, 0}}, {{100, 0}, {200, 1.745506}}, 0, 1, "0,0 100,0 200,1.74551"},
        {"start to start", {{100, 0}, {200, 0}}, {{100, 0}, {0, 0}}, 1, 1, "0,0 200,0"},
        {"due east across the zero angle", {{0, 0}, {100, 1e-6}}, {{100, 1e-6}, {200, 0}}, 1, 1, "0,0 100,1e-06 200,0"},
    };
    for (const auto& c : cases) {
        AcDbObjectId a = Road(c.a), b = Road(c.b);
        // B's far end is its end in every case; a corner there links it to a far road on B's left.
        AcDbObjectId far = Road({{500, 500}, {600, 600}});
        // One corner alone is linked, B's end-left, answered by far's start-right. A merge that
        // swapped the sides would show in the right link, which has to stay null.
        RoadEnds eb = EndsOf(b), ef = EndsOf(far);
        eb.link[2] = far;
        eb.radius[2] = 9.0;
        SetEnds(b, eb);
        ef.link[1] = b;
        SetEnds(far, ef);
        LinkRoadsEndToEndAtNearestEnds(a, b, 20.0);
        EXPECT_EQ(MergeRoads(a, b, c.check), c.merged) << c.what;
        // A survives with its own direction. Joined start to start, B's path is reversed and put
        // in front of A's, which gives 0,0 to 200,0.
        EXPECT_EQ(PathOf(a), c.path) << c.what;
        if (c.merged) {
            EXPECT_FALSE(Alive(b)) << c.what;
            const RoadEnds ea = EndsOf(a);
            // B's far end becomes A's start if the two met at their starts, else A's end. Sides
            // are taken looking from the node out along the road, which is why reversing a path
            // does not swap them.
            const int newEnd = std::string(c.what) == "start to start" ? 0 : 2;
            EXPECT_EQ(ea.link[newEnd], far) << c.what;  // left stays left though B was reversed
            EXPECT_TRUE(ea.link[newEnd + 1].isNull()) << c.what;
            EXPECT_EQ(ea.radius[newEnd], 9.0) << c.what;
            EXPECT_EQ(EndsOf(far).link[1], a) << c.what;
            EXPECT_EQ(EndsOf(far).radius[1], 9.0) << c.what;
        }
        // The corner to far spans hundreds of units, which the oracle would report as not
        // answered, so none of the three may stay until TearDown. After a merge b is already
        // erased and does not open.
        for (AcDbObjectId id : {a, b, far}) {
            AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
            if (road.openStatus() == Acad::eOk) road->erase();
        }
    }
}

TEST_F(RoadNetwork, MergingKeepsTheReactorSwitchAsItWas)
{
    AcDbObjectId a = Road({{0, 0}, {100, 0}}), b = Road({{100, 0}, {200, 0}});
    // Off before the call, so a merge that simply switched the reactors on at its end would be
    // caught.
    g_Optbook.reactorsEnabled = 0;
    EXPECT_EQ(MergeRoads(a, b, 0), 1);
    EXPECT_EQ(g_Optbook.reactorsEnabled, 0);
    g_Optbook.reactorsEnabled = 1;
    // Joined to itself, a road would be extended and then erased as its own partner, so the call
    // has to refuse.
    EXPECT_EQ(MergeRoads(a, a, 0), 0);
}

TEST_F(RoadNetwork, MergeThatCannotWriteBLeavesBoth)
{
    AcDbObjectId a = Road({{0, 0}, {100, 0}}), b = Road({{100, 0}, {200, 0}});
    {
        // Open for read is enough to keep the merge from opening b for write. As a must still have
        // its old path afterwards, b has to be secured before a is extended.
        AcDbObjectPointer<Zph_Road> held(b, AcDb::kForRead);
        EXPECT_EQ(MergeRoads(a, b, 0), 0);
    }
    EXPECT_EQ(PathOf(a), "0,0 100,0");
    EXPECT_TRUE(Alive(b));
}

TEST_F(RoadNetwork, BreakingARoadCrossedByThreeLinksEveryNode)
{
    AcDbObjectId r = Road({{0, 0}, {400, 0}});
    for (double x : {100.0, 200.0, 300.0}) Road({{x, -100}, {x, 100}});
    BreakRoadAtCrossings(r);
    const AcDbObjectIdArray roads = ModelRoads();
    // r falls into four pieces and each of the three cross roads into two, ten in all.
    EXPECT_EQ(roads.length(), 4 + 3 * 2);
    for (double x : {100.0, 200.0, 300.0}) {
        AcDbObjectIdArray at;
        EXPECT_EQ(FindRoadsEndingAtPoint(AcGePoint3d(x, 0, 0), at), 4) << x;
        for (const AcDbObjectId& id : at) {
            const RoadEnds e = EndsOf(id);
            AcGePoint3d s;
            AcDbObjectPointer<Zph_Road>(id, AcDb::kForRead)->getStartPoint(s);
            // Index of the left link at whichever end lies on the node; the right link is the next
            // one.
            const int end = s.distanceTo(AcGePoint3d(x, 0, 0)) < 1e-6 ? 0 : 2;
            EXPECT_FALSE(e.link[end].isNull() || e.link[end + 1].isNull()) << x;
        }
    }
}

TEST_F(RoadNetwork, RoadsEndingAtAPointAndTheirOrderAroundIt)
{
    const double deg = AcGe::kPi / 180.0;
    AcDbObjectIdArray made;
    // Made out of angular order: made[0] lies at 130°, made[1] at 250° and made[2] at 10°.
    for (double a : {130.0, 250.0, 10.0}) {
        const double c = std::cos(a * deg), s = std::sin(a * deg);
        made.append(Road({{0, 0}, {100 * c, 100 * s}}));
    }
    // This road and the next bracket the node tolerance: a start at 19.9 is found, one at exactly
    // 20 is not.
    AcDbObjectId near = Road({{19.9, 0}, {19.9, 100}});
    AcDbObjectId away = Road({{0, -20}, {-100, -20}});
    AcDbObjectIdArray ids;
    EXPECT_EQ(FindRoadsEndingAtPoint(AcGePoint3d(0, 0, 0), ids), 4);
    EXPECT_FALSE(ids.contains(away));
    EXPECT_TRUE(ids.contains(near));
    ids.remove(near);
    SortRoadsAroundPoint(ids, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], made[2]);  // 10°
    EXPECT_EQ(ids[1], made[0]);  // 130°
    EXPECT_EQ(ids[2], made[1]);  // 250°
    // Equal angles keep their order.
    AcDbObjectId twin = Road({{0, 0}, {50 * std::cos(10 * deg), 50 * std::sin(10 * deg)}});
    AcDbObjectIdArray pair;
    // The twin was made later but goes in first; as both roads lie at 10°, a sort that keeps ties
    // in order leaves it there.
    pair.append(twin);
    pair.append(made[2]);
    SortRoadsAroundPoint(pair, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(pair[0], twin);
    {
        // Twin and near are erased before the linking, so that the three spokes alone form the
        // ring.
        AcDbObjectPointer<Zph_Road> road(twin, AcDb::kForWrite);
        road->erase();
    }
    {
        AcDbObjectPointer<Zph_Road> road(near, AcDb::kForWrite);
        road->erase();
    }
    // Linked: each left corner to the next road counter-clockwise, the 250° road's to the 10° road.
    LinkRoadsAtPoint(AcGePoint3d(0, 0, 0), 15.0, 1);
    // All three roads start at the node, so index 0 is the left corner and 1 the right. The ring
    // closes here: the road at 10° answers with its right corner.
    EXPECT_EQ(EndsOf(made[1]).link[0], made[2]);
    EXPECT_EQ(EndsOf(made[2]).link[1], made[1]);
    EXPECT_EQ(EndsOf(made[2]).link[0], made[0]);
}

TEST_F(RoadNetwork, TouchingRoadsWithAnExclusion)
{
    AcDbObjectId r = Road({{0, 0}, {0, 100}});
    // Passes 5 below the start of r with no end nearby, so it is found by its course and not by a
    // node. r itself is given to the search and is not counted.
    AcDbObjectId x = Road({{-100, -5}, {100, -5}});
    AcDbObjectIdArray ids, exclude;
    EXPECT_EQ(FindRoadsTouchingPoint(AcGePoint3d(0, 0, 0), r, ids, nullptr), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], x);
    exclude.append(x);
    ids.removeAll();
    EXPECT_EQ(FindRoadsTouchingPoint(AcGePoint3d(0, 0, 0), r, ids, &exclude), 0);
    // With the only touching road excluded nothing is linked at the start.
    RelinkRoadEnds(r, 0, &exclude);
    EXPECT_TRUE(EndsOf(r).link[0].isNull());
    // The excluded road must not have been split or moved either.
    EXPECT_EQ(PathOf(x), "-100,-5 100,-5");
}

TEST_F(RoadNetwork, UnlinkingARoadBetweenCollinearRoadsMergesThem)
{
    AcDbObjectId l = Road({{-100, 0}, {0, 0}});
    AcDbObjectId q = Road({{0, 0}, {100, 0}});
    AcDbObjectId r = Road({{0, 0}, {0, 100}});
    LinkRoadsAtPoint(AcGePoint3d(0, 0, 0), 15.0, 1);
    // Checked beforehand, so that a fault in the linking is not taken for one in the unlinking.
    ASSERT_EQ(NetworkFaults(), "");
    {
        AcDbObjectPointer<Zph_Road> road(r, AcDb::kForRead);
        // Without r two roads are left at the node, running straight on from -100 to 100, so
        // unlinking also merges them: l takes over the path of q, and q is erased.
        UnlinkRoadEnd(road.object(), 2);
    }
    EXPECT_FALSE(Alive(q));
    EXPECT_EQ(PathOf(l), "-100,0 100,0");
    {
        AcDbObjectPointer<Zph_Road> road(r, AcDb::kForWrite);
        road->erase();
    }
}

TEST_F(RoadNetwork, RelinkingAMovedStartOntoARoad)
{
    // 5 from the middle of a 200-long road: split, the start pulled on, both corners with the former radii.
    AcDbObjectId x = Road({{0, 0}, {200, 0}});
    AcDbObjectId r = Road({{100, 5}, {100, 100}});
    {
        AcDbObjectPointer<Zph_Road> road(r, AcDb::kForWrite);
        // Left and right get different radii, so that a mix-up of the two corners shows below.
        road->setDStartLtRadius(9.0);
        road->setDStartRtRadius(11.0);
    }
    RelinkRoadEnds(r, 2, nullptr);
    EXPECT_FALSE(Alive(x));
    EXPECT_EQ(PathOf(r), "100,0 100,100");
    const RoadEnds e = EndsOf(r);
    ASSERT_FALSE(e.link[0].isNull() || e.link[1].isNull());
    EXPECT_EQ(PathOf(e.link[0]), "0,0 100,0");  // west of the north-bound road: its start-left
    EXPECT_EQ(PathOf(e.link[1]), "100,0 200,0");
    EXPECT_EQ(e.radius[0], 9.0);
    EXPECT_EQ(e.radius[1], 11.0);
    EXPECT_EQ(EndsOf(e.link[0]).radius[3], 9.0);  // the facing corners: west's end-right, east's start-left
    EXPECT_EQ(EndsOf(e.link[1]).radius[0], 11.0);

    // 5 from the end of a road: no split (the stub is trimmed off it), a joint taking R's joint radius.
    AcDbObjectId y = Road({{300, 0}, {500, 0}});
    AcDbObjectId s = Road({{495, 5}, {600, 100}});
    {
        AcDbObjectPointer<Zph_Road> road(s, AcDb::kForWrite);
        // The joint radius of an end is a value of its own beside the two corner radii, and
        // applies here because y is the one neighbour.
        road->setDStartRadius(33.0);
    }
    RelinkRoadEnds(s, 0, nullptr);
    EXPECT_TRUE(Alive(y));
    EXPECT_EQ(PathOf(y), "300,0 495,0");
    EXPECT_EQ(PathOf(s), "495,0 600,100");
    const RoadEnds ey = EndsOf(y), es = EndsOf(s);
    EXPECT_EQ(ey.link[2], s);
    EXPECT_EQ(ey.link[3], s);
    EXPECT_EQ(es.link[0], y);
    // joint[0] belongs to a road's start and joint[1] to its end, and y meets s with its end.
    EXPECT_EQ(ey.joint[1], 33.0);
}

// The centre line goes only once its road is in the drawing: with the current space not writable no road is
// added and the line stays.
TEST_F(RoadNetwork, ACentreLineOfWhichNoRoadCouldBeAddedStays)
{
    AcDbObjectIdArray curves;
    curves.append(Append(MakePline({{0, 0}, {100, 0}})));
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(
            acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
        // If the space were not held, the run below would add its road and prove nothing.
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        EXPECT_EQ(GenerateRoadsFromCurves(curves, CRoadBoardParam()), 0);
    }
    // An erased object does not open, so the open status tells whether the line is still there.
    auto kept = [&] { return AcDbObjectPointer<AcDbPolyline>(curves[0], AcDb::kForRead).openStatus() == Acad::eOk; };
    EXPECT_TRUE(kept());
    // The same call once the scope has released the space, showing that the held space alone was
    // in the way.
    EXPECT_EQ(GenerateRoadsFromCurves(curves, CRoadBoardParam()), 1);
    EXPECT_FALSE(kept());
}
