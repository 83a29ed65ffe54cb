/*
 * Keeps a drawing's objects in a map from handle to stub, and hands out ids that wrap a stub
 * pointer instead of the object itself. A new object enters through addAcDbObject with the next
 * free handle, or through adopt with a given one, and ends up attached to its stub and open for
 * write. The default constructor path builds tables, dictionaries and standard records this way,
 * then marks them closed and unmodified. Setters of header variables check their input and go
 * through setVar, which tells the reactors before and after the assignment. The list of live
 * databases and the current application services are process-wide state held in function-local
 * statics.
 */
#include "db/AcDbDatabase.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/AcDbReactors.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/internal/Layouts.h"

#include <algorithm>
#include <cwctype>

// The class descriptor is registered on the first call and kept in a static, so later calls return
// the same pointer and class checks can compare it. The parent is given by name, as AcRxObject.
AcRxClass* AcDbDatabase::desc()
{
    static AcRxClass* cls =
        newAcRxClass(ACRX_T("AcDbDatabase"), ACRX_T("AcRxObject"), 0, 0, 0, nullptr, ACRX_T(""), ACRX_T(""));
    return cls;
}
AcRxClass* AcDbDatabase::isA() const { return AcDbDatabase::desc(); }

// A function-local static, so the list exists by the time the first database, even a global one,
// registers itself. Entries are borrowed pointers: the AcDbDatabaseImpl constructor adds one and
// its destructor takes it out.
std::vector<AcDbDatabaseImpl*>& acdbLiveDatabases()
{
    static std::vector<AcDbDatabaseImpl*> all;
    return all;
}

AcDbHostHooks& acdbHostHooks()
{
    static AcDbHostHooks hooks;
    return hooks;
}

// Compares without regard to case, one character at a time through towupper, so the result for
// letters outside ASCII follows the C locale. A null b equals nothing, not even an empty a.
bool acdbNamesEqual(const std::wstring& a, const ACHAR* b)
{
    if (b == nullptr) return false;
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    // Both strings must end together. With "A" and "AB" the loop stops at i = 1, where b still
    // holds 'B', so the answer is false.
    return i == a.size() && b[i] == 0;
}

AcDbDatabaseImpl::AcDbDatabaseImpl(AcDbDatabase* owner) : self(owner) { acdbLiveDatabases().push_back(this); }

