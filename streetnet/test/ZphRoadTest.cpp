// The road entity: registration, defaults and widths, the centre path, edge curves, drawing and the queries.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"

TEST_F(RoadSession, RegisteredAsTheNetworkExpects)
{
    AcRxClass* pClass = Zph_Road::desc();
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->dxfName(), L"VX_ROAD");
    EXPECT_STREQ(pClass->appName(), L"VOMyElevDim");
    EXPECT_EQ(pClass->myParent(), AcDbCurve::desc());
    std::unique_ptr<Zph_Road> road(new Zph_Road());
    VOVOCarGang bay;
    EXPECT_EQ(Zph_Road::cast(road.get()), road.get());
    EXPECT_EQ(Zph_Road::cast(&bay), nullptr);
    EXPECT_EQ(Zph_Road::cast(nullptr), nullptr);
    // A module may be initialised more than once, so a repeated call has to keep the existing
    // descriptor, which other code may already hold.
    Zph_Road::rxInit();  // the same descriptor again: nothing happens
    EXPECT_EQ(Zph_Road::desc(), pClass);
}

// With the static pointer cleared, rxInit finds the name in the class dictionary under a
// descriptor it does not recognise as its own. It aborts instead of adopting it, and in this host
// the abort arrives as an exception.
TEST_F(RoadSession, SecondDescriptorUnderTheNameStopsTheHost)
{
    AcRxClass* pMine = Zph_Road::gpDesc;
    Zph_Road::gpDesc = nullptr;
    EXPECT_THROW(Zph_Road::rxInit(), AcRxAbortError);
    EXPECT_EQ(acrxLastAbortMessage(), L"Class mismatch");
    acrxClearAbortMessage();
    // The descriptor is shared by the whole process; unless it is put back, every later test that
    // casts or registers a road would fail.
    Zph_Road::gpDesc = pMine;
}

TEST_F(RoadSession, BoardTypesGiveTheCumulativeOffsets)
{
    struct Case {
        Adesk::UInt16 board;
        double kerb, sidewalk, red;
    } cases[] = {{0, 6, 8, 9}, {1, 7, 9, 10}, {2, 14, 16, 17}, {3, 15, 17, 18}, {7, 15, 17, 18}};
    Zph_Road road;  // one road: board type 7 keeps the kerbs of the type before it
    // The row for type 7 has to follow the row for type 3, from which its 15, 17 and 18 are
    // carried over.
    for (const Case& c : cases) {
        road.setNBoardType(c.board);
        double lx, rx, ls, rs, lh, rh;
        road.GetRoadWidth(lx, rx, ls, rs, lh, rh);
        EXPECT_DOUBLE_EQ(lx, c.kerb) << c.board;
        EXPECT_DOUBLE_EQ(rx, c.kerb) << c.board;
        EXPECT_DOUBLE_EQ(ls, c.sidewalk) << c.board;
        EXPECT_DOUBLE_EQ(rs, c.sidewalk) << c.board;
        EXPECT_DOUBLE_EQ(lh, c.red) << c.board;
        EXPECT_DOUBLE_EQ(rh, c.red) << c.board;
    }
}

TEST_F(RoadSession, DefaultsAndDisplaySettings)
{
    Zph_Road road;
    Adesk::Int16 s16 = 0;
    Adesk::UInt16 u16 = 0;
    int flag = -1;
    double value = 0;
    road.NZxColor(s16);
    EXPECT_EQ(s16, 1);
    road.nRxdColor(u16);
    EXPECT_EQ(u16, 252);
    road.nXcdHatchColor(s16);
    EXPECT_EQ(s16, 256);
    road.bHatch(flag);
    EXPECT_EQ(flag, 0);
    road.dStartRadius(value);
    EXPECT_EQ(value, 25.0);
    road.dEndRtRadius(value);
    EXPECT_EQ(value, 15.0);
    road.getXjType(s16);
    EXPECT_EQ(s16, -1);
    // The flag is 0 by default, so it is raised first; otherwise the 0 expected below would not
    // show that SetRoadParam resets it.
    road.setBHatch(1);
    road.SetRoadParam(CRoadParam());
    road.bHatch(flag);
    EXPECT_EQ(flag, 0);
    road.nXcdHatchColor(s16);
    // The hatch colours start at 256 and are replaced by those of the default parameters, 4 and 5.
    EXPECT_EQ(s16, 4);
    road.nRxdHatchColor(s16);
    EXPECT_EQ(s16, 5);
}

