// The road under the host's editing requests: grips, transforms, extension and splitting, and its bay list.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// The split results arrive as untyped pointers, so each goes through AcRxObject before the class
// check. An entry that is no road becomes a null in the same place, and the caller must delete the
// pieces.
std::vector<Zph_Road*> SplitRoads(const AcDbVoidPtrArray& items)
{
    std::vector<Zph_Road*> roads;
    for (int i = 0; i < items.length(); ++i) roads.push_back(Zph_Road::cast(static_cast<AcRxObject*>(items[i])));
    return roads;
}

// Turns a getter with an out-parameter into a value, so that one expectation can compare any of
// the road's links. The status is dropped: the id starts null, and a getter that writes nothing
// yields null.
AcDbObjectId Link(const Zph_Road* r, Acad::ErrorStatus (Zph_Road::*get)(AcDbObjectId&) const)
{
    AcDbObjectId id;
    (r->*get)(id);
    return id;
}

// A bay at the point, in the drawing.
AcDbObjectId AddBay(double x, double y)
{
    VOVOCarGang* pBay = new VOVOCarGang();
    pBay->set(AcGePoint3d(x, y, 0), 5, 10, 5, 3);
    return Append(pBay);
}

}  // namespace

// The cases run on one road and add up, so the order of the table matters. Each moves one grip up
// by 1: grip 0 lifts the start, grip 1 the middle vertex, grip 2 the end and grip 3 the whole
// road, which takes the start from y 1 to 2 and the end from 1 to 2.
TEST_F(RoadSession, GripsAndTheirTypes)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {50, 0}, {100, 0}}));
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    road->getGripPoints(grips, modes, ids);
    ASSERT_EQ(grips.length(), 4);
    // The last grip sits beside the middle of the road at the left sidewalk edge, 9 from the
    // centre path.
    EXPECT_TRUE(grips[3].isEqualTo(AcGePoint3d(50, 9, 0)));
    struct Case {
        int index;
        Adesk::Int16 type;
        AcGePoint3d start, end;
    } cases[] = {
        {0, 0, {0, 1, 0}, {100, 0, 0}},
        {1, -1, {0, 1, 0}, {100, 0, 0}},
        {2, 1, {0, 1, 0}, {100, 1, 0}},
        {3, 1, {0, 2, 0}, {100, 2, 0}},
    };
    for (const Case& c : cases) {
        AcDbIntArray indices;
        indices.append(c.index);
        // Cases 2 and 3 both expect type 1, so the type is reset before each move and a value left
        // by the case before cannot pass.
        road->setGripType(-1);
        ASSERT_EQ(road->moveGripPointsAt(indices, AcGeVector3d(0, 1, 0)), Acad::eOk);
        // 7 is a type no case expects, which exposes a getter that writes nothing.
        Adesk::Int16 type = 7;
        road->getGripType(type);
        EXPECT_EQ(type, c.type) << c.index;
        AcGePoint3d s, e;
        road->getStartPoint(s);
        road->getEndPoint(e);
        EXPECT_TRUE(s.isEqualTo(c.start)) << c.index;
        EXPECT_TRUE(e.isEqualTo(c.end)) << c.index;
    }
}

// transformBy scales the path together with widths and radii: 6 becomes 12, 2 becomes 4, 15
// becomes 30. The margin beside the sidewalk stays at 1.
TEST_F(RoadSession, ScaleDoublesWidthsAndRadiiButNotTheMargins)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    road->transformBy(AcGeMatrix3d::scaling(2.0));
    double v = 0;
    road->dLeftJdcWidth(v);
    EXPECT_EQ(v, 12.0);
    road->dMidGreenWidth(v);
    EXPECT_EQ(v, 4.0);
    road->dEndLtRadius(v);
    EXPECT_EQ(v, 30.0);
    road->dLeftHxWidth(v);
    EXPECT_EQ(v, 1.0);
    AcGePoint3d e;
    road->getEndPoint(e);
    EXPECT_TRUE(e.isEqualTo(AcGePoint3d(200, 0, 0)));

    AcDbEntity* pCopy = nullptr;
    // The copy is made from the road already doubled, so halving brings its path from 200 back to
    // 100 while its lane width stays at the doubled 12. The caller owns the copy.
    ASSERT_EQ(road->getTransformedCopy(AcGeMatrix3d::scaling(0.5), pCopy), Acad::eOk);
    std::unique_ptr<Zph_Road> copy(Zph_Road::cast(pCopy));
    ASSERT_NE(copy, nullptr);
    copy->dLeftJdcWidth(v);
    EXPECT_EQ(v, 12.0) << "a transformed copy scales no width";
    copy->getEndPoint(e);
    EXPECT_TRUE(e.isEqualTo(AcGePoint3d(100, 0, 0)));
}

