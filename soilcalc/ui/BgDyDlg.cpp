/*
 * Runs a modal dialog that sets natural or design elevations on earthwork drawing objects by one
 * of eight methods. The parameter texts live in one fields struct, which is loaded from the stored
 * dialog data on opening, exchanged with the edit boxes around each action, and stored again at
 * each run. A run checks the texts, turns them into a method value and hands it either to a pick
 * of corner blocks or to the objects of a chosen region. Handlers read the controls into the
 * fields before they change them, because writing the fields back refreshes every box at once.
 */
#include "soilcalc/ui/BgDyDlg.h"

#include <cmath>

#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "win/AfxCtrls.h"
#include "win/Resources.h"

namespace {

// The position in this array is the method number: a click on 2126, at index 3, selects method 3.
// The order must match the table in EnabledControls.
const int kRadios[8] = {2116, 2119, 2121, 2126, 2127, 2128, 2129, 2120};
// Every control that some method enables has to be listed here. SetMethod greys exactly this list
// first, so an id found only in the EnabledControls table would stay enabled after a change of
// method.
const int kParameters[] = {2152, 222, 223, 2153, 2123, 225, 2014, 2054, 226, 227, 228, 2154,
                           229,  230, 231, 215,  232,  233, 234,  216,  235, 236, 237, 217};
// Row i holds the X, Y and Z boxes of point i, and kPointPicks[i] is the pick button beside them.
// The shared index ties both to x[i], y[i] and z[i] of the fields.
const int kPointEdits[4][3] = {{226, 227, 228}, {229, 230, 231}, {232, 233, 234}, {235, 236, 237}};
const int kPointPicks[4] = {2154, 215, 216, 217};

AcArray<int> Controls(std::initializer_list<int> ids) { return AcArray<int>(ids); }

}  // namespace

// Converts all the parameters, including those the chosen method leaves greyed. The range is not
// checked here, so OnRun calls Finite first.
ElevationMethod BgDyFields::Method(bool natural) const
{
    ElevationMethod m;
    m.method = method;
    m.natural = natural;
    m.uniform = TextToNumber(uniform);
    m.raise = TextToNumber(raise);
    m.angle1 = TextToNumber(angle1);
    m.slope1 = TextToNumber(slope1);
    m.angle2 = TextToNumber(angle2);
    m.slope2 = TextToNumber(slope2);
    for (int i = 0; i < 4; ++i) m.points[i] = AcGePoint3d(TextToNumber(x[i]), TextToNumber(y[i]), TextToNumber(z[i]));
    return m;
}

bool BgDyFields::Finite() const
{
    // ForEachKey hands out modifiable references and is not const, so this const method walks a
    // copy. All 18 texts are tested, which means an infinite number in a greyed box also stops a
    // run.
    BgDyFields texts(*this);
    bool finite = true;
    texts.ForEachKey([&finite](const ACHAR*, CString& text) { finite = finite && std::isfinite(TextToNumber(text)); });
    return finite;
}

// Rows follow the method numbers. Method 3 takes two directions with their slopes and one point,
// method 4 one direction with its slope and two points, methods 5 and 6 three and four points.
// Methods 0 and 7 take no parameters.
const AcArray<int>& EnabledControls(int method)
{
    static const AcArray<int> table[8] = {
        Controls({}),
        Controls({2152}),
        Controls({222}),
        Controls({223, 2153, 2123, 225, 2014, 2054, 226, 227, 228, 2154}),
        Controls({223, 2153, 2123, 226, 227, 228, 2154, 229, 230, 231, 215}),
        Controls({226, 227, 228, 2154, 229, 230, 231, 215, 232, 233, 234, 216}),
        Controls({226, 227, 228, 2154, 229, 230, 231, 215, 232, 233, 234, 216, 235, 236, 237, 217}),
        Controls({}),
    };
    // A number outside 0 to 7 gets row 0, which is empty, so nothing is enabled. The table is
    // static, so the returned reference stays valid after the call.
    return table[method >= 0 && method < 8 ? method : 0];
}

CBgDydlg::CBgDydlg() : CAcUiDialog(IDD) {}

