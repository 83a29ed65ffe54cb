// Linked road ends: corner fillets at a T junction, the concentric joint, links that disagree, and the
// fillet building blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadFillets.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "ge/AcGeConstants.h"

namespace {

void DrawRoad(AcDbObjectId id, Pieces& out)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
    ASSERT_EQ(road.openStatus(), Acad::eOk);
    AcGiRecorder rec;
    rec.drawTop(road.object());
    road->GetAllBxCurve(out.items);
}

void SetLinks(AcDbObjectId id, AcDbObjectId sl, AcDbObjectId sr, AcDbObjectId el, AcDbObjectId er)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
    road->setStartLtId(sl);
    road->setStartRtId(sr);
    road->setEndLtId(el);
    road->setEndRtId(er);
}

}  // namespace

TEST_F(RoadSession, TJunctionFilletsBothCorners)
{
    // A ends at the node (100, 0) where C1 (from the south) ends and C2 (to the north) starts.
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId c1 = Append(MakeRoad({{100, -100}, {100, 0}}));
    AcDbObjectId c2 = Append(MakeRoad({{100, 0}, {100, 100}}));
    const AcDbObjectId none;
    SetLinks(a, none, none, c1, c2);
    SetLinks(c1, none, none, c2, a);
    SetLinks(c2, a, c1, none, none);
    Pieces drawn;
    DrawRoad(a, drawn);
    for (int code : {56, 67, 34, 23}) EXPECT_TRUE(drawn.has(code)) << code;
    // Right kerb (y = -7) filleted with radius 15 against C1's west kerb (x = 93): it ends at x = 78.
    const AcDbPolyline* kerb = drawn.first(5);
    ASSERT_NE(kerb, nullptr);
    AcGePoint3d end;
    kerb->getEndPoint(end);
    EXPECT_LT(end.distanceTo(AcGePoint3d(78, -7, 0)), 1e-6);
    const AcDbPolyline* arc = drawn.first(56);
    ASSERT_NE(arc, nullptr);
    AcGePoint3d from, to;
    arc->getStartPoint(from);
    arc->getEndPoint(to);
    EXPECT_LT(from.distanceTo(AcGePoint3d(78, -7, 0)), 1e-6);
    EXPECT_LT(to.distanceTo(AcGePoint3d(93, -22, 0)), 1e-6);
    EXPECT_EQ(arc->colorIndex(), 56);
    // The inner red line (y = -10) ends where it meets the sidewalk arc (centre (78, -22), radius 13).
    const AcDbPolyline* red = drawn.first(7);
    ASSERT_NE(red, nullptr);
    red->getEndPoint(end);
    EXPECT_LT(end.distanceTo(AcGePoint3d(83, -10, 0)), 1e-6);
    // The road's own centre line is as it was.
    AcDbObjectPointer<Zph_Road> road(a, AcDb::kForRead);
    road->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(100, 0, 0)));
}

TEST_F(RoadSession, JointDrawsSevenConcentricArcs)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {170, 70}}));
    const AcDbObjectId none;
    SetLinks(a, none, none, b, b);
    SetLinks(b, a, a, none, none);
    Transcript();
    Pieces drawn;
    DrawRoad(a, drawn);
    for (int code : {45, 12, 23, 34, 56, 67, 78}) EXPECT_TRUE(drawn.has(code)) << code;
    EXPECT_EQ(Transcript().find(L"在倒圆角时出现异常情况"), std::wstring::npos);
    AcDbObjectPointer<Zph_Road> road(a, AcDb::kForRead);
    AcGePoint3d end;
    road->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(100, 0, 0))) << "the centre line is restored after drawing";
}

TEST_F(RoadSession, JointWithoutRedArcsWhenTheMarginsAreZero)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {170, 70}}));
    for (AcDbObjectId id : {a, b}) {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
        road->setDLeftHxWidth(0);
        road->setDRightHxWidth(0);
    }
    const AcDbObjectId none;
    SetLinks(a, none, none, b, b);
    SetLinks(b, a, a, none, none);
    Pieces drawn;
    DrawRoad(a, drawn);
    EXPECT_TRUE(drawn.has(45));
    EXPECT_FALSE(drawn.has(12));
    EXPECT_FALSE(drawn.has(78));
}

TEST_F(RoadSession, DisagreeingLinksLeaveTheEndSquare)
{
    AcDbObjectId a = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId b = Append(MakeRoad({{100, 0}, {170, 70}}));
    const AcDbObjectId none;
    SetLinks(a, none, none, b, b);
    SetLinks(b, a, none, none, none);
    Transcript();
    Pieces drawn;
    DrawRoad(a, drawn);
    EXPECT_NE(Transcript().find(L"\n在倒圆角时出现异常情况"), std::wstring::npos);
    EXPECT_FALSE(drawn.has(45));
    AcGePoint3d end;
    drawn.first(3)->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(100, 7, 0)));
}

