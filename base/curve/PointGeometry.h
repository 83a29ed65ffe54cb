#pragma once
// Centres of bulged segments, perpendicular feet on one segment or a whole curve, the side of a point
// against a curve, and the common extents of several entities.
#include "base/BaseExport.h"
#include "db/AcDbCurve.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// Leaves the centre as it was for a straight segment (|bulge| < 1e-5).
BASE_EXPORT void GetArcCenter(AcGePoint3d ptStart, AcGePoint3d ptEnd, double bulge, AcGePoint3d& center);

// Feet of a point on the segment from ptStart to ptEnd with the bulge: GetPerPt extends a straight segment
// to its line, GetPerPtNew extends an arc to its circle, GetPerPtNotExtend extends nothing.
BASE_EXPORT int GetPerPt(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge, AcGePoint3d& foot);
BASE_EXPORT int GetPerPtNew(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge, AcGePoint3d& foot);
BASE_EXPORT int GetPerPtNotExtend(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d point, double bulge,
                                  AcGePoint3d& foot);

// The nearest foot over all segments of the curve (GetPerPt resp. GetPerPtNew feet).
BASE_EXPORT int GetNearPtByPline(AcDbObjectId curveId, AcGePoint3d point, AcGePoint3d& foot);
BASE_EXPORT int GetNearPtByPlineNew(AcDbObjectId curveId, AcGePoint3d point, AcGePoint3d& foot);

// side 1 when the point lies left of the curve's direction, else 0.
BASE_EXPORT int getPtPosOfCur(AcDbCurve* pCurve, AcGePoint3d point, int& side);
BASE_EXPORT int getPtPosOfCur(AcDbObjectId curveId, AcGePoint3d point, int& side);

// The corners around the entities' extents (z that of the first measured). 1 when every entity was measured;
// an entity that cannot be opened or has no extents takes no part and makes the result 0.
BASE_EXPORT int dist_ent_getminmaxpt(AcDbObjectIdArray ids, AcGePoint3d& minPoint, AcGePoint3d& maxPoint);
