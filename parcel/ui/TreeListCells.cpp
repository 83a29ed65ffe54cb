/*
 * Lets dialogs address a tree-list cell by item and column, although the standard tree-view
 * structures have no column field. The column therefore travels packed into a message parameter,
 * in a borrowed structure member or in the hit-test flags, depending on the call.
 */
#include "parcel/ui/TreeListCells.h"

namespace treecells {

bool CreateOver(CTreeListCtrl& tree, CWnd* dialog, int placeholder, UINT id, DWORD style)
{
    CRect rect(0, 0, 200, 150);
    if (CWnd* frame = dialog->GetDlgItem(placeholder)) {
        frame->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while a child window is created in its parent's
        // client coordinates.
        dialog->ScreenToClient(&rect);
        frame->ShowWindow(SW_HIDE);
    }
    if (!tree.Create(style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, dialog, id)) return false;
    tree.SendMessage(TVM_SETEXTENDEDSTYLE, 0xF0000, 0xF0000);
    // Set straight after creation, while the tree has no items yet.
    tree.SendMessage(TLM_SETITEMDATASIZE, 0, 256);
    return true;
}

CString Text(const CTreeListCtrl& tree, HTREEITEM item, int column)
{
    LPCTSTR text = tree.GetItemText(item, column);
    return text ? CString(text) : CString();
}

void SetBk(CTreeListCtrl& tree, HTREEITEM item, int column, COLORREF color)
{
    tree.SendMessage(TLM_SETBKCOLOR, TLCELL(item, column), (LPARAM)color);
}

void SetImage(CTreeListCtrl& tree, HTREEITEM item, int column, int image)
{
    // The same image serves both states, so selecting a row does not change the cell's picture.
    tree.SetItem(item, column, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, image, 0, 0, 0);
}

int Image(const CTreeListCtrl& tree, HTREEITEM item, int column)
{
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TLIF_COLUMN;
    it.hItem = item;
    // With TLIF_COLUMN in the mask, cChildren carries the column to query instead of a child
    // count. A failed query gives -1.
    it.cChildren = column;
    return tree.GetItem(&it) ? it.iImage : -1;
}

void Edit(CTreeListCtrl& tree, HTREEITEM item, int column, int kind)
{
    tree.SendMessage(TVM_EDITLABELW, TLEDIT_COLUMN(column) | TLEDIT_KIND(kind), (LPARAM)item);
}

HTREEITEM CellAt(const CTreeListCtrl& tree, CPoint point, int& column, UINT* flags)
{
    TVHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = tree.HitTest(&info);
    // The column is decoded even when no item was hit, so callers must test the returned item
    // first.
    column = TLHT_COLUMN(info.flags);
    if (flags) *flags = info.flags;
    return item;
}

HTREEITEM CellUnderCursor(const CTreeListCtrl& tree, int& column, UINT* flags)
{
    CPoint point;
    GetCursorPos(&point);
    tree.ScreenToClient(&point);
    return CellAt(tree, point, column, flags);
}

int RowOf(const CTreeListCtrl& tree, HTREEITEM item)
{
    return (int)tree.SendMessage(TLM_GETROWOFITEM, 0, (LPARAM)item);
}

HTREEITEM ItemOfRow(const CTreeListCtrl& tree, int row)
{
    return (HTREEITEM)tree.SendMessage(TLM_GETITEMOFROW, 0, (LPARAM)row);
}

int TopLevelIndex(const CTreeListCtrl& tree, HTREEITEM item)
{
    int index = 0;
    // Walks the root's siblings only: the third top-level item gives 2, a nested item gives -1.
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h), ++index)
        if (h == item) return index;
    return -1;
}

}  // namespace treecells