TEST(RoadFillet, ArcBetweenPerpendicularLines)
{
    std::unique_ptr<AcDbPolyline> a(MakePline({{0, 0}, {50, 0}}));
    std::unique_ptr<AcDbPolyline> b(MakePline({{50, 0}, {50, 50}}));
    AcDbPolyline arc;
    AcGePoint3d p1, p2;
    // The curves in counter-clockwise order at the node: b (into it, north) then a (into it, west).
    ASSERT_EQ(GetArc(b.get(), a.get(), 1, 0, &arc, p1, p2, 5.0), 1);
    EXPECT_LT(p1.distanceTo(AcGePoint3d(50, 5, 0)), 1e-9);
    EXPECT_LT(p2.distanceTo(AcGePoint3d(45, 0, 0)), 1e-9);
    double bulge = 0;
    arc.getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, -std::tan(AcGe::kPi / 8), 1e-9);
    AcGePoint3d q1(7, 7, 7);
    EXPECT_EQ(GetArc(b.get(), a.get(), 1, 0, &arc, q1, p2, 0.00005), 0);
    EXPECT_TRUE(q1.isEqualTo(AcGePoint3d(7, 7, 7)));

    AcDbPolyline* line = MakePline({{0, 0}, {10, 0}});
    EXPECT_EQ(MendCurveByPt(line, AcGePoint3d(4, 1, 0), 1), 1);
    AcGePoint3d s;
    line->getStartPoint(s);
    EXPECT_TRUE(s.isEqualTo(AcGePoint3d(4, 0, 0)));
    EXPECT_EQ(MendCurveByPt(line, AcGePoint3d(20, 0, 0), 1), 0);
    delete line;
}

namespace {

// A junction at the origin: the roads' paths, and how many side-line corner arcs each must keep there.
struct Junction {
    const char* name;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> roads;
    std::vector<int> arcs;
};

const AcGePoint3d kNode(0, 0, 0);

AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

// Side lines (left sidewalk edge, left kerb, right kerb, right sidewalk edge) and their end codes.
constexpr int kSideTypes[4] = {2, 3, 5, 6};

}  // namespace

// Each road of a junction, whichever of its ends meets the node, keeps after linking a cache in which every side
// line ends where its corner arc at the node begins, on both sides (the road drawn only once the node is done).
TEST_F(RoadSession, LinkedJunctionSideLinesEndOnTheirArcsFromEveryRoad)
{
    const std::vector<Junction> junctions = {
        {"T, stem ends at the node", {{P(-100, 0), P(0, 0)}, {P(0, 0), P(100, 0)}, {P(0, -100), P(0, 0)}}, {2, 2, 4}},
        {"T, stem starts at the node", {{P(100, 0), P(0, 0)}, {P(-100, 0), P(0, 0)}, {P(0, 0), P(0, 100)}}, {2, 2, 4}},
        {"cross, every road ends at the node",
         {{P(-100, 0), P(0, 0)}, {P(100, 0), P(0, 0)}, {P(0, -100), P(0, 0)}, {P(0, 100), P(0, 0)}},
         {4, 4, 4, 4}},
        {"cross, every road starts at the node",
         {{P(0, 0), P(-100, 0)}, {P(0, 0), P(100, 0)}, {P(0, 0), P(0, -100)}, {P(0, 0), P(0, 100)}},
         {4, 4, 4, 4}},
        {"cross, mixed",
         {{P(-100, 0), P(0, 0)}, {P(0, 0), P(100, 0)}, {P(0, 100), P(0, 0)}, {P(0, 0), P(0, -100)}},
         {4, 4, 4, 4}},
        {"left turn, end into start", {{P(-100, 0), P(0, 0)}, {P(0, 0), P(0, 100)}}, {4, 4}},
        {"right turn, end into start", {{P(-100, 0), P(0, 0)}, {P(0, 0), P(0, -100)}}, {4, 4}},
        {"turn, end into end", {{P(-100, 0), P(0, 0)}, {P(0, 100), P(0, 0)}}, {4, 4}},
        {"turn, start into start", {{P(0, 0), P(-100, 0)}, {P(0, 0), P(0, -100)}}, {4, 4}},
    };
    for (const Junction& j : junctions) {
        SCOPED_TRACE(j.name);
        std::vector<AcDbObjectId> ids;
        for (const auto& [from, to] : j.roads) ids.push_back(Road({{from.x, from.y}, {to.x, to.y}}));
        LinkRoadsAtPoint(kNode, 15.0, 1);
        for (size_t r = 0; r < ids.size(); ++r) {
            SCOPED_TRACE(r);
            const int end = j.roads[r].first.isEqualTo(kNode) ? 0 : 1;
            AcDbObjectPointer<Zph_Road> road(ids[r], AcDb::kForRead);
            ASSERT_EQ(road.openStatus(), Acad::eOk);
            const Pieces pieces(road.object());
            int arcs = 0;
            for (int t : kSideTypes) {
                const AcDbPolyline* line = pieces.first(t);
                const AcDbPolyline* arc = pieces.first(11 * t + end);
                ASSERT_NE(line, nullptr);
                if (arc == nullptr) continue;
                ++arcs;
                AcGePoint3d atNode, a, b;
                end ? line->getEndPoint(atNode) : line->getStartPoint(atNode);
                arc->getStartPoint(a);
                arc->getEndPoint(b);
                EXPECT_LT(std::min(atNode.distanceTo(a), atNode.distanceTo(b)), 1e-6) << "side line type " << t;
            }
            EXPECT_EQ(arcs, j.arcs[r]);
        }
        for (const AcDbObjectId& id : ids) {
            AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
            road->erase();
        }
    }
}
