/*
 * Lets the user enter a building number, a circle flag and a text height. RegisterTemplate must
 * have run before the dialog is opened, since the constructor passes just the template's id.
 * Values go from the store to the members to the controls on opening, and back the same way on OK.
 */
#include "building/ui/DimJzCodeDlg.h"

#include "building/ui/DialogIds.h"
#include "win/Resources.h"

void CDimJzCodeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DIMJZCODE, L"建筑编号", 150, 76);
    t.controls = {
        win::LText(IDC_STATIC, L"建筑编号：", 8, 10, 50, 10),
        win::EditText(IDC_JZCODE_NUMBER, 60, 8, 80, 12),
        win::AutoCheckBox(IDC_JZCODE_CIRCLE, L"带圆圈    ", 8, 26, 80, 10),
        win::LText(IDC_STATIC, L"文本高度：", 8, 42, 50, 10),
        win::EditText(IDC_TEXTHEIGHT, 60, 40, 80, 12),
        win::DefPushButton(IDOK, L"确定", 20, 58, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 58, 50, 14),
    };
    win::RegisterDialog(module, t);
}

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
    // The stored values are read after the base class's own first transfer, so UpdateData(FALSE)
    // is needed again to show them.
    GetDialogData(_T("编号"), m_number);
    GetDialogData(_T("圆圈"), m_circle);
    GetDialogData(_T("高度"), m_textHeight);
    UpdateData(FALSE);
    return TRUE;
}

void CDimJzCodeDlg::OnOK()
{
    // A failed transfer leaves the dialog open and the store untouched.
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("编号"), m_number);
    CString circle;
    // The flag is stored as text, "0" or "1".
    circle.Format(_T("%d"), m_circle);
    SetDialogData(_T("圆圈"), circle);
    SetDialogData(_T("高度"), m_textHeight);
    EndDialog(IDOK);
}
