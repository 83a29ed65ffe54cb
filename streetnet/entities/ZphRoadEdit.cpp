// Zph_Road editing: grips, stretch, transforms, extension, splitting, the bus-bay list and belt openings.
#include "base/settings/DistOptbook.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"

// Turns edits of a road into edits of its path polyline and adjusts the widths, radii, links and
// bay list around it. The side lines are not touched here; DrawFun derives them from the path at
// the next regeneration. Grip indices follow the order in which the grips are appended: the path's
// own come first and the move grip last, and moveGripPointsAt relies on that. Splitting builds new
// roads from pieces of the path, and setCgIds then keeps on each piece the bays that lie along it.
Acad::ErrorStatus Zph_Road::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    m_pPathLine->getGripPoints(gripPoints, osnapModes, geomIds);
    // The move grip: the middle of the left sidewalk edge.
    double endParam = 0.0, length = 0.0, param = 0.0;
    AcGePoint3d mid;
    AcGeVector3d dir;
    // A path that cannot give a middle point or a direction there gets no move grip; its own grips
    // are still returned.
    if (m_pPathLine->getEndParam(endParam) == Acad::eOk && m_pPathLine->getDistAtParam(endParam, length) == Acad::eOk &&
        m_pPathLine->getParamAtDist(length / 2.0, param) == Acad::eOk &&
        m_pPathLine->getPointAtParam(param, mid) == Acad::eOk && m_pPathLine->getFirstDeriv(param, dir) == Acad::eOk &&
        !dir.isZeroLength()) {
        dir.normalize();
        // Turning (x, y) into (-y, x) points to the left of the path's direction. With a path
        // along +X and a left offset of 10, the grip lies at the middle plus (0, 10, 0). The
        // offset is the one GetRoadWidth last stored.
        gripPoints.append(mid + AcGeVector3d(-dir.y, dir.x, 0.0) * m_dLeftRxOffset);
    }
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    m_pPathLine->getGripPoints(grips, modes, ids);
    // This count leaves out the move grip, so the move grip has index n.
    const int n = grips.length();
    if (indices.isEmpty()) return Acad::eOk;
    const int first = indices[0];
    // The first index alone decides. With 4 path grips, index 0 gives 0, indices 1 and 2 give -1,
    // and both 3 (the last path grip) and 4 (the move grip) give 1.
    m_gripType = first == 0 ? 0 : (first >= n - 1 ? 1 : -1);
    if (first == n) {
        m_pPathLine->transformBy(AcGeMatrix3d::translation(offset));
        return Acad::eOk;
    }
    return m_pPathLine->moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus Zph_Road::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return m_pPathLine->moveStretchPointsAt(indices, offset);
}

// The red-line margins keep their values: only the path, the radii and the band widths scale.
Acad::ErrorStatus Zph_Road::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_pPathLine->transformBy(xform);
    // The cumulative offsets are not scaled here; they follow from the scaled widths when
    // GetRoadWidth next runs.
    const double scale = xform.scale();
    for (double* value :
         {&m_dStartRadius, &m_dEndRadius, &m_dStartLtRadius, &m_dStartRtRadius, &m_dEndLtRadius, &m_dEndRtRadius,
          &m_dMidGreenWidth, &m_dRightGreenWidth, &m_dLeftGreenWidth, &m_dRightRxdWidth, &m_dLeftRxdWidth,
          &m_dRightFJdcWidth, &m_dLeftFJdcWidth, &m_dRightJdcWidth, &m_dLeftJdcWidth})
        *value *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    assertReadEnabled();
    AcDbEntity* pPathCopy = nullptr;
    Acad::ErrorStatus es = m_pPathLine->getTransformedCopy(xform, pPathCopy);
    if (es != Acad::eOk) return es;
    // The new road takes its settings from this one. The transformed path is deleted straight
    // after, so the constructor must not hold on to it.
    ent = new Zph_Road(AcDbCurve::cast(pPathCopy), this);
    delete pPathCopy;
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    if (extendStart) {
        m_startExtendPt = toPoint;
        m_startExtend = 1;
    } else {
        m_endExtendPt = toPoint;
        m_endExtend = 1;
    }
    return m_pPathLine->extend(extendStart, toPoint);
}

namespace {

// The pieces of the path as roads with this road's settings, its split source and the bays along each.
std::vector<Zph_Road*> PiecesAsRoads(const Zph_Road* pSource, const AcDbVoidPtrArray& pieces,
                                     const AcDbObjectIdArray& bays)
{
    std::vector<Zph_Road*> roads;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* pPiece = static_cast<AcDbEntity*>(pieces[i]);
        Zph_Road* pRoad = new Zph_Road(AcDbCurve::cast(pPiece), pSource);
        pRoad->setSplitId(pSource->objectId());
        pRoad->setLayer(pSource->layerId());
        // A road just created has no object id, so setCgIds filters the bays for this piece
        // without pointing them at it.
        pRoad->setCgIds(bays);
        // The piece came from the path's split and is owned here; the roads themselves pass to the
        // caller.
        delete pPiece;
        roads.push_back(pRoad);
    }
    return roads;
}

}  // namespace

