// Fixed system metrics, colours and parameters, so that layouts and paints are the same on every machine.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "win/WinGdi.h"
#include "win/internal/GdiObjects.h"

// Answers queries for metrics, colours and system parameters from constants, and supplies MulDiv
// and the rectangle helpers. The brush function builds on the colour table and keeps its brushes
// between calls, which is the one piece of state here. The rectangle functions build on each
// other: intersection relies on the emptiness test, and subtraction relies on intersection. They
// share one convention, that right and bottom lie just outside the rectangle.
int GetSystemMetrics(int index)
{
    switch (index) {
        case SM_CXSCREEN: return 1920;
        case SM_CYSCREEN: return 1080;
        case SM_CXFULLSCREEN: return 1920;
        case SM_CYFULLSCREEN: return 1017;
        // The maximized size is the work area of SPI_GETWORKAREA, 1920 by 1040, plus 16 in each
        // direction. Change these values together.
        case SM_CXMAXIMIZED: return 1936;
        case SM_CYMAXIMIZED: return 1056;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL: return 17;
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 17;
        case SM_CYCAPTION: return 19;
        case SM_CYSMCAPTION: return 15;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYMENU: return 19;
        case SM_CXMIN: return 112;
        case SM_CYMIN: return 27;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXDRAG:
        case SM_CYDRAG: return 4;
        // An index not listed gives 0, which a caller can't tell from a metric that is really 0.
        default: return 0;
    }
}

DWORD GetSysColor(int index)
{
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(200, 200, 200);
        case COLOR_BACKGROUND: return RGB(0, 0, 0);
        case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION: return RGB(191, 205, 219);
        case COLOR_MENU: return RGB(240, 240, 240);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
        case COLOR_MENUTEXT: return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
        case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
        case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
        case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
        case COLOR_HIGHLIGHT: return RGB(51, 153, 255);
        case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(240, 240, 240);
        case COLOR_BTNSHADOW: return RGB(160, 160, 160);
        case COLOR_GRAYTEXT: return RGB(109, 109, 109);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
        case COLOR_3DLIGHT: return RGB(227, 227, 227);
        case COLOR_INFOTEXT: return RGB(0, 0, 0);
        case COLOR_INFOBK: return RGB(255, 255, 225);
        case COLOR_HOTLIGHT: return RGB(0, 102, 204);
        // An unknown index gives 0, the same value as black.
        default: return 0;
    }
}

HBRUSH GetSysColorBrush(int index)
{
    // One brush per colour for the whole session; DeleteObject leaves stock objects alone.
    static HBRUSH brushes[COLOR_HOTLIGHT + 1] = {};
    // The table ends at COLOR_HOTLIGHT, so a higher colour index needs a larger table as well as a
    // new case in GetSysColor. An index in range that GetSysColor doesn't list yields a black
    // brush.
    if (index < 0 || index > COLOR_HOTLIGHT) return nullptr;
    // Made on first request; later calls return the same handle.
    if (!brushes[index]) brushes[index] = (HBRUSH)win::MakeStockObject(CreateSolidBrush(GetSysColor(index)));
    return brushes[index];
}

