/*
 * Implements the straight line segment as a curve whose parameter is the distance from the start
 * point, running from 0 to the segment's length. Nothing but the two points, a thickness and a
 * normal is held; direction and length are worked out afresh by frame() on demand, so moving an
 * end needs no other update. Queries by parameter, distance and point all lead back to
 * getPointAtParam or getParamAtPoint, which own the range and tolerance checks. A line of zero
 * length is a legal state, and each method that needs a direction decides for itself whether to
 * answer with the start point or to report degenerate geometry.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbLine, AcDbCurve, ACRX_T("LINE"), ACDB_HOST_CONSTRUCTOR(AcDbLine));

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const
{
    assertReadEnabled();
    return m_start;
}
AcGePoint3d AcDbLine::endPoint() const
{
    assertReadEnabled();
    return m_end;
}
double AcDbLine::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDbLine::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// Bad input is turned away before write access is asserted, so a refused call leaves the line as
// it was; the other setters keep the same order. An end may be set equal to the other one, which
// gives a zero-length line.
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_start = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_end = pt;
    return Acad::eOk;
}

// Zero and negative values are accepted: a negative thickness puts the extra extents points on the
// opposite side of the normal.
Acad::ErrorStatus AcDbLine::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n)
{
    // A zero vector has no direction to normalize, so it is refused.
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length because subGetGeomExtents multiplies it by the thickness and counts on
    // the result being exactly that long.
    m_normal = n.normal();
    return Acad::eOk;
}

namespace {
// The line's frame: unit direction and length; false for a zero-length line.
bool frame(const AcGePoint3d& s, const AcGePoint3d& e, AcGeVector3d& dir, double& len)
{
    // The length is written even when the result is false, but dir is then left untouched, so
    // callers must test the result before they use dir.
    len = s.distanceTo(e);
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!(len > 0)) return false;
    dir = (e - s) / len;
    return true;
}
// The tolerance follows the larger coordinate magnitude of the two ends, since rounding errors in
// distances grow with the distance from the origin.
double tolFor(const AcGePoint3d& s, const AcGePoint3d& e) { return onCurveTol(std::max(magnitude(s), magnitude(e))); }
}  // namespace

// The plane passes through the start point and must contain the line. The stored normal is used if
// it is perpendicular to the direction; otherwise, as for a line along Z with a Z normal, any
// perpendicular of the direction takes its place. A zero-length line keeps the stored normal. The
// planarity is linear because many planes contain the same line.
Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    AcGeVector3d dir;
    double len;
    AcGeVector3d n = m_normal;
    if (frame(m_start, m_end, dir, len) && !n.isPerpendicularTo(dir)) n = dir.perpVector();
    plane.set(m_start, n);
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    assertReadEnabled();
    // The parameter is a distance, so the end parameter is the length and changes whenever either
    // end moves.
    param = m_start.distanceTo(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_start;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcGeVector3d dir;
    double len;
    if (!usable(param)) return Acad::eInvalidInput;
    if (!frame(m_start, m_end, dir, len)) {
        // With no length, 0 is the only valid parameter, and it is compared exactly, without
        // tolerance.
        if (param != 0.0) return Acad::eInvalidInput;
        point = m_start;
        return Acad::eOk;
    }
    const double tol = tolFor(m_start, m_end);
    if (param < -tol || param > len + tol) return Acad::eInvalidInput;
    // Values inside the tolerance band are snapped to the ends, and the end point is returned as
    // stored rather than recomputed, which avoids rounding. On a line from (0,0,0) to (10,0,0),
    // parameter 4 gives (4,0,0) and 10 gives m_end itself.
    point = param >= len ? m_end : m_start + dir * std::max(param, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point)) return Acad::eInvalidInput;
    AcGeVector3d dir;
    double len;
    const double tol = tolFor(m_start, m_end);
    if (!frame(m_start, m_end, dir, len)) {
        if (point.distanceTo(m_start) > tol) return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    // dir has unit length, so the dot product is the signed distance along the line from the
    // start.
    const double t = (point - m_start).dotProduct(dir);
    if (t < -tol || t > len + tol) return Acad::eInvalidInput;
    // The range test alone would accept points beside the line; this one measures how far the
    // point lies from its own projection.
    if (point.distanceTo(m_start + dir * t) > tol) return Acad::eInvalidInput;
    param = std::min(std::max(t, 0.0), len);
    return Acad::eOk;
}

// Parameter and distance are the same number here, so getPointAtParam is called only for its
// checks. The result is then clamped, so a parameter slightly outside the line yields exactly 0 or
// the length; dist is untouched on failure.
Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) dist = std::min(std::max(param, 0.0), m_start.distanceTo(m_end));
    return es;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(dist, p);
    if (es == Acad::eOk) param = std::min(std::max(dist, 0.0), m_start.distanceTo(m_end));
    return es;
}

Acad::ErrorStatus AcDbLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    return getParamAtPoint(point, dist);
}

Acad::ErrorStatus AcDbLine::getPointAtDist(double dist, AcGePoint3d& point) const
{
    return getPointAtParam(dist, point);
}

Acad::ErrorStatus AcDbLine::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es != Acad::eOk) return es;
    double len;
    // Reached with a zero-length line when param is 0: the point exists, but there is no tangent.
    // Otherwise the derivative is the unit direction, because the parameter measures length.
    if (!frame(m_start, m_end, firstDeriv, len)) return Acad::eDegenerateGeometry;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) secDeriv = AcGeVector3d();
    return es;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    AcGeVector3d dir;
    double len;
    // A zero-length line answers with its single point, even when extend is set, as there is no
    // direction to extend along.
    if (!frame(m_start, m_end, dir, len)) {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    double t = (givenPoint - m_start).dotProduct(dir);
    // Without extend, projections beyond an end fall back to that end. With it the infinite line
    // is used, and t may be negative or exceed the length.
    if (!extend) t = std::min(std::max(t, 0.0), len);
    pointOnCurve = m_start + dir * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength()) return Acad::eInvalidInput;
    const AcGeVector3d u = direction.normal();
    AcGeVector3d dir;
    double len;
    if (!frame(m_start, m_end, dir, len)) {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    // In the plane perpendicular to the direction the line and the point are 2D: project both there.
    const AcGeVector3d w = dir - u * dir.dotProduct(u);
    const AcGeVector3d q = (givenPoint - m_start) - u * (givenPoint - m_start).dotProduct(u);
    // w is the line's direction with its part along u removed. For a line along X from the origin,
    // direction (1,0,1) and point (4,0,2), w is (0.5,0,-0.5), q is (1,0,-1) and t is 1 / 0.5 = 2.
    // When the line runs parallel to the direction, w vanishes and every t looks alike, so 0 is
    // taken to avoid dividing by nearly zero.
    double t = w.lengthSqrd() > 1e-24 ? q.dotProduct(w) / w.lengthSqrd() : 0.0;
    if (!extend) t = std::min(std::max(t, 0.0), len);
    pointOnCurve = m_start + dir * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getArea(double& area) const
{
    assertReadEnabled();
    area = 0.0;
    return Acad::eOk;
}

// Only lengthens. On a line of length 10, -3 moves the start back by 3, 15 moves the end out to
// 15, and 4 is refused. After the start has moved, parameters count from the new start, so the end
// parameter in the first case becomes 13.
Acad::ErrorStatus AcDbLine::extend(double newParam)
{
    assertReadEnabled();
    AcGeVector3d dir;
    double len;
    if (!usable(newParam)) return Acad::eInvalidInput;
    if (!frame(m_start, m_end, dir, len)) return Acad::eDegenerateGeometry;
    if (newParam > 0 && newParam < len) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (newParam <= 0)
        m_start = m_start + dir * newParam;
    else
        m_end = m_start + dir * newParam;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    AcGeVector3d dir;
    double len;
    if (!usable(toPoint)) return Acad::eInvalidInput;
    if (!frame(m_start, m_end, dir, len)) return Acad::eDegenerateGeometry;
    const double t = (toPoint - m_start).dotProduct(dir);
    const double tol = onCurveTol(std::max(magnitude(toPoint), magnitude(m_start)));
    // The target must lie on the infinite line through the segment, because the chosen end is set
    // to the given point itself and not to its projection.
    if (toPoint.distanceTo(m_start + dir * t) > tol) return Acad::eInvalidInput;
    // The start may only move backwards and the end only forwards; the tolerance lets a point at
    // the present end pass.
    if (extendStart ? t > 0 + tol : t < len - tol) return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? m_start : m_end) = toPoint;
    return Acad::eOk;
}

// Only the ends trade places; normal and thickness stay. A point that had parameter p then has the
// length minus p.
Acad::ErrorStatus AcDbLine::reverseCurve()
{
    assertWriteEnabled();
    std::swap(m_start, m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end);
    if (!(len > 0)) return Acad::eDegenerateGeometry;
    AcGePoint3dArray ctl;
    ctl.append(m_start);
    ctl.append(m_end);
    AcGeDoubleArray knots;
    // Degree 1 with two control points needs four knots. Ending them at len rather than 1 gives
    // the spline the same parameter range as the line.
    for (double k : {0.0, 0.0, len, len}) knots.append(k);
    // The new spline is handed to the caller, who must dispose of it or add it to a database.
    spline = new AcDbSpline(1, false, false, false, ctl, knots, AcGeDoubleArray());
    return Acad::eOk;
}

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGePoint3d pts[2] = {m_start, m_end};
    mode->geometry().polyline(2, pts);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    // A transform that flattens the normal to zero leaves the previous one in place, so m_normal
    // stays usable as a direction.
    if (!n.isZeroLength()) m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    // The box must also cover the two ends shifted along the normal. With thickness 5 and normal
    // Z, points 5 above each end are added.
    if (m_thickness != 0.0) {
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return Acad::eOk;
}

// Pairs each group code with the member that holds its value. Being nested in the class, it can
// name the non-public members; the table is built once, on first use.
struct AcDbLine::Fields {
    static const hostdb::fields::Subclass<AcDbLine>& table()
    {
        static const hostdb::fields::Subclass<AcDbLine> t{ACRX_T("AcDbLine"),
                                                          {{39, &AcDbLine::m_thickness},
                                                           {10, &AcDbLine::m_start},
                                                           {11, &AcDbLine::m_end},
                                                           {210, &AcDbLine::m_normal}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbLine, AcDbCurve)
