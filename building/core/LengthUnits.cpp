/*
 * Converts length texts between metres and millimetres by way of doubles.
 */
#include "building/core/LengthUnits.h"

#include <cmath>

#include "sys/Crt.h"

CString MetresToMillimetres(const CString& metres)
{
    CString text;
    text.Format(_T("%0.f"), _ttof(metres) * 1000.0);
    return text;
}

CString MillimetresToMetres(const CString& millimetres)
{
    const double mm = _ttof(millimetres);
    CString text;
    for (int decimals = 1; decimals <= 3; ++decimals) {
        text.Format(_T("%0.*f"), decimals, mm / 1000.0);
        // For 1250 one decimal reads back wrongly and 1.25 matches; three decimals stand if
        // nothing matches.
        if (std::round(_ttof(text) * 1000.0) == std::round(mm)) break;
    }
    return text;
}
