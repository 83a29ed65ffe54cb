/*
 * Answers questions about block definitions and their references, and recolours, measures or
 * clones the entities involved. Objects are passed by id and opened just for the work at hand; a
 * lookup that cannot open its object leaves the caller's output as it was. dist_blkrcd_getbyRef
 * reduces references to distinct definitions through dist_rcd_getId, and dist_blk_getBySameName
 * goes the other way, from those definitions to the references in the drawing.
 */
#include "base/block/BlockInfo.h"

#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AdsCodes.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

namespace {

// Calls visit with each entity of the block opened in the mode; entities that cannot be opened are skipped.
template <typename Visit>
void ForEachEntity(const AcDbBlockTableRecord* pBlock, AcDb::OpenMode mode, Visit visit)
{
    AcDbBlockTableRecordIterator* pIter = nullptr;
    if (pBlock->newIterator(pIter) != Acad::eOk) return;
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, mode) != Acad::eOk) continue;
        visit(pEnt);
        // The helper closes each entity itself, so visit must neither close it nor keep the
        // pointer.
        pEnt->close();
    }
    delete pIter;
}

}  // namespace

int GetNameByRcdId(AcDbObjectId blockId, CString& name)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() != Acad::eOk) return 0;
    const ACHAR* pName = nullptr;
    pBlock->getName(pName);
    // Copied while the record is still open, since pName points at a string the caller does not
    // own.
    name = pName;
    return 1;
}

int GetNameByRefId(AcDbObjectId refId, CString& name)
{
    AcDbObjectId blockId;
    {
        // The inner scope closes the reference before GetNameByRcdId opens the definition.
        AcDbObjectPointer<AcDbBlockReference> pRef(refId, AcDb::kForRead);
        if (pRef.openStatus() != Acad::eOk) return 0;
        blockId = pRef->blockTableRecord();
    }
    return GetNameByRcdId(blockId, name);
}

void dist_rcd_getId(AcDbObjectId refId, AcDbObjectId& blockId)
{
    // On failure blockId keeps its value, so callers pass in a null id and test that.
    AcDbObjectPointer<AcDbBlockReference> pRef(refId, AcDb::kForRead);
    if (pRef.openStatus() == Acad::eOk) blockId = pRef->blockTableRecord();
}

CString dist_rcd_getName(AcDbObjectId blockId)
{
    CString name;
    GetNameByRcdId(blockId, name);
    return name;
}

// Works from the inside out: a read pass collects the definitions nested in this block, the
// recursion recolours them, and a second pass recolours this block's own entities. The first scope
// closes the block before the recursion starts, so no outer definition is held open meanwhile.
void dist_blkrcd_setColorIndex(AcDbObjectId blockId, int colorIndex)
{
    AcDbObjectIdArray nested;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
        if (pBlock.openStatus() != Acad::eOk) return;
        ForEachEntity(pBlock, AcDb::kForRead, [&](AcDbEntity* pEnt) {
            if (const AcDbBlockReference* pRef = AcDbBlockReference::cast(pEnt))
                nested.append(pRef->blockTableRecord());
        });
    }
    // A block nesting itself would otherwise recurse without end; the host refuses such cycles anyway.
    for (const AcDbObjectId& inner : nested)
        if (inner != blockId) dist_blkrcd_setColorIndex(inner, colorIndex);
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() != Acad::eOk) return;
    ForEachEntity(pBlock, AcDb::kForWrite,
                  [&](AcDbEntity* pEnt) { pEnt->setColorIndex(Adesk::UInt16(colorIndex), true); });
}

