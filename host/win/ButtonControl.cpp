// The button control: push buttons, check boxes, radio buttons with their groups, group boxes, owner draw.
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// State of one button window. pushed is the pressed look and can also be set by BM_SETSTATE;
// captured marks a press begun with the mouse, and without it a button release does not count as a
// click.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool captured = false;
    HANDLE image = nullptr;
};

// Reads the type from the window style at each call instead of caching it, because BM_SETSTYLE can
// change it while the button exists.
DWORD kind(HWND hwnd) { return (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK; }
bool isRadio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool isCheck(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }

// The other automatic radio buttons of the same group: from the group's first control (WS_GROUP) to the
// control before the next group.
void uncheckGroup(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    HWND first = hwnd;
    // Walks back through the siblings to the nearest one with WS_GROUP, which may be hwnd itself.
    // If none has it, first ends up as the first sibling. With A (WS_GROUP), B, C, D (WS_GROUP)
    // and a click on C, first becomes A; the next loop then clears A and B and stops at D.
    for (HWND h = hwnd; h; h = GetWindow(h, GW_HWNDPREV)) {
        first = h;
        if (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP) break;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP)) break;
        // The type bits alone prove nothing, since a sibling of another class may use the same low
        // style bits for something else. The dialog code confirms that it really is a radio
        // button.
        if (h != hwnd && kind(h) == BS_AUTORADIOBUTTON && SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Updates the check state first and notifies last, so a parent that queries the button in its
// BN_CLICKED handler reads the new state. The plain, non-automatic types are left for the parent
// to change. An automatic three-state box runs 0, 1, 2 and back to 0.
void clicked(HWND hwnd, ButtonState& s)
{
    DWORD k = kind(hwnd);
    if (k == BS_AUTOCHECKBOX)
        SendMessageW(hwnd, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (k == BS_AUTO3STATE)
        SendMessageW(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0);
    else if (k == BS_AUTORADIOBUTTON) {
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        // Needed because BM_SETCHECK changes just the button it is sent to. That also means
        // checking a radio button by message leaves its neighbours as they are.
        uncheckGroup(hwnd);
    }
    NotifyCommand(hwnd, BN_CLICKED);
}

void paint(HWND hwnd, ButtonState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    DWORD k = style & BS_TYPEMASK;
    // The parent draws the whole button. The message is sent, not posted, because dis is a local
    // variable and the device context ends with EndPaint.
    if (k == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = (UINT)GetDlgCtrlID(hwnd);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState =
            (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | ((style & WS_DISABLED) ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
        EndPaint(hwnd, &ps);
        return;
    }
    HBRUSH brush = PrepareControlDc(hwnd, dc, WM_CTLCOLORBTN);
    // WM_ERASEBKGND does nothing for buttons, so the background has to be filled here before any
    // drawing.
    FillRect(dc, &rc, brush);
    SetBkMode(dc, TRANSPARENT);
    // Comes after PrepareControlDc so that the gray wins over a text colour chosen there.
    if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::wstring text = WindowText(hwnd);
    RECT tr = rc;
    if (k == BS_GROUPBOX) {
        RECT frame = rc;
        frame.top += 6;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        tr.left += 8;
        DrawTextW(dc, text.c_str(), (int)text.size(), &tr, DT_SINGLELINE);
    } else if (isCheck(k) || isRadio(k)) {
        // Centres a 13 pixel square vertically: with a height of 21 it spans 4 to 17. The label
        // starts at x = 17, which leaves a gap of 4 pixels.
        RECT box{0, (rc.bottom - 13) / 2, 13, (rc.bottom - 13) / 2 + 13};
        UINT state = (isRadio(k) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (s.check ? DFCS_CHECKED : 0) |
                     ((style & WS_DISABLED) ? DFCS_INACTIVE : 0) | (s.pushed ? DFCS_PUSHED : 0);
        DrawFrameControl(dc, &box, DFC_BUTTON, state);
        tr.left = 17;
        DrawTextW(dc, text.c_str(), (int)text.size(), &tr, DT_SINGLELINE | DT_VCENTER);
    } else {
        UINT state = DFCS_BUTTONPUSH | (s.pushed ? DFCS_PUSHED : 0) | ((style & WS_DISABLED) ? DFCS_INACTIVE : 0);
        DrawFrameControl(dc, &rc, DFC_BUTTON, state);
        DrawTextW(dc, text.c_str(), (int)text.size(), &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (s.focused) {
            InflateRect(&tr, -3, -3);
            DrawFocusRect(dc, &tr);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<ButtonState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ButtonState* s = ControlState<ButtonState>(hwnd);
    // Messages that arrive while the window has no button state get the default processing, since
    // the cases below dereference s.
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    DWORD k = style & BS_TYPEMASK;
    switch (msg) {
        case BM_GETCHECK: return s->check;
        case BM_SETCHECK:
            if (isCheck(k) || isRadio(k)) {
                UINT c = (UINT)wp;
                // Two-state types cannot hold the indeterminate value, so 2 sent to a plain check
                // box is stored as 1.
                if (c == BST_INDETERMINATE && k != BS_3STATE && k != BS_AUTO3STATE) c = BST_CHECKED;
                if (c != s->check) {
                    s->check = c;
                    InvalidateRect(hwnd, nullptr, FALSE);
                }
                // Checking a radio button makes it the group's tab stop, as the system does.
                if (isRadio(k) && c == BST_CHECKED) SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_TABSTOP);
            }
            return 0;
        // Combines the check value in the low two bits with flags: checked and focused gives 1 | 8
        // = 9.
        case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            s->pushed = wp != 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case BM_SETSTYLE:
            // The low 16 bits hold the button's own styles and are replaced as a whole; the WS_
            // bits above them are kept.
            SetWindowLongPtrW(hwnd, GWL_STYLE, (style & ~0xFFFF) | (wp & 0xFFFF));
            if (lp) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case BM_CLICK:
            if (!IsWindowEnabled(hwnd)) return 0;
            clicked(hwnd, *s);
            return 0;
        case BM_SETIMAGE: {
            // The replaced handle goes back to the caller, since the button deletes no images
            // itself.
            HANDLE old = s->image;
            s->image = (HANDLE)lp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return (LRESULT)old;
        }
        case BM_GETIMAGE: return (LRESULT)s->image;
        case WM_GETDLGCODE:
            if (k == BS_GROUPBOX) return DLGC_STATIC;
            // uncheckGroup relies on the DLGC_RADIOBUTTON bit to recognise its group members.
            if (isRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (k == BS_PUSHBUTTON || k == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON;
        case WM_SETFONT:
            SetControlFont(hwnd, (HFONT)wp);
            if (lp) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_SETTEXT:
            // The default procedure stores the text; the repaint is needed because paint draws the
            // caption from it.
            DefWindowProcW(hwnd, msg, wp, lp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case WM_SETFOCUS:
            s->focused = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            if (style & BS_NOTIFY) NotifyCommand(hwnd, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s->focused = false;
            s->pushed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            if (style & BS_NOTIFY) NotifyCommand(hwnd, BN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (k == BS_GROUPBOX) return 0;
            // These buttons report a double click instead of starting a press, so the release that
            // follows finds captured unset and does nothing. For other types the second click
            // counts as a normal press.
            if (msg == WM_LBUTTONDBLCLK && (isRadio(k) || k == BS_OWNERDRAW || (style & BS_NOTIFY))) {
                NotifyCommand(hwnd, BN_DOUBLECLICKED);
                return 0;
            }
            SetFocus(hwnd);
            SetCapture(hwnd);
            // Set after SetFocus and SetCapture, so that messages sent during those calls cannot
            // reset the new press.
            s->captured = true;
            s->pushed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP: {
            if (!s->captured) return 0;
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this
            // procedure.
            s->captured = false;
            s->pushed = false;
            ReleaseCapture();
            RECT rc;
            GetClientRect(hwnd, &rc);
            InvalidateRect(hwnd, nullptr, FALSE);
            // Releasing outside the button cancels the click. The coordinates are signed, as the
            // captured mouse can be left of or above the client area.
            if (PtInRect(&rc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)})) clicked(hwnd, *s);
            return 0;
        }
        // Losing the capture abandons the press: a later button release no longer clicks.
        case WM_CAPTURECHANGED:
            s->captured = false;
            s->pushed = false;
            return 0;
        case WM_KEYUP:
            if (wp == VK_SPACE && k != BS_GROUPBOX) clicked(hwnd, *s);
            return 0;
        case WM_CHAR: return 0;
        case WM_PAINT: paint(hwnd, *s); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

// buttonProc is local to the unnamed namespace, so this function hands out its address.
WNDPROC ButtonProc() { return buttonProc; }

}  // namespace hostwin
