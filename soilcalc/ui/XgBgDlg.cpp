/*
 * Runs a dialog that gathers a corner elevation change: which of two elevations, a value and
 * whether to shift by it. The value and the shift box reach the members through data exchange,
 * while the radio button handlers set the target and write it back to the buttons by hand. Edit()
 * reads the members, not the controls, so a transfer has to come first.
 */
#include "soilcalc/ui/XgBgDlg.h"

#include "soilcalc/module/SoilcalcModule.h"
#include "win/Resources.h"

CXgBgDlg::CXgBgDlg() : CAdUiBaseDialog(IDD) {}

void CXgBgDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"修改标高", 150, 70,
                                        {
                                            win::AutoRadioButton(IDC_NATURAL, L"自然标高", 10, 8, 60, 10, WS_GROUP),
                                            win::AutoRadioButton(IDC_DESIGN, L"设计标高", 80, 8, 60, 10),
                                            win::LText(IDC_STATIC, L"标高值:", 10, 26, 40, 10),
                                            win::EditText(IDC_VALUE, 52, 24, 88, 14),
                                            win::AutoCheckBox(IDC_SHIFT, L"增减模式", 10, 46, 80, 10),
                                        },
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU));
}

CornerElevationEdit CXgBgDlg::Edit() const
{
    CornerElevationEdit edit;
    edit.target = m_target;
    edit.value = TextToNumber(m_value);
    edit.shift = m_shift != 0;
    return edit;
}

void CXgBgDlg::DoDataExchange(CDataExchange* pDX)
{
    CAdUiBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_value);
    DDX_Check(pDX, IDC_SHIFT, m_shift);
}

BOOL CXgBgDlg::OnInitDialog()
{
    CAdUiBaseDialog::OnInitDialog();
    CheckTarget();
    return TRUE;
}

// DoDataExchange leaves m_target out, so without this call after a change the buttons and the
// member could disagree.
void CXgBgDlg::CheckTarget()
{
    CheckDlgButton(IDC_NATURAL, m_target == CornerElevationEdit::kNatural ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DESIGN, m_target == CornerElevationEdit::kDesign ? BST_CHECKED : BST_UNCHECKED);
}

void CXgBgDlg::OnNatural()
{
    // Takes the typed value and the shift box into the members, so that Edit() sees them along
    // with the new target.
    UpdateData(TRUE);
    m_target = CornerElevationEdit::kNatural;
    CheckTarget();
}

void CXgBgDlg::OnDesign()
{
    UpdateData(TRUE);
    m_target = CornerElevationEdit::kDesign;
    CheckTarget();
}

// The drawing takes the focus back once the mouse leaves the dialog.
LRESULT CXgBgDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // Rectangle and cursor are both in screen coordinates, so they compare directly.
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

BEGIN_MESSAGE_MAP(CXgBgDlg, CAdUiBaseDialog)
ON_BN_CLICKED(IDC_NATURAL, OnNatural)
ON_BN_CLICKED(IDC_DESIGN, OnDesign)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

void CloseModelessDialog()
{
    if (g_pXgBgDlg && g_pXgBgDlg->GetSafeHwnd()) g_pXgBgDlg->DestroyWindow();
    // The dialog object goes with its window: the next load makes a new one.
    delete g_pXgBgDlg;
    // A second call finds null, skips the window and deletes nothing.
    g_pXgBgDlg = nullptr;
}
