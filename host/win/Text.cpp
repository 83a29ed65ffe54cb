// Text output and the deterministic font metrics: every font measures by the same rules on every machine.
#include <algorithm>
#include <cwchar>

#include "win/internal/GdiObjects.h"

using namespace hostwin;
using win::GdiOp;
using win::GdiOpKind;

namespace {

// Cell height of a font: a negative lfHeight is the character height, the cell adds one pixel of leading.
int cellHeight(const LOGFONTW& lf)
{
    // A height of -11 gives a cell of 12, a positive height is the cell itself, and 0 stands for
    // the default of 13.
    if (lf.lfHeight < 0) return -lf.lfHeight + 1;
    return lf.lfHeight == 0 ? 13 : lf.lfHeight;
}

// Characters from 0x1100 up take a full cell, except the surrogates and the half-width forms.
bool isWide(wchar_t c) { return c >= 0x1100 && !(c >= 0xD800 && c <= 0xDFFF) && !(c >= 0xFF61 && c <= 0xFFDC); }
// wcschr also finds the terminating zero of the list, so a zero character has to be excluded
// explicitly.
bool isNarrow(wchar_t c) { return std::wcschr(L".,:;'!|`", c) != nullptr && c != 0; }
// The low two bits hold the pitch; the bits above them hold the family and must be masked off.
bool fixedPitch(const LOGFONTW& lf) { return (lf.lfPitchAndFamily & 3) == FIXED_PITCH; }

// Proportions are given for a 13-pixel cell and scaled to h, with 6 added to round to nearest:
// scaled(16, 7) is (112 + 6) / 13 = 9.
int scaled(int h, int num) { return (h * num + 6) / 13; }

}  // namespace

namespace win {

// The order of the tests matters: a tab and a wide character keep their width even in a
// fixed-pitch font, while the narrow width applies to variable pitch. In a 13-pixel cell a letter
// takes 7 pixels, a comma 3, a wide character 13 and a tab 56. An explicit lfWidth replaces just
// the ordinary width.
int CharWidth(const LOGFONTW& lf, wchar_t c)
{
    int h = cellHeight(lf);
    // A tab has a constant width here, wherever on the line it stands.
    if (c == L'\t') return 8 * scaled(h, 7);
    if (isWide(c)) return h;
    if (fixedPitch(lf) || !isNarrow(c)) return std::max(1, lf.lfWidth > 0 ? (int)lf.lfWidth : scaled(h, 7));
    // Tiny fonts would round to 0, and the minimum of 1 keeps the text from vanishing in the
    // measurements.
    return std::max(1, scaled(h, 3));
}

// Plain sum of the character widths without kerning, so a piece of text measures the same on its
// own as inside a line. Null text measures 0.
int TextWidth(const LOGFONTW& lf, const wchar_t* text, int count)
{
    int w = 0;
    for (int i = 0; text && i < count; ++i) w += CharWidth(lf, text[i]);
    return w;
}

}  // namespace win

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !tm) return FALSE;
    LOGFONTW lf = DcFont(*d);
    int h = cellHeight(lf);
    *tm = TEXTMETRICW();
    tm->tmHeight = h;
    tm->tmAscent = scaled(h, 11);
    // Taken as the remainder, so ascent and descent add up to the height whatever the rounding: 11
    // and 2 for a cell of 13.
    tm->tmDescent = h - tm->tmAscent;
    tm->tmInternalLeading = lf.lfHeight < 0 ? 1 : 0;
    tm->tmAveCharWidth = win::CharWidth(lf, L'x');
    tm->tmMaxCharWidth = h;
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmCharSet = lf.lfCharSet;
    // As on the platform, the flag is set for variable-pitch fonts.
    tm->tmPitchAndFamily = (BYTE)((fixedPitch(lf) ? 0 : TMPF_FIXED_PITCH) | (lf.lfPitchAndFamily & 0xF0));
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !size || count < 0) return FALSE;
    LOGFONTW lf = DcFont(*d);
    size->cx = win::TextWidth(lf, text, count);
    // The height is that of one cell, even for empty text or text with line breaks.
    size->cy = cellHeight(lf);
    return TRUE;
}

