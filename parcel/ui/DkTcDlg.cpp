/*
 * Offers four exclusive fill choices and keeps the chosen one in m_option, which callers read.
 * Each button handler goes through Choose, which stores the number and updates the buttons
 * together, and OnInitDialog replays the stored option when the window is created.
 */
#include "parcel/ui/DkTcDlg.h"

#include "win/Resources.h"

void CDkTcDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DKTC, L"地块填充", 150, 30, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.controls = {
        win::AutoRadioButton(IDC_FILL_SOLID, L"色块", 6, 10, 32, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(IDC_FILL_PATTERN, L"图案", 40, 10, 32, 10),
        win::AutoRadioButton(IDC_FILL_BOTH, L"两者", 74, 10, 32, 10),
        win::AutoRadioButton(IDC_FILL_NONE, L"不填充", 108, 10, 40, 10),
    };
    win::RegisterDialog(module, t);
}

CDkTcDlg::CDkTcDlg() : CAcUiDialog(IDD_DKTC) {}

BOOL CDkTcDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    Choose(m_option);
    return TRUE;
}

void CDkTcDlg::Choose(int option)
{
    m_option = option;
    // The option is an offset from the first button, so the four IDs must stay consecutive and in
    // option order: 2 gives 247 + 2 = 249.
    CheckRadioButton(IDC_FILL_SOLID, IDC_FILL_NONE, IDC_FILL_SOLID + option);
}

void CDkTcDlg::OnSolid() { Choose(0); }
void CDkTcDlg::OnPattern() { Choose(1); }
void CDkTcDlg::OnBoth() { Choose(2); }
void CDkTcDlg::OnNone() { Choose(3); }

BEGIN_MESSAGE_MAP(CDkTcDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FILL_SOLID, OnSolid)
ON_BN_CLICKED(IDC_FILL_PATTERN, OnPattern)
ON_BN_CLICKED(IDC_FILL_BOTH, OnBoth)
ON_BN_CLICKED(IDC_FILL_NONE, OnNone)
END_MESSAGE_MAP()
