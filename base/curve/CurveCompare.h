#pragma once
// Curves lying on one another, removal of duplicate curves, and sorting by length, area or parcel code.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"

// 1 when the shorter curve lies on the longer one (or on its extension); closed ones also of equal area.
BASE_EXPORT int JudgeCureIsSame(AcDbObjectId id1, AcDbObjectId id2);
// Erases every curve that has a later, at least as long duplicate in the list (the same vertices and
// bulges within 0.001, in either direction and, for closed curves, from any start vertex); answers the
// number erased. The list keeps the survivors, shortest first.
BASE_EXPORT int XcCxFun(AcDbObjectIdArray& ids);
BASE_EXPORT void SortCurvesByLength(AcDbObjectIdArray& ids);
BASE_EXPORT void PaixuCruveByArea(AcDbObjectIdArray& ids, int largestFirst);
BASE_EXPORT void PaiXuDkCode(AcDbObjectIdArray& ids);
