/*
 * Clones entities one by one into a new anonymous block, shifts each clone so that the base point
 * becomes the block's origin, and inserts a reference at that point. The source entities stay in
 * the drawing. Everything happens in the working database, which must therefore be the one holding
 * the entities.
 */
#include "symbolchooser/ui/BuildingBlock.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedads.h"
#include "ge/AcGeMatrix3d.h"

namespace {

AcDbObjectId NewAnonymousBlock(AcDbDatabase* pDb)
{
    AcDbBlockTable* pTable = nullptr;
    if (pDb->getBlockTable(pTable, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* pBlock = new AcDbBlockTableRecord();
    // AutoCAD replaces *U with a unique anonymous name when the record is added.
    pBlock->setName(_T("*U"));
    AcDbObjectId id;
    // After a successful add the database owns the record, so it is closed; otherwise it is still
    // ours to delete.
    if (pTable->add(id, pBlock) == Acad::eOk)
        pBlock->close();
    else
        delete pBlock;
    pTable->close();
    return id;
}

}  // namespace

void CloneEntityIntoBlock(AcDbObjectId entityId, AcDbObjectId blockId, AcDbObjectId& cloneId)
{
    AcDbObjectIdArray ids;
    ids.append(entityId);
    AcDbIdMapping mapping;
    acdbHostApplicationServices()->workingDatabase()->deepCloneObjects(ids, blockId, mapping, false);
    // The pair goes in with only its key; compute fills in the clone's id. If it finds none,
    // cloneId keeps its value.
    AcDbIdPair pair(entityId, AcDbObjectId::kNull, false);
    if (mapping.compute(pair)) cloneId = pair.value();
}

AcDbObjectId ComposeBuildingBlock(AcDbObjectIdArray ids, AcGePoint3d basePoint, double scale)
{
    AcDbObjectId blockId = NewAnonymousBlock(acdbHostApplicationServices()->workingDatabase());
    if (blockId.isNull()) return AcDbObjectId::kNull;
    // For base point (100, 50, 0) this moves clones by (-100, -50, 0), and the reference at the
    // base point puts them back in place at scale 1.
    const AcGeMatrix3d toOrigin = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - basePoint);
    acedSetStatusBarProgressMeter(_T("正在合成块,请等候"), 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcDbObjectId cloneId;
        CloneEntityIntoBlock(ids[i], blockId, cloneId);
        AcDbObjectPointer<AcDbEntity> pClone(cloneId, AcDb::kForWrite);
        // An entity that gave no clone fails to open and is passed over.
        if (pClone.openStatus() == Acad::eOk) pClone->transformBy(toOrigin);
    }
    acedRestoreStatusBar();
    auto* pRef = new AcDbBlockReference(basePoint, blockId);
    AcDbObjectId refId;
    if (!AddEntToDb(pRef, refId)) {
        delete pRef;
        return AcDbObjectId::kNull;
    }
    AcDbObjectPointer<AcDbBlockReference> pOpened(refId, AcDb::kForWrite);
    if (pOpened.openStatus() == Acad::eOk) pOpened->setScaleFactors(AcGeScale3d(scale, scale, scale));
    return refId;
}
