// Parking stalls along a curve: a dividing line every stall width from the curve's start, of the stall
// length, on the side of the direction point; the palette stays visible while the command runs.
#include <cmath>
#include <utility>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "building/app/BuildingModule.h"
#include "building/commands/Commands.h"
#include "building/commands/SiteSymbols.h"
#include "building/core/FieldNumbers.h"
#include "building/ui/DialogIds.h"
#include "building/ui/TcwDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

const double kMostStalls = 1000000;

void ShowParkingDialog()
{
    if (!g_pTcwDlg) {
        buildingmodule::ResourceScope resources;
        g_pTcwDlg = new CTcwDlg();
        g_pTcwDlg->Create(IDD_TCW, nullptr);
    }
    g_pTcwDlg->SyncLengthUnits();
    g_pTcwDlg->ShowWindow(SW_SHOW);
}

// The curve and the point the stalls are measured from; null when none was chosen.
AcDbObjectId ChooseCurve(int mode, AcGePoint3d& reference)
{
    AcDbObjectId id;
    AcGePoint3d picked;
    if (mode != 0) {
        if (SelectEnt1(id, _T("\n选择曲线:"), picked, _T(""), _T("")) != RTNORM) return AcDbObjectId();
    } else {
        DrawD(id, 0);
    }
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
    if (mode != 0) {
        curve->getClosestPointTo(picked, reference);
    } else {
        double endParam = 0, length = 0, param = 0;
        curve->getEndParam(endParam);
        curve->getDistAtParam(endParam, length);
        curve->getParamAtDist(length / 2, param);
        curve->getPointAtParam(param, reference);
    }
    return id;
}

}  // namespace

void DrawParkingStalls(AcDbObjectId curveId, AcGePoint3d direction, double length, double width)
{
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    int side = 0;
    if (!getPtPosOfCur(curve.object(), direction, side)) {
        acutPrintf(_T("\n无法获取点在线的方向位置"));
        return;
    }
    double endParam = 0, total = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, total);
    // A width not above 0 never advances along the curve, and a tiny one would draw without end.
    if (!(width > 0) || total / width > kMostStalls) {
        acutPrintf(_T("\n车位宽度必须大于0"));
        return;
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> stalls;
    for (double s = 0; s < total; s += width) {
        double param = 0;
        AcGePoint3d p;
        AcGeVector3d t;
        if (curve->getParamAtDist(s, param) != Acad::eOk || curve->getPointAtParam(param, p) != Acad::eOk ||
            curve->getFirstDeriv(param, t) != Acad::eOk)
            continue;
        AcGeVector3d n(-t.y, t.x, 0);
        if (n.length() == 0) continue;
        n.normalize();
        if (side == 0) n = -n;
        stalls.push_back({p, p + n * length});
    }
    curve.close();
    for (const auto& stall : stalls) {
        AcDbLine* pLine = new AcDbLine(stall.first, stall.second);
        pLine->setDatabaseDefaults();
        AcDbObjectId id;
        if (!AddEntToDb(pLine, id)) delete pLine;
    }
}

void cmdParking()
{
    ShowParkingDialog();
    CTcwDlg& palette = *g_pTcwDlg;
    {
        CLayer layer(_T("小区"), _T("停车位"), 1);
        AcGePoint3d reference;
        const AcDbObjectId id = ChooseCurve(palette.m_mode, reference);
        if (!id.isNull()) {
            dist_ent_highlight(id);
            ads_point base = {reference.x, reference.y, reference.z}, d;
            const int rc = acedGetPoint(base, _T("\n指定停车方向:"), d);
            dist_ent_unhighlight(id);
            if (rc != RTNORM) {
                if (palette.m_mode == 0) DeleteEnt(id);
            } else {
                palette.UpdateData(TRUE);
                double length = 0, width = 0;
                if (ReadFiniteField(palette.m_length, L"车位长度", length) &&
                    ReadFiniteField(palette.m_width, L"车位宽度", width))
                    DrawParkingStalls(id, AcGePoint3d(d[0], d[1], d[2]), length, width);
            }
        }
    }
    if (g_pTcwDlg) {
        g_pTcwDlg->UpdateData(TRUE);
        g_pTcwDlg->ShowWindow(SW_HIDE);
    }
}
