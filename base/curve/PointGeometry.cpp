/*
 * Works out plan geometry on bulged segments and curves: arc centres, perpendicular feet, the side
 * of a point, and joint extents. The exported feet on one segment go through Foot, which picks the
 * straight or the arc method and hands on what may be extended. The whole-curve versions split the
 * curve into vertices and bulges and pass each segment to one of those functions, keeping the
 * nearest foot. Apart from GetArcCenter, the exported functions return 1 or 0 and give their
 * result through a reference.
 */
#include "base/curve/PointGeometry.h"

#include <cmath>
#include <memory>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"

// The centre lies on the chord's perpendicular bisector, (chord / 2) / tan(sweep / 2) from its
// midpoint. From (0,0) to (2,0) with bulge 0.4142 the sweep is 90°, h is 1 and the centre is
// (1,1).
void GetArcCenter(AcGePoint3d ptStart, AcGePoint3d ptEnd, double bulge, AcGePoint3d& center)
{
    if (std::fabs(bulge) < 1e-5) return;
    if (bulge < 0) {
        // Swapping the ends along with the sign describes the same arc, so the rest deals with
        // counter-clockwise arcs only.
        std::swap(ptStart, ptEnd);
        bulge = -bulge;
    }
    AcGePoint3d mid = ptStart + (ptEnd - ptStart) / 2;
    double chord = ptStart.distanceTo(ptEnd);
    double h = std::tan(4 * std::atan(bulge) / 2);
    AcGeVector3d n = ptEnd - ptStart;
    n.rotateBy(AcGe::kPi / 2, -AcGeVector3d::kZAxis);
    n.normalize();
    // n points to the right of the chord; a counter-clockwise arc below a half circle has its
    // centre on the left.
    if (bulge < 1) n = -n;
    center = mid + n * std::fabs((chord / 2) / h);
}

namespace {

// What may run on beyond its ends: kLine a straight segment, kCircle an arc, kNone neither. The
// other kind of segment stays as drawn.
enum class Extend { kLine, kCircle, kNone };

void ToAds(const AcGePoint3d& p, ads_point out)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Intersection of the unbounded lines a1-a2 and b1-b2.
bool LineLine(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1, const AcGePoint3d& b2,
              AcGePoint3d& result)
{
    ads_point p1, p2, q1, q2, r;
    ToAds(a1, p1);
    ToAds(a2, p2);
    ToAds(b1, q1);
    ToAds(b2, q2);
    if (acdbInters(p1, p2, q1, q2, 0, r) != RTNORM) return false;
    result = AcGePoint3d(r[0], r[1], r[2]);
    return true;
}

int StraightFoot(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& q, Extend extend, AcGePoint3d& foot)
{
    AcGeVector3d v = p2 - p1;
    v.rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    AcGePoint3d q2 = q + v;
    if (extend == Extend::kCircle) {
        AcDbLine segment(p1, p2), perpendicular(q, q2);
        AcGePoint3dArray points;
        perpendicular.intersectWith(&segment, AcDb::kExtendThis, points);
        if (points.length() != 1) return 0;
        foot = points[0];
        return 1;
    }
    if (!LineLine(p1, p2, q, q2, foot)) return 0;
    if (extend == Extend::kLine) return 1;
    // The foot must lie between the ends and not within 1e-4 of either. From (0,0) to (10,0) with
    // q (12,3) the foot is (12,0): e = 12 exceeds d = 10, so the answer is 0, although foot has
    // been written.
    double d = p1.distanceTo(p2), e = foot.distanceTo(p1), f = foot.distanceTo(p2);
    return d <= e || d <= f || e < 1e-4 || f < 1e-4 ? 0 : 1;
}

// A perpendicular to an arc runs through its centre, so the feet are where the line from q to the
// centre meets the arc.
int ArcFoot(AcGePoint3d p1, AcGePoint3d p2, const AcGePoint3d& q, double bulge, Extend extend, AcGePoint3d& foot)
{
    if (bulge < 0) {
        std::swap(p1, p2);
        bulge = -bulge;
    }
    AcGePoint3d centre;
    GetArcCenter(p1, p2, bulge, centre);
    AcDbLine toCentre(q, centre);
    AcDbPolyline arc;
    arc.addVertexAt(0, AcGePoint2d(p1.x, p1.y), bulge);
    arc.addVertexAt(1, AcGePoint2d(p2.x, p2.y), 0);
    // With kNone the probe stops at the centre, so a q inside the circle reaches no foot.
    AcDb::Intersect mode = extend == Extend::kLine     ? AcDb::kExtendThis
                           : extend == Extend::kCircle ? AcDb::kExtendBoth
                                                       : AcDb::kOnBothOperands;
    AcGePoint3dArray points;
    toCentre.intersectWith(&arc, mode, points);
    if (points.isEmpty()) return 0;
    foot = points[0];
    // A line through the centre can meet the circle on both sides. For radius 5 about the origin
    // and q (8,0) the distances are 3 and 13, and (5,0) wins.
    if (points.length() == 2 && q.distanceTo(points[1]) < q.distanceTo(points[0])) foot = points[1];
    return 1;
}

int Foot(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d q, double bulge, Extend extend, AcGePoint3d& foot)
{
    // This limit has to match the one in GetArcCenter, which sets no centre below it.
    if (std::fabs(bulge) < 1e-5) return StraightFoot(p1, p2, q, extend, foot);
    return ArcFoot(p1, p2, q, bulge, extend, foot);
}

}  // namespace

