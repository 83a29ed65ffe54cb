#pragma once
// The solid fill of a building area from its boundary.
#include "db/AcDbObjectId.h"

// An associative "SOLID" hatch of the colour over the closed boundary, in the current space, registered
// with the boundary; 1 with its id, 0 (nothing made) when the boundary gives no loop.
int FillBoundarySolid(int colorIndex, AcDbObjectId boundaryId, AcDbObjectId& fillId);
