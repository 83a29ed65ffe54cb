/*
 * Keeps the draw order of a block's entities as a list of ids, first drawn first. The stored list
 * may be out of date, because entities come and go without telling the table; currentOrder()
 * therefore merges it with the block's present contents whenever an order is needed. Each change
 * checks its ids, builds a complete new order from that merge and stores it whole. A block has to
 * be set before ids can be moved, which acdbGetSortentsTable() does when it creates a table.
 */
#include "db/AcDbSortentsTable.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbOpen.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"

#include <unordered_set>

ACDB_HOST_CLASS_MEMBERS(AcDbSortentsTable, AcDbObject, ACRX_T("SORTENTSTABLE"),
                        ACDB_HOST_CONSTRUCTOR(AcDbSortentsTable));

namespace {
using IdSet = std::unordered_set<AcDbObjectId>;

// A set makes the membership tests in the loops below constant time on average, which matters for
// blocks with many entities.
IdSet idSetOf(const AcDbObjectIdArray& ids) { return IdSet(ids.begin(), ids.end()); }

// The order with the ids of ar taken out and put back together just below (before) or above (after) target.
AcDbObjectIdArray placedBeside(const AcDbObjectIdArray& order, const AcDbObjectIdArray& ar, AcDbObjectId target,
                               bool above)
{
    const IdSet moved = idSetOf(ar);
    AcDbObjectIdArray result;
    for (int i = 0; i < order.length(); ++i) {
        // Moved ids are skipped before the target test, so a target that is itself in ar would
        // never be reached and the moved ids would drop out; the callers refuse that case. With
        // order A B C D, ar = D and target B, the result is A D B C for below and A B D C for
        // above.
        if (moved.count(order[i])) continue;
        if (order[i] == target && !above) result.append(ar);
        result.append(order[i]);
        if (order[i] == target && above) result.append(ar);
    }
    return result;
}
}  // namespace

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

AcDbObjectId AcDbSortentsTable::blockId() const
{
    assertReadEnabled();
    return m_blockId;
}

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id)
{
    // A null id and an id of something other than a block both fail here; only the error code
    // tells them apart.
    if (AcDbBlockTableRecord::cast(acdbObjectOf(id)) == nullptr)
        return id.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
    assertWriteEnabled();
    // The stored order is left as it is: ids that don't belong to the new block are filtered out
    // by currentOrder().
    m_blockId = id;
    return Acad::eOk;
}

