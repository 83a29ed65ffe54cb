/*
 * Runs a docked pane whose close button lies outside the client area and therefore has to be
 * handled through non-client messages. HitTest decides what is under the cursor and serves both
 * the mouse messages and the idle update, so clicking and highlighting agree. The idle update
 * stores the button and focus state and asks for a non-client repaint.
 */
#include "symbolchooser/bars/LibraryBarBase.h"

BEGIN_MESSAGE_MAP(CLibraryBarBase, CVOSizingControlBar)
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
ON_MESSAGE(WM_NCLBUTTONUP, OnNcLButtonUpMsg)
END_MESSAGE_MAP()

UINT CLibraryBarBase::HitTest(CPoint screenPoint) const
{
    // The sizing edges take precedence over the button. The button's rectangle is relative to the
    // window's corner and is moved to screen coordinates for the test.
    const UINT hit = EdgeHitTest(screenPoint);
    if (hit != HTCLIENT || !ShowsGripper()) return hit;
    CRect window;
    GetWindowRect(&window);
    CRect button = m_closeButton.GetRect();
    button.OffsetRect(window.TopLeft());
    return button.PtInRect(screenPoint) ? HTCLOSE : HTCLIENT;
}

LRESULT CLibraryBarBase::OnNcHitTestMsg(WPARAM, LPARAM point) { return HitTest(CPoint(point)); }

LRESULT CLibraryBarBase::OnNcLButtonUpMsg(WPARAM hit, LPARAM)
{
    // The button acts on release; the base class ignores the press, as HTCLOSE is outside its
    // range of edge codes.
    if (hit == HTCLOSE && m_pDockSite) m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    return Default();
}

void CLibraryBarBase::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (!ShowsGripper()) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    const bool over = HitTest(cursor) == HTCLOSE;
    const bool down = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    const int pushed = over && down ? 1 : 0;
    const int hot = over && !down ? 1 : 0;
    HWND focus = ::GetFocus();
    const int childFocus = focus && ::IsChild(m_hWnd, focus) ? 1 : 0;
    // Leaving when nothing changed avoids a repaint on each idle pass.
    if (pushed == m_closeButton.m_bPushed && hot == m_closeButton.m_bHot && childFocus == m_bChildHasFocus) return;
    m_closeButton.m_bPushed = pushed;
    m_closeButton.m_bHot = hot;
    m_bChildHasFocus = childFocus;
    SendMessage(WM_NCPAINT);
}

void CLibraryBarBase::OnSize(UINT type, int cx, int cy)
{
    CVOSizingControlBar::OnSize(type, cx, cy);
    CWnd& child = Child();
    if (!child.GetSafeHwnd()) return;
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    child.MoveWindow(-1, -1, window.right + ChildWidthExtra(), window.bottom + 1);
}

// A double-click does not toggle docking here: the bars stay where their frame docks them.
void CLibraryBarBase::OnLButtonDblClk(UINT, CPoint) { Default(); }
