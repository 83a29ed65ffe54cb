#include "parcel/core/NumberText.h"

#include <cmath>
#include <cwchar>

CString NonFiniteRefusal(const CString& field, const CString& text)
{
    // The C reading takes "inf", "nan" and exponents past the range, which the plain reading would not
    // tell apart from a number.
    const double value = std::wcstod(text.GetString(), nullptr);
    if (std::isfinite(value)) return CString();
    return field + _T("不是有效的数值: ") + text;
}
