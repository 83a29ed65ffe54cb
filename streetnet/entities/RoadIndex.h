#pragma once
// The candidates of the network's scans: the roads of the working drawing whose path may come within a distance
// of a point or of an extent, in selection order (the order "X" selects them: creation order). A road not
// returned is certainly farther away; the callers still measure each candidate.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbExtents;

void RoadsNear(const AcGePoint3d& point, double distance, AcDbObjectIdArray& ids);
void RoadsNear(const AcDbExtents& extents, double distance, AcDbObjectIdArray& ids);
