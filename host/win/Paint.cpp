// Invalidation and painting (WM_PAINT from the pump, BeginPaint/EndPaint) and the windows' scroll bars.
#include <algorithm>

#include "win/internal/GdiObjects.h"
#include "win/internal/WindowTable.h"

namespace hostwin {

// Keeps one pending update rectangle per window and turns it into WM_PAINT messages.
// InvalidateRect grows the rectangle, BeginPaint hands it to the painter and clears the pending
// flags, and PaintPendingWindows or UpdateWindow sends the message to visible windows whose
// redrawing is on. A window procedure may destroy its own window, so both look the record up again
// after sending. The scroll bar functions work on a ScrollBarState inside the same window record
// and show or hide the bar through a style bit and a frame change.
void PaintPendingWindows()
{
    for (HWND h : AllWindows()) {
        Window* w = FindWindowRecord(h);
        if (!w || !w->updatePending || w->redrawOff || !IsWindowVisible(h)) continue;
        PaintNonClient(h);
        if (!(w = FindWindowRecord(h))) continue;
        SendMessageW(h, WM_PAINT, 0, 0);
        // A procedure that never validates would be painted for ever; one WM_PAINT per request is enough.
        if ((w = FindWindowRecord(h))) w->updatePending = false;
    }
}

}  // namespace hostwin

using namespace hostwin;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // The new area is clipped to the client area and merged as a bounding box: (0,0,10,10) pending
    // plus (20,20,30,30) becomes (0,0,30,30). An area that is empty after clipping succeeds
    // without creating a request or recording the erase flag.
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT r = rect ? *rect : client;
    IntersectRect(&r, &r, &client);
    if (IsRectEmpty(&r)) return TRUE;
    if (w->updatePending)
        UnionRect(&w->update, &w->update, &r);
    else
        w->update = r;
    w->updatePending = true;
    // An erase request sticks: a later call with erase FALSE must not cancel an earlier one.
    w->erasePending = w->erasePending || erase;
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        w->updatePending = false;
        w->erasePending = false;
        return TRUE;
    }
    RECT rest;
    // SubtractRect can only cut off a strip that spans the full width or height. From
    // (0,0,100,50), validating (0,0,40,50) leaves (40,0,100,50), but validating (0,0,40,20) leaves
    // the whole rectangle pending. The erase flag is kept here.
    SubtractRect(&rest, &w->update, rect);
    w->update = rest;
    w->updatePending = !IsRectEmpty(&rest);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // Clearing updatePending leaves the old rectangle in update, so the flag decides whether an
    // empty one is reported.
    if (rect) *rect = w->updatePending ? w->update : RECT{};
    return w->updatePending;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // A hidden window, or one with redrawing off, keeps its request for later and the call still
    // returns TRUE.
    if (w->updatePending && !w->redrawOff && IsWindowVisible(hwnd)) {
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        if ((w = FindWindowRecord(hwnd))) w->updatePending = false;
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!IsWindow(hwnd)) return FALSE;
    RECT r;
    const RECT* area = rect;
    // An explicit rectangle wins over the region, and a region is reduced to its bounding box.
    // With neither, area stays null and means the whole client area.
    if (!area && region && GetRgnBox(region, &r) != ERROR) area = &r;
    auto apply = [&](HWND h, const RECT* a) {
        if (flags & RDW_INVALIDATE) InvalidateRect(h, a, (flags & RDW_ERASE) != 0);
        if (flags & RDW_VALIDATE) ValidateRect(h, a);
    };
    apply(hwnd, area);
    if (flags & RDW_ALLCHILDREN) {
        // Walks all descendants with an explicit stack. Children get a null area, because the
        // parent's rectangle is not in their coordinates.
        std::vector<HWND> stack{hwnd};
        while (!stack.empty()) {
            HWND h = stack.back();
            stack.pop_back();
            for (HWND c : FindWindowRecord(h)->children) {
                apply(c, nullptr);
                stack.push_back(c);
            }
        }
    }
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hwnd);
        // The conditional expression yields a copy of the child list, so the loop survives a paint
        // handler that adds or removes children.
        if (flags & RDW_ALLCHILDREN)
            for (HWND c : FindWindowRecord(hwnd) ? FindWindowRecord(hwnd)->children : std::vector<HWND>{})
                UpdateWindow(c);
    } else if ((flags & RDW_ERASENOW) && IsWindow(hwnd)) {
        UpdateWindow(hwnd);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT*, const RECT*)
{
    // Child records are shifted directly, without SetWindowPos; both rectangle arguments are
    // ignored.
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    for (HWND c : w->children)
        if (Window* cw = FindWindowRecord(c)) OffsetRect(&cw->rect, dx, dy);
    // The recorded model keeps no pixels on screen, so the whole client area is repainted.
    return InvalidateRect(hwnd, nullptr, TRUE);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !ps) return nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT update = w->updatePending ? w->update : RECT{};
    bool erase = w->erasePending;
    // The request is taken and cleared before WM_ERASEBKGND goes out, so code run by that message
    // does not find it still pending.
    w->updatePending = false;
    w->erasePending = false;
    HDC dc = GetDC(hwnd);
    DeviceContext* d = FindDc(dc);
    d->paint = true;
    d->paintRect = update;
    *ps = PAINTSTRUCT();
    ps->hdc = dc;
    ps->rcPaint = update;
    ps->fErase = TRUE;
    // A nonzero answer means the procedure erased the background, so fErase becomes FALSE and the
    // painter need not do it.
    if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    // Only the DC is given back; BeginPaint has already cleared the update request.
    if (!ps) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

