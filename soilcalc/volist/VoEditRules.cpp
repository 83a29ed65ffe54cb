/*
 * Decides, without touching a window, how typed text counts as a number, how a value is written
 * and where a key moves the cell cursor. The editor uses the text functions and the list uses
 * ListKeyOutcome. They keep no state of their own; the decimals count belongs to the caller.
 */
#include "soilcalc/volist/VoEditRules.h"

#include <cwchar>
#include <cwctype>

namespace volist {

int CheckText(const CString& text, float minimum, float maximum)
{
    if (text == _T("+") || text == _T("-")) return 3;
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    // An empty text converts nothing and leaves end at begin. Trailing blanks pass below, so "12 "
    // is a number and "12m" is not.
    if (end == begin) return 2;
    while (*end && std::iswspace(*end)) ++end;
    if (*end) return 2;
    if (value > maximum || value < minimum) return 1;
    return 0;
}

int CheckWindowText(const CString& text, float minimum, float maximum)
{
    if (text == _T(".") || text == _T("-.")) return 4;
    return CheckText(text, minimum, maximum);
}

CString FormatFor(double value, unsigned char& decimals)
{
    CString general;
    general.Format(_T("%G"), value);
    const int point = general.Find(_T('.'));
    if (point >= 0) {
        // With decimals at 0, the value 12.5 raises it to 1 and gives "12.5"; a later 3 then gives
        // "3.0".
        int digits = 0;
        for (int i = point + 1; i < general.GetLength() && std::iswdigit(general[i]); ++i) ++digits;
        if (digits > decimals) decimals = static_cast<unsigned char>(digits);
    }
    CString format, text;
    format.Format(_T("%%.%df"), static_cast<int>(decimals));
    text.Format(format, value);
    return text;
}

KeyOutcome ListKeyOutcome(ListKey key, int current, int columnCount, bool rowSelected)
{
    KeyOutcome o;
    o.column = current;
    switch (key) {
        case kEnter:
            o.consumed = true;
            // On the last column Enter stays there and still asks for editing.
            if (current + 1 < columnCount) {
                o.column = current + 1;
                o.scroll = true;
            }
            o.requestEdit = o.column >= 0 && rowSelected;
            break;
        case kLeft:
            o.consumed = true;
            // Left from column 0 gives -1, no cell, and asks for no scroll.
            o.column = current - 1 < -1 ? -1 : current - 1;
            o.scroll = current - 1 >= -1 && o.column >= 0;
            break;
        case kRight:
            o.consumed = true;
            if (current + 1 < columnCount) {
                o.column = current + 1;
                o.scroll = true;
            }
            break;
        case kF2: o.requestEdit = current >= 0 && rowSelected; break;
        case kOther: break;
    }
    return o;
}

}  // namespace volist
