#pragma once
// The segment of a polyline at a distance along it, found by binary search over its vertex distances.
#include <vector>

// k − 1 for the smallest k ≥ 1 with distances[k] > d; −1 when there is none.
int SegmentAtDistance(const std::vector<double>& distances, double d);
