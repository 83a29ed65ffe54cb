/*
 * Implements the comparisons and plan tests of the terrain model's value classes. Segments compare
 * without regard to their direction. A triangle with topology starts without neighbours, setTopo
 * fills its slots one edge at a time, and isInTriangle then either sets the point's height or
 * names the neighbour to try next. A walk over the network repeats that last call, so the slots
 * must be filled first.
 */
#include "base/terrain/DTMTriangle.h"

#include <cmath>

#include "base/terrain/internal/Containment.h"

namespace {

// Beyond the first key that differs by at least 1e-10, the larger value is the larger segment.
const double kOrderTolerance = 1e-10;

// A sub-area this small counts as zero in the walk's side tests.
const double kWalkAreaTolerance = 0.001;

// A zero keeps the product in isInTriangle from being negative, so a point on an edge or a hair
// beyond it counts as inside; otherwise rounding could send a walk back and forth between the two
// triangles that share the edge.
double snapped(double area) { return std::fabs(area) < kWalkAreaTolerance ? 0.0 : area; }

}  // namespace

DTMSegment::DTMSegment() = default;
DTMSegment::DTMSegment(const AcGePoint3d& start, const AcGePoint3d& end) : m_ptStart(start), m_ptEnd(end) {}
DTMSegment::DTMSegment(const DTMSegment& other) = default;
DTMSegment& DTMSegment::operator=(const DTMSegment& other) = default;
DTMSegment::~DTMSegment() = default;

// Equivalence under this order is weaker than ==: the diagonals (0,0)-(10,5) and (0,5)-(10,0) of
// one box both give the keys 0, 0, 10, 5, so neither is less, and z plays no part.
bool DTMSegment::operator<(const DTMSegment& other) const
{
    const double mine[4] = {std::fmin(m_ptStart.x, m_ptEnd.x), std::fmin(m_ptStart.y, m_ptEnd.y),
                            std::fmax(m_ptStart.x, m_ptEnd.x), std::fmax(m_ptStart.y, m_ptEnd.y)};
    const double theirs[4] = {
        std::fmin(other.m_ptStart.x, other.m_ptEnd.x), std::fmin(other.m_ptStart.y, other.m_ptEnd.y),
        std::fmax(other.m_ptStart.x, other.m_ptEnd.x), std::fmax(other.m_ptStart.y, other.m_ptEnd.y)};
    for (int k = 0; k < 4; ++k) {
        double difference = theirs[k] - mine[k];
        if (std::fabs(difference) >= kOrderTolerance) return difference > kOrderTolerance;
    }
    return false;
}

bool DTMSegment::operator==(const DTMSegment& other) const
{
    return (m_ptStart.isEqualTo(other.m_ptStart) && m_ptEnd.isEqualTo(other.m_ptEnd)) ||
           (m_ptStart.isEqualTo(other.m_ptEnd) && m_ptEnd.isEqualTo(other.m_ptStart));
}

DTMTriangle::DTMTriangle() = default;
DTMTriangle::DTMTriangle(const AcGePoint3d& vertex0, const AcGePoint3d& vertex1, const AcGePoint3d& vertex2)
    : m_vertex0(vertex0), m_vertex1(vertex1), m_vertex2(vertex2)
{}
DTMTriangle::DTMTriangle(const DTMTriangle& other) = default;
DTMTriangle& DTMTriangle::operator=(const DTMTriangle& other) = default;
DTMTriangle::~DTMTriangle() = default;

AcGePoint3d DTMTriangle::operator[](int index) const
{
    if (index < 0 || index == 2) return m_vertex2;
    return index == 1 ? m_vertex1 : m_vertex0;
}

TopoDTMTriangle::TopoDTMTriangle() : m_topo{-1, -1, -1} {}
TopoDTMTriangle::TopoDTMTriangle(const AcGePoint3d& vertex0, const AcGePoint3d& vertex1, const AcGePoint3d& vertex2)
    : DTMTriangle(vertex0, vertex1, vertex2), m_topo{-1, -1, -1}
{}
TopoDTMTriangle::TopoDTMTriangle(const TopoDTMTriangle& other) = default;
TopoDTMTriangle& TopoDTMTriangle::operator=(const TopoDTMTriangle& other) = default;
TopoDTMTriangle::~TopoDTMTriangle() = default;

void TopoDTMTriangle::setTopo(const AcGePoint3d& p, const AcGePoint3d& q, int neighbour)
{
    const AcGePoint3d* vertices[3] = {&m_vertex0, &m_vertex1, &m_vertex2};
    for (int k = 0; k < 3; ++k) {
        // The match is in 3D, so p and q must carry this triangle's heights as well. With p and q
        // at vertices 0 and 1, slot 2 is written.
        if (!vertices[k]->isEqualTo(p) && !vertices[k]->isEqualTo(q)) {
            m_topo[k] = neighbour;
            return;
        }
    }
}

int TopoDTMTriangle::isInTriangle(AcGePoint3d& point, long& neighbour) const
{
    using dtm::planArea;
    double whole = planArea(m_vertex0, m_vertex1, m_vertex2);
    const double sides[3] = {snapped(planArea(point, m_vertex1, m_vertex2)),
                             snapped(planArea(m_vertex0, point, m_vertex2)),
                             snapped(planArea(m_vertex0, m_vertex1, point))};
    for (int k = 0; k < 3; ++k) {
        // The product makes the test independent of the winding. For (0,0), (10,0), (0,10) and the
        // point (8,8), the area with vertex 0 replaced is negative and the whole positive, so
        // m_topo[0] is the way on. Beyond two edges, the lower k wins.
        if (whole * sides[k] < 0.0) {
            neighbour = m_topo[k];
            return -1;
        }
    }
    dtm::TriangleHeightAt(*this, point);
    return 1;
}
