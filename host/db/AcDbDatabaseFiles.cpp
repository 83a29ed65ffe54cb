// Copies between databases: wblock, insert, deep clone and wblock clone.
#include "db/AcDbDatabase.h"

#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/Cloner.h"
#include "db/internal/DbImpl.h"
#include "db/internal/DrawingFile.h"
#include "ge/AcGeMatrix3d.h"

namespace {
// Live entities of a block, in order.
AcDbObjectIdArray entitiesOf(AcDbObjectId blockId)
{
    // The ids are copied out by value, so a caller can erase or clone entities while walking its
    // own list. An id that does not resolve to a block table record gives an empty list, not an
    // error.
    AcDbObjectIdArray ids;
    auto* block = AcDbBlockTableRecord::cast(acdbObjectOf(blockId));
    if (block == nullptr) return ids;
    const AcDbObjectIdArray& all = block->entityIds();
    for (int i = 0; i < all.length(); ++i)
        if (!all[i].isErased()) ids.append(all[i]);
    return ids;
}

// Every named record of the source's tables is matched in (or copied to) the destination.
void mapAllRecords(AcDbCloner& cloner, AcDbDatabase* src)
{
    // Only these five tables are walked, so block definitions are not matched here. A table that
    // cannot be resolved is skipped and the others are still mapped.
    for (AcDbObjectId tableId : {src->layerTableId(), src->linetypeTableId(), src->textStyleTableId(),
                                 src->dimStyleTableId(), src->regAppTableId()}) {
        auto* table = AcDbSymbolTable::cast(acdbObjectOf(tableId));
        if (table == nullptr) continue;
        const AcDbObjectIdArray& recs = table->recordIds();
        for (int i = 0; i < recs.length(); ++i) cloner.mapRecord(recs[i]);
    }
}

// Registers every id as a primary under the same owner, then clones them in a single run. The
// first id the cloner refuses ends the call before run(), with copies untouched.
Acad::ErrorStatus copyEntities(AcDbDatabase* src, AcDbDatabase* dst, const AcDbObjectIdArray& ids, AcDbObjectId owner,
                               AcDbIdMapping& map, AcDb::DuplicateRecordCloning drc,
                               AcDbObjectIdArray* copies = nullptr)
{
    AcDbCloner cloner(src, dst, map, drc);
    for (int i = 0; i < ids.length(); ++i)
        if (Acad::ErrorStatus es = cloner.addPrimary(ids[i], owner); es != Acad::eOk) return es;
    Acad::ErrorStatus es = cloner.run();
    // Filled in whatever run() returned, so the status has to be looked at before the list is
    // used.
    if (copies) *copies = cloner.primaryCopies();
    return es;
}
}  // namespace

// Source and destination are both this database, and the copies go under the given owner. The
// caller's idMap is handed to the cloner directly.
Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool)
{
    if (owner.isNull() || owner.database() != this) return Acad::eInvalidOwnerObject;
    AcDbCloner cloner(this, this, idMap, AcDb::kDrcIgnore);
    for (int i = 0; i < objectIds.length(); ++i)
        if (Acad::ErrorStatus es = cloner.addPrimary(objectIds[i], owner); es != Acad::eOk) return es;
    return cloner.run();
}

// Called on the destination database: owner must belong to it, while the source is worked out from
// the ids.
Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc, bool)
{
    if (owner.isNull() || owner.database() != this) return Acad::eInvalidOwnerObject;
    // Has to come before the look at element 0; an empty list is a success that leaves idMap as it
    // was.
    if (objectIds.isEmpty()) return Acad::eOk;
    // The source is read off the first id alone, so the array is expected to hold ids of one
    // database.
    AcDbDatabase* src = objectIds[0].database();
    if (src == nullptr) return Acad::eInvalidInput;
    return copyEntities(src, this, objectIds, owner, idMap, drc);
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb)
{
    // The whole drawing goes through its file image, so the copy is exactly what a save and read would give.
    pOutputDb = nullptr;
    // The first argument leaves out the default drawing, because deserialize fills the database
    // from the image. The other two overloads use the default constructor, as they need a model
    // space to copy into.
    auto out = std::make_unique<AcDbDatabase>(false, true);
    const std::vector<std::uint8_t> image = hostdb::drawingfile::serialize(*this);
    std::wstring problem;
    Acad::ErrorStatus es = hostdb::drawingfile::deserialize(image.data(), image.size(), *out, problem);
    if (es != Acad::eOk) return es;
    // Ownership passes to the caller only here; on the error return above, the unique_ptr deletes
    // the database and pOutputDb stays null.
    pOutputDb = out.release();
    return Acad::eOk;
}

