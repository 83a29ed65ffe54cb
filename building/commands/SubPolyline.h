#pragma once
// The part of a closed polyline between two points on it, with or against its vertex order; partial arcs
// keep their centre and sense.
#include <vector>

#include "db/AcDbPolylines.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The vertices as points (x, y, 0) and bulges; a closed polyline repeats its first point with bulge 0.
void GetPolylineVertices(const AcDbPolyline* pLine, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The segment holding the distance along the curve (0 for one near the start), or -1.
int FindSegment(const std::vector<double>& distances, double distance);
// Fills the empty result with the walk from start to end (forward 1 with the vertex order, 0 against it).
// Both points are first taken at their closest points on the source.
int GetSubPolyline(const AcDbPolyline* pSource, AcGePoint3d start, AcGePoint3d end, int forward, AcDbPolyline* pResult);
