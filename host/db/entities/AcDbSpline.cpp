/*
 * Holds a B-spline curve of degree 1 to 7, with optional weights and optional fit points from
 * which the control points were computed. Queries evaluate the control points, knots and weights;
 * the fit points are only the source of the shape, so edits to them rebuild the curve and direct
 * edits to the control points drop them. Lengths and areas are integrated span by span, while
 * closest points and drawing start from samples taken in every span. An invalid curve is kept as a
 * null one, and isNull must be checked before knots are indexed or the curve is evaluated.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeNurbs.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbSpline, AcDbCurve, ACRX_T("SPLINE"), ACDB_HOST_CONSTRUCTOR(AcDbSpline));

namespace {
// Samples per knot span for lengths, areas and starting guesses.
const int kSamplesPerSpan = 16;

bool knotsValid(int degree, int numCtl, const AcGeDoubleArray& knots)
{
    // A curve needs degree + 1 control points or more, and one knot per control point plus degree
    // + 1: a cubic with 4 points has 8 knots. The length is tested first, which keeps the indexing
    // below in range.
    if (degree < 1 || degree > 7 || numCtl < degree + 1 || knots.length() != numCtl + degree + 1) return false;
    for (int i = 0; i < knots.length(); ++i) {
        if (!usable(knots[i])) return false;
        if (i > 0 && knots[i] < knots[i - 1]) return false;
    }
    // The curve lives between knots[degree] and knots[numCtl], so that range must not be empty.
    // For 0 0 0 0 1 1 1 1 with degree 3 the test is 0 < 1. Sampling and integration rely on at
    // least one span of real length.
    return knots[degree] < knots[numCtl];
}
}  // namespace

AcDbSpline::AcDbSpline() = default;
AcDbSpline::~AcDbSpline() = default;

// Default tangent vectors stand for no given tangent, which getFitData tells by their zero length.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline(fitPoints, AcGeVector3d(), AcGeVector3d(), order, fitTolerance)
{}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
    : m_degree(order - 1), m_fitPoints(fitPoints), m_fitTolerance(fitTolerance), m_startTangent(startTangent),
      m_endTangent(endTangent)
{
    // A failed fit leaves no control points, so the spline is null. Its fit points go as well, so
    // that it doesn't claim a source it has no curve for; setFitData looks at both to detect the
    // failure.
    if (!fitCurve()) m_fitPoints.setLogicalLength(0);
}

AcDbSpline::AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol)
{
    // The status can't be returned from here. Refused data leaves the control points empty, and a
    // caller finds out through isNull.
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}

bool AcDbSpline::isNull() const
{
    assertReadEnabled();
    // Computed from the data on every call, so no flag has to be kept in step with edits. Weights
    // are not part of the test.
    return !knotsValid(m_degree, m_controlPoints.length(), m_knots);
}

int AcDbSpline::degree() const
{
    assertReadEnabled();
    return m_degree;
}
Adesk::Boolean AcDbSpline::isRational() const
{
    assertReadEnabled();
    return m_weights.length() > 0;
}
int AcDbSpline::numControlPoints() const
{
    assertReadEnabled();
    return m_controlPoints.length();
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_controlPoints.length()) return Acad::eInvalidIndex;
    point = m_controlPoints[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setControlPointAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || index >= m_controlPoints.length()) return Acad::eInvalidIndex;
    if (!usable(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_controlPoints[index] = point;
    // The curve no longer passes through the fit points once a control point has moved, and
    // keeping them would let a later fit edit undo this change.
    m_fitPoints.setLogicalLength(0);
    return Acad::eOk;
}

double AcDbSpline::weightAt(int index) const
{
    assertReadEnabled();
    // A non-rational spline has an empty weight list, and 1.0 is the weight that has no effect. An
    // index out of range gives the same answer, not an error.
    return index >= 0 && index < m_weights.length() ? m_weights[index] : 1.0;
}

Acad::ErrorStatus AcDbSpline::setWeightAt(int index, double weight)
{
    if (index < 0 || index >= m_controlPoints.length()) return Acad::eInvalidIndex;
    if (!usable(weight) || !(weight > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The weight list is either empty or as long as the control points. The first weight set
    // therefore fills it with ones: setting 2 at index 1 of 4 points gives 1 2 1 1, and the spline
    // is rational from then on.
    if (m_weights.length() == 0)
        for (int i = 0; i < m_controlPoints.length(); ++i) m_weights.append(1.0);
    m_weights[index] = weight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                           Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                           AcGeDoubleArray& knots, AcGeDoubleArray& weights, double& controlPtTol,
                                           double& knotTol) const
{
    assertReadEnabled();
    degree = m_degree;
    rational = m_weights.length() > 0;
    closed = m_closed;
    periodic = m_periodic;
    controlPoints = m_controlPoints;
    knots = m_knots;
    weights = m_weights;
    controlPtTol = m_controlPtTol;
    knotTol = m_knotTol;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                                           Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                           double controlPtTol, double knotTol)
{
    // Everything is checked before write access is asked for, so refused data leaves the old curve
    // whole.
    if (!knotsValid(degree, controlPoints.length(), knots)) return Acad::eInvalidInput;
    for (int i = 0; i < controlPoints.length(); ++i)
        if (!usable(controlPoints[i])) return Acad::eInvalidInput;
    if (rational) {
        if (weights.length() != controlPoints.length()) return Acad::eInvalidInput;
        for (int i = 0; i < weights.length(); ++i)
            if (!usable(weights[i]) || !(weights[i] > 0)) return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    m_degree = degree;
    m_closed = closed;
    m_periodic = periodic;
    m_controlPoints = controlPoints;
    m_knots = knots;
    // Weights passed with rational false are ignored, because a non-empty list is itself the mark
    // of a rational spline.
    m_weights = rational ? weights : AcGeDoubleArray();
    m_controlPtTol = controlPtTol;
    m_knotTol = knotTol;
    m_fitPoints.setLogicalLength(0);
    return Acad::eOk;
}

// The control points through the fit points, by global interpolation.
bool AcDbSpline::fitCurve()
{
    // Results go into locals and reach the members only after the interpolation has succeeded, so
    // a failure leaves the earlier curve as it was. The fit points and tangents are input and stay
    // untouched.
    const int m = m_fitPoints.length();
    for (int i = 0; i < m; ++i)
        if (!usable(m_fitPoints[i])) return false;
    int degree = 0;
    AcGeDoubleArray knots;
    AcGePoint3dArray controlPoints;
    if (!acgeInterpolateNurbs(m_fitPoints, m_degree, m_startTangent, m_endTangent, degree, knots, controlPoints))
        return false;
    // m_degree goes in as the degree asked for and is replaced by the one the interpolation
    // reports, so that it agrees with the new knots.
    m_degree = degree;
    m_controlPoints = controlPoints;
    m_knots = knots;
    m_weights.setLogicalLength(0);
    // A fitted curve counts as closed when its first and last fit points coincide; reading index 0
    // relies on the interpolation having accepted the points.
    m_closed = m_fitPoints[0].isEqualTo(m_fitPoints[m - 1]);
    m_periodic = false;
    return true;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_fitPoints.length()) return Acad::eInvalidIndex;
    point = m_fitPoints[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || index >= m_fitPoints.length()) return Acad::eInvalidIndex;
    // Works on a copy and lets setFitData decide, so a point that spoils the fit leaves the spline
    // unchanged.
    AcGePoint3dArray pts = m_fitPoints;
    pts[index] = point;
    return setFitData(pts, m_degree, m_fitTolerance, m_startTangent, m_endTangent);
}

Acad::ErrorStatus AcDbSpline::insertFitPointAt(int index, const AcGePoint3d& point)
{
    // An index equal to the count is allowed and appends the point.
    if (index < 0 || index > m_fitPoints.length()) return Acad::eInvalidIndex;
    AcGePoint3dArray pts = m_fitPoints;
    pts.insertAt(index, point);
    // Asks for degree 3 at least, so a curve that was fitted at degree 1 or 2 can rise to a cubic
    // when it is rebuilt; a degree of 5 stays 5.
    return setFitData(pts, std::max(m_degree, 3), m_fitTolerance, m_startTangent, m_endTangent);
}

Acad::ErrorStatus AcDbSpline::removeFitPointAt(int index)
{
    if (index < 0 || index >= m_fitPoints.length()) return Acad::eInvalidIndex;
    // Two fit points are the fewest that still span a curve, so removal stops there.
    if (m_fitPoints.length() <= 2) return Acad::eDegenerateGeometry;
    AcGePoint3dArray pts = m_fitPoints;
    pts.removeAt(index);
    return setFitData(pts, std::max(m_degree, 3), m_fitTolerance, m_startTangent, m_endTangent);
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const
{
    assertReadEnabled();
    if (!hasFitData()) return Acad::eNotApplicable;
    fitPoints = m_fitPoints;
    degree = m_degree;
    fitTolerance = m_fitTolerance;
    // One tangent is enough to set the flag; the other may then be a zero vector, so callers must
    // look at both.
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
    // The fit runs on a temporary spline, and this one is opened for writing only once that has
    // worked. The constructor takes an order, hence degree + 1.
    AcDbSpline trial(fitPoints, startTangent, endTangent, degree + 1, fitTolerance);
    if (trial.isNull() || !trial.hasFitData()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The degree comes from the trial, not from the argument, because it must match the knots and
    // control points copied with it.
    m_degree = trial.m_degree;
    m_closed = trial.m_closed;
    m_periodic = false;
    m_controlPoints = trial.m_controlPoints;
    m_knots = trial.m_knots;
    m_weights.setLogicalLength(0);
    m_fitPoints = fitPoints;
    m_fitTolerance = fitTolerance;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::purgeFitData()
{
    assertWriteEnabled();
    m_fitPoints.setLogicalLength(0);
    // The tangents belong to the fit data; the control points stay, so the curve keeps its shape.
    m_startTangent = m_endTangent = AcGeVector3d();
    return Acad::eOk;
}

// Does no checking of its own: the caller must have ruled out a null spline and kept t within the
// curve's range. Either derivative pointer may be null when it isn't wanted.
AcGePoint3d AcDbSpline::evaluate(double t, AcGeVector3d* d1, AcGeVector3d* d2) const
{
    return acgeEvaluateNurbs(m_degree, m_knots, m_controlPoints, m_weights, t, d1, d2);
}

// Fills two parallel lists with points and their parameters in rising order. Spans share their end
// points, so each gives its start and 15 inner samples, and the curve's end is added once: one
// span gives 17 points, two give 33. The spline must not be null.
void AcDbSpline::sample(AcGePoint3dArray& points, AcGeDoubleArray& params) const
{
    const int n = m_controlPoints.length() - 1;
    for (int i = m_degree; i <= n; ++i) {
        const double a = m_knots[i], b = m_knots[i + 1];
        // Repeated knots make spans of zero length, which would only add the same point 16 times.
        if (!(b > a)) continue;
        for (int s = 0; s < kSamplesPerSpan; ++s) {
            const double t = a + (b - a) * s / kSamplesPerSpan;
            params.append(t);
            points.append(evaluate(t));
        }
    }
    const double end = m_knots[n + 1];
    params.append(end);
    points.append(evaluate(end));
}

Adesk::Boolean AcDbSpline::isClosed() const
{
    assertReadEnabled();
    if (isNull()) return false;
    // The flag alone isn't enough, as a curve may be built without it and still end where it
    // starts, so the end points are compared too.
    return m_closed || evaluate(m_knots[m_degree]).isEqualTo(evaluate(m_knots[m_controlPoints.length()]));
}

Adesk::Boolean AcDbSpline::isPlanar() const
{
    AcGePlane plane;
    AcDb::Planarity kind;
    // A straight spline counts as planar as well, since getPlane succeeds for it with kLinear.
    return getPlane(plane, kind) == Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    const int n = m_controlPoints.length();
    if (n == 0) return Acad::eDegenerateGeometry;
    // Newell's normal of the control polygon; all points must lie in the plane it gives.
    AcGeVector3d normal;
    // The polygon is closed by the modulo step from the last point to the first. The sum's length
    // is twice the enclosed area: the unit square in the XY plane gives (0, 0, 2).
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = m_controlPoints[i];
        const AcGePoint3d& b = m_controlPoints[(i + 1) % n];
        normal += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    double mag = 0;
    for (int i = 0; i < n; ++i) mag = std::max(mag, magnitude(m_controlPoints[i]));
    const double tol = onCurveTol(mag) * 1000;
    // The normal grows with the square of the size, so the limit does too: coordinates around 100
    // give 1e-8. Below it the points are taken as lying on a line, and the plane returned is just
    // one of many through it; if the ends coincide, the Z axis serves as normal.
    if (normal.length() <= 1e-12 * std::max(1.0, mag * mag)) {
        const AcGeVector3d dir = m_controlPoints[n - 1] - m_controlPoints[0];
        plane.set(m_controlPoints[0], dir.isZeroLength() ? AcGeVector3d::kZAxis : dir.perpVector());
        planarity = AcDb::kLinear;
        return Acad::eOk;
    }
    plane.set(m_controlPoints[0], normal);
    for (int i = 0; i < n; ++i)
        if (plane.distanceTo(m_controlPoints[i]) > tol) {
            // The plane has already been set at this point, so callers must go by the status and
            // not by the plane.
            planarity = AcDb::kNonPlanar;
            return Acad::eNotPlanar;
        }
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
    if (isNull()) return Acad::eDegenerateGeometry;
    // The knots before index m_degree lie outside the curve. A cubic with 4 points and knots 0 to
    // 7 runs from 3 to 4, not from 0 to 7.
    param = m_knots[m_degree];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
    if (isNull()) return Acad::eDegenerateGeometry;
    param = m_knots[m_controlPoints.length()];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getStartParam(t);
    if (es == Acad::eOk) point = evaluate(t);
    return es;
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getEndParam(t);
    if (es == Acad::eOk) point = evaluate(t);
    return es;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const
{
    double a, b;
    if (getStartParam(a) != Acad::eOk || getEndParam(b) != Acad::eOk) return Acad::eDegenerateGeometry;
    // Parameters that overshoot an end by rounding are accepted and pulled back to it. On a range
    // of 0 to 1, 1 + 5e-13 gives the end point, while 1.001 is refused.
    const double tol = 1e-12 * std::max(1.0, std::fabs(b - a));
    if (!usable(param) || param < a - tol || param > b + tol) return Acad::eInvalidInput;
    point = evaluate(std::min(std::max(param, a), b));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    if (!usable(point)) return Acad::eInvalidInput;
    AcGePoint3d onCurve;
    Acad::ErrorStatus es = getClosestPointTo(point, onCurve);
    if (es != Acad::eOk) return es;
    double mag = magnitude(point);
    for (int i = 0; i < m_controlPoints.length(); ++i) mag = std::max(mag, magnitude(m_controlPoints[i]));
    // The closest point is found by search: allow its accuracy on top of the on-curve tolerance.
    if (onCurve.distanceTo(point) > std::max(onCurveTol(mag), 1e-9 * std::max(1.0, mag))) return Acad::eInvalidInput;
    // getClosestPointTo returns a point but not its parameter, so the same search is run again
    // with the same cost, range and sample count to get it.
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    sample(pts, params);
    auto cost = [&](double t) { return evaluate(t).distanceTo(point); };
    param = minimise(cost, params[0], params[params.length() - 1], pts.length());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    // The point itself isn't used; the call supplies the null and range checks.
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es != Acad::eOk) return es;
    auto speed = [&](double t) {
        AcGeVector3d d;
        evaluate(t, &d);
        return d.length();
    };
    dist = 0;
    // Length is the integral of speed, taken span by span because the derivative can jump at a
    // knot. With knots at 0, 1 and 2 and a parameter of 1.5, the first span counts whole and the
    // second from 1 to 1.5.
    const int n = m_controlPoints.length() - 1;
    for (int i = m_degree; i <= n && m_knots[i] < param; ++i)
        dist += arcLength(speed, m_knots[i], std::min(m_knots[i + 1], param));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtDist(double dist, double& param) const
{
    double a, b, total;
    if (getStartParam(a) != Acad::eOk || getEndParam(b) != Acad::eOk) return Acad::eDegenerateGeometry;
    if (!usable(dist)) return Acad::eInvalidInput;
    getDistAtParam(b, total);
    // A distance slightly outside 0 to the total length is let through as rounding, and the search
    // below copes with both cases.
    if (dist < -onCurveTol(total) || dist > total + onCurveTol(total)) return Acad::eInvalidInput;
    auto speed = [&](double t) {
        AcGeVector3d d;
        evaluate(t, &d);
        return d.length();
    };
    // Find the span holding the distance, then solve inside it.
    double before = 0;
    const int n = m_controlPoints.length() - 1;
    for (int i = m_degree; i <= n; ++i) {
        const double l = arcLength(speed, m_knots[i], m_knots[i + 1]);
        // With spans 3 and 5 long and a distance of 4, the first falls short, so the second is
        // solved for the remaining 1. The last span takes whatever is left, so rounding in the sum
        // can't leave the distance without a span, and the clamp turns a tiny negative distance
        // into 0.
        if (before + l >= dist || i == n) {
            param = paramAtLength(speed, m_knots[i], m_knots[i + 1], std::max(dist - before, 0.0), l);
            return Acad::eOk;
        }
        before += l;
    }
    param = b;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getDistAtParam(t, dist);
}

Acad::ErrorStatus AcDbSpline::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    // Called for its checks only, so firstDeriv keeps its old value when the parameter is refused.
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) evaluate(param, &firstDeriv);
    return es;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) evaluate(param, nullptr, &secDeriv);
    return es;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean) const
{
    assertReadEnabled();
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    if (isNull()) return Acad::eDegenerateGeometry;
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    sample(pts, params);
    // The unnamed last argument has no effect: the search stays between the first and last sampled
    // parameters, and the curve is not extended past its ends.
    auto cost = [&](double t) { return evaluate(t).distanceTo(givenPoint); };
    pointOnCurve = evaluate(minimise(cost, params[0], params[params.length() - 1], pts.length()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean) const
{
    assertReadEnabled();
    // A zero direction gives nothing to project along, so it is refused together with unusable
    // input.
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength()) return Acad::eInvalidInput;
    if (isNull()) return Acad::eDegenerateGeometry;
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    sample(pts, params);
    pointOnCurve = closestAlong([&](double t) { return evaluate(t); }, params[0], params[params.length() - 1],
                                pts.length(), givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getArea(double& area) const
{
    AcGePlane plane;
    AcDb::Planarity kind;
    Acad::ErrorStatus es = getPlane(plane, kind);
    if (es != Acad::eOk) return es;
    if (kind == AcDb::kLinear) {
        area = 0.0;
        return Acad::eOk;
    }
    // Points are measured in two axes of the curve's own plane from a point on it, which makes the
    // integral two-dimensional for any tilt of the plane.
    AcGeVector3d x, y;
    ocsAxes(plane.normal(), x, y);
    const AcGePoint3d o = plane.pointOnPlane();
    // Green's theorem over the curve, closed by its chord: twice the area is the integral of x dy - y dx.
    auto integrand = [&](double t) {
        AcGeVector3d d;
        const AcGePoint3d p = evaluate(t, &d);
        const double px = (p - o).dotProduct(x), py = (p - o).dotProduct(y);
        return px * d.dotProduct(y) - py * d.dotProduct(x);
    };
    double twice = 0;
    const int n = m_controlPoints.length() - 1;
    for (int i = m_degree; i <= n; ++i) {
        if (!(m_knots[i + 1] > m_knots[i])) continue;
        // Signed integrands are integrated piecewise with the same quadrature the lengths use.
        const int pieces = 4;
        for (int k = 0; k < pieces; ++k) {
            const double a = m_knots[i] + (m_knots[i + 1] - m_knots[i]) * k / pieces;
            const double b = m_knots[i] + (m_knots[i + 1] - m_knots[i]) * (k + 1) / pieces;
            // The nodes lie in -1 to 1 and the weights add up to 2, so h, half the piece's width,
            // scales both the positions and the sum. With 4 pieces of 5 nodes, a span costs 20
            // evaluations.
            const double h = (b - a) / 2, mid = (a + b) / 2;
            static const double nodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                            0.9061798459386640};
            static const double weights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                              0.4786286704993665, 0.2369268850561891};
            for (int j = 0; j < 5; ++j) twice += weights[j] * integrand(mid + h * nodes[j]) * h;
        }
    }
    AcGePoint3d s, e;
    getStartPoint(s);
    getEndPoint(e);
    // Adds the straight segment from end to start, which is zero if the curve closes. For a
    // quarter of the unit circle about o, the curve gives 1.571 and the chord -1, so the area
    // between them is 0.285.
    twice += (e - o).dotProduct(x) * (s - o).dotProduct(y) - (s - o).dotProduct(x) * (e - o).dotProduct(y);
    // The sign shows only which way the curve runs, so it is dropped. Lobes of a figure eight have
    // opposite signs and cancel in the sum.
    area = std::fabs(twice) / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::reverseCurve()
{
    assertWriteEnabled();
    const int n = m_controlPoints.length();
    AcGePoint3dArray ctl;
    AcGeDoubleArray w, k, fit;
    for (int i = n - 1; i >= 0; --i) ctl.append(m_controlPoints[i]);
    for (int i = m_weights.length() - 1; i >= 0; --i) w.append(m_weights[i]);
    // Knots mirrored within their own range keep the parameter interval.
    const double lo = m_knots.first(), hi = m_knots.last();
    // Walking backwards keeps the mirrored knots in rising order: 0 0 0 0 0.3 1 1 1 1 becomes 0 0
    // 0 0 0.7 1 1 1 1. The point that was at t is now at lo + hi - t.
    for (int i = m_knots.length() - 1; i >= 0; --i) k.append(lo + hi - m_knots[i]);
    AcGePoint3dArray fits;
    for (int i = m_fitPoints.length() - 1; i >= 0; --i) fits.append(m_fitPoints[i]);
    m_controlPoints = ctl;
    m_weights = w;
    m_knots = k;
    m_fitPoints = fits;
    // The tangents point along the direction of travel, so they must change sign as well as
    // places.
    std::swap(m_startTangent, m_endTangent);
    m_startTangent = -m_startTangent;
    m_endTangent = -m_endTangent;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    if (isNull()) return Acad::eDegenerateGeometry;
    // The copy is a new object that the caller owns.
    spline = static_cast<AcDbSpline*>(clone());
    return spline ? Acad::eOk : Acad::eOutOfMemory;
}

Adesk::Boolean AcDbSpline::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (isNull()) return Adesk::kTrue;
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    sample(pts, params);
    // The curve is shown as chords between samples, 16 per span, so a long span with few knots
    // looks coarser than a short one.
    mode->geometry().polyline(Adesk::UInt32(pts.length()), pts.asArrayPtr());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Control points are in world coordinates, and an affine map of them maps the whole curve.
    // Knots and weights therefore stay as they are, and uneven scaling is allowed, unlike for
    // shapes built from circular arcs.
    for (int i = 0; i < m_controlPoints.length(); ++i) m_controlPoints[i].transformBy(xform);
    for (int i = 0; i < m_fitPoints.length(); ++i) m_fitPoints[i].transformBy(xform);
    m_startTangent.transformBy(xform);
    m_endTangent.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidExtents;
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    sample(pts, params);
    // The samples bound the curve more closely than the control points, which may lie well away
    // from it.
    for (int i = 0; i < pts.length(); ++i) extents.addPoint(pts[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 degree = 3;
    bool closed = false, periodic = false;
    Adesk::Int32 nCtl = 0, nKnots = 0, nWeights = 0, nFit = 0;
    // The order of these reads is the file layout and must match dwgOutFields exactly; all four
    // counts come before the first list.
    filer->readInt16(&degree);
    filer->readBool(&closed);
    filer->readBool(&periodic);
    filer->readDouble(&m_controlPtTol);
    filer->readDouble(&m_knotTol);
    filer->readDouble(&m_fitTolerance);
    filer->readVector3d(&m_startTangent);
    filer->readVector3d(&m_endTangent);
    filer->readInt32(&nCtl);
    filer->readInt32(&nKnots);
    filer->readInt32(&nWeights);
    filer->readInt32(&nFit);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Counts come from the file: refuse ones no real spline has before allocating for them.
    const Adesk::Int32 kMax = 1 << 24;
    if (nCtl < 0 || nKnots < 0 || nWeights < 0 || nFit < 0 || nCtl > kMax || nKnots > kMax || nWeights > kMax ||
        nFit > kMax) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_degree = degree;
    m_closed = closed;
    m_periodic = periodic;
    // The lists are emptied before reading because the loops append. Each loop stops at the first
    // filer error, so a file that ends early doesn't run through the rest of a large count.
    m_controlPoints.setLogicalLength(0);
    m_knots.setLogicalLength(0);
    m_weights.setLogicalLength(0);
    m_fitPoints.setLogicalLength(0);
    for (int i = 0; i < nCtl && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        m_controlPoints.append(p);
    }
    for (int i = 0; i < nKnots && filer->filerStatus() == Acad::eOk; ++i) {
        double k = 0;
        filer->readDouble(&k);
        m_knots.append(k);
    }
    for (int i = 0; i < nWeights && filer->filerStatus() == Acad::eOk; ++i) {
        double w = 1;
        filer->readDouble(&w);
        m_weights.append(w);
    }
    for (int i = 0; i < nFit && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        m_fitPoints.append(p);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(Adesk::Int16(m_degree));
    filer->writeBool(m_closed);
    filer->writeBool(m_periodic);
    filer->writeDouble(m_controlPtTol);
    filer->writeDouble(m_knotTol);
    filer->writeDouble(m_fitTolerance);
    filer->writeVector3d(m_startTangent);
    filer->writeVector3d(m_endTangent);
    filer->writeInt32(m_controlPoints.length());
    filer->writeInt32(m_knots.length());
    // A weight count of 0 is what marks the spline as non-rational; there is no separate flag in
    // this layout.
    filer->writeInt32(m_weights.length());
    filer->writeInt32(m_fitPoints.length());
    for (int i = 0; i < m_controlPoints.length(); ++i) filer->writePoint3d(m_controlPoints[i]);
    for (int i = 0; i < m_knots.length(); ++i) filer->writeDouble(m_knots[i]);
    for (int i = 0; i < m_weights.length(); ++i) filer->writeDouble(m_weights[i]);
    for (int i = 0; i < m_fitPoints.length(); ++i) filer->writePoint3d(m_fitPoints[i]);
    return filer->filerStatus();
}

// The exchange format: flags 1 closed, 2 periodic, 4 rational, 8 planar; counts; tolerances; end tangents;
// then every knot (40), weight (41), control point (10) and fit point (11).
Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbSpline"));
    AcGePlane plane;
    AcDb::Planarity kind = AcDb::kNonPlanar;
    // A straight spline has no single plane, so it gets neither the normal nor the planar bit,
    // though getPlane succeeds for it.
    const bool planar = getPlane(plane, kind) == Acad::eOk && kind == AcDb::kPlanar;
    if (planar) filer->writeVector3d(AcDb::kDxfNormalX, plane.normal());
    // A closed, rational, planar spline writes 1 + 4 + 8 = 13.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16((m_closed ? 1 : 0) | (m_periodic ? 2 : 0) |
                                                    (m_weights.length() ? 4 : 0) | (planar ? 8 : 0)));
    filer->writeInt16(AcDb::DxfCode(71), Adesk::Int16(m_degree));
    filer->writeInt16(AcDb::DxfCode(72), Adesk::Int16(m_knots.length()));
    filer->writeInt16(AcDb::DxfCode(73), Adesk::Int16(m_controlPoints.length()));
    filer->writeInt16(AcDb::DxfCode(74), Adesk::Int16(m_fitPoints.length()));
    filer->writeDouble(AcDb::DxfCode(42), m_knotTol);
    filer->writeDouble(AcDb::DxfCode(43), m_controlPtTol);
    filer->writeDouble(AcDb::DxfCode(44), m_fitTolerance);
    // End tangents mean something only with fit points, and a zero vector stands for none, so in
    // both cases the group is left out.
    if (m_fitPoints.length() && !m_startTangent.isZeroLength()) filer->writeVector3d(AcDb::DxfCode(12), m_startTangent);
    if (m_fitPoints.length() && !m_endTangent.isZeroLength()) filer->writeVector3d(AcDb::DxfCode(13), m_endTangent);
    for (int i = 0; i < m_knots.length(); ++i) filer->writeDouble(AcDb::kDxfReal, m_knots[i]);
    for (int i = 0; i < m_weights.length(); ++i) filer->writeDouble(AcDb::DxfCode(41), m_weights[i]);
    for (int i = 0; i < m_controlPoints.length(); ++i) filer->writePoint3d(AcDb::kDxfXCoord, m_controlPoints[i]);
    for (int i = 0; i < m_fitPoints.length(); ++i) filer->writePoint3d(AcDb::DxfCode(11), m_fitPoints[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbSpline"))) return Acad::eBadDxfSequence;
    // Lists are gathered in locals and sized by the groups that arrive; the counts in groups 72 to
    // 74 fall to the default case and are not used.
    AcGePoint3dArray ctl, fit;
    AcGeDoubleArray knots, weights;
    Adesk::Int16 flags = 0, degree = 3;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 70: flags = rb.resval.rint; break;
            case 71: degree = rb.resval.rint; break;
            case 42: m_knotTol = rb.resval.rreal; break;
            case 43: m_controlPtTol = rb.resval.rreal; break;
            case 44: m_fitTolerance = rb.resval.rreal; break;
            case 12: m_startTangent.set(p[0], p[1], p[2]); break;
            case 13: m_endTangent.set(p[0], p[1], p[2]); break;
            case 40: knots.append(rb.resval.rreal); break;
            case 41: weights.append(rb.resval.rreal); break;
            case 10: ctl.append(AcGePoint3d(p[0], p[1], p[2])); break;
            case 11: fit.append(AcGePoint3d(p[0], p[1], p[2])); break;
            // Group 100 opens the next subclass, so it is handed back for whoever reads that part.
            case 100: filer->pushBackItem(); break;
            default: break;
        }
        // The break inside the switch leaves only the switch, so the loop needs its own exit.
        if (rb.restype == 100) break;
    }
    m_degree = degree;
    m_closed = (flags & 1) != 0;
    m_periodic = (flags & 2) != 0;
    m_controlPoints = ctl;
    m_knots = knots;
    // Weights count only when the rational bit is set; otherwise the ones read are dropped.
    m_weights = (flags & 4) ? weights : AcGeDoubleArray();
    m_fitPoints = fit;
    // Degree, tangents and fit points must be in the members by now, since fitCurve takes its
    // input from there. If it succeeds, it also replaces the closed and periodic flags read from
    // the file.
    if (ctl.length() == 0 && fit.length() >= 2) {
        // Fit points alone (as some writers leave them): compute the curve.
        fitCurve();
        m_fitPoints = fit;
    }
    // Checked after the fit, so that a file with fit points alone can pass. The weight count needs
    // its own test because isNull doesn't look at it.
    if (isNull() || (m_weights.length() && m_weights.length() != m_controlPoints.length()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("样条曲线数据不一致 (%d 个控制点, %d 个节点)"),
                               ctl.length(), knots.length());
    return Acad::eOk;
}
