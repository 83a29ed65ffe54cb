/*
 * Rewrites elevation and slope texts with new values while keeping the decimals of the old text.
 * RecomputeSlope counts decimals itself, because a slope without a dot has 0 where
 * ElevationDecimals answers 1.
 */
#include "parcel/core/SlopeText.h"

#include <cmath>

#include "base/string/StringUtils.h"
#include "sys/Crt.h"

int ElevationDecimals(const CString& elevation)
{
    const int dot = elevation.ReverseFind(_T('.'));
    return dot < 0 ? 1 : elevation.GetLength() - dot - 1;
}

CString FormatElevation(double value, int decimals)
{
    CString format, text;
    // Builds the format first: decimals 2 gives "%0.2f".
    format.Format(_T("%%0.%df"), decimals);
    text.Format(format, value);
    return text;
}

bool RecomputeSlope(const CString& text, double difference, CString& slope)
{
    CStringArray parts;
    JxString(text, _T(" "), parts);
    CStringArray kept;
    // Dropping empty parts lets several blanks in a row separate like one.
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!parts[i].IsEmpty()) kept.Add(parts[i]);
    if (kept.GetSize() != 2) return false;
    CString length = kept[0];
    // Strips any leading run of the characters L and =, so a bare "25.00" passes as well.
    length.TrimLeft(_T("L="));
    const double l = _tstof(length);
    // A length that reads 0 or less would divide by it: the slope stays as it is.
    if (!(l > 0.0)) return false;
    CString value = kept[1], prefix;
    if (value.Right(1) == _T("%")) value = value.Left(value.GetLength() - 1);
    const int at = value.Find(_T("i="));
    if (at >= 0) {
        prefix = value.Left(at + 2);
        value = value.Mid(at + 2);
    }
    const int dot = value.ReverseFind(_T('.'));
    const int decimals = dot < 0 ? 0 : value.GetLength() - dot - 1;
    // "L=25.00 i=2.5%" with a difference of -0.5 gives 0.5 / 25 * 100, so "i=2.0%".
    slope = prefix + FormatElevation(std::fabs(difference) / l * 100.0, decimals) + _T("%");
    return true;
}
