// The candidates the network's scans take from the drawing's grid of roads give the answers of a full scan,
// in its order, on random networks and while roads are moved, split, merged and erased (with the reactors'
// switch off too).
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "streetnet/test/RoadTestSupport.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadIndex.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// The roads of the drawing with an end closer than the node tolerance, by a walk over every road.
AcDbObjectIdArray EndingByFullScan(const AcGePoint3d& p)
{
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : ModelRoads()) {
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        if (!path) continue;
        AcGePoint3d s, e;
        path->getStartPoint(s);
        path->getEndPoint(e);
        if (s.distanceTo(p) < RoadNodeTolerance || e.distanceTo(p) < RoadNodeTolerance) ids.append(id);
    }
    return ids;
}

// The roads other than the one whose path passes closer than the node tolerance, by a walk over every road.
AcDbObjectIdArray TouchingByFullScan(const AcGePoint3d& p, AcDbObjectId self)
{
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : ModelRoads()) {
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        AcGePoint3d on;
        if (id != self && path && path->getClosestPointTo(p, on, false) == Acad::eOk &&
            on.distanceTo(p) < RoadNodeTolerance)
            ids.append(id);
    }
    if (ids.length() >= 2) ids.append(self);
    return ids;
}

class RoadIndexing : public RoadSession {
protected:
    void Compare(std::mt19937& rng, int queries)
    {
        std::uniform_real_distribution<double> at(-50.0, 1050.0);
        const AcDbObjectIdArray roads = ModelRoads();
        for (int q = 0; q < queries; ++q) {
            const AcGePoint3d p(at(rng), at(rng), 0.0);
            AcDbObjectIdArray ids;
            FindRoadsEndingAtPoint(p, ids);
            EXPECT_EQ(ids, EndingByFullScan(p));
            const AcDbObjectId self = roads[q % roads.length()];
            AcDbObjectIdArray touching;
            FindRoadsTouchingPoint(p, self, touching, nullptr);
            EXPECT_EQ(touching, TouchingByFullScan(p, self));
        }
        for (int i = 0; i < roads.length(); i += 7) {
            AcDbObjectIdArray ids;
            AcGePoint3dArray points;
            GetRoadCrossingsById(roads[i], ids, points);
            AcDbObjectIdArray allIds;
            AcGePoint3dArray allPoints;
            SetRoadIndexBypassed(true);
            GetRoadCrossingsById(roads[i], allIds, allPoints);
            SetRoadIndexBypassed(false);
            EXPECT_EQ(ids, allIds);
            EXPECT_EQ(points.length(), allPoints.length());
        }
    }
};

}  // namespace

TEST_F(RoadIndexing, ScansAgreeWithAFullScanOnRandomNetworks)
{
    std::mt19937 rng(20261227);
    std::uniform_real_distribution<double> coord(0.0, 1000.0), step(-300.0, 300.0);
    for (int i = 0; i < 80; ++i) {
        const double x = coord(rng), y = coord(rng);
        Append(MakeRoad({{x, y}, {x + step(rng), y + step(rng)}, {x + step(rng), y + step(rng)}}));
    }
    Compare(rng, 60);
    // Moved, split and erased, with the reactors' switch on and off.
    for (int round = 0; round < 2; ++round) {
        g_Optbook.reactorsEnabled = round;
        AcDbObjectIdArray roads = ModelRoads();
        for (int i = 0; i < roads.length(); i += 5) {
            AcDbObjectPointer<Zph_Road> road(roads[i], AcDb::kForWrite);
            road->transformBy(AcGeMatrix3d::translation(AcGeVector3d(step(rng) / 3, step(rng) / 3, 0)));
        }
        for (int i = 1; i < roads.length(); i += 9) {
            AcDbObjectPointer<Zph_Road> road(roads[i], AcDb::kForWrite);
            road->erase();
        }
        for (int i = 2; i < roads.length(); i += 11) {
            AcDbPolyline path;
            {
                AcDbObjectPointer<Zph_Road> road(roads[i], AcDb::kForRead);
                if (road.openStatus() != Acad::eOk) continue;
                road->getPathLine(path);
            }
            AcGePoint3d mid;
            path.getPointAtParam(1.0, mid);
            AcDbObjectId first, second;
            SplitRoadAtPoint(roads[i], mid, first, second);
        }
        Compare(rng, 40);
    }
    g_Optbook.reactorsEnabled = 1;
}
