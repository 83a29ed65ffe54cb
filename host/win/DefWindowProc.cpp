// The default processing of window messages.
#include "win/WinGdi.h"
#include "win/internal/ControlSupport.h"
#include "win/internal/WindowTable.h"

using namespace hostwin;

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = (CREATESTRUCTW*)lParam;
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT: w->text = lParam ? (LPCWSTR)lParam : L""; return TRUE;
        case WM_GETTEXT: return CopyOut(w->text, wParam, lParam);
        case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
        case WM_WINDOWPOSCHANGED: {
            auto* wp = (WINDOWPOS*)lParam;
            if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                SendMessageW(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                             MAKELPARAM(rc.right, rc.bottom));
            }
            if (!(wp->flags & SWP_NOMOVE) && IsWindow(hwnd)) {
                RECT in = NonClientInsets(*w);
                SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
            }
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush = w->cls->background;
            if (!brush) return 0;
            if ((ULONG_PTR)brush <= COLOR_HOTLIGHT + 1) brush = GetSysColorBrush((int)(ULONG_PTR)brush - 1);
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect((HDC)wParam, &rc, brush);
            return 1;
        }
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SETREDRAW: w->redrawOff = !wParam; return 0;
        case WM_SETICON: {
            HICON old = (HICON)GetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small");
            SetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small", (HANDLE)lParam);
            return (LRESULT)old;
        }
        case WM_GETICON: return (LRESULT)GetPropW(hwnd, wParam == ICON_BIG ? L"#icon.big" : L"#icon.small");
        case WM_NCHITTEST: return HTCLIENT;
        case WM_MOUSEACTIVATE:
            if ((w->style & WS_CHILD) && w->parent)
                if (LRESULT r = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
            return MA_ACTIVATE;
        case WM_SETCURSOR:
            if ((w->style & WS_CHILD) && w->parent && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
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
            bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
            SetTextColor((HDC)wParam, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor((HDC)wParam, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
            return (LRESULT)GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE);
        }
        case WM_PRINTCLIENT: SendMessageW(hwnd, WM_PAINT, wParam, 0); return 0;
        case WM_GETFONT: return 0;
        default: return 0;
    }
}
