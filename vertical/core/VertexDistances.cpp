/*
 * Lists how far along a curve each vertex lies, and finds the segment holding a given distance by
 * searching such an ascending list.
 */
#include "vertical/core/VertexDistances.h"

#include <algorithm>

#include "db/AcDbCurve.h"

std::vector<double> VertexDistances(const AcDbCurve* pPolyline, int vertexCount, double total)
{
    std::vector<double> distances;
    for (int k = 0; k < vertexCount; ++k) {
        double d = 0;
        pPolyline->getDistAtParam(k, d);
        distances.push_back(d);
    }
    if (!distances.empty()) distances.back() = total;
    return distances;
}

int SegmentAtDistance(const std::vector<double>& distances, double d)
{
    if (distances.size() < 2) return -1;
    // With 0, 10, 25, a d of 10 gives 1, as a joint belongs to the segment it starts, and 25 gives
    // −1.
    const auto at = std::upper_bound(distances.begin() + 1, distances.end(), d);
    return at == distances.end() ? -1 : static_cast<int>(at - distances.begin()) - 1;
}
