/*
 * Implements the named tables of a database, their record base class and the iterator over them. A
 * table owns an append-only list of record ids; erased records stay in it, and lookups by name or
 * id go through hash indexes that hold positions in that list. The indexes are caches filled on
 * demand: new records are added at the next lookup, and a change of the global name epoch makes
 * the name index start over. Renames pass through setName(), which either patches the owning
 * table's index or raises that epoch. Code that alters names or the list by another route must
 * keep the caches in step.
 */
#include "db/AcDbSymbolTable.h"

#include <algorithm>
#include <string>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/hostonly/NameIndex.h"

#include <cwchar>

// The two base classes pass no constructor, unlike the concrete pairs below.
ACDB_HOST_CLASS_MEMBERS(AcDbSymbolTable, AcDbObject, ACRX_T(""), nullptr);
ACDB_HOST_CLASS_MEMBERS(AcDbSymbolTableRecord, AcDbObject, ACRX_T(""), nullptr);

// Defines a table together with its record class. recordClass() is the link between them: add()
// uses it to refuse records of another table's kind. The record's own constructor and destructor
// are not part of the macro and need their own definitions.
#define ACDB_DEFINE_SYMBOL_TABLE(TABLE, RECORD, DXF_TABLE, DXF_RECORD)                                                 \
    ACDB_HOST_CLASS_MEMBERS(TABLE, AcDbSymbolTable, ACRX_T(DXF_TABLE), ACDB_HOST_CONSTRUCTOR(TABLE));                  \
    ACDB_HOST_CLASS_MEMBERS(RECORD, AcDbSymbolTableRecord, ACRX_T(DXF_RECORD), ACDB_HOST_CONSTRUCTOR(RECORD));         \
    TABLE::TABLE() = default;                                                                                          \
    TABLE::~TABLE() = default;                                                                                         \
    AcRxClass* TABLE::recordClass() const { return RECORD::desc(); }

ACDB_DEFINE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, "TABLE", "BLOCK_RECORD")
ACDB_DEFINE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, "TABLE", "LAYER")
ACDB_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, "TABLE", "LTYPE")
ACDB_DEFINE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, "TABLE", "STYLE")
ACDB_DEFINE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, "TABLE", "DIMSTYLE")
ACDB_DEFINE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, "TABLE", "APPID")
ACDB_DEFINE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, "TABLE", "VPORT")

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord) const
{
    assertReadEnabled();
    recordId = AcDbObjectId();
    if (entryName == nullptr) return Acad::eInvalidInput;
    Acad::ErrorStatus es = Acad::eKeyNotFound;
    // lookUp() returns false when it meets an index entry that no longer fits its record. The
    // index is then dropped and the second call rebuilds it, so a stale cache costs time but does
    // not give a wrong answer.
    if (!lookUp(entryName, recordId, getErasedRecord, es)) {
        dropNameIndex();
        lookUp(entryName, recordId, getErasedRecord, es);
    }
    return es;
}

// The first live record of that name in order wins, else the last erased one (when asked for).
bool AcDbSymbolTable::lookUp(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord,
                             Acad::ErrorStatus& es) const
{
    refreshNameIndex();
    recordId = AcDbObjectId();
    es = Acad::eKeyNotFound;
    // The hash is taken from the folded name, so spellings that differ only in case meet under one
    // value.
    const std::uint32_t hash = hostdb::foldedNameHash(entryName);
    int live = -1, erased = -1;
    const bool current = m_byName.forEach(hash, [&](int i) {
        auto* rec = static_cast<AcDbSymbolTableRecord*>(acdbObjectOf(m_records[i]));
        // An indexed position whose object is gone also counts as stale; the rebuild puts it on
        // the unresolved list.
        if (rec == nullptr) return false;
        AcDbObjectAccess::ScopedRead read(rec);
        // Another name under the same hash is a collision; a record no longer under its hash is a stale index.
        if (!acdbNamesEqual(rec->name(), entryName)) return hostdb::foldedNameHash(rec->name()) == hash;
        // Lowest live and highest erased position are tracked by comparison, so the order in which
        // the index visits entries doesn't matter. With 2 erased, 5 live and 7 erased the answer
        // is 5; if 5 were erased too, it would be 7, and only when erased records are asked for.
        if (!m_records[i].isErased()) {
            if (live < 0 || i < live) live = i;
        } else if (i > erased) {
            erased = i;
        }
        return true;
    });
    if (!current) return false;
    if (live >= 0 || (getErasedRecord && erased >= 0)) {
        recordId = m_records[live >= 0 ? live : erased];
        es = Acad::eOk;
    }
    return true;
}