TEST_F(RoadSession, ListPrintsTheBoardCount)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    // Drains what was printed earlier, so that the next call returns the text of list() alone.
    Transcript();
    road->list();
    const std::wstring out = Transcript();
    EXPECT_NE(out.find(L"\n                       DXFNAME: VX_ROAD"), std::wstring::npos) << out;
    // The leading blanks line the labels up at their colons and are part of the expected text. A
    // road fresh from MakeRoad has the kerb offset of board type 1 and is listed with two boards.
    EXPECT_NE(out.find(L"\n                      道路类型: 2块板道路"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"\n                          图层: "), std::wstring::npos) << out;
}

// The new curve has fewer vertices than the road, so old ones left over would show in the count.
// The road's colour 3 wins over the curve's 6 because the road already had a path.
TEST_F(RoadSession, SetReplacesTheVerticesAndKeepsTheRoadsProperties)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}));
    road->setColorIndex(3);
    std::unique_ptr<AcDbPolyline> curve(MakePline({{0, 0, 0.5}, {5, 5}, {10, 0}}));
    curve->setColorIndex(6);
    road->set(curve.get());
    AcDbPolyline path;
    road->getPathLine(path);
    ASSERT_EQ(path.numVerts(), 3u);
    double bulge = 0;
    path.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(road->colorIndex(), 3);
    // A curve that is no lightweight polyline changes nothing.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    road->set(&line);
    road->getPathLine(path);
    EXPECT_EQ(path.numVerts(), 3u);
    // An empty road takes the curve's properties.
    Zph_Road fresh;
    fresh.set(curve.get());
    EXPECT_EQ(fresh.colorIndex(), 6);
}

// A point beside the path becomes a vertex at its foot, so (5, 0.1) is stored as (5, 0). The point
// at x 12 lies past the end at 10 and adds nothing, which leaves three vertices.
TEST_F(RoadSession, AddPointInsertsAtTheFoot)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {10, 0}}));
    road->AddPoint(AcGePoint3d(5, 0.1, 0));
    road->AddPoint(AcGePoint3d(12, 0, 0));
    AcDbPolyline path;
    road->getPathLine(path);
    ASSERT_EQ(path.numVerts(), 3u);
    AcGePoint2d mid;
    path.getPointAt(1, mid);
    EXPECT_NEAR(mid.x, 5.0, 1e-9);
    EXPECT_NEAR(mid.y, 0.0, 1e-9);
}

// The path runs along +x, so left is positive y. On success the caller owns every polyline handed
// out.
TEST_F(RoadSession, EdgesOfAStraightRoad)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    std::unique_ptr<AcDbPolyline> path(MakePline({{0, 0}, {100, 0}}));
    AcDbPolyline *lx = nullptr, *rx = nullptr, *ls = nullptr, *rs = nullptr;
    ASSERT_EQ(road->GetXcAndRx(path.get(), lx, rx, ls, rs), 1);
    EXPECT_TRUE(AllAtY(lx, 7));
    EXPECT_TRUE(AllAtY(rx, -7));
    EXPECT_TRUE(AllAtY(ls, 9));
    EXPECT_TRUE(AllAtY(rs, -9));
    for (AcDbPolyline* p : {lx, rx, ls, rs}) delete p;
    AcDbPolyline *lh = nullptr, *rh = nullptr;
    ASSERT_EQ(road->GetHx(path.get(), lh, rh), 1);
    EXPECT_TRUE(AllAtY(lh, 10));
    EXPECT_TRUE(AllAtY(rh, -10));
    delete lh;
    delete rh;
}

// Each bulge of 1 is a counterclockwise half circle, so left is inward: the kerb at 7 leaves
// radius 2.5 and the sidewalk edge at 9 leaves 0.5, but an offset of 10 exceeds 9.5. One line that
// cannot be built fails the whole call.
TEST_F(RoadSession, FailingEdgeConstructionLeavesNothingBehind)
{
    // A ring of radius 9.5 keeps its kerbs and sidewalk edges, but the inner red line at 10 vanishes.
    std::unique_ptr<Zph_Road> road(MakeRoad({{9.5, 0, 1}, {-9.5, 0, 1}}, true));
    std::unique_ptr<AcDbPolyline> path(MakePline({{9.5, 0, 1}, {-9.5, 0, 1}}, true));
    // The outputs start at a non-null address, so a null afterwards proves that the call wrote
    // them. Callers can then test or delete the pointers after a failure.
    AcDbPolyline *lx = path.get(), *rx = path.get(), *ls = path.get(), *rs = path.get();
    EXPECT_EQ(road->GetXcAndRx(path.get(), lx, rx, ls, rs), 0);
    EXPECT_EQ(lx, nullptr);
    EXPECT_EQ(rx, nullptr);
    EXPECT_EQ(ls, nullptr);
    EXPECT_EQ(rs, nullptr);
    AcDbPolyline *lh = path.get(), *rh = path.get();
    EXPECT_EQ(road->GetHx(path.get(), lh, rh), 0);
    EXPECT_EQ(lh, nullptr);
    EXPECT_EQ(rh, nullptr);
    // The red-line caches are as they were (empty), so the drawing shows the centre line alone.
    AcGiRecorder rec;
    rec.drawTop(road.get());
    AcDbVoidPtrArray cached;
    road->GetAllBxCurve(cached);
    EXPECT_EQ(cached.length(), 0);
    EXPECT_FALSE(rec.primitives().empty());
}

