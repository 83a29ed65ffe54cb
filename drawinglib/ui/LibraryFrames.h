#pragma once
// The two frames of the library pane: CMainFrame docks the tree bar at its left and shows CChildFrame in
// a one-pane splitter; CChildFrame docks the preview and description bars at its bottom and shows the
// list view in its own one-pane splitter.
#include "drawinglib/ui/LibraryBars.h"
#include "win/afxext.h"

namespace drawinglib {

class CChildFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CSplitterWnd m_splitter;
    CVOCoolBar2 m_previewBar;
    CVOCoolBar3 m_descriptionBar;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CSplitterWnd m_splitter;
    CVOCoolBar1 m_treeBar;

    CChildFrame* GetChildFrame() const;
    void ToggleTreeBar();
    int IsTreeBarShown() const;
    void TogglePreviewBar();
    int IsPreviewBarShown() const;
    void ToggleDescriptionBar();
    int IsDescriptionBarShown() const;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};

}  // namespace drawinglib
