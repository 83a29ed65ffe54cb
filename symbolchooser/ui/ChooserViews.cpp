#include "ChooserViews.h"

#include "symbolchooser/ui/DockDialog.h"

namespace symbolchooser {

CDockDialog* DockDialogAbove(const CWnd* window)
{
    for (CWnd* up = window->GetParent(); up; up = up->GetParent())
        if (auto* dialog = dynamic_cast<CDockDialog*>(up)) return dialog;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CCoolTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_SELCHANGINGW, OnSelChanging)
END_MESSAGE_MAP()

void CCoolTreeCtrl::OnSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem;
    HTREEITEM parent = GetParentItem(item);
    m_parentText = parent ? GetItemText(parent) : CString();
    m_itemText = GetItemText(item);
    if (CDockDialog* dialog = DockDialogAbove(this)) dialog->ShowTreeItem(item);
}

IMPLEMENT_DYNCREATE(CMyListView, CListView)

BEGIN_MESSAGE_MAP(CMyListView, CListView)
ON_NOTIFY_REFLECT(NM_CLICK, OnItemClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnItemDblclk)
END_MESSAGE_MAP()

void CMyListView::OnItemClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (CDockDialog* dialog = DockDialogAbove(this); dialog && item >= 0) dialog->ShowListItem(item);
}

void CMyListView::OnItemDblclk(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (CDockDialog* dialog = DockDialogAbove(this); dialog && item >= 0) dialog->ChooseListItem(item);
}

}  // namespace symbolchooser
