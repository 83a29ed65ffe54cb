#pragma once
// The chooser's folder tree and its list of block pictures. Both hand what the user does to the dock
// dialog they sit in: the tree its selection, the list its clicks and double-clicks.
#include "win/AfxGdi.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

namespace symbolchooser {

class CDockDialog;
CDockDialog* DockDialogAbove(const CWnd* window);

class CCoolTreeCtrl : public CTreeCtrl {
public:
    CString m_parentText;  // text of the selected item's parent
    CString m_itemText;    // text of the selected item
    int m_tracking = 0;
    CBitmap m_background;
    // The picture the tree is drawn over, from the plug-in's BMP folder; 1 when it loaded.
    int LoadBackgroundBitmap(LPCTSTR fileName);

protected:
    void OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CMyListView : public CListView {
    DECLARE_DYNCREATE(CMyListView)
public:
    CMyListView();
    int m_tracking = 0;
    CBitmap m_background;  // "SHVO.bmp", at the view's top-left corner

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    void OnItemClick(NMHDR* header, LRESULT* result);
    void OnItemDblclk(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
