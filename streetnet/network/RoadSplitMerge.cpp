// Changes to the set of roads: crossings, splitting a road in two, merging two into one, trimming or extending an
// end onto another road, breaking a road and what it crosses at every crossing.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadIndex.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeConstants.h"

namespace {

using RoadPointer = AcDbObjectPointer<Zph_Road>;
using CurvePtr = std::unique_ptr<AcDbCurve>;

struct Ends {
    AcGePoint3d s, e;
    explicit Ends(const AcDbCurve* pCurve)
    {
        pCurve->getStartPoint(s);
        pCurve->getEndPoint(e);
    }
};

bool ShareAnEnd(const Ends& a, const Ends& b)
{
    const double tol = streetnet::kCoincidentEnds;
    return a.s.distanceTo(b.s) <= tol || a.s.distanceTo(b.e) <= tol || a.e.distanceTo(b.s) <= tol ||
           a.e.distanceTo(b.e) <= tol;
}

// The crossings of the two curves within their extents, a point dropped when a later one lies within tol.
AcGePoint3dArray Crossings(const AcDbCurve* pA, const AcDbCurve* pB, double tol)
{
    AcGePoint3dArray all, kept;
    pA->intersectWith(pB, AcDb::kOnBothOperands, all);
    for (int i = 0; i < all.length(); ++i) {
        bool later = false;
        for (int j = i + 1; j < all.length() && !later; ++j) later = all[i].distanceTo(all[j]) < tol;
        if (!later) kept.append(all[i]);
    }
    return kept;
}

// The near touch of two paths that do not cross once: B's end that comes within the near-touch distance of A
// gives its projection onto A, else A's own end that comes that close to B.
bool NearTouch(const AcDbCurve* pA, const AcDbCurve* pB, AcGePoint3d& candidate)
{
    const Ends a(pA), b(pB);
    AcGePoint3d ps, pe;
    if (pA->getClosestPointTo(b.s, ps, false) == Acad::eOk && pA->getClosestPointTo(b.e, pe, false) == Acad::eOk) {
        const double ds = ps.distanceTo(b.s), de = pe.distanceTo(b.e);
        if ((ds < de ? ds : de) <= streetnet::kNearTouch) {
            candidate = ds < de ? ps : pe;
            return true;
        }
    }
    if (pB->getClosestPointTo(a.s, ps, false) == Acad::eOk && pB->getClosestPointTo(a.e, pe, false) == Acad::eOk) {
        const double ds = ps.distanceTo(a.s), de = pe.distanceTo(a.e);
        if ((ds < de ? ds : de) <= streetnet::kNearTouch) {
            candidate = ds < de ? a.s : a.e;
            return true;
        }
    }
    return false;
}

bool OpensForWrite(AcDbObjectId id)
{
    RoadPointer road(id, AcDb::kForWrite);
    return road.openStatus() == Acad::eOk;
}

// Every listed road that is not null opens for write (a change to the first is never left half done).
bool AllWritable(std::initializer_list<AcDbObjectId> ids)
{
    for (const AcDbObjectId& id : ids)
        if (!id.isNull() && !OpensForWrite(id)) return false;
    return true;
}

void DeleteCurves(AcDbVoidPtrArray& curves)
{
    for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
    curves.removeAll();
}

// A new road with every value of the source on the path, appended to the current space; null id on failure.
AcDbObjectId AddPart(AcDbObjectId sourceId, const AcDbCurve* pPath)
{
    Zph_Road* pPart = new Zph_Road();
    CopyRoadProperties(pPart, sourceId);
    pPart->set(pPath);
    AcDbObjectId id;
    if (!AddEntToDb(pPart, id)) {
        delete pPart;
        return AcDbObjectId::kNull;
    }
    return id;
}

void SetLinkPair(Zph_Road* pRoad, int atStart, AcDbObjectId left, AcDbObjectId right)
{
    if (atStart) {
        pRoad->setStartLtId(left);
        pRoad->setStartRtId(right);
    } else {
        pRoad->setEndLtId(left);
        pRoad->setEndRtId(right);
    }
}

void SetRadiusPair(Zph_Road* pRoad, int atStart, double left, double right)
{
    if (atStart) {
        pRoad->setDStartLtRadius(left);
        pRoad->setDStartRtRadius(right);
    } else {
        pRoad->setDEndLtRadius(left);
        pRoad->setDEndRtRadius(right);
    }
}

// The plan angle of the direction, in [0, 2π).
double PlanAngleOf(const AcGeVector3d& v) { return CcwAngle(AcGeVector3d(1, 0, 0), v); }

// The two directions differ by no more than the straight-continuation limit, taken round the circle.
bool SameDirection(const AcGeVector3d& a, const AcGeVector3d& b)
{
    const double twoPi = 2.0 * AcGe::kPi;
    double d = std::fabs(PlanAngleOf(a) - PlanAngleOf(b));
    if (d > AcGe::kPi) d = twoPi - d;
    return d <= streetnet::kStraightContinuation;
}

// The first derivative at the curve's start or end (along the curve, not into it).
AcGeVector3d DerivAt(const AcDbCurve* pCurve, int atStart)
{
    AcGeVector3d v;
    AcGePoint3d p;
    atStart ? pCurve->getStartPoint(p) : pCurve->getEndPoint(p);
    pCurve->getFirstDeriv(p, v);
    return v;
}

}  // namespace