// Each action handled here needs a data pointer and returns FALSE without one. An unknown action
// returns FALSE and writes nothing.
BOOL SystemParametersInfoW(UINT action, UINT param, LPVOID data, UINT)
{
    switch (action) {
        case SPI_GETICONTITLELOGFONT:
            if (!data) return FALSE;
            *(LOGFONTW*)data = hostwin::DefaultGuiFont();
            return TRUE;
        case SPI_GETNONCLIENTMETRICS: {
            auto* out = (NONCLIENTMETRICSW*)data;
            if (!out) return FALSE;
            // Callers pass the platform's sizes (500 without the padded border, 504 with it); wide characters
            // are four bytes here, so those are mapped onto this layout.
            size_t legacy = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
            // A cbSize of 500 becomes the offset of iPaddedBorderWidth, so the copy below stops
            // before that field; 504 becomes the full size of this layout; another value is taken
            // as a size in this layout.
            size_t n = out->cbSize == 500 ? legacy : out->cbSize == 504 ? sizeof(NONCLIENTMETRICSW) : out->cbSize;
            if (n < legacy) return FALSE;
            NONCLIENTMETRICSW m;
            // The copy overwrites the caller's cbSize too, so its own value is put back rather
            // than the mapped one.
            m.cbSize = out->cbSize;
            m.iBorderWidth = 1;
            m.iScrollWidth = m.iScrollHeight = 17;
            m.iCaptionWidth = m.iCaptionHeight = 18;
            m.lfCaptionFont = hostwin::DefaultGuiFont();
            m.lfCaptionFont.lfWeight = FW_BOLD;
            m.iSmCaptionWidth = m.iSmCaptionHeight = 14;
            m.lfSmCaptionFont = hostwin::DefaultGuiFont();
            m.iMenuWidth = m.iMenuHeight = 19;
            m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = hostwin::DefaultGuiFont();
            // Copies no more than the caller announced and no more than m holds.
            std::memcpy(out, &m, std::min(n, sizeof m));
            return TRUE;
        }
        case SPI_GETDRAGFULLWINDOWS:
            if (data) *(BOOL*)data = TRUE;
            return data != nullptr;
        case SPI_GETWORKAREA:
            // The full screen width, and 40 less than the screen height of 1080.
            if (data) *(RECT*)data = RECT{0, 0, 1920, 1040};
            return data != nullptr;
        case SPI_GETWHEELSCROLLLINES:
            if (data) *(UINT*)data = 3;
            return data != nullptr;
        case SPI_GETMOUSEHOVERTIME:
            if (data) *(UINT*)data = 400;
            return data != nullptr;
        default: (void)param; return FALSE;
    }
}

// Computes number * numerator / denominator, rounded to nearest with halves away from zero; a zero
// denominator gives -1.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    // The 64-bit product can't overflow for two 32-bit factors.
    long long p = (long long)number * numerator;
    long long half = std::abs((long long)denominator) / 2;
    // Rounding works on absolute values and the sign is put back afterwards, because integer
    // division cuts towards zero. For 7 * 1 / 2 half is 1 and (7 + 1) / 2 = 4; for -7 the result
    // is -4.
    long long q = (p >= 0) == (denominator > 0) ? (std::abs(p) + half) / std::abs((long long)denominator)
                                                : -((std::abs(p) + half) / std::abs((long long)denominator));
    return (int)q;
}

BOOL SetRect(LPRECT r, int l, int t, int rt, int b)
{
    if (!r) return FALSE;
    *r = RECT{l, t, rt, b};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT d, const RECT* s)
{
    if (!d || !s) return FALSE;
    *d = *s;
    return TRUE;
}
// Each side moves, so the width grows by twice dx: 10..20 with dx 3 becomes 7..23. A negative dx
// may push the sides past each other, and IsRectEmpty then reports the result as empty.
BOOL InflateRect(LPRECT r, int dx, int dy)
{
    if (!r) return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
// A null pointer, a zero width or height and swapped sides all count as empty.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b) return FALSE;
    // Built in a local, so d may be the same rectangle as a or b; the text functions use it that
    // way. Rectangles that just touch, such as 0..10 and 10..20, give 10..10, which is empty: d is
    // cleared and FALSE returned.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(d);
        return FALSE;
    }
    *d = r;
    return TRUE;
}
BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b) return FALSE;
    // An empty rectangle is left out of the union; otherwise one at 0,0 would stretch the result
    // to the origin. If both are empty, d becomes a copy of b and the result is FALSE.
    if (IsRectEmpty(a)) {
        *d = *b;
        return !IsRectEmpty(b);
    }
    if (IsRectEmpty(b)) {
        *d = *a;
        return TRUE;
    }
    *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
    return TRUE;
}
// Cuts b out of a where the remainder is still one rectangle: the overlap must span the full
// height or width of a and touch one of its edges. Otherwise d is simply a copy of a.
BOOL SubtractRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b) return FALSE;
    RECT r = *a, i;
    if (IntersectRect(&i, a, b)) {
        // From 0,0,10,10 minus 6,0,20,10 the overlap is 6,0,10,10. It spans the height and touches
        // the right edge, so right becomes 6. If b covers a completely, left moves to right and
        // the result is empty.
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    *d = r;
    return !IsRectEmpty(d);
}
BOOL EqualRect(const RECT* a, const RECT* b)
{
    // A null pointer equals nothing, not even another null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL PtInRect(const RECT* r, POINT p)
{
    // Left and top belong to the rectangle, right and bottom don't, so a point on the border of
    // two neighbours is in just one of them.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
