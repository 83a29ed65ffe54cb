#pragma once
// Points and directions along a polyline of straight and arc segments (vertex and bulge lists) by arc
// length, each query a binary search over the vertex distances: labels along long lines cost the same
// whatever the number of vertices.
#include <vector>

#include "ge/AcGe.h"

class PolylinePath {
public:
    // Bulge i belongs to the segment from vertex i to i + 1 (tan of a quarter of its swept angle).
    PolylinePath(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges);

    double Length() const { return m_distances.empty() ? 0 : m_distances.back(); }
    // The distance of each vertex along the path.
    const std::vector<double>& VertexDistances() const { return m_distances; }
    // The point at the distance (clamped to the path) and the unit direction of travel there, taken from the
    // segment of some length that holds it (a joint's segment of no length has none); false for a path of
    // no length.
    bool At(double distance, AcGePoint3d& point, AcGeVector3d& direction) const;

private:
    struct Segment {
        AcGePoint3d start, end;
        double bulge;
    };
    std::vector<Segment> m_segments;
    std::vector<double> m_distances;  // at each segment's start, then the total
};
