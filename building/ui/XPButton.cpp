/*
 * Paints a push button entirely in owner-draw code. The mouse handlers only set m_hover and
 * m_tracking and ask for a repaint; the colours are chosen later, inside DrawItem. DrawItem must
 * store m_focus and m_pressed before it calls DrawFace and DrawInsideBorder, because both read
 * these flags instead of the item state. The pens are members built once in the constructor, while
 * the gradient brushes are rebuilt at each paint.
 */
#include "building/ui/XPButton.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXPButton, CButton)

CXPButton::CXPButton()
{
    m_outline.CreatePen(PS_INSIDEFRAME | PS_SOLID, 1, RGB(0, 0, 0));
    m_hotLeft.CreatePen(PS_INSIDEFRAME | PS_SOLID, 3, RGB(250, 196, 88));
    m_hotRight.CreatePen(PS_INSIDEFRAME | PS_SOLID, 3, RGB(251, 202, 106));
    m_hotTop.CreatePen(PS_INSIDEFRAME | PS_SOLID, 2, RGB(252, 210, 121));
    m_hotBottom.CreatePen(PS_INSIDEFRAME | PS_SOLID, 2, RGB(229, 151, 0));
    m_focusLeft.CreatePen(PS_INSIDEFRAME | PS_SOLID, 3, RGB(153, 198, 252));
    m_focusRight.CreatePen(PS_INSIDEFRAME | PS_SOLID, 3, RGB(162, 189, 252));
    m_focusTop.CreatePen(PS_INSIDEFRAME | PS_SOLID, 2, RGB(162, 201, 255));
    m_focusBottom.CreatePen(PS_INSIDEFRAME | PS_SOLID, 2, RGB(162, 201, 255));
}

CXPButton::~CXPButton() = default;

void CXPButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Owner-draw style makes Windows ask for each paint through DrawItem instead of drawing a
    // standard button.
    ModifyStyle(0, BS_OWNERDRAW);
    CRect r;
    GetClientRect(&r);
    CRgn region;
    region.CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, 5, 5);
    // Windows owns the region after this call, so it is detached; otherwise the CRgn destructor
    // would delete it.
    SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
}

void CXPButton::OnMouseMove(UINT flags, CPoint point)
{
    // One tracking request lasts until the mouse leaves, so further moves don't renew it. The 1 ms
    // hover time makes the hot look appear almost at once.
    if (!m_tracking) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 1;
        m_tracking = TrackMouseEvent(&tme) ? 1 : 0;
    }
    CButton::OnMouseMove(flags, point);
}

void CXPButton::OnMouseHover(UINT, CPoint)
{
    m_hover = 1;
    Invalidate(TRUE);
}

void CXPButton::OnMouseLeave()
{
    m_hover = 0;
    // Leaving ends the tracking request, so the flag is cleared to let the next move start
    // another.
    m_tracking = 0;
    Invalidate(FALSE);
}

// Claims the erase as done, which avoids flicker before DrawItem repaints.
BOOL CXPButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CXPButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    const int saved = dc->SaveDC();
    CString text;
    GetWindowText(text);
    text = text.Left(260);
    CRect rect(item->rcItem);
    CPen* previous = dc->SelectObject(&m_outline);
    dc->RoundRect(&rect, CPoint(5, 5));
    dc->SelectObject(previous);
    // Focus alone also selects the pressed ramp, as do the selected and default states, so
    // m_pressed doesn't mean that the button is held down.
    m_focus = m_pressed = (item->itemState & ODS_FOCUS) ? 1 : 0;
    if (item->itemState & (ODS_SELECTED | ODS_DEFAULT)) m_pressed = 1;
    rect.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    DrawFace(dc, rect);
    if (m_hover || m_focus) DrawInsideBorder(dc, rect);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    const CSize extent = dc->GetTextExtent(text);
    CPoint at(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2);
    if (item->itemState & ODS_SELECTED) at.Offset(1, 1);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_textColor);
    if (item->itemState & ODS_DISABLED)
        dc->DrawState(at, extent, text, DSS_DISABLED, TRUE, 0, static_cast<CBrush*>(nullptr));
    else
        dc->TextOut(at.x, at.y, text);
    if (oldFont) dc->SelectObject(oldFont);
    dc->RestoreDC(saved);
}

void CXPButton::DrawFace(CDC* dc, const CRect& rect)
{
    CBrush brushes[64];
    // The ramp darkens slowly: at i = 63, q3, q4 and q5 are 234, 240 and 243, so a hovered,
    // unpressed face ends at RGB(240, 240, 243).
    for (int i = 0; i < 64; ++i) {
        const int q3 = 255 - i / 3, q4 = 255 - i / 4, q5 = 255 - i / 5;
        COLORREF colour;
        if (m_hover)
            colour = m_pressed ? RGB(q4, q4, q3) : RGB(q4, q4, q5);
        else
            colour = m_pressed ? RGB(q3, q3, q4) : RGB(q3, q3, q5);
        brushes[i].CreateSolidBrush(colour);
    }
    const int h = rect.Height(), w = rect.Width();
    // Also protects the division by h below.
    if (h <= 0) return;
    for (int y = rect.top; y <= h + 2; ++y) {
        // Faces lower than 127 pixels reach indexes past the ramp on their last rows: they keep its end.
        const int index = std::min(y * 63 / h, 63);
        CRect row(rect.left, y, w + 2, y + 1);
        dc->FillRect(&row, &brushes[std::max(index, 0)]);
    }
}

void CXPButton::DrawInsideBorder(CDC* dc, const CRect& rect)
{
    // Hover wins over focus: a focused button under the mouse gets the hot pens.
    const bool hot = !m_focus || m_hover;
    CPen* left = hot ? &m_hotLeft : &m_focusLeft;
    CPen* right = hot ? &m_hotRight : &m_focusRight;
    CPen* top = hot ? &m_hotTop : &m_focusTop;
    CPen* bottom = hot ? &m_hotBottom : &m_focusBottom;
    const CPoint start = dc->GetCurrentPosition();
    CPen* previous = dc->SelectObject(left);
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.left, rect.top + 1);
    dc->SelectObject(right);
    dc->MoveTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.top);
    dc->SelectObject(top);
    dc->MoveTo(rect.left - 1, rect.top);
    dc->LineTo(rect.right - 1, rect.top);
    dc->SelectObject(bottom);
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.right - 1, rect.bottom);
    // The member pen must leave the device context before the button can destroy it.
    dc->SelectObject(previous);
    dc->MoveTo(start);
    if (!hot) dc->DrawFocusRect(&rect);
}

BEGIN_MESSAGE_MAP(CXPButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
