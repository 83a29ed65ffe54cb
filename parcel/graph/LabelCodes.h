#pragma once
// K37_BMCP: parcel labels numbered in sequence (or one attribute set, prefixed or suffixed) in the order
// they are picked or a drawn line passes their parcels; new codes go into the linked sheet copies and
// statistics rows too.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

enum CodeMode { kCodeNumber = 0, kCodeSame = 1, kCodePrefix = 2, kCodeSuffix = 3 };

// Runs the mode over the labels in their order; answers what the first-value field shows next (in
// numbering the code the next label would get, else the first value unchanged).
CString RunCodeMode(const AcDbObjectIdArray& labels, int mode, const CString& tag, const CString& first);
// The labels on the label layer whose boundary the line starts in (0), ends in (its length) or crosses
// (the mean distance along it of the crossings), by that position; the others are left out.
void OrderLabelsAlongLine(AcDbObjectId lineId, AcDbObjectIdArray& labels);