// Copies the contents of one block into the model space of a new database; the block record itself
// is not passed as a primary.
Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId)
{
    pOutputDb = nullptr;
    auto* block = AcDbBlockTableRecord::cast(acdbObjectOf(blockId));
    if (block == nullptr || blockId.database() != this) return Acad::eInvalidInput;
    auto out = std::make_unique<AcDbDatabase>();
    AcDbIdMapping map;
    Acad::ErrorStatus es =
        copyEntities(this, out.get(), entitiesOf(blockId), out->modelSpaceId(), map, AcDb::kDrcIgnore);
    if (es != Acad::eOk) return es;
    AcDbObjectAccess::ScopedRead read(block);
    // The block's origin becomes the insertion base, which insert() by block name turns back into
    // an origin. An origin of (5,2,0) is stored as insbase (5,2,0) and returns as origin (5,2,0).
    out->setInsbase(block->origin());
    pOutputDb = out.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                                       const AcGePoint3d& basePoint)
{
    pOutputDb = nullptr;
    // The whole list is checked before anything is built, so one id that is foreign or not an
    // entity refuses the call. An empty list passes this check.
    for (int i = 0; i < outObjIds.length(); ++i)
        if (outObjIds[i].database() != this || AcDbEntity::cast(acdbObjectOf(outObjIds[i])) == nullptr)
            return Acad::eInvalidInput;
    auto out = std::make_unique<AcDbDatabase>();
    AcDbIdMapping map;
    Acad::ErrorStatus es = copyEntities(this, out.get(), outObjIds, out->modelSpaceId(), map, AcDb::kDrcIgnore);
    if (es != Acad::eOk) return es;
    out->setInsbase(basePoint);
    pOutputDb = out.release();
    return Acad::eOk;
}

namespace {
// The destination block definition: a new record, or the existing one emptied for redefinition.
Acad::ErrorStatus prepareBlock(AcDbDatabase* db, const ACHAR* name, AcDbObjectId& blockId)
{
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // An existing record keeps its id, so whatever refers to the block by id sees the new
    // contents. The table is closed before the old entities are opened for write.
    if (table->getAt(name, blockId) == Acad::eOk) {
        table->close();
        AcDbObjectIdArray old = entitiesOf(blockId);
        for (int i = 0; i < old.length(); ++i) {
            AcDbObject* ent = nullptr;
            if (acdbOpenObject(ent, old[i], AcDb::kForWrite) == Acad::eOk) {
                ent->erase();
                ent->close();
            }
        }
        return Acad::eOk;
    }
    auto* rec = new AcDbBlockTableRecord();
    es = rec->setName(name);
    if (es == Acad::eOk) es = table->add(blockId, rec);
    // Once add() succeeds the database holds the record, so it may only be closed; before that it
    // still belongs to this function and has to be deleted.
    if (es == Acad::eOk)
        rec->close();
    else
        delete rec;
    table->close();
    return es;
}
}  // namespace

