/*
 * Reads numbers from the start of texts and builds block elevations from them. NumberPrefix
 * measures the number, ReadLeadingNumber converts just that part, and LeadingNumber and
 * BlockElevation rest on it.
 */
#include "landform/core/SpotValues.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

// The length of the decimal number at the start of the text (after blanks), 0 when there is none.
size_t NumberPrefix(const wchar_t* s, const wchar_t*& start)
{
    const wchar_t* p = s;
    while (std::iswspace(*p)) ++p;
    start = p;
    if (*p == L'+' || *p == L'-') ++p;
    bool digits = false;
    while (std::iswdigit(*p)) ++p, digits = true;
    if (*p == L'.') {
        ++p;
        while (std::iswdigit(*p)) ++p, digits = true;
    }
    // Digits on either side of the point are enough: "5." and ".5" are numbers, a lone sign or
    // point is not.
    if (!digits) return 0;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* q = p + 1;
        if (*q == L'+' || *q == L'-') ++q;
        // An exponent counts only with a digit in it, so "2e" and "2e+" are read as 2.
        if (std::iswdigit(*q)) {
            while (std::iswdigit(*q)) ++q;
            p = q;
        }
    }
    return static_cast<size_t>(p - start);
}

}  // namespace

bool ReadLeadingNumber(const CString& text, double& number)
{
    const wchar_t* start = nullptr;
    const size_t length = NumberPrefix(text.GetString(), start);
    if (length == 0) return false;
    // Only the measured part is converted, since wcstod on the whole text would read "0x1A" as 26
    // where the prefix is just "0".
    number = std::wcstod(std::wstring(start, length).c_str(), nullptr);
    return true;
}

double LeadingNumber(const CString& text)
{
    double number = 0;
    return ReadLeadingNumber(text, number) ? number : 0;
}

// The outputs may already be written when the answer is false, so they hold a result only after
// true.
bool BlockElevation(const BlockElevationMode& mode, double insertionZ, const CStringArray& values, double& elevation,
                    CString& label)
{
    if (mode.mode == 0) {
        elevation = insertionZ;
        label.Format(L"%0.3f", elevation);
        return true;
    }
    if (mode.mode == 1) {
        if (values.GetSize() < 1 || !ReadLeadingNumber(values[0], elevation)) return false;
        label = values[0];
        return std::isfinite(elevation);
    }
    if (values.GetSize() < 2) return false;
    CString integer = values[0];
    const CString decimals = values[1];
    // The sign is taken off as text because "-0" read as a number would lose it in the sum: "-0"
    // and "5" have to give -0.5.
    const bool negative = integer.Left(1) == L"-";
    if (negative) integer = integer.Mid(1);
    if (integer.Left(1) == L"+") integer = integer.Mid(1);
    double whole = 0, fraction = 0;
    if (!ReadLeadingNumber(integer, whole)) return false;
    if (!decimals.IsEmpty()) {
        if (!ReadLeadingNumber(decimals, fraction)) return false;
        for (int i = 0; i < decimals.GetLength(); ++i) fraction /= 10;
    }
    elevation = negative ? -(whole + fraction) : whole + fraction;
    label = (negative ? CString(L"-") : CString()) + integer + L"." + decimals;
    return std::isfinite(elevation);
}