Acad::ErrorStatus Zph_Road::getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    m_pPathLine->getSplitCurves(params, pieces);
    std::vector<Zph_Road*> roads = PiecesAsRoads(this, pieces, m_cgIds);
    for (size_t i = 0; i < roads.size(); ++i) {
        // Of three pieces the first gets type 0, the last type 1, and the middle one keeps what
        // its constructor gave it. A lone piece gets 0.
        if (i == 0)
            roads[i]->setXjType(0);
        else if (i + 1 == roads.size())
            roads[i]->setXjType(1);
        curveSegments.append(roads[i]);
    }
    return Acad::eOk;
}

// The first piece keeps the start links, the last the end links; pieces between keep no links and no source.
Acad::ErrorStatus Zph_Road::getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    m_pPathLine->getSplitCurves(points, pieces);
    std::vector<Zph_Road*> roads = PiecesAsRoads(this, pieces, m_cgIds);
    for (size_t i = 0; i < roads.size(); ++i) {
        Zph_Road* pRoad = roads[i];
        // The test i > 0 makes a lone piece count as the first only. Of three pieces, 0 loses its
        // end links, 2 its start links, and 1 loses all four.
        const bool first = i == 0, last = i + 1 == roads.size() && i > 0;
        if (!first) {
            pRoad->setStartLtId(AcDbObjectId::kNull);
            pRoad->setStartRtId(AcDbObjectId::kNull);
        }
        if (!last) {
            pRoad->setEndLtId(AcDbObjectId::kNull);
            pRoad->setEndRtId(AcDbObjectId::kNull);
        }
        if (!first && !last) pRoad->setSplitId(AcDbObjectId::kNull);
        curveSegments.append(pRoad);
    }
    return Acad::eOk;
}

// Adding an id twice has no effect. Unlike setCgIds, this does not set the road id in the bay.
void Zph_Road::addCg(AcDbObjectId id)
{
    assertWriteEnabled();
    if (!m_cgIds.contains(id)) m_cgIds.append(id);
}

// The bays keep their own reactors quiet while they are re-linked; the switch goes back to what it was.
void Zph_Road::setCgIds(AcDbObjectIdArray ids)
{
    assertWriteEnabled();
    // The ids arrive by value, so a caller can pass this road's own list and still have it read
    // after the member is emptied.
    m_cgIds.removeAll();
    const AcDbObjectId self = objectId();
    AcGePoint3d start, end;
    m_pPathLine->getStartPoint(start);
    m_pPathLine->getEndPoint(end);
    // Nothing between here and the line that restores the switch may leave the method, or the
    // reactors would stay off for the whole program.
    const int enabled = g_Optbook.reactorsEnabled;
    g_Optbook.reactorsEnabled = 0;
    for (int i = 0; i < ids.length(); ++i) {
        VOVOCarGang* pBay = nullptr;
        if (acdbOpenObject(pBay, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d insert, onPath;
        double l1, l2, l3, w;
        pBay->get(insert, l1, l2, l3, w);
        // A bay belongs to the path if its insertion point projects to a spot at least 0.001 from
        // both ends. A bay beyond an end projects onto that end and is left out.
        if (m_pPathLine->getClosestPointTo(insert, onPath, false) == Acad::eOk && onPath.distanceTo(start) >= 0.001 &&
            onPath.distanceTo(end) >= 0.001) {
            if (!m_cgIds.contains(ids[i])) m_cgIds.append(ids[i]);
            if (!self.isNull()) pBay->setRoadId(self);
        }
        pBay->close();
    }
    g_Optbook.reactorsEnabled = enabled;
}

void Zph_Road::getCg(AcDbObjectIdArray& ids) const { ids = m_cgIds; }

int Zph_Road::JudgeEntIsSelect(AcDbObjectId id) const
{
    resbuf* pset = nullptr;
    acedSSGetFirst(nullptr, &pset);
    if (pset == nullptr) return 0;
    int found = 0;
    Adesk::Int32 length = 0;
    acedSSLength(pset->resval.rlname, &length);
    for (Adesk::Int32 i = 0; i < length && !found; ++i) {
        ads_name ent;
        AcDbObjectId member;
        if (acedSSName(pset->resval.rlname, i, ent) == RTNORM && acdbGetObjectId(member, ent) == Acad::eOk)
            found = member == id;
    }
    // The set must be freed before the resbuf chain, because its name is stored in that chain.
    acedSSFree(pset->resval.rlname);
    acutRelRb(pset);
    return found;
}

Acad::ErrorStatus Zph_Road::AddFgDists(double start, double end)
{
    assertWriteEnabled();
    AddOpening(m_fgDists, start, end);
    return Acad::eOk;
}
