#include "vertical/commands/DesignSurface.h"

#include <cmath>

#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "terrain/CMyTin.h"
#include "terrain/SpotHeights.h"

AcDbObjectIdArray SelectOnLayer(const ACHAR* types, const CString& layerName)
{
    AcDbObjectIdArray ids;
    if (layerName.IsEmpty()) return ids;
    const CString escaped = EscapeWildcards(layerName);
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, types, 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    return ids;
}

namespace {

CString LayerName(const ACHAR* key)
{
    LayerParam param;
    GetLayerParam(_T("土方"), key, param);
    return param.layerName;
}

// Points every 10 units along the contour, and its end point unless the last sample already lies on it.
void SampleContour(const AcDbCurve* pCurve, AcGePoint3dArray& points)
{
    double endParam = 0, length = 0;
    AcGePoint3d end;
    if (pCurve->getEndParam(endParam) != Acad::eOk || pCurve->getDistAtParam(endParam, length) != Acad::eOk ||
        pCurve->getEndPoint(end) != Acad::eOk || !std::isfinite(length))
        return;
    double d = 0;
    for (; d < length; d += 10) {
        AcGePoint3d p;
        if (pCurve->getPointAtDist(d, p) == Acad::eOk) points.append(p);
    }
    if (std::fabs(d - length - 10) > 0.001 && !points.isEmpty() && points.last().distanceTo(end) > 0.001)
        points.append(end);
}

}  // namespace

int GetDesignSurfacePoints(AcGePoint3dArray& points)
{
    const AcDbObjectIdArray spots = SelectOnLayer(_T("POINT"), LayerName(_T("设计地形离散点")));
    for (int i = 0; i < spots.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, spots[i], AcDb::kForRead) != Acad::eOk) continue;
        points.append(pPoint->position());
        pPoint->close();
    }
    if (points.length() < 3) {
        points.removeSubArray(0, points.length() - 1);
        const AcDbObjectIdArray contours =
            SelectOnLayer(_T("LINE,ARC,SPLINE,LWPOLYLINE,POLYLINE"), LayerName(_T("设计等高线")));
        for (int i = 0; i < contours.length(); ++i) {
            AcDbCurve* pCurve = nullptr;
            if (acdbOpenObject(pCurve, contours[i], AcDb::kForRead) != Acad::eOk) continue;
            SampleContour(pCurve, points);
            pCurve->close();
        }
    }
    return points.length() >= 3 ? 1 : 0;
}

void HeightOnSurface(const AcGePoint3dArray& points, AcGePoint3d& point)
{
    CMyTin tin(points);
    tin.Create();
    point.z = HeightOnSurface(tin, points, point);
}

double HeightOnSurface(const CMyTin& tin, const AcGePoint3dArray& points, AcGePoint3d point)
{
    if (tin.Interpolate(point) < 0) {
        AcGePoint3dArray copy(points);
        GetPtHeightByArr(copy, point);
    }
    return point.z;
}
