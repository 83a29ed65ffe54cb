// The smaller common controls: tab, progress bar, up-down (spin) and trackbar (slider).
#include <algorithm>

#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Implements the tab, progress bar, up-down and trackbar controls as window procedures over state
// kept per window. Tabs have a TabState, while the other three share RangeState and the clamping
// in setPos. Each procedure passes its message through ControlLifetime, fetches the state with
// ControlState, and leaves the message to DefWindowProcW if there is none. Changes that affect the
// picture invalidate the window and are drawn at the next WM_PAINT. User input goes through
// selectTab, spin or the trackbar's scroll helper, which also tell the parent.
struct Tab {
    std::wstring text;
    int image = -1;
    LPARAM param = 0;
};

// cur is -1 exactly while there are no tabs, which insertion and deletion both maintain. The
// height in itemSize sets the header strip for drawing, hit testing and TCM_ADJUSTRECT; its width
// is stored but does not affect the layout, as tabs are sized by their text.
struct TabState {
    std::vector<Tab> tabs;
    int cur = -1;
    HIMAGELIST images = nullptr;
    SIZE itemSize{60, 20};
};

// Tab positions are not stored: the widths of all tabs up to i are measured with the control's
// font and added up. A 50 pixel text gives a 62 pixel tab and a 20 pixel text the minimum of 40,
// so after a first tab of 62 the second starts at 64. An empty list gives an empty rectangle.
RECT tabRect(HWND hwnd, TabState& s, int i)
{
    HDC dc = GetDC(hwnd);
    SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
    int x = 2;
    RECT r{};
    for (int k = 0; k <= i && k < (int)s.tabs.size(); ++k) {
        SIZE sz;
        GetTextExtentPoint32W(dc, s.tabs[k].text.c_str(), (int)s.tabs[k].text.size(), &sz);
        int w = std::max<LONG>(sz.cx + 12, 40);
        r = RECT{x, 2, x + w, 2 + s.itemSize.cy};
        x += w;
    }
    ReleaseDC(hwnd, dc);
    return r;
}

void paintTabs(HWND hwnd, TabState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PrepareControlDc(hwnd, dc, WM_CTLCOLORDLG);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    // The body frame starts where the headers end, and the tabs are drawn without a bottom edge so
    // that they join it.
    RECT body{rc.left, 2 + s.itemSize.cy, rc.right, rc.bottom};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < (int)s.tabs.size(); ++i) {
        RECT r = tabRect(hwnd, s, i);
        // The selected tab is enlarged for drawing only; hit testing uses the plain rectangle from
        // tabRect.
        if (i == s.cur) InflateRect(&r, 2, 2);
        DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        DrawTextW(dc, s.tabs[i].text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    EndPaint(hwnd, &ps);
}

// Returns false only for an index out of range. True also covers a tab that was already selected
// and a change the parent refused, so a caller that must know the outcome has to read cur.
bool selectTab(HWND hwnd, TabState& s, int i, bool notify)
{
    if (i < 0 || i >= (int)s.tabs.size()) return false;
    if (i == s.cur) return true;
    NMHDR h;
    // The parent is asked before cur changes, so a refusal needs no undoing. Changes made by
    // TCM_SETCURSEL pass notify as false and send neither notification.
    if (notify && NotifyParent(hwnd, h, TCN_SELCHANGING)) return true;  // the parent refused the change
    s.cur = i;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify) NotifyParent(hwnd, h, TCN_SELCHANGE);
    return true;
}

