#pragma once
// Number fields of the parcel dialogs are read as the Parts read them (atof: "abc" reads 0); a text that
// reads as no finite number ("1e400", "inf", "nan") is refused where it would become a length, a height, a
// scale or a count.
#include "sys/CString.h"

// The message refusing the field's text, or "" when it reads as a finite number (or as 0).
CString NonFiniteRefusal(const CString& field, const CString& text);
