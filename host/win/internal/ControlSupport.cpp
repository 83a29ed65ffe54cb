/*
 * Helpers that control window procedures share for notifying the parent, keeping a font and
 * painting. BeginViewPaint obtains the device context, has PrepareControlDc set its font and
 * colours, then fills the background; EndViewPaint must follow with the same given value.
 */
#include "win/internal/ControlSupport.h"

#include <algorithm>

namespace hostwin {

// Sent synchronously, so the parent's answer is the result; a control without a parent gets 0.
LRESULT NotifyCommand(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), (LPARAM)control) : 0;
}

LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code)
{
    hdr.hwndFrom = control;
    hdr.idFrom = (UINT_PTR)GetDlgCtrlID(control);
    hdr.code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr) : 0;
}

// The font is a window property, so both functions must use the same key.
HFONT ControlFont(HWND control) { return (HFONT)GetPropW(control, L"#font"); }

void SetControlFont(HWND control, HFONT font) { SetPropW(control, L"#font", font); }

HDC BeginViewPaint(HWND hwnd, PAINTSTRUCT& ps, HDC given, COLORREF background, UINT ctlColorMessage)
{
    ps = PAINTSTRUCT();
    HDC dc = given ? given : BeginPaint(hwnd, &ps);
    PrepareControlDc(hwnd, dc, ctlColorMessage);
    // A given context gets the whole picture, so it is filled regardless of the erase flag.
    if (given || ps.fErase) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH bk = CreateSolidBrush(background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background);
        FillRect(dc, &rc, bk);
        DeleteObject(bk);
    }
    SetBkMode(dc, TRANSPARENT);
    return dc;
}

void EndViewPaint(HWND hwnd, const PAINTSTRUCT& ps, HDC given)
{
    // BeginPaint ran only when no context was given.
    if (!given) EndPaint(hwnd, &ps);
}

HBRUSH PrepareControlDc(HWND control, HDC dc, UINT ctlColorMessage)
{
    if (HFONT f = ControlFont(control))
        SelectObject(dc, f);
    else
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    HWND parent = GetParent(control);
    HBRUSH brush = parent ? (HBRUSH)SendMessageW(parent, ctlColorMessage, (WPARAM)dc, (LPARAM)control) : nullptr;
    // Without a brush from the parent, default processing supplies the colours.
    if (!brush) brush = (HBRUSH)DefWindowProcW(control, ctlColorMessage, (WPARAM)dc, (LPARAM)control);
    return brush;
}

std::wstring WindowText(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    std::wstring s(n + 1, L'\0');
    GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(n);
    return s;
}

LRESULT CopyOut(const std::wstring& text, WPARAM maxCount, LPARAM buffer)
{
    auto* out = (wchar_t*)buffer;
    if (!out || maxCount == 0) return 0;
    // maxCount includes the terminator: "hello" with 4 copies "hel" and returns 3.
    size_t n = std::min<size_t>(maxCount - 1, text.size());
    std::copy_n(text.c_str(), n, out);
    out[n] = 0;
    return (LRESULT)n;
}

}  // namespace hostwin
