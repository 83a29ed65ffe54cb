/*
 * Collects the settings for laying out section lines: the line type, two spacings and two cross
 * slopes. Opening the dialog loads the last saved values over the defaults, pushes them into the
 * controls and applies the mode. The texts travel between m_settings and the edit boxes by data
 * exchange, whereas the mode is kept by SetMode alone. OK reads the boxes, checks the numbers and
 * saves them; closing by Cancel writes nothing to the store.
 */
#include "soilcalc/ui/DrawDmDlg.h"

#include <cmath>

#include "soilcalc/module/SoilcalcModule.h"
#include "win/Resources.h"

CDrawDmDlg::CDrawDmDlg() : CAcUiDialog(IDD) {}

void CDrawDmDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"布置断面线", 170, 120,
                                        {
                                            win::AutoRadioButton(IDC_BASE_LINE, L"选基准线", 10, 8, 60, 10, WS_GROUP),
                                            win::AutoRadioButton(IDC_AXIS, L"选轴线", 80, 8, 60, 10),
                                            win::LText(IDC_STATIC, L"断面间距：", 10, 26, 60, 10),
                                            win::EditText(IDC_SPACING, 75, 24, 80, 14),
                                            win::LText(IDC_STATIC, L"采点距离：", 10, 44, 60, 10),
                                            win::EditText(IDC_SAMPLING, 75, 42, 80, 14),
                                            win::LText(IDC_STATIC, L"左边横坡：", 10, 62, 60, 10),
                                            win::EditText(IDC_LEFT, 75, 60, 80, 14),
                                            win::LText(IDC_STATIC, L"右边横坡：", 10, 80, 60, 10),
                                            win::EditText(IDC_RIGHT, 75, 78, 80, 14),
                                            win::DefPushButton(IDOK, L"确定", 30, 100, 50, 14),
                                            win::PushButton(IDCANCEL, L"取消", 90, 100, 50, 14),
                                        }));
}

void CDrawDmDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SPACING, m_settings.spacing);
    DDX_Text(pDX, IDC_SAMPLING, m_settings.sampling);
    DDX_Text(pDX, IDC_LEFT, m_settings.leftSlope);
    DDX_Text(pDX, IDC_RIGHT, m_settings.rightSlope);
}

BOOL CDrawDmDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CString mode;
    // Any nonzero saved value counts as axis mode, so mode is 0 or 1 from here on.
    if (GetDialogData(_T("类型"), mode)) m_settings.mode = TextToNumber(mode) != 0 ? 1 : 0;
    GetDialogData(_T("断面间距"), m_settings.spacing);
    GetDialogData(_T("采点间距"), m_settings.sampling);
    GetDialogData(_T("左边坡度"), m_settings.leftSlope);
    GetDialogData(_T("右边坡度"), m_settings.rightSlope);
    // The base class call above already filled the controls with the defaults, so the loaded
    // values need a second transfer.
    UpdateData(FALSE);
    SetMode(m_settings.mode);
    return TRUE;
}

// Sets the stored mode, both radio buttons and the enabling of the slope boxes together, so that
// they cannot disagree.
void CDrawDmDlg::SetMode(int mode)
{
    m_settings.mode = mode;
    CheckDlgButton(IDC_BASE_LINE, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AXIS, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_LEFT)->EnableWindow(mode == 1);
    GetDlgItem(IDC_RIGHT)->EnableWindow(mode == 1);
}

void CDrawDmDlg::OnBaseLine() { SetMode(0); }

void CDrawDmDlg::OnAxis() { SetMode(1); }

void CDrawDmDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // A spacing that is no positive number would lay sections or samples without end: the dialog stays.
    if (!(TextToNumber(m_settings.spacing) > 0) || !(TextToNumber(m_settings.sampling) > 0)) {
        AfxMessageBox(_T("断面间距和采点距离必须大于0"));
        return;
    }
    // An infinite spacing passes the test for greater than zero and is caught here. The slopes are
    // checked in base line mode too, since disabled boxes are still read.
    for (const CString* text :
         {&m_settings.spacing, &m_settings.sampling, &m_settings.leftSlope, &m_settings.rightSlope})
        if (!std::isfinite(TextToNumber(*text))) {
            AfxMessageBox(_T("断面参数必须是有限的数"));
            return;
        }
    CString mode;
    mode.Format(_T("%d"), m_settings.mode);
    // Saved after all checks, so a refused entry does not become the next default. The keys must
    // match those read in OnInitDialog.
    SetDialogData(_T("类型"), mode);
    SetDialogData(_T("断面间距"), m_settings.spacing);
    SetDialogData(_T("采点间距"), m_settings.sampling);
    SetDialogData(_T("左边坡度"), m_settings.leftSlope);
    SetDialogData(_T("右边坡度"), m_settings.rightSlope);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDrawDmDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_BASE_LINE, OnBaseLine)
ON_BN_CLICKED(IDC_AXIS, OnAxis)
END_MESSAGE_MAP()
