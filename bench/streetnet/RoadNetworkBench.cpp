// Road networks on a square grid of nodes 200 apart, every node linked (corners filleted, joints at the
// border), two- and four-board roads alternating, a bus bay on every tenth road and a belt opening on every
// seventh: a full regeneration of about 250 and 1,000 roads (linear in the roads), and the redrawing of one
// road and its four neighbours (independent of the network's size). Breaking long crossing roads at every
// crossing and linking the nodes as generation does (about 250 and 1,000 roads afterwards), and MOVE's repair
// of 10 and 50 roads of the larger grid (the time per road independent of how many). Coordinate labels at every
// junction of about 250 and 1,000 roads.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/network/CoordLabelling.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

struct Network {
    AcDbObjectIdArray roads;
    AcDbObjectId middle;  // a road in the middle of the grid, linked at both ends
};

AcDbObjectId AddRoad(double x1, double y1, double x2, double y2, int index)
{
    AcDbPolyline path;
    path.addVertexAt(0, AcGePoint2d(x1, y1));
    path.addVertexAt(1, AcGePoint2d(x2, y2));
    Zph_Road* pRoad = new Zph_Road();
    pRoad->set(&path);
    pRoad->setNBoardType(index % 2 ? 3 : 1);
    if (index % 7 == 0) pRoad->AddFgDists(0.4, 0.6);
    AcDbObjectId id;
    AddEntToDb(pRoad, id);
    if (index % 10 == 0) {
        VOVOCarGang* pBay = new VOVOCarGang();
        const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        pBay->set(AcGePoint3d(mx + (y1 == y2 ? 0 : 7), my + (y1 == y2 ? 7 : 0), 0), 5.0, 10.0, 5.0, 3.0);
        pBay->setBLeft(1);
        pBay->setRoadIdNew(id);
        AcDbObjectId bayId;
        AddEntToDb(pBay, bayId);
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
        road->addCg(bayId);
    }
    return id;
}

// A new drawing, with the road classes registered.
void FreshDrawing()
{
    acDocManager->reset();
    static bool registered = false;
    if (!registered) {
        Zph_Road::rxInit();
        VOVOCarGang::rxInit();
        VOZph_Coord::rxInit();
        acrxBuildClassHierarchy();
        registered = true;
    }
}

// A fresh drawing with a k × k grid of nodes; every node linked.
Network Grid(int k)
{
    FreshDrawing();
    Network net;
    int index = 0;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i + 1 < k; ++i) {
            net.roads.append(AddRoad(200.0 * i, 200.0 * j, 200.0 * (i + 1), 200.0 * j, index++));
            net.roads.append(AddRoad(200.0 * j, 200.0 * i, 200.0 * j, 200.0 * (i + 1), index++));
            if (j == k / 2 && i == k / 2) net.middle = net.roads.last();
        }
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) LinkRoadsAtPoint(AcGePoint3d(200.0 * i, 200.0 * j, 0), 15.0, 1);
    return net;
}

void Draw(AcDbObjectId id)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return;
    AcGiRecorder rec;
    rec.drawTop(road.object());
    benchmark::DoNotOptimize(rec.primitives().size());
}

int ModelSpaceRoads()
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    return roads.length();
}

int GridSide(int roads)
{
    int k = 2;
    while (2 * k * (k - 1) < roads) ++k;
    return k;
}

void FullRegeneration(benchmark::State& state)
{
    const Network net = Grid(GridSide(int(state.range(0))));
    for (auto _ : state)
        for (const AcDbObjectId& id : net.roads) Draw(id);
    state.SetComplexityN(net.roads.length());
    state.counters["roads"] = net.roads.length();
}
BENCHMARK(FullRegeneration)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void OneRoadAndItsNeighbours(benchmark::State& state)
{
    const Network net = Grid(GridSide(int(state.range(0))));
    RoadEnds ends;
    {
        AcDbObjectPointer<Zph_Road> road(net.middle, AcDb::kForRead);
        ReadRoadEnds(road.object(), ends);
    }
    for (auto _ : state) {
        Draw(net.middle);
        for (const AcDbObjectId& n : ends.link) Draw(n);
    }
    state.counters["roads"] = net.roads.length();
}
BENCHMARK(OneRoadAndItsNeighbours)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// k long roads each way, 200 apart, running 100 past the outermost crossings; generation breaks each of them
// at its crossings and links every node with the reactors off: 2k(k + 1) roads afterwards.
AcDbObjectIdArray Lines(int k)
{
    FreshDrawing();
    AcDbObjectIdArray made;
    const double far = 200.0 * (k - 1) + 100.0;
    for (int i = 0; i < k; ++i) {
        made.append(AddRoad(-100.0, 200.0 * i, far, 200.0 * i, 2 * i));
        made.append(AddRoad(200.0 * i, -100.0, 200.0 * i, far, 2 * i + 1));
    }
    return made;
}

int LineCount(int roads)
{
    int k = 2;
    while (2 * k * (k + 1) < roads) ++k;
    return k;
}

void BreakEveryRoadAndLinkTheNodes(benchmark::State& state)
{
    int roads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const AcDbObjectIdArray made = Lines(LineCount(int(state.range(0))));
        g_Optbook.reactorsEnabled = 0;
        state.ResumeTiming();
        for (const AcDbObjectId& id : made) BreakRoadAtCrossings(id);
        state.PauseTiming();
        g_Optbook.reactorsEnabled = 1;
        roads = ModelSpaceRoads();
        state.ResumeTiming();
    }
    state.counters["roads"] = roads;
    state.SetComplexityN(roads);
}
BENCHMARK(BreakEveryRoadAndLinkTheNodes)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// MOVE's repair in a linked grid of about 1,000 roads: the moved roads leave their nodes and are linked where
// they now lie.
void RelinkAfterMove(benchmark::State& state)
{
    const int moved = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const Network net = Grid(GridSide(1000));
        AcDbObjectIdArray roads;
        for (int i = 0; i < moved; ++i) {
            const AcDbObjectId id = net.roads[(i * 37) % net.roads.length()];
            AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
            road->transformBy(AcGeMatrix3d::translation(AcGeVector3d(30, 30, 0)));
            roads.append(id);
        }
        state.ResumeTiming();
        for (const AcDbObjectId& id : roads) {
            AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
            if (road.openStatus() == Acad::eOk) UnlinkRoadEnd(road.object(), 2);
        }
        for (int i = 0; i < roads.length(); ++i) {
            AcDbObjectIdArray later;
            for (int j = i + 1; j < roads.length(); ++j) later.append(roads[j]);
            RelinkRoadEnds(roads[i], 2, &later);
        }
    }
    state.counters["per_road_ms"] =
        benchmark::Counter(double(moved), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Labelling every junction of the grid once: end points de-duplicated through a point grid and the roads at each
// point found through the road index, so the time grows about with the roads.
void LabelEveryJunction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Network net = Grid(GridSide(int(state.range(0))));
        state.counters["roads"] = net.roads.length();
        state.SetComplexityN(net.roads.length());
        state.ResumeTiming();
        LabelCoordinatesAlongRoad(2, 3.0, 0, 3, 0, 0, 1, 0, 0.0, 1);
    }
}
BENCHMARK(LabelEveryJunction)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(RelinkAfterMove)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
