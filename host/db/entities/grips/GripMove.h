#pragma once
// Shared steps of the grip and stretch moves of the host entities.
#include "db/AcDbEntity.h"

namespace hostdb::grips {

// True when every index names one of count points; the moves refuse a list with any other index
// (eInvalidIndex) before they change anything.
bool indicesValid(const AcDbIntArray& indices, int count);
bool contains(const AcDbIntArray& indices, int index);
// Moves the whole entity by the offset (the grip of an entity that has one placing point).
Acad::ErrorStatus translate(AcDbEntity* ent, const AcGeVector3d& offset);
// The one-grip entities: the grip, and any valid list moves the entity.
Acad::ErrorStatus moveSingleGrip(AcDbEntity* ent, const AcDbIntArray& indices, const AcGeVector3d& offset);

}  // namespace hostdb::grips
