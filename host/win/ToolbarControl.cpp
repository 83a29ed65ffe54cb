// The toolbar control: buttons with images, states and styles, clicks sent as commands to the parent,
// drop-down buttons with TBN_DROPDOWN, and its size along the parent's edge.
#include <algorithm>

#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Shows a single row of buttons from a list of TBBUTTON records and turns mouse clicks into
// messages for the parent. Positions are not stored: buttonRect computes them from the list, and
// painting, hit testing and the rectangle queries go through it, so they agree. toolbarProc
// changes the list and the states and invalidates the window to have the result drawn. A click
// spans two messages, with the pressed index and the mouse capture linking button down to button
// up.
struct ToolbarState {
    std::vector<TBBUTTON> buttons;
    // The lists belong to whoever sets them: a set message returns the previous handle, and
    // nothing here destroys one.
    HIMAGELIST images = nullptr, hot = nullptr, disabled = nullptr;
    // Size of a whole button; the image is centred in it, so the default offset is 3 pixels each
    // way.
    SIZE button{23, 22};
    SIZE bitmap{16, 15};
    DWORD exStyle = 0;
    HWND tooltip = nullptr;
    // Position in the list, not a command id; -1 while no button is held.
    int pressed = -1;
    // Running total of the images announced by TB_ADDBITMAP.
    int bitmapCount = 0;
};

const int kSeparator = 8;
// Extra width of a drop-down button while TBSTYLE_EX_DRAWDDARROWS is set; the click test measures
// the arrow zone with the same constant.
const int kDropArrow = 12;

// Adds up the widths from the left until it reaches the index. A plain button, a separator and a
// drop-down button with its arrow take 0..23, 23..31 and 31..66 at the default size. A hidden
// button takes no room, and it gets an empty rectangle, as does an index outside the list.
RECT buttonRect(ToolbarState& s, int index, DWORD exStyle)
{
    int x = 0;
    for (int i = 0; i < (int)s.buttons.size(); ++i) {
        const TBBUTTON& b = s.buttons[i];
        if (b.fsState & TBSTATE_HIDDEN) {
            if (i == index) return RECT{};
            continue;
        }
        int w = (b.fsStyle & TBSTYLE_SEP) ? kSeparator : s.button.cx;
        if ((b.fsStyle & TBSTYLE_DROPDOWN) && (exStyle & TBSTYLE_EX_DRAWDDARROWS)) w += kDropArrow;
        if (i == index) return RECT{x, 0, x + w, s.button.cy};
        x += w;
    }
    return RECT{};
}

// Maps a command id to the first button that has it, or to -1. Separators are passed over, so an
// id stored in one can't hide a real button.
int indexOf(ToolbarState& s, int id)
{
    for (int i = 0; i < (int)s.buttons.size(); ++i)
        if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && s.buttons[i].idCommand == id) return i;
    return -1;
}

int hit(ToolbarState& s, POINT p, DWORD exStyle)
{
    for (int i = 0; i < (int)s.buttons.size(); ++i) {
        RECT r = buttonRect(s, i, exStyle);
        // A hidden button has an empty rectangle, which contains no point, so it needs no test of
        // its own.
        if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && PtInRect(&r, p)) return i;
    }
    return -1;
}

