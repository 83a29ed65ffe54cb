#include "building/ui/DimJzCodeDlg.h"

#include "building/ui/DialogIds.h"

CDimJzCodeDlg::CDimJzCodeDlg() : CAcUiDialog(IDD_DIMJZCODE) {}

void CDimJzCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JZCODE_NUMBER, m_number);
    DDX_Check(pDX, IDC_JZCODE_CIRCLE, m_circle);
    DDX_Text(pDX, IDC_TEXTHEIGHT, m_textHeight);
}

BOOL CDimJzCodeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDialogData(_T("编号"), m_number);
    GetDialogData(_T("圆圈"), m_circle);
    GetDialogData(_T("高度"), m_textHeight);
    UpdateData(FALSE);
    return TRUE;
}

void CDimJzCodeDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("编号"), m_number);
    CString circle;
    circle.Format(_T("%d"), m_circle);
    SetDialogData(_T("圆圈"), circle);
    SetDialogData(_T("高度"), m_textHeight);
    EndDialog(IDOK);
}
