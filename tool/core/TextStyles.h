#pragma once
// Text style records by name and id, as the commands and the dialogs look them up.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// The name of the text style record; empty when it cannot be opened.
CString GetTextStyleName(AcDbObjectId style);
// The style of that name in the current drawing; null when the table cannot be opened or it is not there.
AcDbObjectId FindTextStyleId(CString name);
