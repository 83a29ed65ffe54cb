#pragma once
// Joining a building's storeys and roof into one anonymous block reference.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// A new anonymous block of clones of the entities, moved so that the base point is its origin, and a
// reference of it at the base point with scale factors (scale, scale, scale); its id, or null when the
// block cannot be made (nothing is changed then).
AcDbObjectId ComposeBuildingBlock(AcDbObjectIdArray ids, AcGePoint3d basePoint, double scale);
// Deep-clones one entity of the current drawing into the block record; the clone's id.
void CloneEntityIntoBlock(AcDbObjectId entityId, AcDbObjectId blockId, AcDbObjectId& cloneId);
