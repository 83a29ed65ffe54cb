/*
 * Answers curve queries for a planar polyline whose segments are lines or bulge arcs, set in space
 * by a normal and an elevation. World points are brought into the plane, solved there in 2D, and
 * the results are carried back. The whole part of a parameter picks the segment and the fraction
 * is the position along it, so the parameters run from 0 to the number of segments. Tolerance,
 * running lengths, extents and the search tree are built on first use and kept; nothing here
 * resets them, so they rely on the geometry staying unchanged.
 */
#include "db/entities/internal/BulgeCurve.h"

#include "db/AcDbCurves.h"
#include "db/entities/internal/CurveMath.h"
#include "ge/AcGePlane.h"
#include "ge/hostonly/AcGeSegTree.h"

#include <algorithm>
#include <cmath>

namespace hostdb::curve {

// A zero normal falls back to the Z axis. The inverse is taken once, as the queries go both ways
// between plane and world.
BulgeCurve::BulgeCurve(const AcGeBulgePolyline& geometry, const AcGeVector3d& normal, double elevation)
    : m_pl(geometry), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()), m_elevation(elevation)
{
    m_toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    m_toPlane = m_toWorld.inverse();
}

AcGePoint3d BulgeCurve::toWorld(const AcGePoint2d& p) const { return m_toWorld * AcGePoint3d(p.x, p.y, m_elevation); }

// A direction gets no elevation, unlike a point, or it would tilt out of the plane.
AcGeVector3d BulgeCurve::toWorld(const AcGeVector2d& v) const { return m_toWorld * AcGeVector3d(v.x, v.y, 0.0); }

double BulgeCurve::tolerance() const
{
    // A negative value marks the tolerance as not yet computed.
    if (m_tolerance < 0) m_tolerance = onCurveTol(std::max(m_pl.magnitude(), std::fabs(m_elevation)));
    return m_tolerance;
}

// Entry i is the length up to vertex i, so segments of 3 and 4 give 0, 3, 7. The entry count, one
// more than the segments, tells whether the table is built.
const std::vector<double>& BulgeCurve::lengthsFromStart() const
{
    const int ns = m_pl.numSegs();
    if (int(m_fromStart.size()) != ns + 1) {
        m_fromStart.assign(1, 0.0);
        m_fromStart.reserve(ns + 1);
        for (int i = 0; i < ns; ++i) m_fromStart.push_back(m_fromStart.back() + m_pl.seg(i).length());
    }
    return m_fromStart;
}

double BulgeCurve::closestParam(const AcGePoint2d& q, double& distance) const
{
    // Below this the walk costs no more than the tree.
    const int kTreeFrom = 64;
    if (m_pl.numSegs() < kTreeFrom) return m_pl.closestParam(q, &distance);
    if (!m_tree) m_tree = std::make_shared<const AcGeSegTree>(m_pl);
    return m_tree->closestParam(m_pl, q, &distance);
}

const AcDbExtents& BulgeCurve::extents() const
{
    if (m_haveExtents) return m_extents;
    for (const AcGePoint2d& p : m_pl.points) m_extents.addPoint(toWorld(p));
    for (int i = 0; i < m_pl.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = m_pl.seg(i);
        if (!s.isArc()) continue;
        // An arc can bulge past its end points, so all four corners of its box in the plane are
        // added. In a tilted plane this can give a box larger than the arc needs, but not a
        // smaller one.
        AcGePoint2d lo, hi;
        s.getExtents(lo, hi);
        m_extents.addPoint(toWorld(lo));
        m_extents.addPoint(toWorld(hi));
        m_extents.addPoint(toWorld(AcGePoint2d(lo.x, hi.y)));
        m_extents.addPoint(toWorld(AcGePoint2d(hi.x, lo.y)));
    }
    m_haveExtents = true;
    return m_extents;
}

// Drops the height above the plane; with requireOnPlane a point further off than the tolerance is
// refused instead.
bool BulgeCurve::toPlane(const AcGePoint3d& p, AcGePoint2d& q, bool requireOnPlane) const
{
    if (!usable(p)) return false;
    const AcGePoint3d local = m_toPlane * p;
    if (requireOnPlane && std::fabs(local.z - m_elevation) > tolerance()) return false;
    q.set(local.x, local.y);
    return true;
}

