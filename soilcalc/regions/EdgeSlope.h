#pragma once
// The earthwork slope along one edge of a region: levels run outwards from the design elevations of the edge's
// corner blocks to the natural ground; outline, faces, the label "(%d-%d)挖:%s, 填:%s" and the totals.
#include <vector>

#include "soilcalc/core/SlopeGeometry.h"

// Picks the edge and builds the slope of the levels (the last is the final slope): 1 with the fill and cut
// totals (cut ≤ 0), 0 after the failure's message.
int BuildEdgeSlope(const std::vector<SlopeLevel>& levels, double& fill, double& cut);