// Turns the model space of pDb into a block definition in this database, cloning its entities
// straight into the block record.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* pBlockName, AcDbDatabase* pDb, bool)
{
    blockId = AcDbObjectId();
    if (pDb == nullptr || pDb == this || pDb->modelSpaceId().isNull()) return Acad::eInvalidInput;
    if (pBlockName == nullptr || *pBlockName == 0) return Acad::eInvalidBlockName;
    // The argument checks come first because this call already changes the database, either adding
    // a record or erasing the old contents.
    Acad::ErrorStatus es = prepareBlock(this, pBlockName, blockId);
    if (es != Acad::eOk) return es;
    AcDbIdMapping map;
    AcDbCloner cloner(pDb, this, map, AcDb::kDrcIgnore);
    mapAllRecords(cloner, pDb);
    // Pairs the source model space with the block record, which takes its place as owner of the
    // copies.
    cloner.mapOnto(pDb->modelSpaceId(), blockId);
    AcDbObjectIdArray ids = entitiesOf(pDb->modelSpaceId());
    for (int i = 0; i < ids.length(); ++i) cloner.addPrimary(ids[i], blockId);
    if ((es = cloner.run()) != Acad::eOk) return es;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if (block.openStatus() == Acad::eOk) block->setOrigin(pDb->insbase());
    return block.openStatus();
}

// Copies a single named block between databases under a possibly different name. Unlike the other
// two overloads it does not map all the table records of the source beforehand.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* pSourceBlockName,
                                       const ACHAR* pDestinationBlockName, AcDbDatabase* pDb, bool)
{
    blockId = AcDbObjectId();
    if (pDb == nullptr || pDb == this) return Acad::eInvalidInput;
    AcDbObjectId sourceBlock;
    {
        // The source name is looked up before prepareBlock, so an unknown name leaves the
        // destination untouched. The inner scope ends the read access on the source table as soon
        // as the id is known.
        auto* table = AcDbBlockTable::cast(acdbObjectOf(pDb->blockTableId()));
        if (table == nullptr) return Acad::eInvalidInput;
        AcDbObjectAccess::ScopedRead read(table);
        if (table->getAt(pSourceBlockName, sourceBlock) != Acad::eOk) return Acad::eKeyNotFound;
    }
    Acad::ErrorStatus es = prepareBlock(this, pDestinationBlockName, blockId);
    if (es != Acad::eOk) return es;
    AcDbIdMapping map;
    AcDbCloner cloner(pDb, this, map, AcDb::kDrcIgnore);
    cloner.mapOnto(sourceBlock, blockId);
    AcDbObjectIdArray ids = entitiesOf(sourceBlock);
    for (int i = 0; i < ids.length(); ++i) cloner.addPrimary(ids[i], blockId);
    if ((es = cloner.run()) != Acad::eOk) return es;
    auto* src = AcDbBlockTableRecord::cast(acdbObjectOf(sourceBlock));
    AcDbObjectAccess::ScopedRead read(src);
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if (block.openStatus() == Acad::eOk) block->setOrigin(src->origin());
    return block.openStatus();
}

// Merges the model space of pDb into this one without making a block; the copies are placed by
// transforming them afterwards.
Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d& xform, AcDbDatabase* pDb, bool)
{
    if (pDb == nullptr || pDb == this || pDb->modelSpaceId().isNull()) return Acad::eInvalidInput;
    AcDbIdMapping map;
    AcDbCloner cloner(pDb, this, map, AcDb::kDrcIgnore);
    mapAllRecords(cloner, pDb);
    cloner.mapOnto(pDb->modelSpaceId(), modelSpaceId());
    AcDbObjectIdArray ids = entitiesOf(pDb->modelSpaceId());
    for (int i = 0; i < ids.length(); ++i) cloner.addPrimary(ids[i], modelSpaceId());
    Acad::ErrorStatus es = cloner.run();
    if (es != Acad::eOk) return es;
    // Only the copies of the listed model space entities are transformed. The list is a reference
    // into the cloner, which therefore has to outlive the loop.
    const AcDbObjectIdArray& copies = cloner.primaryCopies();
    for (int i = 0; i < copies.length(); ++i) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, copies[i], AcDb::kForWrite) == Acad::eOk) {
            ent->transformBy(xform);
            ent->close();
        }
    }
    return Acad::eOk;
}