// Adds to extents without resetting it, so a caller wanting this block's size alone passes a fresh
// one. Entities spanning (0,0)-(2,1) and (5,3)-(6,4) give (0,0)-(6,4).
void dist_blkrcd_getSize(AcDbObjectId blockId, AcGePoint3d& basePoint, AcDbExtents& extents)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() != Acad::eOk) return;
    basePoint = pBlock->origin();
    ForEachEntity(pBlock, AcDb::kForRead, [&](AcDbEntity* pEnt) {
        if (pEnt->visibility() == AcDb::kInvisible) {
            acutPrintf(_T("\n发现块中包含隐藏对象"));
            // Leaves the lambda, not the function: this entity is left out and the loop goes on
            // with the next.
            return;
        }
        AcDbExtents ext;
        if (pEnt->getGeomExtents(ext) != Acad::eOk) {
            acutPrintf(_T("\n块中发现无法得到外包矩形的对象"));
            return;
        }
        extents.addExt(ext);
    });
}

AcDbObjectId CloneEntity(AcDbObjectId entityId, AcDbObjectId ownerId)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // A null owner means the current space here, but model space in the array form below.
    if (ownerId.isNull()) ownerId = pDb->currentSpaceId();
    AcDbObjectIdArray ids;
    ids.append(entityId);
    AcDbIdMapping map;
    if (pDb->deepCloneObjects(ids, ownerId, map) != Acad::eOk) return AcDbObjectId::kNull;
    // Only the key is filled in; compute looks it up in the map and supplies the clone's id and
    // the cloned flag.
    AcDbIdPair pair(entityId, AcDbObjectId::kNull, false);
    if (!map.compute(pair) || !pair.isCloned()) return AcDbObjectId::kNull;
    return pair.value();
}

void CloneEntity(AcDbObjectIdArray entityIds, AcDbObjectIdArray& cloneIds, AcDbObjectId ownerId)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    if (ownerId.isNull()) ownerId = pDb->modelSpaceId();
    AcDbIdMapping map;
    if (pDb->deepCloneObjects(entityIds, ownerId, map) != Acad::eOk) return;
    AcDbIdMappingIter iter(map);
    for (iter.start(); !iter.done(); iter.next()) {
        AcDbIdPair pair;
        iter.getMap(pair);
        // The map can also hold objects cloned along with their owner, such as a reference's
        // attributes; just the clones of the requested entities are passed on, in the map's order,
        // not that of entityIds.
        if (pair.isCloned() && entityIds.contains(pair.key())) cloneIds.append(pair.value());
    }
}

void dist_blkrcd_getbyRef(AcDbObjectIdArray refIds, AcDbObjectIdArray& blockIds, CStringArray& names)
{
    for (const AcDbObjectId& refId : refIds) {
        AcDbObjectId blockId;
        dist_rcd_getId(refId, blockId);
        // Keeps the first reference to each definition: references to A, B and A append two ids
        // and two names, at matching positions.
        if (blockId.isNull() || blockIds.contains(blockId)) continue;
        blockIds.append(blockId);
        names.Add(dist_rcd_getName(blockId));
    }
}

// Matches by definition id; the names gathered on the way are not used. The given references are
// found again by the search, so they can appear in sameIds too.
void dist_blk_getBySameName(AcDbObjectIdArray refIds, AcDbObjectIdArray& sameIds)
{
    sameIds.setLogicalLength(0);
    AcDbObjectIdArray blockIds;
    CStringArray names;
    dist_blkrcd_getbyRef(refIds, blockIds, names);
    resbuf* pFilter = acutBuildList(RTDXF0, _T("INSERT"), RTNONE);
    ads_name ss;
    // Mode X searches the whole drawing without asking the user. When nothing matches, rc is not
    // RTNORM and there is no set to free, so the return below leaves sameIds empty.
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, pFilter, ss);
    acutRelRb(pFilter);
    if (rc != RTNORM) return;
    Adesk::Int32 count = 0;
    acedSSLength(ss, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
        AcDbObjectId blockId;
        dist_rcd_getId(id, blockId);
        // A reference that could not be opened has a null blockId, which dist_blkrcd_getbyRef
        // never puts in the list, so it is passed over.
        if (blockIds.contains(blockId)) sameIds.append(id);
    }
    acedSSFree(ss);
}
