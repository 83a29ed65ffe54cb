/*
 * Implements a circular arc as a center, radius, unit normal and two angles, with curve
 * evaluation, editing, drawing and filing on top. The angles run counterclockwise about the
 * normal, and equal angles mean a full circle. Curve parameters are angles in radians that start
 * at the stored start angle and rise by the sweep, so they can pass 2*pi although the stored
 * angles are normalized. Most geometry goes through a Conic built on demand from the fields.
 * Point, parameter and distance queries chain into one another, so range checks sit in a few of
 * them.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/Conic.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbArc, AcDbCurve, ACRX_T("ARC"), ACDB_HOST_CONSTRUCTOR(AcDbArc));

AcDbArc::AcDbArc() = default;
// Both angles are normalized here as in the setters, so an arc given from -pi/2 to pi/2 stores
// 3*pi/2 and pi/2.
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_startAngle(normalizeAngle(startAngle)), m_endAngle(normalizeAngle(endAngle))
{}
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : AcDbArc(center, radius, startAngle, endAngle)
{
    // A zero-length normal cannot be normalized, so the member's default stays in place.
    if (!normal.isZeroLength()) m_normal = normal.normal();
}
AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const
{
    assertReadEnabled();
    return m_center;
}
double AcDbArc::radius() const
{
    assertReadEnabled();
    return m_radius;
}
double AcDbArc::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}
double AcDbArc::endAngle() const
{
    assertReadEnabled();
    return m_endAngle;
}
AcGeVector3d AcDbArc::normal() const
{
    assertReadEnabled();
    return m_normal;
}
double AcDbArc::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

double AcDbArc::totalAngle() const
{
    assertReadEnabled();
    // Normalizing the difference handles arcs that cross angle zero: from 3*pi/2 to pi/2 the
    // difference is -pi, which becomes a sweep of pi. A difference of zero is read as a full turn,
    // so an arc never has an empty sweep.
    const double sweep = normalizeAngle(m_endAngle - m_startAngle);
    return sweep == 0.0 ? 2 * AcGe::kPi : sweep;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& pt)
{
    // Input is checked before write access is asserted, so a rejected value leaves the arc
    // untouched. The other setters keep the same order.
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double r)
{
    // Written as a negated comparison so that anything not strictly positive fails, zero included.
    if (!usable(r) || !(r > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Setting the start equal to the stored end yields a full circle, not an empty arc, because of
    // how totalAngle reads a zero difference.
    m_startAngle = normalizeAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_endAngle = normalizeAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n)
{
    // The zero-length test must come before normal() below, which has no direction to return for
    // such a vector.
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

namespace {
// Slack in radians for the parameter range check, so a parameter that rounding pushed just past an
// end is still accepted.
const double kAngleTol = 1e-12;
}

Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    assertReadEnabled();
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    // This is not always m_endAngle: with a start of 3*pi/2 and an end of pi/2 the end parameter
    // is 5*pi/2. Keeping it above the start lets callers step from start to end without wrapping.
    param = m_startAngle + totalAngle();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = Conic::circle(m_center, m_radius, m_normal).point(m_startAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // The stored end angle serves as well as the end parameter here, since the two differ by whole
    // turns at most.
    point = Conic::circle(m_center, m_radius, m_normal).point(m_endAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!usable(param) || !(m_radius > 0)) return Acad::eInvalidInput;
    const double end = m_startAngle + totalAngle();
    // Parameters are not wrapped before this test. For an arc from 3*pi/2 to pi/2 the parameter
    // 2*pi is valid, while 0 is rejected although it names the same point on the circle.
    if (param < m_startAngle - kAngleTol || param > end + kAngleTol) return Acad::eInvalidInput;
    point = Conic::circle(m_center, m_radius, m_normal).point(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point) || !(m_radius > 0)) return Acad::eInvalidInput;
    const Conic c = Conic::circle(m_center, m_radius, m_normal);
    const double a = c.angleOf(point);
    // angleOf gives an angle even for a point off the circle, so the point is compared with the
    // circle point at that angle and refused if they are too far apart.
    if (point.distanceTo(c.point(a)) > onCurveTol(c.magnitude())) return Acad::eInvalidInput;
    const double total = totalAngle();
    // Measured from the start, so an arc that crosses angle zero needs no special case.
    double rel = normalizeAngle(a - m_startAngle);
    // Within the tolerance of the start from below counts as the start.
    const double angTol = onCurveTol(c.magnitude()) / m_radius;
    if (rel > total + angTol) {
        // A point a hair before the start comes out as nearly a full turn. With start 0 and sweep
        // pi/2, a point at -1e-12 gives a rel just under 2*pi, and it is snapped to 0 instead of
        // being refused.
        if (2 * AcGe::kPi - rel <= angTol)
            rel = 0.0;
        else
            return Acad::eInvalidInput;
    }
    // The cap at total pulls a point slightly beyond the end back onto the end parameter.
    param = m_startAngle + std::min(rel, total);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    // getPointAtParam is called for its validation; the point itself is dropped. It admits
    // parameters slightly outside the range, so the angle is clamped to keep the length between 0
    // and the full arc length.
    if (es == Acad::eOk) dist = m_radius * std::min(std::max(param - m_startAngle, 0.0), totalAngle());
    return es;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!usable(dist) || !(m_radius > 0)) return Acad::eInvalidInput;
    const double len = m_radius * totalAngle();
    // The tolerance grows with the distance of the center from the origin plus the radius, as
    // rounding error in the coordinates does.
    const double tol = onCurveTol(magnitude(m_center) + m_radius);
    if (dist < -tol || dist > len + tol) return Acad::eInvalidInput;
    // Arc length over radius is the angle travelled: with radius 2, start 0 and a quarter turn,
    // the length is pi, and a distance of pi/2 gives the parameter pi/4.
    param = m_startAngle + std::min(std::max(dist / m_radius, 0.0), totalAngle());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    // t is set only on success, so it must not be read before the status is tested.
    return es != Acad::eOk ? es : getDistAtParam(t, dist);
}

Acad::ErrorStatus AcDbArc::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbArc::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    // The derivative is taken only after getPointAtParam has accepted the parameter; on failure
    // the output is left as it was.
    if (es == Acad::eOk) firstDeriv = Conic::circle(m_center, m_radius, m_normal).deriv1(param);
    return es;
}

Acad::ErrorStatus AcDbArc::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) secDeriv = Conic::circle(m_center, m_radius, m_normal).deriv2(param);
    return es;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !(m_radius > 0)) return Acad::eInvalidInput;
    const Conic c = Conic::circle(m_center, m_radius, m_normal);
    const double a = c.closestAngle(givenPoint);
    const double rel = normalizeAngle(a - m_startAngle);
    // With extend set, the whole circle counts, so the angle is accepted wherever it falls.
    if (extend || rel <= totalAngle()) {
        pointOnCurve = c.point(a);
        return Acad::eOk;
    }
    // Off the arc's range the nearer end is the answer.
    AcGePoint3d s, e;
    getStartPoint(s);
    getEndPoint(e);
    pointOnCurve = givenPoint.distanceTo(s) <= givenPoint.distanceTo(e) ? s : e;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength() || !(m_radius > 0))
        return Acad::eInvalidInput;
    // Looking along the normal, projecting the point onto the arc's plane does not change the
    // view, so the problem reduces to the plain closest-point query in that plane.
    if (direction.isParallelTo(m_normal)) {
        AcGePlane plane(m_center, m_normal);
        return getClosestPointTo(plane.closestPointTo(givenPoint), pointOnCurve, extend);
    }
    const Conic c = Conic::circle(m_center, m_radius, m_normal);
    const double a = extend ? 0.0 : m_startAngle;
    // The search covers one full turn when extended, otherwise exactly the arc's own parameter
    // range.
    const double b = extend ? 2 * AcGe::kPi : m_startAngle + totalAngle();
    pointOnCurve = closestAlong([&](double t) { return c.point(t); }, a, b, 64, givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const
{
    const double t = totalAngle();
    // Area between the arc and its chord: the sector less the triangle. With radius 2 and a half
    // turn it is 4 * (pi - 0) / 2 = 2*pi; for a full circle the sine term vanishes and pi*r*r
    // remains.
    area = m_radius * m_radius * (t - std::sin(t)) / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(double newParam)
{
    assertReadEnabled();
    if (!usable(newParam)) return Acad::eInvalidInput;
    const double end = m_startAngle + totalAngle();
    // Only growth is allowed; a parameter already on the arc is refused.
    if (newParam >= m_startAngle && newParam <= end) return Acad::eInvalidInput;
    // The sweep after extension, which may reach a full turn but not exceed it. For an arc from 0
    // to pi/2, a new parameter of -pi/2 gives pi: the start is then stored as 3*pi/2 and
    // totalAngle again returns pi.
    const double grown = newParam < m_startAngle ? end - newParam : newParam - m_startAngle;
    if (grown > 2 * AcGe::kPi) return Acad::eInvalidInput;
    assertWriteEnabled();
    (newParam < m_startAngle ? m_startAngle : m_endAngle) = normalizeAngle(newParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    if (!usable(toPoint) || !(m_radius > 0)) return Acad::eInvalidInput;
    const Conic c = Conic::circle(m_center, m_radius, m_normal);
    const double a = c.angleOf(toPoint);
    // The point must lie on the arc's circle within tolerance; it is not projected onto it.
    if (toPoint.distanceTo(c.point(a)) > onCurveTol(c.magnitude())) return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? m_startAngle : m_endAngle) = a;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::reverseCurve()
{
    assertWriteEnabled();
    // The same points run the other way: mirror the plane and swap the ends.
    const Conic before = Conic::circle(m_center, m_radius, m_normal);
    // Both end points are taken before the normal flips, because the flip changes the axes from
    // which angles are measured and the old angles lose their meaning.
    const AcGePoint3d s = before.point(m_startAngle), e = before.point(m_endAngle);
    m_normal = -m_normal;
    const Conic after = Conic::circle(m_center, m_radius, m_normal);
    m_startAngle = after.angleOf(e);
    m_endAngle = after.angleOf(s);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    if (!(m_radius > 0)) return Acad::eDegenerateGeometry;
    // The end is passed as start plus sweep, so the range rises even when the stored end angle is
    // the smaller one.
    spline = Conic::circle(m_center, m_radius, m_normal).spline(m_startAngle, m_startAngle + totalAngle());
    return Acad::eOk;
}

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcGeVector3d x, y;
    ocsAxes(m_normal, x, y);
    // The direction from the center to the start point, built on the same plane axes that the
    // stored angle refers to.
    const AcGeVector3d start = x * std::cos(m_startAngle) + y * std::sin(m_startAngle);
    mode->geometry().circularArc(m_center, m_radius, m_normal, start, totalAngle());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform)
{
    // Other transforms could turn the circle into an ellipse, which these fields cannot hold.
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    assertWriteEnabled();
    const Conic before = Conic::circle(m_center, m_radius, m_normal);
    // The ends are captured as points before the center, radius and normal change; the angles are
    // recovered from them on the new circle further down.
    AcGePoint3d s = before.point(m_startAngle), e = before.point(m_endAngle);
    s.transformBy(xform);
    e.transformBy(xform);
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    m_center.transformBy(xform);
    m_radius *= xform.scale();
    // The transform may scale the vector, so it is brought back to unit length.
    m_normal = n.normal();
    // A mirroring transform reverses the sense of travel about the transformed normal.
    if (xform.det() < 0) std::swap(s, e);
    // Example of a mirror x to -x on an arc from 0 to pi/2 about +Z: the normal stays +Z, the
    // start lands at pi and the end at pi/2. After the swap the arc runs from pi/2 to pi, which
    // covers the mirrored points.
    const Conic after = Conic::circle(m_center, m_radius, m_normal);
    m_startAngle = after.angleOf(s);
    m_endAngle = after.angleOf(e);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const Conic c = Conic::circle(m_center, m_radius, m_normal);
    const double t0 = m_startAngle, total = totalAngle();
    extents.addPoint(c.point(t0));
    extents.addPoint(c.point(t0 + total));
    // Extremes per world axis: where the derivative's component vanishes.
    for (int axis = 0; axis < 3; ++axis) {
        const double a = c.major[axis], b = c.minor[axis];
        // The circle is flat along this axis, so the end points already give its extent.
        if (a == 0 && b == 0) continue;
        // A component a*cos(t) + b*sin(t) peaks at atan2(b, a) and bottoms out half a turn later.
        // Only extremes within the sweep count: for radius 2 about the origin, from 0 to pi about
        // +Z, the Y axis adds (0, 2, 0) at pi/2 and skips 3*pi/2.
        const double base = std::atan2(b, a);
        for (double t : {base, base + AcGe::kPi}) {
            if (normalizeAngle(t - t0) <= total) extents.addPoint(c.point(t));
        }
    }
    return Acad::eOk;
}

// Tables that tie group codes to members, shared by all four filing methods so that reading and
// writing agree. Being nested, the struct may take pointers to the arc's private members. Each
// table is built once, on first use.
struct AcDbArc::Fields {
    static const hostdb::fields::Subclass<AcDbArc>& circle()
    {
        // An arc is filed in two sections, and the circle section comes first.
        static const hostdb::fields::Subclass<AcDbArc> t{ACRX_T("AcDbCircle"),
                                                         {{39, &AcDbArc::m_thickness},
                                                          {10, &AcDbArc::m_center},
                                                          {40, &AcDbArc::m_radius},
                                                          {210, &AcDbArc::m_normal}}};
        return t;
    }
    static const hostdb::fields::Subclass<AcDbArc>& arc()
    {
        static const hostdb::fields::Subclass<AcDbArc> t{
            ACRX_T("AcDbArc"), {{50, &AcDbArc::m_startAngle, true}, {51, &AcDbArc::m_endAngle, true}}};
        return t;
    }
};

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    // The order base, circle, arc must match dwgOutFields, and each step runs only if the one
    // before succeeded.
    if (es == Acad::eOk) es = hostdb::fields::dwgIn(filer, *this, Fields::circle());
    return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, Fields::arc());
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es == Acad::eOk) es = hostdb::fields::dwgOut(filer, *this, Fields::circle());
    return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, Fields::arc());
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es == Acad::eOk) es = hostdb::fields::dxfIn(filer, *this, Fields::circle());
    if (es == Acad::eOk) es = hostdb::fields::dxfIn(filer, *this, Fields::arc());
    // Angles from a file may lie outside the range the setters keep, so they are normalized here,
    // whatever the status.
    m_startAngle = normalizeAngle(m_startAngle);
    m_endAngle = normalizeAngle(m_endAngle);
    return es;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es == Acad::eOk) es = hostdb::fields::dxfOut(filer, *this, Fields::circle());
    return es != Acad::eOk ? es : hostdb::fields::dxfOut(filer, *this, Fields::arc());
}
