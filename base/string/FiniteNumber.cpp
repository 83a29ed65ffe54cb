/*
 * Decides whether number texts have finite values and words the refusal for the first one that
 * does not.
 */
#include "base/string/FiniteNumber.h"

#include <cmath>
#include <cwchar>

#include "sys/Crt.h"

bool IsFiniteNumberText(const CString& text)
{
    // Both readings have to be finite. "abc" reads as 0 and passes, while wcstod turns "1e400"
    // into infinity, which fails.
    return std::isfinite(_tstof(text)) && std::isfinite(std::wcstod(text.GetString(), nullptr));
}

CString NonFiniteMessage(const wchar_t* field, const CString& text)
{
    CString message;
    message.Format(_T("%s \"%s\" 不是有限的数值"), field, static_cast<LPCTSTR>(text));
    return message;
}

CString NonFiniteRefusal(std::initializer_list<NumberField> fields)
{
    for (const NumberField& field : fields)
        if (!IsFiniteNumberText(field.text)) return NonFiniteMessage(field.name, field.text);
    return CString();
}
