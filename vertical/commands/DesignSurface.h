#pragma once
// The design surface: the design spot heights of the drawing or, where there are fewer than three, points
// sampled along the design contours. Gathered from the drawing on every call.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/CString.h"

class CMyTin;

// Appends the surface points to the list (which may hold points already); 1 when it holds 3 or more. A
// contour sample that cannot be taken is skipped; a contour's end only follows a point already listed.
int GetDesignSurfacePoints(AcGePoint3dArray& points);

// Sets point.z from the triangulation of the points (3 or more), or from the spots around it where the
// point lies in no usable triangle.
void HeightOnSurface(const AcGePoint3dArray& points, AcGePoint3d& point);
// The same with a triangulation of the points made once for many queries.
double HeightOnSurface(const CMyTin& tin, const AcGePoint3dArray& points, AcGePoint3d point);
