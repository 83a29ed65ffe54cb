/*
 * Lets the user pick one land-use code from a tree and leaves it in m_code. OnInitDialog builds
 * the tree from the flat list of LandUseCodeTree, and OnOK, reached by the button or by a double
 * click, converts the selected item's text with CodeOfItem.
 */
#include "parcel/ui/DkCodeDlg.h"

#include "parcel/ui/LandUseCodes.h"
#include "parcel/ui/TemplateParts.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

void CDkCodeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DKCODE, L"地块代号", 180, 220);
    t.controls.push_back(win::Control(IDC_CODE_TREE, WC_TREEVIEW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      6, 6, 168, 186));
    parceltemplates::AddOkCancel(t, 198);
    win::RegisterDialog(module, t);
}

CDkCodeDlg::CDkCodeDlg(CWnd* parent) : CAcUiDialog(IDD_DKCODE, parent) {}

BOOL CDkCodeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    m_tree.SubclassDlgItem(IDC_CODE_TREE, this);
    // parents[n] is the latest item at level n. For levels 0, 1, 2, 1 the last entry hangs under
    // parents[0], beside the second one. Levels must stay within 0 to 2, and a parent must precede
    // its children.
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
    // Without a selection the dialog stays open and m_code is unchanged.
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
