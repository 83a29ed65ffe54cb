/*
 * Keeps the links, radii and arc flags at the ends of roads, and makes, changes and looks them up.
 * The operations that link two roads follow one path: copy both centre paths, pick an end of each,
 * test that both roads open for write, change the first and close it, then change the second. If
 * the second fails to open, Undo puts the first back. An end whose two links name the same
 * neighbour is a joint with a radius of its own, and the functions that set radii by neighbour
 * depend on that. Edits that search for a neighbour read the ends into a RoadEnds and write only
 * the matching corners.
 */
#include "streetnet/network/RoadLinks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/settings/DistOptbook.h"
#include "streetnet/core/RoadFillets.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

using RoadPointer = AcDbObjectPointer<Zph_Road>;
using CurvePtr = std::unique_ptr<AcDbCurve>;

// 1 when the curve's start is strictly nearer to the point than its end.
int StartNearer(const AcDbCurve* pCurve, const AcGePoint3d& point)
{
    AcGePoint3d s, e;
    pCurve->getStartPoint(s);
    pCurve->getEndPoint(e);
    // The comparison is strict, so equal distances give 0, the end. A closed path, whose start and
    // end coincide, therefore counts as met at its end.
    return s.distanceTo(point) < e.distanceTo(point) ? 1 : 0;
}

// Opens the road and closes it again on return, so that a caller can give up before anything has
// changed. The answer holds for that moment only, which is why the link operations still test each
// later open.
bool OpensForWrite(AcDbObjectId roadId)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    return road.openStatus() == Acad::eOk;
}

// The first road's state before a link, put back when the second cannot take its half.
class Undo {
public:
    explicit Undo(AcDbObjectId roadId) : m_id(roadId) {}
    void remember(const Zph_Road* pRoad) { ReadRoadEnds(pRoad, m_ends); }
    // Opens the road anew, so the caller must have closed its own pointer first; the inner blocks
    // around the first road's changes see to that. Without an earlier remember it would write null
    // links and zero radii.
    void restore() const
    {
        RoadPointer road(m_id, AcDb::kForWrite);
        if (road.openStatus() == Acad::eOk) WriteRoadEnds(road.object(), m_ends);
    }

private:
    AcDbObjectId m_id;
    RoadEnds m_ends;
};

// A corner outside 0 to 3 changes nothing, here and in the two setters below.
void SetLink(Zph_Road* pRoad, int corner, AcDbObjectId id)
{
    switch (corner) {
        case 0: pRoad->setStartLtId(id); break;
        case 1: pRoad->setStartRtId(id); break;
        case 2: pRoad->setEndLtId(id); break;
        case 3: pRoad->setEndRtId(id); break;
        default: break;
    }
}

void SetRadius(Zph_Road* pRoad, int corner, double radius)
{
    switch (corner) {
        case 0: pRoad->setDStartLtRadius(radius); break;
        case 1: pRoad->setDStartRtRadius(radius); break;
        case 2: pRoad->setDEndLtRadius(radius); break;
        case 3: pRoad->setDEndRtRadius(radius); break;
        default: break;
    }
}

void SetArc(Zph_Road* pRoad, int corner, int flag)
{
    switch (corner) {
        case 0: pRoad->setBStartLtArc(flag); break;
        case 1: pRoad->setBStartRtArc(flag); break;
        case 2: pRoad->setBEndLtArc(flag); break;
        case 3: pRoad->setBEndRtArc(flag); break;
        default: break;
    }
}

void SetJoint(Zph_Road* pRoad, int atStart, double radius)
{
    atStart ? pRoad->setDStartRadius(radius) : pRoad->setDEndRadius(radius);
}

double Joint(const Zph_Road* pRoad, int atStart)
{
    double r = 0.0;
    atStart ? pRoad->dStartRadius(r) : pRoad->dEndRadius(r);
    return r;
}

// Both links of one end name the neighbour.
void JoinEnd(Zph_Road* pRoad, int atStart, AcDbObjectId neighbour)
{
    SetLink(pRoad, LeftCorner(atStart), neighbour);
    SetLink(pRoad, RightCorner(atStart), neighbour);
}

}  // namespace

void ReadRoadEnds(const Zph_Road* pRoad, RoadEnds& e)
{
    GetRoadNeighbourIds(pRoad, e.link[0], e.link[1], e.link[2], e.link[3]);
    GetRoadCornerRadii(pRoad, e.radius[0], e.radius[1], e.radius[2], e.radius[3]);
    pRoad->bStartLtArc(e.arc[0]);
    pRoad->bStartRtArc(e.arc[1]);
    pRoad->bEndLtArc(e.arc[2]);
    pRoad->bEndRtArc(e.arc[3]);
    pRoad->dStartRadius(e.joint[0]);
    pRoad->dEndRadius(e.joint[1]);
}