void CBgDydlg::RegisterTemplate(HINSTANCE module)
{
    // The tab control is only a strip 16 units high, and both tabs share the controls below it.
    // Changing tabs therefore leaves the parameters as they are; the tab is read when a run
    // starts.
    win::RegisterDialog(
        module, win::MakeDialog(IDD, L"标高定义", 330, 230,
                                {
                                    win::Control(IDC_TAB, WC_TABCONTROLW, L"", WS_TABSTOP, 5, 5, 320, 16),
                                    win::GroupBox(IDC_STATIC, L"标高定义方式", 5, 24, 90, 130),
                                    win::AutoRadioButton(2116, L"由离散点计算", 10, 36, 80, 10, WS_GROUP),
                                    win::AutoRadioButton(2119, L"统一标高", 10, 50, 80, 10),
                                    win::AutoRadioButton(2121, L"增减标高", 10, 64, 80, 10),
                                    win::AutoRadioButton(2126, L"一点坡度面", 10, 78, 80, 10),
                                    win::AutoRadioButton(2127, L"两点坡度面", 10, 92, 80, 10),
                                    win::AutoRadioButton(2128, L"三点面", 10, 106, 80, 10),
                                    win::AutoRadioButton(2129, L"四点面", 10, 120, 80, 10),
                                    win::AutoRadioButton(2120, L"逐点定义", 10, 134, 80, 10),
                                    win::LText(IDC_STATIC, L"统一高度：", 100, 28, 60, 10),
                                    win::EditText(2152, 165, 26, 50, 14),
                                    win::LText(IDC_STATIC, L"增减高度：", 220, 28, 50, 10),
                                    win::EditText(222, 270, 26, 50, 14),
                                    win::LText(IDC_STATIC, L"第一方向角度：", 100, 46, 60, 10),
                                    win::EditText(223, 165, 44, 50, 14),
                                    win::PushButton(2153, L"<", 217, 44, 14, 14),
                                    win::LText(IDC_STATIC, L"坡度(下坡为正)：", 235, 46, 55, 10),
                                    win::EditText(2123, 290, 44, 35, 14),
                                    win::LText(IDC_STATIC, L"第二方向角度：", 100, 64, 60, 10),
                                    win::EditText(225, 165, 62, 50, 14),
                                    win::PushButton(2014, L"<", 217, 62, 14, 14),
                                    win::LText(IDC_STATIC, L"坡度(下坡为正)：", 235, 64, 55, 10),
                                    win::EditText(2054, 290, 62, 35, 14),
                                    win::LText(IDC_STATIC, L"第一点(X,Y,Z)：", 100, 84, 60, 10),
                                    win::EditText(226, 165, 82, 45, 14),
                                    win::EditText(227, 212, 82, 45, 14),
                                    win::EditText(228, 259, 82, 45, 14),
                                    win::PushButton(2154, L"<", 306, 82, 14, 14),
                                    win::LText(IDC_STATIC, L"第二点(X,Y,Z)：", 100, 102, 60, 10),
                                    win::EditText(229, 165, 100, 45, 14),
                                    win::EditText(230, 212, 100, 45, 14),
                                    win::EditText(231, 259, 100, 45, 14),
                                    win::PushButton(215, L"<", 306, 100, 14, 14),
                                    win::LText(IDC_STATIC, L"第三点(X,Y,Z)：", 100, 120, 60, 10),
                                    win::EditText(232, 165, 118, 45, 14),
                                    win::EditText(233, 212, 118, 45, 14),
                                    win::EditText(234, 259, 118, 45, 14),
                                    win::PushButton(216, L"<", 306, 118, 14, 14),
                                    win::LText(IDC_STATIC, L"第四点(X,Y,Z)：", 100, 138, 60, 10),
                                    win::EditText(235, 165, 136, 45, 14),
                                    win::EditText(236, 212, 136, 45, 14),
                                    win::EditText(237, 259, 136, 45, 14),
                                    win::PushButton(217, L"<", 306, 136, 14, 14),
                                    win::AutoCheckBox(IDC_SELECT_REGION, L"选择区域", 10, 164, 60, 10),
                                    win::ComboBoxControl(IDC_REGION, 75, 162, 60, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                                    win::DefPushButton(IDC_RUN, L"选点(&S)", 200, 205, 55, 14),
                                    win::PushButton(IDCANCEL, L"退出(&C)", 265, 205, 55, 14),
                                }));
}

// Moves texts, check box and combo index in both directions. The method is not part of it:
// SetMethod keeps m_fields.method and the radio buttons in step.
void CBgDydlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 2152, m_fields.uniform);
    DDX_Text(pDX, 222, m_fields.raise);
    DDX_Text(pDX, 223, m_fields.angle1);
    DDX_Text(pDX, 2123, m_fields.slope1);
    DDX_Text(pDX, 225, m_fields.angle2);
    DDX_Text(pDX, 2054, m_fields.slope2);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, kPointEdits[i][0], m_fields.x[i]);
        DDX_Text(pDX, kPointEdits[i][1], m_fields.y[i]);
        DDX_Text(pDX, kPointEdits[i][2], m_fields.z[i]);
    }
    DDX_Check(pDX, IDC_SELECT_REGION, m_fields.selectRegion);
    DDX_CBIndex(pDX, IDC_REGION, m_region);
}

