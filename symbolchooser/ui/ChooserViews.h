#pragma once
// The chooser's folder tree and its list of block pictures. Both hand what the user does to the dock
// dialog they sit in: the tree its selection, the list its clicks and double-clicks.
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

protected:
    void OnSelChanging(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

class CMyListView : public CListView {
    DECLARE_DYNCREATE(CMyListView)
public:
    int m_tracking = 0;

protected:
    void OnItemClick(NMHDR* header, LRESULT* result);
    void OnItemDblclk(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
