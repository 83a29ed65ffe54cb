#pragma once
// A drawing routine of the region tools: one region per closed curve, combined by one Boolean operation
// into the first and appended to the current space.
#include "db/AcDbObjectId.h"
#include "db/AcDbRegion.h"
#include "tool/ToolExport.h"

// Curves that do not give exactly one region take no part (and are not erased, even with the erase flag);
// regionId is left alone when no region results.
TOOL_EXPORT void RegionBoolean(AcDbObjectIdArray curveIds, AcDb::BoolOperType operation, AcDbObjectId& regionId,
                               int eraseCurves);
