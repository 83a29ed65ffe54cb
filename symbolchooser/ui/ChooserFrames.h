#pragma once
// The chooser's two frames: CMainFrame docks the tree bar at its left and shows CChildFrame in a one-pane
// splitter; CChildFrame docks the preview and description bars at its bottom and shows the block list.
#include "symbolchooser/ui/ChooserBars.h"
#include "win/afxext.h"

namespace symbolchooser {

class CChildFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CSplitterWnd m_splitter;
    CVOCoolBar2 m_previewBar;
    CVOCoolBar3 m_descriptionBar;
    CMyListView* GetListView() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CSplitterWnd m_splitter;
    CVOCoolBar1 m_treeBar;

    CChildFrame* GetChildFrame() const;
    void ToggleTreeBar();
    void TogglePreviewBar();
    void ToggleDescriptionBar();
    int IsPreviewBarShown() const;
    int IsDescriptionBarShown() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
