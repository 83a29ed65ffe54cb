// K37_HP: slope-protection teeth along a picked or drawn curve, long and short in turn, on the side the user
// points to; the curve and its teeth are one group.
#include <cmath>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/commands/Commands.h"
#include "vertical/core/PolylinePath.h"
#include "vertical/core/VertexDistances.h"

namespace {

// More teeth than this along one curve would never finish drawing.
const double kMostTeeth = 1e6;

// Enter keeps the value; false on cancel. A spacing of zero or less would never advance: asked again.
bool AskDistance(const ACHAR* format, double& value, bool positive)
{
    CString prompt;
    prompt.Format(format, value);
    if (positive) acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
    double typed = value;
    const int rc = acedGetDist(nullptr, prompt, &typed);
    if (rc == RTNORM) value = typed;
    return rc == RTNORM || rc == RTNONE;
}

// The curve picked, or drawn on the spot, with the base point of the direction prompt.
bool GetCurve(AcDbObjectId& curveId, AcGePoint3d& base)
{
    acedInitGet(0, _T("D"));
    ads_name picked;
    ads_point at;
    const int rc = acedEntSel(_T("\n选择曲线[绘制(D)]:"), picked, at);
    if (rc == RTKWORD) {
        DrawD(curveId, 0);
        if (curveId.isNull()) return false;
        AcDbCurve* pCurve = nullptr;
        if (acdbOpenObject(pCurve, curveId, AcDb::kForRead) == Acad::eOk) {
            double endParam = 0, length = 0;
            pCurve->getEndParam(endParam);
            pCurve->getDistAtParam(endParam, length);
            pCurve->getPointAtDist(length / 2, base);
            pCurve->close();
        }
        return true;
    }
    if (rc != RTNORM || acdbGetObjectId(curveId, picked) != Acad::eOk) return false;
    base = AcGePoint3d(at[0], at[1], at[2]);
    return true;
}

}  // namespace

// The teeth of one lightweight polyline at every step from its start, long (the signed length: positive on
// the right of its direction) and short in turn, grouped with it.
void DrawSlopeTeeth(AcDbObjectId curveId, double length, double step)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curveId, vertices, bulges);
    if (vertices.length() < 2 || bulges.length() < vertices.length()) return;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, curveId, AcDb::kForRead) != Acad::eOk) return;
    pPline->close();
    // Samples and vertex distances from the lists: each sample a search over the vertex distances.
    const PolylinePath path(vertices, bulges);
    const double total = path.Length();
    if (!(step > 0) || total / step > kMostTeeth) {
        acutPrintf(_T("\n锯齿数量过多"));
        return;
    }
    std::vector<double> distances;
    std::vector<AcGePoint3d> samples;
    for (double d = 0; d < total; d += step) {
        AcGePoint3d p;
        AcGeVector3d direction;
        path.At(d, p, direction);
        distances.push_back(d);
        samples.push_back(p);
    }
    std::vector<double> r = path.VertexDistances();
    r.back() = total;
    if (samples.empty()) return;
    AcDbObjectIdArray group;
    group.append(curveId);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double d = distances[i];
        const int k = std::fabs(d) < 0.001 ? 0 : SegmentAtDistance(r, d);
        if (k < 0 || k + 1 >= vertices.length()) continue;
        const AcGePoint3d& p = samples[i];
        const double b = bulges[k];
        AcGeVector3d n;
        if (std::fabs(b) < 0.001) {
            const AcGeVector3d along = (vertices[k + 1] - vertices[k]).normal();
            n = AcGeVector3d(along.y, -along.x, 0);
        } else {
            AcGePoint3d centre;
            GetArcCenter(vertices[k], vertices[k + 1], b, centre);
            n = (centre - p).normal();
            if (b > 0) n = -n;
        }
        const AcGePoint3d end = p + n * (i % 2 == 0 ? length : length / 2);
        AcDbLine* pTooth = new AcDbLine(p, end);
        AcDbObjectId id;
        if (AddEntToDb(pTooth, id))
            group.append(id);
        else
            delete pTooth;
    }
    makegroup(group);
}

void cmdSlopeTeeth()
{
    verticalmodule::ToothSettings& teeth = verticalmodule::Teeth();
    if (teeth.inMetres == 1 && g_Optbook.unitConversion != 0) {
        teeth.spacing *= 1000;
        teeth.length *= 1000;
        teeth.inMetres = 0;
    }
    if (teeth.inMetres == 0 && g_Optbook.unitConversion == 0) {
        teeth.spacing /= 1000;
        teeth.length /= 1000;
        teeth.inMetres = 1;
    }
    if (!AskDistance(_T("\n输入锯齿间距<%0.2f>:"), teeth.spacing, true)) return;
    if (!AskDistance(_T("\n输入锯齿长度<%0.2f>:"), teeth.length, false)) return;
    AcDbObjectId curveId;
    AcGePoint3d base;
    if (!GetCurve(curveId, base)) return;
    ads_point from = {base.x, base.y, base.z}, towards;
    if (acedGetPoint(from, _T("\n指定护坡方向:"), towards) != RTNORM) return;
    int side = 0;
    if (!getPtPosOfCur(curveId, AcGePoint3d(towards[0], towards[1], towards[2]), side)) {
        acutPrintf(_T("\n无法获取点在线的方向位置"));
        return;
    }
    DrawSlopeTeeth(curveId, side == 1 ? -teeth.length : teeth.length, teeth.spacing / 2);
}
