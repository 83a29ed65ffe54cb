/*
 * Formats numbers with a run-time count of decimals, and reads the number at the front of a text
 * by scanning sign, digits and point before converting just that span.
 */
#include "vertical/core/ElevationText.h"

#include <cstdlib>
#include <string>

CString FormatElevation(double value, int decimals)
{
    CString format;
    format.Format(_T("%%0.%df"), decimals < 0 ? 0 : decimals);
    CString text;
    text.Format(format, value);
    return text;
}

bool ReadLeadingNumber(const CString& text, double& number)
{
    const std::wstring s(static_cast<const wchar_t*>(text));
    size_t i = s.find_first_not_of(L" \t");
    if (i == std::wstring::npos) return false;
    const size_t start = i;
    if (s[i] == L'+' || s[i] == L'-') ++i;
    auto digits = [&](size_t& at) {
        const size_t from = at;
        while (at < s.size() && s[at] >= L'0' && s[at] <= L'9') ++at;
        return at - from;
    };
    size_t count = digits(i);
    if (i < s.size() && s[i] == L'.') {
        ++i;
        count += digits(i);
    }
    // A digit on either side of the point is enough, so .5 and 5. pass; on failure number keeps
    // its old value.
    if (count == 0) return false;
    // Only the digits read so far: an exponent or hex tail is no part of an elevation.
    number = std::wcstod(s.substr(start, i - start).c_str(), nullptr);
    return true;
}