int GetPerPt(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge, AcGePoint3d& foot)
{
    return Foot(ptStart, ptEnd, point, bulge, Extend::kLine, foot);
}

int GetPerPtNew(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge, AcGePoint3d& foot)
{
    return Foot(ptStart, ptEnd, point, bulge, Extend::kCircle, foot);
}

int GetPerPtNotExtend(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge, AcGePoint3d& foot)
{
    // Flattened so that heights play no part in the lengths StraightFoot compares.
    ptStart.z = ptEnd.z = point.z = 0;
    return Foot(ptStart, ptEnd, point, bulge, Extend::kNone, foot);
}

namespace {

// Segment k uses bulge k, and a closed curve repeats its first vertex, so the closing segment
// needs no special case. Without any foot the caller's point stays unchanged.
int NearestFoot(AcDbObjectId curveId, const AcGePoint3d& q, AcGePoint3d& foot,
                int (*footOnSegment)(AcGePoint3d, AcGePoint3d, AcGePoint3d, double, AcGePoint3d&))
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curveId, points, bulges);
    bool found = false;
    double best = 0;
    for (int k = 0; k + 1 < points.length(); ++k) {
        AcGePoint3d f;
        if (!footOnSegment(points[k], points[k + 1], q, bulges[k], f)) continue;
        double d = f.distanceTo(q);
        if (!found || d < best) {
            foot = f;
            best = d;
            found = true;
        }
    }
    return found ? 1 : 0;
}

}  // namespace

// Straight segments count as whole lines here, so the nearest foot can lie off the curve.
int GetNearPtByPline(AcDbObjectId curveId, AcGePoint3d point, AcGePoint3d& foot)
{
    return NearestFoot(curveId, point, foot, GetPerPt);
}

int GetNearPtByPlineNew(AcDbObjectId curveId, AcGePoint3d point, AcGePoint3d& foot)
{
    return NearestFoot(curveId, point, foot, GetPerPtNew);
}

namespace {

// Counter-clockwise angle from d to w in plan, in [0, 2π).
double PlanAngle(const AcGeVector3d& d, const AcGeVector3d& w)
{
    // The difference of two atan2 values can fall outside the range: d at 170° and w at -170° give
    // -340°, which one added turn makes 20°.
    double a = std::atan2(w.y, w.x) - std::atan2(d.y, d.x);
    while (a < 0) a += 2 * AcGe::kPi;
    while (a >= 2 * AcGe::kPi) a -= 2 * AcGe::kPi;
    return a;
}

}  // namespace

// Compares the curve's direction d with the vector w from the curve to the point. For a line from
// (0,0) to (10,0) the point (5,3) gives 90° and side 1, (5,-3) gives 270° and side 0. On failure
// side is left as it was.
int getPtPosOfCur(AcDbCurve* pCurve, AcGePoint3d point, int& side)
{
    if (!pCurve) return 0;
    AcGeVector3d d, w;
    if (AcDbLine* pLine = AcDbLine::cast(pCurve)) {
        AcGePoint3d s = pLine->startPoint(), e = pLine->endPoint();
        d = e - s;
        w = point - (s + (e - s) / 2);
    } else {
        // Measured on a copy moved so that the point is the origin: the arithmetic stays near zero.
        std::unique_ptr<AcDbCurve> copy(AcDbCurve::cast(pCurve->clone()));
        if (!copy) return 0;
        copy->transformBy(AcGeMatrix3d::translation(AcGePoint3d::kOrigin - point));
        AcGePoint3d b;
        if (copy->getClosestPointTo(AcGePoint3d::kOrigin, b, false) != Acad::eOk) return 0;
        // The derivative is asked for by point first and, where that fails, by the parameter of
        // the same point.
        if (copy->getFirstDeriv(b, d) != Acad::eOk) {
            double param = 0;
            if (copy->getParamAtPoint(b, param) != Acad::eOk || copy->getFirstDeriv(param, d) != Acad::eOk) return 0;
        }
        w = AcGePoint3d::kOrigin - b;
    }
    side = PlanAngle(d, w) < AcGe::kPi ? 1 : 0;
    return 1;
}

int getPtPosOfCur(AcDbObjectId curveId, AcGePoint3d point, int& side)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curveId, AcDb::kForRead) != Acad::eOk) return 0;
    int rc = getPtPosOfCur(pCurve, point, side);
    pCurve->close();
    return rc;
}

int dist_ent_getminmaxpt(AcDbObjectIdArray ids, AcGePoint3d& minPoint, AcGePoint3d& maxPoint)
{
    int rc = 1;
    bool first = true;
    for (int i = 0; i < ids.length(); ++i) {
        // GetEntExt answers 1 for extents the host could not compute: ask the entity itself.
        AcDbObjectPointer<AcDbEntity> pEnt(ids[i], AcDb::kForRead);
        AcDbExtents extents;
        if (pEnt.openStatus() != Acad::eOk || pEnt->getGeomExtents(extents) != Acad::eOk) {
            rc = 0;
            continue;
        }
        const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
        // The first measured entity sets both corners, so the values the caller passed in never
        // count.
        if (first) {
            minPoint = lo;
            maxPoint = hi;
            first = false;
            continue;
        }
        minPoint.x = std::min(minPoint.x, lo.x);
        minPoint.y = std::min(minPoint.y, lo.y);
        maxPoint.x = std::max(maxPoint.x, hi.x);
        maxPoint.y = std::max(maxPoint.y, hi.y);
    }
    return rc;
}
