#pragma once
// Leisure paths: two edge lines on the path layer, the centre line not kept. New edges open the junctions
// with the paths already there: edges that cross are split and the short pieces inside the other path
// dropped, so crossing and touching paths read as one network.
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// Every curve of the path layer in the drawing.
AcDbObjectIdArray CollectPaths();
// 0 at once when the extents are apart or either cannot be opened; else 1 with the crossings of the two
// curves as they are appended.
int IntersectCurvePair(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points);
// The points ordered by their distance along the curve (equal distances in input order); points off the
// curve and at its ends are dropped.
void SortPointsAlongCurve(AcDbObjectId curve, AcGePoint3dArray& points);
// Splits the edges of the new paths (one array each) and the existing edges where they cross, all at once:
// a new path's edges against the other new paths' and the existing ones, never a path's edges against each
// other nor existing against existing. Pieces not longer than 1.5 × width are dropped.
void TrimPathJunctions(const std::vector<AcDbObjectIdArray>& added, AcDbObjectIdArray existing, double width);

// K37_ZQXL (straight and arc segments), K37_ZYXL (smooth, through fit points), K37_DXBS (from curves).
void cmdLeisurePath();
void cmdSmoothLeisurePath();
void cmdPathsFromCurves();
