/*
 * Turns a text string into the characters that are drawn and sums their fixed advances into a
 * width. acgiTextWidth measures what acgiDisplayText returns, so the width and the displayed
 * string follow one reading of the control codes. AcGiTextStyle passes its size, x scale and
 * tracking into the same sum to answer the box of a line.
 */
#include "gi/hostonly/AcGiTextMetrics.h"
#include "gi/AcGiTextStyle.h"
#include <cwchar>

bool acgiIsWideChar(wchar_t ch)
{
    const unsigned c = static_cast<unsigned>(ch);
    // Both ends of each range are included: U+FF60 is wide, while half-width katakana, from U+FF61
    // on, are narrow.
    return (c >= 0x1100 && c <= 0x115F) ||  // hangul jamo
           (c >= 0x2E80 && c <= 0xA4CF) ||  // CJK radicals, punctuation, kana, ideographs, Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);  // supplementary ideographs
}

std::wstring acgiDisplayText(const ACHAR* pStr, int len, bool raw)
{
    if (!pStr) return std::wstring();
    // A negative length means the string is zero-terminated. The cut comes before the codes are
    // read, so a length that ends inside a code leaves its percent signs as text: 4 characters of
    // "45%%d" give "45%%".
    const size_t n = len < 0 ? std::wcslen(pStr) : static_cast<size_t>(len);
    std::wstring in(pStr, n);
    if (raw) return in;
    std::wstring out;
    for (size_t i = 0; i < in.size(); ++i) {
        // A known code moves i by 2 and the loop's own step passes the third character. An unknown
        // one such as "%%x" leaves the switch and is copied character by character, percent signs
        // included.
        if (in[i] == L'%' && i + 2 < in.size() && in[i + 1] == L'%') {
            const wchar_t code = in[i + 2];
            switch (code) {
                case L'd':
                case L'D':
                    out += L'\u00B0';
                    i += 2;
                    continue;
                case L'p':
                case L'P':
                    out += L'\u00B1';
                    i += 2;
                    continue;
                case L'c':
                case L'C':
                    out += L'\u2205';
                    i += 2;
                    continue;
                case L'%':
                    out += L'%';
                    i += 2;
                    continue;
                case L'u':
                case L'U':
                case L'o':
                case L'O': i += 2; continue;
                default: break;
            }
        }
        out += in[i];
    }
    return out;
}

double acgiTextWidth(const ACHAR* pStr, int len, bool raw, double height, double widthFactor, double trackingPercent)
{
    double units = 0.0;
    for (wchar_t ch : acgiDisplayText(pStr, len, raw))
        units += acgiIsWideChar(ch) ? AcGiTextMetrics::kWideAdvance : AcGiTextMetrics::kNarrowAdvance;
    // Tracking is a plain factor despite its name: 1.0 leaves the advances as they are.
    return units * height * widthFactor * trackingPercent;
}

AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                             double obliqueAngle, double trackPercent)
    : m_textSize(textSize), m_xScale(xScale), m_obliquingAngle(obliqueAngle), m_trackingPercent(trackPercent)
{
    setFileName(fontName);
    setBigFontFileName(bigFontName);
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* pStr, Adesk::Boolean, int len, Adesk::Boolean raw) const
{
    // The height is the text size whatever the string holds, so an empty string has width 0 and
    // full height.
    return AcGePoint2d(acgiTextWidth(pStr, len, raw, m_textSize, m_xScale, m_trackingPercent), m_textSize);
}
