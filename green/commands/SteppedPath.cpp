// K37_TJL: the stepped path of the dialog's widths and treads.
#include "base/commands/DrawD.h"
#include "base/curve/Offsets.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/core/StepBounds.h"
#include "green/module/GreenModule.h"
#include "green/plan/PavedPaths.h"
#include "green/ui/TjlDlg.h"
#include "sys/Crt.h"

// Checks come before drawing: the centre line must have at least two vertices and the number of
// step lines must stay within bounds before the first offset is made.
void cmdSteppedPath()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kSteppedPath, 1);
    // Declared outside the resource block because its fields are still read after that block has
    // closed.
    CTjlDlg dialog;
    {
        greenmodule::ResourceScope resources;
        CTjlDlg::RegisterTemplate(greenmodule::Instance());
        if (dialog.DoModal() != IDOK) return;
    }
    const double w = _tstof(dialog.m_roadWidth), t = _tstof(dialog.m_treadWidth), r = _tstof(dialog.m_landing);
    AcDbObjectId centre;
    if (dialog.m_draw)
        DrawD(centre, 0);
    else if (SelectEnt(centre, _T("\n选择曲线"), _T(""), _T("")) != RTNORM)
        return;
    if (centre.isNull()) return;
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(centre, vertices, bulges);
    // With fewer than two vertices there is no segment to step. A line drawn for this command is
    // removed again, while a picked one belongs to the user and stays.
    if (vertices.length() < 2) {
        if (dialog.m_draw) DeleteEnt(centre);
        return;
    }
    CString refusal;
    if (!WithinPlacementBound(StepLineCount(vertices, bulges, w, t, dialog.m_treads, r), _T("踏步宽度"), t, refusal)) {
        acutPrintf(_T("\n%s"), refusal.GetString());
        if (dialog.m_draw) DeleteEnt(centre);
        return;
    }
    // The centre line goes only once both edges stand.
    const AcDbObjectId left = OffsetEnt(centre, w / 2), right = OffsetEnt(centre, -w / 2);
    // The edges lie half the width to either side, 1.5 each for a width of 3. If only one offset
    // succeeds it is deleted, so that no half path remains.
    if (left.isNull() || right.isNull()) {
        if (!left.isNull()) DeleteEnt(left);
        if (!right.isNull()) DeleteEnt(right);
        acutPrintf(_T("\n道路宽度%g不能沿此线绘制"), w);
        return;
    }
    DeleteEnt(centre);
    // Shared by the calls for the separate segments, so the step lines of the whole path end up in
    // one group; four vertices give three calls.
    AcDbObjectIdArray treads;
    for (int i = 0; i + 1 < vertices.length(); ++i)
        DrawStepLines(vertices[i], vertices[i + 1], bulges[i], w, t, dialog.m_treads, r, treads);
    if (!treads.isEmpty()) makegroup(treads);
}
