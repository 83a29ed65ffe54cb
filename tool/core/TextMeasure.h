#pragma once
// Measuring texts character by character. Strings are wide, so every character counts as one.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"
#include "tool/ToolExport.h"

TOOL_EXPORT int CountTextChars(const CString& text);
// The advance width of the raw string in the text style at the height.
TOOL_EXPORT double GetStyleTextWidth(AcDbObjectId styleId, double height, const CString& text);
// Each character with its width: a tenth of the extent of the character ten times over (width factor 1),
// times the width factor; total is their sum.
TOOL_EXPORT void MeasureTextChars(const CString& text, AcDbObjectId styleId, double height, double widthFactor,
                                  CStringArray& chars, AcGeDoubleArray& widths, double& total);
