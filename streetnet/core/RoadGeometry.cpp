/*
 * Supplies geometry helpers for curves: offsets, directions, arcs, opening intervals and positions
 * along a curve, plus an integer tag kept in an entity's extended data. Turn and side tests
 * compare directions through CcwAngle, with DirectionIntoCurve giving those at curve ends.
 * Positions come from projecting a point onto the curve and taking the distance along it.
 * SingleOffset builds on dist_pl_offset and hands its caller a new polyline to delete.
 */
#include "streetnet/core/RoadGeometry.h"

#include <algorithm>

#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/AdsCodes.h"
#include "ge/AcGeConstants.h"

void dist_pl_offset(const AcDbPolyline* pPline, double dist, AcDbVoidPtrArray& curves)
{
    if (pPline == nullptr || std::fabs(dist) < 0.0001) return;
    // CurveLength gives 0 when the length cannot be read, so such a curve is turned away here
    // together with very short ones.
    if (!(CurveLength(pPline) >= 0.001)) return;
    AcDbPolyline* pCopy = static_cast<AcDbPolyline*>(pPline->clone());
    if (pCopy == nullptr) return;
    AcDbExtents ext;
    pCopy->getGeomExtents(ext);
    const AcGePoint3d centre = ext.minPoint() + (ext.maxPoint() - ext.minPoint()) * 0.5;
    const AcGeVector3d toOrigin = AcGePoint3d::kOrigin - centre;
    AcDbEntity* pMoved = pCopy;
    // The offset is computed around the origin, where coordinates are small and floating point
    // resolves them most finely; the results are moved back afterwards.
    MoveEntity(pMoved, toOrigin);
    // Only the curves made here go back: what the array held before stays where it was.
    AcDbVoidPtrArray made;
    pCopy->getOffsetCurves(dist, made);
    delete pCopy;
    AcArray<AcDbEntity*> back;
    for (int i = 0; i < made.length(); ++i) back.append(static_cast<AcDbEntity*>(made[i]));
    MoveEntity(back, -toOrigin);
    for (int i = 0; i < made.length(); ++i) curves.append(made[i]);
}

int SetBxType(AcDbEntity* pEnt, int type)
{
    // Extended data needs its application name registered in the drawing first. An entity outside
    // a database has no drawing to register it in.
    if (AcDbDatabase* db = pEnt->database()) acdbRegisterApp(db, streetnet::kBxTypeApp);
    resbuf* chain = acutBuildList(AcDb::kDxfRegAppName, streetnet::kBxTypeApp, AcDb::kDxfXdInteger16, type, 0);
    pEnt->setXData(chain);
    acutRelRb(chain);
    return 1;
}

int GetBxType(const AcDbEntity* pEnt, int& type)
{
    resbuf* chain = pEnt->xData(streetnet::kBxTypeApp);
    if (chain == nullptr) return 0;
    int found = 0;
    for (resbuf* rb = chain; rb; rb = rb->rbnext)
        if (rb->restype == AcDb::kDxfXdInteger16) {
            type = rb->resval.rint;
            found = 1;
            break;
        }
    // The chain from xData belongs to the caller, so it is released whether or not a value was
    // found; type stays untouched when none was.
    acutRelRb(chain);
    return found;
}

double CurveLength(const AcDbCurve* pCurve)
{
    double endParam = 0.0, length = 0.0;
    if (pCurve->getEndParam(endParam) != Acad::eOk || pCurve->getDistAtParam(endParam, length) != Acad::eOk) return 0.0;
    return length;
}

AcDbPolyline* SingleOffset(const AcDbPolyline* pPline, double dist)
{
    AcDbVoidPtrArray curves;
    dist_pl_offset(pPline, dist, curves);
    // Several curves, none, or one that is not a polyline all give null, and then the loop below
    // deletes everything that was made.
    AcDbPolyline* pOne = curves.length() == 1 ? AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])) : nullptr;
    for (int i = 0; i < curves.length(); ++i)
        if (curves[i] != pOne) delete static_cast<AcDbEntity*>(curves[i]);
    return pOne;
}

bool DirectionIntoCurve(const AcDbCurve* pCurve, int atStart, AcGeVector3d& dir)
{
    AcGePoint3d pt;
    if (atStart) return pCurve->getStartPoint(pt) == Acad::eOk && pCurve->getFirstDeriv(pt, dir) == Acad::eOk;
    if (pCurve->getEndPoint(pt) != Acad::eOk || pCurve->getFirstDeriv(pt, dir) != Acad::eOk) return false;
    // The derivative follows the drawing direction, which leaves the curve at its end; reversed,
    // it points back into it.
    dir = -dir;
    return true;
}

double CcwAngle(const AcGeVector3d& from, const AcGeVector3d& to)
{
    // The result is brought into [0, 2π): from 90° to 0° gives -90°, which becomes 270°.
    double angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    while (angle < 0.0) angle += 2.0 * AcGe::kPi;
    while (angle >= 2.0 * AcGe::kPi) angle -= 2.0 * AcGe::kPi;
    return angle;
}

int JudgePlineIsAngle(const AcDbCurve* pA, const AcDbCurve* pB, int aAtStart, int bAtStart)
{
    if (pA == nullptr || pB == nullptr) return 0;
    AcGeVector3d a, b;
    if (!DirectionIntoCurve(pA, aAtStart, a) || !DirectionIntoCurve(pB, bAtStart, b)) return 0;
    // Exactly half a turn still counts as in order, the same limit OrderEdgesByTurn uses.
    return CcwAngle(a, b) <= AcGe::kPi ? 1 : 0;
}

