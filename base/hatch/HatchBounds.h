#pragma once
// Outlines traced back from a hatch's loops (for areas whose boundary objects were erased), and the pieces
// they are built from. Pieces are entities in no database until they are added to the current space.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class AcDbCurve;
class AcDbPolyline;

// One or more outline entities per loop of the hatch, joined at their ends, added to the current space.
BASE_EXPORT void dist_hatch_getBoundsNew(AcDbObjectId hatchId, AcDbObjectIdArray& outlineIds);
// The older tracer: a loop's edges concatenated in stored order (each joint twice), not reordered.
BASE_EXPORT void dist_hatch_getBounds(AcDbObjectId hatchId, AcDbObjectIdArray& outlineIds);
// A lightweight polyline in no database from the points and bulges (not closed), appended to the pieces.
BASE_EXPORT void AppendLoopPolyline(AcGePoint2dArray points, AcGeDoubleArray bulges, AcArray<AcDbPolyline*>& pieces);
// Points at distances 0, step, 2·step … below the curve's length, then its end point.
BASE_EXPORT void SampleCurveByLength(AcDbCurve*& pCurve, double step, AcGePoint3dArray& points);
// Joins pieces whose ends lie closer than the tolerance (the joined ones are deleted and removed from the
// list); 0 with fewer than two pieces, else 1.
BASE_EXPORT int JoinLoopPieces(AcArray<AcDbPolyline*>& pieces, double tolerance);
