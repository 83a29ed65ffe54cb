#pragma once
// Cell-level calls on a tree-list control that the settings dialogs share.
#include "parcel/treelist/TreeListCtrl.h"

namespace treecells {

// Creates the control over a placeholder control of the dialog (which is hidden), with the extended
// style bits 0xF0000 and 256 bytes of data per item.
bool CreateOver(CTreeListCtrl& tree, CWnd* dialog, int placeholder, UINT id, DWORD style);
CString Text(const CTreeListCtrl& tree, HTREEITEM item, int column);
void SetBk(CTreeListCtrl& tree, HTREEITEM item, int column, COLORREF color);
void SetImage(CTreeListCtrl& tree, HTREEITEM item, int column, int image);
int Image(const CTreeListCtrl& tree, HTREEITEM item, int column);
// Starts in-place editing of a cell (kind 0: edit field).
void Edit(CTreeListCtrl& tree, HTREEITEM item, int column, int kind = 0);
// The cell under a client point; null when none.
HTREEITEM CellAt(const CTreeListCtrl& tree, CPoint point, int& column, UINT* flags = nullptr);
// The cell under the cursor (for the mouse notifications, which carry no position).
HTREEITEM CellUnderCursor(const CTreeListCtrl& tree, int& column, UINT* flags = nullptr);
int RowOf(const CTreeListCtrl& tree, HTREEITEM item);
HTREEITEM ItemOfRow(const CTreeListCtrl& tree, int row);
// The top-level items in order.
int TopLevelIndex(const CTreeListCtrl& tree, HTREEITEM item);

}  // namespace treecells
