/*
 * Asks for the name of a new folder or drawing and closes with OK only once the name passes its
 * checks. The caller sets m_mode and m_namesInUse before DoModal and reads the trimmed result from
 * m_name afterwards. OnOK fetches the text, tests it and, on a refusal, returns with the dialog
 * still open.
 */
#include "drawinglib/ui/NewDirDlg.h"

#include "drawinglib/core/LibraryFolders.h"
#include "drawinglib/ui/DialogIds.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

win::DialogTemplate NewDirTemplate()
{
    return win::MakeDialog(IDD_NEW_DIR, L"新建目录", 186, 66,
                           {
                               win::GroupBox(IDC_STATIC, L"设置", 7, 4, 172, 34),
                               win::LText(IDC_NAME_LABEL, L"文件夹名:", 14, 18, 40, 8),
                               win::EditText(IDC_NAME_EDIT, 56, 16, 116, 12),
                               win::DefPushButton(IDOK, L"确定", 40, 45, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 96, 45, 50, 14),
                           });
}

}  // namespace

void CNewDirDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, NewDirTemplate()); }

CNewDirDlg::CNewDirDlg(CWnd* parent) : CAcUiDialog(IDD_NEW_DIR, parent) {}

BOOL CNewDirDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // The template is worded for a folder; mode 1 changes the label and title to those for a file.
    if (m_mode == 1) {
        SetDlgItemText(IDC_NAME_LABEL, _T("文件名称"));
        SetWindowText(_T("新建文件"));
    }
    return TRUE;
}

void CNewDirDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME_EDIT, m_name);
}

void CNewDirDlg::OnOK()
{
    UpdateData(TRUE);
    // Trimmed before the tests, so a name made of spaces is refused as empty.
    m_name.Trim();
    if (m_name.IsEmpty()) {
        AfxMessageBox(_T("名称不能为空"));
        return;
    }
    for (const CString& used : m_namesInUse)
        if (used == m_name) {
            AfxMessageBox(_T("目录已经存在"));
            return;
        }
    // The name becomes one component of a path below the user library.
    if (!IsValidItemName(m_name)) {
        AfxMessageBox(_T("名称中有不能用于文件名的字符"));
        return;
    }
    // Writes the trimmed name back to the edit field, so that field and m_name agree when the
    // dialog closes.
    UpdateData(FALSE);
    EndDialog(IDOK);
}

}  // namespace drawinglib
