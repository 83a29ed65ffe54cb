#pragma once
// Where a segment runs nearer than a distance to a point: the parameter intervals of a segment inside a disc.
// The offset drops what the discs about the source's vertices cover before it looks for crossings, so that
// crossings deep inside the source's neighbourhood are never computed.
#include "ge/AcGeBulgeSeg2d.h"

#include <utility>
#include <vector>

// Appends the intervals [t0, t1] of e (within [0, 1]) whose points lie nearer than r to c: one for a line,
// up to two for an arc whose ends both lie in the disc.
void acgeInsideDisc(const AcGeBulgeSeg2d& e, const AcGePoint2d& c, double r,
                    std::vector<std::pair<double, double>>& covered);
