/*
 * Splits a first code into prefix and start number, then rebuilds the code of any later number
 * from those parts. SplitFirstCode leaves a padding zero at the end of the prefix and CodeOf looks
 * for it there, so the two must change together.
 */
#include "parcel/core/CodeNumbering.h"

CodeSequence SplitFirstCode(const CString& first)
{
    // Backwards from the end: trailing zeros belong to the number; after a non-zero digit a zero (or any
    // non-digit) ends it.
    int at = first.GetLength() - 1;
    bool nonZeroSeen = false;
    for (; at >= 0; --at) {
        const wchar_t c = first[at];
        if (c < L'0' || c > L'9') break;
        if (c == L'0' && nonZeroSeen) break;
        if (c != L'0') nonZeroSeen = true;
    }
    CodeSequence s;
    const CString digits = first.Mid(at + 1);
    long long value = 0;
    // Stops once the value reaches 100000000, so it ends at 999999999 at most and fits an int;
    // further digits are dropped.
    for (int i = 0; i < digits.GetLength() && value < 100000000; ++i) value = value * 10 + (digits[i] - L'0');
    s.start = int(value);
    s.prefix = first.Left(at + 1);
    // Only an all-zero number starts with a zero here: "A-00" becomes prefix "A-0" and start 0.
    if (at + 1 < first.GetLength() && first[at + 1] == L'0' && at >= 0) s.prefix += L'0';
    s.small = s.start < 10;
    return s;
}

CString CodeOf(const CodeSequence& s, int k)
{
    const bool zeroEnd = !s.prefix.IsEmpty() && s.prefix[s.prefix.GetLength() - 1] == L'0';
    CString code;
    // From "A-09" the number 10 replaces the padding zero and gives "A-10". From "A-010" the start
    // is not small, so the zero stays and 11 gives "A-011".
    if (k < 10)
        code.Format(zeroEnd ? _T("%s%d") : _T("%s0%d"), static_cast<LPCTSTR>(s.prefix), k);
    else if (zeroEnd && s.small)
        code.Format(_T("%s%d"), static_cast<LPCTSTR>(s.prefix.Left(s.prefix.GetLength() - 1)), k);
    else
        code.Format(_T("%s%d"), static_cast<LPCTSTR>(s.prefix), k);
    return code;
}
