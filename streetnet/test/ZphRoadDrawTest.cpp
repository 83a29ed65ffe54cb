// The road's belts, hatches and bay gaps as the recorder and the cached list see them, and its outlines.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "ge/AcGeConstants.h"

namespace {

// The x range of every cached straight polyline of the type, in cache order.
std::vector<std::pair<double, double>> SpansOf(const Pieces& pieces, int type)
{
    std::vector<std::pair<double, double>> s;
    // One entry for each item, 0 for an item without a type, so both arrays can be read with the
    // same index.
    const std::vector<int> types = pieces.types();
    for (int i = 0; i < pieces.items.length(); ++i) {
        const AcDbPolyline* p = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces.items[i]));
        double bulge = 0;
        // The comma expression reads the bulge before testing it. A bulged first segment rules the
        // piece out, which keeps the belts' round caps, also type 8, away from their straight
        // lines.
        if (!p || types[i] != type || p->numVerts() < 2 || (p->getBulgeAt(0, bulge), bulge != 0)) continue;
        AcGePoint3d a, b;
        p->getStartPoint(a);
        p->getEndPoint(b);
        // Ordering the two ends makes the span independent of the direction the line was built in.
        s.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
    }
    return s;
}

// The recording itself is dropped. What the tests want is the side effect: drawing rebuilds the
// road's cached pieces, which Pieces then reads.
void Draw(Zph_Road* pRoad)
{
    AcGiRecorder rec;
    rec.drawTop(pRoad);
}

using Spans = std::vector<std::pair<double, double>>;

void ExpectSpans(const Spans& got, const Spans& want)
{
    // Stops before the loop when the counts differ, since the loop indexes want by got's size.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << i;
    }
}

}  // namespace

TEST_F(RoadSession, BeltsByBoardType)
{
    struct Case {
        Adesk::UInt16 board;
        size_t beltPieces;
    } cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}};
    // Each belt consists of two lines and two caps, so board types 0 to 3 give 0, 4, 8 and 12
    // pieces.
    for (const Case& c : cases) {
        std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
        road->setNBoardType(c.board);
        Draw(road.get());
        const std::vector<int> types = Pieces(road.get()).types();
        EXPECT_EQ(size_t(std::count(types.begin(), types.end(), 8)), c.beltPieces) << c.board;
    }
}

TEST_F(RoadSession, BeltOpeningsAndCaps)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    Draw(road.get());
    ExpectSpans(SpansOf(Pieces(road.get()), 8), {{1, 99}, {1, 99}});
    // The opening is given in fractions of the path: 0.4 and 0.6 of 100 cut the belt lines exactly
    // at 40 and 60, while at the road's own ends they stop 1 short.
    road->AddFgDists(0.4, 0.6);
    Draw(road.get());
    Pieces cache(road.get());
    ExpectSpans(SpansOf(cache, 8), {{1, 40}, {1, 40}, {60, 99}, {60, 99}});
    const std::vector<int> types = cache.types();
    EXPECT_EQ(std::count(types.begin(), types.end(), 8), 8) << "two pieces of two lines and two caps";
    // Caps are half circles bulging outwards: +1 at a piece's start, -1 at its end.
    const AcDbPolyline* pCap = AcDbPolyline::cast(static_cast<AcRxObject*>(cache.items[6]));
    ASSERT_NE(pCap, nullptr);
    double bulge = 0;
    pCap->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.0);
}

