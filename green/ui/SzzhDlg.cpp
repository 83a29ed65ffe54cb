/*
 * Asks where converted trees take their names from, leaving the choice in m_mode and the typed
 * name in m_name. Each click on a mode reads the controls and then sets which are enabled. OK
 * closes the dialog unless the unified name is chosen and blank.
 */
#include "green/ui/SzzhDlg.h"

#include "green/core/SpeciesDefinition.h"
#include "win/Resources.h"

CSzzhDlg::CSzzhDlg() : CAcUiDialog(IDD) {}

void CSzzhDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"平面树转换", 170, 90,
                                        {
                                            win::AutoRadioButton(IDC_UNIFIED, L"统一名称", 8, 8, 56, 12, WS_GROUP),
                                            win::EditText(IDC_NAME, 68, 6, 94, 14),
                                            win::AutoRadioButton(IDC_BLOCK_NAME, L"采用原块名", 8, 26, 90, 12),
                                            win::AutoRadioButton(IDC_BLOCK_TEXT, L"采用图块中的文字", 8, 44, 100, 12),
                                            win::DefPushButton(IDOK, L"确定", 60, 68, 46, 14),
                                            win::PushButton(IDCANCEL, L"取消", 114, 68, 46, 14),
                                        }));
}

BOOL CSzzhDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    ShowMode();
    return TRUE;
}

void CSzzhDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    // The mode is the button's position in the group that WS_GROUP opens, so the buttons' order in
    // the template fixes its values.
    DDX_Radio(pDX, IDC_UNIFIED, m_mode);
    DDX_Text(pDX, IDC_NAME, m_name);
}

void CSzzhDlg::ShowMode()
{
    // Adding the mode to the first id needs the three button ids to be consecutive and in mode
    // order.
    CheckRadioButton(IDC_UNIFIED, IDC_BLOCK_TEXT, IDC_UNIFIED + m_mode);
    GetDlgItem(IDC_NAME)->EnableWindow(m_mode == kNameUnified);
}

void CSzzhDlg::OnMode()
{
    UpdateData(TRUE);
    ShowMode();
}

void CSzzhDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_mode == kNameUnified) {
        // Trimmed first, so a name of spaces counts as empty; the return keeps the dialog open.
        // The other modes don't check the name.
        m_name.Trim();
        if (m_name.IsEmpty()) {
            AfxMessageBox(_T("名称不能为空"));
            return;
        }
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSzzhDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_UNIFIED, OnMode)
ON_BN_CLICKED(IDC_BLOCK_NAME, OnMode)
ON_BN_CLICKED(IDC_BLOCK_TEXT, OnMode)
END_MESSAGE_MAP()
