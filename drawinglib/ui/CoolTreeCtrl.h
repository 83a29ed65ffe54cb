#pragma once
// The pane's folder tree: "图块库" and "用户图库" with their folders and library drawings. Selecting a
// drawing lists its blocks in the pane's list view; the keyboard focus goes back to the drawing as soon
// as the mouse leaves the tree, and a right click does not select (the pane shows its menu).
#include "win/afxcmn.h"

namespace drawinglib {

class CDockDialog;

// Tree images: folders 0 (selected 1), drawings 3 (selected 4).
constexpr int kFolderImage = 0;
constexpr int kFolderSelectedImage = 1;
constexpr int kDrawingImage = 3;
constexpr int kDrawingSelectedImage = 4;

class CCoolTreeCtrl : public CTreeCtrl {
public:
    CString m_parentText;  // text of the last selected item's parent (empty for a top-level item)
    CString m_itemText;    // text of the last selected item
    int m_tracking = 0;
    HTREEITEM m_selected = nullptr;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CDockDialog* DockDialog() const;
};

// Builds the two top-level items from the library on disk.
void FillLibraryTree(CDockDialog& dialog);
// Adds the folder's sub-folders (recursively) and then its drawings below the item.
void ScanLibraryFolder(CTreeCtrl& tree, HTREEITEM item, const CString& folder);
// Selects, one level after the other, the items a full path below the library root names; stops at the
// first part the tree does not hold.
void SelectLibraryPath(CDockDialog& dialog, const CString& path);

}  // namespace drawinglib
