#pragma once
// The door opening between two points of a wall: the threshold P1-P2 with a mark across the wall at each
// end, 2 drawing units to either side.
#include "ge/AcGePoint.h"

// P1 + 2n, P1 - 2n, P1, P2, P2 + 2n, P2 - 2n, where n is the unit vector to the left of P1 -> P2 (zero when
// the points coincide).
AcGePoint3dArray DoorOpeningVertices(const AcGePoint3d& p1, const AcGePoint3d& p2);
