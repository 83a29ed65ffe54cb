#pragma once
// The cursor tooltip of the parcel monitor: the indicators of the parcel label under the cursor, the sheet
// scale of a city-block outline (its sheet frame drawn as temporary vectors) or a woodland record.
#include "db/AcDbObjectId.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// The pairs whose tag names an entry of the attribute list with a non-zero flag, in the list's order
// (pairs of one entry keep the label's order); the others are dropped.
void OrderByAttributeList(CStringArray& tags, CStringArray& values);
// The tooltip of the first entity (in the order given) that is a city-block outline, a parcel label or
// a woodland; false when none is.
bool ParcelTooltipOf(const AcDbObjectIdArray& entities, CString& text);
// The text cut at its last whole line within the characters a buffer of the size holds with its terminator.
CString FitTooltip(const CString& text, int size);