AcDbDatabaseImpl::~AcDbDatabaseImpl()
{
    auto& all = acdbLiveDatabases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Deletes the objects first and the stubs after them, so a stub is still there while its object's
// destructor runs. Ids wrap stub pointers, so none of this database's ids may be used once the map
// is cleared.
void AcDbDatabaseImpl::deleteObjects()
{
    for (auto& [handle, stub] : stubs) {
        // A stub that was only reserved has a null obj, and deleting null does nothing.
        delete stub->obj;
        stub->obj = nullptr;
    }
    stubs.clear();
    // The indexes and the tracer are told about stubs by pointer, so they are emptied together
    // with the map.
    referenceIndex.reset();
    spatialIndex.reset();
    spaceEntityIndex.reset();
    boundaryTracer.reset();
}

// Passes a write on to whatever depends on the object. An entity directly in a space touches just
// its own index entries; a write to something drawn in several places, such as block contents or a
// style, raises sharedGeometryWrites and goes to sharedChanged. An object without a stub is not in
// a database and is ignored.
void AcDbDatabaseImpl::objectWritten(AcDbObject* obj)
{
    AcDbStub* stub = AcDbObjectAccess::stub(obj);
    if (stub == nullptr) return;
    // Counted for every kind of object, before the cases below decide whether an index has to hear
    // of it.
    ++stub->writes;
    auto inSpace = [this](const AcDbObject* o) { return o->ownerId() == modelSpace || o->ownerId() == paperSpace; };
    const bool shared = [&] {
        if (AcDbEntity::cast(obj)) {
            if (inSpace(obj)) {
                spatialIndex.changed(stub);
                spaceEntityIndex.changed(stub);
                return false;
            }
            // An attribute or another entity a space's entity owns: its owner shows something else now.
            AcDbObject* owner = acdbObjectOf(obj->ownerId());
            if (AcDbEntity::cast(owner) && inSpace(owner)) {
                // The write is counted on the owner as well. An attribute edited under a block
                // reference in model space therefore raises two counters, its own and the
                // reference's, but only the reference is reported to spatialIndex.
                ++AcDbObjectAccess::stub(owner)->writes;
                spatialIndex.changed(AcDbObjectAccess::stub(owner));
                return false;
            }
            return true;  // an entity of a block: every reference to it
        }
        // The records of model space and paper space do not count as shared, since their entities
        // are reported one by one above. Any other block record does.
        if (AcDbBlockTableRecord::cast(obj)) return stub != modelSpace.stub() && stub != paperSpace.stub();
        return AcDbTextStyleTableRecord::cast(obj) || AcDbDimStyleTableRecord::cast(obj);
    }();
    if (shared) {
        ++sharedGeometryWrites;
        // Names the block whose contents changed: the record itself, or the owner of the written
        // entity. For a text or dimension style no single block can be named, so null is passed.
        AcDbStub* block = AcDbBlockTableRecord::cast(obj) ? stub
                          : AcDbEntity::cast(obj)         ? obj->ownerId().stub()
                                                          : nullptr;
        spatialIndex.sharedChanged(block);
    }
}

// Makes an empty stub under the handle and keeps handseed above it. With handseed at 0x20, handle
// 0x50 moves it to 0x51, while handle 0x10 leaves it alone. An existing entry of the same handle
// would be replaced and its stub freed, so callers first look it up with stubFor or take handseed
// itself.
AcDbStub* AcDbDatabaseImpl::newStub(Adesk::UInt64 handle)
{
    auto stub = std::make_unique<AcDbStub>();
    stub->db = self;
    stub->handle = AcDbHandle(handle);
    // Taken before the move, which leaves the local pointer empty.
    AcDbStub* raw = stub.get();
    stubs.insert_or_assign(stubs.end(), handle, std::move(stub));  // new handles mostly come last
    if (handle >= handseed) handseed = handle + 1;
    return raw;
}

AcDbStub* AcDbDatabaseImpl::stubFor(Adesk::UInt64 handle) const
{
    auto it = stubs.find(handle);
    return it == stubs.end() ? nullptr : it->second.get();
}

// Attaches an object under a handle chosen by the caller. A stub reserved earlier by
// getAcDbObjectId is filled instead of replaced, so ids already given out for that handle now lead
// to this object. id is null after any refusal.
Acad::ErrorStatus AcDbDatabaseImpl::adopt(AcDbObject* obj, Adesk::UInt64 handle, AcDbObjectId& id)
{
    id = AcDbObjectId();
    if (obj == nullptr) return Acad::eNullObjectPointer;
    if (handle == 0) return Acad::eNullHandle;
    if (AcDbObjectAccess::stub(obj) != nullptr) return Acad::eAlreadyInDb;
    AcDbStub* stub = stubFor(handle);
    // A stub without an object is only a reservation; one with an object means the handle is
    // taken.
    if (stub && stub->obj) return Acad::eHandleInUse;
    if (stub == nullptr) stub = newStub(handle);
    AcDbObjectAccess::attach(obj, stub);
    AcDbObjectAccess::setNew(obj, true);
    // One writer means the object is left open for write, as after addAcDbObject, and has to be
    // closed by the caller.
    AcDbObjectAccess::writers(obj) = 1;
    id = AcDbObjectId(stub);
    // Recorded last, when the object already has its stub and handle. Without an undo file nothing
    // is recorded.
    if (undoFile) undoFile->recordAppend(obj);
    return Acad::eOk;
}

// Exchanges the drawings of two databases while the database objects stay where they are. The
// stubs are not copied or moved in memory, so ids remain usable and simply belong to the other
// database afterwards. Reactors, file name, file error and self are not exchanged: they go with
// the database, not with its contents. A new field that describes the drawing has to be added to
// the swaps here.
void AcDbDatabaseImpl::swapContents(AcDbDatabaseImpl& other)
{
    // The records name the stubs that leave: a drawing read in starts with an empty undo file.
    for (AcDbDatabaseImpl* d : {this, &other})
        if (d->undoFile) d->undoFile->clear();
    std::swap(stubs, other.stubs);
    // What the indexes hold was derived from the stubs that just left, so both sides start again
    // from nothing.
    referenceIndex.reset();
    other.referenceIndex.reset();
    spatialIndex.reset();
    other.spatialIndex.reset();
    spaceEntityIndex.reset();
    other.spaceEntityIndex.reset();
    boundaryTracer.reset();
    other.boundaryTracer.reset();
    std::swap(handseed, other.handseed);
    std::swap(blockTable, other.blockTable);
    std::swap(layerTable, other.layerTable);
    std::swap(linetypeTable, other.linetypeTable);
    std::swap(textStyleTable, other.textStyleTable);
    std::swap(dimStyleTable, other.dimStyleTable);
    std::swap(regAppTable, other.regAppTable);
    std::swap(viewportTable, other.viewportTable);
    std::swap(namedObjects, other.namedObjects);
    std::swap(groups, other.groups);
    std::swap(modelSpace, other.modelSpace);
    std::swap(paperSpace, other.paperSpace);
    std::swap(layerZero, other.layerZero);
    std::swap(byLayer, other.byLayer);
    std::swap(byBlock, other.byBlock);
    std::swap(continuous, other.continuous);
    std::swap(clayer, other.clayer);
    std::swap(celtype, other.celtype);
    std::swap(textstyle, other.textstyle);
    std::swap(dimstyle, other.dimstyle);
    std::swap(cecolor, other.cecolor);
    std::swap(celweight, other.celweight);
    std::swap(celtscale, other.celtscale);
    std::swap(ltscale, other.ltscale);
    std::swap(textsize, other.textsize);
    std::swap(pdsize, other.pdsize);
    std::swap(tilemode, other.tilemode);
    std::swap(extmin, other.extmin);
    std::swap(extmax, other.extmax);
    std::swap(insbase, other.insbase);
    std::swap(pdmode, other.pdmode);
    std::swap(luprec, other.luprec);
    std::swap(keptHeader, other.keptHeader);
    // Every stub still points at its former database; both maps are walked to set the back pointer
    // to the new one.
    for (auto& [h, stub] : stubs) stub->db = self;
    for (auto& [h, stub] : other.stubs) stub->db = other.self;
}

// --- Construction ---------------------------------------------------------------------------------------------

namespace {
// Adds a root object (no owner checks, closed at once) and answers its id.
AcDbObjectId addClosed(AcDbDatabase* db, AcDbObject* obj, AcDbObjectId owner)
{
    // The owner is written raw, and a null one is accepted, which is how the tables and the top
    // dictionary come to have no owner.
    AcDbObjectAccess::setOwnerRaw(obj, owner);
    AcDbObjectId id;
    db->addAcDbObject(id, obj);
    AcDbObjectAccess::setNew(obj, false);
    AcDbObjectAccess::clearModified(obj);
    // addAcDbObject leaves one writer on the object; zero closes it without going through a normal
    // close.
    AcDbObjectAccess::writers(obj) = 0;
    return id;
}

// Names a fresh record, adds it to its table and leaves it closed and unmodified. The table must
// already be in the database, because its object is fetched from tableId and cast without a check.
AcDbObjectId addRecord(AcDbDatabase* db, AcDbObjectId tableId, AcDbSymbolTableRecord* rec, const ACHAR* name)
{
    {
        AcDbObjectAccess::ScopedWrite w(rec);
        rec->setName(name);
    }
    auto* table = static_cast<AcDbSymbolTable*>(acdbObjectOf(tableId));
    AcDbObjectAccess::ScopedWrite w(table);
    AcDbObjectId id;
    table->add(id, rec);
    AcDbObjectAccess::setNew(rec, false);
    AcDbObjectAccess::clearModified(rec);
    AcDbObjectAccess::writers(rec) = 0;
    // Adding the record is a write to the table too; its mark is cleared so that a new drawing
    // does not look edited.
    AcDbObjectAccess::clearModified(table);
    return id;
}
}  // namespace

// Without buildDefaultDrawing the constructor returns at once and the root ids stay null, so
// getSymbolTable answers eNullObjectId until contents arrive. Otherwise the order matters: tables
// come before their records, and the Continuous linetype before layer "0", which refers to it.
// Handles rise in the same order.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(std::make_unique<AcDbDatabaseImpl>(this))
{
    if (!buildDefaultDrawing) return;
    AcDbDatabaseImpl& d = *m_impl;
    d.blockTable = addClosed(this, new AcDbBlockTable(), AcDbObjectId());
    d.layerTable = addClosed(this, new AcDbLayerTable(), AcDbObjectId());
    d.linetypeTable = addClosed(this, new AcDbLinetypeTable(), AcDbObjectId());
    d.textStyleTable = addClosed(this, new AcDbTextStyleTable(), AcDbObjectId());
    d.dimStyleTable = addClosed(this, new AcDbDimStyleTable(), AcDbObjectId());
    d.regAppTable = addClosed(this, new AcDbRegAppTable(), AcDbObjectId());
    d.viewportTable = addClosed(this, new AcDbViewportTable(), AcDbObjectId());
    auto* nod = new AcDbDictionary();
    nod->setTreatElementsAsHard(true);
    d.namedObjects = addClosed(this, nod, AcDbObjectId());
    auto* groups = new AcDbDictionary();
    groups->setTreatElementsAsHard(true);
    // Two links are needed: the owner id given here points up to the named object dictionary, and
    // the setAt below makes the entry that finds the group dictionary by name.
    d.groups = addClosed(this, groups, d.namedObjects);
    {
        AcDbObjectAccess::ScopedWrite w(nod);
        nod->setAt(L"ACAD_GROUP", groups, d.groups);
    }
    d.modelSpace = addRecord(this, d.blockTable, new AcDbBlockTableRecord(), ACDB_MODEL_SPACE);
    d.paperSpace = addRecord(this, d.blockTable, new AcDbBlockTableRecord(), ACDB_PAPER_SPACE);
    d.byBlock = addRecord(this, d.linetypeTable, new AcDbLinetypeTableRecord(), L"ByBlock");
    d.byLayer = addRecord(this, d.linetypeTable, new AcDbLinetypeTableRecord(), L"ByLayer");
    auto* continuous = new AcDbLinetypeTableRecord();
    {
        AcDbObjectAccess::ScopedWrite w(continuous);
        continuous->setAsciiDescription(L"Solid line");
    }
    d.continuous = addRecord(this, d.linetypeTable, continuous, L"Continuous");
    auto* zero = new AcDbLayerTableRecord();
    {
        AcDbObjectAccess::ScopedWrite w(zero);
        AcCmColor white;
        white.setColorIndex(7);
        zero->setColor(white);
        zero->setLinetypeObjectId(d.continuous);
    }
    d.layerZero = addRecord(this, d.layerTable, zero, L"0");
    d.textstyle = addRecord(this, d.textStyleTable, new AcDbTextStyleTableRecord(), L"Standard");
    d.dimstyle = addRecord(this, d.dimStyleTable, new AcDbDimStyleTableRecord(), L"Standard");
    addRecord(this, d.regAppTable, new AcDbRegAppTableRecord(), L"ACAD");
    addRecord(this, d.viewportTable, new AcDbViewportTableRecord(), L"*Active");
    d.clayer = d.layerZero;
    d.celtype = d.byLayer;
    // Runs after both space records exist, since the layouts are added for them.
    hostdb::layouts::addMissingLayouts(*this);
    // Objects built above are part of the drawing, not edits: nothing is open or pending.
    for (auto& [h, stub] : d.stubs) {
        AcDbObjectAccess::setNew(stub->obj, false);
        AcDbObjectAccess::clearModified(stub->obj);
    }
}

// Reactors hear goodbye first, while the objects can still be read. The objects are then deleted
// while m_impl still stands, not left to its destructor.
AcDbDatabase::~AcDbDatabase()
{
    // A copy, so a reactor may call removeReactor from within goodbye without upsetting the loop.
    std::vector<AcDbDatabaseReactor*> reactors = m_impl->reactors;
    for (AcDbDatabaseReactor* r : reactors) r->goodbye(this);
    // Otherwise the services would go on handing out a pointer to a destroyed database.
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m_impl->deleteObjects();
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj)
{
    AcDbObjectId id;
    return addAcDbObject(id, pObj);
}

// Gives the object the handle in handseed: with the seed at 0x20 the object becomes 0x20 and the
// seed 0x21. The database owns the object from here on. On a refusal objId keeps its old value and
// the object stays with the caller.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj)
{
    if (pObj == nullptr) return Acad::eNullObjectPointer;
    if (AcDbObjectAccess::stub(pObj) != nullptr) return Acad::eAlreadyInDb;
    AcDbStub* stub = m_impl->newStub(m_impl->handseed);
    AcDbObjectAccess::attach(pObj, stub);
    AcDbObjectAccess::setNew(pObj, true);
    AcDbObjectAccess::writers(pObj) = 1;
    objId = AcDbObjectId(stub);
    if (m_impl->undoFile) m_impl->undoFile->recordAppend(pObj);
    return Acad::eOk;
}

// --- Tables -------------------------------------------------------------------------------------------------

namespace {
// Opens one of the root objects by its stored id. The cast is unchecked and relies on each id
// field holding an object of the matching type. out is null whenever the status is not eOk.
template <typename T>
Acad::ErrorStatus openRoot(T*& out, AcDbObjectId id, AcDb::OpenMode mode)
{
    out = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* obj = acdbObjectOf(id);
    Acad::ErrorStatus es = AcDbObjectAccess::open(obj, mode, false);
    if (es == Acad::eOk) out = static_cast<T*>(obj);
    return es;
}
}  // namespace

// The overload is picked by the pointer type of the argument, so a caller asks for a table by
// declaring the variable; each overload pairs that type with its own id.
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->blockTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->layerTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->linetypeTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->textStyleTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbDimStyleTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->dimStyleTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->regAppTable, m);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewportTable*& t, AcDb::OpenMode m)
{
    return openRoot(t, m_impl->viewportTable, m);
}
AcDbObjectId AcDbDatabase::blockTableId() const { return m_impl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_impl->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_impl->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_impl->textStyleTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return m_impl->dimStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_impl->regAppTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return m_impl->viewportTable; }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m)
{
    return openRoot(d, m_impl->namedObjects, m);
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->namedObjects; }
Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m)
{
    return openRoot(d, m_impl->groups, m);
}
AcDbObjectId AcDbDatabase::groupDictionaryId() const { return m_impl->groups; }

