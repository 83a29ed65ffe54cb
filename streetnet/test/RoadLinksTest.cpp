// The network's link operations: radius look-up, joints and corners made on both roads or on neither, the
// radius hand-overs, nearest ends and the turn order, and the edge fillet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/RoadFillets.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeConstants.h"

namespace {

void SetJoints(AcDbObjectId id, double start, double end)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
    road->setDStartRadius(start);
    road->setDEndRadius(end);
}

class RoadLinks : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        m_rows.Copy(g_Optbook.roadDefaults);
        g_Optbook.roadDefaults.RemoveAll();
    }
    void TearDown() override
    {
        g_Optbook.roadDefaults.Copy(m_rows);
        RoadSession::TearDown();
    }
    static void AddRow(double larger, double smaller, double radius)
    {
        RoadDefaultAtt row;
        row.rowWidth = larger;
        row.columnWidth = smaller;
        row.radius = radius;
        g_Optbook.roadDefaults.Add(row);
    }

private:
    CArray<RoadDefaultAtt, RoadDefaultAtt&> m_rows;
};

}  // namespace

TEST_F(RoadLinks, CrossRadiusFromTheTableWalkedLastToFirst)
{
    double radius = 7.0;
    EXPECT_EQ(LookupCrossRadius(30, 8, radius), 0);
    EXPECT_EQ(radius, 7.0);
    AddRow(10, 5, 12);
    AddRow(20, 8, 18);
    AddRow(40, 20, 25);
    const struct {
        double w1, w2, radius;
    } cases[] = {{30, 8, 18}, {8, 30, 18}, {5, 3, 12}, {50, 25, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(LookupCrossRadius(c.w1, c.w2, radius), 1);
        EXPECT_EQ(radius, c.radius) << c.w1 << "/" << c.w2;
    }
    // Two default roads are 18 wide (sidewalk edges at 9 on each side): the first row's radius.
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {100, 100}}));
    double width = 0.0;
    EXPECT_EQ(GetRoadOuterWidth(a, width), 1);
    EXPECT_DOUBLE_EQ(width, 18.0);
    EXPECT_EQ(LookupCrossRadiusForRoads(a, b, radius), 1);
    EXPECT_EQ(radius, 12.0);
    EXPECT_EQ(LookupCrossRadiusForRoads(a, AcDbObjectId(), radius), 0);
}

TEST_F(RoadLinks, EndToEndAtAMidpointLinksTheEndsAndHandsTheJointRadiusOn)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {200, 0}}));
    SetJoints(a, 11, 22);
    SetJoints(b, 33, 44);
    // (50, 0) is as far from A's start as from its end: A's end is linked; B's start is nearer.
    LinkRoadsEndToEnd(a, b, 9.0, AcGePoint3d(50, 0, 0), 0);
    const RoadEnds ea = EndsOf(a), eb = EndsOf(b);
    EXPECT_TRUE(ea.link[0].isNull() && ea.link[1].isNull());
    EXPECT_EQ(ea.link[2], b);
    EXPECT_EQ(ea.link[3], b);
    EXPECT_EQ(eb.link[0], a);
    EXPECT_EQ(eb.link[1], a);
    EXPECT_EQ(ea.joint[1], 22.0);  // flag 0: A keeps its radius and B takes it
    EXPECT_EQ(eb.joint[0], 22.0);
    EXPECT_EQ(eb.joint[1], 44.0);
    LinkRoadsEndToEnd(a, b, 9.0, AcGePoint3d(100, 0, 0), 1);
    EXPECT_EQ(EndsOf(a).joint[1], 9.0);
    EXPECT_EQ(EndsOf(b).joint[0], 9.0);
}

TEST_F(RoadLinks, ALinkIsMadeOnBothRoadsOrOnNeither)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {100, 100}}));
    AcDbObjectId a2 = a, b2 = b;
    {
        AcDbObjectPointer<Zph_Road> held(b, AcDb::kForWrite);  // B cannot be opened by the operations
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        LinkRoadsEndToEnd(a2, b2, 9.0, AcGePoint3d(100, 0, 0), 1);
        LinkRoadsCorner(a2, b2, 9.0, AcGePoint3d(100, 0, 0), 1);
        LinkRoadsEndToEndAtNearestEnds(a2, b2, 9.0);
        LinkRoadsCornerAtNearestEnds(a, b, 1, 9.0);
    }
    const RoadEnds ea = EndsOf(a);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(ea.link[c].isNull()) << c;
        EXPECT_EQ(ea.radius[c], 15.0) << c;
    }
    EXPECT_EQ(ea.joint[1], 25.0);
}

