#pragma once
// The host's curve offset of a polyline taken near the origin: the copy is moved by minus the centre of
// its extents, offset, and the results moved back, which keeps precision for outlines far from the
// origin. The results belong to the caller.
#include "db/AcDbPolylines.h"

namespace baseentities {

void offsetNearOrigin(const AcDbPolyline* outline, double distance, AcDbVoidPtrArray& results);

}  // namespace baseentities
