#pragma once
// K37_OBJEDIT: edits the object handed over in g_Optbook.pickedEntity (or picked) through the dialog that made
// it, or types a new text for a host dimension. The hand-over is consumed on every way out.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

void ObjectEditCommand();
// The name of the text style record; empty when it cannot be opened.
CString GetTextStyleName(AcDbObjectId style);
// The style of that name in the current drawing; null when the table cannot be opened or it is not there.
AcDbObjectId FindTextStyleId(CString name);
