/*
 * Opens objects of the working drawing by id, does one thing with each and closes them again
 * before returning. Appending takes ownership of the entity, whether it succeeds or fails. Output
 * points are written only on success.
 */
#include "base/curve/internal/DrawingAccess.h"

#include <cmath>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"

namespace curve_internal {

const double kPi = std::atan(1.0) * 4;

AcDbObjectId AppendToCurrentSpace(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* pSpace = nullptr;
    if (!db || acdbOpenObject(pSpace, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete pEnt;
        return id;
    }
    // Ownership passes to the database only when the append succeeds, so the failure branch below
    // still has to free the entity. It returns a fresh null id because the failed call may have
    // left something in id.
    Acad::ErrorStatus es = pSpace->appendAcDbEntity(id, pEnt);
    pSpace->close();
    if (es != Acad::eOk) {
        delete pEnt;
        return AcDbObjectId();
    }
    pEnt->close();
    return id;
}

bool EraseEntity(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForWrite) != Acad::eOk)
        return false;
    pEnt->erase();
    pEnt->close();
    return true;
}

bool EntityExtents(const AcDbEntity* pEnt, AcGePoint3d& minPoint, AcGePoint3d& maxPoint)
{
    AcDbExtents ext;
    if (!pEnt || pEnt->getGeomExtents(ext) != Acad::eOk)
        return false;
    minPoint = ext.minPoint();
    maxPoint = ext.maxPoint();
    return true;
}

bool EntityExtents(AcDbObjectId id, AcGePoint3d& minPoint, AcGePoint3d& maxPoint)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk)
        return false;
    bool ok = EntityExtents(pEnt, minPoint, maxPoint);
    pEnt->close();
    return ok;
}

}  // namespace curve_internal
