// Road networks on a square grid of nodes 200 apart, every node linked (corners filleted, joints at the
// border), two- and four-board roads alternating, a bus bay on every tenth road and a belt opening on every
// seventh: a full regeneration of about 250 and 1,000 roads (linear in the roads), and the redrawing of one
// road and its four neighbours (independent of the network's size).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "base/entity/EntityOps.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "entities/RoadLinks.h"
#include "entities/RoadNetwork.h"
#include "entities/VOVOCarGang.h"
#include "entities/Zph_Road.h"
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

// A fresh drawing with a k × k grid of nodes; every node linked.
Network Grid(int k)
{
    acDocManager->reset();
    static bool registered = false;
    if (!registered) {
        Zph_Road::rxInit();
        VOVOCarGang::rxInit();
        acrxBuildClassHierarchy();
        registered = true;
    }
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

}  // namespace
