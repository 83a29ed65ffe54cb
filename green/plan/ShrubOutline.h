#pragma once
// The wavy outline of a shrub area: points every spacing along each segment of a boundary (arcs followed
// along the arc), each starting a random small arc.
#include "db/AcDbObjectId.h"

// An open lightweight polyline whose last vertex repeats its first, in the current space on the current
// layer; the id stays null for a boundary of fewer than three vertices, a spacing not above 0, or one that
// would ask for more points than the bound (said on the command line).
void BuildShrubOutline(AcDbObjectId boundaryId, double spacing, AcDbObjectId& outlineId);
