#pragma once
// Where a coordinate grid puts its lines: the multiples of the spacing inside a region.
#include <vector>

// The first grid value of an edge at lo: trunc(lo / d) · d, one spacing further when lo lies above zero.
double FirstGridValue(double lo, double spacing);
// The grid values from the first one while strictly below hi; empty for a spacing not above 0.
std::vector<double> GridValues(double lo, double hi, double spacing);
// The number of grid nodes of the region (columns times rows) without listing them; a spacing not above 0
// answers a huge count.
double GridNodeCount(double x1, double y1, double x2, double y2, double spacing);
// The smallest spacing against the region's coordinates: below 1e-9 of the largest magnitude, adding the
// spacing to a coordinate no longer steps by it (lines would fall on each other).
constexpr double kSmallestRelativeSpacing = 1e-9;
bool GridSpacingResolves(double x1, double y1, double x2, double y2, double spacing);