void paint(HWND hwnd, ToolbarState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 0; i < (int)s.buttons.size(); ++i) {
        const TBBUTTON& b = s.buttons[i];
        RECT r = buttonRect(s, i, s.exStyle);
        if (IsRectEmpty(&r)) continue;
        if (b.fsStyle & TBSTYLE_SEP) {
            // An etched line near the middle of the gap: 3 pixels in from the left, 2 pixels short
            // at top and bottom.
            RECT line{r.left + 3, r.top + 2, r.left + 5, r.bottom - 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
            continue;
        }
        // Pressed and checked buttons look alike: both get the sunken edge.
        if (b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        // A disabled button falls back to the normal images when no list for disabled ones is set.
        HIMAGELIST list = !(b.fsState & TBSTATE_ENABLED) && s.disabled ? s.disabled : s.images;
        if (list && b.iBitmap >= 0)
            ImageList_Draw(list, b.iBitmap, dc, r.left + (s.button.cx - s.bitmap.cx) / 2,
                           r.top + (s.button.cy - s.bitmap.cy) / 2, ILD_TRANSPARENT);
    }
    EndPaint(hwnd, &ps);
}

// Stretches the bar over the parent's client width and places it at the top or bottom.
// CCS_NORESIZE or a missing parent leaves it as it is.
void autosize(HWND hwnd, ToolbarState& s)
{
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    HWND parent = GetParent(hwnd);
    if (!parent || (style & CCS_NORESIZE)) return;
    RECT pr;
    GetClientRect(parent, &pr);
    int h = s.button.cy + 4;
    // The low two bits are one number and not two flags, hence the comparison under the mask. With
    // 22-pixel buttons h is 26, so a client height of 300 puts a bottom bar at 274.
    int y = ((style & 3) == CCS_BOTTOM) ? pr.bottom - h : 0;
    if (style & CCS_NOPARENTALIGN) {
        RECT me;
        GetWindowRect(hwnd, &me);
        POINT p{me.left, me.top};
        // SetWindowPos expects parent coordinates for a child, while GetWindowRect gives screen
        // coordinates. The bar keeps its current y but still starts at x 0.
        ScreenToClient(parent, &p);
        y = p.y;
    }
    SetWindowPos(hwnd, nullptr, 0, y, pr.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK toolbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Runs before the state is looked up; after a handled WM_NCDESTROY the state must not be
    // touched.
    if (ControlLifetime<ToolbarState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ToolbarState* s = ControlState<ToolbarState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    // The count on entry; it isn't updated when a message adds or removes buttons.
    int n = (int)s->buttons.size();
    auto byId = [&](WPARAM id) { return indexOf(*s, (int)id); };
    // Sets or clears one state bit by command id and leaves the others alone. It returns FALSE for
    // an unknown id, which the messages below pass on.
    auto setFlag = [&](WPARAM id, BYTE flag, bool on) {
        int i = byId(id);
        if (i < 0) return FALSE;
        BYTE& st = s->buttons[i].fsState;
        st = on ? (st | flag) : (st & ~flag);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    };
    switch (msg) {
        case WM_CREATE:
            if (((CREATESTRUCTW*)lp)->style & TBSTYLE_TOOLTIPS)
                s->tooltip =
                    CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
            return 0;
        case WM_DESTROY:
            // Destroys the window stored last, so one handed over with TB_SETTOOLTIPS goes down
            // with the toolbar.
            if (s->tooltip) DestroyWindow(s->tooltip);
            return 0;
        case TB_BUTTONSTRUCTSIZE: return 0;
        case TB_ADDBUTTONSW:
        case TB_INSERTBUTTONW: {
            auto* b = (TBBUTTON*)lp;
            if (!b) return FALSE;
            // For TB_ADDBUTTONSW wp is the number of records at b; for an insert it is a position,
            // clamped to the list, so position 10 among 3 buttons appends. The records are copied
            // into the list.
            if (msg == TB_ADDBUTTONSW)
                s->buttons.insert(s->buttons.end(), b, b + wp);
            else
                s->buttons.insert(s->buttons.begin() + std::clamp((int)wp, 0, n), *b);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TB_DELETEBUTTON:
            if ((int)wp < 0 || (int)wp >= n) return FALSE;
            s->buttons.erase(s->buttons.begin() + wp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TB_GETBUTTON:
            if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
            *(TBBUTTON*)lp = s->buttons[wp];
            return TRUE;
        case TB_BUTTONCOUNT: return n;
        // Gives -1 for an unknown id.
        case TB_COMMANDTOINDEX: return byId(wp);
        case TB_ENABLEBUTTON: return setFlag(wp, TBSTATE_ENABLED, LOWORD(lp) != 0);
        case TB_CHECKBUTTON: return setFlag(wp, TBSTATE_CHECKED, LOWORD(lp) != 0);
        case TB_PRESSBUTTON: return setFlag(wp, TBSTATE_PRESSED, LOWORD(lp) != 0);
        case TB_HIDEBUTTON: return setFlag(wp, TBSTATE_HIDDEN, LOWORD(lp) != 0);
        case TB_ISBUTTONENABLED: {
            int i = byId(wp);
            return i >= 0 && (s->buttons[i].fsState & TBSTATE_ENABLED);
        }
        case TB_ISBUTTONCHECKED: {
            int i = byId(wp);
            return i >= 0 && (s->buttons[i].fsState & TBSTATE_CHECKED);
        }
        case TB_ISBUTTONPRESSED: {
            int i = byId(wp);
            return i >= 0 && (s->buttons[i].fsState & TBSTATE_PRESSED);
        }
        case TB_ISBUTTONHIDDEN: {
            int i = byId(wp);
            return i >= 0 && (s->buttons[i].fsState & TBSTATE_HIDDEN);
        }
        case TB_SETSTATE: {
            int i = byId(wp);
            if (i < 0) return FALSE;
            // Replaces the whole state byte, unlike the messages built on setFlag: a value without
            // TBSTATE_ENABLED disables the button.
            s->buttons[i].fsState = (BYTE)LOWORD(lp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TB_GETSTATE: {
            int i = byId(wp);
            return i < 0 ? -1 : s->buttons[i].fsState;
        }
        case TB_GETITEMRECT:
            // Takes a position, while TB_GETRECT below takes a command id. A hidden button
            // succeeds with an empty rectangle.
            if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
            *(RECT*)lp = buttonRect(*s, (int)wp, s->exStyle);
            return TRUE;
        case TB_GETRECT: {
            int i = byId(wp);
            if (i < 0 || !lp) return FALSE;
            *(RECT*)lp = buttonRect(*s, i, s->exStyle);
            return TRUE;
        }
        case TB_SETBUTTONSIZE: s->button = SIZE{LOWORD(lp), HIWORD(lp)}; return TRUE;
        case TB_SETBITMAPSIZE: s->bitmap = SIZE{LOWORD(lp), HIWORD(lp)}; return TRUE;
        case TB_GETBUTTONSIZE: return MAKELRESULT(s->button.cx, s->button.cy);
        case TB_AUTOSIZE: autosize(hwnd, *s); return 0;
        case TB_SETIMAGELIST: {
            HIMAGELIST o = s->images;
            s->images = (HIMAGELIST)lp;
            return (LRESULT)o;
        }
        case TB_GETIMAGELIST: return (LRESULT)s->images;
        case TB_SETHOTIMAGELIST: {
            HIMAGELIST o = s->hot;
            s->hot = (HIMAGELIST)lp;
            return (LRESULT)o;
        }
        case TB_GETHOTIMAGELIST: return (LRESULT)s->hot;
        case TB_SETDISABLEDIMAGELIST: {
            HIMAGELIST o = s->disabled;
            s->disabled = (HIMAGELIST)lp;
            return (LRESULT)o;
        }
        case TB_GETDISABLEDIMAGELIST: return (LRESULT)s->disabled;
        case TB_ADDBITMAP: {
            // The result is the index of the first new image: adding 10 and then 5 returns 0 and
            // then 10.
            int first = s->bitmapCount;
            s->bitmapCount += (int)wp;
            return first;
        }
        case TB_SETEXTENDEDSTYLE: {
            DWORD o = s->exStyle;
            s->exStyle = (DWORD)lp;
            // The style decides whether drop-down buttons carry the extra arrow width, so the
            // buttons after them may move.
            InvalidateRect(hwnd, nullptr, TRUE);
            return o;
        }
        case TB_GETEXTENDEDSTYLE: return s->exStyle;
        case TB_SETSTYLE: SetWindowLongPtrW(hwnd, GWL_STYLE, (LONG_PTR)lp); return 0;
        case TB_GETSTYLE: return GetWindowLongPtrW(hwnd, GWL_STYLE) & 0xFFFF;
        case TB_GETTOOLTIPS: return (LRESULT)s->tooltip;
        case TB_SETTOOLTIPS: s->tooltip = (HWND)wp; return 0;
        case WM_LBUTTONDOWN: {
            POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            int i = hit(*s, p, s->exStyle);
            if (i < 0 || !(s->buttons[i].fsState & TBSTATE_ENABLED)) return 0;
            TBBUTTON& b = s->buttons[i];
            RECT r = buttonRect(*s, i, s->exStyle);
            // With separate arrows just the last 12 pixels open the menu: for a button at 31..66
            // that is from x 54 on. Without them the whole drop-down button does.
            bool arrow = (b.fsStyle & TBSTYLE_DROPDOWN) &&
                         (!(s->exStyle & TBSTYLE_EX_DRAWDDARROWS) || p.x >= r.right - kDropArrow);
            if (arrow) {
                NMTOOLBARW nm;
                nm.iItem = b.idCommand;
                nm.tbButton = b;
                nm.rcButton = r;
                NotifyParent(hwnd, nm.hdr, TBN_DROPDOWN);
                // Returns before a press is recorded, so the release that follows sends no
                // command.
                return 0;
            }
            s->pressed = i;
            b.fsState |= TBSTATE_PRESSED;
            // With the capture the release arrives even when the mouse has left the toolbar, so
            // the button can't stay pressed.
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_LBUTTONUP: {
            int i = s->pressed;
            if (i < 0) return 0;
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure;
            // the position lives on in i.
            s->pressed = -1;
            ReleaseCapture();
            // Buttons may have been deleted while the mouse was down.
            if (i >= (int)s->buttons.size()) return 0;
            TBBUTTON& b = s->buttons[i];
            b.fsState &= ~TBSTATE_PRESSED;
            InvalidateRect(hwnd, nullptr, TRUE);
            // Letting go outside the pressed button cancels the click.
            if (hit(*s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, s->exStyle) != i) return 0;
            // TBSTYLE_CHECKGROUP includes the bit of TBSTYLE_CHECK, so it is compared in full and
            // tested first. All such buttons on the bar act as one group: the clicked one ends up
            // checked, also when it already was.
            if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
                for (auto& o : s->buttons)
                    if ((o.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) o.fsState &= ~TBSTATE_CHECKED;
                b.fsState |= TBSTATE_CHECKED;
            } else if (b.fsStyle & TBSTYLE_CHECK) {
                b.fsState ^= TBSTATE_CHECKED;
            }
            // Sent last, so the parent sees the new check state when it asks, and b is not used
            // after a handler that may change the list.
            SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(b.idCommand, BN_CLICKED), (LPARAM)hwnd);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (s->pressed >= 0 && s->pressed < (int)s->buttons.size())
                s->buttons[s->pressed].fsState &= ~TBSTATE_PRESSED;
            // Losing the capture ends the press, so a later button up finds -1 and sends nothing.
            s->pressed = -1;
            return 0;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paint(hwnd, *s); return 0;
        // Reports the background as erased, since paint fills the whole client area itself.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

WNDPROC ToolbarProc() { return toolbarProc; }

}  // namespace hostwin
