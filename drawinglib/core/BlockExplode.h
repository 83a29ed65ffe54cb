#pragma once
// A library block's reference exploded after its insertion.
#include "db/AcDbObjectId.h"

// The reference gives way to its entities in the current space.
void ExplodeIntoSpace(AcDbObjectId referenceId);