void BuildArcPolyline(AcGePoint3d start, AcGePoint3d end, AcGePoint3d center, AcDbPolyline* pPline)
{
    const double twoPi = 2.0 * AcGe::kPi;
    const double a1 = std::atan2(start.y - center.y, start.x - center.x);
    const double a2 = std::atan2(end.y - center.y, end.x - center.x);
    double f = a1 - a2;
    if (f < 0.0) f += twoPi;
    if (f > AcGe::kPi) f = twoPi - f;
    // A bulge is the tangent of a quarter of the arc's angle, and f is the smaller angle between
    // the two radii. From 90° to 0° around the centre f is 90° and the bulge 0.414, made negative
    // below because that way is clockwise.
    double bulge = std::tan(f / 4.0);
    // The clockwise angle from start to end (about -Z) below π makes the arc run clockwise.
    double clockwise = a1 - a2;
    while (clockwise < 0.0) clockwise += twoPi;
    while (clockwise >= twoPi) clockwise -= twoPi;
    if (clockwise < AcGe::kPi) bulge = -bulge;
    pPline->addVertexAt(0, AcGePoint2d(start.x, start.y), bulge);
    pPline->addVertexAt(1, AcGePoint2d(end.x, end.y), 0.0);
}

void AddOpening(std::vector<double>& openings, double start, double end)
{
    // Openings are flat start and end pairs, ascending and apart, and the result keeps that form.
    // Adding 7 to 3 to {0,2, 5,8, 12,14} gives {0,2, 3,8, 12,14}.
    double lo = std::min(start, end), hi = std::max(start, end);
    std::vector<double> result;
    size_t i = 0;
    // Pairs wholly before the new one stay; those that touch it merge into it; the rest follow.
    for (; i + 1 < openings.size() && openings[i + 1] < lo; i += 2) {
        result.push_back(openings[i]);
        result.push_back(openings[i + 1]);
    }
    // The test uses hi as it grows, so a merged pair that reaches further can draw in the next
    // one.
    for (; i + 1 < openings.size() && openings[i] <= hi; i += 2) {
        lo = std::min(lo, openings[i]);
        hi = std::max(hi, openings[i + 1]);
    }
    result.push_back(lo);
    result.push_back(hi);
    for (; i + 1 < openings.size(); i += 2) {
        result.push_back(openings[i]);
        result.push_back(openings[i + 1]);
    }
    openings.swap(result);
}

void SortPtsAlongCurve(const AcDbCurve* pCurve, AcGePoint3dArray& points)
{
    std::vector<std::pair<double, AcGePoint3d>> kept;
    for (const AcGePoint3d& pt : points) {
        AcGePoint3d on;
        double dist = 0.0;
        if (pCurve->getClosestPointTo(pt, on, false) != Acad::eOk || pCurve->getDistAtPoint(on, dist) != Acad::eOk)
            continue;
        // The point itself is kept, not its projection. Points that cannot be placed on the curve
        // drop out of the list.
        kept.emplace_back(dist, pt);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.removeAll();
    for (const auto& entry : kept) points.append(entry.second);
}

void GetArcMidAndHalfBulge(const AcDbPolyline* pArc, AcGePoint3d& mid, double& halfBulge)
{
    double bulge = 0.0;
    pArc->getBulgeAt(0, bulge);
    AcGePoint3d a, b;
    pArc->getPointAt(0, a);
    pArc->getPointAt(1, b);
    // An almost straight arc takes the middle of its chord and a half bulge of 0.
    if (std::fabs(bulge) < 1e-4) {
        mid = a + (b - a) * 0.5;
        halfBulge = 0.0;
        return;
    }
    // The length is that of the whole polyline, so the result is the arc's middle only when pArc
    // holds that one segment.
    pArc->getPointAtDist(CurveLength(pArc) / 2, mid);
    // Halving the arc's angle halves the arctangent of its bulge: a half circle with bulge 1 gives
    // tan(22.5°) = 0.414 for each half.
    halfBulge = std::tan(std::atan(bulge) / 2);
}

int IsPointLeftOfCurve(const AcDbCurve* pCurve, const AcGePoint3d& point, int& left)
{
    AcGePoint3d on;
    AcGeVector3d deriv;
    if (pCurve->getClosestPointTo(point, on, false) != Acad::eOk || pCurve->getFirstDeriv(on, deriv) != Acad::eOk)
        return 0;
    // With the tangent along +X, a point above lies at 90° and is left, one below at 270° and is
    // not.
    left = CcwAngle(deriv, point - on) < AcGe::kPi ? 1 : 0;
    return 1;
}

int GetSegmentIndexAtPoint(const AcDbPolyline* pPline, const AcGePoint3d& point, int& index)
{
    AcGePoint3d on;
    double dist = 0.0;
    if (pPline->getClosestPointTo(point, on, false) != Acad::eOk || pPline->getDistAtPoint(on, dist) != Acad::eOk)
        return 0;
    for (unsigned int i = 1; i < pPline->numVerts(); ++i) {
        double at = 0.0;
        // The first vertex further along than the point ends its segment. With vertices at
        // distances 0, 10 and 25, a point at 12 gives index 1, and one exactly at 10 also gives 1,
        // the segment that starts there.
        if (pPline->getDistAtParam(double(i), at) == Acad::eOk && at > dist) {
            index = int(i) - 1;
            return 1;
        }
    }
    return 0;
}
