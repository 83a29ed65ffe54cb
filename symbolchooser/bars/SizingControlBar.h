#pragma once
// The resizable docking bar of both library panes: it keeps a size per docking state (along the top or
// bottom, along the left or right, floating), never below its minimums, and can size its first child to
// its client area. CVOFlatButton is the close button of its gripper area.
#include <vector>

#include "symbolchooser/bars/RowLayout.h"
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
    // Moves the bars of the row to their lined-up places (neighbours overlapping by two pixels).
    virtual void LineUpRowBars();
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
    // The bar's row in its dock bar's list: the first and last entries between the row breaks around the
    // bar, and the bar's own index (all -1 when it is not docked).
    void GetRowRange(int& first, int& last, int& self) const;
    // The real, visible sizing bars of the row in order; the answer is the bar's own place among them (-1
    // when absent).
    int CollectRowBars(std::vector<CVOSizingControlBar*>& bars) const;
    // Shares the row's length (total) among its bars, breaking the row where their minimums do not fit;
    // true when the row is to be lined up.
    BOOL ShareRowSpace(int total, BOOL horizontal);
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
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    afx_msg LRESULT OnSetTextMsg(WPARAM, LPARAM text);
    DECLARE_MESSAGE_MAP()

private:
    // The row's sizing bars as the row arithmetic sees them, and the bar's place among them.
    std::vector<sizingbar::RowEntry> RowEntries() const;
    int SelfInRow() const;
    // The bar's size along its dock side.
    CSize& DockedSize() { return IsDockedHorizontally() ? m_szHorz : m_szVert; }
};
