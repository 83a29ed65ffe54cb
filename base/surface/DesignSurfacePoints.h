#pragma once
// The design surface of the drawing as points: its design spot heights (points on the earthwork layer
// "设计地形离散点") or, where there are fewer than three, points every 10 along the design contours
// (lines, arcs, splines and polylines on "设计等高线") with each contour's end.
#include "base/BaseExport.h"
#include "ge/AcGe.h"

class AcDbCurve;

// How a contour's sampling treats a sample that cannot be taken, and an end point with nothing before it.
enum class ContourEnds {
    // Sampling stops at the first failed sample; the end point is added even to an empty list.
    kStopAtFailure,
    // Failed samples are skipped; the end point only follows a point already in the list.
    kSkipFailures,
};

// Appends the samples of one contour: every 10 below its length, then its end unless the last sample lies
// on it (within 0.001).
BASE_EXPORT void SampleDesignContour(const AcDbCurve* pCurve, AcGePoint3dArray& points, ContourEnds rule);
// Appends the surface points to the list (which may hold points already; when the spot heights are fewer
// than three the list is emptied before the contours are sampled); 1 when it holds 3 or more.
BASE_EXPORT int CollectDesignSurfacePoints(AcGePoint3dArray& points, ContourEnds rule);
