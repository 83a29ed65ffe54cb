#pragma once
// What the built-in control procedures share: their state block in the window data, notifications to
// the parent, and the colours and font a control paints with.
#include <string>

#include "win/CommCtrl.h"

namespace hostwin {

// The state of a control lives behind the first pointer of its window data, created at WM_NCCREATE and
// deleted at WM_NCDESTROY, as the system's controls keep theirs.
template <class State>
State* ControlState(HWND hwnd)
{
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

template <class State>
bool ControlLifetime(HWND hwnd, UINT msg)
{
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new State()));
        return true;
    }
    if (msg == WM_NCDESTROY) {
        delete ControlState<State>(hwnd);
        SetWindowLongPtrW(hwnd, 0, 0);
        return true;
    }
    return false;
}

// WM_COMMAND with the control's id and a notification code to its parent.
LRESULT NotifyCommand(HWND control, UINT code);
// WM_NOTIFY to the parent; hdr's sender fields are filled in.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code);
// The font set by WM_SETFONT (kept by every control) selected into a DC, with the parent's control colours.
HFONT ControlFont(HWND control);
void SetControlFont(HWND control, HFONT font);
HBRUSH PrepareControlDc(HWND control, HDC dc, UINT ctlColorMessage);
// The device context a list or tree view paints with: WM_PAINT's wParam when given (the whole picture,
// background included), else BeginPaint's; prepared as PrepareControlDc does, the client area filled with
// the background colour (CLR_DEFAULT: COLOR_WINDOW) unless the window's WM_ERASEBKGND answer said it
// painted one, the background mode transparent. EndViewPaint ends what BeginViewPaint began.
HDC BeginViewPaint(HWND hwnd, PAINTSTRUCT& ps, HDC given, COLORREF background, UINT ctlColorMessage);
void EndViewPaint(HWND hwnd, const PAINTSTRUCT& ps, HDC given);
std::wstring WindowText(HWND hwnd);
// Copies text into a caller's buffer of maxCount characters; answers the characters copied.
LRESULT CopyOut(const std::wstring& text, WPARAM maxCount, LPARAM buffer);

}  // namespace hostwin