AcDbObjectId AcDbDatabase::currentSpaceId() const { return m_impl->tilemode ? m_impl->modelSpace : m_impl->paperSpace; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return m_impl->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return m_impl->paperSpace; }

// Finds the id for a handle. With createIfNotFound an unknown handle such as 0x100 gets an empty
// stub, handseed moves past it if it was lower, and a later adopt with 0x100 supplies the object.
// Until then the id is not null but has no object behind it.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                                Adesk::UInt32)
{
    retId = AcDbObjectId();
    if (objHandle.isNull()) return Acad::eNullHandle;
    AcDbStub* stub = m_impl->stubFor(objHandle.value());
    if (stub == nullptr && createIfNotFound) stub = m_impl->newStub(objHandle.value());
    if (stub == nullptr) return Acad::eUnknownHandle;
    retId = AcDbObjectId(stub);
    return Acad::eOk;
}

// The handle the next addAcDbObject will use, not the last one given out.
AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_impl->handseed); }

// --- Creation order -------------------------------------------------------------------------------------------

namespace {
// Stubs without an object and erased ones are passed over. So are attributes and entities inside
// block definitions, because their owner is not one of the two spaces.
bool isSpaceEntity(const AcDbDatabaseImpl& d, const AcDbStub* stub)
{
    if (stub->obj == nullptr || stub->erased || !stub->obj->isKindOf(AcDbEntity::desc())) return false;
    const AcDbObjectId owner = stub->obj->ownerId();
    return owner == d.modelSpace || owner == d.paperSpace;
}
}  // namespace

