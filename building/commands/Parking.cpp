// K37_tcw: the parking palette, a curve picked or drawn, and the stalls along it on the side of the direction
// point; the palette stays visible while the command runs.
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/site/SiteSymbols.h"
#include "building/ui/DialogIds.h"
#include "building/ui/TcwDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

// Creates the palette on the first call and keeps it in g_pTcwDlg. Later calls only bring its
// length fields into the current unit and show it again.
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
    // A drawing step that was cancelled leaves a null id, which fails to open and is reported to
    // the caller as null.
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
    if (mode != 0) {
        // The picked point need not lie exactly on the curve, so the nearest point on it is taken.
        curve->getClosestPointTo(picked, reference);
    } else {
        // A drawn curve has no pick point, so its middle by length is used: a curve 20 long gives
        // the point at distance 10. Half the end parameter would not do, since equal parameter
        // steps can cover unequal lengths.
        double endParam = 0, length = 0, param = 0;
        curve->getEndParam(endParam);
        curve->getDistAtParam(endParam, length);
        curve->getParamAtDist(length / 2, param);
        curve->getPointAtParam(param, reference);
    }
    return id;
}

}  // namespace

void cmdParking()
{
    ShowParkingDialog();
    CTcwDlg& palette = *g_pTcwDlg;
    {
        // Set before the curve is chosen, so a curve drawn here and the stalls share this layer.
        CLayer layer(_T("小区"), _T("停车位"), 1);
        AcGePoint3d reference;
        const AcDbObjectId id = ChooseCurve(palette.m_mode, reference);
        if (!id.isNull()) {
            dist_ent_highlight(id);
            ads_point base = {reference.x, reference.y, reference.z}, d;
            const int rc = acedGetPoint(base, _T("\n指定停车方向:"), d);
            // The highlight is removed before the answer is tested, so a cancel clears it as well.
            dist_ent_unhighlight(id);
            if (rc != RTNORM) {
                // Only a curve drawn by this command is erased on a cancel; a picked one belongs
                // to the drawing.
                if (palette.m_mode == 0) DeleteEnt(id);
            } else {
                // The fields are read after the direction point, so sizes changed while that
                // prompt was open still count. A field that cannot be read means no stalls are
                // drawn.
                palette.UpdateData(TRUE);
                double length = 0, width = 0;
                if (ReadFiniteField(palette.m_length, L"车位长度", length) &&
                    ReadFiniteField(palette.m_width, L"车位宽度", width))
                    DrawParkingStalls(id, AcGePoint3d(d[0], d[1], d[2]), length, width);
            }
        }
    }
    if (g_pTcwDlg) {
        // What was typed is moved into the members before hiding, also when no curve was chosen.
        g_pTcwDlg->UpdateData(TRUE);
        g_pTcwDlg->ShowWindow(SW_HIDE);
    }
}
