/*
 * Models a circle as centre, radius and unit normal, with a thickness along that normal. The curve
 * parameter is an angle in radians from 0 to 2 pi, and distance along the curve is that angle
 * times the radius, so the queries by distance and by point convert to an angle and share the same
 * range checks. Points, derivatives and closest points come from a conic built afresh from the
 * stored fields for each query, so no cached state can go stale. Filing is driven by a table of
 * group codes and members.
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

ACDB_HOST_CLASS_MEMBERS(AcDbCircle, AcDbCurve, ACRX_T("CIRCLE"), ACDB_HOST_CONSTRUCTOR(AcDbCircle));

AcDbCircle::AcDbCircle() = default;
// A zero normal becomes Z and any other is brought to unit length. The radius is taken unchecked,
// unlike in setRadius, which is why many queries test it again.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal())
{}
AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const
{
    assertReadEnabled();
    return m_center;
}
double AcDbCircle::radius() const
{
    assertReadEnabled();
    return m_radius;
}
AcGeVector3d AcDbCircle::normal() const
{
    assertReadEnabled();
    return m_normal;
}
double AcDbCircle::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
double AcDbCircle::circumference() const
{
    assertReadEnabled();
    return 2 * AcGe::kPi * m_radius;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double r)
{
    // Written as !(r > 0), so a NaN would fail the comparison as well as zero and negative values.
    if (!usable(r) || !(r > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

namespace {
// The one place where the stored fields become a conic, so the queries that use it agree on where
// angle 0 lies.
Conic conicOf(const AcGePoint3d& c, double r, const AcGeVector3d& n) { return Conic::circle(c, r, n); }
}  // namespace

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    assertReadEnabled();
    param = 2 * AcGe::kPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = conicOf(m_center, m_radius, m_normal).point(0.0);
    return Acad::eOk;
}

// The curve is closed: parameter 2 pi lands on the same point as parameter 0.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const { return getStartPoint(point); }

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!usable(param) || !(m_radius > 0)) return Acad::eInvalidInput;
    // About 6.3e-12 radians of slack, enough for rounding in a caller's own 2 pi. Parameters
    // further out are refused and not wrapped round, so 3 pi is an error.
    const double tol = 1e-12 * 2 * AcGe::kPi;
    if (param < -tol || param > 2 * AcGe::kPi + tol) return Acad::eInvalidInput;
    point = conicOf(m_center, m_radius, m_normal).point(param);
    return Acad::eOk;
}

// The inverse of getPointAtParam. The angle of the given point is taken first, then the circle
// point at that angle must coincide with the given point.
Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point) || !(m_radius > 0)) return Acad::eInvalidInput;
    const Conic c = conicOf(m_center, m_radius, m_normal);
    const double t = c.angleOf(point);
    // angleOf gives an angle for points off the circle too, so this distance decides. With radius
    // 5, a point in the plane 6 from the centre is at least 1 away and is refused; param is then
    // left unset. The tolerance depends on the size of the coordinates.
    if (point.distanceTo(c.point(t)) > onCurveTol(c.magnitude())) return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    // getPointAtParam is called for its range check and the point is dropped. The clamp removes
    // the small overshoot that the check lets through, so the result stays between 0 and the
    // circumference. Radius 2 and parameter pi give 2 pi, about 6.283.
    if (es == Acad::eOk) dist = m_radius * std::min(std::max(param, 0.0), 2 * AcGe::kPi);
    return es;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!usable(dist) || !(m_radius > 0)) return Acad::eInvalidInput;
    const double len = 2 * AcGe::kPi * m_radius;
    // Here the slack is a length, so it grows with the centre's distance from the origin and with
    // the radius, unlike the fixed angular slack in getPointAtParam.
    const double tol = onCurveTol(magnitude(m_center) + m_radius);
    if (dist < -tol || dist > len + tol) return Acad::eInvalidInput;
    // The reverse of getDistAtParam: radius 2 and distance 2 pi give pi. Clamping keeps a distance
    // accepted just outside the ends from giving an angle outside 0 to 2 pi.
    param = std::min(std::max(dist / m_radius, 0.0), 2 * AcGe::kPi);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    // t is set only when getParamAtPoint succeeds, so it must not be read before the status is
    // tested.
    if (es == Acad::eOk) dist = t * m_radius;
    return es;
}

Acad::ErrorStatus AcDbCircle::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    // The clamped angle from getParamAtDist passes the range check in getPointAtParam.
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbCircle::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    // The point p only proves that the parameter and radius are acceptable; the derivative is then
    // taken at the parameter as given. getSecondDeriv works the same way.
    if (es == Acad::eOk) firstDeriv = conicOf(m_center, m_radius, m_normal).deriv1(param);
    return es;
}

Acad::ErrorStatus AcDbCircle::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) secDeriv = conicOf(m_center, m_radius, m_normal).deriv2(param);
    return es;
}

// The flag for extending the curve has no name because a closed curve has no ends to extend.
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !(m_radius > 0)) return Acad::eInvalidInput;
    const Conic c = conicOf(m_center, m_radius, m_normal);
    pointOnCurve = c.point(c.closestAngle(givenPoint));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength() || !(m_radius > 0))
        return Acad::eInvalidInput;
    // Looking straight along the normal, the circle is seen in true shape, so projecting the point
    // onto the plane turns the task into the plain closest-point query above.
    if (direction.isParallelTo(m_normal)) {
        AcGePlane plane(m_center, m_normal);
        return getClosestPointTo(plane.closestPointTo(givenPoint), pointOnCurve, extend);
    }
    const Conic c = conicOf(m_center, m_radius, m_normal);
    // For a slanted direction the whole turn from 0 to 2 pi is searched, with points supplied by
    // the conic.
    pointOnCurve = closestAlong([&](double t) { return c.point(t); }, 0.0, 2 * AcGe::kPi, 64, givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
    assertReadEnabled();
    area = AcGe::kPi * m_radius * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::reverseCurve()
{
    assertWriteEnabled();
    // The sense of travel follows from the normal, so turning the normal round reverses the curve
    // while centre and radius stay. Parameters obtained before the call generally name other
    // points afterwards.
    m_normal = -m_normal;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    // A circle without a positive radius has no curve to convert, and spline is left as it was.
    if (!(m_radius > 0)) return Acad::eDegenerateGeometry;
    spline = conicOf(m_center, m_radius, m_normal).spline(0.0, 2 * AcGe::kPi);
    return Acad::eOk;
}

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    mode->geometry().circle(m_center, m_radius, m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform)
{
    // Unequal scaling would turn the circle into an ellipse, which these fields cannot hold. The
    // refusal comes before the write assertion, so nothing has changed.
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    assertWriteEnabled();
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    // A uniform scale of 3 takes radius 2 to 6. It stretches the normal to length 3 as well, hence
    // the normalizing below.
    m_radius *= xform.scale();
    m_center.transformBy(xform);
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The box of a circle: per axis, radius times the sine of the angle between the axis and the normal.
    for (int s = -1; s <= 1; s += 2) {
        // Radius 5 and normal Z give half sizes (5, 5, 0). The max guards against a normal
        // component that rounding has pushed just past 1, where the square root would give NaN.
        AcGeVector3d half(m_radius * std::sqrt(std::max(0.0, 1 - m_normal.x * m_normal.x)),
                          m_radius * std::sqrt(std::max(0.0, 1 - m_normal.y * m_normal.y)),
                          m_radius * std::sqrt(std::max(0.0, 1 - m_normal.z * m_normal.z)));
        extents.addPoint(m_center + half * s);
        // The same corners moved along the normal cover the extruded end. With thickness 3, the
        // circle above centred at the origin gets a box from (-5,-5,0) to (5,5,3).
        if (m_thickness != 0.0) extents.addPoint(m_center + half * s + m_normal * m_thickness);
    }
    return Acad::eOk;
}

// Nested in the class so that it can name the private members. Each row ties a DXF group code to
// the member it stores, and the static table is built once, on first use.
struct AcDbCircle::Fields {
    static const hostdb::fields::Subclass<AcDbCircle>& table()
    {
        static const hostdb::fields::Subclass<AcDbCircle> t{ACRX_T("AcDbCircle"),
                                                            {{39, &AcDbCircle::m_thickness},
                                                             {10, &AcDbCircle::m_center},
                                                             {40, &AcDbCircle::m_radius},
                                                             {210, &AcDbCircle::m_normal}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbCircle, AcDbCurve)
