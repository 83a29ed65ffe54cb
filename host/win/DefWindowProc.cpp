// The default processing of window messages.
#include "win/WinGdi.h"
#include "win/internal/ControlSupport.h"
#include "win/internal/WindowTable.h"

using namespace hostwin;

namespace {

// Where a screen point falls: the client area, the caption, a sizing frame's sides and corners, the border.
// Points outside the window count as the client area, as callers probing a child's answer expect.
LRESULT NonClientHit(const Window& w, POINT p)
{
    RECT window;
    GetWindowRect(w.hwnd, &window);
    // The insets are the widths of the non-client strips on the four sides. Right and bottom edges
    // are exclusive in the tests below, as they are in PtInRect.
    const RECT in = NonClientInsets(w);
    if (!PtInRect(&window, p)) return HTCLIENT;
    if (p.x >= window.left + in.left && p.x < window.right - in.right && p.y >= window.top + in.top &&
        p.y < window.bottom - in.bottom)
        return HTCLIENT;
    if (w.style & WS_THICKFRAME) {
        const int frame = GetSystemMetrics(SM_CXFRAME);
        // Corners reach further along the edge than the frame is thick. With a frame of 4 and a
        // small caption of 17 they reach 21 pixels, so a point 2 from the left and 10 from the top
        // is HTTOPLEFT, not HTLEFT.
        const int corner = frame + GetSystemMetrics(SM_CYSMCAPTION);
        const bool left = p.x < window.left + frame, right = p.x >= window.right - frame;
        const bool top = p.y < window.top + frame, bottom = p.y >= window.bottom - frame;
        const bool nearLeft = p.x < window.left + corner, nearRight = p.x >= window.right - corner;
        const bool nearTop = p.y < window.top + corner, nearBottom = p.y >= window.bottom - corner;
        // Corners come before sides, since a point in a corner passes a side's test too.
        if ((left && nearTop) || (top && nearLeft)) return HTTOPLEFT;
        if ((right && nearTop) || (top && nearRight)) return HTTOPRIGHT;
        if ((left && nearBottom) || (bottom && nearLeft)) return HTBOTTOMLEFT;
        if ((right && nearBottom) || (bottom && nearRight)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the comparison needs both; a
    // window with a mere border has no caption. The sizing frame was tested earlier, which keeps
    // the topmost strip of a sizable window HTTOP.
    if ((w.style & WS_CAPTION) == WS_CAPTION && p.y < window.top + in.top) return HTCAPTION;
    return HTBORDER;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The record is looked up once and used by the cases below. Messages for a window without a
    // record end here with 0.
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = (CREATESTRUCTW*)lParam;
            // A name may be a small integer in place of a pointer, which must not be read as a
            // string.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT: w->text = lParam ? (LPCWSTR)lParam : L""; return TRUE;
        case WM_GETTEXT: return CopyOut(w->text, wParam, lParam);
        case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
        case WM_WINDOWPOSCHANGED: {
            auto* wp = (WINDOWPOS*)lParam;
            // A changed frame can alter the client area while the outer size stays, so it also
            // leads to WM_SIZE. The client rectangle starts at 0,0, which makes its right and
            // bottom the width and height.
            if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                SendMessageW(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                             MAKELPARAM(rc.right, rc.bottom));
            }
            // The WM_SIZE handler may have destroyed the window, and w with it, so the window is
            // checked again before w is used.
            if (!(wp->flags & SWP_NOMOVE) && IsWindow(hwnd)) {
                RECT in = NonClientInsets(*w);
                // WM_MOVE carries the client area's corner: a window at 100,50 with insets 4 and
                // 23 reports 104,73.
                SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
            }
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The empty pair validates the update region; without it the window would keep getting
            // WM_PAINT.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush = w->cls->background;
            // Zero tells the sender that the background was not erased.
            if (!brush) return 0;
            // A class may give a system colour index plus one instead of a brush: the value 6
            // stands for index 5, COLOR_WINDOW.
            if ((ULONG_PTR)brush <= COLOR_HOTLIGHT + 1) brush = GetSysColorBrush((int)(ULONG_PTR)brush - 1);
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect((HDC)wParam, &rc, brush);
            return 1;
        }
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SETREDRAW: w->redrawOff = !wParam; return 0;
        case WM_SETICON: {
            // Icons live in two window properties. Every wParam other than ICON_BIG means the
            // small one, here and in WM_GETICON, and the previous icon is returned to the caller.
            HICON old = (HICON)GetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small");
            SetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small", (HANDLE)lParam);
            return (LRESULT)old;
        }
        case WM_GETICON: return (LRESULT)GetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small");
        case WM_NCHITTEST: return NonClientHit(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCCALCSIZE: {
            auto* params = (NCCALCSIZE_PARAMS*)lParam;
            if (!params) return 0;
            // The proposed window rectangle is shrunk in place to the client rectangle. It is the
            // first member of the structure, so this also works when lParam points to a plain
            // RECT.
            const RECT in = StyleInsets(*w);
            params->rgrc[0].left += in.left;
            params->rgrc[0].top += in.top;
            params->rgrc[0].right -= in.right;
            params->rgrc[0].bottom -= in.bottom;
            return 0;
        }
        // The parent is asked first, and any nonzero answer of its own settles the activation.
        case WM_MOUSEACTIVATE:
            if ((w->style & WS_CHILD) && w->parent)
                if (LRESULT r = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
            return MA_ACTIVATE;
        case WM_SETCURSOR:
            // A parent that returns TRUE has dealt with the cursor, so the child's class cursor is
            // not set over it.
            if ((w->style & WS_CHILD) && w->parent && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        // A child passes these on to its parent, whose default processing does the same, so they
        // climb until a window handles them or the top is reached.
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            if ((w->style & WS_CHILD) && w->parent) return SendMessageW(w->parent, msg, wParam, lParam);
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            // Edit and list boxes use the window colour, the rest the button face. The text
            // background and the returned brush must match, or text would stand in boxes of
            // another shade.
            bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
            SetTextColor((HDC)wParam, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor((HDC)wParam, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
            return (LRESULT)GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE);
        }
        // The device context travels in wParam of WM_PAINT, so a control that draws into it there
        // needs no separate print code.
        case WM_PRINTCLIENT: SendMessageW(hwnd, WM_PAINT, wParam, 0); return 0;
        case WM_GETFONT: return 0;
        default: return 0;
    }
}
