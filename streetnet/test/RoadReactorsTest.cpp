// The network reactors behind the host's editing commands: MOVE, GRIP_STRETCH, EXTEND, BREAK, TRIM and ERASE
// leave a consistent network (checked by the oracle after every case), and the running command is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/network/RoadReactors.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

bool Linked(const RoadEnds& e, AcDbObjectId id)
{
    for (const AcDbObjectId& l : e.link)
        if (l == id) return true;
    return false;
}

class RoadReactors : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        g_Optbook.reactorsEnabled = 1;
        ASSERT_NE(GetOrCreateDocDbReactor(), nullptr);
        m_editor = new RoadEditorReactor(true);
    }
    void TearDown() override
    {
        EXPECT_EQ(NetworkFaults(), "");
        delete m_editor;
        DocReactors().clear();
        g_Optbook.reactorsEnabled = 1;
        RoadSession::TearDown();
    }
    // A cross of four roads ending at the origin, linked: west, east, south, north.
    void Cross()
    {
        w = Road({{-150, 0}, {0, 0}});
        e = Road({{0, 0}, {150, 0}});
        s = Road({{0, -150}, {0, 0}});
        n = Road({{0, 0}, {0, 150}});
        LinkRoadsAtPoint(AcGePoint3d(0, 0, 0), 15.0, 1);
        ASSERT_EQ(NetworkFaults(), "");
    }
    AcDbObjectId w, e, s, n;
    RoadEditorReactor* m_editor = nullptr;
};

}  // namespace

TEST_F(RoadReactors, RunningCommandIsRecorded)
{
    m_editor->commandWillStart(L"k37_x");
    EXPECT_EQ(g_Optbook.ownCommandActive, 1);
    EXPECT_EQ(g_Optbook.currentCommand, CString(L"K37_X"));
    m_editor->commandEnded(L"k37_x");
    EXPECT_EQ(g_Optbook.ownCommandActive, 0);
    m_editor->commandWillStart(L"MOVE");
    EXPECT_EQ(g_Optbook.reactorsEnabled, 0);
    m_editor->commandCancelled(L"MOVE");
    EXPECT_EQ(g_Optbook.reactorsEnabled, 1);
}

TEST_F(RoadReactors, MovedRoadLeavesItsNodeAndIsLinkedWhereItLands)
{
    Cross();
    AcDbObjectId x = Road({{400, 0}, {600, 0}});
    // The north road goes to stand on the middle of X.
    ASSERT_TRUE(Run({L"MOVE", L"<pick 0,100>", L"", L"0,0", L"500,5"}));
    EXPECT_EQ(g_Optbook.reactorsEnabled, 1);
    EXPECT_TRUE(g_Optbook.movedRoads.contains(n));
    EXPECT_FALSE(Linked(EndsOf(w), n));
    EXPECT_FALSE(Linked(EndsOf(e), n));
    EXPECT_FALSE(Alive(x));  // split where the moved road's start now lies
    const RoadEnds en = EndsOf(n);
    EXPECT_FALSE(en.link[0].isNull() || en.link[1].isNull());
    EXPECT_TRUE(en.link[2].isNull() && en.link[3].isNull());
}

TEST_F(RoadReactors, TwoMovedRoadsAreJoinedAndTheirOldNodeMerges)
{
    Cross();
    ASSERT_TRUE(Run({L"MOVE", L"<pick 0,100>", L"<pick 0,-100>", L"", L"0,0", L"500,0"}));
    // North and south went together and meet each other again; east and west, now alone, became one road.
    const RoadEnds en = EndsOf(n), es = EndsOf(s);
    EXPECT_EQ(en.link[0], s);
    EXPECT_EQ(en.link[1], s);
    EXPECT_EQ(es.link[2], n);
    EXPECT_FALSE(Alive(w));
    AcDbPolyline path;
    AcDbObjectPointer<Zph_Road>(e, AcDb::kForRead)->getPathLine(path);
    AcGePoint3d start;
    path.getStartPoint(start);
    EXPECT_EQ(path.numVerts(), 2u);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(-150, 0, 0)));
    for (const AcDbObjectId& l : EndsOf(e).link) EXPECT_TRUE(l.isNull());
}

TEST_F(RoadReactors, MovedBayRedrawsItsRoad)
{
    AcDbObjectId r = Road({{0, 0}, {100, 0}});
    VOVOCarGang* pBay = new VOVOCarGang();
    pBay->set(AcGePoint3d(50, 7, 0), 5.0, 10.0, 5.0, 3.0);
    pBay->setBLeft(1);
    pBay->setRoadIdNew(r);
    AcDbObjectId bay = Append(pBay);
    {
        AcDbObjectPointer<Zph_Road> road(r, AcDb::kForWrite);
        road->addCg(bay);
    }
    ACHAR handle[32] = {};
    bay.handle().getIntoAsciiBuffer(handle);
    ASSERT_TRUE(Run({L"MOVE", std::wstring(L"<handle ") + handle + L">", L"", L"0,0", L"10,0"}));
    EXPECT_TRUE(g_Optbook.movedBays.contains(bay));
    EXPECT_EQ(g_Optbook.reactorsEnabled, 1);
}

