/*
 * Answers plan questions about polygons with two basic tools: the sign of a cross product and the
 * set of points two segments share. Every test of touching, overlap or crossing goes through one
 * helper that collects distinct points, so a point shared by neighbouring edges is counted once.
 * The two ear searches try start vertices in ring order and return the first that fits, which
 * makes the result depend on where the ring begins.
 */
#include "soilcalc/core/PlanPolygon.h"

#include <cmath>

namespace plan {
namespace {

const double kTol = 1e-9;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the direction from o
// to a.
double Cross(const AcGePoint3d& o, const AcGePoint3d& a, const AcGePoint3d& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& x)
{
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    // The cross product is the distance from the line times the length, so the limit grows with
    // the length for segments longer than 1. For a segment of no length it is zero, and the box
    // test alone decides.
    if (std::fabs(Cross(p, q, x)) > kTol * std::max(1.0, len)) return false;
    return x.x >= std::min(p.x, q.x) - kTol && x.x <= std::max(p.x, q.x) + kTol && x.y >= std::min(p.y, q.y) - kTol &&
           x.y <= std::max(p.y, q.y) + kTol;
}

bool Same(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y) <= kTol; }

void AddDistinct(AcGePoint3dArray& points, const AcGePoint3d& p)
{
    for (int i = 0; i < points.length(); ++i)
        if (Same(points[i], p)) return;
    points.append(p);
}

// The points the segment p–q has in common with the segment r–s: none, one, or the ends of an overlap.
void Meetings(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r, const AcGePoint3d& s,
              AcGePoint3dArray& points)
{
    const double d1 = Cross(r, s, p), d2 = Cross(r, s, q), d3 = Cross(p, q, r), d4 = Cross(p, q, s);
    // A proper crossing needs the ends of each segment strictly on opposite sides of the other;
    // touching and collinear cases fail this and fall through to the end tests.
    if (((d1 > kTol && d2 < -kTol) || (d1 < -kTol && d2 > kTol)) &&
        ((d3 > kTol && d4 < -kTol) || (d3 < -kTol && d4 > kTol))) {
        // The side value changes linearly along p–q, so its zero gives the position: d1 3 and d2
        // −1 give t 0.75.
        const double t = d1 / (d1 - d2);
        AddDistinct(points, AcGePoint3d(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0));
        return;
    }
    for (const AcGePoint3d* x : {&r, &s})
        if (OnSegment(p, q, *x)) AddDistinct(points, AcGePoint3d(x->x, x->y, 0));
    for (const AcGePoint3d* x : {&p, &q})
        if (OnSegment(r, s, *x)) AddDistinct(points, AcGePoint3d(x->x, x->y, 0));
}

// Positive for a counterclockwise ring, negative for a clockwise one.
double SignedArea(const AcGePoint3dArray& ring)
{
    double a = 0;
    for (int i = 0, n = ring.length(); i < n; ++i) {
        const AcGePoint3d& p = ring[i];
        const AcGePoint3d& q = ring[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace

bool SegmentsMeet(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r, const AcGePoint3d& s)
{
    AcGePoint3dArray points;
    Meetings(p, q, r, s, points);
    return !points.isEmpty();
}

int ClassifyPoint(const AcGePoint3dArray& ring, const AcGePoint3d& point)
{
    const int n = ring.length();
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const AcGePoint3d& a = ring[i];
        const AcGePoint3d& b = ring[j];
        // The outline must be tested before the parity is used, since the crossing count says
        // nothing reliable for a point on an edge.
        if (OnSegment(a, b, point)) return 0;
        // Comparing both ends with the same strict test counts a vertex at the point's height for
        // one side only, and skips horizontal edges, so the division never meets a zero height
        // difference.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? 1 : -1;
}

int FindDiagonalEar(const AcGePoint3dArray& ring)
{
    const int n = ring.length();
    for (int f = 0; f < n; ++f) {
        const AcGePoint3d& p = ring[f];
        const AcGePoint3d& q = ring[(f + 2) % n];
        AcGePoint3dArray points;
        for (int i = 0; i < n; ++i) {
            AcGePoint3dArray edge;
            Meetings(p, q, ring[i], ring[(i + 1) % n], edge);
            for (int k = 0; k < edge.length(); ++k) AddDistinct(points, edge[k]);
        }
        // The two ends always meet the ring, so a third point means that the diagonal touches or
        // crosses it elsewhere.
        if (points.length() != 2) continue;
        const AcGePoint3d mid((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2, 0);
        // Two meeting points also occur for a diagonal running outside across a notch, or along an
        // edge. A triangle therefore gives −1: its diagonal is its third edge, and the midpoint is
        // classed 0.
        if (ClassifyPoint(ring, mid) == 1) return f;
    }
    return -1;
}

int FindConvexEar(const AcGePoint3dArray& ring)
{
    const int n = ring.length();
    // Multiplying by this sign lets the same tests serve clockwise and counterclockwise rings.
    const double orientation = SignedArea(ring) >= 0 ? 1 : -1;
    for (int f = 0; f < n; ++f) {
        const AcGePoint3d& a = ring[f];
        const AcGePoint3d& b = ring[(f + 1) % n];
        const AcGePoint3d& c = ring[(f + 2) % n];
        // Straight corners are passed over together with the reflex ones.
        if (Cross(a, b, c) * orientation <= kTol) continue;
        bool empty = true;
        for (int i = 0; i < n && empty; ++i) {
            if (i == f || i == (f + 1) % n || i == (f + 2) % n) continue;
            const AcGePoint3d& x = ring[i];
            const double c1 = Cross(a, b, x) * orientation, c2 = Cross(b, c, x) * orientation,
                         c3 = Cross(c, a, x) * orientation;
            // A vertex on the triangle's border, or at the same place as one of its corners, also
            // rules the ear out.
            empty = !(c1 >= -kTol && c2 >= -kTol && c3 >= -kTol);
        }
        if (empty) return f;
    }
    return -1;
}

}  // namespace plan
