// The network's nodes: which roads meet at a point, their order around it, linking them, taking a road out of its
// nodes and linking its ends where they now lie.
#include <memory>
#include <utility>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/network/RoadIndex.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

using RoadPointer = AcDbObjectPointer<Zph_Road>;

AcDbObjectId CurrentSpace() { return acdbHostApplicationServices()->workingDatabase()->currentSpaceId(); }

// The roads ending at the point link their corners: each road's left corner to the next counter-clockwise.
void LinkAround(AcDbObjectIdArray& ids, const AcGePoint3d& point, double radius, int useRadius, bool lookUp)
{
    SortRoadsAroundPoint(ids, point);
    const int n = ids.length();
    for (int i = 1; i <= n; ++i) {
        AcDbObjectId a = ids[i - 1], b = ids[i % n];
        if (lookUp) LookupCrossRadiusForRoads(a, b, radius);
        LinkRoadsCorner(a, b, radius, point, useRadius);
    }
}

// Links one end of the road (its start when atStart is set) where it now lies; former are its radii before.
void RelinkEnd(AcDbObjectId roadId, int atStart, const AcGePoint3d& at, const double former[4],
               const AcDbObjectIdArray* pExclude)
{
    AcDbObjectIdArray touching;
    if (!FindRoadsTouchingPoint(at, roadId, touching, pExclude)) return;
    TrimOrExtendRoadToRoad(roadId, atStart, touching[0]);
    const double r = streetnet::kDefaultCornerRadius;
    if (touching.length() == 1) {
        AcDbObjectId x = touching[0], first, second;
        SplitRoadAtPoint(x, at, first, second);
        AcDbObjectId road = roadId;
        if (first.isNull() || second.isNull()) {
            LinkRoadsEndToEnd(road, x, r, at, 0);
            return;
        }
        LinkRoadsCornerAtNearestEnds(roadId, first, 1, r);
        LinkRoadsCornerAtNearestEnds(roadId, second, 1, r);
        // The corners at the T keep the radii the road had there, on both of their sides.
        RoadEnds now;
        {
            RoadPointer pRoad(roadId, AcDb::kForRead);
            if (pRoad.openStatus() != Acad::eOk) return;
            ReadRoadEnds(pRoad.object(), now);
        }
        for (int corner : {LeftCorner(atStart), RightCorner(atStart)}) {
            SetCornerRadiusToNeighbour(roadId, now.link[corner], former[corner]);
            SetCornerRadiusToNeighbour(now.link[corner], roadId, former[corner]);
        }
        return;
    }
    SortRoadsAroundPoint(touching, at);
    const int n = touching.length();
    for (int i = 0; i < n; ++i) {
        AcDbObjectId a = touching[i], b = touching[(i + 1) % n];
        LinkRoadsCorner(a, b, r, at, 0);
    }
}

// A road shorter than the node tolerance reaches the point with one end and another node with its far end; an
// end nearer to such a far end than to the point is that node's, and is linked there only.
void LeaveEndsOfOtherNodes(AcDbObjectIdArray& ids, const AcGePoint3d& point)
{
    std::vector<std::pair<AcDbObjectId, AcGePoint3d>> nearEnds;
    std::vector<AcGePoint3d> farNodes;
    for (const AcDbObjectId& id : ids) {
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        if (!path) continue;
        AcGePoint3d s, e;
        path->getStartPoint(s);
        path->getEndPoint(e);
        const bool startNear = s.distanceTo(point) <= e.distanceTo(point);
        const AcGePoint3d nearEnd = startNear ? s : e, farEnd = startNear ? e : s;
        nearEnds.emplace_back(id, nearEnd);
        if (farEnd.distanceTo(point) < RoadNodeTolerance && farEnd.distanceTo(point) > nearEnd.distanceTo(point))
            farNodes.push_back(farEnd);
    }
    if (farNodes.empty()) return;
    AcDbObjectIdArray kept;
    for (const auto& [id, end] : nearEnds) {
        bool here = true;
        for (const AcGePoint3d& node : farNodes) here = here && end.distanceTo(point) <= end.distanceTo(node);
        if (here) kept.append(id);
    }
    ids = kept;
}

}  // namespace

int FindRoadsEndingAtPoint(AcGePoint3d point, AcDbObjectIdArray& ids)
{
    ids.removeAll();
    AcDbObjectIdArray candidates;
    RoadsNear(point, RoadNodeTolerance, candidates);
    const AcDbObjectId space = CurrentSpace();
    for (const AcDbObjectId& id : candidates) {
        {
            RoadPointer road(id, AcDb::kForRead);
            if (road.openStatus() == Acad::eOk && road->ownerId() != space) continue;
        }
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        if (!path) continue;
        AcGePoint3d s, e;
        path->getStartPoint(s);
        path->getEndPoint(e);
        if (s.distanceTo(point) < RoadNodeTolerance || e.distanceTo(point) < RoadNodeTolerance) ids.append(id);
    }
    return ids.length();
}

