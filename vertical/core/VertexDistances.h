#pragma once
// The segment of a polyline at a distance along it, found by binary search over its vertex distances.
#include <vector>

class AcDbCurve;

// The distance along the lightweight polyline of each of its vertices (parameter k at vertex k), the last
// one replaced by the total (a closed polyline's repeated first vertex would give 0).
std::vector<double> VertexDistances(const AcDbCurve* pPolyline, int vertexCount, double total);

// k − 1 for the smallest k ≥ 1 with distances[k] > d; −1 when there is none.
int SegmentAtDistance(const std::vector<double>& distances, double d);
