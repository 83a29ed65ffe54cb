#pragma once
// Paved garden paths along a centre polyline: a library block repeated every width + spacing and turned to
// the path (gravel, stepping stones), or flights of tread lines across the path separated by landings.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"

enum PavedPathMode { kGravelPath = 0, kSteppingPath = 1 };

// Gravel is scaled (0.1, 0.08, 0.1) × width, stepping stones × width. False, with nothing laid, when the
// step is not above 0 or would lay more blocks than the bound (said on the command line).
bool LayBlocksAlongPath(AcDbObjectId blockId, AcDbObjectId polylineId, double width, double spacing, int mode);
// At most the number of tread lines DrawStepLines draws along the segments of the vertices and bulges.
double StepLineCount(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, double roadWidth,
                     double treadWidth, int treads, double landing);
// The tread lines of one segment from half the road width on: flights of `treads` lines treadWidth apart,
// each next flight (treads − 1) × treadWidth + landing further. Treads past the segment's end are not drawn.
void DrawStepLines(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, double roadWidth, double treadWidth,
                   int treads, double landing, AcDbObjectIdArray& ids);
// A line from a to b in the current space, its id appended.
void AddLineToList(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& ids);