TEST_F(RoadReactors, ExtendedRoadSplitsTheBoundaryAndIsLinked)
{
    AcDbObjectId b = Road({{200, -100}, {200, 100}});
    AcDbObjectId r1 = Road({{0, 0}, {100, 0}});
    AcDbObjectId r2 = Road({{0, 50}, {100, 50}});
    ASSERT_TRUE(Run({L"EXTEND", L"<pick 200,-80>", L"", L"<pick 90,0>", L"<pick 90,50>", L""}));
    EXPECT_FALSE(Alive(b));
    AcDbObjectIdArray at;
    EXPECT_EQ(FindRoadsEndingAtPoint(AcGePoint3d(200, 0, 0), at), 3);
    EXPECT_EQ(FindRoadsEndingAtPoint(AcGePoint3d(200, 50, 0), at), 3);
    const RoadEnds e1 = EndsOf(r1), e2 = EndsOf(r2);
    EXPECT_FALSE(e1.link[2].isNull() || e1.link[3].isNull());
    EXPECT_FALSE(e2.link[2].isNull() || e2.link[3].isNull());
    EXPECT_EQ(e1.radius[2], 15.0);
}

TEST_F(RoadReactors, BrokenRoadHandsItsEndsToItsPieces)
{
    Cross();
    AcDbObjectId far = Road({{0, 150}, {0, 300}});
    LinkRoadsAtPoint(AcGePoint3d(0, 150, 0), 15.0, 1);
    ASSERT_EQ(EndsOf(far).link[0], n);
    // Out of the middle of the north road: the start piece keeps the cross, the end piece the far road.
    ASSERT_TRUE(Run({L"BREAK", L"<pick 0,60>", L"0,90"}));
    EXPECT_TRUE(Alive(n));
    AcDbPolyline path;
    {
        AcDbObjectPointer<Zph_Road> road(n, AcDb::kForRead);
        road->getPathLine(path);
        AcDbObjectId source;
        road->getSplitId(source);
        EXPECT_TRUE(source.isNull());
    }
    AcGePoint3d end;
    path.getEndPoint(end);
    EXPECT_LT(end.distanceTo(AcGePoint3d(0, 60, 0)), 1e-6);
    const AcDbObjectId piece = EndsOf(far).link[0];
    EXPECT_NE(piece, n);
    EXPECT_TRUE(Alive(piece));
    EXPECT_TRUE(Linked(EndsOf(w), n));
}

TEST_F(RoadReactors, TrimmedEndLetsItsNeighboursMeet)
{
    Cross();
    AcDbLine* pEdge = new AcDbLine(AcGePoint3d(-100, -50, 0), AcGePoint3d(100, -50, 0));
    Append(pEdge);
    // The south road is cut at y = -50 and its part up to the cross dropped: its end neighbours meet.
    ASSERT_TRUE(Run({L"TRIM", L"<pick -90,-50>", L"", L"<pick 0,-20>", L""}));
    EXPECT_TRUE(Alive(s));
    EXPECT_FALSE(Linked(EndsOf(w), s));
    EXPECT_FALSE(Linked(EndsOf(e), s));
    EXPECT_FALSE(Linked(EndsOf(n), s));
    const RoadEnds es = EndsOf(s);
    for (const AcDbObjectId& l : es.link) EXPECT_TRUE(l.isNull());
}

TEST_F(RoadReactors, ErasedRoadIsUnlinkedOnce)
{
    Cross();
    ASSERT_TRUE(Run({L"ERASE", L"<pick 0,-100>", L""}));
    EXPECT_FALSE(Alive(s));
    for (AcDbObjectId id : {w, e, n}) EXPECT_FALSE(Linked(EndsOf(id), s));
}

// The reactor does nothing for an unerase: U gives the road back and, from their own filed states, every
// link of the network as it was; REDO unlinks the road again.
TEST_F(RoadReactors, UndoOfAnEraseGivesTheRoadAndItsLinksBack)
{
    Cross();
    auto links = [&] {
        std::vector<AcDbObjectId> all;
        for (AcDbObjectId id : {w, e, s, n})
            for (const AcDbObjectId& l : EndsOf(id).link) all.push_back(l);
        return all;
    };
    const std::vector<AcDbObjectId> before = links();
    ASSERT_TRUE(Run({L"ERASE", L"<pick 0,-100>", L"", L"U"}));
    EXPECT_TRUE(Alive(s));
    EXPECT_EQ(before, links());
    EXPECT_EQ(NetworkFaults(), "");
    ASSERT_TRUE(Run({L"REDO"}));
    EXPECT_FALSE(Alive(s));
    for (AcDbObjectId id : {w, e, n}) EXPECT_FALSE(Linked(EndsOf(id), s));
}

TEST_F(RoadReactors, StretchedStartGripRelinksTheRoad)
{
    AcDbObjectId x = Road({{0, 0}, {200, 0}});
    AcDbObjectId r = Road({{100, 50}, {100, 100}, {100, 150}});
    // A middle grip moves nothing of the network.
    ASSERT_TRUE(Run({L"GRIP_STRETCH", L"<pick 100,100>", L"100,100", L"110,100"}));
    EXPECT_TRUE(Alive(x));
    // The start grip onto X: X is split there and the road linked at a T.
    ASSERT_TRUE(Run({L"GRIP_STRETCH", L"100,50", L"100,3"}));  // the road stays picked with its grips
    EXPECT_FALSE(Alive(x));
    const RoadEnds er = EndsOf(r);
    EXPECT_FALSE(er.link[0].isNull() || er.link[1].isNull());
    Adesk::Int16 grip = 0;
    AcDbObjectPointer<Zph_Road>(r, AcDb::kForRead)->getGripType(grip);
    EXPECT_EQ(grip, -1);
}
