#pragma once
// Point in region by ray crossings, a point inside a closed outline, and whether one outline lies in another.
#include "base/BaseExport.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

BASE_EXPORT int PtInEntity(AcGePoint3d point, AcDbObjectId id);
BASE_EXPORT int PtInEntityTest(AcGePoint3d point, AcDbEntity* pEnt);

// cls: 1 inside, 0 on the outline, -1 outside (or fewer than 3 vertices).
BASE_EXPORT void ptInArray(AcGePoint3dArray points, AcGeDoubleArray bulges, AcGePoint3d point, int& cls);

BASE_EXPORT void GetInsidePt(AcDbObjectId id, double angle, AcGePoint3d& result);
BASE_EXPORT int IsSubApart(AcDbObjectId innerId, AcDbObjectId outerId);
