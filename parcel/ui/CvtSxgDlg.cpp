/*
 * Pairs each parcel attribute with a tag of a sample block, so that values can be carried from one
 * to the other. OnInitDialog lists the attribute names from g_Optbook and fills in the source
 * where a tag has the same name. OnNotify opens a drop-down list in the source column on a double
 * click, and OnOK turns the rows into m_mapping. The tree holds the choices until then, and
 * m_mapping is meaningful only after OK.
 */
#include "parcel/ui/CvtSxgDlg.h"

#include "base/settings/DistOptbook.h"
#include "parcel/ui/TreeListCells.h"
#include "win/Resources.h"

CCvtSxgDlg::CCvtSxgDlg(const CStringArray& sourceTags, CWnd* parent) : CAcUiDialog(IDD_CVTSXG, parent)
{
    m_sources.Copy(sourceTags);
}

BOOL CCvtSxgDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    treecells::CreateOver(m_tree, this, IDC_CS_PLACEHOLDER, IDC_CS_TREE,
                          TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS);
    m_tree.InsertColumn(0, _T("目标属性块"), LVCFMT_LEFT, 140);
    m_tree.InsertColumn(1, _T("原属性块"), LVCFMT_LEFT, 140);
    for (int i = 0; i < g_Optbook.parcelAttributes.GetSize(); ++i) {
        const CString& target = g_Optbook.parcelAttributes[i].name;
        HTREEITEM item = m_tree.InsertItem(target);
        // The comparison is exact, including case. A target without an equal tag keeps an empty
        // source cell until the user picks one.
        for (int k = 0; k < m_sources.GetSize(); ++k)
            if (m_sources[k] == target) m_tree.SetItemText(item, target, 1);
    }
    return TRUE;
}

BOOL CCvtSxgDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom == IDC_CS_TREE && hdr->code == NM_DBLCLK) {
        int column = 0;
        HTREEITEM item = treecells::CellUnderCursor(m_tree, column);
        if (item && column == 1) {
            // A drop-down list of the source tags.
            const CString current = treecells::Text(m_tree, item, 1);
            // The drop-down list is made for this one edit, so the tags are added again each time.
            // The cell's text is read before the editor opens and is used to select the matching
            // entry once the list is filled.
            HWND editor = (HWND)m_tree.SendMessage(TVM_EDITLABELW, TLEDIT_COLUMN(1) | TLEDIT_KIND(2), (LPARAM)item);
            if (editor) {
                ::SetWindowLongPtrW(editor, GWL_STYLE,
                                    ::GetWindowLongPtrW(editor, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
                for (int k = 0; k < m_sources.GetSize(); ++k)
                    ::SendMessageW(editor, CB_ADDSTRING, 0, (LPARAM) static_cast<LPCTSTR>(m_sources[k]));
                ::SendMessageW(editor, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) static_cast<LPCTSTR>(current));
            }
        }
        *result = 1;
        return TRUE;
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

void CCvtSxgDlg::OnOK()
{
    m_mapping.clear();
    // Walking the siblings of the root item reaches every row, as they were all inserted at the
    // top level.
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h)) {
        CString target = treecells::Text(m_tree, h, 0);
        target.Trim();
        // The pair is source first, the reverse of the column order. A row whose source is blank
        // is kept, and only a blank target drops it.
        if (!target.IsEmpty()) m_mapping.emplace_back(treecells::Text(m_tree, h, 1), target);
    }
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CCvtSxgDlg, CAcUiDialog)
END_MESSAGE_MAP()

void CCvtSxgDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_CVTSXG, L"转换属性块", 180, 200);
    // The framed static only reserves the area; OnInitDialog hands its id to CreateOver together
    // with the id of the tree.
    t.controls = {
        win::Control(IDC_CS_PLACEHOLDER, L"Static", L"", SS_BLACKFRAME, 5, 5, 170, 168),
        win::DefPushButton(IDOK, L"确定", 30, 180, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 100, 180, 50, 14),
    };
    win::RegisterDialog(module, t);
}
