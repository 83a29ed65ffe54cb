#pragma once
// The single-line texts the terrain commands write: aligned labels, and the linked label of a spot or
// contour rewritten or erased with it.
#include "db/AcDbObjectId.h"
#include "db/AcDbTexts.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

struct AlignedText {
    AcGePoint3d at;
    CString text;
    double height = 0;
    double rotation = 0;
    AcDbTextHorzMode horizontal = kTextLeft;
    AcDbTextVertMode vertical = kTextBase;
    AcDbObjectId style;   // the drawing's current style when null
    int colorIndex = -1;  // by layer when negative
};

// Adds the text on the current layer with the point as position and alignment point; its id, or null.
AcDbObjectId AddAlignedText(const AlignedText& text);
// The single-line text gets the string; nothing happens when it does not open as one.
void RewriteText(AcDbObjectId textId, const CString& text);
