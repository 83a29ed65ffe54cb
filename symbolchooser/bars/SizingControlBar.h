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

class CDC;

// The close button of a gripper area: Marlett's "r", sunken while pushed, raised while hot.
class CVOFlatButton {
public:
    virtual ~CVOFlatButton() = default;
    int m_bPushed = 0;
    int m_bHot = 0;
    CPoint m_ptOrg{0, 0};  // window coordinates of the bar
    CSize m_size{13, 13};
    // Tenths of a point of the glyph at 96 dpi and its offset in the button (drawinglib's bars: 60, 3, 3).
    int m_glyphTenths = 90;
    CPoint m_glyphOffset{3, 2};
    CRect GetRect() const { return CRect(m_ptOrg, m_size); }
    void Paint(CDC* dc) const;
};

// A framed caption text in the system's message font.
class CVOFlatCaption {
public:
    virtual ~CVOFlatCaption() = default;
    CRect m_rect{0, 0, 10, 10};
    CString m_text = _T("Kestra科技");
    void Paint(CDC* dc) const;
};

// The client area left inside a bar's window rectangle at a dock side (59419 top ... 59423 floating), with
// the edge the dock side faces added to the style; shown edges take edgeWidth more.
void CalcSizingClientArea(CRect& rect, UINT dockBarId, DWORD& style, int edgeWidth);
// The strip of an edge (HTLEFT, HTRIGHT, HTTOP, HTBOTTOM) of the window rectangle; false when the bar has
// no such edge. Other codes give the whole rectangle.
bool SizingEdgeRect(CRect& rect, UINT hit, DWORD style, bool dockedHorizontally, bool dockedVertically, int edgeWidth);

class CVOSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CVOSizingControlBar)
public:
    CVOSizingControlBar();

    virtual BOOL CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style);
    virtual BOOL CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL hasGripper, UINT id, DWORD style);
    virtual void SetSizingStyle(DWORD style) { m_dwSCBStyle = style & ~SCBS_EDGEALL; }
    virtual void CalcClientArea(CRect& rect, UINT dockBarId);
    // Dragging an edge (a non-client press on it): the bar's size follows the cursor within the range the
    // row and the frame leave; without live drag an inverted tracker shows the edge until the release.
    virtual void BeginEdgeDrag(UINT hit, CPoint screenPoint);
    virtual void EndEdgeDrag();
    virtual void DragEdgeTo(CPoint screenPoint);
    virtual void DrawDragTracker();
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
    BOOL IsDraggingAlongRow() const
    {
        const bool across = m_htEdge == HTLEFT || m_htEdge == HTRIGHT;
        return across ? IsDockedHorizontally() : IsDockedVertically();
    }
    // Index 0..3: HTLEFT, HTTOP, HTRIGHT, HTBOTTOM; any other index 0.
    static UINT EdgeHitCode(int index);
    BOOL EdgeRect(CRect& rect, UINT hit) const;
    // HTCLIENT for a floating bar; else the first edge (in EdgeHitCode order) under the screen point.
    UINT EdgeHitTest(CPoint screenPoint) const;
    // The non-client area (borders, background, shown edges, the gripper) into a memory picture of the
    // window, copied onto the DC outside the client rectangle.
    void PaintNonClient(CDC* windowDc);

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
    afx_msg LRESULT OnNcHitTestMsg(WPARAM, LPARAM point);
    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM, LPARAM params);
    afx_msg LRESULT OnNcPaintMsg(WPARAM, LPARAM);
    afx_msg LRESULT OnNcLButtonDownMsg(WPARAM hit, LPARAM point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* window);
    DECLARE_MESSAGE_MAP()

private:
    // The edges the bar may be dragged by, as the non-client calculation sets them: in a row of its own
    // only the edge facing the view.
    void UpdateEdges();
    // The bars of the bar's row as the row arithmetic sees them (the bar alone: the host's dock bars keep
    // no row lists) and the bar's size along its dock side.
    CSize& DockedSize() { return IsDockedHorizontally() ? m_szHorz : m_szVert; }
};
