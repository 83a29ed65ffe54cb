#include "parcel/ui/DkCodeDlg.h"

#include "parcel/ui/LandUseCodes.h"

CDkCodeDlg::CDkCodeDlg(CWnd* parent) : CAcUiDialog(IDD_DKCODE, parent) {}

BOOL CDkCodeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    m_tree.SubclassDlgItem(IDC_CODE_TREE, this);
    HTREEITEM parents[3] = {TVI_ROOT, TVI_ROOT, TVI_ROOT};
    for (const LandUseCode& code : LandUseCodeTree()) {
        HTREEITEM parent = code.level == 0 ? TVI_ROOT : parents[code.level - 1];
        parents[code.level] = m_tree.InsertItem(code.text, parent, TVI_LAST);
    }
    return TRUE;
}

void CDkCodeDlg::OnOK()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) {
        AfxMessageBox(_T("没有选择中"));
        return;
    }
    m_code = CodeOfItem(m_tree.GetItemText(item));
    CAcUiDialog::OnOK();
}

void CDkCodeDlg::OnTreeDblClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}

BEGIN_MESSAGE_MAP(CDkCodeDlg, CAcUiDialog)
ON_NOTIFY(NM_DBLCLK, IDC_CODE_TREE, OnTreeDblClick)
END_MESSAGE_MAP()
