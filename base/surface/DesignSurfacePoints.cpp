/*
 * Gathers the points of a design surface from single point entities, or from sampled contour
 * curves when those are too few. The entities are found by type and layer, then opened for reading
 * one at a time and closed before the next. Entities that cannot be opened are passed over, and a
 * curve that cannot be measured adds no points, so the final count is what tells success from
 * failure.
 */
#include "base/surface/DesignSurfacePoints.h"

#include <cmath>

#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"

namespace {

const double kContourStep = 10.0;
const double kContourEndTolerance = 0.001;

// Every entity of the drawing of the types on the earthwork layer of the key; no layer selects nothing.
AcDbObjectIdArray EarthworkEntities(const ACHAR* types, const ACHAR* key)
{
    LayerParam param;
    GetLayerParam(_T("土方"), key, param);
    return SelectTypesOnLayer(types, param.layerName);
}

}  // namespace

void SampleDesignContour(const AcDbCurve* pCurve, AcGePoint3dArray& points, ContourEnds rule)
{
    double endParam = 0.0, length = 0.0;
    AcGePoint3d end;
    if (pCurve->getEndParam(endParam) != Acad::eOk || pCurve->getDistAtParam(endParam, length) != Acad::eOk ||
        pCurve->getEndPoint(end) != Acad::eOk || !std::isfinite(length))
        return;
    const bool stopAtFailure = rule == ContourEnds::kStopAtFailure;
    // Stays at -1 when no distance is tried, as with a curve of length 0.
    double last = -1.0;  // the last distance sampled (or, skipping failures, tried)
    for (double d = 0.0; d < length; d += kContourStep) {
        AcGePoint3d p;
        if (pCurve->getPointAtDist(d, p) == Acad::eOk)
            points.append(p);
        else if (stopAtFailure)
            break;
        last = d;
    }
    // A length of 20.0005 is sampled at 0, 10 and 20, so the end counts as taken. A length of 20
    // stops at 10 and still needs its end.
    if (last >= 0.0 && std::fabs(length - last) <= kContourEndTolerance) return;
    // The distance test keeps a short closed curve from adding its start twice: with length 8 the
    // sample at 0 is also the end.
    if (points.isEmpty() ? stopAtFailure : points.last().distanceTo(end) > kContourEndTolerance) points.append(end);
}

int CollectDesignSurfacePoints(AcGePoint3dArray& points, ContourEnds rule)
{
    const AcDbObjectIdArray spots = EarthworkEntities(_T("POINT"), _T("设计地形离散点"));
    for (int i = 0; i < spots.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, spots[i], AcDb::kForRead) != Acad::eOk) continue;
        points.append(pPoint->position());
        pPoint->close();
    }
    if (points.length() < 3) {
        points.setLogicalLength(0);
        const AcDbObjectIdArray contours =
            EarthworkEntities(_T("LINE,ARC,SPLINE,LWPOLYLINE,POLYLINE"), _T("设计等高线"));
        for (int i = 0; i < contours.length(); ++i) {
            AcDbCurve* pCurve = nullptr;
            if (acdbOpenObject(pCurve, contours[i], AcDb::kForRead) != Acad::eOk) continue;
            SampleDesignContour(pCurve, points, rule);
            pCurve->close();
        }
    }
    // Three points are the least that can span a triangle.
    return points.length() >= 3 ? 1 : 0;
}