TEST_F(RoadSession, BayCutsItsSideAndTheBelts)
{
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    VOVOCarGang* pBay = new VOVOCarGang();
    // The lengths 5, 10 and 5 add up to 20 around x = 50, which gives the gap from 40 to 60. The y
    // of 7 lies on the left kerb.
    pBay->set(AcGePoint3d(50, 7, 0), 5, 10, 5, 3);
    pBay->setRoadIdNew(roadId);
    AcDbObjectId bayId = Append(pBay);
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
    // The tie is made from both sides: the bay holds the road's id and the road lists the bay.
    road->addCg(bayId);
    road->setBbx(0);  // a road with bays shows its kerbs whatever the switch
    AcGiRecorder rec;
    rec.drawTop(road.object());
    Pieces cache(road.object());
    // Only the left side lines, 3 and 2, come twice, cut by the bay, while 5 and 6 stay whole. The
    // eight 8s are two belt pieces of two lines and two caps.
    EXPECT_EQ(cache.types(), (std::vector<int>{3, 3, 2, 2, 5, 6, 8, 8, 8, 8, 8, 8, 8, 8, 1, 7}));
    ExpectSpans(SpansOf(cache, 3), {{0, 40}, {60, 100}});
    ExpectSpans(SpansOf(cache, 2), {{0, 40}, {60, 100}});
    ExpectSpans(SpansOf(cache, 5), {{0, 100}});
    // At the bay's gap the belt lines stop 1 before its edges, at 39 and 61, as they do at the
    // road's ends.
    ExpectSpans(SpansOf(cache, 8), {{1, 39}, {1, 39}, {61, 99}, {61, 99}});
}

TEST_F(RoadSession, HatchesFollowTheSideLines)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    road->setBHatch(1);
    // Without belts the hatches follow directly on the four side lines, so the first of them is at
    // index 4.
    road->setNBoardType(0);
    Draw(road.get());
    Pieces cache(road.get());
    EXPECT_EQ(cache.types(), (std::vector<int>{3, 2, 5, 6, 9, 10, 10, 1, 7}));
    const AcDbHatch* pHatch = AcDbHatch::cast(static_cast<AcRxObject*>(cache.items[4]));
    ASSERT_NE(pHatch, nullptr);
    EXPECT_TRUE(pHatch->isSolidFill());
    // Colour 256 is ByLayer.
    EXPECT_EQ(pHatch->colorIndex(), 256);
}

TEST_F(RoadSession, FenceOfAFreeRoad)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    // Non-null markers that are never dereferenced: they show that a refused call leaves the
    // caller's pointers as they were.
    AcDbPolyline* pCarriageway = reinterpret_cast<AcDbPolyline*>(0x1);
    AcDbPolyline* pArea = reinterpret_cast<AcDbPolyline*>(0x1);
    EXPECT_EQ(dist_road_getfence(road.get(), pCarriageway, pArea, 1), 0) << "never drawn";
    EXPECT_EQ(pCarriageway, reinterpret_cast<AcDbPolyline*>(0x1));
    Draw(road.get());
    pCarriageway = pArea = nullptr;
    ASSERT_EQ(dist_road_getfence(road.get(), pCarriageway, pArea, 1), 1);
    // The caller owns both outlines once the call has returned 1.
    std::unique_ptr<AcDbPolyline> carriageway(pCarriageway), area(pArea);
    // Four corners and a fifth vertex for the way back to the first, since the polyline is not
    // flagged closed.
    ASSERT_EQ(carriageway->numVerts(), 5u);
    EXPECT_FALSE(carriageway->isClosed());
    double a = 0;
    carriageway->getArea(a);
    // The kerbs lie at y = 7 and y = -7, so the carriageway is 100 by 14. The larger outline is
    // 100 by 18, 2 wider on each side.
    EXPECT_NEAR(std::fabs(a), 1400.0, 1e-6);
    area->getArea(a);
    EXPECT_NEAR(std::fabs(a), 1800.0, 1e-6);
    AcGePoint2d first, last;
    area->getPointAt(0, first);
    area->getPointAt(area->numVerts() - 1, last);
    EXPECT_TRUE(first.isEqualTo(last));
}

TEST_F(RoadSession, FenceRunsThroughACornerNodeAtTheStart)
{
    AcDbObjectId other = Append(MakeRoad({{0, -50}, {0, 50}}));
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    // One link at the start is enough here, and the other road is not linked back.
    road->setStartLtId(other);
    Draw(road.get());
    AcDbPolyline *pCarriageway = nullptr, *pArea = nullptr;
    ASSERT_EQ(dist_road_getfence(road.get(), pCarriageway, pArea, 0), 1);
    std::unique_ptr<AcDbPolyline> carriageway(pCarriageway), area(pArea);
    // One vertex more than the five of a free road: the outline also passes through the node (0,
    // 0).
    ASSERT_EQ(carriageway->numVerts(), 6u);
    AcGePoint2d start;
    carriageway->getPointAt(0, start);
    EXPECT_TRUE(start.isEqualTo(AcGePoint2d(0, 0))) << "the centre path's start leads the outline";
}

