// The spline of a 2D polyline: its frame vertices (flag 16) steer a uniform B-spline of degree 2 or 3,
// clamped to the first and last frame vertex of an open polyline and periodic on a closed one; the
// generated vertices (flag 8) follow the frame in the vertex list and carry the curve. The curve fit: a
// pair of arcs between each two vertices, meeting at a generated vertex (flag 1).
#include "db/AcDbPolylines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const Adesk::Int16 kCurveFitVertex = 1, kSplineVertex = 8, kFrameVertex = 16;

// de Boor's evaluation at u on the knots.
AcGePoint2d DeBoor(const std::vector<AcGePoint2d>& control, const std::vector<double>& knots, int degree, double u)
{
    int span = degree;
    while (span + 1 < int(control.size()) && u >= knots[span + 1]) ++span;
    std::vector<AcGePoint2d> d(control.begin() + (span - degree), control.begin() + (span + 1));
    for (int r = 1; r <= degree; ++r)
        for (int j = degree; j >= r; --j) {
            const int i = span - degree + j;
            const double span_ = knots[i + degree - r + 1] - knots[i];
            const double a = span_ > 0 ? (u - knots[i]) / span_ : 0.0;
            d[j] = AcGePoint2d(d[j - 1].x + (d[j].x - d[j - 1].x) * a, d[j - 1].y + (d[j].y - d[j - 1].y) * a);
        }
    return d[degree];
}

// The points of the spline through the frame: segments per frame segment, end points included.
std::vector<AcGePoint2d> SplinePoints(std::vector<AcGePoint2d> control, int degree, int segments, bool closed)
{
    const int frame = int(control.size());
    std::vector<AcGePoint2d> out;
    if (frame < 2) return out;
    degree = std::min(degree, frame - 1);
    std::vector<double> knots;
    double first = 0, last = 0;
    int steps = 0;
    if (closed && frame > degree) {
        // Periodic: the first degree frame vertices again at the end, uniform knots.
        for (int i = 0; i < degree; ++i) control.push_back(control[i]);
        for (int i = 0; i < int(control.size()) + degree + 1; ++i) knots.push_back(i);
        first = degree;
        last = double(control.size());
        steps = segments * frame;
    } else {
        for (int i = 0; i <= degree; ++i) knots.push_back(0);
        for (int i = 1; i < frame - degree; ++i) knots.push_back(i);
        for (int i = 0; i <= degree; ++i) knots.push_back(frame - degree);
        last = frame - degree;
        steps = segments * (frame - 1);
    }
    const bool periodic = !knots.empty() && knots.front() != knots[1];
    // A periodic spline's last point is its first again, which the closed polyline joins by itself.
    for (int k = 0; k < (periodic ? steps : steps + 1); ++k) {
        const double u = first + (last - first) * k / steps;
        out.push_back(DeBoor(control, knots, degree, std::min(u, last - 1e-12 * (last - first))));
    }
    if (!periodic) {
        // A clamped spline starts and ends exactly on the frame.
        out.front() = control.front();
        out.back() = control[frame - 1];
    }
    return out;
}

AcGeVector2d Unit(const AcGeVector2d& v) { return v.length() > 0 ? v / v.length() : v; }

AcGeVector2d Reflected(const AcGeVector2d& t, const AcGeVector2d& axis)
{
    const AcGeVector2d c = Unit(axis);
    return c * (2 * t.dotProduct(c)) - t;
}

// The bulge of the arc from a chord's start with the given start tangent (or, with atEnd, that ends with it).
double ArcBulge(const AcGeVector2d& chord, const AcGeVector2d& tangent, bool atEnd)
{
    const double cross = atEnd ? chord.x * tangent.y - chord.y * tangent.x : tangent.x * chord.y - tangent.y * chord.x;
    return std::tan(std::atan2(cross, chord.dotProduct(tangent)) / 2);
}

struct BiArc {
    AcGePoint2d joint;
    double first = 0, second = 0;  // bulges
};