BOOL CBgDydlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    CTabCtrl* pTab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
    pTab->InsertItem(0, _T("自然标高"));
    pTab->InsertItem(1, _T("设计标高"));
    // The same keys are written in OnRun, so the texts of the last run come back here. The method
    // number is not among them, and the dialog opens on method 0.
    m_fields.ForEachKey([this](const ACHAR* key, CString& value) { GetDialogData(key, value); });
    CString region;
    if (GetDialogData(_T("选择区域"), region)) m_fields.selectRegion = TextToNumber(region) != 0 ? 1 : 0;
    CollectRegions(m_regionIds, m_regionNumbers);
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REGION));
    // The combo box has no sort style and the numbers are added in array order, so its index can
    // serve directly as the index into m_regionIds in RunOnRegion.
    for (int i = 0; i < m_regionNumbers.length(); ++i) {
        CString text;
        text.Format(_T("%d"), m_regionNumbers[i]);
        pCombo->AddString(text);
    }
    m_region = 0;
    // This must come before SetMethod and OnSelectRegion. Both begin by reading the controls, and
    // would otherwise overwrite the loaded texts with what the boxes held before.
    UpdateData(FALSE);
    SetMethod(0);
    OnSelectRegion();
    return TRUE;
}

void CBgDydlg::SetMethod(int method)
{
    // Saves what the user has typed so far, since the UpdateData(FALSE) at the end writes every
    // box again from the fields.
    UpdateData(TRUE);
    m_fields.method = method;
    // Greying everything first means no record of the previous method is needed. Going from method
    // 6 to method 1 greys all the point boxes and then enables 2152 alone.
    for (int id : kParameters) GetDlgItem(id)->EnableWindow(FALSE);
    const AcArray<int>& enabled = EnabledControls(method);
    for (int i = 0; i < enabled.length(); ++i) GetDlgItem(enabled[i])->EnableWindow(TRUE);
    for (int k = 0; k < 8; ++k) CheckDlgButton(kRadios[k], k == method ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
}

// Keeps the combo box and the run button's caption in line with the check box. OnInitDialog calls
// it too, so the caption in the template is replaced before the user sees it.
void CBgDydlg::OnSelectRegion()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_REGION)->EnableWindow(m_fields.selectRegion ? TRUE : FALSE);
    GetDlgItem(IDC_RUN)->SetWindowText(m_fields.selectRegion ? _T("确定") : _T("选点"));
}