// An extension leaves two traces: the start point itself moves to x -10, and the flag and point of
// that end are recorded. The other end's flag must stay 0.
TEST_F(RoadSession, ExtendRecordsWhichEndAndWhere)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    EXPECT_EQ(road->extend(true, AcGePoint3d(-10, 0, 0)), Acad::eOk);
    int flag = 0;
    AcGePoint3d pt;
    road->getStartExtend(flag);
    road->getStartExtendPt(pt);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(-10, 0, 0)));
    road->getEndExtend(flag);
    EXPECT_EQ(flag, 0);
    road->getStartPoint(pt);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(-10, 0, 0)));
}

// Polyline parameters count vertices, so 1.0 and 2.0 cut at x 100 and 200. This form of the split
// gives every piece the source's links, the middle one included, unlike the split at points.
TEST_F(RoadSession, SplitAtParametersMarksFirstAndLast)
{
    AcDbObjectId n1 = AddBay(500, 500), n2 = AddBay(600, 600);
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}, {200, 0}, {300, 0}}));
    road->setStartLtId(n1);
    road->setEndRtId(n2);
    AcDbVoidPtrArray out;
    road->getSplitCurves(AcArray<double>{1.0, 2.0}, out);
    std::vector<Zph_Road*> pieces = SplitRoads(out);
    ASSERT_EQ(pieces.size(), 3u);
    // The first piece is marked 0, the last 1 and an inner one -1, which is also the marker of a
    // road never split.
    const Adesk::Int16 markers[3] = {0, -1, 1};
    for (int i = 0; i < 3; ++i) {
        Adesk::Int16 marker = 9;
        pieces[i]->getXjType(marker);
        EXPECT_EQ(marker, markers[i]);
        EXPECT_EQ(Link(pieces[i], &Zph_Road::startLtId), n1);
        EXPECT_EQ(Link(pieces[i], &Zph_Road::endRtId), n2);
        delete pieces[i];
    }
}

// The road is in the drawing here because the outer pieces must name it as the road they were
// split from, and that takes an object id.
TEST_F(RoadSession, SplitAtPointsHandsStartAndEndLinksToTheOuterPieces)
{
    AcDbObjectId n1 = AddBay(500, 500), n2 = AddBay(600, 600);
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {300, 0}}));
    Zph_Road* road = nullptr;
    ASSERT_EQ(acdbOpenObject(road, roadId, AcDb::kForWrite), Acad::eOk);
    road->setStartLtId(n1);
    road->setStartRtId(n1);
    road->setEndLtId(n2);
    road->setEndRtId(n2);
    // Two and three points give one and two inner pieces. Splitting the same open road twice also
    // shows that a split leaves the source's own links in place.
    for (int points : {2, 3}) {
        AcArray<AcGePoint3d> at;
        // The points divide the road evenly: two lie at x 100 and 200, three at 75, 150 and 225.
        for (int i = 1; i <= points; ++i) at.append(AcGePoint3d(300.0 * i / (points + 1), 0, 0));
        AcDbVoidPtrArray out;
        road->getSplitCurves(at, out);
        std::vector<Zph_Road*> pieces = SplitRoads(out);
        ASSERT_EQ(int(pieces.size()), points + 1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const bool first = i == 0, last = i + 1 == pieces.size();
            EXPECT_EQ(Link(pieces[i], &Zph_Road::startLtId), first ? n1 : AcDbObjectId::kNull) << i;
            EXPECT_EQ(Link(pieces[i], &Zph_Road::startRtId), first ? n1 : AcDbObjectId::kNull) << i;
            EXPECT_EQ(Link(pieces[i], &Zph_Road::endLtId), last ? n2 : AcDbObjectId::kNull) << i;
            EXPECT_EQ(Link(pieces[i], &Zph_Road::endRtId), last ? n2 : AcDbObjectId::kNull) << i;
            // Inner pieces carry neither end links nor the id of the source road.
            EXPECT_EQ(Link(pieces[i], &Zph_Road::getSplitId), first || last ? roadId : AcDbObjectId::kNull) << i;
            delete pieces[i];
        }
    }
    road->close();
}

