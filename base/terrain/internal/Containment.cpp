/*
 * Two plan tests that differ in tolerance and a height and a plane for one triangle, the exact
 * work being passed on to PlaneGeometry as plain coordinates.
 */
#include "base/terrain/internal/Containment.h"

#include <cmath>

#include "base/terrain/internal/PlaneGeometry.h"

namespace dtm {

bool TriangleContainsPoint(const DTMTriangle& t, const AcGePoint3d& p)
{
    double whole = planArea(t.m_vertex0, t.m_vertex1, t.m_vertex2);
    double a1 = planArea(t.m_vertex0, t.m_vertex1, p);
    double a2 = planArea(t.m_vertex0, t.m_vertex2, p);
    double a3 = planArea(t.m_vertex1, t.m_vertex2, p);
    // Absolute values make the winding irrelevant. For (0,0), (2,0), (0,2) the point (2,2) gives
    // |2 - 2 - 2 - 2| = 4 and fails.
    return std::fabs(std::fabs(whole) - std::fabs(a1) - std::fabs(a2) - std::fabs(a3)) < kContainsAreaTolerance;
}

bool TrianglePlanContains(const DTMTriangle& t, const AcGePoint3d& p)
{
    return planTriangleContains(toXyz(t.m_vertex0), toXyz(t.m_vertex1), toXyz(t.m_vertex2), p.x, p.y);
}

double TriangleHeightAt(const DTMTriangle& t, AcGePoint3d& p)
{
    // The old z only places the vertical line; it is then overwritten.
    p.z = planeHeightAt(toXyz(t.m_vertex0), toXyz(t.m_vertex1), toXyz(t.m_vertex2), p.x, p.y, p.z);
    return p.z;
}

void PlaneCoefficients(const DTMTriangle& t, double& a, double& b, double& c, double& d)
{
    AcGeVector3d normal = (t.m_vertex1 - t.m_vertex0).crossProduct(t.m_vertex2 - t.m_vertex0).normal();
    a = normal.x;
    b = normal.y;
    c = normal.z;
    // Chosen so that vertex 0 satisfies the equation.
    d = -(normal.x * t.m_vertex0.x + normal.y * t.m_vertex0.y + normal.z * t.m_vertex0.z);
}

}  // namespace dtm
