// The spline of a 2D polyline: its frame vertices (flag 16) steer a uniform B-spline of degree 2 or 3,
// clamped to the first and last frame vertex of an open polyline and periodic on a closed one; the
// generated vertices (flag 8) follow the frame in the vertex list and carry the curve.
#include "db/AcDbPolylines.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const Adesk::Int16 kSplineVertex = 8, kFrameVertex = 16;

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

}  // namespace

void AcDb2dPolyline::dropSpline()
{
    std::vector<AcDbVertex*> kept;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        if (v2->m_flags & kSplineVertex) {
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