int FindRoadsTouchingPoint(AcGePoint3d point, AcDbObjectId roadId, AcDbObjectIdArray& ids,
                           const AcDbObjectIdArray* pExclude)
{
    AcDbObjectIdArray candidates;
    RoadsNear(point, RoadNodeTolerance, candidates);
    AcDbObjectId owner;
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() == Acad::eOk) owner = road->ownerId();
    }
    for (const AcDbObjectId& id : candidates) {
        if (id == roadId) continue;
        {
            RoadPointer road(id, AcDb::kForRead);
            if (road.openStatus() != Acad::eOk || road->ownerId() != owner) continue;
        }
        double width = 0.0;
        if (!GetRoadOuterWidth(id, width)) continue;
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        AcGePoint3d on;
        if (path && path->getClosestPointTo(point, on, false) == Acad::eOk && on.distanceTo(point) < RoadNodeTolerance)
            ids.append(id);
    }
    if (pExclude)
        for (int i = 0; i < ids.length(); ++i)
            if (pExclude->contains(ids[i])) {
                ids.removeAt(i);
                break;
            }
    if (ids.isEmpty()) return 0;
    if (ids.length() >= 2) ids.append(roadId);
    return 1;
}

void SortRoadsAroundPoint(AcDbObjectIdArray& ids, AcGePoint3d point)
{
    std::vector<std::pair<double, AcDbObjectId>> sorted;
    for (const AcDbObjectId& id : ids) {
        std::unique_ptr<AcDbCurve> path = RoadPathCopy(id);
        if (!path) continue;
        double angle = 0.0;
        GetEndDirectionAngle(path.get(), point, angle);
        auto at = sorted.begin();
        while (at != sorted.end() && !(at->first > angle)) ++at;
        sorted.insert(at, {angle, id});
    }
    ids.removeAll();
    for (const auto& entry : sorted) ids.append(entry.second);
}

void LinkRoadsAtPoint(AcGePoint3d point, double radius, int useRadius)
{
    const NetworkEditScope edit;
    AcDbObjectIdArray ids;
    FindRoadsEndingAtPoint(point, ids);
    LeaveEndsOfOtherNodes(ids, point);
    const int n = ids.length();
    if (n == 2) {
        LookupCrossRadiusForRoads(ids[0], ids[1], radius);
        LinkRoadsEndToEnd(ids[0], ids[1], radius, point, useRadius);
    } else if (n > 2) {
        LinkAround(ids, point, radius, useRadius, true);
    }
}

void UnlinkRoadEnd(Zph_Road* pRoad, int which)
{
    const NetworkEditScope edit;
    const AcDbObjectId self = pRoad->objectId();
    RoadEnds e;
    ReadRoadEnds(pRoad, e);
    const bool start = which == 0 || which == 2, end = which == 1 || which == 2;
    for (int atStart : {1, 0}) {
        if (atStart ? !start : !end) continue;
        const AcDbObjectId l = e.link[LeftCorner(atStart)], q = e.link[RightCorner(atStart)];
        const double r = e.radius[LeftCorner(atStart)];
        if (l == q) {
            if (!l.isNull()) ReplaceNeighbourAndRadius(l, self, AcDbObjectId::kNull, r);
            continue;
        }
        ReplaceNeighbourAndRadius(l, self, q, r);
        ReplaceNeighbourAndRadius(q, self, l, r);
        SyncJointRadius(l, q);
    }
    if (start) MergeRoads(e.link[0], e.link[1], 1);
    if (end) MergeRoads(e.link[2], e.link[3], 1);
}

void RelinkRoadEnds(AcDbObjectId roadId, int which, const AcDbObjectIdArray* pExclude)
{
    const NetworkEditScope edit;
    std::unique_ptr<AcDbCurve> path = RoadPathCopy(roadId);
    if (!path) return;
    double former[4] = {0, 0, 0, 0};
    GetRoadCornerRadiiById(roadId, former[0], former[1], former[2], former[3]);
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return;
        UnlinkRoadEnd(road.object(), which);
    }
    AcGePoint3d s, e;
    path->getStartPoint(s);
    path->getEndPoint(e);
    path.reset();
    RoadEnds links;
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return;
        ReadRoadEnds(road.object(), links);
    }
    const bool start = which == 0 || which == 2, end = which == 1 || which == 2;
    for (int atStart : {1, 0}) {
        if (atStart ? !start : !end) continue;
        ReplaceNeighbourId(roadId, links.link[LeftCorner(atStart)], AcDbObjectId::kNull);
        ReplaceNeighbourId(roadId, links.link[RightCorner(atStart)], AcDbObjectId::kNull);
    }
    if (start) RelinkEnd(roadId, 1, s, former, pExclude);
    if (end) RelinkEnd(roadId, 0, e, former, pExclude);
}