TEST_F(RoadSession, FreeRoadDrawingFillsTheCacheInOrder)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    AcDbVoidPtrArray pieces;
    // The edge curves come from the drawing routine, not from MakeRoad, so explode has nothing to
    // hand out before the first draw.
    road->explode(pieces);
    EXPECT_EQ(pieces.length(), 0) << "never drawn: nothing to explode";
    // Clears the mark that a drawing sets, so the two calls at the end see this drawing alone: 1
    // the first time, 0 the second.
    road->testfun();
    AcGiRecorder rec;
    rec.drawTop(road.get());
    road->GetAllBxCurve(pieces);
    // Side lines, the middle belt's two lines and two caps, then the red lines.
    EXPECT_EQ(EdgeTypes(pieces), (std::vector<int>{3, 2, 5, 6, 8, 8, 8, 8, 1, 7}));
    const double ys[10] = {7, 9, -7, -9, 1, -1, 0, 0, 10, -10};
    const Adesk::UInt16 colours[4] = {2, 1, 3, 4};
    // Entries 6 and 7 are the belt's round caps, which do not lie at one height, so they are left
    // out. The belt's lines at 1 and -1 are half its width of 2 from the centre.
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9})
        EXPECT_TRUE(AllAtY(AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i])), ys[i])) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<AcDbEntity*>(pieces[i])->colorIndex(), colours[i]) << i;
    // The array holds copies owned by the caller; the cache survives their deletion, as the
    // explode below shows.
    DeleteEntities(pieces);
    // Six edge lines, the centre line and the belt's two lines as straight primitives, its caps as arcs.
    EXPECT_EQ(rec.primitives().size(), 11u);
    road->explode(pieces);
    EXPECT_EQ(pieces.length(), 10);
    // Exploded pieces have colour 256, ByLayer, whereas GetAllBxCurve gives them the colours of
    // their edges.
    EXPECT_EQ(static_cast<AcDbEntity*>(pieces[0])->colorIndex(), 256);
    DeleteEntities(pieces);
    EXPECT_EQ(road->testfun(), 1);
    EXPECT_EQ(road->testfun(), 0);
}

// With both switches off, the centre line and the two kerb lines go, which leaves 8 of 11
// primitives. The cache keeps its 10 curves, so code that reads the edges does not depend on what
// is shown.
TEST_F(RoadSession, SwitchesAndMarksDecideWhatIsDrawnNotWhatIsCached)
{
    std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}}));
    road->setBbx(0);
    road->setBzxx(0);
    AcGiRecorder rec;
    rec.setDragging(true);
    rec.drawTop(road.get());
    std::vector<Adesk::UInt16> colours;
    for (const AcGiPrimitive& p : rec.primitives()) colours.push_back(p.traits.color);
    // Sidewalk edges in the marked colours 5 (left) and 6 (right), the belt in its colour, the two red lines.
    EXPECT_EQ(colours, (std::vector<Adesk::UInt16>{5, 6, 3, 3, 3, 3, 1, 1}));
    AcDbVoidPtrArray pieces;
    road->GetAllBxCurve(pieces);
    EXPECT_EQ(pieces.length(), 10);
    DeleteEntities(pieces);
}

// Three inputs from which no edges can be built: a path of length 0.0005, a vertex that is not a
// number and a width that is not a number. None may reach the offsetting or leave curves in the
// cache.
TEST_F(RoadSession, ShortOrNonFiniteRoadDrawsItsCentreLineAlone)
{
    const double nan = std::nan("");
    std::unique_ptr<Zph_Road> shortRoad(MakeRoad({{0, 0}, {0.0005, 0}}));
    std::unique_ptr<Zph_Road> badPath(MakeRoad({{0, 0}, {nan, 5}}));
    std::unique_ptr<Zph_Road> badWidth(MakeRoad({{0, 0}, {100, 0}}));
    badWidth->setDLeftJdcWidth(nan);
    for (Zph_Road* road : {shortRoad.get(), badPath.get(), badWidth.get()}) {
        AcGiRecorder rec;
        rec.drawTop(road);
        AcDbVoidPtrArray pieces;
        road->GetAllBxCurve(pieces);
        EXPECT_EQ(pieces.length(), 0);
        // The bound is an upper one, since a path with a non-finite vertex may draw nothing at
        // all.
        EXPECT_LE(rec.primitives().size(), 1u);
    }
}

