/*
 * Lets the user choose a lawn density and a region, then fills that region with planting points.
 * cmdLawnLayout registers the template and runs the dialog modally; the three region buttons hide
 * it with BeginEditorCommand, obtain a boundary and its holes in the drawing, and fill them. A
 * successful fill completes the editor command and ends through OnOK, which also stores the
 * settings for the next run, while a failed pick cancels the command and brings the dialog back.
 * The slider position is the shared state: it selects both the preview picture and the density
 * values.
 */
#include "green/ui/CpbzDlg.h"

#include <vector>

#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/module/GreenModule.h"
#include "green/plan/AreaPlanting.h"
#include "green/plan/Lawns.h"
#include "green/core/GreenLayers.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

namespace {

// The five density pictures: dots on green, closer at the dense end.
void RegisterDensityPictures(HINSTANCE module)
{
    // The dot spacing grows with the position: 4, 7, 10, 13 and 16 pixels for p from 0 to 4.
    const int w = 64, h = 48;
    for (int p = 0; p < 5; ++p) {
        std::vector<COLORREF> pixels(w * h, RGB(220, 240, 210));
        const int step = 4 + 3 * p;
        // Odd rows start half a step further right, which staggers the dots. With step 4 the rows
        // at y = 2, 6, 10 begin at x = 2, 4, 2.
        for (int y = step / 2; y < h; y += step)
            for (int x = (y / step) % 2 ? step : step / 2; x < w; x += step) pixels[y * w + x] = RGB(0, 128, 0);
        // The picture for position p has the id IDB_DENSITY + p, the sum ShowDensityPicture uses
        // to find it again.
        win::RegisterBitmapPixels(module, CCpbzDlg::IDB_DENSITY + p, w, h, pixels);
    }
}

}  // namespace

CCpbzDlg::CCpbzDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// Has to run before the dialog is shown, since it supplies both the template and the pictures that
// OnInitDialog loads.
void CCpbzDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(IDD, L"草坪布置", 200, 130,
                        {
                            win::Control(IDC_PICTURE, L"Static", L"", SS_BITMAP | WS_BORDER, 8, 8, 64, 48),
                            win::LText(IDC_STATIC, L"密", 80, 20, 10, 10),
                            win::Control(IDC_SLIDER, L"msctls_trackbar32", L"", TBS_HORZ | WS_TABSTOP, 92, 16, 80, 16),
                            win::LText(IDC_STATIC, L"疏", 176, 20, 10, 10),
                            win::AutoCheckBox(IDC_INNER, L"有内轮廓", 8, 64, 80, 12),
                            win::AutoCheckBox(IDC_ERASE_BOUNDARY, L"删除草皮边界线", 92, 64, 100, 12),
                            win::PushButton(IDC_FROM_LINES, L"自动生成", 8, 84, 56, 14),
                            win::PushButton(IDC_FROM_CURVE, L"选择区域", 72, 84, 56, 14),
                            win::PushButton(IDC_FROM_DRAWING, L"手绘区域", 136, 84, 56, 14),
                            win::DefPushButton(IDOK, L"退出", 72, 108, 56, 14),
                            win::PushButton(IDCANCEL, L"取消", 136, 108, 56, 14),
                        }));
    RegisterDensityPictures(module);
}

BOOL CCpbzDlg::OnInitDialog()
{
    // The stored values are read before the base call, because that call moves the members into
    // the check boxes through DoDataExchange. Read later, they would not show.
    GetDialogData(_T("有内轮廓"), m_hasInner);
    GetDialogData(_T("删除草皮边界线"), m_eraseBoundary);
    GetDialogData(_T("滑动位置"), m_position);
    // A stored position outside 0 to 4 falls back to 0, not to the nearest end; any other value
    // would name a picture that was not registered.
    if (m_position < 0 || m_position > 4) m_position = 0;
    CAcUiDialog::OnInitDialog();
    // The slider can be used from here on: DDX_Control attaches m_slider to its window during the
    // base call.
    m_slider.SetRange(0, 4, TRUE);
    m_slider.SetPos(m_position);
    ShowDensityPicture();
    return TRUE;
}