bool AcDbSymbolTable::holds(AcDbObjectId id) const
{
    // More ids indexed than there are records means the list was replaced by a shorter one, so the
    // positions can't be kept.
    if (m_idsIndexed > m_records.length()) {
        m_byId.clear();
        m_idsIndexed = 0;
    }
    for (; m_idsIndexed < m_records.length(); ++m_idsIndexed)
        m_byId.insert(hostdb::addressHash(m_records[m_idsIndexed].stub()), m_idsIndexed);
    // The callback returns false on a match, which stops the walk and makes forEach() return
    // false; hence the negation. Comparing the ids themselves rules out hash collisions.
    return !m_byId.forEach(hostdb::addressHash(id.stub()), [&](int i) { return m_records[i] != id; });
}

void AcDbSymbolTable::dropNameIndex() const
{
    m_byName.clear();
    m_unresolved.clear();
    m_indexed = 0;
    // Taking over the current epoch marks the empty index as up to date; the next refresh fills it
    // from position 0.
    m_indexEpoch = hostdb::symbolNameEpoch();
}

void AcDbSymbolTable::refreshNameIndex() const
{
    if (m_indexEpoch != hostdb::symbolNameEpoch() || m_indexed > m_records.length()) dropNameIndex();
    // A record that had no object when it was indexed may have one by now, and then its name must
    // become findable.
    for (int i : m_unresolved)
        if (acdbObjectOf(m_records[i]) != nullptr) {
            dropNameIndex();
            // Leaving at once is required: dropNameIndex() has just cleared the vector this loop
            // runs over.
            break;
        }
    // Only records added since the last refresh are indexed, or all of them after a drop.
    for (; m_indexed < m_records.length(); ++m_indexed) indexRecord(m_indexed);
}

// Moves one entry from the old name's hash to the new one's, which spares a full rebuild. Returns
// false if the index is out of date or doesn't have the record under its old name; the caller must
// then raise the epoch.
bool AcDbSymbolTable::renameInIndex(AcDbObjectId id, const std::wstring& oldName, const ACHAR* newName)
{
    if (m_indexEpoch != hostdb::symbolNameEpoch()) return false;
    const std::uint32_t from = hostdb::foldedNameHash(oldName.c_str());
    int position = -1;
    m_byName.forEach(from, [&](int i) {
        // Other records may share the hash, so the walk goes on until the id itself matches.
        if (m_records[i] != id) return true;
        position = i;
        return false;
    });
    if (position < 0) return false;
    const std::uint32_t to = hostdb::foldedNameHash(newName);
    // A change of case alone, such as Walls to WALLS, keeps the folded hash, so the entry can stay
    // where it is.
    if (to != from) {
        m_byName.erase(from, position);
        m_byName.insert(to, position);
    }
    // A number given up by an anonymous block may be the lowest free one now.
    if (!oldName.empty() && oldName[0] == L'*') m_anonymousNext.clear();
    return true;
}

