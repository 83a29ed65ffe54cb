#pragma once
// The candidates of the network's scans: the roads of the working drawing whose path may come within a distance
// of a point or of an extent, in selection order (the order "X" selects them: creation order). A road not
// returned is certainly farther away; the callers still measure each candidate. Each drawing keeps a grid of its
// roads' path extents, made at the first query and kept current by the drawing's notifications (whatever the
// reactors' switch says), so a scan costs what lies near, not the whole drawing.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbExtents;

void RoadsNear(const AcGePoint3d& point, double distance, AcDbObjectIdArray& ids);
void RoadsNear(const AcDbExtents& extents, double distance, AcDbObjectIdArray& ids);
// Drops every drawing's grid (at unload: the grids are the module's reactors).
void ReleaseRoadIndexes();
// Tests compare the grid with a full scan: while set, every road of the drawing is a candidate.
void SetRoadIndexBypassed(bool bypassed);