// Index c means the same corner in all three arrays, while joint[0] belongs to the start and
// joint[1] to the end, as ReadRoadEnds fills them.
void WriteRoadEnds(Zph_Road* pRoad, const RoadEnds& e)
{
    for (int c = 0; c < 4; ++c) {
        SetLink(pRoad, c, e.link[c]);
        SetRadius(pRoad, c, e.radius[c]);
        SetArc(pRoad, c, e.arc[c]);
    }
    pRoad->setDStartRadius(e.joint[0]);
    pRoad->setDEndRadius(e.joint[1]);
}

int GetRoadNeighbourIds(const Zph_Road* pRoad, AcDbObjectId& startLt, AcDbObjectId& startRt, AcDbObjectId& endLt,
                        AcDbObjectId& endRt)
{
    pRoad->startLtId(startLt);
    pRoad->startRtId(startRt);
    pRoad->endLtId(endLt);
    pRoad->endRtId(endRt);
    return 1;
}

// Answers 0 with the four ids untouched when the road cannot be opened, so test the result before
// using them.
int GetRoadNeighbourIdsById(AcDbObjectId roadId, AcDbObjectId& startLt, AcDbObjectId& startRt, AcDbObjectId& endLt,
                            AcDbObjectId& endRt)
{
    RoadPointer road(roadId, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return 0;
    return GetRoadNeighbourIds(road.object(), startLt, startRt, endLt, endRt);
}

void GetRoadCornerRadii(const Zph_Road* pRoad, double& startLt, double& startRt, double& endLt, double& endRt)
{
    pRoad->dStartLtRadius(startLt);
    pRoad->dStartRtRadius(startRt);
    pRoad->dEndLtRadius(endLt);
    pRoad->dEndRtRadius(endRt);
}

// Gives no sign of failure: the radii keep the caller's values when the road cannot be opened, so
// they need a value beforehand, as LinkRoadsCorner gives them.
void GetRoadCornerRadiiById(AcDbObjectId roadId, double& startLt, double& startRt, double& endLt, double& endRt)
{
    RoadPointer road(roadId, AcDb::kForRead);
    if (road.openStatus() == Acad::eOk) GetRoadCornerRadii(road.object(), startLt, startRt, endLt, endRt);
}

void SetRoadNeighbourId(AcDbObjectId roadId, AcDbObjectId neighbourId, int corner)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) SetLink(road.object(), corner, neighbourId);
}

// Changes each corner that names the old neighbour, so a joint changes both its links in one call.
// A null new id frees the corner; a null old id would match every free corner.
Acad::ErrorStatus ReplaceNeighbourId(AcDbObjectId roadId, AcDbObjectId oldId, AcDbObjectId newId)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() != Acad::eOk) return road.openStatus();
    RoadEnds e;
    ReadRoadEnds(road.object(), e);
    for (int c = 0; c < 4; ++c)
        if (e.link[c] == oldId) SetLink(road.object(), c, newId);
    // Closed by hand rather than by the pointer's destructor, so that the caller gets the status
    // of the close as well.
    return road.close();
}

// The radius goes only to corners whose link is replaced. Joint radii stay, even when both links
// of an end change.
void ReplaceNeighbourAndRadius(AcDbObjectId roadId, AcDbObjectId oldId, AcDbObjectId newId, double radius)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() != Acad::eOk) return;
    RoadEnds e;
    ReadRoadEnds(road.object(), e);
    for (int c = 0; c < 4; ++c)
        if (e.link[c] == oldId) {
            SetLink(road.object(), c, newId);
            SetRadius(road.object(), c, radius);
        }
}

void CopyRoadProperties(Zph_Road* pNewRoad, AcDbObjectId sourceId)
{
    RoadPointer source(sourceId, AcDb::kForRead);
    if (source.openStatus() == Acad::eOk) pNewRoad->copyFrom(source.object());
}

void ReplaceIdInArray(AcDbObjectIdArray& ids, AcDbObjectId oldId, AcDbObjectId newId)
{
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i] == oldId) ids[i] = newId;
}

