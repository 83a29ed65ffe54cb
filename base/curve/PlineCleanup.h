#pragma once
// Clean-up of lightweight polylines (repeated vertices, vertices inside a straight run or between arcs of one
// circle), the piece between two points, and joining two polylines at matching ends.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePoint.h"

BASE_EXPORT int dist_cur_removeSamePt(AcDbPolyline*& pPline);
BASE_EXPORT int dist_cur_removeSamePt(AcDbObjectId id);
BASE_EXPORT void ReMoveSamePt(AcDbObjectId id);

// The result is a new polyline in no database that belongs to the caller.
BASE_EXPORT int dist_pl_getsubpl(AcDbPolyline* pPline, AcGePoint3d pt1, AcGePoint3d pt2, AcDbPolyline*& pResult,
                                 int snap);
BASE_EXPORT int dist_pl_getsubpl(AcDbObjectId id, AcGePoint3d pt1, AcGePoint3d pt2, AcDbPolyline*& pResult, int snap);

// Joins the second polyline onto the first: 1 when an end of one lies within tol (tol included: 0 joins equal ends) of an end of the other (either
// reversed so that they meet there), 0 when no ends meet and the second's vertices were appended unchanged.
BASE_EXPORT int dist_pl_hb(AcDbPolyline*& pFirst, AcDbPolyline* pSecond, double tol);
