#pragma once
// Joining two lightweight polylines at their nearest matching ends (used while tracing hatch loops).
#include "ge/AcGePoint.h"

class AcDbPolyline;

namespace hatchsupport {

// The bulge of the arc from start to end about the centre, running clockwise or counter-clockwise.
double ArcBulge(const AcGePoint2d& start, const AcGePoint2d& end, const AcGePoint2d& center, bool clockwise);
// Appends the second polyline onto the first at the first pair of ends closer than the tolerance (reversing
// either as needed; a joint closer than 0.01 is kept once); the first is closed when its ends then meet.
void JoinPolylines(AcDbPolyline* pFirst, const AcDbPolyline* pSecond, double tolerance);

}  // namespace hatchsupport
