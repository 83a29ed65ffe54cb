#pragma once
// Floor labels inside building outlines: polylines on the outline layer carrying the building record.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// 1 with the first outline (in selection order) that contains the point, else 0.
int FindBuildingOutline(AcGePoint3d point, AcDbObjectId& outlineId);
// The floor count of the outline's record at the point: dots (form 1, one filled disc per floor) or the
// text "%dF" (form 0); "\n没有找到扩展数据:" when the outline carries no record.
void DrawFloorLabel(AcDbObjectId outlineId, AcGePoint3d point, int form);