// The new road takes its path from the piece and its settings, links and openings from the source.
// Bays stay behind because they belong to places along a path, and the new path may not reach
// them.
TEST_F(RoadSession, TemplateConstructorTakesSettingsNotBays)
{
    std::unique_ptr<Zph_Road> source(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId bay = Append(new VOVOCarGang());
    source->addCg(bay);
    // Adding the same bay again must leave the list at one entry.
    source->addCg(bay);
    AcDbObjectIdArray bays;
    source->getCg(bays);
    EXPECT_EQ(bays.length(), 1);
    source->setStartLtId(bay);
    source->setNBoardType(3);
    source->AddFgDists(0.2, 0.4);
    std::unique_ptr<AcDbPolyline> piece(MakePline({{0, 0}, {50, 0}}));
    Zph_Road copy(piece.get(), source.get());
    copy.getCg(bays);
    EXPECT_EQ(bays.length(), 0);
    AcDbObjectId link;
    copy.startLtId(link);
    EXPECT_EQ(link, bay);
    Adesk::UInt16 board = 0;
    copy.nBoardType(board);
    EXPECT_EQ(board, 3);
    // The fractions are taken over as they are, although the piece is half as long as the source.
    EXPECT_EQ(copy.fgDists(), (std::vector<double>{0.2, 0.4}));
}

TEST_F(RoadSession, QueriesHandOutCopies)
{
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId lineId = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // A marker address that is never dereferenced; finding it unchanged shows that a refused query
    // does not touch its output.
    AcDbCurve* pCurve = reinterpret_cast<AcDbCurve*>(0x1);
    EXPECT_EQ(dist_road_getCntPath(lineId, pCurve), 0);
    EXPECT_EQ(pCurve, reinterpret_cast<AcDbCurve*>(0x1));
    AcDbCurve *a = nullptr, *b = nullptr;
    ASSERT_EQ(dist_road_getCntPath(roadId, a), 1);
    ASSERT_EQ(dist_road_getCntPath(roadId, b), 1);
    // Each call makes a new curve outside the drawing, so a caller can change or delete one
    // without affecting the road or another caller.
    EXPECT_NE(a, b);
    EXPECT_TRUE(AllAtY(AcDbPolyline::cast(a), 0));
    EXPECT_EQ(a->database(), nullptr);
    delete a;
    delete b;
    AcDbPolyline *lx = nullptr, *rx = nullptr, *ls = nullptr, *rs = nullptr;
    ASSERT_EQ(dist_road_getXcAndRx(roadId, lx, rx, ls, rs), 1);
    EXPECT_TRUE(AllAtY(rs, -9));
    for (AcDbPolyline* p : {lx, rx, ls, rs}) delete p;
    EXPECT_EQ(dist_road_getXcAndRx(lineId, lx, rx, ls, rs), 0);

    AcDbObjectId ringId = Append(MakeRoad({{9.5, 0, 1}, {-9.5, 0, 1}}, true));
    EXPECT_EQ(dist_road_getXcAndRx(ringId, lx, rx, ls, rs), 0) << "no edges: the flare offsets nothing";

    AcDbObjectId sl, sr, el, er;
    AcDbPolyline* pPath = nullptr;
    double o[6] = {};
    GetRoadAtt(roadId, sl, sr, el, er, pPath, o[0], o[1], o[2], o[3], o[4], o[5]);
    ASSERT_NE(pPath, nullptr);
    // The last of the six offsets is that of the red line, 10 from the path.
    EXPECT_EQ(o[5], 10.0);
    delete pPath;
    pPath = nullptr;
    GetRoadAtt(lineId, sl, sr, el, er, pPath, o[0], o[1], o[2], o[3], o[4], o[5]);
    // A null path is how a caller learns that the id was no road, so the pointer must be null
    // before the call.
    EXPECT_EQ(pPath, nullptr);
}

// The distances run along the path from its start to the feet of the line's two ends. The line is
// drawn backwards, from x 80 to 20, so the results 20 and 80 show that they are sorted and not
// given in the line's direction.
TEST_F(RoadSession, NearDistancesSmallerFirst)
{
    Zph_Road road;
    std::unique_ptr<AcDbPolyline> path(MakePline({{0, 0}, {100, 0}}));
    AcDbLine against(AcGePoint3d(80, 7, 0), AcGePoint3d(20, 7, 0));
    double d1 = 0, d2 = 0;
    road.GetNearPt(&against, path.get(), d1, d2);
    EXPECT_NEAR(d1, 20, 1e-9);
    EXPECT_NEAR(d2, 80, 1e-9);
}
