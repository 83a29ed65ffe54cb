#include "building/site/FieldNumbers.h"

#include <cmath>

#include "ed/acedads.h"
#include "sys/Crt.h"

bool ReadFiniteField(const CString& text, const wchar_t* label, double& value)
{
    value = _ttof(text);
    if (std::isfinite(value)) return true;
    acutPrintf(_T("\n%ls\"%ls\"不是有效数值"), label, text.GetString());
    return false;
}

bool ReadCountField(const CString& text, const wchar_t* label, int lo, int hi, int& value)
{
    // The C library's reading, which holds a count beyond int at int's ends: refused by the range.
    const int whole = _ttoi(text);
    if (whole >= lo && whole <= hi) {
        value = whole;
        return true;
    }
    acutPrintf(_T("\n%ls\"%ls\"须在%d到%d之间"), label, text.GetString(), lo, hi);
    return false;
}

bool WithinPieceBound(double count, const wchar_t* what, double value)
{
    if (count <= kMostPieces) return true;
    acutPrintf(_T("\n%ls%g将画出多于%.0f个对象"), what, value, kMostPieces);
    return false;
}
