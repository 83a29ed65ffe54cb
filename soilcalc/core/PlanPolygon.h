#pragma once
// Plan tests on straight-edged polygons (vertices in ring order, the first not repeated); z is ignored.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

namespace plan {

// 1 when the segments p–q and r–s have a point in common.
bool SegmentsMeet(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r, const AcGePoint3d& s);
// 1 inside, 0 on the outline (within 1e-9), −1 outside.
int ClassifyPoint(const AcGePoint3dArray& ring, const AcGePoint3d& point);
// The first f whose diagonal f–f+2 meets the ring in exactly two points (its ends) and whose midpoint lies
// inside; −1 when none.
int FindDiagonalEar(const AcGePoint3dArray& ring);
// The first f whose corner f + 1 is convex (turning with the ring) and whose triangle f, f+1, f+2 holds no
// other vertex; −1 when none.
int FindConvexEar(const AcGePoint3dArray& ring);

}  // namespace plan