// Of four ids offered, one stays: the bay at x 50. The bay at x 100 has its foot on the path's
// very end, the one at 150 lies past it, and the repeated id is dropped.
TEST_F(RoadSession, BayListKeepsTheBaysAlongThePath)
{
    AcDbObjectId mid = AddBay(50, 7), atEnd = AddBay(100, 7), beyond = AddBay(150, 0);
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    // Switched off beforehand, so that a setCgIds which simply turned the reactors on at its end
    // would be noticed.
    g_Optbook.reactorsEnabled = 0;
    {
        // The smart pointer closes the road at the end of this block, before the bays are opened
        // for their links.
        AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
        ASSERT_EQ(road.openStatus(), Acad::eOk);
        road->setCgIds(AcDbObjectIdArray{mid, atEnd, beyond, mid});
        AcDbObjectIdArray bays;
        road->getCg(bays);
        EXPECT_EQ(bays, (AcDbObjectIdArray{mid}));
    }
    EXPECT_EQ(g_Optbook.reactorsEnabled, 0) << "the reactors' switch comes back as it was";
    g_Optbook.reactorsEnabled = 1;
    // Accepting a bay also writes the road's id into the bay; the refused bay keeps a null link.
    AcDbObjectPointer<VOVOCarGang> bay(mid, AcDb::kForRead);
    AcDbObjectId link;
    bay->roadId(link);
    EXPECT_EQ(link, roadId);
    AcDbObjectPointer<VOVOCarGang> other(atEnd, AcDb::kForRead);
    other->roadId(link);
    EXPECT_TRUE(link.isNull());
}

// The cut at x 150 puts the bay at 50 on the first piece and the one at 250 on the second. getCg
// replaces the array's contents, so the same array serves both checks.
TEST_F(RoadSession, SplitPiecesKeepJustTheirBays)
{
    AcDbObjectId first = AddBay(50, 7), second = AddBay(250, 7);
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {300, 0}}));
    road->addCg(first);
    road->addCg(second);
    AcDbVoidPtrArray out;
    road->getSplitCurves(AcArray<AcGePoint3d>{AcGePoint3d(150, 0, 0)}, out);
    std::vector<Zph_Road*> pieces = SplitRoads(out);
    ASSERT_EQ(pieces.size(), 2u);
    AcDbObjectIdArray bays;
    pieces[0]->getCg(bays);
    EXPECT_EQ(bays, (AcDbObjectIdArray{first}));
    pieces[1]->getCg(bays);
    EXPECT_EQ(bays, (AcDbObjectIdArray{second}));
    for (Zph_Road* p : pieces) delete p;
    AcDbObjectPointer<VOVOCarGang> bay(first, AcDb::kForRead);
    AcDbObjectId link;
    bay->roadId(link);
    EXPECT_TRUE(link.isNull()) << "pieces in no drawing link no bay";
}

TEST_F(RoadSession, OpeningsThroughTheRoad)
{
    Zph_Road road;
    road.AddFgDists(0.2, 0.3);
    road.AddFgDists(0.6, 0.7);
    road.AddFgDists(0.4, 0.5);
    road.AddFgDists(0.35, 0.65);
    EXPECT_EQ(road.fgDists(), (std::vector<double>{0.2, 0.3, 0.35, 0.7}));
}