// The slider is only attached here, its position is not transferred. UpdateData therefore leaves
// m_position alone, and the handlers read it with GetPos.
void CCpbzDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER, m_slider);
    DDX_Check(pDX, IDC_INNER, m_hasInner);
    DDX_Check(pDX, IDC_ERASE_BOUNDARY, m_eraseBoundary);
}

void CCpbzDlg::ShowDensityPicture()
{
    HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_DENSITY + m_position));
    GetDlgItem(IDC_PICTURE)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void CCpbzDlg::OnHScroll(UINT, UINT, CScrollBar*)
{
    // The position is taken from the control and not from the message arguments, so dragging, keys
    // and clicks on the bar are handled alike.
    m_position = m_slider.GetPos();
    ShowDensityPicture();
}

void CCpbzDlg::Density(double& d0, double& inc) const
{
    LawnDensity(m_position, g_Optbook.unitConversion != 0, d0, inc);
}

// Runs for the exit button and after a successful fill, so both save the settings. OnCancel is not
// overridden, so cancelling writes nothing.
void CCpbzDlg::OnOK()
{
    UpdateData(TRUE);
    m_position = m_slider.GetPos();
    SetDialogData(_T("有内轮廓"), m_hasInner);
    SetDialogData(_T("删除草皮边界线"), m_eraseBoundary);
    SetDialogData(_T("滑动位置"), m_position);
    EndDialog(IDOK);
}

// Appends the holes to inner and may leave it empty, which the callers treat as a region without
// holes.
void CCpbzDlg::AskInnerContours(AcDbObjectIdArray& inner)
{
    int mode = 1;
    // No flags are set, so Enter is accepted. Enter, a cancel or a number other than 2 all lead to
    // selecting existing curves.
    acedInitGet(0, nullptr);
    const int rc = acedGetInt(_T("\n选择(1-选择内轮廓/2-逐点描内轮廓)<1>:"), &mode);
    if (rc != RTNORM) mode = 1;
    if (mode == 2) {
        while (true) {
            AcDbObjectId drawn;
            DrawD(drawn, 1);
            // A null id ends the drawing of holes; the outlines drawn up to then are kept.
            if (drawn.isNull()) return;
            inner.append(drawn);
        }
    }
    SelectClosedCurves(inner);
}

// Expects an editor command begun by the caller and completes it before OnOK closes the dialog.
// The check box erases the outer boundary only; the inner contours stay in the drawing.
void CCpbzDlg::FillAndClose(AcDbObjectId boundary, const AcDbObjectIdArray& inner)
{
    double d0 = 0.0, inc = 0.0;
    Density(d0, inc);
    AcDbObjectIdArray points;
    if (inner.isEmpty())
        FillLawnRings(boundary, d0, inc, points);
    else
        FillLawnRegion(boundary, inner, d0, inc, points);
    if (m_eraseBoundary) DeleteEnt(boundary);
    CompleteEditorCommand();
    OnOK();
}