// Called before anything is changed, so one bad id refuses the whole request. Ownership is the
// test: an entity of another block fails even if it is in the same database.
Acad::ErrorStatus AcDbSortentsTable::checkMembers(const AcDbObjectIdArray& ar) const
{
    auto* block = AcDbBlockTableRecord::cast(acdbObjectOf(m_blockId));
    if (block == nullptr) return Acad::eNullObjectId;
    for (int i = 0; i < ar.length(); ++i) {
        AcDbObject* obj = acdbObjectOf(ar[i]);
        if (obj == nullptr || obj->ownerId() != m_blockId) return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

AcDbObjectIdArray AcDbSortentsTable::currentOrder() const
{
    // The stored order first (entities still in the block), then the block's other entities in creation order.
    AcDbObjectIdArray order;
    auto* block = AcDbBlockTableRecord::cast(acdbObjectOf(m_blockId));
    if (block == nullptr) return order;
    const AcDbObjectIdArray& all = block->entityIds();
    const IdSet inBlock = idSetOf(all);
    IdSet placed;
    // insert().second is true only the first time an id is seen, so duplicates keep their first
    // place. With C, X, A stored and A, B, C in the block, this loop gives C, A and the next one
    // adds B.
    for (int i = 0; i < m_order.length(); ++i)
        if (inBlock.count(m_order[i]) && placed.insert(m_order[i]).second) order.append(m_order[i]);
    for (int i = 0; i < all.length(); ++i)
        if (placed.insert(all[i]).second) order.append(all[i]);
    return order;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ar)
{
    if (Acad::ErrorStatus es = checkMembers(ar); es != Acad::eOk) return es;
    assertWriteEnabled();
    AcDbObjectIdArray order = currentOrder();
    const IdSet moved = idSetOf(ar);
    // The bottom is what is drawn first, so the moved ids open the list, in the order the caller
    // gave them.
    AcDbObjectIdArray result = ar;
    for (int i = 0; i < order.length(); ++i)
        if (!moved.count(order[i])) result.append(order[i]);
    m_order = result;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ar)
{
    if (Acad::ErrorStatus es = checkMembers(ar); es != Acad::eOk) return es;
    assertWriteEnabled();
    AcDbObjectIdArray order = currentOrder();
    const IdSet moved = idSetOf(ar);
    AcDbObjectIdArray result;
    for (int i = 0; i < order.length(); ++i)
        if (!moved.count(order[i])) result.append(order[i]);
    // Last in the list is drawn last and so lies over the rest.
    result.append(ar);
    m_order = result;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& ar, AcDbObjectId target)
{
    AcDbObjectIdArray all = ar;
    // The target joins the check so that it too must belong to the block.
    all.append(target);
    if (Acad::ErrorStatus es = checkMembers(all); es != Acad::eOk) return es;
    // An entity can't be placed beside itself.
    if (ar.contains(target)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_order = placedBeside(currentOrder(), ar, target, false);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& ar, AcDbObjectId target)
{
    AcDbObjectIdArray all = ar;
    all.append(target);
    if (Acad::ErrorStatus es = checkMembers(all); es != Acad::eOk) return es;
    if (ar.contains(target)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_order = placedBeside(currentOrder(), ar, target, true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::swapOrder(AcDbObjectId id1, AcDbObjectId id2)
{
    if (Acad::ErrorStatus es = checkMembers(AcDbObjectIdArray{id1, id2}); es != Acad::eOk) return es;
    assertWriteEnabled();
    // The swap works on the merged order, so it also reaches entities that had no stored place
    // yet. Equal ids give equal positions and change nothing.
    AcDbObjectIdArray order = currentOrder();
    int a = -1, b = -1;
    if (!order.find(id1, a) || !order.find(id2, b)) return Acad::eInvalidInput;
    order.swap(a, b);
    m_order = order;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ents, Adesk::UInt8) const
{
    assertReadEnabled();
    ents.removeAll();
    AcDbObjectIdArray order = currentOrder();
    // currentOrder() does not filter erased entities, so they are left out here without losing
    // their stored place.
    for (int i = 0; i < order.length(); ++i)
        if (!order[i].isErased()) ents.append(order[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                                    bool& result) const
{
    assertReadEnabled();
    AcDbObjectIdArray order = currentOrder();
    int a, b;
    if (!order.find(first, a) || !order.find(second, b)) return Acad::eInvalidInput;
    // Strictly less, so an entity is not drawn before itself. On failure result keeps the caller's
    // value.
    result = a < b;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeSoftPointerId(m_blockId);
    // The count goes first because dwgInFields() needs it to know how many ids follow. The stored
    // list is written, not the merged one.
    filer->writeUInt32(Adesk::UInt32(m_order.length()));
    for (int i = 0; i < m_order.length(); ++i) filer->writeSoftPointerId(m_order[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcDbSoftPointerId block;
    Adesk::UInt32 n = 0;
    filer->readSoftPointerId(&block);
    filer->readUInt32(&n);
    AcDbObjectIdArray order;
    // The status test ends the loop at the first read failure, whatever count was read.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        if (!id.isNull()) order.append(id);
    }
    // The members are replaced only after a complete read, so a failed one leaves the table as it
    // was.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_blockId = block;
    m_order = order;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSortentsTable");
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_blockId);
    // Each entity with its sort handle: the position in the draw order, as the exchange format keeps it.
    AcDbObjectIdArray order = currentOrder();
    for (int i = 0; i < order.length(); ++i) {
        if (order[i].isErased()) continue;
        filer->writeObjectId(AcDb::DxfCode(331), order[i]);
        // Counting starts at 1 because 0 is the null handle. Erased entities leave a gap: for A,
        // erased B, C the handles are 1 and 3, which still sort correctly.
        filer->writeHandle(AcDb::DxfCode(5), AcDbHandle(Adesk::UInt64(i + 1)));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbSortentsTable")) return Acad::eBadDxfSequence;
    resbuf rb;
    m_order.removeAll();
    while (filer->readItem(&rb) == Acad::eOk) {
        // The filer delivers object ids as stub pointers in rlname; the value is used only for the
        // two id groups below.
        AcDbObjectId id(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0]));
        if (rb.restype == 330)
            m_blockId = id;
        else if (rb.restype == 331 && !id.isNull())
            m_order.append(id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus acdbGetSortentsTable(AcDbObjectId blockId, AcDbSortentsTable*& pTable, AcDb::OpenMode mode)
{
    pTable = nullptr;
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // The block is opened for read and upgraded only if the dictionary has to be created, so the
    // usual lookup needs no write access.
    AcDbObjectId dictId = block->extensionDictionary();
    if (dictId.isNull()) {
        if ((es = block->upgradeOpen()) != Acad::eOk || (es = block->createExtensionDictionary()) != Acad::eOk) {
            block->close();
            return es;
        }
        dictId = block->extensionDictionary();
    }
    block->close();
    AcDbDictionary* dict = nullptr;
    if ((es = acdbOpenObject(dict, dictId, AcDb::kForRead)) != Acad::eOk) return es;
    AcDbObjectId tableId;
    // An entry of another type counts as missing and is replaced by a new table.
    if (dict->getAt(L"ACAD_SORTENTS", tableId) != Acad::eOk ||
        AcDbSortentsTable::cast(acdbObjectOf(tableId)) == nullptr) {
        if ((es = dict->upgradeOpen()) != Acad::eOk) {
            dict->close();
            return es;
        }
        auto* table = new AcDbSortentsTable();
        es = dict->setAt(L"ACAD_SORTENTS", table, tableId);
        if (es == Acad::eOk) {
            // Until this call the new table has no block and would refuse every move.
            table->setBlockId(blockId);
            // The table is closed here so that the open at the end can apply the caller's mode.
            table->close();
        } else {
            // The dictionary did not take the table, so it still belongs to this function.
            delete table;
        }
    }
    dict->close();
    // When the table already existed, es still holds the eOk from opening the dictionary.
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pTable, tableId, mode);
}