LRESULT CALLBACK tabProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Once WM_NCDESTROY has been handled there, the state must not be fetched or used again.
    if (ControlLifetime<TabState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    TabState* s = ControlState<TabState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    int n = (int)s->tabs.size();
    switch (msg) {
        case TCM_INSERTITEMW: {
            auto* it = (TCITEMW*)lp;
            if (!it) return -1;
            Tab t;
            if ((it->mask & TCIF_TEXT) && it->pszText) t.text = it->pszText;
            if (it->mask & TCIF_IMAGE) t.image = it->iImage;
            if (it->mask & TCIF_PARAM) t.param = it->lParam;
            // An index past the end appends: 99 with three tabs inserts at 3.
            int at = std::clamp((int)wp, 0, n);
            s->tabs.insert(s->tabs.begin() + at, t);
            // The first tab becomes current without a notification. Later insertions at or before
            // the current tab move cur along, so the same tab stays selected: with cur 1,
            // inserting at 0 makes it 2.
            if (s->cur < 0)
                s->cur = 0;
            else if (at <= s->cur && n > 0)
                s->cur++;
            InvalidateRect(hwnd, nullptr, TRUE);
            return at;
        }
        case TCM_SETITEMW:
        case TCM_GETITEMW: {
            auto* it = (TCITEMW*)lp;
            // Set and get share this check, so the tab reference below is valid for both.
            if ((int)wp < 0 || (int)wp >= n || !it) return FALSE;
            Tab& t = s->tabs[wp];
            if (msg == TCM_SETITEMW) {
                if ((it->mask & TCIF_TEXT) && it->pszText) t.text = it->pszText;
                if (it->mask & TCIF_IMAGE) t.image = it->iImage;
                if (it->mask & TCIF_PARAM) t.param = it->lParam;
                InvalidateRect(hwnd, nullptr, TRUE);
            } else {
                if (it->mask & TCIF_TEXT) CopyOut(t.text, it->cchTextMax, (LPARAM)it->pszText);
                if (it->mask & TCIF_IMAGE) it->iImage = t.image;
                if (it->mask & TCIF_PARAM) it->lParam = t.param;
            }
            return TRUE;
        }
        case TCM_DELETEITEM:
            if ((int)wp < 0 || (int)wp >= n) return FALSE;
            s->tabs.erase(s->tabs.begin() + wp);
            // Keeps cur inside the list; removing the sole tab gives 0 - 1 = -1, meaning no
            // selection.
            if (s->cur >= (int)s->tabs.size()) s->cur = (int)s->tabs.size() - 1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_DELETEALLITEMS:
            s->tabs.clear();
            s->cur = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEMCOUNT: return n;
        case TCM_GETCURSEL: return s->cur;
        case TCM_SETCURSEL: {
            int old = s->cur;
            // An invalid index returns -1 and leaves the selection alone; otherwise the previous
            // index is returned.
            if ((int)wp < 0 || (int)wp >= n) return -1;
            selectTab(hwnd, *s, (int)wp, false);
            return old;
        }
        case TCM_GETCURFOCUS: return s->cur;
        // Focus and selection are the same thing in this control, so moving the focus selects the
        // tab and notifies the parent as a click does.
        case TCM_SETCURFOCUS: selectTab(hwnd, *s, (int)wp, true); return 0;
        case TCM_GETITEMRECT:
            if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
            *(RECT*)lp = tabRect(hwnd, *s, (int)wp);
            return TRUE;
        case TCM_HITTEST: {
            auto* ht = (TCHITTESTINFO*)lp;
            // The null test sits in the loop condition, so a null structure falls through to -1.
            for (int i = 0; ht && i < n; ++i) {
                RECT r = tabRect(hwnd, *s, i);
                if (PtInRect(&r, ht->pt)) {
                    ht->flags = TCHT_ONITEM;
                    return i;
                }
            }
            if (ht) ht->flags = TCHT_NOWHERE;
            return -1;
        }
        case TCM_ADJUSTRECT: {
            auto* r = (RECT*)lp;
            if (!r) return 0;
            // A nonzero wp turns a display area into the window rectangle around it, and zero does
            // the reverse. With the default height of 20, head is 22: (0,0,200,100) becomes
            // (2,26,198,98), and the other branch turns that back exactly. Both branches must
            // change together.
            int head = 2 + s->itemSize.cy;
            if (wp) {
                r->top -= head + 2;
                InflateRect(r, 2, 2);
            } else {
                r->top += head + 2;
                InflateRect(r, -2, -2);
            }
            return 0;
        }
        case TCM_SETITEMSIZE: {
            SIZE old = s->itemSize;
            s->itemSize.cx = LOWORD(lp);
            s->itemSize.cy = HIWORD(lp);
            return MAKELRESULT(old.cx, old.cy);
        }
        case TCM_SETIMAGELIST: {
            HIMAGELIST old = s->images;
            s->images = (HIMAGELIST)lp;
            return (LRESULT)old;
        }
        case TCM_GETIMAGELIST: return (LRESULT)s->images;
        case WM_LBUTTONDOWN: {
            TCHITTESTINFO ht;
            ht.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // Goes through the message rather than a direct call, so a subclass that answers
            // TCM_HITTEST also decides which tab a click selects.
            int i = (int)SendMessageW(hwnd, TCM_HITTEST, 0, (LPARAM)&ht);
            if (i >= 0) {
                selectTab(hwnd, *s, i, true);
                NMHDR h;
                // NM_CLICK comes after the selection notifications, and also when the tab was
                // already current or the change was refused.
                NotifyParent(hwnd, h, NM_CLICK);
            }
            return 0;
        }
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paintTabs(hwnd, *s); return 0;
        // Claims the background as erased, since paintTabs fills the whole client area itself and
        // a separate erase would only add flicker.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Shared by three controls that each use part of it: step belongs to the progress bar, buddy to
// the up-down control, page and line to the trackbar. lo may be greater than hi, as in a new
// up-down control, so code that needs ordered bounds must sort them. CLR_DEFAULT stands for the
// system colour.
struct RangeState {
    int lo = 0;
    int hi = 100;
    int pos = 0;
    int step = 10;
    int page = 20;
    int line = 1;
    HWND buddy = nullptr;
    COLORREF bar = CLR_DEFAULT;
    COLORREF bk = CLR_DEFAULT;
};

// Also draws the trackbar, as a bar filled from the left. The filled width is the position's share
// of the range: position 50 in 0..200 on a 120 pixel control fills 30.
void paintBar(HWND hwnd, RangeState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH bk = CreateSolidBrush(s.bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s.bk);
    FillRect(dc, &rc, bk);
    DeleteObject(bk);
    // At least 1, because MulDiv cannot divide by an empty range.
    int span = std::max(1, s.hi - s.lo);
    RECT done = rc;
    done.right = rc.left + MulDiv(rc.right - rc.left, s.pos - s.lo, span);
    HBRUSH bar = CreateSolidBrush(s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar);
    if (done.right > done.left) FillRect(dc, &done, bar);
    DeleteObject(bar);
    EndPaint(hwnd, &ps);
}

// The bounds are sorted first because std::clamp is undefined when the lower one is greater; 130
// in a range of 100 down to 0 becomes 100. It repaints only on a real change and tells nobody, so
// callers send their own notifications.
void setPos(HWND hwnd, RangeState& s, int pos)
{
    int p = std::clamp(pos, std::min(s.lo, s.hi), std::max(s.lo, s.hi));
    if (p != s.pos) {
        s.pos = p;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

LRESULT CALLBACK progressProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<RangeState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    RangeState* s = ControlState<RangeState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    // Read before the switch because the position messages answer with the value from before the
    // change.
    int old = s->pos;
    switch (msg) {
        case PBM_SETRANGE: {
            // The old range is packed as two 16-bit words, so larger bounds, which PBM_SETRANGE32
            // can set, are cut in the answer.
            LRESULT r = MAKELRESULT(s->lo, s->hi);
            s->lo = LOWORD(lp);
            s->hi = HIWORD(lp);
            // Setting the position to itself pulls it into the new range: 80 becomes 50 when the
            // range shrinks to 0..50.
            setPos(hwnd, *s, s->pos);
            return r;
        }
        case PBM_SETRANGE32: {
            LRESULT r = MAKELRESULT(s->lo, s->hi);
            s->lo = (int)wp;
            s->hi = (int)lp;
            setPos(hwnd, *s, s->pos);
            return r;
        }
        case PBM_GETRANGE:
            if (lp) {
                ((PBRANGE*)lp)->iLow = s->lo;
                ((PBRANGE*)lp)->iHigh = s->hi;
            }
            // wp chooses which limit is returned, low for nonzero and high for zero; the structure
            // is optional.
            return wp ? s->lo : s->hi;
        case PBM_SETPOS: setPos(hwnd, *s, (int)wp); return old;
        // Unlike PBM_STEPIT, this stops at the ends of the range and does not wrap.
        case PBM_DELTAPOS: setPos(hwnd, *s, s->pos + (int)wp); return old;
        case PBM_SETSTEP: {
            int o = s->step;
            s->step = (int)wp;
            return o;
        }
        case PBM_STEPIT: {
            int p = s->pos + s->step;
            // For 0..100 at 95 with step 10, p is 105 and becomes 0 + 5 = 5. Landing exactly on hi
            // does not wrap, so a full bar can be seen.
            if (p > s->hi) p = s->lo + (p - s->hi);  // the bar wraps round when it passes the end
            setPos(hwnd, *s, p);
            return old;
        }
        case PBM_GETPOS: return s->pos;
        case PBM_SETBARCOLOR: {
            COLORREF o = s->bar;
            s->bar = (COLORREF)lp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return o;
        }
        case PBM_SETBKCOLOR: {
            COLORREF o = s->bk;
            s->bk = (COLORREF)lp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return o;
        }
        case WM_PAINT: paintBar(hwnd, *s); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Copies the position to the buddy as decimal text when UDS_SETBUDDYINT is set. The flow is one
// way: text typed into the buddy is not read back here.
void syncBuddy(HWND hwnd, RangeState& s)
{
    if (s.buddy && (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_SETBUDDYINT))
        SetWindowTextW(s.buddy, std::to_wstring(s.pos).c_str());
}

// A click on an arrow: UDN_DELTAPOS may refuse or change the step; then the position moves (wrapping with
// UDS_WRAP), the buddy shows it and the parent gets the scroll message.
void spin(HWND hwnd, RangeState& s, int delta)
{
    NMUPDOWN nm;
    nm.iPos = s.pos;
    // A positive delta is the up arrow and always moves towards hi. In the initial range of 100
    // down to 0 this turns +1 into -1, so up lowers the number.
    nm.iDelta = s.lo <= s.hi ? delta : -delta;
    if (NotifyParent(hwnd, nm.hdr, UDN_DELTAPOS)) return;
    int lo = std::min(s.lo, s.hi), hi = std::max(s.lo, s.hi);
    // Uses the step from the structure, not the argument, because the parent may have changed it
    // while handling UDN_DELTAPOS.
    int p = s.pos + nm.iDelta;
    // Wrapping jumps to the opposite end: in 0..10, 10 + 1 gives 0 and 0 - 1 gives 10. Without
    // UDS_WRAP, setPos stops the value at the end.
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_WRAP) p = p > hi ? lo : p < lo ? hi : p;
    setPos(hwnd, s, p);
    syncBuddy(hwnd, s);
    bool horz = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) != 0;
    // Sent after the buddy is updated, so a handler that reads its text sees the new value. The
    // message carries the position in 16 bits; a parent with a larger range has to ask with
    // UDM_GETPOS32.
    SendMessageW(GetParent(hwnd), horz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.pos), (LPARAM)hwnd);
    SendMessageW(GetParent(hwnd), horz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, s.pos), (LPARAM)hwnd);
}

LRESULT CALLBACK upDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Creation is handled apart because the state exists only after ControlLifetime has run, and
    // the initial range differs from the RangeState defaults. The answer must be TRUE, or the
    // window would not be created.
    if (msg == WM_NCCREATE) {
        ControlLifetime<RangeState>(hwnd, msg);
        RangeState* s = ControlState<RangeState>(hwnd);
        s->lo = 100;  // the control's initial range runs from 100 down to 0
        s->hi = 0;
        s->pos = 0;
        // The automatic buddy is the previous sibling in z-order, so the buddy control has to
        // exist before this one.
        if (((CREATESTRUCTW*)lp)->style & UDS_AUTOBUDDY) s->buddy = GetWindow(hwnd, GW_HWNDPREV);
        return TRUE;
    }
    if (ControlLifetime<RangeState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    RangeState* s = ControlState<RangeState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case UDM_SETRANGE:
            // The upper limit is in the low word, the opposite of the progress bar and trackbar
            // messages: MAKELPARAM(100, 0) gives lo 0 and hi 100. The short casts keep negative
            // limits negative.
            s->lo = (short)HIWORD(lp);
            s->hi = (short)LOWORD(lp);
            return 0;
        case UDM_SETRANGE32:
            s->lo = (int)wp;
            s->hi = (int)lp;
            return 0;
        case UDM_GETRANGE: return MAKELRESULT(s->hi, s->lo);
        case UDM_GETRANGE32:
            if (wp) *(int*)wp = s->lo;
            if (lp) *(int*)lp = s->hi;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = s->pos;
            // UDM_SETPOS carries a signed 16-bit value and UDM_SETPOS32 a full int; both are
            // clamped before the buddy is updated.
            setPos(hwnd, *s, msg == UDM_SETPOS ? (short)LOWORD(lp) : (int)lp);
            syncBuddy(hwnd, *s);
            return old;
        }
        // The zero high word tells the caller that the position is valid, as FALSE does for
        // UDM_GETPOS32.
        case UDM_GETPOS: return MAKELRESULT(s->pos, 0);
        case UDM_GETPOS32:
            if (wp) *(BOOL*)wp = FALSE;
            return s->pos;
        case UDM_SETBUDDY: {
            HWND old = s->buddy;
            s->buddy = (HWND)wp;
            return (LRESULT)old;
        }
        case UDM_GETBUDDY: return (LRESULT)s->buddy;
        // Numbers are shown in decimal only, so the request changes nothing and 10 is reported as
        // the previous base.
        case UDM_SETBASE: return 10;
        case WM_LBUTTONDOWN: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            bool horz = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) != 0;
            // The up arrow is the right half of a horizontal control and the top half of a
            // vertical one.
            bool up = horz ? GET_X_LPARAM(lp) >= rc.right / 2 : GET_Y_LPARAM(lp) < rc.bottom / 2;
            spin(hwnd, *s, up ? 1 : -1);
            return 0;
        }
        case WM_KEYDOWN:
            if (wp == VK_UP || wp == VK_DOWN) spin(hwnd, *s, wp == VK_UP ? 1 : -1);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT rc;
            GetClientRect(hwnd, &rc);
            RECT up{0, 0, rc.right, rc.bottom / 2}, down{0, rc.bottom / 2, rc.right, rc.bottom};
            DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
            DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

