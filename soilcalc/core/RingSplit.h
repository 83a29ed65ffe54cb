#pragma once
// Cutting a cell ring (straight edges, the first vertex not repeated) along an open boundary chain, and the
// side of the chain a point lies on; plan geometry, z ignored.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The two rings on either side of the chain's part between its two crossings with the ring: 1 when the
// chain crosses the ring exactly twice and that part runs inside it, with the crossings in the ring's
// order; 0 otherwise (outputs unchanged).
int SplitRingByChain(const AcGePoint3dArray& ring, const AcGePoint3dArray& chain, AcGePoint3dArray& pieceA,
                     AcGePoint3dArray& pieceB, AcGePoint3d& first, AcGePoint3d& second);
// The distance from the point to the chain (its closest point, not extended), and whether it lies left of
// the chain's direction there.
double DistanceToChain(const AcGePoint3dArray& chain, const AcGePoint3d& point, bool& left);
// The first ring vertex at least 0.001 from the chain decides: 1 left of the chain, 0 right (also when every
// vertex lies on it).
int SideOfChain(const AcGePoint3dArray& ring, const AcGePoint3dArray& chain);
// Plan area of a ring by the shoelace formula.
double RingArea(const AcGePoint3dArray& ring);
