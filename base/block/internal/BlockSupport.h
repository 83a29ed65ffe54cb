#pragma once
// Helpers shared by the block and hatch functions (not exported).
#include "db/AcDbObjectId.h"
#include "sys/AfxColl.h"

class AcDbEntity;

namespace blocksupport {

// Index of the first tag exactly equal to the text (case-sensitive), -1 when none is.
int TagIndex(const CStringArray& tags, const ACHAR* text);
// Appends the entity to the owner block (null: the current space of the working drawing) and closes it; when
// the owner cannot be opened the entity stays with the caller and the answer is false.
bool AppendToOwner(AcDbEntity* pEnt, AcDbObjectId& id, AcDbObjectId ownerId);

}  // namespace blocksupport
