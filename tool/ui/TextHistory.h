#pragma once
// The lists of recently used texts that the annotation dialogs offer, kept in the installation's
// Sys\startconfig.ini ("text"/"value", "tmtext"/"value", "ycdim"/"topvalue" and "bottomvalue"): the
// entries joined by "?qel?", most recent first, at most eleven; and the text-style list of the drawing.
#include "sys/AfxColl.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

// The names of the current drawing's text styles in table order, without the unnamed ones.
TOOL_EXPORT void ListTextStyles(CStringArray& names);
// The entries of one list, each trimmed of blanks; an empty or missing value gives none.
TOOL_EXPORT void LoadTextHistory(CString section, CString key, CStringArray& entries);
// Puts the text first unless it is already in the list (then the file is left as it is).
TOOL_EXPORT void RememberTextHistory(CString section, CString key, CString text);
