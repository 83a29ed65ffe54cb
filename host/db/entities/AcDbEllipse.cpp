/*
 * Holds an elliptical arc as a centre, a unit normal, a major axis vector, a ratio and a start and
 * end parameter, and answers the curve queries from them. The parameters are eccentric angles;
 * set() converts from true angles and startAngle() and endAngle() convert back. The end is kept
 * above the start by at most a full turn, and the editing methods restore that after each change.
 * Points, derivatives and lengths come from a Conic built from the fields on demand, so nothing
 * cached can go stale. Distance queries go through the parameter queries, which do the range
 * checks.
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
#include <vector>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbEllipse, AcDbCurve, ACRX_T("ELLIPSE"), ACDB_HOST_CONSTRUCTOR(AcDbEllipse));

namespace {
const double kParamTol = 1e-12;
// The end parameter above the start, a full turn at most.
double endAbove(double start, double end)
{
    double e = end;
    while (e <= start) e += 2 * AcGe::kPi;
    while (e - start > 2 * AcGe::kPi + kParamTol) e -= 2 * AcGe::kPi;
    return e;
}
}  // namespace

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle)
{
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}
AcDbEllipse::~AcDbEllipse() = default;

// All input is checked before anything is written, so a refused call leaves the ellipse as it was.
// The ratio may not exceed 1, which keeps the major axis the longer one.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    if (!usable(center) || !usable(unitNormal) || !usable(majorAxis) || !usable(radiusRatio) || !usable(startAngle) ||
        !usable(endAngle))
        return Acad::eInvalidInput;
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() || !(radiusRatio > 0 && radiusRatio <= 1) ||
        !unitNormal.isPerpendicularTo(majorAxis, AcGeTol()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = center;
    m_normal = unitNormal.normal();
    m_majorAxis = majorAxis;
    m_ratio = radiusRatio;
    // Angles are measured from the major axis; the parameters are their eccentric angles.
    auto param = [&](double angle) { return std::atan2(std::sin(angle), std::cos(angle) * radiusRatio); };
    m_startParam = normalizeAngle(param(startAngle));
    // A full turn has to be recognised from the raw angles, because reducing the end to a single
    // turn loses it.
    const bool full =
        std::fabs(endAngle - startAngle - 2 * AcGe::kPi) <= kParamTol || endAngle - startAngle > 2 * AcGe::kPi;
    m_endParam = full ? m_startParam + 2 * AcGe::kPi : endAbove(m_startParam, normalizeAngle(param(endAngle)));
    return Acad::eOk;
}

AcGePoint3d AcDbEllipse::center() const
{
    assertReadEnabled();
    return m_center;
}
AcGeVector3d AcDbEllipse::normal() const
{
    assertReadEnabled();
    return m_normal;
}
AcGeVector3d AcDbEllipse::majorAxis() const
{
    assertReadEnabled();
    return m_majorAxis;
}
AcGeVector3d AcDbEllipse::minorAxis() const
{
    assertReadEnabled();
    // The normal has unit length and is square to the major axis, so the product is as long as the
    // major axis and the ratio shortens it. A major axis of (4,0,0) with normal +Z and ratio 0.5
    // gives (0,2,0).
    return m_normal.crossProduct(m_majorAxis) * m_ratio;
}
double AcDbEllipse::radiusRatio() const
{
    assertReadEnabled();
    return m_ratio;
}
bool AcDbEllipse::isFull() const
{
    assertReadEnabled();
    return m_endParam - m_startParam >= 2 * AcGe::kPi - kParamTol;
}

double AcDbEllipse::startAngle() const
{
    assertReadEnabled();
    // The inverse of the conversion in set(): at ratio 0.5 a parameter of about 63.4 degrees goes
    // back to 45.
    return normalizeAngle(std::atan2(m_ratio * std::sin(m_startParam), std::cos(m_startParam)));
}

double AcDbEllipse::endAngle() const
{
    assertReadEnabled();
    return normalizeAngle(std::atan2(m_ratio * std::sin(m_endParam), std::cos(m_endParam)));
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio)
{
    // The negated range test also refuses NaN. The parameters are left alone, so on an arc the
    // true start and end angles can change with the ratio.
    if (!(ratio > 0 && ratio <= 1)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_ratio = ratio;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setStartParam(double param)
{
    if (!usable(param)) return Acad::eInvalidInput;
    assertWriteEnabled();
    const double sweep = m_endParam - m_startParam;
    m_startParam = normalizeAngle(param);
    // A full ellipse stays full and only its seam moves. An arc keeps its end point: from 0 to
    // pi/2, a new start of pi lifts the end to 5 pi/2, which is the same point a turn later.
    m_endParam = sweep >= 2 * AcGe::kPi - kParamTol ? m_startParam + 2 * AcGe::kPi : endAbove(m_startParam, m_endParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param)
{
    if (!usable(param)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Any parameter is accepted and moved by whole turns to just above the start, so one equal to
    // the start closes the ellipse.
    m_endParam = endAbove(m_startParam, param);
    return Acad::eOk;
}

AcGePoint3d AcDbEllipse::evaluate(double t) const
{
    return Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio).point(t);
}

Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
    assertReadEnabled();
    param = m_startParam;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
    assertReadEnabled();
    param = m_endParam;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = evaluate(m_startParam);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = evaluate(m_endParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    // The parameter is not wrapped: one that is a turn away names the same point but is refused.
    // The tolerance lets rounding at either end through.
    if (!usable(param) || param < m_startParam - kParamTol || param > m_endParam + kParamTol)
        return Acad::eInvalidInput;
    point = evaluate(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point)) return Acad::eInvalidInput;
    const Conic c = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio);
    const double a = c.angleOf(point);
    const double tol = onCurveTol(c.magnitude());
    // The point is compared with the curve point at its own angle, which tells whether it is on
    // the ellipse at all. Whether it is on the arc is decided afterwards.
    if (point.distanceTo(c.point(a)) > tol) return Acad::eInvalidInput;
    double rel = normalizeAngle(a - m_startParam);
    const double sweep = m_endParam - m_startParam;
    // The curve is slowest at the ends of the major axis, where a step in parameter moves by the
    // minor radius. Dividing by that radius gives the largest parameter error the distance
    // tolerance can stand for.
    const double angTol = tol / (m_majorAxis.length() * m_ratio);
    if (rel > sweep + angTol) {
        // A point just before the start comes out as nearly a full turn after it. Within the
        // tolerance it is taken as the start; otherwise it lies in the gap of the arc.
        if (2 * AcGe::kPi - rel <= angTol)
            rel = 0.0;
        else
            return Acad::eInvalidInput;
    }
    param = m_startParam + std::min(rel, sweep);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es != Acad::eOk) return es;
    const Conic c = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio);
    // An accepted parameter may lie a rounding error past the end, so it is cut back to keep the
    // length within the arc.
    dist = arcLength([&](double t) { return c.speed(t); }, m_startParam, std::min(param, m_endParam));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!usable(dist)) return Acad::eInvalidInput;
    const Conic c = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio);
    auto speed = [&](double t) { return c.speed(t); };
    const double total = arcLength(speed, m_startParam, m_endParam);
    const double tol = onCurveTol(c.magnitude());
    // A distance slightly below zero or beyond the total length is accepted within the curve
    // tolerance, so values that come from getDistAtParam are not lost to rounding.
    if (dist < -tol || dist > total + tol) return Acad::eInvalidInput;
    param = paramAtLength(speed, m_startParam, m_endParam, dist, total);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getDistAtParam(t, dist);
}

Acad::ErrorStatus AcDbEllipse::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    // The point is computed only for its range check, so derivatives are refused for the same
    // parameters as points.
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) firstDeriv = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio).deriv1(param);
    return es;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) secDeriv = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio).deriv2(param);
    return es;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                 Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    // For points in the plane, the distance to the given point and to its projection differ only
    // by a constant part across the plane, so the nearest point is the same for both.
    const AcGePoint3d q = AcGePlane(m_center, m_normal).closestPointTo(givenPoint);
    // Extending an ellipse means searching the whole turn, since the curve closes on itself. The
    // search starts from 64 steps over the range.
    const double a = extend || isFull() ? 0.0 : m_startParam;
    const double b = extend || isFull() ? 2 * AcGe::kPi : m_endParam;
    const int n = 64;
    auto cost = [&](double t) { return evaluate(t).distanceTo(q); };
    pointOnCurve = evaluate(minimise(cost, a, b, n));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                 AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength()) return Acad::eInvalidInput;
    const double a = extend || isFull() ? 0.0 : m_startParam;
    const double b = extend || isFull() ? 2 * AcGe::kPi : m_endParam;
    pointOnCurve = closestAlong([&](double t) { return evaluate(t); }, a, b, 64, givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const
{
    assertReadEnabled();
    const double a = m_majorAxis.length(), b = a * m_ratio;
    const double sweep = m_endParam - m_startParam;
    // The affine image of a circular segment: a b (sweep - sin sweep) / 2 (pi a b when full).
    area = isFull() ? AcGe::kPi * a * b : a * b * (sweep - std::sin(sweep)) / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::extend(double newParam)
{
    assertReadEnabled();
    // Only growth is allowed: a parameter inside the present range, its ends included, is refused.
    if (!usable(newParam) || (newParam >= m_startParam && newParam <= m_endParam)) return Acad::eInvalidInput;
    // The sweep as it would be afterwards, checked before anything is written, so that the arc
    // cannot overlap itself.
    const double grown = newParam < m_startParam ? m_endParam - newParam : newParam - m_startParam;
    if (grown > 2 * AcGe::kPi + kParamTol) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (newParam < m_startParam) {
        // The sweep is saved because the start is brought back into one turn and the end has to
        // move with it. From pi/2 to pi, a new start of -pi/2 becomes 3 pi/2 and the end becomes 3
        // pi.
        const double sweep = m_endParam - newParam;
        m_startParam = normalizeAngle(newParam);
        m_endParam = m_startParam + sweep;
    } else {
        m_endParam = newParam;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    if (!usable(toPoint)) return Acad::eInvalidInput;
    const Conic c = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio);
    const double a = c.angleOf(toPoint);
    if (toPoint.distanceTo(c.point(a)) > onCurveTol(c.magnitude())) return Acad::eInvalidInput;
    // The angle of a point says nothing about turns, so the setters are used, which pick the turn
    // that keeps the end above the start.
    return extendStart ? setStartParam(a) : setEndParam(a);
}

Acad::ErrorStatus AcDbEllipse::reverseCurve()
{
    assertWriteEnabled();
    // Turning the normal over mirrors the parameter: t becomes -t on the same major axis.
    const double s = m_startParam, e = m_endParam;
    m_normal = -m_normal;
    // The old end becomes the new start: an arc from pi/4 to pi/2 turns into 3 pi/2 to 7 pi/4,
    // covering the same points the other way.
    m_startParam = normalizeAngle(-e);
    m_endParam = m_startParam + (e - s);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    spline = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio).spline(m_startParam, m_endParam);
    return Acad::eOk;
}

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // Drawn as a polyline fine enough for the screen: 8 chords per quarter turn at least.
    const double sweep = m_endParam - m_startParam;
    // A chord spans at most pi/32, so a full turn takes 64 and half a turn 32. Short arcs still
    // get 8.
    const int n = std::max(8, int(std::ceil(sweep / (AcGe::kPi / 32))));
    std::vector<AcGePoint3d> pts(n + 1);
    for (int i = 0; i <= n; ++i) pts[i] = evaluate(m_startParam + sweep * i / n);
    mode->geometry().polyline(Adesk::UInt32(pts.size()), pts.data(), &m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform)
{
    // A skewed or unevenly scaled transform would leave the axes no longer square to each other or
    // change the ratio, which this update does not recompute.
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    assertWriteEnabled();
    const bool mirror = xform.det() < 0;
    AcGeVector3d major = m_majorAxis, n = m_normal;
    major.transformBy(xform);
    n.transformBy(xform);
    m_center.transformBy(xform);
    m_majorAxis = major;
    // A scaling transform also changes the length of the normal, and minorAxis() relies on it
    // being 1.
    m_normal = n.normal();
    if (mirror) {
        // The minor axis flipped against the new normal: read the parameters the other way.
        const double s = m_startParam, e = m_endParam;
        m_startParam = normalizeAngle(-e);
        m_endParam = m_startParam + (e - s);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const Conic c = Conic::ellipse(m_center, m_majorAxis, m_normal, m_ratio);
    extents.addPoint(c.point(m_startParam));
    extents.addPoint(c.point(m_endParam));
    for (int axis = 0; axis < 3; ++axis) {
        const double a = c.major[axis], b = c.minor[axis];
        if (a == 0 && b == 0) continue;
        // Along one coordinate the curve is a cos t + b sin t about the centre, which peaks at
        // atan2(b, a) and is lowest half a turn on. With the two end points these are the only
        // places where a box face can touch the arc.
        const double base = std::atan2(b, a);
        for (double t : {base, base + AcGe::kPi}) {
            const double rel = normalizeAngle(t - m_startParam);
            // An extreme counts only if it lies on the arc, measured as a turn from the start so
            // that arcs crossing zero work too.
            if (rel <= m_endParam - m_startParam) extents.addPoint(c.point(t));
        }
    }
    return Acad::eOk;
}

// Nested in the class so that it can point at the private members. The table is a local static,
// built at the first call and shared by every ellipse afterwards.
struct AcDbEllipse::Fields {
    static const hostdb::fields::Subclass<AcDbEllipse>& table()
    {
        static const hostdb::fields::Subclass<AcDbEllipse> t{ACRX_T("AcDbEllipse"),
                                                             {{10, &AcDbEllipse::m_center},
                                                              {11, &AcDbEllipse::m_majorAxis},
                                                              {210, &AcDbEllipse::m_normal},
                                                              {40, &AcDbEllipse::m_ratio},
                                                              {41, &AcDbEllipse::m_startParam},
                                                              {42, &AcDbEllipse::m_endParam}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbEllipse, AcDbCurve)