// The map is sorted by handle, which stands for creation order. Starting from a null id and
// feeding each result back in visits every entity once: with entities at 0x30 and 0x35, null gives
// 0x30, 0x30 gives 0x35, and 0x35 gives a null id.
AcDbObjectId AcDbDatabase::entityAfter(AcDbObjectId id) const
{
    const AcDbDatabaseImpl& d = *m_impl;
    // upper_bound finds the first handle greater than the given one, so the start may itself be
    // erased or not be an entity at all.
    auto it = id.isNull() ? d.stubs.begin() : d.stubs.upper_bound(id.handle().value());
    for (; it != d.stubs.end(); ++it)
        if (isSpaceEntity(d, it->second.get())) return AcDbObjectId(it->second.get());
    return AcDbObjectId();
}

AcDbObjectId AcDbDatabase::lastEntity() const
{
    const AcDbDatabaseImpl& d = *m_impl;
    // Walks back from the highest handle, past any records or dictionaries created after the last
    // entity.
    for (auto it = d.stubs.rbegin(); it != d.stubs.rend(); ++it)
        if (isSpaceEntity(d, it->second.get())) return AcDbObjectId(it->second.get());
    return AcDbObjectId();
}

// --- Header variables -------------------------------------------------------------------------------------------

namespace {
// The null test comes first and ends the check before the id is asked for its database or object.
template <typename Record>
bool isRecordOf(const AcDbDatabase* db, AcDbObjectId id)
{
    return !id.isNull() && id.database() == db && !id.isErased() && Record::cast(acdbObjectOf(id)) != nullptr;
}

void announce(const AcDbDatabase* db, const ACHAR* name, bool before, bool success = true)
{
    // Works on a copy of the list, so a reactor that adds or removes reactors during the call does
    // not invalidate the loop. One added meanwhile is first called at the next announcement.
    std::vector<AcDbDatabaseReactor*> reactors = db->impl().reactors;
    for (AcDbDatabaseReactor* r : reactors) {
        if (before)
            r->headerSysVarWillChange(db, name);
        else
            r->headerSysVarChanged(db, name, success);
    }
}

// The common end of the setters: a reactor sees the old value in the first call and the new one in
// the second. Checks belong before it, as it always assigns and reactors cannot refuse. Setting an
// equal value is announced as well.
template <typename T>
Acad::ErrorStatus setVar(const AcDbDatabase* db, T& slot, const T& value, const ACHAR* name)
{
    announce(db, name, true);
    slot = value;
    announce(db, name, false);
    return Acad::eOk;
}
}  // namespace

