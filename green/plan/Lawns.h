#pragma once
// Lawns: scattered points on inward rings of a boundary, the rings moving further apart at each level, with
// the points inside holes erased; the boundaries the lawn dialog takes.
#include "db/AcDbObjectId.h"

// Ring spacing and increment of the lawn dialog's slider position 0 … 4 (× 1000 in millimetres).
void LawnDensity(int position, bool millimetres, double& d0, double& inc);
// Points at a, 2.5 a, 4 a … along a lightweight polyline ring, each shifted by a multiple of 0.2 a in x and y.
void ScatterLawnPoints(AcDbObjectId ringId, double a, AcDbObjectIdArray& points);
// Rings d inside the boundary, then d + inc inside those, …, each scattered with 0.75 d of its level.
void FillLawnRings(AcDbObjectId boundaryId, double d, double inc, AcDbObjectIdArray& points);
// The rings' points, less those inside any of the inner contours.
void FillLawnRegion(AcDbObjectId boundaryId, const AcDbObjectIdArray& inner, double d, double inc,
                    AcDbObjectIdArray& points);
// 1 when the curve closes (ends within 0.0001); a closed curve that is no lightweight polyline is replaced
// by one through its vertices and bulges, whose id the id becomes.
int EnsureClosedPolyline(AcDbObjectId& curveId);
// Decreasing area, equal areas in input order; curves that do not open are dropped.
void SortCurvesByArea(AcDbObjectIdArray& ids);
// The user's selection of closed-curve types; 1 when something was selected.
int SelectClosedCurves(AcDbObjectIdArray& ids);
