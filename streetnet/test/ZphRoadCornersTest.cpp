// Linked road ends: corner fillets at a T junction, the concentric joint, links that disagree, and the
// fillet building blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RoadTestSupport.h"
#include "core/RoadFillets.h"
#include "core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"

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
    EXPECT_NEAR(bulge, -std::tan(streetnet::kPi / 8), 1e-9);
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
