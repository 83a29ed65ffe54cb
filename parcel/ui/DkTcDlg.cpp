#include "parcel/ui/DkTcDlg.h"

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
