/*
 * Shows a modal form for three flat-roof measures and carries their texts between the controls,
 * the members and the dialog-value store. Opening loads the stored texts into the members and then
 * into the controls; confirming reads the controls back, stores the texts and closes with IDOK.
 * The measures stay text throughout, and no number is parsed or checked here.
 */
#include "building/ui/RoofDialogs.h"

#include "building/ui/DialogIds.h"
#include "win/Resources.h"

void CDrawPwdDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWPWD, L"布置平屋顶", 220, 100);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"平屋顶设置", 6, 4, 100, 72),
        win::LText(IDC_STATIC, L"平屋顶厚度：", 12, 18, 50, 10),
        win::EditText(IDC_PWD_THICKNESS, 64, 16, 36, 12),
        win::LText(IDC_STATIC, L"挑檐宽度：", 12, 36, 50, 10),
        win::EditText(IDC_PWD_EAVE, 64, 34, 36, 12),
        win::LText(IDC_STATIC, L"女儿墙高度：", 12, 54, 50, 10),
        win::EditText(IDC_PWD_PARAPET, 64, 52, 36, 12),
        win::GroupBox(IDC_STATIC, L"预览", 112, 4, 102, 72),
        win::Control(IDC_PWD_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 118, 14, 90, 58),
        win::DefPushButton(IDOK, L"确定", 104, 82, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 164, 82, 50, 14),
    };
    win::RegisterDialog(module, t);
}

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
    // The base call has already filled the controls from the members, so the UpdateData(FALSE)
    // below is what brings the stored texts onto the screen.
    GetDialogData(_T("屋顶厚度"), m_thickness);
    GetDialogData(_T("挑檐宽度"), m_eave);
    GetDialogData(_T("女儿墙高度"), m_parapet);
    ShowPicture(IDC_PWD_PICTURE, IDB_PWD);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawPwdDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the store untouched.
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("屋顶厚度"), m_thickness);
    SetDialogData(_T("挑檐宽度"), m_eave);
    SetDialogData(_T("女儿墙高度"), m_parapet);
    EndDialog(IDOK);
}
