#pragma once
// Dialog texts that become a length, width, scale, height or count are read plainly ("abc" reads 0), but one that
// reads as no finite number ("1e400", "inf", "nan") is refused: a message names the field and the dialog stays.
#include <initializer_list>
#include <utility>

#include "sys/CString.h"

bool IsFiniteNumberText(const CString& text);
// True when every field's text reads as a finite number; otherwise the first that does not is named in a
// message box. Each field is its label and its text.
bool FieldsAreFinite(std::initializer_list<std::pair<CString, CString>> fields);