AcDbObjectId AcDbDatabase::clayer() const { return m_impl->clayer; }
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId objId)
{
    if (objId.isNull()) return Acad::eNullObjectId;
    if (!isRecordOf<AcDbLayerTableRecord>(this, objId)) return Acad::eInvalidLayer;
    auto* layer = static_cast<AcDbLayerTableRecord*>(acdbObjectOf(objId));
    // The layer stays open for read until the function returns, so also while setVar calls the
    // reactors.
    AcDbObjectAccess::ScopedRead read(layer);
    if (layer->isFrozen()) return Acad::eInvalidLayer;
    return setVar(this, m_impl->clayer, objId, L"CLAYER");
}
AcDbObjectId AcDbDatabase::celtype() const { return m_impl->celtype; }
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId objId)
{
    if (!isRecordOf<AcDbLinetypeTableRecord>(this, objId))
        return objId.isNull() ? Acad::eNullObjectId : Acad::eUndefinedLineType;
    return setVar(this, m_impl->celtype, objId, L"CELTYPE");
}
AcCmColor AcDbDatabase::cecolor() const { return m_impl->cecolor; }
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color)
{
    return setVar(this, m_impl->cecolor, color, L"CECOLOR");
}
AcDb::LineWeight AcDbDatabase::celweight() const { return m_impl->celweight; }
Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight w)
{
    return setVar(this, m_impl->celweight, w, L"CELWEIGHT");
}
double AcDbDatabase::celtscale() const { return m_impl->celtscale; }
Acad::ErrorStatus AcDbDatabase::setCeltscale(double s)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // s <= 0.0 would let NaN through. The same form guards LTSCALE and TEXTSIZE.
    if (!(s > 0.0)) return Acad::eInvalidInput;
    return setVar(this, m_impl->celtscale, s, L"CELTSCALE");
}
double AcDbDatabase::ltscale() const { return m_impl->ltscale; }
Acad::ErrorStatus AcDbDatabase::setLtscale(double s)
{
    if (!(s > 0.0)) return Acad::eInvalidInput;
    return setVar(this, m_impl->ltscale, s, L"LTSCALE");
}
AcDbObjectId AcDbDatabase::textstyle() const { return m_impl->textstyle; }
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId objId)
{
    if (!isRecordOf<AcDbTextStyleTableRecord>(this, objId))
        return objId.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
    return setVar(this, m_impl->textstyle, objId, L"TEXTSTYLE");
}
AcDbObjectId AcDbDatabase::dimstyle() const { return m_impl->dimstyle; }
Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId objId)
{
    if (!isRecordOf<AcDbDimStyleTableRecord>(this, objId))
        return objId.isNull() ? Acad::eNullObjectId : Acad::eInvalidDimStyle;
    return setVar(this, m_impl->dimstyle, objId, L"DIMSTYLE");
}
double AcDbDatabase::textsize() const { return m_impl->textsize; }
Acad::ErrorStatus AcDbDatabase::setTextsize(double s)
{
    if (!(s > 0.0)) return Acad::eInvalidInput;
    return setVar(this, m_impl->textsize, s, L"TEXTSIZE");
}
bool AcDbDatabase::tilemode() const { return m_impl->tilemode; }
// This also switches the space that currentSpaceId returns and updateExt measures.
Acad::ErrorStatus AcDbDatabase::setTilemode(bool mode) { return setVar(this, m_impl->tilemode, mode, L"TILEMODE"); }
AcGePoint3d AcDbDatabase::extmin() const { return m_impl->extmin; }
AcGePoint3d AcDbDatabase::extmax() const { return m_impl->extmax; }
Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& pt) { return setVar(this, m_impl->extmin, pt, L"EXTMIN"); }
Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& pt) { return setVar(this, m_impl->extmax, pt, L"EXTMAX"); }