TEST(RoadCurveHelpers, ArcsSidesSegmentsAndOrder)
{
    // A bulge of 0.00005 counts as straight, so the middle is that of the chord and the half bulge
    // exactly 0. The 7 put in half beforehand shows that it is written.
    std::unique_ptr<AcDbPolyline> flat(MakePline({{0, 0, 0.00005}, {10, 0}}));
    AcGePoint3d mid;
    double half = 7;
    GetArcMidAndHalfBulge(flat.get(), mid, half);
    EXPECT_EQ(half, 0.0);
    EXPECT_TRUE(mid.isEqualTo(AcGePoint3d(5, 0, 0)));
    std::unique_ptr<AcDbPolyline> arc(MakePline({{10, 0, 1.0}, {-10, 0}}));
    GetArcMidAndHalfBulge(arc.get(), mid, half);
    // A bulge is the tangent of a quarter of the arc's angle. Bulge 1 is a half circle, and half
    // of it, 90 degrees, has tan(pi / 8), about 0.414.
    EXPECT_NEAR(half, std::tan(AcGe::kPi / 8), 1e-12);
    EXPECT_LT(mid.distanceTo(AcGePoint3d(0, 10, 0)), 1e-9);

    std::unique_ptr<AcDbPolyline> path(MakePline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    int left = -1, index = -1;
    EXPECT_EQ(IsPointLeftOfCurve(path.get(), AcGePoint3d(5, 3, 0), left), 1);
    EXPECT_EQ(left, 1);
    IsPointLeftOfCurve(path.get(), AcGePoint3d(5, -3, 0), left);
    EXPECT_EQ(left, 0);
    // A vertex between two segments belongs to the one that starts there, so x = 10 gives 1 and
    // not 0.
    EXPECT_EQ(GetSegmentIndexAtPoint(path.get(), AcGePoint3d(10, 0, 0), index), 1);
    EXPECT_EQ(index, 1);
    // No segment starts at the last vertex, so the search fails there.
    EXPECT_EQ(GetSegmentIndexAtPoint(path.get(), AcGePoint3d(30, 0, 0), index), 0);

    // The first point lies 1 off the path and still sorts by its place along it, giving 5, 15, 25.
    AcGePoint3dArray points{AcGePoint3d(25, 1, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(15, 0, 0)};
    SortPtsAlongCurve(path.get(), points);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0].x, 5.0);
    EXPECT_EQ(points[2].x, 25.0);
}

// A bay of a newer version opens as a proxy: its road keeps its id at every drawing, cuts nothing for it and
// caches its whole side lines.
TEST_F(RoadSession, ABayThatOpensAsAProxyStaysInItsRoadsList)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    const AcDbObjectId proxy = Append(new AcDbProxyEntity());
    {
        // The inner block closes the road after the write, before the passes below open it for
        // read.
        AcDbObjectPointer<Zph_Road> pRoad(road, AcDb::kForWrite);
        pRoad->addCg(proxy);
    }
    // A drawing that dropped the id could show its effect only at the next one, so the road is
    // drawn twice.
    for (int pass = 0; pass < 2; ++pass) {
        AcDbObjectPointer<Zph_Road> pRoad(road, AcDb::kForRead);
        AcGiRecorder rec;
        rec.drawTop(pRoad.object());
        AcDbObjectIdArray bays;
        pRoad->getCg(bays);
        EXPECT_EQ(bays.length(), 1) << pass;
        EXPECT_TRUE(bays.contains(proxy)) << pass;
        const Pieces pieces(pRoad.object());
        for (int type : {2, 3, 5, 6})
            EXPECT_EQ(SpansOf(pieces, type), (std::vector<std::pair<double, double>>{{0.0, 100.0}})) << type;
    }
}
