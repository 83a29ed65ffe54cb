#pragma once
// Number texts that become a length, width, scale, height or count: they are read plainly ("abc" is 0),
// but a text whose number lies beyond the range of numbers ("1e400", "inf", "nan") is refused.
#include <initializer_list>

#include "base/BaseExport.h"
#include "sys/CString.h"

// False for a text that reads as an infinite or undefined number by either the runtime's plain reading
// or a full one.
BASE_EXPORT bool IsFiniteNumberText(const CString& text);
// The refusal of such a text, naming the field: "<field> \"<text>\" 不是有限的数值".
BASE_EXPORT CString NonFiniteMessage(const wchar_t* field, const CString& text);

struct NumberField {
    const wchar_t* name;
    const CString& text;
};
// The refusal of the first field whose text is not a finite number; empty when every one is.
BASE_EXPORT CString NonFiniteRefusal(std::initializer_list<NumberField> fields);
