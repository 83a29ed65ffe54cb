#pragma once
// A tree-list cell's text as a copy; empty for a row or cell that does not exist.
#include "TreeListCtrl.h"

inline CString CellText(const CTreeListCtrl& list, HTREEITEM row, int column)
{
    LPCTSTR text = list.GetItemText(row, column);
    return text ? CString(text) : CString();
}