// Builds the region from loose lines: the boundary command traces loops around a picked point, and
// the new loops become the outline and holes. The check box for inner contours is not consulted,
// since any islands come from the command itself.
void CCpbzDlg::OnFromLines()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    resbuf* filter = acutBuildList(RTDXF0, _T("POLYLINE,LWPOLYLINE,LINE,ARC,VX_ROAD"), 0);
    const ACHAR* prompts[2] = {_T("\n选择线实体(POLYLINE,LWPOLYLINE,PLINE,LINE,ARC,VX_ROAD):"),
                               _T("选择错误,请重新选择!")};
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    // The filter is released before the result is tested, so both outcomes free it. From here on
    // the selection set must be freed on each way out.
    acutRelRb(filter);
    if (rc != RTNORM) {
        acedPrompt(_T("\n选择实体错误!"));
        CancelEditorCommand();
        return;
    }
    ads_point inside;
    if (acedGetPoint(nullptr, _T("\n在边界区域内选一点:"), inside) != RTNORM) {
        acedSSFree(ss);
        CancelEditorCommand();
        return;
    }
    // The mark must be set before the command runs, because Since then collects the entities added
    // after it.
    const EntityMark mark;
    // The answers choose the advanced options, a new boundary set made of the picked entities, an
    // empty answer to end that selection, another to leave the options, then the inside point and
    // a last Enter.
    acedCommandS(RTSTR, _T("-boundary"), RTSTR, _T("A"), RTSTR, _T("B"), RTSTR, _T("N"), RTPICKS, ss, RTSTR, _T(""),
                 RTSTR, _T(""), RT3DPOINT, inside, RTSTR, _T(""), RTNONE);
    acedSSFree(ss);
    AcDbObjectIdArray loops;
    mark.Since(loops);
    // Success is judged by what the command added: no new entity means no closed region around the
    // point.
    if (loops.isEmpty()) {
        CancelEditorCommand();
        return;
    }
    double d0 = 0.0, inc = 0.0;
    Density(d0, inc);
    AcDbObjectIdArray points;
    if (loops.length() == 1) {
        FillLawnRings(loops[0], d0, inc, points);
    } else {
        // The first loop after sorting is used as the outline and the rest as holes, so the order
        // must put the largest area first. With three loops, loops[0] is filled and loops[1] and
        // loops[2] are left out.
        SortCurvesByArea(loops);
        AcDbObjectIdArray holes = loops;
        holes.removeAt(0);
        FillLawnRegion(loops[0], holes, d0, inc, points);
    }
    // All traced loops go, holes included; the lines the user selected are not touched.
    if (m_eraseBoundary)
        for (int i = 0; i < loops.length(); ++i) DeleteEnt(loops[i]);
    CompleteEditorCommand();
    OnOK();
}

void CCpbzDlg::OnFromCurve()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    LayerParam lawn;
    GetLayerParam(greenlayers::kGroup, greenlayers::kLawn, lawn);
    AcDbObjectId boundary;
    // Asks again until the picked curve is closed or can be made so; a negative result from
    // SelectEnt ends the attempt.
    while (true) {
        if (SelectEnt(boundary, _T("\n选择边界"), _T(""), _T("")) < 0) {
            CancelEditorCommand();
            return;
        }
        if (EnsureClosedPolyline(boundary)) break;
        acutPrintf(_T("\n请选择闭合曲线"));
    }
    {
        // The inner block closes the curve before FillAndClose, which has to work on it and may
        // erase it while no write access is held here.
        AcDbEntityPointer curve(boundary, AcDb::kForWrite);
        if (curve.openStatus() != Acad::eOk) {
            CancelEditorCommand();
            return;
        }
        curve->setLayer(lawn.layerName, Adesk::kTrue);
    }
    AcDbObjectIdArray inner;
    if (m_hasInner) AskInnerContours(inner);
    FillAndClose(boundary, inner);
}

void CCpbzDlg::OnFromDrawing()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    acutPrintf(_T("\n绘制外边界"));
    AcDbObjectId boundary;
    // A null id means nothing was drawn. Unlike OnFromCurve, no layer is set on the outline here.
    DrawD(boundary, 1);
    if (boundary.isNull()) {
        CancelEditorCommand();
        return;
    }
    AcDbObjectIdArray inner;
    if (m_hasInner) AskInnerContours(inner);
    FillAndClose(boundary, inner);
}

BEGIN_MESSAGE_MAP(CCpbzDlg, CAcUiDialog)
ON_WM_HSCROLL()
ON_BN_CLICKED(IDC_FROM_LINES, OnFromLines)
ON_BN_CLICKED(IDC_FROM_CURVE, OnFromCurve)
ON_BN_CLICKED(IDC_FROM_DRAWING, OnFromDrawing)
END_MESSAGE_MAP()

void cmdLawnLayout()
{
    // The layer and resource objects live until DoModal returns, so they cover the whole dialog
    // and everything drawn from it.
    CLayer layer(greenlayers::kGroup, greenlayers::kLawn, 1);
    greenmodule::ResourceScope resources;
    CCpbzDlg::RegisterTemplate(greenmodule::Instance());
    CCpbzDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}