int GetRoadCrossPoint(AcDbObjectId roadA, AcDbObjectId roadB, AcGePoint3d& point)
{
    CurvePtr a = RoadPathCopy(roadA), b = RoadPathCopy(roadB);
    if (!a || !b) return 0;
    const AcGePoint3dArray crossings = Crossings(a.get(), b.get(), streetnet::kCoincidentEnds);
    AcGePoint3d candidate;
    if (crossings.length() == 1)
        candidate = crossings[0];
    else if (!NearTouch(a.get(), b.get(), candidate))
        return 0;
    point = candidate;
    return ShareAnEnd(Ends(a.get()), Ends(b.get())) ? 0 : 1;
}

void GetRoadCrossings(Zph_Road* pRoad, AcDbObjectIdArray& ids, AcGePoint3dArray& points)
{
    AcDbCurve* pRaw = nullptr;
    dist_road_getCntPath(pRoad, pRaw);
    CurvePtr path(pRaw);
    AcDbPolyline* pPath = AcDbPolyline::cast(pRaw);
    if (!pPath || pPath->numVerts() < 2 || !(CurveLength(pPath) > 0.0)) return;
    const Ends ends(pPath);
    const AcDbObjectId self = pRoad->objectId(), owner = pRoad->ownerId();
    AcDbExtents extents;
    pPath->getGeomExtents(extents);
    AcDbObjectIdArray candidates;
    RoadsNear(extents, streetnet::kNearTouch, candidates);
    struct Crossing {
        double dist;
        AcDbObjectId id;
        AcGePoint3d point;
    };
    std::vector<Crossing> found;
    for (const AcDbObjectId& id : candidates) {
        if (id == self) continue;
        {
            RoadPointer other(id, AcDb::kForRead);
            if (other.openStatus() != Acad::eOk || other->ownerId() != owner) continue;
        }
        CurvePtr otherPath = RoadPathCopy(id);
        if (!otherPath) continue;
        AcGePoint3dArray at = Crossings(pPath, otherPath.get(), streetnet::kDuplicateCrossing);
        if (at.isEmpty()) {
            AcGePoint3d candidate;
            if (!NearTouch(pPath, otherPath.get(), candidate)) continue;
            at.append(candidate);
        }
        if (ShareAnEnd(ends, Ends(otherPath.get()))) continue;
        for (const AcGePoint3d& pt : at) {
            double d = 0.0;
            AcGePoint3d on;
            if (pPath->getClosestPointTo(pt, on, false) != Acad::eOk || pPath->getDistAtPoint(on, d) != Acad::eOk)
                continue;
            // The same road again at a recorded distance is one crossing; another road there is a crossing of its
            // own (a second road through an existing node).
            bool again = false;
            auto before = found.end();
            for (auto it = found.begin(); it != found.end(); ++it) {
                if (it->dist == d && it->id == id) again = true;
                if (before == found.end() && it->dist > d) before = it;
            }
            if (!again) found.insert(before, {d, id, pt});
        }
    }
    ids.removeAll();
    for (const Crossing& c : found) {
        ids.append(c.id);
        points.append(c.point);
    }
}

