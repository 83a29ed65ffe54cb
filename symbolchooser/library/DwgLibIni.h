#pragma once
// dwglib.ini: per library block, how it is inserted. Section: the drawing's path below the library root
// ("\图块库\建筑图库\公建图库.dwg"); key: the block name; value "unit,auto-scale,explode".
#include "sys/CString.h"

struct InsertionSettings {
    int unit = 0;       // 0 metres, 1 millimetres
    int autoScale = 0;  // 1: scaled by the drawing's scale denominator
    int explode = 0;    // 1: exploded right after insertion
    bool operator==(const InsertionSettings& o) const
    {
        return unit == o.unit && autoScale == o.autoScale && explode == o.explode;
    }
};

// Exactly three comma-separated parts, trimmed; anything else is 0,0,0.
InsertionSettings ParseInsertionSettings(const CString& value);
// The section of a library drawing: its full path without the leading installation root +
// "Sys\Customer\图库中心" when the path holds it.
CString DwgLibSection(const CString& drawingPath);
InsertionSettings ReadInsertionSettings(const CString& drawingPath, const CString& blockName);
void WriteInsertionSettings(const CString& drawingPath, const CString& blockName, const InsertionSettings& settings);
