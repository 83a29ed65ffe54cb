/*
 * Asks for a block's new name and closes with IDOK only when the name is not blank, not refused by
 * BlockNameRefusal and not in m_namesInUse. The caller fills m_oldName and m_namesInUse before the
 * dialog opens and reads the trimmed name from m_newName afterwards.
 */
#include "drawinglib/ui/RnameBlkDlg.h"

#include "base/string/StringUtils.h"
#include "drawinglib/ui/DialogIds.h"
#include "symbolchooser/library/BlockEdits.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

win::DialogTemplate RenameTemplate()
{
    return win::MakeDialog(IDD_RENAME_BLOCK, L"修改块名", 186, 74,
                           {
                               win::LText(IDC_STATIC, L"原块名:", 10, 10, 36, 8),
                               win::LText(IDC_OLD_NAME, L"", 48, 10, 128, 8),
                               win::LText(IDC_STATIC, L"新块名:", 10, 28, 36, 8),
                               win::EditText(IDC_NEW_NAME, 48, 26, 128, 12),
                               win::DefPushButton(IDOK, L"确定", 40, 52, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 96, 52, 50, 14),
                           });
}

}  // namespace

void CRnameBlkDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, RenameTemplate()); }

CRnameBlkDlg::CRnameBlkDlg(CWnd* parent) : CAcUiDialog(IDD_RENAME_BLOCK, parent) {}

BEGIN_MESSAGE_MAP(CRnameBlkDlg, CAcUiDialog)
ON_EN_CHANGE(IDC_NEW_NAME, OnNameChange)
END_MESSAGE_MAP()

BOOL CRnameBlkDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_OLD_NAME, m_oldName);
    return TRUE;
}

void CRnameBlkDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NEW_NAME, m_newName);
}

void CRnameBlkDlg::OnNameChange() { GetDlgItemText(IDC_NEW_NAME, m_newName); }

// Each failed check returns before EndDialog, so the dialog stays open for another try.
void CRnameBlkDlg::OnOK()
{
    UpdateData(TRUE);
    // Trimmed before the checks, so a name of blanks counts as empty and " A " is compared and
    // returned as "A".
    m_newName.Trim();
    if (m_newName.IsEmpty()) {
        AfxMessageBox(_T("不能为空"));
        return;
    }
    // The text is both verdict and message: empty means the name is accepted.
    const CString refusal = BlockNameRefusal(m_newName);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    int index = 0;
    if (FindStringInArr(m_namesInUse, m_newName, index)) {
        AfxMessageBox(_T("该名称已经存在"));
        return;
    }
    EndDialog(IDOK);
}

}  // namespace drawinglib