void LinkRoadsEndToEnd(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius, AcGePoint3d point, int useRadius)
{
    const NetworkEditScope edit;
    // The path copies are taken before any road is opened for write, and they outlive the closed
    // roads, so the ends can be chosen without holding either road open.
    CurvePtr pathA = RoadPathCopy(roadA);
    if (!pathA) return;
    CurvePtr pathB = RoadPathCopy(roadB);
    if (!pathB) return;
    const int aStart = StartNearer(pathA.get(), point), bStart = StartNearer(pathB.get(), point);
    // Both roads are tested before the first is changed, so a locked or erased road normally ends
    // the operation with nothing to undo.
    if (!OpensForWrite(roadA) || !OpensForWrite(roadB)) return;
    Undo undo(roadA);
    double aJoint = radius;
    {
        RoadPointer a(roadA, AcDb::kForWrite);
        if (a.openStatus() != Acad::eOk) return;
        undo.remember(a.object());
        // The joint radius is read before it may be overwritten, because B takes it when useRadius
        // is 0. With 8 at A's joint and a radius of 15, useRadius 0 leaves A at 8 and gives B 8;
        // useRadius 1 gives both 15.
        aJoint = Joint(a.object(), aStart);
        if (useRadius) SetJoint(a.object(), aStart, radius);
        JoinEnd(a.object(), aStart, roadB);
    }
    RoadPointer b(roadB, AcDb::kForWrite);
    if (b.openStatus() != Acad::eOk) {
        // A was closed at the end of its block, so it can be opened again here to take back its
        // old links.
        undo.restore();
        return;
    }
    SetJoint(b.object(), bStart, useRadius ? radius : aJoint);
    JoinEnd(b.object(), bStart, roadA);
}

// Seen looking into the roads, A's left side faces the next road counter-clockwise, whose right
// side faces A. If A starts at the point and B ends there, A's corner 0 gets B and B's corner 3
// gets A.
void LinkRoadsCorner(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius, AcGePoint3d point, int useRadius)
{
    const NetworkEditScope edit;
    CurvePtr pathA = RoadPathCopy(roadA), pathB = RoadPathCopy(roadB);
    if (!pathA || !pathB) return;
    const int aStart = StartNearer(pathA.get(), point), bStart = StartNearer(pathB.get(), point);
    if (!OpensForWrite(roadA) || !OpensForWrite(roadB)) return;
    double ra[4] = {0, 0, 0, 0};
    // Read ahead of the change, for B's corner when useRadius is 0. With 12 at A's corner 0, B's
    // corner then gets 12 too.
    GetRoadCornerRadiiById(roadA, ra[0], ra[1], ra[2], ra[3]);
    Undo undo(roadA);
    {
        RoadPointer a(roadA, AcDb::kForWrite);
        if (a.openStatus() != Acad::eOk) return;
        undo.remember(a.object());
        SetLink(a.object(), LeftCorner(aStart), roadB);
        if (useRadius) SetRadius(a.object(), LeftCorner(aStart), radius);
    }
    RoadPointer b(roadB, AcDb::kForWrite);
    if (b.openStatus() != Acad::eOk) {
        undo.restore();
        return;
    }
    SetLink(b.object(), RightCorner(bStart), roadA);
    SetRadius(b.object(), RightCorner(bStart), useRadius ? radius : ra[LeftCorner(aStart)]);
}

void LinkRoadsEndToEndAtNearestEnds(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius)
{
    const NetworkEditScope edit;
    CurvePtr pathA = RoadPathCopy(roadA), pathB = RoadPathCopy(roadB);
    if (!pathA || !pathB) return;
    int aStart = 0, bStart = 0;
    // No point is given here; the closest pair of ends decides, however far apart the two are.
    FindNearestEnds(pathA.get(), pathB.get(), aStart, bStart);
    if (!OpensForWrite(roadA) || !OpensForWrite(roadB)) return;
    Undo undo(roadA);
    {
        RoadPointer a(roadA, AcDb::kForWrite);
        if (a.openStatus() != Acad::eOk) return;
        undo.remember(a.object());
        SetJoint(a.object(), aStart, radius);
        JoinEnd(a.object(), aStart, roadB);
    }
    RoadPointer b(roadB, AcDb::kForWrite);
    if (b.openStatus() != Acad::eOk) {
        undo.restore();
        return;
    }
    SetJoint(b.object(), bStart, radius);
    JoinEnd(b.object(), bStart, roadA);
}

