#include "building/ui/RoofDialogs.h"

#include "building/ui/DialogIds.h"

CDrawPwdDlg::CDrawPwdDlg() : CSiteSymbolDlg(IDD_DRAWPWD) {}

void CDrawPwdDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PWD_THICKNESS, m_thickness);
    DDX_Text(pDX, IDC_PWD_EAVE, m_eave);
    DDX_Text(pDX, IDC_PWD_PARAPET, m_parapet);
}

BOOL CDrawPwdDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    GetDialogData(_T("屋顶厚度"), m_thickness);
    GetDialogData(_T("挑檐宽度"), m_eave);
    GetDialogData(_T("女儿墙高度"), m_parapet);
    ShowPicture(IDC_PWD_PICTURE, IDB_PWD);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawPwdDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("屋顶厚度"), m_thickness);
    SetDialogData(_T("挑檐宽度"), m_eave);
    SetDialogData(_T("女儿墙高度"), m_parapet);
    EndDialog(IDOK);
}
