#pragma once
// A text style record as the drawing primitives see it.
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

class AcGiTextStyle;

// Fills the description from the text style record: font files, style name, size, width factor and obliquing
// angle. The id must name a text style record of an open database.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& textStyle, const AcDbObjectId& AcDbStyleId);