// Joins the boxes of all entities in the current space: boxes (0,0)-(10,5) and (15,15)-(25,25)
// give EXTMIN (0,0) and EXTMAX (25,25). If no entity yields a box, it answers eInvalidExtents and
// the stored values stay as they were.
Acad::ErrorStatus AcDbDatabase::updateExt(bool)
{
    auto* space = AcDbBlockTableRecord::cast(acdbObjectOf(currentSpaceId()));
    if (space == nullptr) return Acad::eNullObjectId;
    AcDbExtents all;
    const AcDbObjectIdArray& ids = space->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
        auto* ent = AcDbEntity::cast(acdbObjectOf(ids[i]));
        if (ent == nullptr || ids[i].isErased()) continue;
        AcDbObjectAccess::ScopedRead read(ent);
        AcDbExtents e;
        // An entity that cannot give extents is left out and does not fail the whole update.
        if (ent->getGeomExtents(e) == Acad::eOk) all.addExt(e);
    }
    if (!all.isValid()) return Acad::eInvalidExtents;
    // Two separate variables with two announcements each: reactors called for EXTMIN still see the
    // old EXTMAX.
    setExtmin(all.minPoint());
    setExtmax(all.maxPoint());
    return Acad::eOk;
}

AcGePoint3d AcDbDatabase::insbase() const { return m_impl->insbase; }
Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& pt)
{
    return setVar(this, m_impl->insbase, pt, L"INSBASE");
}
Adesk::Int16 AcDbDatabase::pdmode() const { return m_impl->pdmode; }
Acad::ErrorStatus AcDbDatabase::setPdmode(Adesk::Int16 mode) { return setVar(this, m_impl->pdmode, mode, L"PDMODE"); }
double AcDbDatabase::pdsize() const { return m_impl->pdsize; }
Acad::ErrorStatus AcDbDatabase::setPdsize(double size) { return setVar(this, m_impl->pdsize, size, L"PDSIZE"); }
Adesk::Int16 AcDbDatabase::luprec() const { return m_impl->luprec; }
Acad::ErrorStatus AcDbDatabase::setLuprec(Adesk::Int16 prec)
{
    // Both ends are allowed, so 0 and 8 pass while -1 and 9 are refused.
    if (prec < 0 || prec > 8) return Acad::eOutOfRange;
    return setVar(this, m_impl->luprec, prec, L"LUPREC");
}
AcDbObjectId AcDbDatabase::layerZero() const { return m_impl->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_impl->byLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_impl->byBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return m_impl->continuous; }

