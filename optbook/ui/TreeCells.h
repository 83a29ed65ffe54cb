#pragma once
// What the two tree-list dialogs share: the tree made over an invisible frame control, and a cell's text.
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AfxDialog.h"

// The tree (full-row select, buttons, lines, label editing) in the frame's rectangle, with its extra
// per-item data size; the caller adds the columns and the extended style.
inline void CreateTreeInFrame(CDialog& dialog, int frameId, UINT listId, int itemDataSize, CTreeListCtrl& list)
{
    CRect frame;
    dialog.GetDlgItem(frameId)->GetWindowRect(&frame);
    dialog.ScreenToClient(&frame);
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_FULLROWSELECT | TVS_HASBUTTONS | TVS_HASLINES |
                    TVS_LINESATROOT | TVS_EDITLABELS,
                frame, &dialog, listId);
    list.SendMessage(TLM_SETITEMDATASIZE, 0, itemDataSize);
}

// A cell's text as a copy; empty for a row or cell that does not exist.
inline CString CellText(const CTreeListCtrl& list, HTREEITEM row, int column)
{
    LPCTSTR text = list.GetItemText(row, column);
    return text ? CString(text) : CString();
}
