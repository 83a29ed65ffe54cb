#pragma once
// Rearranging host dimensions: merging collinear ones, breaking and extending chains, filling gaps,
// dividing, equal-division texts and lining up dimension lines and extension-line origins. New dimensions
// are deep clones of existing ones, so they keep style, overrides, text and layer.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

void cmdMergeDimensions();
void cmdBreakDimensionChain();
void cmdJoinDimensions();
void cmdDivideDimension();
void cmdDivisionText();
void cmdAlignDimensionLines();
void cmdAlignDimensionOrigins();

// Widens the dimension to span its own origins and p and q; 1 when it changed it.
int MergeDimensionExtent(AcDbObjectId id, AcGePoint3d p, AcGePoint3d q);
// The farthest pair of the four points, turned to the direction of P0 → P1.
void FarthestPointPair(const AcGePoint3d points[4], AcGePoint3d& o1, AcGePoint3d& o2);