// Null and repeated pointers are ignored, so a reactor is called once per event however often it
// was added. It can be const because the list lives behind m_impl.
void AcDbDatabase::addReactor(AcDbDatabaseReactor* pReactor) const
{
    auto& r = m_impl->reactors;
    if (pReactor && std::find(r.begin(), r.end(), pReactor) == r.end()) r.push_back(pReactor);
}

// Removing a reactor that is not in the list does nothing.
void AcDbDatabase::removeReactor(AcDbDatabaseReactor* pReactor) const
{
    auto& r = m_impl->reactors;
    r.erase(std::remove(r.begin(), r.end(), pReactor), r.end());
}

// The pointer leads into the stored string and holds only until the file name changes. For an
// unnamed drawing it is set to an empty string, not null, and the status is eNotApplicable.
Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& pOutput) const
{
    pOutput = m_impl->fileName.c_str();
    return m_impl->fileName.empty() ? Acad::eNotApplicable : Acad::eOk;
}

const ACHAR* AcDbDatabase::fileErrorMessage() const { return m_impl->fileError.c_str(); }

Acad::ErrorStatus AcDbDatabase::save()
{
    if (m_impl->fileName.empty()) return Acad::eNotApplicable;
    // A local copy keeps the pointer given to saveAs valid even if the stored file name is
    // assigned during the save.
    const std::wstring name = m_impl->fileName;
    return saveAs(name.c_str(), true);
}

// --- Application services --------------------------------------------------------------------------------------

namespace {
// Returns a reference to the pointer so the setter below can replace it. The slot starts at a
// built-in default object, so there are services to ask before any are installed.
AcDbHostApplicationServices*& servicesSlot()
{
    static AcDbHostApplicationServices defaults;
    static AcDbHostApplicationServices* current = &defaults;
    return current;
}
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() { return servicesSlot(); }

// Installs another services object and returns the previous one; null changes nothing and just
// returns the current one. Ownership does not pass, so the caller keeps the new object alive while
// it is installed.
AcDbHostApplicationServices* acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
    AcDbHostApplicationServices* old = servicesSlot();
    if (services) {
        // The working database is carried over before the switch, so code asking for it sees the
        // same drawing before and after.
        services->setWorkingDatabase(old->workingDatabase());
        servicesSlot() = services;
    }
    return old;
}