void LinkRoadsCornerAtNearestEnds(AcDbObjectId roadA, AcDbObjectId roadB, int orderByTurn, double radius)
{
    const NetworkEditScope edit;
    CurvePtr pathA = RoadPathCopy(roadA), pathB = RoadPathCopy(roadB);
    if (!pathA || !pathB) return;
    int aStart = 0, bStart = 0;
    FindNearestEnds(pathA.get(), pathB.get(), aStart, bStart);
    AcDbObjectId first = roadA, second = roadB;
    if (orderByTurn) {
        AcDbPolyline* pa = AcDbPolyline::cast(pathA.get());
        AcDbPolyline* pb = AcDbPolyline::cast(pathB.get());
        int swapped = 0;
        // Turn order is worked out only for two polylines; other curves stay in the order given.
        // Below, aStart is read as the end of first and bStart as the end of second, so the flags
        // and the ids must agree in order.
        if (pa && pb) OrderEdgesByTurn(pa, pb, aStart, bStart, swapped);
        if (swapped) std::swap(first, second);
    }
    if (!OpensForWrite(first) || !OpensForWrite(second)) return;
    Undo undo(first);
    {
        RoadPointer a(first, AcDb::kForWrite);
        if (a.openStatus() != Acad::eOk) return;
        undo.remember(a.object());
        SetLink(a.object(), LeftCorner(aStart), second);
        SetRadius(a.object(), LeftCorner(aStart), radius);
    }
    RoadPointer b(second, AcDb::kForWrite);
    if (b.openStatus() != Acad::eOk) {
        undo.restore();
        return;
    }
    // The counterpart of the first road's left corner. Changing one of the two lines without the
    // other would leave a link that only one road knows of.
    SetLink(b.object(), RightCorner(bStart), first);
    SetRadius(b.object(), RightCorner(bStart), radius);
}

// A is read and closed before B is opened for write, so the two are not held open together.
void SyncJointRadius(AcDbObjectId roadA, AcDbObjectId roadB)
{
    RoadEnds a, b;
    {
        RoadPointer road(roadA, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return;
        ReadRoadEnds(road.object(), a);
    }
    RoadPointer road(roadB, AcDb::kForWrite);
    if (road.openStatus() != Acad::eOk) return;
    ReadRoadEnds(road.object(), b);
    for (int aStart : {1, 0}) {
        // Only an end with both links naming B is a joint; a single link is a corner, whose radius
        // is not a joint radius.
        if (a.link[LeftCorner(aStart)] != roadB || a.link[RightCorner(aStart)] != roadB) continue;
        const double r = a.joint[aStart ? 0 : 1];
        // B's side must be a joint with A as well, otherwise B stays as it is. B's start is tried
        // before its end.
        if (b.link[0] == roadA && b.link[1] == roadA)
            road->setDStartRadius(r);
        else if (b.link[2] == roadA && b.link[3] == roadA)
            road->setDEndRadius(r);
        return;
    }
}

void SetCornerRadiusToNeighbour(AcDbObjectId roadId, AcDbObjectId neighbourId, double radius)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() != Acad::eOk) return;
    RoadEnds e;
    ReadRoadEnds(road.object(), e);
    // Both ends are looked at, since a neighbour can meet the road at each. With links B, B, C,
    // null, neighbour B sets the start's joint radius, and neighbour C sets the radius of corner 2
    // only.
    for (int atStart : {1, 0}) {
        const int l = LeftCorner(atStart), r = RightCorner(atStart);
        if (e.link[l] == neighbourId && e.link[r] == neighbourId) {
            SetJoint(road.object(), atStart, radius);
            continue;
        }
        for (int c : {l, r})
            if (e.link[c] == neighbourId) SetRadius(road.object(), c, radius);
    }
}

void SetCornerArcToNeighbour(AcDbObjectId roadId, AcDbObjectId neighbourId, int arcFlag)
{
    RoadPointer road(roadId, AcDb::kForWrite);
    if (road.openStatus() != Acad::eOk) return;
    RoadEnds e;
    ReadRoadEnds(road.object(), e);
    // Unlike the radius, the arc flag has no separate value for a joint, so both corners of a
    // joint get it.
    for (int c = 0; c < 4; ++c)
        if (e.link[c] == neighbourId) SetArc(road.object(), c, arcFlag);
}

void SetAllCornersArc(int arcFlag)
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    for (const AcDbObjectId& id : roads) {
        RoadPointer road(id, AcDb::kForWrite);
        if (road.openStatus() != Acad::eOk) continue;
        RoadEnds e;
        ReadRoadEnds(road.object(), e);
        // Free corners keep their flag. Roads that cannot be opened are passed over and the rest
        // still change.
        for (int c = 0; c < 4; ++c)
            if (!e.link[c].isNull()) SetArc(road.object(), c, arcFlag);
    }
}

