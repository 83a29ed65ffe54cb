#pragma once
// The horizontal design plane at which a region's cut and fill balance (K37_TFYH), and a square-grid region
// moved whole by dragging (K37_QYYD).
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

// The area of a lightweight polyline; the output is left as it was for anything else.
void GetCurveArea(AcDbObjectId id, double& area);
// The square grid's LINE pieces, corner POINTs and processing POINTs of the region number.
void CollectRegionObjects(int number, AcDbObjectIdArray& ids);

void cmdOptimisePlane();  // K37_TFYH
void cmdMoveRegion();     // K37_QYYD