int GetTextFaceW(HDC dc, int count, LPWSTR face)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return 0;
    LOGFONTW lf = DcFont(*d);
    int n = (int)std::wcslen(lf.lfFaceName);
    // Without a buffer the result is the room needed, terminator included; with one it is the
    // number of characters copied, without the terminator.
    if (!face) return n + 1;
    // Leaves one place for the terminator: a name of 8 characters in a buffer of 6 is cut to 5.
    int c = std::min(n, count - 1);
    std::wmemcpy(face, lf.lfFaceName, c);
    face[c] = 0;
    return c;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT*)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    // The fill comes before the text test, so a call with ETO_OPAQUE and no text still fills the
    // rectangle. It is also recorded first and thus lies beneath the text.
    if ((options & ETO_OPAQUE) && rect) {
        GdiOp fill;
        fill.kind = GdiOpKind::FillRect;
        fill.rect = ToDevice(*d, *rect);
        fill.color = d->state.bkColor;
        RasterFill(*d, fill.rect, fill.color);
        // Copied beforehand, because the operation is moved into Record in the same call.
        RECT b = fill.rect;
        Record(*d, std::move(fill), b);
    }
    if (!text || count == 0) return TRUE;
    LOGFONTW lf = DcFont(*d);
    int w = win::TextWidth(lf, text, (int)count), h = cellHeight(lf);
    UINT align = d->state.textAlign;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The combined
    // values are therefore compared in full and tested first; a plain bit test would take centred
    // text for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= w / 2;
    else if (align & TA_RIGHT)
        x -= w;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= scaled(h, 11);
    else if (align & TA_BOTTOM)
        y -= h;
    GdiOp o;
    o.kind = GdiOpKind::Text;
    POINT p = ToDevice(*d, x, y);
    o.rect = RECT{p.x, p.y, p.x + w, p.y + h};
    o.points.push_back(p);
    o.text.assign(text, count);
    o.color = d->state.textColor;
    // CLR_NONE marks text without a background of its own.
    o.bkColor = d->state.bkMode == OPAQUE ? d->state.bkColor : CLR_NONE;
    o.bkMode = d->state.bkMode;
    o.flags = options;
    RECT bounds = o.rect;
    if ((options & ETO_CLIPPED) && rect) IntersectRect(&bounds, &bounds, rect);
    Record(*d, std::move(o), bounds);
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    // A negative count is not taken as zero-terminated text; it draws nothing.
    return ExtTextOutW(dc, x, y, 0, nullptr, text, count < 0 ? 0 : (UINT)count, nullptr);
}

