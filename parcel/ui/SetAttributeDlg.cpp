/*
 * Edits the attribute list of the settings as a tree list with a name, an alias and a check box
 * per row. m_model holds the rows and the tree displays them in the same order, so a top-level
 * index is also a model row. Edited texts go to the model at once, while check marks stay in the
 * tree until SetShown copies them. Fill rebuilds the tree from the model, so the marks have to be
 * copied before it runs. g_Optbook changes only in OnOK.
 */
#include "parcel/ui/SetAttributeDlg.h"

#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/TemplateParts.h"
#include "parcel/ui/TreeListCells.h"
#include "win/Resources.h"

namespace {
// Background that marks the cells open to editing.
const COLORREF kEditable = RGB(236, 255, 255);
}

void CSetAttributeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_SETATTRIBUTE, L"属性设置", 160, 220);
    t.controls = {
        parceltemplates::Frame(IDC_SA_PLACEHOLDER, 5, 5, 150, 186),
        win::DefPushButton(IDOK, L"确定", 25, 198, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 85, 198, 50, 14),
    };
    win::RegisterDialog(module, t);
    win::MenuTemplate attribute;
    // The commands sit under one untitled top-level entry, because OnRightClick takes its popup
    // from GetSubMenu(0).
    attribute.items.push_back({0, L"", 0, {{ID_ATTRIBUTE_ADD, L"添加(&A)"}, {ID_ATTRIBUTE_DELETE, L"删除(&D)"}}});
    win::RegisterMenu(module, IDR_ATTRIBUTE_MENU, attribute);
}

CSetAttributeDlg::CSetAttributeDlg(CWnd* parent) : CAcUiDialog(IDD_SETATTRIBUTE, parent) {}

BOOL CSetAttributeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    treecells::CreateOver(m_tree, this, IDC_SA_PLACEHOLDER, IDC_SA_TREE,
                          TVS_HASBUTTONS | TVS_EDITLABELS | TVS_CHECKBOXES);
    m_tree.InsertColumn(0, _T("属性名称"), LVCFMT_LEFT, 120);
    m_tree.InsertColumn(1, _T("属性别名"), LVCFMT_LEFT, 120);
    m_model.Fill(g_Optbook.parcelAttributes);
    Fill();
    return TRUE;
}

// The alias cell is coloured in every row, the name cell only where the model does not call the
// row fixed.
void CSetAttributeDlg::ColourRow(HTREEITEM item, int row)
{
    if (!m_model.IsFixed(row)) treecells::SetBk(m_tree, item, 0, kEditable);
    treecells::SetBk(m_tree, item, 1, kEditable);
}

void CSetAttributeDlg::Fill()
{
    // Item handles taken before this call are no longer valid afterwards.
    m_tree.DeleteAllItems();
    int row = 0;
    for (const AttributeSettingsModel::Row& r : m_model.Rows()) {
        HTREEITEM item = m_tree.InsertItem(r.name);
        m_tree.SetItemText(item, r.alias, 1);
        m_tree.SetCheck(item, r.shown);
        ColourRow(item, row++);
    }
}

void CSetAttributeDlg::OnClick()
{
    int column = 0;
    HTREEITEM item = treecells::CellUnderCursor(m_tree, column);
    if (!item) return;
    const int row = treecells::TopLevelIndex(m_tree, item);
    if (m_model.CanEdit(row, column)) treecells::Edit(m_tree, item, column);
}

void CSetAttributeDlg::OnRightClick()
{
    int column = 0;
    HTREEITEM item = treecells::CellUnderCursor(m_tree, column);
    // A click outside the rows gives -1, which leaves only the add command in the menu.
    const int row = item ? treecells::TopLevelIndex(m_tree, item) : -1;
    if (item) m_tree.SelectItem(item);
    CMenu menu;
    if (!menu.LoadMenu(IDR_ATTRIBUTE_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (row < 0 || !m_model.CanDelete(row)) popup->RemoveMenu(ID_ATTRIBUTE_DELETE, MF_BYCOMMAND);
    CPoint point;
    GetCursorPos(&point);
    // TPM_RETURNCMD makes the call return the chosen id. Closing the menu without a choice returns
    // 0, and neither branch runs.
    const UINT chosen = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, this);
    if (chosen == ID_ATTRIBUTE_ADD) {
        // Keep the check states the user set before the rows are rebuilt.
        int i = 0;
        for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
            m_model.SetShown(i++, m_tree.GetCheck(h) != 0);
        const int added = m_model.Add();
        Fill();
        // Fill has replaced the items, so the new one is found by its row number before it is
        // opened for editing.
        HTREEITEM last = treecells::ItemOfRow(m_tree, added);
        m_tree.SelectItem(last);
        m_tree.EnsureVisible(last);
        treecells::Edit(m_tree, last, 0);
    } else if (chosen == ID_ATTRIBUTE_DELETE && row >= 0) {
        // The marks are copied before the deletion, while tree positions and model rows still
        // match; afterwards they would land one row off.
        int i = 0;
        for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
            m_model.SetShown(i++, m_tree.GetCheck(h) != 0);
        if (m_model.Delete(row)) Fill();
    }
}

// Checks an edited cell and passes it to the model. TRUE refuses the new text and FALSE lets the
// control take it, so a refusal by SetText is turned into TRUE. The edited column arrives in
// cChildren.
BOOL CSetAttributeDlg::OnEndEdit(NMTVDISPINFOW* info)
{
    // A null text means that the edit was cancelled, so there is nothing to store.
    if (!info->item.pszText) return FALSE;
    const CString text = info->item.pszText;
    const CString refusal = AttributeTextRefusal(text);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return TRUE;  // the cell keeps its text
    }
    const int row = treecells::TopLevelIndex(m_tree, info->item.hItem);
    return m_model.SetText(row, info->item.cChildren, text) ? FALSE : TRUE;
}

BOOL CSetAttributeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom == IDC_SA_TREE) {
        switch (hdr->code) {
            case NM_CLICK: OnClick(); break;
            case NM_RCLICK:
                OnRightClick();
                *result = 1;
                // The right click ends here, while a left click goes on to the base class after
                // OnClick.
                return TRUE;
            case TVN_ENDLABELEDITW: *result = OnEndEdit(reinterpret_cast<NMTVDISPINFOW*>(lParam)); return TRUE;
            default: break;
        }
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

void CSetAttributeDlg::OnOK()
{
    int i = 0;
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        m_model.SetShown(i++, m_tree.GetCheck(h) != 0);
    // Has to follow the copying of the marks and precede the dictionary write, which formats the
    // list from g_Optbook.
    m_model.Store(g_Optbook.parcelAttributes);
    dist_dwg_WriteDiction(FormatAttributeList(g_Optbook.parcelAttributes), _T("属性"), _T("属性列表"));
    CAcUiDialog::OnOK();
}

// The map is empty because the tree's notifications are handled in OnNotify.
BEGIN_MESSAGE_MAP(CSetAttributeDlg, CAcUiDialog)
END_MESSAGE_MAP()
