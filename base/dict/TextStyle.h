#pragma once
// Text styles, among them the suite's own "_ZPH_TEXT" (simplex.shx with the big font gbcbig.shx).
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

#define ZPH_TEXT_STYLE _T("_ZPH_TEXT")

// An empty name and "宋体" mean "_ZPH_TEXT". 1 when the style exists in the working drawing.
BASE_EXPORT int GetTextStyleId(CString styleName, AcDbObjectId& id);
// The style of that name in the working drawing, made when missing (an existing one is not changed); the
// null id when the style table cannot be opened.
AcDbObjectId CreateTextStyle(AcDbObjectId& id, CString styleName, CString font, int withFiles, CString bigFont);
// "_ZPH_TEXT" in the working drawing, when missing (base's start-up and every new drawing).
void CreateSuiteTextStyle();
