#pragma once
// Per-drawing values: named-object dictionary -> dictionary -> Xrecord under a key -> its first item.
// Base writes text (group 1); other writers store reals (1040) and 16-bit integers (1070), which read back
// as text too. The functions open and close everything within the call and take no document lock.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// 1 when the record exists: the first item as text (a real with one decimal, an integer in decimal); an
// item of another kind, or none, leaves the value. 0 when the dictionary or the key is missing.
BASE_EXPORT int dist_dwg_ReadDiction(CString& value, CString dictName, CString key);
// Makes the dictionary and the record when missing; a text first item takes the value (further items
// stay), any other first item is replaced by the one text item. 0 when something cannot be added.
BASE_EXPORT int dist_dwg_WriteDiction(CString value, CString dictName, CString key);

// The scale 1, 1/2, 1/3 ... at which the sub-sheet frame ("分图显示" / "尺寸") holds the entity, with the frame
// drawn as temporary vectors when draw is non-zero.
BASE_EXPORT int getFence(AcDbObjectId entId, int draw, double& scale);
