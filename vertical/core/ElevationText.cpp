#include "vertical/core/ElevationText.h"

CString FormatElevation(double value, int decimals)
{
    CString format;
    format.Format(_T("%%0.%df"), decimals < 0 ? 0 : decimals);
    CString text;
    text.Format(format, value);
    return text;
}
