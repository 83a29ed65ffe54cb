#pragma once
// The library pane's one child: a flat tool bar over the frame window that arranges the folder tree, the
// list of a library drawing's blocks, the preview and the description. Enter and Esc do not close it.
#include "win/AcUiDialog.h"
#include "win/afxext.h"

class CGsPreviewCtrl;

namespace drawinglib {

class CMainFrame;
class CCoolTreeCtrl;
class CMyListView;

// A tool bar that takes its buttons' states from the dialog it sits in.
class CDlgToolBar : public CToolBar {
public:
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};

class CDockDialog : public CAcUiDialog {
public:
    // Its template, the tool bar and the tool bar's strings, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDockDialog(CWnd* parent = nullptr);
    ~CDockDialog() override;

    CString m_installRoot;
    CString m_curDrawing;  // full path of the library drawing selected in the tree, with ".dwg"
    CString m_curSection;  // its path below the library root: "\图块库\建筑图库\公建图库.dwg"
    CDlgToolBar m_toolBar;
    CMainFrame* m_pFrame = nullptr;
    CImageList m_treeImages;  // 16 by 16
    CImageList m_listImages;  // 32 by 32
    CBitmap m_treeBitmap;

    CCoolTreeCtrl* GetTree() const;
    CMyListView* GetListView() const;
    CGsPreviewCtrl* GetPreview() const;
    CWnd* GetDescription() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnToggleTree();
    afx_msg void OnUpdateToggleTree(CCmdUI* ui);
    afx_msg void OnTogglePreview();
    afx_msg void OnUpdateTogglePreview(CCmdUI* ui);
    afx_msg void OnToggleDescription();
    afx_msg void OnUpdateToggleDescription(CCmdUI* ui);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* ui);
    afx_msg void OnInsertMode();
    afx_msg void OnDeleteBlocks();
    afx_msg void OnReplaceBlocks();
    afx_msg void OnInsertBlock();
    afx_msg void OnUpdateNeedsSelection(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceFrame();
};

}  // namespace drawinglib
