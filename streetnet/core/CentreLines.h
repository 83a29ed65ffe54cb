#pragma once
// Centre lines as point and bulge lists: repeated points dropped and the test whether a list crosses itself.
#include "ge/AcGePoint.h"
#include "ge/AcArray.h"

// From the second point on, drops every point closer than 0.001 to its predecessor, with its bulge.
void RemoveRepeatedPoints(AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// True when two segments of the list meet anywhere but at an end point they share; fewer than three points
// never do. A segment is straight when its bulge is below 0.00001 in magnitude.
bool PointListCrossesItself(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);
