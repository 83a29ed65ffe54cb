#pragma once
// The levels of an earthwork slope run outwards from an edge: berms, vertical steps, inclined levels and the
// final slope that meets the natural ground.
#include <functional>
#include <vector>

#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

struct SlopeLevel {
    double slope = 0, height = 0, width = 0;
};

// The horizontal direction in which the slope leaves an edge point and its half-angle (π/2 on a straight
// edge).
struct SlopeDirection {
    AcGeVector3d d;
    double halfAngle = 0;
};

// The bisector of the corner Pb between Pa (before) and Pc (after), in plan, and half the corner's angle.
SlopeDirection CornerBisector(AcGePoint3d Pa, AcGePoint3d Pb, AcGePoint3d Pc);

// The natural height at a plan position.
using NaturalHeight = std::function<double(double x, double y)>;

// The end of a level from its start point: a berm, a vertical step or an inclined level; the final level
// runs down (start above the ground) or up to the natural surface, its foot found along the slope line where
// it meets the surface to 0.001 in height (the first estimate kept when the line meets no surface).
AcGePoint3d SlopeLevelEnd(AcGePoint3d start, const SlopeDirection& direction, const SlopeLevel& level, bool last,
                          const NaturalHeight& natural);