void AcDbSymbolTable::indexRecord(int i) const
{
    auto* rec = static_cast<AcDbSymbolTableRecord*>(acdbObjectOf(m_records[i]));
    if (rec == nullptr) {
        // Without an object there is no name to hash; the position is remembered so that
        // refreshNameIndex() can try again.
        m_unresolved.push_back(i);
        return;
    }
    AcDbObjectAccess::ScopedRead read(rec);
    m_byName.insert(hostdb::foldedNameHash(rec->name()), i);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode openMode,
                                         bool openErasedRec) const
{
    pRec = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    if (es != Acad::eOk) return es;
    AcDbObject* obj = nullptr;
    es = acdbOpenObject(obj, id, openMode, openErasedRec);
    // The cast is unchecked: the ids in a table are taken to be those of symbol table records.
    pRec = static_cast<AcDbSymbolTableRecord*>(obj);
    return es;
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    assertReadEnabled();
    // Erased records stay in the list, so being held is not enough and the erased state is tested
    // as well.
    return !id.isErased() && holds(id);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRecord)
{
    AcDbObjectId id;
    return add(id, pRecord);
}

// Takes a new record into the table and the database. The checks come first and report by status,
// so a refused record is not added; recordId is null in those cases.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord)
{
    recordId = AcDbObjectId();
    if (pRecord == nullptr) return Acad::eNullObjectPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!pRecord->objectId().isNull()) return Acad::eAlreadyInDb;
    // Keeps, for example, a layer record out of the linetype table.
    if (!pRecord->isKindOf(recordClass())) return Acad::eWrongObjectType;
    const ACHAR* name = pRecord->name();
    if (name == nullptr || *name == 0) return Acad::eInvalidSymbolTableName;
    // An anonymous block named by its kind alone ("*U", "*D", ...) gets the kind's next free number.
    if (pRecord->isKindOf(AcDbBlockTableRecord::desc()) && name[0] == L'*' && name[1] != 0 && name[2] == 0) {
        const std::wstring kind = name;
        // A rename or the erasing of a block can free a lower number, so either epoch moving on
        // throws the remembered counters away.
        if (m_anonymousNameEpoch != hostdb::symbolNameEpoch() || m_anonymousEraseEpoch != hostdb::blockEraseEpoch()) {
            m_anonymousNext.clear();
            m_anonymousNameEpoch = hostdb::symbolNameEpoch();
            m_anonymousEraseEpoch = hostdb::blockEraseEpoch();
        }
        // try_emplace() leaves an existing counter alone and starts a new kind at 1. n is a
        // reference, so the search position is kept for the next call.
        int& n = m_anonymousNext.try_emplace(kind, 1).first->second;
        for (;; ++n) {
            const std::wstring numbered = kind + std::to_wstring(n);
            // With *U1 and *U2 taken, a record named *U becomes *U3. The next one starts at 3,
            // finds it taken and becomes *U4, without trying 1 and 2 again.
            if (!has(numbered.c_str())) {
                pRecord->setName(numbered.c_str());
                break;
            }
        }
        // setName() changed the string the old pointer referred to, so it has to be fetched again.
        name = pRecord->name();
    }
    if (has(name)) return Acad::eDuplicateRecordName;
    assertWriteEnabled();
    // The owner is set before the database takes the record, so the record already knows its table
    // when it is added.
    AcDbObjectAccess::setOwnerRaw(pRecord, objectId());
    Acad::ErrorStatus es = database()->addAcDbObject(recordId, pRecord);
    if (es != Acad::eOk) return es;
    // No index is touched here: both pick up the new last position at their next use.
    m_records.append(recordId);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const
{
    assertReadEnabled();
    // The iterator is allocated here and is the caller's to delete.
    pIterator = new AcDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt32(Adesk::UInt32(m_records.length()));
    // Erased records are written too, whereas the DXF count below leaves them out.
    for (int i = 0; i < m_records.length(); ++i) filer->writeHardOwnershipId(m_records[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt32 n = 0;
    filer->readUInt32(&n);
    AcDbObjectIdArray ids;
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbHardOwnershipId id;
        filer->readHardOwnershipId(&id);
        // Null ids are dropped, so the list can be shorter than the count that was read.
        if (!id.isNull()) ids.append(id);
    }
    if (filer->filerStatus() == Acad::eOk) {
        m_records = ids;
        // The caches hold positions in the old list. They must be cleared by hand, because a new
        // list of the same or greater length would not be noticed by the length tests.
        dropNameIndex();
        m_byId.clear();
        m_idsIndexed = 0;
        m_anonymousNext.clear();
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTable");
    int live = 0;
    for (int i = 0; i < m_records.length(); ++i) live += m_records[i].isErased() ? 0 : 1;
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(live));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (filer->atSubclassData(L"AcDbSymbolTable")) {
        resbuf rb;
        // The record count is read and not used; a group of another type is pushed back for the
        // next reader.
        if (filer->readItem(&rb) == Acad::eOk && rb.restype != AcDb::kDxfInt16) filer->pushBackItem();
    }
    return filer->filerStatus();
}

// --- Records -----------------------------------------------------------------------------------------------

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& pName) const
{
    assertReadEnabled();
    // Returns a fresh copy that the caller has to free, unlike the const overload below.
    pName = acutNewString(m_name.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& pName) const
{
    assertReadEnabled();
    // Points into the record itself, so it must not be freed and is good only until the name
    // changes.
    pName = m_name.c_str();
    return Acad::eOk;
}

const ACHAR* AcDbSymbolTableRecord::name() const { return m_name.c_str(); }

// Validates first and changes last: a forbidden character or a duplicate name returns before the
// record is touched. The index update must come before the assignment, as it needs the old name to
// find the entry.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* pName)
{
    if (pName == nullptr || *pName == 0) return Acad::eInvalidSymbolTableName;
    for (const ACHAR* p = pName; *p; ++p) {
        // A star is accepted only as the first character, and only by record classes that allow
        // it: *U1 can pass, while A*1 can't.
        if (*p == L'*' && p == pName && allowsStarName()) continue;
        if (std::wcschr(L"<>/\\\":;?*|,=`", *p) != nullptr || *p < 0x20) return Acad::eInvalidSymbolTableName;
    }
    // Another live record of the same table with this name refuses the change.
    if (auto* table = AcDbSymbolTable::cast(acdbObjectOf(ownerId()))) {
        AcDbObjectAccess::ScopedRead read(table);
        AcDbObjectId other;
        // Finding the record itself is no conflict, which lets a name change just its case.
        if (table->getAt(pName, other) == Acad::eOk && other != objectId()) return Acad::eDuplicateRecordName;
    }
    assertWriteEnabled();
    if (!objectId().isNull() && m_name != pName) {
        // The own table's index follows the rename; a record it does not hold makes every index rebuild.
        auto* table = AcDbSymbolTable::cast(acdbObjectOf(ownerId()));
        // The epoch is shared by all tables, so raising it is the costly fallback: each name index
        // is rebuilt at its next use.
        if (table == nullptr || !table->renameInIndex(objectId(), m_name, pName)) hostdb::bumpSymbolNameEpoch();
    }
    m_name = pName;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_name.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    std::wstring name;
    if (filer->readString(name) == Acad::eOk) {
        // This path sets the name without renameInIndex(), so a real change has to raise the
        // epoch, or lookups could miss the new name. A record with no id yet is in no table's
        // index.
        if (!objectId().isNull() && m_name != name) hostdb::bumpSymbolNameEpoch();
        m_name = name;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // Only the subclass marker is written at this level; the name is not.
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The result is not tested, so a missing marker is not an error by itself.
    filer->atSubclassData(L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}

// --- Iterator ----------------------------------------------------------------------------------------------

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted)
    : m_cursor(ids, atBeginning, skipDeleted)
{}

// Position and the skipping of erased records are handled by the cursor; the iterator adds opening
// of the record.
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { m_cursor.start(atBeginning, skipDeleted); }

bool AcDbSymbolTableIterator::done() const { return m_cursor.done(); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const { return m_cursor.current(id); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode,
                                                     bool openErasedRec) const
{
    pRecord = nullptr;
    AcDbObjectId id;
    // With no current record the cursor's error is returned and pRecord stays null.
    if (Acad::ErrorStatus es = m_cursor.current(id); es != Acad::eOk) return es;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, openMode, openErasedRec);
    pRecord = static_cast<AcDbSymbolTableRecord*>(obj);
    return es;
}

// Moves the cursor to the given id; the status is the cursor's own.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }
