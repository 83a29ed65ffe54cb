/*
 * Gives a control bar separate sizes for horizontal docking, vertical docking and floating, and
 * draws its sizing edges in the non-client area. The layout calls choose the size and let the
 * first sizing bar of a row share out the space. WM_NCCALCSIZE then decides from the bar's place
 * in the row which edges exist, and hit testing and painting both read those style bits. The edges
 * are therefore only right after the non-client area was recalculated, which each position change
 * forces.
 */
#include "symbolchooser/bars/SizingControlBar.h"

#include <algorithm>

#include "win/AfxGdi.h"

IMPLEMENT_DYNAMIC(CVOSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CVOSizingControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMsg)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMsg)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
END_MESSAGE_MAP()

CVOSizingControlBar::CVOSizingControlBar() = default;

// The CBRS bits are kept in m_dwStyle and removed from the window style, where the same bits would
// mean something else. CS_DBLCLKS is needed for double-click messages to arrive at all. The window
// starts with an empty rectangle and gets its size from the layout.
BOOL CVOSizingControlBar::CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
    LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE), nullptr);
    return CreateEx(0, className, windowName, (style & ~CBRS_ALL) | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

BOOL CVOSizingControlBar::CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL, UINT id, DWORD style)
{
    m_szHorz = m_szVert = m_szFloat = defaultSize;
    return CreateBar(windowName, parent, id, style);
}

int CVOSizingControlBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CControlBar::OnCreate(cs) == -1) return -1;
    // Creation resets this flag, so a value set before the window exists is lost.
    m_bDragShowContent = FALSE;
    return 0;
}

CSize CVOSizingControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // A stretched bar asks for practically unlimited length and only its thickness counts.
    if (stretch) return horz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);
    std::vector<CVOSizingControlBar*> row;
    const int self = CollectRowBars(row);
    if (m_pDockBar && !m_pDockBar->m_bFloating) {
        // During a mere layout query, pending shows and hides are left alone.
        if (!m_pDockBar->m_bLayoutQuery)
            for (CVOSizingControlBar* bar : row) bar->RecalcDelayShow();
        CRect layout = m_pDockBar->m_rectLayout;
        if (layout.IsRectEmpty())
            if (CFrameWnd* frame = GetDockingFrame()) frame->GetClientRect(&layout);
        // The totals differ because of the overlapping borders. In a layout 300 wide the total is
        // 302, and the lined up bars run from -2 to 302, hiding their outer borders on both sides.
        const int total = horz ? layout.Width() + 2 : layout.Height() - 2;
        // The first sizing bar of the row shares it out while the dock bar lays its rows.
        if (IsVisible() && !IsFloatingBar() && m_bParentSizing && self == 0 && ShareRowSpace(total, horz))
            LineUpRowBars();
    }
    // The flag is good for one call: CalcDynamicLayout sets it when the length is -1, and clearing
    // it keeps other size requests from sharing the row out again.
    m_bParentSizing = FALSE;
    const CSize& size = horz ? m_szHorz : m_szVert;
    const CSize& minimum = horz ? m_szMinHorz : m_szMinVert;
    return CSize(std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy));
}

CSize CVOSizingControlBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (mode & (LM_HORZDOCK | LM_VERTDOCK)) {
        // The flag must be set before the base call, since CControlBar::CalcDynamicLayout gets its
        // answer from CalcFixedLayout.
        if (length == -1) m_bParentSizing = TRUE;
        return CControlBar::CalcDynamicLayout(length, mode);
    }
    if (mode & (LM_MRUWIDTH | LM_COMMIT)) return m_szFloat;
    CDockContext* context = m_pDockContext;
    const int hit = context ? context->m_nHitTest : HTNOWHERE;
    CWnd* mini = m_pDockBar ? m_pDockBar->GetParent() : nullptr;
    if (IsFloatingBar() && context && context->m_bDragging && mini &&
        (hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)) {
        // Resizing from a corner of the mini frame: the size follows the cursor.
        CPoint p;
        GetCursorPos(&p);
        CRect frame, bar;
        mini->GetWindowRect(&frame);
        GetWindowRect(&bar);
        if (hit == HTTOPLEFT || hit == HTBOTTOMLEFT) {
            // The bar grows by the distance the cursor is outside the frame's edge. With the
            // frame's left at 100, the cursor at 80 and a bar 200 wide, the new width is 220.
            m_szFloat.cx = bar.Width() + frame.left - p.x;
            // Stops the dragged outline where the bar would reach its minimum. With the frame's
            // left at 100, a width of 200 and a minimum of 50, the left side goes no further right
            // than 250.
            context->m_rectFrameDragHorz.left = std::min(p.x, bar.right - m_szMinFloat.cx - bar.left + frame.left);
        }
        if (hit == HTTOPLEFT || hit == HTTOPRIGHT) {
            m_szFloat.cy = bar.Height() + frame.top - p.y;
            context->m_rectFrameDragHorz.top = std::min(p.y, bar.bottom - m_szMinFloat.cy - bar.top + frame.top);
        }
        if (hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) m_szFloat.cx = bar.Width() - frame.right + p.x;
        if (hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) m_szFloat.cy = bar.Height() - frame.bottom + p.y;
    } else if (mode & LM_LENGTHY) {
        m_szFloat.cy = length;
    } else {
        m_szFloat.cx = length;
    }
    // The minimum is applied last, so it holds for corner drags and for lengths passed in alike.
    m_szFloat.cx = std::max(m_szFloat.cx, m_szMinFloat.cx);
    m_szFloat.cy = std::max(m_szFloat.cy, m_szMinFloat.cy);
    return m_szFloat;
}

void CVOSizingControlBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    if (!(m_dwSCBStyle & SCBS_SIZECHILD)) return;
    // Only the first child in z-order is fitted to the client area.
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) ::MoveWindow(child, 0, 0, cx, cy, TRUE);
}

// Creating the CPaintDC validates the update region; without it Windows would keep sending
// WM_PAINT.
void CVOSizingControlBar::OnPaint()
{
    // The children cover the client area.
    CPaintDC dc(this);
}

// Shrinks the window rectangle to the client area and adds to style the edge that faces away from
// the dock bar's side of the frame. Docked at the top, a rectangle of 200 by 100 at the origin
// becomes 5, 5, 195, 95, and with shown edges the bottom moves up by edgeWidth as well. The edges
// between neighbours must already be in style.
void CalcSizingClientArea(CRect& rect, UINT dockBarId, DWORD& style, int edgeWidth)
{
    rect.left += 3;
    rect.top += 5;
    rect.right -= 3;
    rect.bottom -= 3;
    if (dockBarId != AFX_IDW_DOCKBAR_FLOAT) {
        rect.left += 2;
        rect.right -= 2;
        rect.bottom -= 2;
    }
    switch (dockBarId) {
        case AFX_IDW_DOCKBAR_TOP: style |= SCBS_EDGEBOTTOM; break;
        case AFX_IDW_DOCKBAR_LEFT: style |= SCBS_EDGERIGHT; break;
        case AFX_IDW_DOCKBAR_RIGHT: style |= SCBS_EDGELEFT; break;
        case AFX_IDW_DOCKBAR_BOTTOM: style |= SCBS_EDGETOP; break;
        default: break;
    }
    if (!(style & SCBS_SHOWEDGES)) return;
    if (style & SCBS_EDGELEFT) rect.left += edgeWidth;
    if (style & SCBS_EDGETOP) rect.top += edgeWidth;
    if (style & SCBS_EDGERIGHT) rect.right -= edgeWidth;
    if (style & SCBS_EDGEBOTTOM) rect.bottom -= edgeWidth;
}

// Turns the window rectangle into the strip of one edge and returns false when the bar does not
// have that edge. The rectangle may have been changed even then, so callers pass a copy for each
// edge. A code other than the four sides returns true with the whole rectangle.
bool SizingEdgeRect(CRect& rect, UINT hit, DWORD style, bool dockedHorizontally, bool dockedVertically, int edgeWidth)
{
    if (style & SCBS_SHOWEDGES) rect.DeflateRect(1, 1);
    switch (hit) {
        case HTLEFT:
            if (!(style & SCBS_EDGELEFT)) return false;
            rect.right = rect.left + edgeWidth;
            // In a horizontal row the side edges are shortened at both ends, which leaves the
            // corners to the top or bottom edge.
            if (dockedHorizontally) rect.DeflateRect(0, edgeWidth);
            return true;
        case HTRIGHT:
            if (!(style & SCBS_EDGERIGHT)) return false;
            rect.left = rect.right - edgeWidth;
            if (dockedHorizontally) rect.DeflateRect(0, edgeWidth);
            return true;
        case HTTOP:
            if (!(style & SCBS_EDGETOP)) return false;
            rect.bottom = rect.top + edgeWidth;
            if (dockedVertically) rect.DeflateRect(edgeWidth, 0);
            return true;
        case HTBOTTOM:
            if (!(style & SCBS_EDGEBOTTOM)) return false;
            rect.top = rect.bottom - edgeWidth;
            if (dockedVertically) rect.DeflateRect(edgeWidth, 0);
            return true;
        default: return true;
    }
}

void CVOSizingControlBar::CalcClientArea(CRect& rect, UINT dockBarId)
{
    CalcSizingClientArea(rect, dockBarId, m_dwSCBStyle, m_cxEdge);
}

UINT CVOSizingControlBar::EdgeHitCode(int index)
{
    static const UINT kCodes[] = {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM};
    return index >= 0 && index < 4 ? kCodes[index] : 0;
}

BOOL CVOSizingControlBar::EdgeRect(CRect& rect, UINT hit) const
{
    return SizingEdgeRect(rect, hit, m_dwSCBStyle, IsDockedHorizontally(), IsDockedVertically(), m_cxEdge);
}

// Tests the edges in the order of EdgeHitCode, and the first one containing the point wins. A
// floating bar reports only client area, so no edge drag starts from it.
UINT CVOSizingControlBar::EdgeHitTest(CPoint screenPoint) const
{
    if (IsFloatingBar()) return HTCLIENT;
    CRect window;
    GetWindowRect(&window);
    for (int i = 0; i < 4; ++i) {
        CRect edge = window;
        if (EdgeRect(edge, EdgeHitCode(i)) && edge.PtInRect(screenPoint)) return EdgeHitCode(i);
    }
    return HTCLIENT;
}

LRESULT CVOSizingControlBar::OnNcHitTestMsg(WPARAM, LPARAM point) { return EdgeHitTest(CPoint(point)); }

LRESULT CVOSizingControlBar::OnNcCalcSizeMsg(WPARAM, LPARAM params)
{
    auto* sizes = reinterpret_cast<NCCALCSIZE_PARAMS*>(params);
    if (!sizes) return 0;
    // Floating: the mini frame sizes from its corners too, and its dock bar no longer paints over the bar.
    if (auto* mini = dynamic_cast<CMiniFrameWnd*>(GetParentFrame()); mini && IsFloatingBar())
        if (mini->GetStyle() & MFS_4THICKFRAME) {
            mini->ModifyStyle(MFS_4THICKFRAME, 0);
            if (CWnd* parent = GetParent()) parent->ModifyStyle(0, WS_CLIPCHILDREN);
        }
    // The edge bits are rebuilt from nothing on each calculation, because a bar that moved within
    // its row may have lost a neighbour.
    m_dwSCBStyle &= ~SCBS_EDGEALL;
    if (!IsFloatingBar()) {
        // Edges between neighbours of the row: before the first none, after the last none.
        std::vector<CVOSizingControlBar*> row;
        const int self = CollectRowBars(row);
        const bool horizontal = IsDockedHorizontally() != FALSE;
        // The middle one of three bars docked at the top gets a left and a right edge here, and
        // CalcClientArea adds the bottom one.
        if (self > 0) m_dwSCBStyle |= horizontal ? SCBS_EDGELEFT : SCBS_EDGETOP;
        if (self >= 0 && self < static_cast<int>(row.size()) - 1)
            m_dwSCBStyle |= horizontal ? SCBS_EDGERIGHT : SCBS_EDGEBOTTOM;
    }
    CRect rect(sizes->rgrc[0]);
    // A bar without a dock bar ID is measured as a floating one.
    CalcClientArea(rect, m_nDockBarID ? m_nDockBarID : AFX_IDW_DOCKBAR_FLOAT);
    sizes->rgrc[0] = rect;
    return 0;
}

void CVOSizingControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_pDockBar && !IsFloatingBar() && m_pDockContext) {
        // StartDrag expects screen coordinates, while the message delivers client ones.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CControlBar::OnLButtonDown(flags, point);
}

void CVOSizingControlBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_pDockBar && !IsFloatingBar() && m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CControlBar::OnLButtonDblClk(flags, point);
}

void CVOSizingControlBar::OnWindowPosChanging(WINDOWPOS* position)
{
    // Every move recomputes the non-client area: the edges depend on the neighbours.
    position->flags |= SWP_FRAMECHANGED;
    CControlBar::OnWindowPosChanging(position);
    // The ID is taken from the current parent, so it follows the bar when it is docked elsewhere.
    if (CWnd* parent = GetParent()) m_nDockBarIDOwn = parent->GetDlgCtrlID();
    // A docked bar that is just being shown is marked to keep its size, so ShareRowSpace first
    // takes the room from its neighbours. Sharing among several bars clears the mark again.
    if (!IsFloatingBar() && (position->flags & SWP_SHOWWINDOW)) m_bKeepSize = TRUE;
}

LRESULT CVOSizingControlBar::OnSetTextMsg(WPARAM, LPARAM text)
{
    // Default stores the text in the bar's own window first; the mini frame's caption is brought
    // up to date afterwards.
    const LRESULT result = Default();
    // A floating bar's title is its mini frame's caption.
    if (m_pDockBar && IsFloatingBar())
        if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(m_pDockBar->GetParent())) {
            m_pDockBar->SetWindowText(reinterpret_cast<LPCTSTR>(text));
            mini->DelayRecalcLayout();
        }
    return result;
}

LRESULT CVOSizingControlBar::OnNcPaintMsg(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    PaintNonClient(&dc);
    return 0;
}

// Draws everything into a bitmap of the window's size and copies it in one step, which avoids
// flicker. PaintGripper adds its part last and gets the client rectangle relative to the window's
// corner.
void CVOSizingControlBar::PaintNonClient(CDC* windowDc)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // The client rectangle has to be shifted first, because the next line sets the window's own
    // corner to zero.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    CDC memory;
    memory.CreateCompatibleDC(windowDc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(windowDc, window.Width(), window.Height());
    CBitmap* old = memory.SelectObject(&picture);
    CRect rest = window;
    rest.DeflateRect(m_rectBorders.left, m_rectBorders.top, m_rectBorders.right, m_rectBorders.bottom);
    memory.FillSolidRect(rest, GetSysColor(COLOR_BTNFACE));
    if (m_dwSCBStyle & SCBS_SHOWEDGES)
        for (int i = 0; i < 4; ++i) {
            CRect edge = window;
            if (EdgeRect(edge, EdgeHitCode(i)))
                memory.Draw3dRect(edge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    PaintGripper(&memory, client);
    // Cutting the client area out of the clip region keeps the copy from painting over the child
    // windows.
    windowDc->ExcludeClipRect(client);
    windowDc->BitBlt(0, 0, window.Width(), window.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before its destructor runs, since GDI does not
    // delete a selected object.
    memory.SelectObject(old);
}

void CVOFlatButton::Paint(CDC* dc) const
{
    const CRect rect = GetRect();
    // Swapping the two colours makes the frame look sunken when pushed and raised when hot; pushed
    // wins, and otherwise there is no frame.
    if (m_bPushed)
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (m_bHot)
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CFont glyph;
    // The point size is scaled by 96 over the screen's resolution, which keeps the glyph at the
    // same pixel size. At 144 dots per inch 90 tenths become 60, and both give 12 pixels.
    glyph.CreatePointFont(MulDiv(m_glyphTenths, 96, dc->GetDeviceCaps(LOGPIXELSX)), _T("Marlett"), dc);
    CFont* oldFont = dc->SelectObject(&glyph);
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // In the Marlett font the letter r is the close symbol.
    dc->TextOut(rect.left + m_glyphOffset.x, rect.top + m_glyphOffset.y, CString(_T("r")));
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
}

void CVOFlatCaption::Paint(CDC* dc) const
{
    // The same colour on all sides gives a flat outline without depth.
    dc->Draw3dRect(m_rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    NONCLIENTMETRICSW metrics{};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    CFont font;
    font.CreateFontIndirect(&metrics.lfMessageFont);
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect text = m_rect;
    // The text starts 10 pixels from the left border and its area begins 3 below the top one.
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    text.DeflateRect(2, 2);
    text.left += 8;
    text.top += 1;
    dc->DrawText(m_text, text, DT_SINGLELINE | DT_VCENTER);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    // The old font goes back in before the local one is destroyed at the end of the method.
    dc->SelectObject(oldFont);
}