void GetRoadCrossingsById(AcDbObjectId roadId, AcDbObjectIdArray& ids, AcGePoint3dArray& points)
{
    RoadPointer road(roadId, AcDb::kForRead);
    if (road.openStatus() == Acad::eOk) GetRoadCrossings(road.object(), ids, points);
}

void SplitRoadAtPoint(AcDbObjectId roadId, AcGePoint3d point, AcDbObjectId& first, AcDbObjectId& second)
{
    const NetworkEditScope edit;
    CurvePtr path = RoadPathCopy(roadId);
    if (!path) return;
    AcGePoint3d on;
    AcDbVoidPtrArray curves;
    if (path->getClosestPointTo(point, on, false) == Acad::eOk) path->getSplitCurves(AcGePoint3dArray{on}, curves);
    path.reset();
    if (curves.length() < 2) {
        DeleteCurves(curves);
        first = AcDbObjectId::kNull;
        second = roadId;
        return;
    }
    AcDbCurve* pFirst = static_cast<AcDbCurve*>(curves[0]);
    AcDbCurve* pSecond = static_cast<AcDbCurve*>(curves[1]);
    const double l1 = CurveLength(pFirst), l2 = CurveLength(pSecond);
    if (l1 < RoadNodeTolerance || l2 < RoadNodeTolerance) {
        // No new road: the stub beyond the point is cut off.
        RoadPointer road(roadId, AcDb::kForWrite);
        if (road.openStatus() == Acad::eOk) road->set(l1 >= l2 ? pFirst : pSecond);
        DeleteCurves(curves);
        first = AcDbObjectId::kNull;
        second = roadId;
        return;
    }
    RoadEnds r;
    AcDbObjectIdArray bays;
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() == Acad::eOk) ReadRoadEnds(road.object(), r);
    }
    if (!AllWritable({roadId, r.link[0], r.link[1], r.link[2], r.link[3]})) {
        acutPrintf(L"\n失败");
        DeleteCurves(curves);
        return;
    }
    {
        RoadPointer road(roadId, AcDb::kForWrite);
        road->getCg(bays);
        for (int atStart : {1, 0}) SetLinkPair(road.object(), atStart, AcDbObjectId::kNull, AcDbObjectId::kNull);
    }
    first = AddPart(roadId, pFirst);
    second = AddPart(roadId, pSecond);
    DeleteCurves(curves);
    DeleteEnt(roadId);
    {
        RoadPointer part(second, AcDb::kForWrite);
        if (part.openStatus() == Acad::eOk) {
            part->setCgIds(bays);
            SetLinkPair(part.object(), 0, r.link[2], r.link[3]);
            SetRadiusPair(part.object(), 0, r.radius[2], r.radius[3]);
            SetLinkPair(part.object(), 1, first, first);
        }
    }
    ReplaceNeighbourAndRadius(r.link[2], roadId, second, r.radius[2]);
    ReplaceNeighbourAndRadius(r.link[3], roadId, second, r.radius[3]);
    {
        RoadPointer part(first, AcDb::kForWrite);
        if (part.openStatus() == Acad::eOk) {
            part->setCgIds(bays);
            SetLinkPair(part.object(), 1, r.link[0], r.link[1]);
            SetRadiusPair(part.object(), 1, r.radius[0], r.radius[1]);
            SetLinkPair(part.object(), 0, second, second);
        }
    }
    ReplaceNeighbourAndRadius(r.link[0], roadId, first, r.radius[0]);
    ReplaceNeighbourAndRadius(r.link[1], roadId, first, r.radius[1]);
    // Each bay ends on the part it lies along (the second when both would take it).
    for (const AcDbObjectId& bayId : bays) {
        AcDbObjectPointer<VOVOCarGang> bay(bayId, AcDb::kForWrite);
        if (bay.openStatus() != Acad::eOk) continue;
        bay->setRoadIdNew(first);
        bay->setRoadIdNew(second);
    }
}

