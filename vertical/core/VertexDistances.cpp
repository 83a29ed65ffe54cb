#include "vertical/core/VertexDistances.h"

#include <algorithm>

int SegmentAtDistance(const std::vector<double>& distances, double d)
{
    if (distances.size() < 2) return -1;
    const auto at = std::upper_bound(distances.begin() + 1, distances.end(), d);
    return at == distances.end() ? -1 : static_cast<int>(at - distances.begin()) - 1;
}
