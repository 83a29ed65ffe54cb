/*
 * Carries boundary pieces between bulged doubles and exact circle segments, and checks loops
 * before they are used. On the way back, LoopBuilder takes pieces in boundary order, stores the
 * start point of each and merges neighbours on the same line or circle; finish then closes the
 * loop and makes the same merge across its seam.
 */
#include "ge/cgal/CircleSegments.h"

#include "ge/AcGeCurveInt2d.h"

#include <cmath>

namespace hostge::cgal {

namespace {
using AcGe::kPi;

RatPoint rat(const AcGePoint2d& p) { return RatPoint(FT(p.x), FT(p.y)); }
}  // namespace

Curve toCurve(const AcGeBulgeSeg2d& s)
{
    if (!s.isArc()) return Curve(Kernel::Segment_2(rat(s.p0), rat(s.p1)));
    // The middle point settles which of the two arcs between the ends is meant, and so its
    // direction.
    return Curve(rat(s.p0), rat(s.pointAt(0.5)), rat(s.p1));
}

AcGePoint2d toPoint(const ArcPoint& p) { return AcGePoint2d(CGAL::to_double(p.x()), CGAL::to_double(p.y())); }

void LoopBuilder::add(const XCurve& cv, bool forward)
{
    const AcGePoint2d s = toPoint(forward ? cv.source() : cv.target());
    const AcGePoint2d t = toPoint(forward ? cv.target() : cv.source());
    if (cv.is_linear()) {
        if (s == t) return;  // rounded to nothing
        // The new line is merged by not storing s. With a = (0,0), s = (1,0) and t = (3,0) the
        // cross product is 0 and the dot product 2, so the side runs from a until the next piece
        // adds its start at (3,0). The positive dot product keeps a line that doubles back as a
        // separate segment.
        if (m_prevLine && m_pl.numVerts() >= 1) {
            const AcGePoint2d& a = m_pl.points.last();
            const AcGeVector2d u = s - a, v = t - s;
            if (std::fabs(u.crossProduct(v)) <= 1e-12 * (u.length() * v.length()) && u.dotProduct(v) > 0) {
                return;  // the previous line now runs on to t
            }
        }
        m_pl.append(s, 0.0);
        m_prevLine = true;
        m_prevArc = false;
        return;
    }
    const Kernel::Circle_2 circle = cv.supporting_circle();
    const AcGePoint2d c(CGAL::to_double(circle.center().x()), CGAL::to_double(circle.center().y()));
    const double r = std::sqrt(CGAL::to_double(circle.squared_radius()));
    bool ccw = circle.orientation() == CGAL::COUNTERCLOCKWISE;
    if (!forward) ccw = !ccw;
    const AcGeVector2d a = s - c, b = t - c;
    double sweep = std::atan2(a.crossProduct(b), a.dotProduct(b));
    // atan2 gives the short way round, so a full turn is added or taken when its sign disagrees
    // with the direction. Clockwise from (1,0) to (-1,0) about the origin, it gives pi, which
    // becomes -pi.
    if (ccw && sweep <= 0) sweep += 2 * kPi;
    if (!ccw && sweep >= 0) sweep -= 2 * kPi;
    // An x-monotone piece turns at most half a circle; more means its ends rounded to the same or
    // swapped doubles: a sliver below the coordinates' precision, left out.
    if (std::fabs(sweep) > kPi + 1e-9 || s == t) return;
    const double tol = 1e-9 * r;
    // Sweeps of pi/4 and pi/2 merge into 3pi/4; two of 3pi/4 would pass the half turn and stay
    // separate.
    if (m_prevArc && m_prevCenter.distanceTo(c) <= tol && std::fabs(m_prevRadius - r) <= tol &&
        (m_prevSweep > 0) == (sweep > 0) && std::fabs(m_prevSweep + sweep) <= kPi + 1e-12) {
        m_prevSweep += sweep;
        // While one vertex is stored, the growing arc is also the first one, and finish needs its
        // whole sweep.
        if (m_pl.numVerts() == 1) m_firstSweep = m_prevSweep;
        m_pl.bulges.last() = acgeBulgeFromSweep(m_prevSweep);
        return;
    }
    if (m_pl.numVerts() == 0) {
        m_firstCenter = c;
        m_firstRadius = r;
        m_firstSweep = sweep;
    }
    m_pl.append(s, acgeBulgeFromSweep(sweep));
    m_prevArc = true;
    m_prevLine = false;
    m_prevCenter = c;
    m_prevRadius = r;
    m_prevSweep = sweep;
}

AcGeBulgePolyline LoopBuilder::finish()
{
    AcGeBulgePolyline out = m_pl;
    out.closed = true;
    // The loop may start inside a straight side or an arc: join its last piece to its first.
    const int n = out.numVerts();
    if (n >= 3 && out.bulgeAt(0) == 0.0 && out.bulgeAt(n - 1) == 0.0) {
        const AcGePoint2d &last = out.points.last(), &p0 = out.points[0], &p1 = out.points[1];
        const AcGeVector2d u = p0 - last, v = p1 - p0;
        if (std::fabs(u.crossProduct(v)) <= 1e-12 * (u.length() * v.length()) && u.dotProduct(v) > 0) {
            // Without the first vertex, the closing side runs from the last vertex straight to the
            // second.
            out.points.removeAt(0);
            out.bulges.removeAt(0);
        }
    } else if (n >= 3 && m_prevArc && out.bulgeAt(0) != 0.0) {
        const double tol = 1e-9 * m_prevRadius;
        if (m_prevCenter.distanceTo(m_firstCenter) <= tol && std::fabs(m_prevRadius - m_firstRadius) <= tol &&
            (m_prevSweep > 0) == (m_firstSweep > 0) && std::fabs(m_prevSweep + m_firstSweep) <= kPi + 1e-12) {
            // A last piece of pi/3 and a first of pi/6 become one arc of pi/2, with bulge
            // tan(pi/8), about 0.414.
            out.bulges.last() = acgeBulgeFromSweep(m_prevSweep + m_firstSweep);
            out.points.removeAt(0);
            out.bulges.removeAt(0);
        }
    }
    if (out.numSegs() < 2) return AcGeBulgePolyline();
    return out;
}

bool isUsableLoop(const AcGeBulgePolyline& loop)
{
    AcGeBulgePolyline l = loop;
    if (!l.closed || !l.isValid()) return false;
    l.removeCoincident(0.0);
    // A single segment can enclose area only if it is curved.
    if (l.numSegs() < 1 || (l.numSegs() < 2 && l.bulgeAt(0) == 0.0)) return false;
    const double m = std::max(1.0, l.magnitude());
    // The limit scales with the squared coordinates: at magnitude 1000 the area must exceed 1e-12.
    // The negated comparison also turns away a NaN area.
    if (!(std::fabs(l.signedArea()) > 1e-18 * m * m)) return false;
    std::vector<AcGePolylineHit> hits;
    acgeSelfIntersections(l, 1e-12 * m, hits);
    return hits.empty();
}

}  // namespace hostge::cgal