Acad::ErrorStatus BulgeCurve::plane(AcGePlane& plane) const
{
    plane.set(toWorld(AcGePoint2d::kOrigin), m_normal);
    return Acad::eOk;
}

// Of three segments, 1.25 gives segment 1 at 0.25, and 3.0 gives segment 2 at 1 because there is
// no segment 3. Rounding errors just outside the range are clamped to the ends; anything further
// out fails, as does a curve without segments.
bool BulgeCurve::segmentOf(double param, int& seg, double& t) const
{
    const int ns = m_pl.numSegs();
    if (ns == 0 || !usable(param)) return false;
    const double tol = 1e-12 * std::max(1.0, double(ns));
    if (param < -tol || param > ns + tol) return false;
    param = std::min(std::max(param, 0.0), double(ns));
    seg = std::min(int(std::floor(param)), ns - 1);
    t = param - seg;
    return true;
}

Acad::ErrorStatus BulgeCurve::pointAtParam(double param, AcGePoint3d& point) const
{
    int seg;
    double t;
    // A lone vertex has no segment, yet parameter 0 still names it.
    if (m_pl.numVerts() == 1 && param == 0.0) {
        point = toWorld(m_pl.points[0]);
        return Acad::eOk;
    }
    if (!segmentOf(param, seg, t)) return Acad::eInvalidInput;
    point = toWorld(m_pl.seg(seg).pointAt(t));
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::paramAtPoint(const AcGePoint3d& point, double& param) const
{
    AcGePoint2d q;
    if (m_pl.numSegs() == 0 || !toPlane(point, q, true)) return Acad::eInvalidInput;
    double d = 0;
    const double t = closestParam(q, d);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!(d <= tolerance())) return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::distAtParam(double param, double& dist) const
{
    int seg;
    double t;
    if (!segmentOf(param, seg, t)) return Acad::eInvalidInput;
    const double p = std::min(std::max(param, 0.0), endParam());
    const int ns = m_pl.numSegs();
    if (p > ns + 1e-12) return Acad::eInvalidInput;
    const int k = std::min(static_cast<int>(p), ns - 1);
    // Whole segments come from the table and the last one counts by its fraction: 1.5 on lengths 3
    // and 4 gives 3 + 2 = 5. This works for arcs as well, since their parameter is proportional to
    // length.
    dist = lengthsFromStart()[k] + m_pl.seg(k).length() * std::min(p - k, 1.0);
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::paramAtDist(double dist, double& param) const
{
    if (m_pl.numSegs() == 0 || !usable(dist)) return Acad::eInvalidInput;
    const std::vector<double>& fromStart = lengthsFromStart();
    const int ns = m_pl.numSegs();
    const double len = fromStart[ns];
    const double tol = tolerance();
    if (dist < -tol || dist > len + tol) return Acad::eInvalidInput;
    const double d = std::min(std::max(dist, 0.0), len);
    // The first segment whose end lies at or beyond the distance.
    const auto end = std::lower_bound(fromStart.begin() + 1, fromStart.end(), d);
    if (end == fromStart.end()) {
        param = ns;
        return Acad::eOk;
    }
    // Inverse of distAtParam: on lengths 3 and 4, distance 5 stops at the table entry 7, so i is 1
    // and the parameter is 1 + (5 - 3) / 4 = 1.5. A segment of zero length gives its start.
    const int i = int(end - fromStart.begin()) - 1;
    const double l = m_pl.seg(i).length();
    param = i + (l > 0 ? (d - fromStart[i]) / l : 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::firstDeriv(double param, AcGeVector3d& d) const
{
    int seg;
    double t;
    if (!segmentOf(param, seg, t)) return Acad::eInvalidInput;
    const AcGeBulgeSeg2d s = m_pl.seg(seg);
    if (!s.isArc()) {
        d = toWorld(s.p1 - s.p0);
        return Acad::eOk;
    }
    // One unit of parameter covers the whole segment, so the derivative's length is the arc's
    // length, radius times sweep.
    d = toWorld(s.tangentAt(t) * (s.radius() * std::fabs(s.sweep())));
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::secondDeriv(double param, AcGeVector3d& d) const
{
    int seg;
    double t;
    if (!segmentOf(param, seg, t)) return Acad::eInvalidInput;
    const AcGeBulgeSeg2d s = m_pl.seg(seg);
    if (!s.isArc()) {
        d = AcGeVector3d();
        return Acad::eOk;
    }
    const AcGeVector2d radial = (s.pointAt(t) - s.center()).normal();
    // Points towards the centre, with the square of the sweep, so the arc's sense does not matter.
    d = toWorld(radial * (-s.radius() * s.sweep() * s.sweep()));
    return Acad::eOk;
}

namespace {
// The nearest point of the supporting line (beyond the start when before, the end otherwise) or full
// circle of a segment.
AcGePoint2d nearestOnSupport(const AcGeBulgeSeg2d& s, const AcGePoint2d& q, bool beforeStart)
{
    if (!s.isArc()) {
        const AcGeVector2d d = s.p1 - s.p0;
        const double l2 = d.lengthSqrd();
        double t = l2 > 0 ? (q - s.p0).dotProduct(d) / l2 : 0.0;
        // Clamped to the part outside the segment: from (0,0) to (10,0), the point (-3,4) before
        // the start gives t = -0.3 and (-3,0).
        t = beforeStart ? std::min(t, 0.0) : std::max(t, 1.0);
        return s.p0 + d * t;
    }
    const AcGePoint2d c = s.center();
    const AcGeVector2d v = q - c;
    // The centre is equally far from the whole circle, so the start point is taken.
    if (v.isZeroLength()) return s.p0;
    return c + v.normal() * s.radius();
}
}  // namespace

Acad::ErrorStatus BulgeCurve::closestPoint(const AcGePoint3d& given, AcGePoint3d& result, bool extend) const
{
    AcGePoint2d q;
    // The point may lie off the plane: its height adds the same amount to each squared distance,
    // so the nearest point to its foot in the plane is the nearest overall.
    if (!toPlane(given, q, false)) return Acad::eInvalidInput;
    if (m_pl.numVerts() == 0) return Acad::eDegenerateGeometry;
    if (m_pl.numSegs() == 0) {
        result = toWorld(m_pl.points[0]);
        return Acad::eOk;
    }
    double d = 0;
    AcGePoint2d best;
    m_pl.pointAtParam(closestParam(q, d), best);
    // A closed curve has no free ends. On an open one the extensions win just when strictly nearer
    // than the curve itself.
    if (extend && !m_pl.closed) {
        const AcGePoint2d a = nearestOnSupport(m_pl.seg(0), q, true);
        const AcGePoint2d b = nearestOnSupport(m_pl.seg(m_pl.numSegs() - 1), q, false);
        if (a.distanceTo(q) < d) {
            d = a.distanceTo(q);
            best = a;
        }
        if (b.distanceTo(q) < d) best = b;
    }
    result = toWorld(best);
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::closestPoint(const AcGePoint3d& given, const AcGeVector3d& dir, AcGePoint3d& result,
                                           bool extend) const
{
    if (!usable(given) || !usable(dir) || dir.isZeroLength()) return Acad::eInvalidInput;
    if (m_pl.numSegs() == 0) return closestPoint(given, result, extend);
    // Looking along the normal the view is the plane itself: exact.
    if (dir.isParallelTo(m_normal)) {
        AcGePlane pl;
        plane(pl);
        AcGePoint3d onPlane;
        pl.project(given, dir, onPlane);
        return closestPoint(onPlane, result, extend);
    }
    // Otherwise the point of the curve nearest to the sight line through the given point, searched per
    // segment (extension is not offered for an oblique view).
    const int n = 32 * m_pl.numSegs();
    result = closestAlong(
        [&](double t) {
            AcGePoint3d p;
            pointAtParam(t, p);
            return p;
        },
        0.0, endParam(), n, given, dir);
    return Acad::eOk;
}

// Returns a new spline that the caller must take over, or null without segments. Knots at the
// vertices equal the segment numbers, so vertices keep their parameters. Straight segments alone
// give degree 1: two of them make three control points and knots 0, 0, 1, 2, 2.
AcDbSpline* BulgeCurve::spline() const
{
    const int ns = m_pl.numSegs();
    if (ns == 0) return nullptr;
    bool lines = true;
    for (int i = 0; i < ns; ++i) lines = lines && !m_pl.seg(i).isArc();
    AcGePoint3dArray ctl;
    AcGeDoubleArray knots, weights;
    if (lines) {
        knots.append(0.0);
        for (int i = 0; i <= ns; ++i) {
            ctl.append(toWorld(m_pl.seg(std::min(i, ns - 1)).p0));
            knots.append(double(i));
        }
        // The loop put a start point in the last place; this replaces it with the real end.
        ctl[ns] = toWorld(m_pl.seg(ns - 1).p1);
        knots.append(double(ns));
        return new AcDbSpline(1, false, false, false, ctl, knots, AcGeDoubleArray());
    }
    // Rational quadratic pieces: a straight segment with its midpoint, an arc in pieces of a quarter turn.
    knots.append(0.0);
    knots.append(0.0);
    knots.append(0.0);
    ctl.append(toWorld(m_pl.seg(0).p0));
    weights.append(1.0);
    for (int i = 0; i < ns; ++i) {
        const AcGeBulgeSeg2d s = m_pl.seg(i);
        // A half circle makes two pieces. The small subtraction stops rounding from splitting an
        // exact quarter turn in two.
        const int pieces = s.isArc() ? std::max(1, int(std::ceil(std::fabs(s.sweep()) / (AcGe::kPi / 2) - 1e-9))) : 1;
        for (int j = 0; j < pieces; ++j) {
            const double t0 = double(j) / pieces, t1 = double(j + 1) / pieces;
            const AcGePoint2d a = s.pointAt(t0), b = s.pointAt(t1);
            if (s.isArc()) {
                const double half = s.sweep() * (t1 - t0) / 2;
                const AcGePoint2d m = s.pointAt((t0 + t1) / 2);
                const AcGePoint2d c = s.center();
                // The middle control point is where the end tangents meet, and its weight is the
                // cosine of half the piece's angle. Quarter turns keep that cosine at about 0.707
                // or more, well away from zero.
                ctl.append(toWorld(c + (m - c) / std::cos(half)));
                weights.append(std::cos(half));
            } else {
                ctl.append(toWorld(AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2)));
                weights.append(1.0);
            }
            ctl.append(toWorld(b));
            weights.append(1.0);
            // Double knots let neighbouring pieces meet at a corner. A single half circle gives 0,
            // 0, 0, 0.5, 0.5, 1, 1, 1.
            knots.append(i + t1);
            knots.append(i + t1);
        }
    }
    knots.append(double(ns));
    return new AcDbSpline(2, true, false, false, ctl, knots, weights);
}

// Moves the first or last vertex of an open curve along its segment's line or circle; parameters
// already on the curve are refused. The result is meaningful just on eOk, as out is filled before
// the last check.
Acad::ErrorStatus BulgeCurve::extendToParam(double newParam, AcGeBulgePolyline& out) const
{
    const int ns = m_pl.numSegs();
    if (ns == 0 || m_pl.closed || !usable(newParam)) return Acad::eInvalidInput;
    if (newParam >= 0 && newParam <= ns) return Acad::eInvalidInput;
    out = m_pl;
    // Gives each vertex a bulge entry, so that the write to bulges[i] has a place.
    out.bulges.setLogicalLength(out.points.length());
    const bool atStart = newParam < 0;
    const int i = atStart ? 0 : ns - 1;
    const AcGeBulgeSeg2d s = m_pl.seg(i);
    const double t = atStart ? newParam : newParam - i;
    if (s.isArc()) {
        // The far end stays fixed, so the sweep grows: a quarter arc taken to 1.5 times its span
        // sweeps 135 degrees, with bulge tan(33.75) = 0.668.
        const double sweep = s.sweep() * (atStart ? 1 - t : t);
        // A full turn has no finite bulge, since the tangent of a quarter of it is unbounded.
        if (std::fabs(sweep) >= 2 * AcGe::kPi) return Acad::eInvalidInput;
        const AcGePoint2d c = s.center();
        const double a = s.startAngle() + s.sweep() * t;
        const AcGePoint2d p(c.x + s.radius() * std::cos(a), c.y + s.radius() * std::sin(a));
        (atStart ? out.points[0] : out.points[ns]) = p;
        out.bulges[i] = std::tan(sweep / 4);
    } else {
        (atStart ? out.points[0] : out.points[ns]) = s.p0 + (s.p1 - s.p0) * t;
    }
    return Acad::eOk;
}

Acad::ErrorStatus BulgeCurve::extendToPoint(bool atStart, const AcGePoint3d& toPoint, AcGeBulgePolyline& out) const
{
    const int ns = m_pl.numSegs();
    AcGePoint2d q;
    if (ns == 0 || m_pl.closed || !toPlane(toPoint, q, true)) return Acad::eInvalidInput;
    const int i = atStart ? 0 : ns - 1;
    const AcGeBulgeSeg2d s = m_pl.seg(i);
    const double tol = tolerance();
    out = m_pl;
    out.bulges.setLogicalLength(out.points.length());
    if (s.isArc()) {
        const AcGePoint2d c = s.center();
        if (std::fabs(q.distanceTo(c) - s.radius()) > tol) return Acad::eInvalidInput;
        // The new sweep keeps the arc's sense and reaches the point.
        const double a = (q - c).angle();
        const double fixedAngle = ((atStart ? s.p1 : s.p0) - c).angle();
        // Measured from the end that stays. With that end at 0 degrees and the new end at 270, a
        // counter-clockwise arc sweeps 270 and a clockwise one -90.
        double sweep = atStart ? fixedAngle - a : a - fixedAngle;
        if (s.sweep() > 0)
            sweep = normalizeAngle(sweep);
        else
            sweep = -normalizeAngle(-sweep);
        if (sweep == 0.0) return Acad::eInvalidInput;
        (atStart ? out.points[0] : out.points[ns]) = q;
        out.bulges[i] = std::tan(sweep / 4);
        return Acad::eOk;
    }
    const AcGeVector2d d = (s.p1 - s.p0);
    if (d.isZeroLength()) return Acad::eDegenerateGeometry;
    const AcGeVector2d u = d.normal();
    // With a unit direction the cross product is the distance from the line.
    if (std::fabs((q - s.p0).crossProduct(u)) > tol) return Acad::eInvalidInput;
    (atStart ? out.points[0] : out.points[ns]) = q;
    return Acad::eOk;
}

// Appends one new arc or line per segment, skipping those whose ends coincide; the caller takes
// over the objects.
void BulgeCurve::explode(const AcDbEntity& from, double thickness, AcDbVoidPtrArray& pieces) const
{
    for (int i = 0; i < m_pl.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = m_pl.seg(i);
        if (s.p0.isEqualTo(s.p1)) continue;
        AcDbCurve* piece = nullptr;
        if (s.isArc()) {
            const bool cw = s.sweep() < 0;
            const double a0 = s.startAngle(), a1 = s.startAngle() + s.sweep();
            // An arc entity runs counter-clockwise, so a clockwise segment swaps its angles: from
            // 90 with a sweep of -90 it becomes the arc from 0 to 90.
            auto* arc = new AcDbArc(toWorld(s.center()), m_normal, s.radius(), cw ? a1 : a0, cw ? a0 : a1);
            arc->setThickness(thickness);
            piece = arc;
        } else {
            auto* line = new AcDbLine(toWorld(s.p0), toWorld(s.p1));
            line->setNormal(m_normal);
            line->setThickness(thickness);
            piece = line;
        }
        piece->setPropertiesFrom(&from);
        pieces.append(piece);
    }
}

}  // namespace hostdb::curve
