#include "streetnet/ui/FiniteFields.h"

#include <cmath>

#include "sys/Crt.h"
#include "win/AfxCore.h"

// The words a C library reads as infinities and not-a-number count, also where the plain reading gives 0.
bool IsFiniteNumberText(const CString& text)
{
    CString word = text;
    word.Trim();
    word.MakeLower();
    if (!word.IsEmpty() && (word[0] == L'+' || word[0] == L'-')) word = word.Mid(1);
    if (word.Left(3) == L"inf" || word.Left(3) == L"nan") return false;
    return std::isfinite(_ttof(text));
}

bool FieldsAreFinite(std::initializer_list<std::pair<CString, CString>> fields)
{
    for (const auto& [label, text] : fields) {
        if (IsFiniteNumberText(text)) continue;
        CString name = label;
        name.Replace(L"：", L"");
        name.Trim();
        AfxMessageBox(name + L"的值\"" + text + L"\"不是有限的数值");
        return false;
    }
    return true;
}
