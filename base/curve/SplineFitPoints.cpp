/*
 * Edits the end of a spline's fit point list: append, drop or move the last point.
 */
#include "base/curve/SplineFitPoints.h"

#include "db/AcDbCurves.h"
#include "ed/acedads.h"

void AppendFitPoint(AcDbSpline* spline, const AcGePoint3d& point)
{
    if (spline->insertFitPointAt(spline->numFitPoints(), point) != Acad::eOk) acutPrintf(_T("\n插入点失败"));
}

void RemoveLastFitPoint(AcDbSpline* spline)
{
    if (spline->numFitPoints() > 0) spline->removeFitPointAt(spline->numFitPoints() - 1);
}

int MoveLastFitPoint(AcDbSpline* spline, const AcGePoint3d& point)
{
    const int n = spline->numFitPoints();
    if (n == 0) return 0;
    // The last point is left out of the comparison because it is the one being moved, often by
    // tiny steps.
    for (int i = 0; i + 1 < n; ++i) {
        AcGePoint3d p;
        spline->getFitPointAt(i, p);
        if (p.distanceTo(point) < 0.001) return 0;
    }
    return spline->setFitPointAt(n - 1, point) == Acad::eOk ? 1 : 0;
}