LRESULT CALLBACK trackbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<RangeState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    RangeState* s = ControlState<RangeState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    bool vert = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_VERT) != 0;
    // Reads the position at the time of the call, so it must run after setPos. The parent gets it
    // in the high word, limited to 16 bits.
    auto scroll = [&](UINT code) {
        SendMessageW(GetParent(hwnd), vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, s->pos), (LPARAM)hwnd);
    };
    switch (msg) {
        case TBM_GETPOS: return s->pos;
        case TBM_SETPOS: setPos(hwnd, *s, (int)lp); return 0;
        case TBM_SETRANGE:
            // Here the low word is the minimum. The signed casts allow negative ranges, and the
            // position is then pulled into the new range.
            s->lo = (short)LOWORD(lp);
            s->hi = (short)HIWORD(lp);
            setPos(hwnd, *s, s->pos);
            return 0;
        case TBM_SETRANGEMIN:
            s->lo = (int)lp;
            setPos(hwnd, *s, s->pos);
            return 0;
        case TBM_SETRANGEMAX:
            s->hi = (int)lp;
            setPos(hwnd, *s, s->pos);
            return 0;
        case TBM_GETRANGEMIN: return s->lo;
        case TBM_GETRANGEMAX: return s->hi;
        case TBM_SETPAGESIZE: {
            int o = s->page;
            s->page = (int)lp;
            return o;
        }
        case TBM_GETPAGESIZE: return s->page;
        case TBM_SETLINESIZE: {
            int o = s->line;
            s->line = (int)lp;
            return o;
        }
        // Accepted without effect, as no tick marks are drawn.
        case TBM_SETTICFREQ: return 0;
        case WM_KEYDOWN: {
            int p = s->pos;
            UINT code;
            switch (wp) {
                case VK_LEFT:
                case VK_UP:
                    p -= s->line;
                    code = TB_LINEUP;
                    break;
                case VK_RIGHT:
                case VK_DOWN:
                    p += s->line;
                    code = TB_LINEDOWN;
                    break;
                case VK_PRIOR:
                    p -= s->page;
                    code = TB_PAGEUP;
                    break;
                case VK_NEXT:
                    p += s->page;
                    code = TB_PAGEDOWN;
                    break;
                case VK_HOME:
                    p = s->lo;
                    code = TB_TOP;
                    break;
                case VK_END:
                    p = s->hi;
                    code = TB_BOTTOM;
                    break;
                // Other keys return before code is read, since it has no value for them.
                default: return 0;
            }
            // setPos does the limiting, so the steps above may overshoot: 95 plus a page of 20
            // ends at 100 in 0..100. The parent is told even if the position did not move, first
            // with the key's code and then with TB_ENDTRACK.
            setPos(hwnd, *s, p);
            scroll(code);
            scroll(TB_ENDTRACK);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            // A click puts the thumb where the mouse is (the model has no thumb to drag).
            RECT rc;
            GetClientRect(hwnd, &rc);
            // At least 1, so a control with no size does not make MulDiv divide by zero.
            int extent = std::max<LONG>(1, vert ? rc.bottom : rc.right);
            int at = vert ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
            SetFocus(hwnd);
            // Scales the click to the range: x 50 on a 200 pixel control with range 0..100 gives
            // 25.
            setPos(hwnd, *s, s->lo + MulDiv(at, s->hi - s->lo, extent));
            scroll(TB_THUMBPOSITION);
            scroll(TB_ENDTRACK);
            return 0;
        }
        // Without this answer a dialog would use the arrow keys to move the focus, and WM_KEYDOWN
        // would not receive them.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_PAINT: paintBar(hwnd, *s); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

// The procedures are local to this file; these accessors let other files get their addresses.
WNDPROC TabProc() { return tabProc; }
WNDPROC ProgressProc() { return progressProc; }
WNDPROC UpDownProc() { return upDownProc; }
WNDPROC TrackbarProc() { return trackbarProc; }

// Selects a tab as a user would, so the parent gets both selection notifications and may refuse,
// but no NM_CLICK is sent. The window must be a tab control, since its state is read as a
// TabState.
bool UserSelectTab(HWND hwnd, int index)
{
    TabState* s = ControlState<TabState>(hwnd);
    return s && selectTab(hwnd, *s, index, true);
}

}  // namespace hostwin
