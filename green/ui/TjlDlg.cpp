/*
 * Shows the dialog for a stepped road and lets it close only with measures that can be laid out.
 * Stored texts are loaded into the members, the base class copies them to the edit fields, and
 * each pick button rewrites one of the lengths. Both closing buttons run the same checks in Finish
 * and differ only in the value left in m_draw, which the caller reads after IDOK. The fields are
 * stored only once every check has passed.
 */
#include "green/ui/TjlDlg.h"

#include <cmath>

#include "base/settings/DistOptbook.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "green/ui/DialogInput.h"
#include "sys/Crt.h"
#include "win/Resources.h"

CTjlDlg::CTjlDlg() : CAcUiDialog(IDD) {}

void CTjlDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"台阶路", 180, 120,
                                                {
                                                    win::PushButton(IDC_PICK_ROAD, L"道路宽度<", 8, 8, 56, 14),
                                                    win::EditText(IDC_ROAD_WIDTH, 70, 8, 60, 14),
                                                    win::LText(IDC_STATIC, L"踏步数：", 8, 30, 56, 10),
                                                    win::EditText(IDC_TREADS, 70, 28, 60, 14),
                                                    win::PushButton(IDC_PICK_TREAD, L"踏步宽度<", 8, 48, 56, 14),
                                                    win::EditText(IDC_TREAD_WIDTH, 70, 48, 60, 14),
                                                    win::PushButton(IDC_PICK_LANDING, L"休息步宽度<", 8, 68, 56, 14),
                                                    win::EditText(IDC_LANDING, 70, 68, 60, 14),
                                                    win::PushButton(IDOK, L"选择", 8, 98, 50, 14),
                                                    win::PushButton(IDC_DRAW, L"绘制", 62, 98, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 122, 98, 50, 14),
                                                }));
}

BOOL CTjlDlg::OnInitDialog()
{
    // The stored values must be in the members before the base OnInitDialog runs, because that
    // call makes the data exchange which fills the edit fields.
    GetDialogData(_T("道路宽度"), m_roadWidth);
    GetDialogData(_T("踏步数"), m_treads);
    GetDialogData(_T("踏步宽度"), m_treadWidth);
    GetDialogData(_T("休息步宽度"), m_landing);
    GetDialogData(_T("图形单位"), m_unitFlag);
    // The number of treads is a plain count and stays out of the list of lengths to adjust.
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_roadWidth, &m_treadWidth, &m_landing});
    CAcUiDialog::OnInitDialog();
    TakeParentIcons(*this);
    // Each button is attached to its control first, since AutoLoad works on an attached window.
    m_pickRoad.SubclassDlgItem(IDC_PICK_ROAD, this);
    m_pickTread.SubclassDlgItem(IDC_PICK_TREAD, this);
    m_pickLanding.SubclassDlgItem(IDC_PICK_LANDING, this);
    for (CAcUiPickButton* button : {&m_pickRoad, &m_pickTread, &m_pickLanding}) button->AutoLoad();
    return TRUE;
}

void CTjlDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ROAD_WIDTH, m_roadWidth);
    DDX_Text(pDX, IDC_TREADS, m_treads);
    DDX_Text(pDX, IDC_TREAD_WIDTH, m_treadWidth);
    DDX_Text(pDX, IDC_LANDING, m_landing);
}

void CTjlDlg::OnPickRoad() { PickLengthText(*this, _T("\n道路宽度<%s>:"), m_roadWidth); }

void CTjlDlg::OnPickTread() { PickLengthText(*this, _T("\n踏步宽度<%s>:"), m_treadWidth); }

void CTjlDlg::OnPickLanding() { PickLengthText(*this, _T("\n休息步宽度<%s>:"), m_landing); }

// With the defaults, 18 treads of 0.4 and a landing of 1.8, a flight advances 17 × 0.4 + 1.8 =
// 8.6. With a single tread the tread width drops out of the sum, so the landing alone has to be
// above 0. The test is written as a negated "greater than" so that a sum that is not a number is
// refused too.
void CTjlDlg::Finish(int draw)
{
    UpdateData(TRUE);
    // Each flight starts (N − 1) × T + R after the last: one that does not advance would never end.
    if (m_treads < 1 || !((m_treads - 1) * _tstof(m_treadWidth) + _tstof(m_landing) > 0)) {
        AfxMessageBox(_T("踏步数必须大于0,且踏步与休息步的长度之和必须大于0"));
        return;
    }
    // Treads of no width would lie on each other.
    if (m_treads > 1 && !IsPositiveLength(_tstof(m_treadWidth))) {
        AfxMessageBox(_T("踏步宽度必须大于0"));
        return;
    }
    // An infinite landing passes the sum test above, and the road width has not been tested until
    // here. The road width only has to be finite; its sign is not checked.
    if (!std::isfinite(_tstof(m_roadWidth)) || !std::isfinite(_tstof(m_landing))) {
        AfxMessageBox(_T("道路宽度和休息步宽度必须是有限的数"));
        return;
    }
    m_draw = draw;
    SetDialogData(_T("道路宽度"), m_roadWidth);
    SetDialogData(_T("踏步数"), m_treads);
    SetDialogData(_T("踏步宽度"), m_treadWidth);
    SetDialogData(_T("休息步宽度"), m_landing);
    // The unit flag is stored with the lengths because OnInitDialog needs it to adjust them at the
    // next opening.
    SetDialogData(_T("图形单位"), m_unitFlag);
    EndDialog(IDOK);
}

// The button with IDOK is mapped here instead of to the base class's OnOK, so Enter also passes
// the checks in Finish.
void CTjlDlg::OnSelect() { Finish(0); }

void CTjlDlg::OnDraw() { Finish(1); }

BEGIN_MESSAGE_MAP(CTjlDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_PICK_ROAD, OnPickRoad)
ON_BN_CLICKED(IDC_PICK_TREAD, OnPickTread)
ON_BN_CLICKED(IDC_PICK_LANDING, OnPickLanding)
ON_BN_CLICKED(IDOK, OnSelect)
ON_BN_CLICKED(IDC_DRAW, OnDraw)
END_MESSAGE_MAP()
