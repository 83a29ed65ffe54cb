#pragma once
// The few drawing operations the curve utilities need, straight on the host: appending to the current
// space, erasing, extents, and temporary entities that belong to no database.
#include <memory>

#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

namespace curve_internal {

extern const double kPi;

// Appends the entity to the current space of the working drawing and closes it; the null id (and the
// entity deleted) when there is no drawing or the append fails.
AcDbObjectId AppendToCurrentSpace(AcDbEntity* pEnt);
// Erases the entity; false when it cannot be opened for write.
bool EraseEntity(AcDbObjectId id);
// Geometric extents; false when the host cannot compute them (or the entity cannot be opened).
bool EntityExtents(const AcDbEntity* pEnt, AcGePoint3d& minPoint, AcGePoint3d& maxPoint);
bool EntityExtents(AcDbObjectId id, AcGePoint3d& minPoint, AcGePoint3d& maxPoint);

// A temporary entity, deleted when the holder goes.
template <typename T>
using Temp = std::unique_ptr<T>;

}  // namespace curve_internal