TEST_F(RoadLinks, CornersFaceEachOtherUnderTheSideConvention)
{
    // A runs east into (100, 0); B starts there and runs north: seen from the node looking into A (west), B
    // lies on A's right, so ordered by turn B comes first.
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {100, 100}}));
    LinkRoadsCornerAtNearestEnds(a, b, 1, 12.0);
    RoadEnds ea = EndsOf(a), eb = EndsOf(b);
    EXPECT_EQ(eb.link[0], a);  // B's start-left faces A's end-right
    EXPECT_EQ(eb.radius[0], 12.0);
    EXPECT_EQ(ea.link[3], b);
    EXPECT_EQ(ea.radius[3], 12.0);
    EXPECT_TRUE(ea.link[2].isNull() && eb.link[1].isNull());
    // LinkRoadsCorner takes the order as given; without the radius flag B takes A's corner radius.
    AcDbObjectId c = Append(MakeRoad({{100, 0}, {100, -100}}));
    {
        AcDbObjectPointer<Zph_Road> road(a, AcDb::kForWrite);
        road->setDEndLtRadius(6.0);
    }
    LinkRoadsCorner(a, c, 99.0, AcGePoint3d(100, 0, 0), 0);
    ea = EndsOf(a);
    const RoadEnds ec = EndsOf(c);
    EXPECT_EQ(ea.link[2], c);
    EXPECT_EQ(ea.radius[2], 6.0);
    EXPECT_EQ(ec.link[1], a);
    EXPECT_EQ(ec.radius[1], 6.0);
}

TEST_F(RoadLinks, RadiusAndArcHandOvers)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {200, 0}}));
    AcDbObjectId n = Append(MakeRoad({{0, 0}, {0, 100}}));
    LinkRoadsEndToEndAtNearestEnds(a, b, 30.0);
    EXPECT_EQ(EndsOf(a).joint[1], 30.0);
    EXPECT_EQ(EndsOf(b).joint[0], 30.0);
    // On the joined end only the joint radius changes, never the corner radii.
    SetCornerRadiusToNeighbour(a, b, 40.0);
    RoadEnds ea = EndsOf(a);
    EXPECT_EQ(ea.joint[1], 40.0);
    EXPECT_EQ(ea.radius[2], 15.0);
    EXPECT_EQ(ea.radius[3], 15.0);
    SyncJointRadius(a, b);
    EXPECT_EQ(EndsOf(b).joint[0], 40.0);
    // A corner link to N at the start: its radius changes, and the arc flag of the corners linked to N.
    SetRoadNeighbourId(a, n, 0);
    SetRoadNeighbourId(a, n, 4);  // no such corner: nothing changes
    SetCornerRadiusToNeighbour(a, n, 5.0);
    SetCornerArcToNeighbour(a, n, 0);
    ea = EndsOf(a);
    EXPECT_EQ(ea.link[0], n);
    EXPECT_TRUE(ea.link[1].isNull());
    EXPECT_EQ(ea.radius[0], 5.0);
    EXPECT_EQ(ea.radius[1], 15.0);
    EXPECT_EQ(ea.arc[0], 0);
    EXPECT_EQ(ea.arc[1], 1);
    ReplaceNeighbourAndRadius(a, n, b, 8.0);
    ea = EndsOf(a);
    EXPECT_EQ(ea.link[0], b);
    EXPECT_EQ(ea.radius[0], 8.0);
    EXPECT_EQ(ReplaceNeighbourId(a, b, AcDbObjectId()), Acad::eOk);
    ea = EndsOf(a);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(ea.link[c].isNull());
    SetAllCornersArc(0);
    EXPECT_EQ(EndsOf(b).arc[0], 0);  // linked to A
    EXPECT_EQ(EndsOf(b).arc[2], 1);  // free
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    ids.append(a);
    ReplaceIdInArray(ids, a, n);
    EXPECT_EQ(ids[0], n);
    EXPECT_EQ(ids[1], b);
    EXPECT_EQ(ids[2], n);
}