// The current coordinates serve as the base point of the prompt. If no point is given, the texts
// stay unchanged.
void CBgDydlg::PickPoint(int index)
{
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_point from = {TextToNumber(m_fields.x[index]), TextToNumber(m_fields.y[index]),
                      TextToNumber(m_fields.z[index])};
    ads_point picked;
    if (acedGetPoint(from, _T("\n指定点所在位置"), picked) == RTNORM) {
        // Three decimals are kept, and later calculations read this text: a pick at 12.34567 is
        // used as 12.346.
        m_fields.x[index].Format(_T("%0.3f"), picked[X]);
        m_fields.y[index].Format(_T("%0.3f"), picked[Y]);
        m_fields.z[index].Format(_T("%0.3f"), picked[Z]);
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

// Asks for a start and an end point and writes the angle between them in degrees to angle 1 (index
// 0) or angle 2. The start defaults to the first point's coordinates; a start picked here is used
// only for the angle and is not stored in the point.
void CBgDydlg::PickDirection(int index)
{
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_point start = {TextToNumber(m_fields.x[0]), TextToNumber(m_fields.y[0]), TextToNumber(m_fields.z[0])};
    CString prompt;
    prompt.Format(_T("\n指定坡度方向起点<%0.3f,%0.3f,%0.3f>:"), start[X], start[Y], start[Z]);
    ads_point picked;
    const int rc = acedGetPoint(nullptr, prompt, picked);
    if (rc == RTNORM) {
        start[X] = picked[X];
        start[Y] = picked[Y];
        start[Z] = picked[Z];
    }
    ads_point end;
    // Only a cancel ends the command here. Pressing Enter at the first prompt goes on with the
    // default start.
    if (rc != RTCAN && acedGetPoint(start, _T("\n指定方向:"), end) == RTNORM) {
        // atan2 gives -180 to 180 degrees, counted anticlockwise from the X axis, and negative
        // results are moved up by a full turn. From (0,0) to (0,-5) gives -90, written as 270.000.
        double angle = std::atan2(end[Y] - start[Y], end[X] - start[X]) * 180 / (4 * std::atan(1.0));
        if (angle < 0) angle += 360;
        (index == 0 ? m_fields.angle1 : m_fields.angle2).Format(_T("%0.3f"), angle);
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

// The texts are checked before anything is stored, so a rejected entry neither replaces the saved
// values nor starts a calculation. The dialog stays open afterwards for another run.
void CBgDydlg::OnRun()
{
    UpdateData(TRUE);
    if (!m_fields.Finite()) {
        AfxMessageBox(_T("标高参数必须是有限的数"));
        return;
    }
    // Tab 0 is the natural elevation and tab 1 the design elevation, in the order OnInitDialog
    // inserts them.
    const bool natural = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel() == 0;
    m_fields.ForEachKey([this](const ACHAR* key, CString& value) { SetDialogData(key, value); });
    CString region;
    region.Format(_T("%d"), m_fields.selectRegion ? 1 : 0);
    SetDialogData(_T("选择区域"), region);
    const ElevationMethod method = m_fields.Method(natural);
    if (m_fields.selectRegion)
        RunOnRegion(method);
    else
        RunOnPick(method);
}

void CBgDydlg::RunOnPick(const ElevationMethod& method)
{
    BeginEditorCommand();
    const CString layer = EarthworkLayer(_T("角点标高"));
    // Selection filters treat a layer name as a wildcard pattern, so special characters in it are
    // escaped for the filter. SelectOnLayer below is given the plain name.
    CString escaped = EscapeWildcards(layer);
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 8, static_cast<const ACHAR*>(escaped), 0);
    const ACHAR* prompts[2] = {_T("\n选择角点标高点[回车所有]:"), _T("选择错误,请重新选择!")};
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    AcDbObjectIdArray blocks;
    if (rc == RTNORM) {
        SSToIds(ss, blocks);
        acedSSFree(ss);
    } else if (rc == RTCAN) {
        // A cancel ends the run, while any other result without a selection, such as Enter, takes
        // all the corner blocks on the layer, as the prompt offers. Both exits must call
        // CompleteEditorCommand to bring the dialog back.
        acutPrintf(_T("\n没有选中土方标高点"));
        CompleteEditorCommand();
        return;
    } else {
        SelectOnLayer(_T("INSERT"), layer, blocks);
    }
    if (DefineCornerBlockElevations(blocks, method)) acutPrintf(_T("\n成功计算了%d个标高点"), blocks.length());
    CompleteEditorCommand();
}

void CBgDydlg::RunOnRegion(const ElevationMethod& method)
{
    // The combo index is -1 when nothing is selected, for example when the drawing has no regions.
    // These early returns come before BeginEditorCommand, so there is nothing to complete.
    if (m_regionIds.isEmpty() || m_region < 0 || m_region >= m_regionIds.length()) return;
    CTfqy region;
    if (!region.GetFrom(m_regionIds[m_region])) return;
    AcDbObjectIdArray blocks, markers, points;
    CollectRegionCornerBlocks(region.number, blocks);
    SelectSectionMarkers(markers);
    CollectRegionCornerPoints(region.number, points);
    // Typing point by point needs the editor; every other method runs with the dialog shown.
    const bool typed = method.method == ElevationMethod::kTyped;
    if (typed) BeginEditorCommand();
    bool done = true;
    // Empty lists are skipped, and the first failure keeps the later kinds from being calculated
    // and suppresses the message. With all three lists empty the message reports 0 points.
    if (!blocks.isEmpty()) done = DefineCornerBlockElevations(blocks, method) && done;
    if (done && !markers.isEmpty()) done = DefineSectionMarkerElevations(markers, method) && done;
    if (done && !points.isEmpty()) done = DefineCornerPointElevations(points, method) && done;
    if (done) acutPrintf(_T("\n成功计算了%d个标高点"), blocks.length() + markers.length() + points.length());
    // Must depend on the same condition as BeginEditorCommand above, so that the two calls stay
    // paired.
    if (typed) CompleteEditorCommand();
}

// Handles clicks by control id, first the two arrays whose index is the argument, then the single
// buttons. Everything else, including the exit button and edit box notifications, goes to the base
// class.
BOOL CBgDydlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int k = 0; k < 8; ++k)
            if (id == kRadios[k]) {
                SetMethod(k);
                return TRUE;
            }
        for (int k = 0; k < 4; ++k)
            if (id == kPointPicks[k]) {
                PickPoint(k);
                return TRUE;
            }
        switch (id) {
            case IDC_PICK_DIRECTION1: PickDirection(0); return TRUE;
            case IDC_PICK_DIRECTION2: PickDirection(1); return TRUE;
            case IDC_SELECT_REGION: OnSelectRegion(); return TRUE;
            case IDC_RUN: OnRun(); return TRUE;
            default: break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void cmdDefineElevations()
{
    // Declared first and so destroyed last, which keeps the resource scope in place for as long as
    // the dialog exists. The template has to be registered before DoModal looks it up by its id.
    soilcalcmodule::ResourceScope resources;
    CBgDydlg::RegisterTemplate(soilcalcmodule::Instance());
    CBgDydlg dialog;
    dialog.DoModal();
}
