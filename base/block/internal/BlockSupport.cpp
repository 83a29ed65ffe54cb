/*
 * Looks up tags and appends entities to an owner block, with the current space standing in for a
 * null owner.
 */
#include "base/block/internal/BlockSupport.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"

namespace blocksupport {

int TagIndex(const CStringArray& tags, const ACHAR* text)
{
    for (int i = 0; i < tags.GetSize(); ++i)
        if (tags[i] == text)
            return i;
    return -1;
}

bool AppendToOwner(AcDbEntity* pEnt, AcDbObjectId& id, AcDbObjectId ownerId)
{
    if (ownerId.isNull())
        ownerId = acdbHostApplicationServices()->workingDatabase()->currentSpaceId();
    AcDbObjectPointer<AcDbBlockTableRecord> pOwner(ownerId, AcDb::kForWrite);
    if (pOwner.openStatus() != Acad::eOk)
        return false;
    // The owner closes itself when pOwner leaves scope, on failure too; the entity then stays open
    // and unowned by the block.
    if (pOwner->appendAcDbEntity(id, pEnt) != Acad::eOk)
        return false;
    pEnt->close();
    return true;
}

}  // namespace blocksupport
