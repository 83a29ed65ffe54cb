// The static control: text, frames, pictures (bitmap or icon) and the click notifications of SS_NOTIFY.
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Draws a static control and answers its window messages. staticProc fetches the window's
// StaticState on each message, and a change of image, text, font or enabled state invalidates the
// window, so that the next WM_PAINT reaches paint. There the style type picks one branch: owner
// draw, picture, filled or framed rectangle, etched frame, or text. The image handle lives in the
// state, while the text stays with the window and is read back at paint time.
struct StaticState {
    // The handle stays the sender's: setting a new one returns the old one, and nothing here
    // deletes either.
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};

void paint(HWND hwnd, StaticState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The type is a number inside the mask, not a set of flags, so it is compared by equality.
    // SS_NOTIFY, SS_NOPREFIX and SS_CENTERIMAGE lie outside the mask and are tested as bits.
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_STATIC;
        dis.CtlID = (UINT)GetDlgCtrlID(hwnd);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        // The send is synchronous, so the structure on the stack and the paint DC stay valid until
        // the parent has finished drawing.
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
    } else if (type == SS_BITMAP || type == SS_ICON) {
        HBRUSH brush = PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
        // WM_ERASEBKGND paints nothing, so the background must be filled here, even when no image
        // is set.
        FillRect(dc, &rc, brush);
        if (s.image && type == SS_BITMAP) {
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, s.image);
            BITMAP bm;
            GetObjectW(s.image, sizeof bm, &bm);
            BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            // The bitmap is taken out of the memory DC before that is deleted, since a bitmap can
            // be selected into just one DC at a time.
            SelectObject(mem, old);
            DeleteDC(mem);
        } else if (s.image) {
            DrawIcon(dc, 0, 0, (HICON)s.image);
        }
    } else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
        static const int colours[] = {COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
        // Rectangles and frames follow in the same order of three colours. SS_GRAYFRAME is 8 and
        // SS_BLACKRECT 4, so (8 - 4) % 3 = 1 picks COLOR_BTNSHADOW, and being above SS_WHITERECT
        // it is framed, not filled.
        int c = colours[(type - SS_BLACKRECT) % 3];
        if (type <= SS_WHITERECT)
            FillRect(dc, &rc, GetSysColorBrush(c));
        else
            FrameRect(dc, &rc, GetSysColorBrush(c));
    } else if (type == SS_ETCHEDFRAME) {
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
    } else {
        HBRUSH brush = PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
        FillRect(dc, &rc, brush);
        SetBkMode(dc, TRANSPARENT);
        // Set after PrepareControlDc, so gray wins over a text colour chosen there.
        if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        std::wstring text = WindowText(hwnd);
        UINT fmt = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        fmt |= type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : 0;
        fmt |= (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) ? DT_SINGLELINE : DT_WORDBREAK;
        // DrawTextW honours DT_VCENTER just for single-line text, so word breaking has to go.
        if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        DrawTextW(dc, text.c_str(), (int)text.size(), &rc, fmt);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The lifetime helper sees the message before the state is looked up. Once it has handled
    // WM_NCDESTROY, the state must not be used any more.
    if (ControlLifetime<StaticState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    StaticState* s = ControlState<StaticState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    switch (msg) {
        case STM_SETIMAGE:
        case STM_SETICON: {
            HANDLE old = s->image;
            // STM_SETICON carries the handle in wp, while STM_SETIMAGE carries the type in wp and
            // the handle in lp.
            s->image = msg == STM_SETICON ? (HANDLE)wp : (HANDLE)lp;
            s->imageType = msg == STM_SETICON ? IMAGE_ICON : (UINT)wp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return (LRESULT)old;
        }
        case STM_GETIMAGE:
        case STM_GETICON: return (LRESULT)s->image;
        case WM_SETFONT:
            SetControlFont(hwnd, (HFONT)wp);
            if (lp) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_SETTEXT:
            DefWindowProcW(hwnd, msg, wp, lp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        // Without SS_NOTIFY the control is transparent to the mouse, and clicks go to the window
        // beneath it.
        case WM_NCHITTEST: return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_LBUTTONDOWN:
            if (style & SS_NOTIFY) NotifyCommand(hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (style & SS_NOTIFY) NotifyCommand(hwnd, STN_DBLCLK);
            return 0;
        case WM_ENABLE:
            if (style & SS_NOTIFY) NotifyCommand(hwnd, wp ? STN_ENABLE : STN_DISABLE);
            // The repaint switches the text between its normal colour and gray.
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_PAINT: paint(hwnd, *s); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

WNDPROC StaticProc() { return staticProc; }

}  // namespace hostwin
