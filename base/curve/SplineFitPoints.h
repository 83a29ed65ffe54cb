#pragma once
// The fit points of a spline drawn point by point, as the jigs edit them: the last fit point follows the
// cursor (the rubber band), a picked point is appended after it, an undo drops it.
#include "base/BaseExport.h"
#include "ge/AcGePoint.h"

class AcDbSpline;

// Appends the point as the last fit point; "\n插入点失败" on the command line when the spline refuses it.
BASE_EXPORT void AppendFitPoint(AcDbSpline* spline, const AcGePoint3d& point);
// Drops the last fit point, if there is one.
BASE_EXPORT void RemoveLastFitPoint(AcDbSpline* spline);
// Moves the last fit point to the point: 1 when the spline took it; 0, nothing changed, without fit points
// or when the point lies within 0.001 of an earlier fit point.
BASE_EXPORT int MoveLastFitPoint(AcDbSpline* spline, const AcGePoint3d& point);
