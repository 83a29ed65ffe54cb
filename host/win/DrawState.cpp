// DrawState for texts: the normal and the disabled (embossed) look, drawn as ordinary recorded texts.
#include <cwchar>

#include "win/WinGdi.h"
#include "win/WinUser.h"

// Draws a string plainly or, when disabled, as a highlight pass under a grey one, then puts the
// DC's text colour and background mode back.
BOOL DrawStateW(HDC dc, HBRUSH, DRAWSTATEPROC, LPARAM lData, WPARAM wData, int x, int y, int, int, UINT flags)
{
    if ((flags & 0x000F) != DST_TEXT || !lData) return FALSE;
    const LPCWSTR text = reinterpret_cast<LPCWSTR>(lData);
    const int length = wData ? int(wData) : int(std::wcslen(text));
    if (!(flags & DSS_DISABLED)) return TextOutW(dc, x, y, text, length);
    const COLORREF previous = GetTextColor(dc);
    // Transparent mode keeps the second pass from filling its background over the highlight.
    const int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    TextOutW(dc, x + 1, y + 1, text, length);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    TextOutW(dc, x, y, text, length);
    SetTextColor(dc, previous);
    SetBkMode(dc, mode);
    return TRUE;
}
