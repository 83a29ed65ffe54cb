/*
 * Collects the spacings, directions and alignment point of a grid and turns them into a GridFrame.
 * Most handlers read the controls into m_fields, change a field and push everything back, so
 * m_fields is the state that counts. Angles are texts in degrees there and radians in the frame.
 * OnOK closes the dialog only when Frame accepts the fields, and leaves the result in m_frame.
 */
#include "soilcalc/ui/TfwgDlg.h"

#include <cmath>

#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "win/Resources.h"

// In mode 0 a horizontal angle of "30" gives "120.000"; "300" gives "390.000", which is not
// brought below 360. The other modes keep the angle as entered.
void TfwgFields::FollowHorizontal()
{
    if (mode == 0) verticalAngle.Format(_T("%0.3f"), TextToNumber(horizontalAngle) + 90);
}

bool TfwgFields::Frame(GridFrame& frame, CString& reason) const
{
    frame.origin = AcGePoint3d(x, y, 0);
    frame.alpha = TextToNumber(horizontalAngle) * AcGe::kPi / 180;
    // One full turn is taken off, so 390 becomes 30.
    double beta = TextToNumber(verticalAngle);
    if (beta >= 360) beta -= 360;
    // Mode 0 derives the right angle from alpha and not from the vertical text, which is rounded
    // to three decimals.
    frame.beta = mode == 0 ? frame.alpha + AcGe::kPi / 2 : beta * AcGe::kPi / 180;
    frame.e = TextToNumber(verticalDistance);
    frame.f = TextToNumber(horizontalDistance);
    // Written as a negation because NaN fails every comparison and is so refused here. Infinity
    // passes and is caught by the next test.
    if (!(frame.e > 0) || !(frame.f > 0)) {
        reason = _T("网格距离必须大于0");
        return false;
    }
    if (!std::isfinite(frame.e) || !std::isfinite(frame.f)) {
        reason = _T("网格距离必须是有限的数");
        return false;
    }
    if (!std::isfinite(frame.alpha) || !std::isfinite(frame.beta)) {
        reason = _T("网格角度必须是有限的数");
        return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        reason = _T("对齐点必须是有限的数");
        return false;
    }
    // The sine is near 0 for equal and for opposite directions, so 30 against 210 is refused like
    // 30 against 30; the tolerance absorbs the rounding of pi. The angles have to be finite by
    // now, since a NaN sine would pass this test.
    if (std::fabs(std::sin(frame.beta - frame.alpha)) < 1e-9) {
        reason = _T("横向角度与纵向角度不能平行");
        return false;
    }
    return true;
}

CTfwgDlg::CTfwgDlg() : CAcUiDialog(IDD) {}

void CTfwgDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"布置土方网格", 200, 150,
                                        {
                                            win::AutoRadioButton(IDC_ORTHOGONAL, L"正交网格", 10, 8, 60, 10, WS_GROUP),
                                            win::AutoRadioButton(IDC_OBLIQUE, L"非正交网格", 75, 8, 60, 10),
                                            win::AutoRadioButton(IDC_AUTOMATIC, L"自动转网格", 140, 8, 55, 10),
                                            win::LText(IDC_STATIC, L"横向距离：", 10, 26, 50, 10),
                                            win::EditText(IDC_HDIST, 62, 24, 50, 14),
                                            win::LText(IDC_STATIC, L"纵向距离：", 10, 44, 50, 10),
                                            win::EditText(IDC_VDIST, 62, 42, 50, 14),
                                            win::LText(IDC_STATIC, L"横向角度：", 10, 62, 50, 10),
                                            win::EditText(IDC_HANGLE, 62, 60, 50, 14),
                                            win::PushButton(IDC_PICK_HANGLE, L"<", 116, 60, 14, 14),
                                            win::LText(IDC_STATIC, L"纵向角度：", 10, 80, 50, 10),
                                            win::EditText(IDC_VANGLE, 62, 78, 50, 14),
                                            win::PushButton(IDC_PICK_VANGLE, L"<", 116, 78, 14, 14),
                                            win::LText(IDC_STATIC, L"对齐点(X)：", 10, 98, 50, 10),
                                            win::EditText(IDC_X, 62, 96, 50, 14),
                                            win::LText(IDC_STATIC, L"对齐点(Y)：", 10, 116, 50, 10),
                                            win::EditText(IDC_Y, 62, 114, 50, 14),
                                            win::PushButton(IDC_PICK_POINT, L"<", 116, 105, 14, 14),
                                            win::AutoCheckBox(IDC_CLIP, L"自动裁减超出部分", 136, 26, 60, 10),
                                            win::DefPushButton(IDOK, L"确定", 140, 110, 50, 14),
                                            win::PushButton(IDCANCEL, L"取消", 140, 128, 50, 14),
                                        }));
}

void CTfwgDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    // Filling the horizontal angle box sends EN_CHANGE at once. The flag makes
    // OnHorizontalAngleChange ignore that, so it reacts only to changes from outside the exchange.
    m_exchanging = true;
    DDX_Text(pDX, IDC_HDIST, m_fields.horizontalDistance);
    DDX_Text(pDX, IDC_VDIST, m_fields.verticalDistance);
    DDX_Text(pDX, IDC_HANGLE, m_fields.horizontalAngle);
    DDX_Text(pDX, IDC_VANGLE, m_fields.verticalAngle);
    CString x, y;
    // The point is kept as numbers but exchanged as texts: formatted before the transfer to the
    // controls, parsed after the transfer from them.
    if (!pDX->m_bSaveAndValidate) {
        x.Format(_T("%g"), m_fields.x);
        y.Format(_T("%g"), m_fields.y);
    }
    DDX_Text(pDX, IDC_X, x);
    DDX_Text(pDX, IDC_Y, y);
    if (pDX->m_bSaveAndValidate) {
        m_fields.x = TextToNumber(x);
        m_fields.y = TextToNumber(y);
    }
    m_exchanging = false;
}

BOOL CTfwgDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDlgItem(IDC_AUTOMATIC)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_CLIP)->ShowWindow(SW_HIDE);
    // Also does the transfer to the controls, so no UpdateData is needed here.
    SetMode(m_fields.mode);
    return TRUE;
}

void CTfwgDlg::SetMode(int mode)
{
    m_fields.mode = mode;
    CheckDlgButton(IDC_ORTHOGONAL, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OBLIQUE, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AUTOMATIC, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
    // The vertical angle is derived in mode 0, so neither typing nor picking it is allowed there.
    GetDlgItem(IDC_VANGLE)->EnableWindow(mode != 0);
    GetDlgItem(IDC_PICK_VANGLE)->EnableWindow(mode != 0);
    m_fields.FollowHorizontal();
    UpdateData(FALSE);
}

void CTfwgDlg::OnOrthogonal()
{
    // SetMode ends by pushing all fields to the controls, so whatever was typed since the last
    // exchange has to be read first or it would be lost. The other two mode handlers rely on the
    // same order.
    UpdateData(TRUE);
    SetMode(0);
}

void CTfwgDlg::OnOblique()
{
    UpdateData(TRUE);
    SetMode(1);
}

void CTfwgDlg::OnAutomatic()
{
    UpdateData(TRUE);
    SetMode(2);
}

void CTfwgDlg::OnHorizontalAngleChange()
{
    if (m_exchanging || m_fields.mode != 0) return;
    CString text;
    GetDlgItemText(IDC_HANGLE, text);
    m_fields.horizontalAngle = text;
    m_fields.FollowHorizontal();
    // Only this box is written: a full UpdateData(FALSE) would overwrite spacings and coordinates
    // that were typed but not yet read.
    SetDlgItemText(IDC_VANGLE, m_fields.verticalAngle);
}

// field has to be one of the angle texts in m_fields, as the closing UpdateData(FALSE) shows only
// those. A cancelled prompt leaves it unchanged, and CompleteEditorCommand still runs to pair with
// BeginEditorCommand.
void CTfwgDlg::PickAngle(const ACHAR* prompt, CString& field)
{
    UpdateData(TRUE);
    BeginEditorCommand();
    double angle = 0;
    if (acedGetAngle(nullptr, prompt, &angle) == RTNORM) {
        // acedGetAngle gives radians: pi / 4 becomes "45.000".
        field.Format(_T("%0.3f"), angle * 180 / AcGe::kPi);
        // A picked horizontal angle takes the vertical one along in mode 0; in the other modes
        // this changes nothing.
        m_fields.FollowHorizontal();
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CTfwgDlg::OnPickHorizontalAngle() { PickAngle(_T("\n指定横向角度:"), m_fields.horizontalAngle); }

void CTfwgDlg::OnPickVerticalAngle() { PickAngle(_T("\n指定纵向角度:"), m_fields.verticalAngle); }

void CTfwgDlg::OnPickPoint()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    // The present point is the prompt's base point, from which the editor draws its rubber band
    // line. picked is read only after RTNORM.
    ads_point from = {m_fields.x, m_fields.y, 0}, picked;
    if (acedGetPoint(from, _T("\n指定对齐点:"), picked) == RTNORM) {
        m_fields.x = picked[X];
        m_fields.y = picked[Y];
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

// A spacing that is no positive number or parallel directions would give no grid: the dialog stays.
void CTfwgDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    CString reason;
    // Frame fills its result before testing it, so after a refusal m_frame may contain unusable
    // values; it counts only once the dialog has ended with IDOK.
    if (!m_fields.Frame(m_frame, reason)) {
        AfxMessageBox(reason);
        return;
    }
    EndDialog(IDOK);
}

// The distance, vertical angle and point boxes have no change handler: their texts reach m_fields
// through the UpdateData(TRUE) that opens the button handlers.
BEGIN_MESSAGE_MAP(CTfwgDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ORTHOGONAL, OnOrthogonal)
ON_BN_CLICKED(IDC_OBLIQUE, OnOblique)
ON_BN_CLICKED(IDC_AUTOMATIC, OnAutomatic)
ON_EN_CHANGE(IDC_HANGLE, OnHorizontalAngleChange)
ON_BN_CLICKED(IDC_PICK_HANGLE, OnPickHorizontalAngle)
ON_BN_CLICKED(IDC_PICK_VANGLE, OnPickVerticalAngle)
ON_BN_CLICKED(IDC_PICK_POINT, OnPickPoint)
END_MESSAGE_MAP()
