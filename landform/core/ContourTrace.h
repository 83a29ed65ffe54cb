#pragma once
// Contours through a triangle net: the crossing of an edge at a level, the segment a triangle gives at a
// level, the levels of an interval, and the chaining of a level's segments into vertex lists. Plain
// geometry: no drawing is read or changed here.
#include <memory>
#include <vector>

#include "ge/AcGe.h"
#include "sys/AfxColl.h"

// One contour segment inside one triangle; both points lie at the level.
struct CtrPoint {
    AcGePoint3d first;
    AcGePoint3d second;
};
using CtrPointArray = CArray<CtrPoint, const CtrPoint&>;

// 1 with out set when the edge A–B reaches the level, else 0. A corner exactly at the level counts as
// lying 1e-6 below it, so that a contour never passes through a spot. The edge is evaluated from the
// lesser of its two ends (by x, then y, then z), so the two triangles sharing an edge get the same point
// to the last bit.
int CrossEdgeAtLevel(AcGePoint3d a, AcGePoint3d b, double level, AcGePoint3d& out);

// The segment the triangle gives at the level: from the crossing on the first edge reached (in the order
// P0–P1, P1–P2, P2–P0) to the crossing on the next. False for a flat triangle, a level that misses it,
// or a segment that shrinks to a point.
bool TriangleSegment(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, double level,
                     CtrPoint& segment);

// The levels strictly above the minimum and below the maximum: interval × (⌊minimum / interval⌋ + 1), then
// by repeated addition of the interval. Empty for an interval that is not above 0.
std::vector<double> ContourLevels(double minimum, double maximum, double interval);

// Every level's segments, triangle after triangle: each triangle is visited once and files its segment
// into each level its height range reaches, in the order the triangles come.
class ContourSegments {
public:
    explicit ContourSegments(std::vector<double> levels);
    void AddTriangle(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    double Level(int index) const { return m_levels[index]; }
    const CtrPointArray& Segments(int index) const { return *m_segments[index]; }

private:
    std::vector<double> m_levels;
    std::vector<std::unique_ptr<CtrPointArray>> m_segments;
};

// Chains one level's segments. A chain starts with the first unused segment and grows by the unused
// segment of lowest index that touches its first or last vertex (front before back, the segment's first
// point before its second), until none does; chains come in the order of their first segments. Points
// meet within the host's point tolerance. A ring ends on the vertex it started from.
void ChainSegments(const CtrPointArray& segments, std::vector<AcGePoint3dArray>& chains);