namespace {

// SB_HORZ and SB_VERT double as indexes into the scroll array, so other values must be turned
// away. The pointer lives no longer than the window record.
ScrollBarState* bar(HWND hwnd, int which)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || (which != SB_HORZ && which != SB_VERT)) return nullptr;
    return &w->scroll[which];
}

// Shows or hides a window's scroll bar as the range asks, resizing the client area as the system does.
void showBar(HWND hwnd, int which, bool show)
{
    Window* w = FindWindowRecord(hwnd);
    DWORD bit = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // The style bit changes before SetWindowPos runs, so a size handler that asks for the same
    // state again returns here instead of recursing. The caller must have checked that the window
    // exists.
    if (((w->style & bit) != 0) == show) return;
    if (show)
        w->style |= bit;
    else
        w->style &= ~bit;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

int clampPos(const ScrollBarState& s, int pos)
{
    // The last position shows the final page: range 0..99 with page 10 gives 99 - 9 = 90. The cast
    // to int keeps page 0 from wrapping round, and a page larger than the range falls back to min.
    int maxPos = s.max - std::max<int>(0, (int)s.page - 1);
    return std::max(s.min, std::min(pos, std::max(s.min, maxPos)));
}

}  // namespace

int SetScrollInfo(HWND hwnd, int which, LPCSCROLLINFO info, BOOL)
{
    ScrollBarState* s = bar(hwnd, which);
    if (!s || !info) return 0;
    // The range is stored before the page, since the page limit is computed from the new range.
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE) s->page = std::min<UINT>(info->nPage, (UINT)std::max(0, s->max - s->min + 1));
    if (info->fMask & SIF_POS) s->pos = info->nPos;
    // Clamped even without SIF_POS, because a new range or page can leave the old position
    // outside.
    s->pos = clampPos(*s, s->pos);
    // A bar is needed while the page does not cover the range: for 0..99, page 99 needs one and
    // page 100 does not. With SIF_DISABLENOSCROLL an unneeded bar stays visible but disabled.
    bool needed = s->max > s->min && (s->page == 0 || (int)s->page <= s->max - s->min);
    bool keep = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        s->enabled = needed;
        showBar(hwnd, which, needed || keep);
    }
    return bar(hwnd, which)->pos;
}

BOOL GetScrollInfo(HWND hwnd, int which, LPSCROLLINFO info)
{
    ScrollBarState* s = bar(hwnd, which);
    if (!s || !info) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s->page;
    if (info->fMask & SIF_POS) info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int which, int pos, BOOL)
{
    ScrollBarState* s = bar(hwnd, which);
    if (!s) return 0;
    // Returns the previous position; 0 can also mean that there is no such bar.
    int old = s->pos;
    s->pos = clampPos(*s, pos);
    return old;
}

int GetScrollPos(HWND hwnd, int which)
{
    ScrollBarState* s = bar(hwnd, which);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int which, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    // The mask limits SetScrollInfo to the range fields, so the unset ones are not read. The comma
    // expression reports success whatever position comes back; a range of 0..0 hides the bar.
    return bar(hwnd, which) && (SetScrollInfo(hwnd, which, &si, redraw), TRUE);
}

BOOL ShowScrollBar(HWND hwnd, int which, BOOL show)
{
    // showBar uses the window record unchecked, so the handle is tested first. Range and enabled
    // state stay as they are.
    if (!IsWindow(hwnd)) return FALSE;
    if (which == SB_BOTH || which == SB_VERT) showBar(hwnd, SB_VERT, show);
    if (which == SB_BOTH || which == SB_HORZ) showBar(hwnd, SB_HORZ, show);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT which, UINT arrows)
{
    for (int b : {SB_HORZ, SB_VERT})
        if (which == SB_BOTH || (int)which == b)
            if (ScrollBarState* s = bar(hwnd, b)) s->enabled = arrows == ESB_ENABLE_BOTH;
    return IsWindow(hwnd);
}
