#pragma once
// The string helpers behind every separated list of the suite, and the Chinese colour names.
#include "base/BaseExport.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// Appends the pieces of the text between separators (of any length), each trimmed; empty pieces are kept.
// A text that is empty after trimming appends nothing.
BASE_EXPORT void JxString(CString text, CString separator, CStringArray& pieces);
// Exact, case-sensitive search; index -1 when not found.
BASE_EXPORT int FindStringInArr(const CStringArray& array, CString text, int& index);
// "红色" 1 to "白色" 7; an unknown name answers 0 and leaves the index as it was.
BASE_EXPORT int GetColorIndex(CString colorName, unsigned int& index);