int MergeRoads(AcDbObjectId roadA, AcDbObjectId roadB, int check)
{
    const NetworkEditScope edit;
    if (roadA == roadB) return 0;
    RoadEnds ea, eb;
    {
        RoadPointer a(roadA, AcDb::kForRead);
        if (a.openStatus() != Acad::eOk) return 0;
        ReadRoadEnds(a.object(), ea);
    }
    {
        RoadPointer b(roadB, AcDb::kForRead);
        if (b.openStatus() != Acad::eOk) return 0;
        ReadRoadEnds(b.object(), eb);
    }
    CurvePtr pathA = RoadPathCopy(roadA), pathB = RoadPathCopy(roadB);
    if (!pathA || !pathB) return 0;
    AcDbPolyline* pa = AcDbPolyline::cast(pathA.get());
    AcDbPolyline* pb = AcDbPolyline::cast(pathB.get());
    if (!pa || !pb) return 0;
    const Ends a(pa), b(pb);
    struct Pair {
        int aStart, bStart;
        double d;
    };
    const Pair pairs[] = {{1, 1, a.s.distanceTo(b.s)},
                          {1, 0, a.s.distanceTo(b.e)},
                          {0, 1, a.e.distanceTo(b.s)},
                          {0, 0, a.e.distanceTo(b.e)}};
    Pair meet = pairs[0];
    for (const Pair& p : pairs)
        if (p.d < meet.d) meet = p;
    if (check) {
        const AcDbObjectId l = ea.link[LeftCorner(meet.aStart)], r = ea.link[RightCorner(meet.aStart)];
        if (l != r || !(l == roadB || l.isNull())) return 0;
        AcGeVector3d da = DerivAt(pa, meet.aStart), db = DerivAt(pb, meet.bStart);
        if (meet.aStart == meet.bStart) db = -db;
        if (!SameDirection(da, db)) return 0;
    }
    // B's far end hands its links over to A's new end.
    const int far = meet.bStart ? 0 : 1;
    const AcDbObjectId farLeft = eb.link[LeftCorner(far)], farRight = eb.link[RightCorner(far)];
    if (!AllWritable({roadA, roadB, farLeft, farRight})) return 0;
    AcGePoint3dArray va, vb;
    AcGeDoubleArray ba, bb;
    GetEntVertPntsAndBlgs(pa, va, ba);
    GetEntVertPntsAndBlgs(pb, vb, bb);
    pathA.reset();
    pathB.reset();
    if (meet.aStart) {
        if (meet.bStart) ReVerse(vb, bb);
        vb.append(va);
        bb.append(ba);
        va = vb;
        ba = bb;
    } else {
        if (!meet.bStart) ReVerse(vb, bb);
        va.append(vb);
        ba.append(bb);
    }
    AcDbPolyline* pMerged = nullptr;
    DrawPolyline(va, ba, pMerged);
    std::unique_ptr<AcDbPolyline> merged(pMerged);
    AcDbObjectIdArray bays, bBays;
    {
        RoadPointer road(roadA, AcDb::kForWrite);
        if (road.openStatus() != Acad::eOk) return 0;
        road->set(merged.get());
        road->getCg(bays);
    }
    {
        RoadPointer road(roadB, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return 0;
        road->getCg(bBays);
    }
    const int enabled = g_Optbook.reactorsEnabled;
    g_Optbook.reactorsEnabled = 0;
    {
        // B goes naming no road, so nothing of its joints survives it.
        RoadPointer road(roadB, AcDb::kForWrite);
        if (road.openStatus() == Acad::eOk) {
            RoadEnds none;
            ReadRoadEnds(road.object(), none);
            for (AcDbObjectId& link : none.link) link = AcDbObjectId::kNull;
            WriteRoadEnds(road.object(), none);
        }
    }
    DeleteEnt(roadB);
    ReplaceNeighbourAndRadius(farLeft, roadB, roadA, eb.radius[LeftCorner(far)]);
    ReplaceNeighbourAndRadius(farRight, roadB, roadA, eb.radius[RightCorner(far)]);
    const int newEnd = meet.aStart;
    ea.link[LeftCorner(newEnd)] = farLeft == roadB ? roadA : farLeft;
    ea.link[RightCorner(newEnd)] = farRight == roadB ? roadA : farRight;
    ea.radius[LeftCorner(newEnd)] = eb.radius[LeftCorner(far)];
    ea.radius[RightCorner(newEnd)] = eb.radius[RightCorner(far)];
    ea.joint[newEnd ? 0 : 1] = eb.joint[far ? 0 : 1];
    for (const AcDbObjectId& id : bBays)
        if (!bays.contains(id)) bays.append(id);
    {
        RoadPointer road(roadA, AcDb::kForWrite);
        if (road.openStatus() == Acad::eOk) {
            RoadEnds now;
            ReadRoadEnds(road.object(), now);
            for (int c = 0; c < 4; ++c) now.link[c] = ea.link[c], now.radius[c] = ea.radius[c];
            now.joint[newEnd ? 0 : 1] = ea.joint[newEnd ? 0 : 1];
            WriteRoadEnds(road.object(), now);
            road->setCgIds(bays);
        }
    }
    for (const AcDbObjectId& id : bays) {
        AcDbObjectPointer<VOVOCarGang> bay(id, AcDb::kForWrite);
        if (bay.openStatus() == Acad::eOk) bay->setRoadId(roadA);
    }
    CleanRoadPath(roadA);
    g_Optbook.reactorsEnabled = enabled;
    return 1;
}

void TrimOrExtendRoadToRoad(AcDbObjectId roadId, int atStart, AcDbObjectId targetId)
{
    CurvePtr path = RoadPathCopy(roadId), target = RoadPathCopy(targetId);
    if (!path || !target) return;
    AcDbPolyline* pPath = AcDbPolyline::cast(path.get());
    if (!pPath) return;
    const Ends ends(pPath);
    const AcGePoint3d end = atStart ? ends.s : ends.e;
    AcGePoint3d onTarget = end;
    target->getClosestPointTo(end, onTarget, false);
    const AcGePoint3dArray crossings = Crossings(pPath, target.get(), streetnet::kCoincidentEnds);
    std::unique_ptr<AcDbCurve> kept;
    if (crossings.length() == 1) {
        AcDbVoidPtrArray curves;
        pPath->getSplitCurves(AcGePoint3dArray{crossings[0]}, curves);
        if (curves.length() == 2) {
            const int keep = atStart ? 1 : 0;
            kept.reset(static_cast<AcDbCurve*>(curves[keep]));
            curves.removeAt(keep);
        }
        DeleteCurves(curves);
    } else {
        const unsigned int at = atStart ? 0 : pPath->numVerts() - 1;
        pPath->setPointAt(at, AcGePoint2d(onTarget.x, onTarget.y));
    }
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->set(kept ? kept.get() : pPath);
}

void BreakRoadAtCrossings(AcDbObjectId roadId)
{
    const NetworkEditScope edit;
    CurvePtr path = RoadPathCopy(roadId);
    if (!path) return;
    AcGePoint3dArray nodes;
    const Ends ends(path.get());
    path.reset();
    auto addNode = [&nodes](const AcGePoint3d& p) {
        for (const AcGePoint3d& q : nodes)
            if (q.isEqualTo(p)) return;
        nodes.append(p);
    };
    addNode(ends.s);
    addNode(ends.e);
    AcDbObjectIdArray ids;
    AcGePoint3dArray points;
    GetRoadCrossingsById(roadId, ids, points);
    for (int i = 0; i < ids.length(); ++i) {
        if (ids[i] == roadId) continue;
        AcDbObjectId first, second;
        const AcDbObjectId crossed = ids[i];
        SplitRoadAtPoint(crossed, points[i], first, second);
        for (int j = i + 1; j < ids.length(); ++j)
            if (ids[j] == crossed) ids[j] = second;
    }
    AcDbObjectId current = roadId;
    for (const AcGePoint3d& p : points) {
        addNode(p);
        AcDbObjectId first, second;
        SplitRoadAtPoint(current, p, first, second);
        current = second;
    }
    actrTransactionManager->flushGraphics();
    for (int i = 1; i < nodes.length();) {
        if (nodes[i].distanceTo(nodes[i - 1]) < RoadNodeTolerance)
            nodes.removeAt(i);
        else
            ++i;
    }
    acedSetStatusBarProgressMeter(L"正在处理倒角", 0, nodes.length());
    for (int i = 0; i < nodes.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        LinkRoadsAtPoint(nodes[i], streetnet::kDefaultCornerRadius, 1);
    }
    acedRestoreStatusBar();
}

void CleanRoadPath(AcDbObjectId roadId)
{
    CurvePtr path = RoadPathCopy(roadId);
    AcDbPolyline* pPline = path ? AcDbPolyline::cast(path.get()) : nullptr;
    if (!pPline) return;
    const unsigned int before = pPline->numVerts();
    dist_cur_removeSamePt(pPline);
    if (pPline->numVerts() == before) return;
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->set(pPline);
}
