#pragma once
// What the library panes' bars of both plug-ins share: one child fitted to the client area, a close button
// in the gripper area that hides the bar, and its idle-time tracking. Each plug-in lays out and paints its
// own gripper area.
#include "symbolchooser/bars/SizingControlBar.h"

class CLibraryBarBase : public CVOSizingControlBar {
public:
    virtual int ShowsGripper() const { return 1; }
    // Idle-time tracking of the close button (pushed, hot) and of the focus among the bar's children; the
    // gripper area is repainted when one changed.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // HTCLOSE over the close button, else the bar's own edges.
    UINT HitTest(CPoint screenPoint) const;

    CVOFlatButton m_closeButton;
    int m_bChildHasFocus = 0;

protected:
    // The child window the bar fits into its client area, and what its width gains beyond the window's.
    virtual CWnd& Child() = 0;
    virtual int ChildWidthExtra() const { return -2; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnNcHitTestMsg(WPARAM, LPARAM point);
    afx_msg LRESULT OnNcLButtonUpMsg(WPARAM hit, LPARAM);
    DECLARE_MESSAGE_MAP()
};
