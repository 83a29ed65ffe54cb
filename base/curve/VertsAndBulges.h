#pragma once
// Outlines as parallel vertex and bulge lists: bulge i belongs to the segment from vertex i to i+1 and is
// tan(θ/4) of its swept angle, positive counter-clockwise; a closed curve repeats its first vertex at the
// end with bulge 0. Lists are appended to, never cleared.
#include "base/BaseExport.h"
#include "db/AcDbCurve.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePoint.h"

BASE_EXPORT void GetEntVertPntsAndBlgs(AcDbCurve* pCurve, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
BASE_EXPORT void GetEntVertPntsAndBlgs(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);

// The arc about the centre: counter-clockwise when the flag is 0 (positive bulge), clockwise otherwise.
BASE_EXPORT void GetBulge(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d ptCenter, int isClockwise, double& bulge);
// The arc through three points; 0 for collinear points. Adds and erases one entity in the current drawing.
BASE_EXPORT void GetBulge(AcGePoint3d ptStart, AcGePoint3d ptMiddle, AcGePoint3d ptEnd, double& bulge);

BASE_EXPORT int polyWindingNumber(AcDbPolyline*& pPline, int& winding);
BASE_EXPORT int polyWindingNumber(AcDbObjectId id, int& winding);

BASE_EXPORT void ReSetPlineVerts(AcDbPolyline*& pPline, AcGePoint3dArray points, AcGeDoubleArray bulges);
BASE_EXPORT void ReSetPlineVerts(AcDbObjectId id, AcGePoint3dArray points, AcGeDoubleArray bulges);

BASE_EXPORT void ReVerse(AcGePoint3dArray& points, AcGeDoubleArray& bulges);
BASE_EXPORT void ReverSePline(AcDbPolyline*& pPline);
BASE_EXPORT void ReverSePline(AcDbObjectId id);

BASE_EXPORT void ChangePlineToFit2dPline(AcDbObjectId& id);

BASE_EXPORT void dist_pt_deletesame(AcGePoint3dArray& points, double tol);
BASE_EXPORT int ptInArray(AcGePoint3dArray& points, AcGePoint3d point, double tol);
