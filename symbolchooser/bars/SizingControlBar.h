#pragma once
// The resizable docking bar of both library panes: it keeps a size per docking state (along the top or
// bottom, along the left or right, floating), never below its minimums, and can size its first child to
// its client area. CVOFlatButton is the close button of its gripper area.
#include "win/afxext.h"

// Sizing-style bits: the four edges the bar may be dragged by (recomputed by the bar), edges painted,
// first child sized to the client area.
#define SCBS_EDGELEFT 0x00000001
#define SCBS_EDGERIGHT 0x00000002
#define SCBS_EDGETOP 0x00000004
#define SCBS_EDGEBOTTOM 0x00000008
#define SCBS_EDGEALL 0x0000000F
#define SCBS_SHOWEDGES 0x00000010
#define SCBS_SIZECHILD 0x00000020

class CVOFlatButton {
public:
    virtual ~CVOFlatButton() = default;
    int m_bPushed = 0;
    int m_bHot = 0;
    CPoint m_ptOrg{0, 0};  // window coordinates of the bar
    CSize m_size{13, 13};
};

class CVOSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CVOSizingControlBar)
public:
    CVOSizingControlBar();

    virtual BOOL CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style);
    virtual BOOL CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL hasGripper, UINT id, DWORD style);
    virtual void SetSizingStyle(DWORD style) { m_dwSCBStyle = style & ~SCBS_EDGEALL; }
    // Draws the gripper area of the non-client area; the base bar has none.
    virtual void PaintGripper(CDC* dc, const CRect& clientRect)
    {
        (void)dc;
        (void)clientRect;
    }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override
    {
        (void)target;
        (void)disableIfNoHandler;
    }

    BOOL IsFloatingBar() const { return !IsDockedHorizontally() && !IsDockedVertically(); }
    BOOL IsDockedHorizontally() const
    {
        return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
    }
    BOOL IsDockedVertically() const
    {
        return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
    }

    DWORD m_dwSCBStyle = 0;
    int m_htEdge = 0;
    CSize m_szHorz{50, 50};
    CSize m_szVert{50, 50};
    CSize m_szFloat{50, 50};
    CSize m_szMinHorz{50, 50};
    CSize m_szMinVert{50, 50};
    CSize m_szMinFloat{50, 50};
    int m_nTrackPosMin = 0;
    int m_nTrackPosMax = 0;
    int m_nTrackPosOld = 0;
    int m_nTrackEdgeOfs = 0;
    BOOL m_bTracking = FALSE;
    BOOL m_bKeepSize = FALSE;
    BOOL m_bParentSizing = FALSE;
    BOOL m_bDragShowContent = FALSE;
    int m_nDockBarIDOwn = 0;
    int m_cxEdge = 5;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnClose() {}
    DECLARE_MESSAGE_MAP()
};
