#pragma once
// The chooser's three sizing bars: the folder tree, the block preview and the block description. Each
// fills its client area with its one child and shows a framed caption with a close button above it,
// docked or floating.
#include "symbolchooser/bars/SizingControlBar.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "symbolchooser/ui/ChooserViews.h"
#include "win/afxcmn.h"

namespace symbolchooser {

// What the three bars share: the caption, the close button and its tracking.
class CChooserBar : public CVOSizingControlBar {
public:
    CChooserBar();
    virtual int ShowsGripper() const { return 1; }
    void CalcClientArea(CRect& rect, UINT dockBarId) override;
    void PaintGripper(CDC* dc, const CRect& clientRect) override;
    // Idle-time tracking of the close button (pushed, hot) and of the focus among the bar's children;
    // the caption area is repainted when one changed.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // HTCLOSE over the close button, else the bar's own edges.
    UINT HitTest(CPoint screenPoint) const;

    CVOFlatButton m_closeButton;
    CVOFlatCaption m_caption;
    int m_nGripperSize = 17;
    int m_bChildHasFocus = 0;

protected:
    // Creates the child with the plug-in's resources current, then takes the bar's title as caption.
    int CreateChild(LPCREATESTRUCT cs);
    virtual BOOL MakeChild() = 0;
    virtual CWnd& Child() = 0;
    virtual int ChildWidthExtra() const { return -2; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnNcHitTestMsg(WPARAM, LPARAM point);
    afx_msg LRESULT OnNcLButtonUpMsg(WPARAM hit, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar1 : public CChooserBar {
public:
    CCoolTreeCtrl m_tree;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_tree; }
    int ChildWidthExtra() const override { return 1; }
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar2 : public CChooserBar {
public:
    CGsPreviewCtrl m_preview{true};
    int m_nShowCmd = SW_SHOWNORMAL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_preview; }
    DECLARE_MESSAGE_MAP()
};

class CVOCoolBar3 : public CChooserBar {
public:
    CEdit m_description;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { return CreateChild(cs); }
    BOOL MakeChild() override;
    CWnd& Child() override { return m_description; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace symbolchooser
