// Resizing a docked sizing bar by one of its edges, with the row arithmetic of RowLayout.
#include <cstdlib>
#include <vector>

#include "symbolchooser/bars/RowLayout.h"
#include "symbolchooser/bars/SizingControlBar.h"
#include "win/AfxGdi.h"

namespace {

// Left and right edges move along x; any other hit code is measured along y.
bool AlongX(UINT hit) { return hit == HTLEFT || hit == HTRIGHT; }

int Coordinate(UINT hit, CPoint p) { return AlongX(hit) ? p.x : p.y; }

// The bar's frame: the one it docks in.
CFrameWnd* Frame(const CControlBar& bar)
{
    return bar.GetDockingFrame() ? bar.GetDockingFrame() : bar.GetParentFrame();
}

}  // namespace

// Restates the docked sizes of the row's sizing bars as length along the row and thickness across
// it. Entries follow the order of CollectRowBars, so entry i and bar i are the same bar;
// DragEdgeTo depends on that when it writes lengths back.
std::vector<sizingbar::RowEntry> CVOSizingControlBar::RowEntries() const
{
    std::vector<CVOSizingControlBar*> bars;
    CollectRowBars(bars);
    const bool horizontal = IsDockedHorizontally() != FALSE;
    std::vector<sizingbar::RowEntry> row;
    for (const CVOSizingControlBar* bar : bars) {
        const CSize& size = horizontal ? bar->m_szHorz : bar->m_szVert;
        const CSize& minimum = horizontal ? bar->m_szMinHorz : bar->m_szMinVert;
        sizingbar::RowEntry e;
        e.length = horizontal ? size.cx : size.cy;
        e.thickness = horizontal ? size.cy : size.cx;
        e.minLength = horizontal ? minimum.cx : minimum.cy;
        e.minThickness = horizontal ? minimum.cy : minimum.cx;
        e.keepSize = bar->m_bKeepSize != FALSE;
        row.push_back(e);
    }
    return row;
}

int CVOSizingControlBar::SelfInRow() const
{
    std::vector<CVOSizingControlBar*> bars;
    return CollectRowBars(bars);
}

LRESULT CVOSizingControlBar::OnNcLButtonDownMsg(WPARAM hit, LPARAM point)
{
    // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the edges and corners.
    // The message is not passed to Default, so Windows does not start its own sizing loop beside
    // this one.
    if (!m_bTracking && !IsFloatingBar() && hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        BeginEdgeDrag(static_cast<UINT>(hit), CPoint(point));
    }
    return 0;
}

void CVOSizingControlBar::OnMouseMove(UINT, CPoint point)
{
    if (m_bTracking) {
        ClientToScreen(&point);
        DragEdgeTo(point);
    }
    // Default forwards the message with its original parameters, so converting the point to screen
    // coordinates above does not affect it.
    Default();
}

void CVOSizingControlBar::OnLButtonUp(UINT, CPoint)
{
    if (m_bTracking) EndEdgeDrag();
    Default();
}

void CVOSizingControlBar::OnRButtonDown(UINT, CPoint)
{
    if (m_bTracking) EndEdgeDrag();
    Default();
}

void CVOSizingControlBar::OnCaptureChanged(CWnd* window)
{
    // Losing the capture to another window, or to none, ends the drag; otherwise the button
    // release might not reach this bar and tracking would stay on.
    if (m_bTracking && (!window || window->m_hWnd != m_hWnd)) EndEdgeDrag();
    Default();
}

void CVOSizingControlBar::BeginEdgeDrag(UINT hit, CPoint screenPoint)
{
    SetCapture();
    // Pending painting of the bar and its children is done now, before the tracker is inverted
    // onto the screen, since later painting over it would spoil its removal.
    if (!m_bDragShowContent) RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_htEdge = static_cast<int>(hit);
    m_bTracking = TRUE;
    const int coordinate = Coordinate(hit, screenPoint);
    CRect edge;
    GetWindowRect(&edge);
    EdgeRect(edge, hit);
    // Remembers how far the cursor is from the middle of the edge, so the tracker does not jump to
    // the cursor. Pressed at 204 on an edge centred at 202, the offset is 2, and at 250 the
    // tracker is centred at 248.
    m_nTrackEdgeOfs = coordinate - (AlongX(hit) ? edge.CenterPoint().x : edge.CenterPoint().y);

    const std::vector<sizingbar::RowEntry> row = RowEntries();
    const int self = SelfInRow();
    sizingbar::DragRange range{coordinate, coordinate};
    if (self < 0) {
        // Not in a row: nothing to drag against.
    } else if (IsDraggingAlongRow()) {
        // AlongRowRange splits the row at this index. For the right edge of bar 1 of three, each
        // with 60 to spare, the index is 2: bars 0 and 1 let the edge go 120 lower, bar 2 lets it
        // go 60 higher.
        const int growing = (hit == HTBOTTOM || hit == HTRIGHT) ? self + 1 : self;
        range = sizingbar::AlongRowRange(row, growing, coordinate);
    } else {
        // The room the frame leaves its view.
        CRect free;
        // reposQuery only computes the rectangle left over by the frame's bars; no window is
        // moved.
        if (CFrameWnd* frame = Frame(*this))
            frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &free);
        const int room = IsDockedHorizontally() ? free.Height() : free.Width();
        range = sizingbar::AcrossRowRange(row, self, hit == HTTOP || hit == HTLEFT, coordinate, room);
    }
    m_nTrackPosMin = range.low;
    m_nTrackPosMax = range.high;
    // DrawDragTracker reads this position, so it must be set before the first drawing.
    m_nTrackPosOld = coordinate;
    DrawDragTracker();
}

void CVOSizingControlBar::DragEdgeTo(CPoint screenPoint)
{
    const UINT hit = static_cast<UINT>(m_htEdge);
    int coordinate = Coordinate(hit, screenPoint);
    if (coordinate < m_nTrackPosMin) coordinate = m_nTrackPosMin;
    if (coordinate > m_nTrackPosMax) coordinate = m_nTrackPosMax;
    if (coordinate == m_nTrackPosOld) return;
    // Drawing again at the old position removes the tracker, so this must come before
    // m_nTrackPosOld changes. The call at the end then shows it at the new place.
    DrawDragTracker();
    const int d = coordinate - m_nTrackPosOld;
    m_nTrackPosOld = coordinate;
    const bool horizontal = IsDockedHorizontally() != FALSE;
    CSize size = DockedSize();
    if (hit == HTLEFT) size.cx -= d;
    if (hit == HTRIGHT) size.cx += d;
    if (hit == HTTOP) size.cy -= d;
    if (hit == HTBOTTOM) size.cy += d;
    std::vector<CVOSizingControlBar*> bars;
    const int self = CollectRowBars(bars);
    if (self < 0) {
        DockedSize() = size;
    } else if (!IsDraggingAlongRow()) {
        // Across the row every bar of it takes the new thickness.
        for (CVOSizingControlBar* bar : bars) {
            CSize& other = horizontal ? bar->m_szHorz : bar->m_szVert;
            (horizontal ? other.cy : other.cx) = horizontal ? size.cy : size.cx;
        }
    } else {
        // Along the row one bar grows by the distance, its neighbours on the shrinking side give it up.
        const bool leading = hit == HTTOP || hit == HTLEFT;
        // The growing bar is the one the edge moves away from. If the left edge of bar 1 moves
        // right by 20, bar 0 grows and the space is taken from bar 1 first, then from the bars
        // after it; if it moves left, bar 1 grows and bar 0 gives first.
        int growing = self;
        if (leading && d > 0) growing = self - 1;
        if (!leading && d < 0) growing = self + 1;
        bool towardsStart = leading;
        if (growing != self) towardsStart = !towardsStart;
        std::vector<sizingbar::RowEntry> row = RowEntries();
        if (growing >= 0 && growing < static_cast<int>(row.size())) {
            sizingbar::DragAlongRow(row, growing, towardsStart, d);
            for (size_t i = 0; i < bars.size(); ++i) {
                CSize& other = horizontal ? bars[i]->m_szHorz : bars[i]->m_szVert;
                (horizontal ? other.cx : other.cy) = row[i].length;
            }
        }
    }
    DrawDragTracker();
    if (m_bDragShowContent)
        if (CFrameWnd* frame = Frame(*this)) frame->DelayRecalcLayout();
}

void CVOSizingControlBar::EndEdgeDrag()
{
    DrawDragTracker();
    // Tracking is switched off before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED. With the flag still set, OnCaptureChanged would end the drag a second
    // time and invert the tracker once more.
    m_bTracking = FALSE;
    ReleaseCapture();
    if (CFrameWnd* frame = Frame(*this)) frame->DelayRecalcLayout();
}

void CVOSizingControlBar::DrawDragTracker()
{
    if (m_bDragShowContent) return;
    CFrameWnd* frame = Frame(*this);
    if (!frame) return;
    const UINT hit = static_cast<UINT>(m_htEdge);
    CRect tracker;
    GetWindowRect(&tracker);
    if (!EdgeRect(tracker, hit)) return;
    if (!IsDraggingAlongRow()) {
        // Across the row the tracker spans the whole dock bar, less a pixel at each end.
        CRect dock;
        if (CWnd* dockBar = GetParent()) dockBar->GetWindowRect(&dock);
        if (IsDockedHorizontally()) {
            tracker.left = dock.left + 1;
            tracker.right = dock.right - 1;
        } else {
            tracker.top = dock.top + 1;
            tracker.bottom = dock.bottom - 1;
        }
    }
    // The tracker is placed from the stored position and not from the cursor, so two calls without
    // a change between them cover the same pixels.
    const int middle = m_nTrackPosOld - m_nTrackEdgeOfs;
    if (AlongX(hit))
        tracker.OffsetRect(middle - tracker.CenterPoint().x, 0);
    else
        tracker.OffsetRect(0, middle - tracker.CenterPoint().y);
    CRect frameWindow;
    frame->GetWindowRect(&frameWindow);
    // A window device context has its origin at the frame window's top left corner, so the screen
    // rectangle is shifted by that corner.
    tracker.OffsetRect(-frameWindow.left, -frameWindow.top);
    // The halftone pattern: every other pixel.
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 1, kHalftone);
    CBrush brush;
    brush.CreatePatternBrush(&pattern);
    HDC handle = ::GetDCEx(frame->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!handle) return;
    CDC dc;
    dc.Attach(handle);
    CBrush* old = dc.SelectObject(&brush);
    // PATINVERT combines the brush with the screen by exclusive or, which is why a second
    // identical call restores what was there.
    dc.PatBlt(tracker.left, tracker.top, tracker.Width(), tracker.Height(), PATINVERT);
    dc.SelectObject(old);
    ::ReleaseDC(frame->m_hWnd, dc.Detach());
}
