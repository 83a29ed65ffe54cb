#pragma once
// Crossing and inside tests of plan segments against a ring of bulged edges (vertices and bulges, the first
// vertex repeated at the end). An edge with |bulge| < 0.00001 is straight, any other the arc of its bulge.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// 1 when the segment p–q meets an edge of the ring (within 0.00001).
int SegmentCrossesRing(AcGePoint3d p, AcGePoint3d q, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges);
// 1 when the ray from p through r meets the ring an odd number of times. A meeting point is ignored when it is
// p or r and also an end of the edge; a ring vertex on the ray counts for each edge leaving it to the left of
// the ray (half-open edges); other points closer than 0.001 to one already counted count once.
int PointInRing(AcGePoint3d p, AcGePoint3d r, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges);
