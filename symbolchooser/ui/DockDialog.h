#pragma once
// The library chooser: a tool bar over a frame window that shows the folders and drawings of a library
// branch as a tree, the blocks of the selected drawing as pictures, the clicked block's preview and its
// description; a double-click on a picture chooses the block.
#include <vector>

#include "symbolchooser/core/LibraryTree.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CGsPreviewCtrl;

namespace symbolchooser {

class CMainFrame;
class CCoolTreeCtrl;

// A tool bar that takes its buttons' states from the dialog it sits in.
class CDlgToolBar : public CToolBar {
public:
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CDockDialog : public CAcUiDialog {
public:
    // Its template, the tool bar and the view menu, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDockDialog(CWnd* parent = nullptr);
    ~CDockDialog() override;

    int m_chosen = 0;
    CString m_caption;
    CString m_rootFolder;
    CString m_preselect;
    CString m_blockName;
    int m_firstButtonState = 0;
    CString m_drawingPath;
    CString m_installRoot;
    CDlgToolBar m_toolBar;
    CMainFrame* m_pFrame = nullptr;
    CImageList m_pictures;

    CCoolTreeCtrl* GetTree() const;
    CListCtrl* GetList() const;
    CGsPreviewCtrl* GetPreview() const;
    CWnd* GetDescription() const;

    // What the tree and the list hand up: a tree item about to be selected, a picture clicked or
    // double-clicked.
    void ShowTreeItem(HTREEITEM item);
    void ShowListItem(int item);
    void ChooseListItem(int item);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnToolBarDropDown(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
    afx_msg void OnToggleTree();
    afx_msg void OnTogglePreview();
    afx_msg void OnToggleDescription();
    afx_msg void OnViewStyle(UINT id);
    afx_msg void OnUpdateFirstButton(CCmdUI* ui);
    afx_msg void OnUpdateDisabled(CCmdUI* ui);
    afx_msg void OnUpdateEnabled(CCmdUI* ui);
    afx_msg void OnUpdatePreviewShown(CCmdUI* ui);
    afx_msg void OnUpdateDescriptionShown(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void FillLibraryTree();
    void AddNode(const LibraryNode& node, HTREEITEM parent);
    void SelectLibraryPath(const CString& path);
    void ListDrawingBlocks(const CString& drawingPath);
    bool IsColorFillItem() const;
    void PlaceFrame();

    std::vector<CString> m_comments;  // per list item
};

}  // namespace symbolchooser
