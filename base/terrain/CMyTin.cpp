/*
 * Keeps a set of points, builds triangles over them and answers the height at a place in the
 * plane. Create has to run before triangles or heights can be had. Interpolate finds the triangle
 * through a search grid that is made at its first use and kept for later calls.
 */
#include "base/terrain/CMyTin.h"

#include <cmath>

#include "base/terrain/internal/Containment.h"
#include "base/terrain/internal/TriangleListSource.h"

CMyTin::CMyTin(const AcGePoint3dArray& points) : m_points(points) {}
CMyTin::CMyTin(const CMyTin& other) = default;
CMyTin& CMyTin::operator=(const CMyTin& other) = default;
CMyTin::~CMyTin() = default;

void CMyTin::SetPoints(const AcGePoint3dArray&) {}

void CMyTin::Create()
{
    Init(m_points, AcArray<DTMSegment>(), m_triangles);
    // The grid was built from the former triangles, so it is dropped and the next Interpolate
    // makes a new one.
    m_grid.reset();
}

int CMyTin::GetSize() const { return m_triangles.length(); }

int CMyTin::GetTriangle(int index, AcGePoint3dArray& vertices) const
{
    if (!m_triangles.isValid(index)) return 0;
    const DTMTriangle& t = m_triangles[index];
    vertices.removeAll();
    vertices.append(t.m_vertex0);
    vertices.append(t.m_vertex1);
    vertices.append(t.m_vertex2);
    return 1;
}

int CMyTin::Interpolate(AcGePoint3d& point) const
{
    if (std::isnan(point.x) || std::isnan(point.y)) return -1;  // no area test holds for it
    if (!m_grid)
        m_grid = std::make_shared<const dtm::TriangleGrid>(dtm::TriangleListSource<DTMTriangle>(m_triangles),
                                                           dtm::kContainsAreaTolerance);
    int found = m_grid->firstPassing(point.x, point.y,
                                     [&](int i) { return dtm::TriangleContainsPoint(m_triangles[i], point); });
    if (found < 0) return -1;
    double a, b, c, d;
    dtm::PlaneCoefficients(m_triangles[found], a, b, c, d);
    // A vertical plane has no single height at x, y, and the division below would fail.
    if (c == 0.0) return -1;
    // Solves ax + by + cz + d = 0 for z: with a = 1, b = 0, c = -1, d = 2 and x = 3 the height is
    // 5.
    point.z = -(a * point.x + b * point.y + d) / c;
    return 1;
}
