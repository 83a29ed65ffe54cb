/*
 * Turns picked curves into analysis lines, draws new ones with the spline jig, and copies an
 * existing line's parameters into the dialog. The drawing command loops on a start-point prompt: S
 * converts curves until a pick fails, P loads parameters, and both return to the prompt. A point
 * runs the jig once; that, Enter or Esc ends the loop. The dialog's model is the shared state,
 * filled by the load command.
 */
#include "base/commands/AnalysisLineCommands.h"

#include "base/entities/AsdkCurveText.h"
#include "base/commands/SplineJig.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/ui/JdfxxDlg.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "win/AdUiDockControlBar.h"

namespace {

// The picked curve becomes an analysis line (or, when it is one, takes the dialog's parameters). The
// curve is erased only once its analysis line is in the drawing.
void convertCurve(AcDbObjectId id)
{
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) return;
    if (auto* line = AsdkCurveText::cast(curve)) {
        SetDataByDialog(*line);
        line->close();
        return;
    }
    // The copy lets the original be closed now and erased later; if adding fails, the picked curve
    // is still in the drawing.
    auto* clone = AcDbCurve::cast(curve->clone());
    curve->close();
    if (clone == nullptr) return;
    auto* line = new AsdkCurveText(clone);
    line->setScale(_ttof(g_Optbook.drawScale));
    SetDataByDialog(*line);
    AcDbObjectId lineId;
    if (!AddEntToDb(line, lineId)) {
        delete line;
        return;
    }
    DeleteEnt(id);
}

}  // namespace

void cmdLoadAnalysisLineParameters()
{
    CJdfxxDlg* dialog = JdfxxDialog();
    if (dialog == nullptr) return;
    // Hidden only for the pick; the lines after the selection run even when it is cancelled, so
    // the dialog always comes back.
    dialog->ShowWindow(SW_HIDE);
    dialog->BeginEditorCommand();
    AcDbObjectId id;
    if (SelectEnt(id, _T("\n选择景观分析线:"), _T("VX_JGFXX"), _T("")) == RTNORM) {
        AsdkCurveText* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) == Acad::eOk) {
            JdfxxModel().LoadFrom(*line);
            line->close();
            dialog->ShowModel();
        }
    }
    dialog->ShowWindow(SW_SHOW);
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
    dialog->CompleteEditorCommand();
    dialog->RefreshPreview();
}

void cmdDrawAnalysisLines()
{
    ShowJdfxxDialog();
    {
        CLayer layer(_T("绿化"), _T("水面泊岸"), 1);
        while (true) {
            // Keywords hold for one input call only, so they are set again on each pass.
            acedInitGet(0, _T("S P"));
            ads_point p;
            const int rc = acedGetPoint(nullptr, _T("\n指定起点[选择(S)]:"), p);
            if (rc == RTKWORD) {
                ACHAR keyword[16] = {0};
                acedGetInput(keyword, 16);
                if (CString(keyword) == _T("P")) {
                    cmdLoadAnalysisLineParameters();
                } else {
                    AcDbObjectId id;
                    while (SelectEnt(id, _T("\n选择曲线"), _T("LINE,ARC,POLYLINE,LWPOLYLINE,SPLINE,VX_JGFXX"),
                                     _T("")) == RTNORM)
                        convertCurve(id);
                }
                continue;
            }
            if (rc == RTNORM) {
                AsdkSplineJig jig(AcGePoint3d(p[X], p[Y], p[Z]), 2.0);
                jig.doIt();
            }
            break;
        }
    }
    HideJdfxxDialog();
}