TEST_F(RoadLinks, CopiedPropertiesCarryEveryValue)
{
    Zph_Road* pSource = MakeRoad({{0, 0}, {100, 0}});
    pSource->setDStartRadius(3.0);
    pSource->setBEndRtArc(0);
    pSource->setNBoardType(3);
    AcDbObjectId source = Append(pSource);
    std::unique_ptr<Zph_Road> copy(new Zph_Road());
    CopyRoadProperties(copy.get(), source);
    double joint = 0.0;
    int arc = 1;
    Adesk::UInt16 board = 0;
    copy->dStartRadius(joint);
    copy->bEndRtArc(arc);
    copy->nBoardType(board);
    EXPECT_EQ(joint, 3.0);
    EXPECT_EQ(arc, 0);
    EXPECT_EQ(board, 3);
}

TEST_F(RoadLinks, NearestEndsAndDirections)
{
    std::unique_ptr<AcDbPolyline> a(MakePline({{0, 0}, {10, 0}}));
    std::unique_ptr<AcDbPolyline> b(MakePline({{5, 5}, {5, -5}}));  // every end 5·√2 from every other
    int aStart = 0, bStart = 0;
    EXPECT_EQ(FindNearestEnds(a.get(), b.get(), aStart, bStart), 1);
    EXPECT_EQ(aStart, 1);
    EXPECT_EQ(bStart, 1);
    std::unique_ptr<AcDbPolyline> c(MakePline({{20, 0}, {11, 0}}));
    FindNearestEnds(a.get(), c.get(), aStart, bStart);
    EXPECT_EQ(aStart, 0);
    EXPECT_EQ(bStart, 0);
    double angle = -1.0;
    GetEndDirectionAngle(a.get(), AcGePoint3d(5, 0, 0), angle);  // a tie: the end, pointing west
    EXPECT_NEAR(angle, AcGe::kPi, 1e-12);
    GetEndDirectionAngle(b.get(), AcGePoint3d(5, 4, 0), angle);
    EXPECT_NEAR(angle, 1.5 * AcGe::kPi, 1e-12);
    // Directions exactly opposite (π apart) stay in their order.
    AcDbPolyline *pa = a.get(), *pc = c.get();
    int swapped = 1, fa = 0, fc = 1;
    OrderEdgesByTurn(pa, pc, fa, fc, swapped);
    EXPECT_EQ(swapped, 0);
    EXPECT_EQ(pa, a.get());
}

TEST_F(RoadLinks, EdgeFilletBetweenAdjacentSegments)
{
    AcGePoint3d p1(1, 1, 1), p2(2, 2, 2);
    double bulge = 7.0;
    std::unique_ptr<AcDbPolyline> a(MakePline({{0, 0}, {95, 0}}));  // stops short of the corner (100, 0)
    std::unique_ptr<AcDbPolyline> b(MakePline({{100, 100}, {100, 5}}));
    EXPECT_EQ(ComputeEdgeFillet(nullptr, b.get(), 5.0, p1, p2, bulge), 3);
    EXPECT_TRUE(p1.isEqualTo(AcGePoint3d(1, 1, 1)));
    EXPECT_EQ(bulge, 7.0);
    ASSERT_EQ(ComputeEdgeFillet(a.get(), b.get(), 5.0, p1, p2, bulge), 1);
    EXPECT_LT(p1.distanceTo(AcGePoint3d(95, 0, 0)), 1e-6);
    EXPECT_LT(p2.distanceTo(AcGePoint3d(100, 5, 0)), 1e-6);
    EXPECT_NEAR(std::fabs(bulge), std::tan(AcGe::kPi / 8), 1e-9);
    // Given in the other order, the same fillet from the other side.
    AcGePoint3d q1, q2;
    double other = 0.0;
    ASSERT_EQ(ComputeEdgeFillet(b.get(), a.get(), 5.0, q1, q2, other), 1);
    EXPECT_LT(q1.distanceTo(p2), 1e-6);
    EXPECT_LT(q2.distanceTo(p1), 1e-6);
    EXPECT_NEAR(other, -bulge, 1e-12);
    EXPECT_EQ(ComputeEdgeFillet(a.get(), b.get(), 0.00001, p1, p2, bulge), 0);
}