int LookupCrossRadius(double width1, double width2, double& radius)
{
    const auto& rows = g_Optbook.roadDefaults;
    if (rows.GetSize() == 0) return 0;
    const double larger = std::max(width1, width2), smaller = std::min(width1, width2);
    // The walk from the last row takes the first one both widths reach, so thresholds should rise
    // down the table. With rows (10, 5) radius 10, (20, 10) radius 15 and (40, 20) radius 25,
    // widths 15 and 30 fail the last row, as 30 is below 40, and get 15 from the middle one.
    for (int i = int(rows.GetSize()) - 1; i >= 0; --i) {
        const RoadDefaultAtt& row = rows[i];
        if (larger >= row.rowWidth && smaller >= row.columnWidth) {
            radius = row.radius;
            return 1;
        }
    }
    // Widths below every row still get a radius, that of the first row: 8 and 4 give 10 in the
    // same table.
    radius = rows[0].radius;
    return 1;
}

int GetRoadOuterWidth(AcDbObjectId roadId, double& width)
{
    RoadPointer road(roadId, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return 0;
    double leftXc, rightXc, leftRx, rightRx;
    road->GetRoadWidth(leftXc, rightXc, leftRx, rightRx);
    // Each side's distance is measured from the road's centre line, so their sum is the full
    // width.
    width = leftRx + rightRx;
    return 1;
}

int LookupCrossRadiusForRoads(AcDbObjectId roadA, AcDbObjectId roadB, double& radius)
{
    double wa = 0.0, wb = 0.0;
    // Answers 0 for a road that cannot be opened as well as for an empty table, and leaves the
    // radius alone in both cases.
    if (!GetRoadOuterWidth(roadA, wa) || !GetRoadOuterWidth(roadB, wb)) return 0;
    return LookupCrossRadius(wa, wb, radius);
}

int FindNearestEnds(const AcDbCurve* pA, const AcDbCurve* pB, int& aAtStart, int& bAtStart)
{
    AcGePoint3d sa, ea, sb, eb;
    pA->getStartPoint(sa);
    pA->getEndPoint(ea);
    pB->getStartPoint(sb);
    pB->getEndPoint(eb);
    struct Pair {
        int a, b;
        double d;
    };
    const Pair pairs[] = {
        {1, 1, sa.distanceTo(sb)}, {1, 0, sa.distanceTo(eb)}, {0, 0, ea.distanceTo(eb)}, {0, 1, ea.distanceTo(sb)}};
    Pair best = pairs[0];
    // The strict comparison keeps the earlier pair on a tie, so the order of the table above is
    // part of the result. For A from (0,0) to (100,0) and B from (100,0) to (100,50) the distances
    // are 100, about 111.8, 50 and 0, which gives A's end and B's start.
    for (const Pair& p : pairs)
        if (p.d < best.d) best = p;
    aAtStart = best.a;
    bAtStart = best.b;
    return 1;
}

void GetEndDirectionAngle(const AcDbCurve* pCurve, AcGePoint3d point, double& angle)
{
    AcGeVector3d dir;
    // Without a direction the angle keeps the caller's value, so it should be set before the call.
    if (!DirectionIntoCurve(pCurve, StartNearer(pCurve, point), dir)) return;
    angle = CcwAngle(AcGeVector3d(1, 0, 0), dir);
}

void SelectAllRoads(AcDbObjectIdArray& ids) { SelectRoads(L"X", ids); }

void SelectRoads(const wchar_t* mode, AcDbObjectIdArray& ids)
{
    resbuf filter;
    // Group code 0 filters by entity type name. The filter lives on the stack and is a single
    // link, so nothing is to be released for it.
    filter.restype = 0;
    filter.resval.rstring = const_cast<ACHAR*>(L"VX_ROAD");
    filter.rbnext = nullptr;
    ads_name ss;
    // An empty selection also ends here. Ids are only appended, so what the caller's array already
    // holds stays in front.
    if (acedSSGet(mode, nullptr, nullptr, &filter, ss) != RTNORM) return;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) ids.append(id);
    }
    // The host allows only a limited number of selection sets at a time, so each one obtained must
    // be freed.
    acedSSFree(ss);
}

std::unique_ptr<AcDbCurve> RoadPathCopy(AcDbObjectId roadId)
{
    AcDbCurve* pPath = nullptr;
    if (!dist_road_getCntPath(roadId, pPath)) return nullptr;
    // The copy belongs to this function from here on, so the early return below deletes it.
    std::unique_ptr<AcDbCurve> path(pPath);
    const AcDbPolyline* pPline = AcDbPolyline::cast(pPath);
    // Written as a negated comparison so that a length that is not a number is refused too.
    if ((pPline && pPline->numVerts() < 2) || !(CurveLength(pPath) > 0.0)) return nullptr;
    return path;
}