namespace {

// Removes the mnemonic marks: "&&" is one ampersand, a single '&' goes.
std::wstring stripPrefix(const std::wstring& s)
{
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'&') {
            // The second ampersand is skipped together with the first, so "A&&B" gives "A&B" and
            // "&File" gives "File". A lone one at the end is dropped as well.
            if (i + 1 < s.size() && s[i + 1] == L'&') out += L'&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Shortens the line from the end until it fits together with the dots. If not even the dots fit,
// they are returned alone and exceed the width.
std::wstring withEllipsis(const LOGFONTW& lf, const std::wstring& s, int width)
{
    if (win::TextWidth(lf, s.c_str(), (int)s.size()) <= width) return s;
    int ell = win::TextWidth(lf, L"...", 3);
    std::wstring cut = s;
    while (!cut.empty() && win::TextWidth(lf, cut.c_str(), (int)cut.size()) + ell > width) cut.pop_back();
    return cut + L"...";
}

// Splits the text into the lines to be drawn. The result has at least one line, so empty text
// still has the height of one line, and a line feed at the end adds an empty line.
std::vector<std::wstring> layoutLines(const LOGFONTW& lf, const std::wstring& text, UINT format, int width)
{
    std::vector<std::wstring> lines;
    if (format & DT_SINGLELINE) {
        std::wstring s = text;
        // On a single line a line feed becomes a blank and a carriage return vanishes, so CR LF
        // yields one blank.
        std::replace(s.begin(), s.end(), L'\n', L' ');
        s.erase(std::remove(s.begin(), s.end(), L'\r'), s.end());
        lines.push_back(s);
        return lines;
    }
    std::wstring cur;
    auto flush = [&] {
        lines.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r') continue;
        if (c == L'\n') {
            flush();
            continue;
        }
        cur += c;
        // Widths are checked after adding the character. A line of one character is never broken,
        // or a rectangle narrower than that character would produce empty lines.
        if ((format & DT_WORDBREAK) && win::TextWidth(lf, cur.c_str(), (int)cur.size()) > width && cur.size() > 1) {
            // Break at the last blank, or before this character when the word is longer than the line.
            size_t blank = cur.find_last_of(L' ');
            std::wstring rest;
            // The blank at the break is dropped. With 7-pixel characters and a width of 30, "ab
            // cd" measures 35, so "ab" becomes a line and "cd" starts the next. A blank at
            // position 0 is no use, as it would leave an empty line.
            if (blank != std::wstring::npos && blank > 0) {
                rest = cur.substr(blank + 1);
                cur.erase(blank);
            } else {
                rest = cur.substr(cur.size() - 1);
                cur.pop_back();
            }
            flush();
            cur = rest;
        }
    }
    flush();
    return lines;
}

}  // namespace

// Works in stages: strip the mnemonic marks, split into lines, shorten them, measure, then record
// one text operation per line that isn't empty. It returns the height of all lines, also when they
// reach below the rectangle.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect || !text) return 0;
    std::wstring s = count < 0 ? std::wstring(text) : std::wstring(text, count);
    if (!(format & DT_NOPREFIX)) s = stripPrefix(s);
    LOGFONTW lf = DcFont(*d);
    int lineH = cellHeight(lf);
    int width = rect->right - rect->left;
    std::vector<std::wstring> lines = layoutLines(lf, s, format, width);
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (auto& l : lines) l = withEllipsis(lf, l, width);
    int textH = lineH * (int)lines.size();
    int maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, win::TextWidth(lf, l.c_str(), (int)l.size()));
    // Measuring stops here, after breaking and shortening, so the rectangle fits the lines as they
    // would be drawn. Its left and top stay.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + maxW;
        rect->bottom = rect->top + textH;
        return textH;
    }
    if ((format & DT_MODIFYSTRING) && count < 0 && lines.size() == 1 && (format & DT_END_ELLIPSIS))
        std::wcscpy(const_cast<LPWSTR>(text), lines[0].c_str());
    int y = rect->top;
    // Vertical placement applies to single-line text; other text starts at the top. A 13-pixel
    // line in a height of 22 moves down by (22 - 13) / 2 = 4.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineH) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineH;
    }
    for (auto& l : lines) {
        int w = win::TextWidth(lf, l.c_str(), (int)l.size());
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        GdiOp o;
        o.kind = GdiOpKind::Text;
        o.rect = ToDevice(*d, *rect);
        POINT p = ToDevice(*d, x, y);
        o.points.push_back(p);
        o.text = l;
        o.color = d->state.textColor;
        o.bkColor = d->state.bkMode == OPAQUE ? d->state.bkColor : CLR_NONE;
        o.bkMode = d->state.bkMode;
        o.flags = format;
        // The bounds cover the line itself, cut to the rectangle unless DT_NOCLIP is set, while
        // o.rect holds the whole layout rectangle.
        RECT bounds{p.x, p.y, p.x + w, p.y + lineH};
        if (!(format & DT_NOCLIP)) IntersectRect(&bounds, &bounds, &o.rect);
        if (!l.empty()) Record(*d, std::move(o), bounds);
        // Empty lines aren't recorded but still take up their height.
        y += lineH;
    }
    return textH;
}
