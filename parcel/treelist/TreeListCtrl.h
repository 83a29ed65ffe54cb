#pragma once
// The class-library wrappers of the tree-list control. CTreeListCtrl keeps the class library's tree-view
// calls (insert, check state, hit test, labels) usable on it and adds the column-aware item calls;
// CMyTreeListCtrl hands the keyboard back to the drawing when the mouse leaves it (palettes).
#include "parcel/treelist/TreeList.h"
#include "win/afxcmn.h"

class CTreeListCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeListCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int InsertColumn(int column, LPCTSTR heading, int format = -1, int width = -1);
    using CTreeCtrl::SetItem;
    int SetItem(HTREEITEM item, int column, UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                UINT stateMask, LPARAM data);
    using CTreeCtrl::SetItemText;
    int SetItemText(HTREEITEM item, LPCTSTR text, int column);
    using CTreeCtrl::GetItemState;
    UINT GetItemState(HTREEITEM item, UINT stateMask, int column) const;
    using CTreeCtrl::GetItemText;
    // The control's own text of the cell, valid until that text changes; null when the call fails.
    LPCTSTR GetItemText(HTREEITEM item, int column) const;

protected:
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class CMyTreeListCtrl : public CTreeListCtrl {
    DECLARE_DYNAMIC(CMyTreeListCtrl)
public:
    int m_trackResult = 0;  // result of the last TrackMouseEvent

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