// Two arcs from p0 (tangent t0) to p1 (tangent t1) of equal tangent lengths, meeting at the joint.
BiArc FitBiArc(const AcGePoint2d& p0, const AcGeVector2d& t0, const AcGePoint2d& p1, const AcGeVector2d& t1)
{
    const AcGeVector2d d = p1 - p0, t = t0 + t1;
    const double denom = 2 * (1 - t0.dotProduct(t1)), dt = d.dotProduct(t), dd = d.dotProduct(d);
    double a = 0;
    if (denom > 1e-12)
        a = (-dt + std::sqrt(dt * dt + denom * dd)) / denom;
    else if (dt > 0)
        a = dd / (2 * dt);
    BiArc arc;
    if (!(a > 0) || !std::isfinite(a)) {
        arc.joint = p0 + d / 2;  // no smooth pair: a straight segment through the middle
        return arc;
    }
    const AcGePoint2d q0 = p0 + t0 * a, q1 = p1 - t1 * a;
    arc.joint = q0 + (q1 - q0) / 2;
    arc.first = ArcBulge(arc.joint - p0, t0, false);
    arc.second = ArcBulge(p1 - arc.joint, t1, true);
    return arc;
}

}  // namespace

void AcDb2dPolyline::fitCurve()
{
    dropSpline();
    const int n = int(m_vertices.size());
    if (n < 2) return;
    const bool closed = isClosed() && n > 2;
    auto at = [&](int i) {
        const AcGePoint3d& p = static_cast<AcDb2dVertex*>(m_vertices[(i + n) % n])->m_position;
        return AcGePoint2d(p.x, p.y);
    };
    std::vector<AcGeVector2d> tangents(n);
    for (int i = 0; i < n; ++i) {
        if (!closed && (i == 0 || i == n - 1)) continue;
        tangents[i] = Unit(at(i + 1) - at(i - 1));
    }
    if (!closed) {
        tangents[0] = n > 2 ? Reflected(tangents[1], at(1) - at(0)) : Unit(at(1) - at(0));
        tangents[n - 1] = n > 2 ? Reflected(tangents[n - 2], at(n - 1) - at(n - 2)) : Unit(at(1) - at(0));
    }
    for (int i = 0; i < n; ++i) {
        const AcDb2dVertex* v = static_cast<AcDb2dVertex*>(m_vertices[i]);
        if (v->isTangentUsed()) tangents[i] = AcGeVector2d(std::cos(v->m_tangent), std::sin(v->m_tangent));
    }
    std::vector<AcDbVertex*> fitted;
    for (int i = 0; i < n; ++i) {
        AcDb2dVertex* v = static_cast<AcDb2dVertex*>(m_vertices[i]);
        fitted.push_back(v);
        v->m_bulge = 0;
        if (i == n - 1 && !closed) break;
        const BiArc arc = FitBiArc(at(i), tangents[i], at(i + 1), tangents[(i + 1) % n]);
        v->m_bulge = arc.first;
        auto* joint = new AcDb2dVertex(AcGePoint3d(arc.joint.x, arc.joint.y, v->m_position.z), arc.second,
                                       v->m_startWidth, v->m_endWidth);
        joint->m_flags = kCurveFitVertex;
        fitted.push_back(joint);
    }
    m_vertices = fitted;
}

void AcDb2dPolyline::dropSpline()
{
    std::vector<AcDbVertex*> kept;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        if (v2->m_flags & (kSplineVertex | kCurveFitVertex)) {
            delete v2;
            continue;
        }
        v2->m_flags &= ~kFrameVertex;
        kept.push_back(v2);
    }
    m_vertices = kept;
}

void AcDb2dPolyline::fitSpline(int degree, int segments)
{
    dropSpline();
    std::vector<AcGePoint2d> control;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        v2->m_flags |= kFrameVertex;
        v2->m_bulge = 0;
        control.push_back(AcGePoint2d(v2->m_position.x, v2->m_position.y));
    }
    for (const AcGePoint2d& p : SplinePoints(control, degree, segments, isClosed())) {
        AcDb2dVertex* v = new AcDb2dVertex(AcGePoint3d(p.x, p.y, m_elevation), 0.0, m_defStartWidth, m_defEndWidth);
        v->m_flags = kSplineVertex;
        m_vertices.push_back(v);
    }
}
