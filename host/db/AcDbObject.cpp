/*
 * Gives database objects their common behaviour: open counts, undo recording, notifications,
 * erasing, extended data, filing and copying. An object belongs to a database through m_stub,
 * which carries the handle, the database and the erased flag; without a stub, the read and write
 * checks pass. In a write, assertWriteEnabled comes before the change so that undo gets the old
 * state, and the flags gathered on the way are handed by close() or downgradeOpen() to
 * notifyAfterWrite. Copies are made by filing into memory and reading back, so a field that is not
 * filed is not copied.
 */
#include "db/AcDbObject.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/hostonly/AcDbHostHooks.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "db/AcDbOpen.h"
#include "db/AcDbReactors.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/hostonly/NameIndex.h"
#include "db/internal/RbFiling.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

ACDB_HOST_CLASS_MEMBERS(AcDbObject, AcRxObject, ACRX_T(""), nullptr);

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() = default;

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }
AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->db : nullptr; }
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = m_stub ? m_stub->handle : AcDbHandle(); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
    assertWriteEnabled();
    m_ownerId = ownerId;
    return Acad::eOk;
}

bool AcDbObject::isReadEnabled() const
{
    // Any kind of open allows reading, and so does a notification in progress, which m_notifying
    // counts.
    return m_stub == nullptr || m_readers + m_writers + m_notifiers + m_notifying > 0;
}
bool AcDbObject::isWriteEnabled() const { return m_stub == nullptr || m_writers > 0; }
bool AcDbObject::isNotifyEnabled() const { return m_stub != nullptr && (m_notifiers > 0 || m_notifying > 0); }

// Describes an object's open state. A writer is named ahead of readers, and readers ahead of
// notify opens; with none of them the text ends after the handle.
std::wstring AcDbObjectAccess::openDescription(const AcDbObject* obj)
{
    // Room for 16 hexadecimal digits and the terminator.
    wchar_t handle[17] = L"0";
    if (obj->m_stub) obj->m_stub->handle.getIntoAsciiBuffer(handle);
    std::wstring text = std::wstring(obj->isA() ? obj->isA()->name() : L"?") + L" " + handle;
    if (obj->m_writers)
        text += L" open for write";
    else if (obj->m_readers)
        text += L" open for read (" + std::to_wstring(obj->m_readers) + L")";
    else if (obj->m_notifiers)
        text += L" open for notify";
    return text;
}

namespace {
std::wstring describe(const AcDbObject* obj, const wchar_t* what)
{
    wchar_t handle[17] = L"0";
    AcDbHandle h;
    obj->getAcDbHandle(h);
    h.getIntoAsciiBuffer(handle);
    return std::wstring(obj->isA() ? obj->isA()->name() : L"?") + L" " + handle + L": " + what;
}
}  // namespace

void AcDbObject::assertReadEnabled() const
{
    // The failure is only recorded. The calling method carries on with its read.
    if (!isReadEnabled()) acdbRecordAssertionFailure(describe(this, L"read while not open for read"));
}

namespace {
AcDbUndoFile* undoFileOf(const AcDbObject* obj)
{
    AcDbStub* stub = AcDbObjectAccess::stub(obj);
    // Null for an object outside a database and for a database that has no undo file; callers test
    // for it.
    return stub ? stub->db->impl().undoFile.get() : nullptr;
}
}  // namespace

// Must be called before the members change, because recordState files the object as it is now.
// Called afterwards, undo would restore the new value.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified)
{
    if (!isWriteEnabled()) {
        acdbRecordAssertionFailure(describe(this, L"written while not open for write"));
        // This return does not stop the caller. A method that must refuse the change tests
        // isWriteEnabled itself, as setXData does.
        return;
    }
    if (autoUndo)
        if (AcDbUndoFile* undo = undoFileOf(this)) undo->recordState(this);
    // Objects outside a database have nobody to notify, so the flag is left alone.
    if (recordModified && m_stub) m_modified = true;
}

// Files the state without checking the open mode and without marking the object modified.
void AcDbObjectAccess::fileForUndo(AcDbObject* obj)
{
    if (AcDbUndoFile* undo = undoFileOf(obj)) undo->recordState(obj);
}

bool AcDbObject::isUndoing() const
{
    AcDbUndoFile* undo = undoFileOf(this);
    return undo && undo->undoing();
}

AcDbDwgFiler* AcDbObject::undoFiler()
{
    // A partial record needs the object writable; otherwise the result is null, and callers have
    // to expect that.
    AcDbUndoFile* undo = isWriteEnabled() ? undoFileOf(this) : nullptr;
    return undo ? undo->partialFiler(this) : nullptr;
}

void AcDbObject::assertNotifyEnabled() const
{
    // Being open for write is accepted as well as a notify open.
    if (!isNotifyEnabled() && !isWriteEnabled())
        acdbRecordAssertionFailure(describe(this, L"notified while not open for notify"));
}

// --- Opening and closing ---------------------------------------------------------------------------------

long& hostdb::OpenCount::total()
{
    // A single counter for the process; callers change it through the returned reference.
    static long openers = 0;
    return openers;
}

namespace {
bool onLockedLayer(const AcDbObject* obj)
{
    const AcDbEntity* ent = AcDbEntity::cast(obj);
    // Objects that are not entities have no layer and can't be locked.
    if (ent == nullptr) return false;
    // open() asks before it has counted the new opener, so the entity and then its layer are
    // opened for reading just for these calls.
    AcDbObjectAccess::ScopedRead read(ent);
    auto* layer = AcDbLayerTableRecord::cast(acdbObjectOf(ent->layerId()));
    if (layer == nullptr) return false;
    AcDbObjectAccess::ScopedRead readLayer(layer);
    return layer->isLocked();
}
}  // namespace

// Admits one opener or says why not. The object must have a stub. Many readers or one writer may
// hold it, while notify opens are let in beside either.
Acad::ErrorStatus AcDbObjectAccess::open(AcDbObject* obj, AcDb::OpenMode mode, bool openErased)
{
    // Tested before the erased flag: an object whose append was undone can't be opened even when
    // openErased is set.
    if (obj->m_stub->unappended) return Acad::ePermanentlyErased;
    if (obj->m_stub->erased && !openErased) return Acad::eWasErased;
    switch (mode) {
        case AcDb::kForRead:
            if (obj->m_writers > 0) return Acad::eWasOpenForWrite;
            // The 256th reader is let in and the 257th refused.
            if (obj->m_readers >= 256) return Acad::eAtMaxReaders;
            ++obj->m_readers;
            break;
        case AcDb::kForWrite:
            if (obj->m_writers > 0) return Acad::eWasOpenForWrite;
            if (obj->m_readers > 0) return Acad::eWasOpenForRead;
            // Asked after the cheaper count checks, since it has to look up the layer.
            if (onLockedLayer(obj)) return Acad::eOnLockedLayer;
            obj->m_writers = 1;
            break;
        case AcDb::kForNotify: ++obj->m_notifiers; break;
        default: return Acad::eInvalidOpenState;
    }
    // The count is already raised, so the class's subOpen sees the object as open. If it refuses,
    // the same count is taken back below.
    Acad::ErrorStatus es = obj->subOpen(mode);
    if (es != Acad::eOk) {
        if (mode == AcDb::kForRead)
            --obj->m_readers;
        else if (mode == AcDb::kForWrite)
            obj->m_writers = 0;
        else
            --obj->m_notifiers;
        return es;
    }
    // A newly added object is left out; its reactors hear objectAppended when it closes.
    if (mode == AcDb::kForWrite && !obj->m_newObject) {
        AcDbDatabase* db = obj->database();
        // A copy, because a reactor may add or remove reactors while the loop runs.
        std::vector<AcDbDatabaseReactor*> reactors = db->impl().reactors;
        for (AcDbDatabaseReactor* r : reactors) r->objectOpenedForModify(db, obj);
    }
    return Acad::eOk;
}

// Tells reactors what a finished write did. The caller has already cleared the flags on the
// object, so they come in as arguments. Within a change the order is database reactors, then the
// object's transient reactors, then persistent ones.
void AcDbObjectAccess::notifyAfterWrite(AcDbObject* obj, bool appended, bool erasedChanged, bool erasing, bool modified,
                                        bool xdataModified)
{
    AcDbDatabase* db = obj->database();
    const AcDbObjectId id = obj->objectId();
    // Handlers read the object through a notify open; they may open it again for write.
    ++obj->m_notifying;
    // All three lists are copied before the first call, since handlers may change them.
    std::vector<AcDbDatabaseReactor*> dbReactors = db->impl().reactors;
    std::vector<AcDbObjectReactor*> reactors = obj->m_reactors;
    AcDbObjectIdArray persistent = obj->m_persistentReactors;
    auto toPersistent = [&](auto call) {
        for (int i = 0; i < persistent.length(); ++i) {
            AcDbObject* r = nullptr;
            // Persistent reactors are objects of the drawing and are opened for the length of the
            // call; one that can't be opened is skipped.
            if (acdbOpenObject(r, persistent[i], AcDb::kForNotify) == Acad::eOk) {
                call(r);
                r->close();
            }
        }
    };
    // An append replaces the other notices: an object created and changed in one write reports
    // objectAppended, not objectModified as well.
    if (appended) {
        for (AcDbDatabaseReactor* r : dbReactors) r->objectAppended(db, obj);
    } else {
        if (erasedChanged) {
            for (AcDbDatabaseReactor* r : dbReactors) r->objectErased(db, obj, erasing);
            for (AcDbObjectReactor* r : reactors) r->erased(obj, erasing);
            toPersistent([&](AcDbObject* r) { r->erased(obj, erasing); });
        }
        if (xdataModified) {
            for (AcDbObjectReactor* r : reactors) r->modifiedXData(obj);
            toPersistent([&](AcDbObject* r) { r->modifiedXData(obj); });
        }
        if (modified) {
            for (AcDbDatabaseReactor* r : dbReactors) r->objectModified(db, obj);
            for (AcDbObjectReactor* r : reactors) r->modified(obj);
            toPersistent([&](AcDbObject* r) { r->modified(obj); });
        }
    }
    // Sent after every write, even one that changed nothing. It passes the id rather than the
    // object.
    for (AcDbObjectReactor* r : reactors) r->objectClosed(id);
    // Balances the increment above; left out, the object would count as readable for good.
    --obj->m_notifying;
}

// Reports an undone append when unappended is true, a redone one otherwise. Persistent reactors
// are not told.
void AcDbObjectAccess::notifyAppendUndone(AcDbObject* obj, bool unappended)
{
    AcDbDatabase* db = obj->database();
    std::vector<AcDbDatabaseReactor*> dbReactors = db->impl().reactors;
    std::vector<AcDbObjectReactor*> reactors = obj->m_reactors;
    for (AcDbDatabaseReactor* r : dbReactors) unappended ? r->objectUnAppended(db, obj) : r->objectReAppended(db, obj);
    for (AcDbObjectReactor* r : reactors) unappended ? r->unappended(obj) : r->reappended(obj);
}

namespace {
// The database keeps its write counts and its picks' index current.
void objectWritten(AcDbObject* obj)
{
    if (AcDbDatabase* db = obj->database()) db->impl().objectWritten(obj);
}
}  // namespace

// Releases one opener, the writer first, then a reader, then a notify open. With a reader and a
// notify open both present, the first call gives back the read.
Acad::ErrorStatus AcDbObject::close()
{
    // Nothing is counted for an object outside a database, so closing it succeeds.
    if (m_stub == nullptr) return Acad::eOk;
    if (m_writers > 0) {
        Acad::ErrorStatus es = subClose();
        // If the class refuses, the object stays open for write and its flags are kept for the
        // next try.
        if (es != Acad::eOk) return es;
        // The flags are saved and cleared before anyone is told, because a handler may open the
        // object for write again and set flags of its own.
        const bool appended = m_newObject, erasedChanged = m_erasedWhileOpen, erasing = m_erasingState;
        const bool modified = m_modified, xdataModified = m_modifiedXData;
        m_newObject = m_erasedWhileOpen = m_modified = m_modifiedXData = false;
        // Goes to zero before the notices, or a handler's write open would fail with
        // eWasOpenForWrite.
        m_writers = 0;
        AcDbObjectAccess::notifyAfterWrite(this, appended, erasedChanged, erasing, modified, xdataModified);
        // Runs after the handlers, so the database counts the state they leave behind.
        objectWritten(this);
        // The entity is drawn again after every write (reopening it in a handler may have erased it meanwhile).
        if (AcDbEntity* ent = AcDbEntity::cast(this))
            if (!m_stub->erased && m_writers == 0) acdbHostHooks().entityWritten(ent);
        return Acad::eOk;
    }
    if (m_readers > 0) {
        Acad::ErrorStatus es = subClose();
        // Unlike a writer, a reader is released even when subClose reports an error.
        --m_readers;
        return es;
    }
    if (m_notifiers > 0) {
        --m_notifiers;
        return Acad::eOk;
    }
    acdbRecordAssertionFailure(describe(this, L"closed while not open"));
    return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::cancel()
{
    // Without a write there is nothing to cancel, and the call is an ordinary close.
    if (m_stub == nullptr || m_writers == 0) return close();
    // Called while the object is still writable, so that the class can put its own members back.
    subCancel();
    m_writers = 0;
    objectWritten(this);  // what the write changed stays unless the class took it back
    m_modified = m_modifiedXData = m_erasedWhileOpen = false;
    // Loops over a copy, as a reactor may remove itself. Only transient reactors hear of the
    // cancel.
    for (AcDbObjectReactor* r : std::vector<AcDbObjectReactor*>(m_reactors)) r->cancelled(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (m_stub == nullptr) return Acad::eOk;
    if (m_writers > 0) return Acad::eWasOpenForWrite;
    // Other readers would see the object change under them, so the caller must be its single
    // reader.
    if (m_readers > 1) return Acad::eHadMultipleReaders;
    if (m_readers == 0) return Acad::eNotOpenForRead;
    if (onLockedLayer(this)) return Acad::eOnLockedLayer;
    // The read open turns into the write open in place; one close() ends it.
    m_readers = 0;
    m_writers = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (m_stub == nullptr) return Acad::eOk;
    if (m_writers == 0) return Acad::eWasNotOpenForWrite;
    const bool appended = m_newObject, erasedChanged = m_erasedWhileOpen, erasing = m_erasingState;
    const bool modified = m_modified, xdataModified = m_modifiedXData;
    // Same order as in close(): flags saved and cleared first, then the notices.
    m_newObject = m_erasedWhileOpen = m_modified = m_modifiedXData = false;
    m_writers = 0;
    // Set before the notices, so a handler that tries to open the object for write gets
    // eWasOpenForRead.
    m_readers = 1;
    AcDbObjectAccess::notifyAfterWrite(this, appended, erasedChanged, erasing, modified, xdataModified);
    objectWritten(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable)
{
    // Tells whether the object was writable already. The caller keeps the value and passes it to
    // downgradeToNotify, which uses it to decide whether a writer has to be given back.
    wasWritable = m_writers > 0;
    if (wasWritable) return Acad::eOk;
    // Allowed for a notify open and for a handler running inside notifyAfterWrite.
    if (m_notifiers == 0 && m_notifying == 0) return Acad::eNotOpenForRead;
    ++m_writers;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable)
{
    // Takes back only a writer that upgradeFromNotify added; one that was there before stays for
    // its own close.
    if (!wasWritable && m_writers > 0) --m_writers;
    return Acad::eOk;
}

// --- Erasing -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing)
{
    if (m_stub == nullptr) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Asking for the state the object already has is an error, with a separate code for each
    // direction.
    if (m_stub->erased == erasing) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    // The class may veto before anything is recorded or changed.
    Acad::ErrorStatus es = subErase(erasing);
    if (es != Acad::eOk) return es;
    // Recorded ahead of the flag change. The erased flag is in the stub and is not among the filed
    // fields, hence its own kind of undo record.
    if (AcDbUndoFile* undo = undoFileOf(this)) undo->recordErase(this, erasing);
    m_stub->erased = erasing;
    // A toggle, not an assignment: erasing and restoring within one open goes false, true, false,
    // and close() then sends no erased notice.
    m_erasedWhileOpen = !m_erasedWhileOpen;
    m_erasingState = erasing;
    // The extension dictionary goes (and comes back) with its owner.
    if (AcDbObject* dict = acdbObjectOf(m_extDict)) {
        // Opened with openErased set, because restoring has to open a dictionary that is erased.
        // One already in the wanted state is skipped, and one that can't be opened does not fail
        // the call.
        if (dict->isErased() != erasing && AcDbObjectAccess::open(dict, AcDb::kForWrite, true) == Acad::eOk) {
            dict->erase(erasing);
            dict->close();
        }
    }
    return Acad::eOk;
}

// Puts newObject in this object's place under the same id and handle. This object must be open for
// write and newObject must not be in a database.
Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData, Adesk::Boolean keepExtDict)
{
    if (m_stub == nullptr) return Acad::eNotInDatabase;
    if (m_writers == 0) return Acad::eNotOpenForWrite;
    if (newObject == nullptr || newObject->m_stub != nullptr || newObject == this) return Acad::eInvalidInput;
    AcDbStub* stub = m_stub;
    newObject->m_stub = stub;
    // With the stub pointing at newObject, ids held elsewhere now lead to it.
    stub->obj = newObject;
    // A table record handed over may carry another name: the tables' name indexes rebuild.
    hostdb::bumpSymbolNameEpoch();
    hostdb::bumpReferenceEpoch();
    newObject->m_ownerId = m_ownerId;
    newObject->m_persistentReactors = m_persistentReactors;
    newObject->m_reactors = m_reactors;
    // Without keepXData the extended data stays on the old object and goes when it is deleted.
    if (keepXData) {
        newObject->m_xdata = std::move(m_xdata);
        m_xdata.clear();
    }
    if (keepExtDict && !m_extDict.isNull()) {
        newObject->m_extDict = m_extDict;
        // Cleared so that the dictionary has a single owner.
        m_extDict = AcDbObjectId();
    }
    // The new object takes over the write open, so the caller has to close it. The modified flag
    // makes that close send the notices.
    newObject->m_writers = 1;
    newObject->m_modified = true;
    // From here on the old object is outside the database.
    m_stub = nullptr;
    m_writers = 0;
    m_reactors.clear();
    m_modified = m_newObject = m_erasedWhileOpen = false;
    // This is the success result: the caller now owns the old object and has to delete it.
    return Acad::eObjectToBeDeleted;
}

bool AcDbObject::isErased() const { return m_stub != nullptr && m_stub->erased; }

// --- Extended data -------------------------------------------------------------------------------------------

namespace {
// A missing name reads as an empty string, so names can be compared without a null test.
const ACHAR* appOf(const resbuf* chain) { return chain && chain->resval.rstring ? chain->resval.rstring : L""; }
}  // namespace

// Returns a newly built chain that the caller releases with acutRelRb. A null name asks for the
// data of all applications, joined in stored order; null is returned when nothing matches.
resbuf* AcDbObject::xData(const ACHAR* regappName) const
{
    assertReadEnabled();
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const hostdb::PackedXData& chain : m_xdata) {
        if (regappName != nullptr && !acdbNamesEqual(chain.app().c_str(), regappName)) continue;
        resbuf* copy = chain.unpack();
        (tail ? tail->rbnext : head) = copy;
        // Moves to the last item so that the next application's chain is linked there: chains of 3
        // and 2 items come back as one of 5.
        for (tail = copy; tail->rbnext; tail = tail->rbnext) {
        }
    }
    return head;
}

// Replaces or removes data by application. Applications that the chain doesn't name keep theirs.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata)
{
    assertWriteEnabled();
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Check the whole chain first so that a bad one changes nothing.
    if (xdata == nullptr || xdata->restype != AcDb::kDxfRegAppName) return Acad::eInvalidResBuf;
    AcDbDatabase* db = database();
    // Outside a database there is no table to look in, and application names are accepted without
    // the registration check.
    AcDbObject* appTable = db ? acdbObjectOf(db->regAppTableId()) : nullptr;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == AcDb::kDxfRegAppName) {
            // An application group has to carry a name, as the name is the key below.
            if (rb->resval.rstring == nullptr || *rb->resval.rstring == 0) return Acad::eInvalidResBuf;
            if (appTable) {
                AcDbObjectAccess::ScopedRead read(appTable);
                if (!static_cast<AcDbRegAppTable*>(appTable)->has(rb->resval.rstring)) return Acad::eRegappIdNotFound;
            }
        } else if (rb->restype < AcDb::kDxfXdAsciiString || rb->restype > AcDb::kDxfXdInteger32 ||
                   acutValueKind(rb->restype) == AdsValueKind::kNone) {
            return Acad::eInvalidResBuf;
        }
    }
    // Each round takes one application's part, from its name up to the next name or the end of the
    // chain.
    for (const resbuf* start = xdata; start;) {
        const resbuf* end = start->rbnext;
        while (end && end->restype != AcDb::kDxfRegAppName) end = end->rbnext;
        hostdb::PackedXData packed(start, end);
        auto it = std::find_if(m_xdata.begin(), m_xdata.end(), [&](const hostdb::PackedXData& c) {
            return acdbNamesEqual(c.app().c_str(), appOf(start));
        });
        // A name with nothing after it removes that application's data. For APP, a string, OTHER:
        // APP's data is stored and OTHER's is deleted.
        if (start->rbnext == end) {
            if (it != m_xdata.end()) m_xdata.erase(it);
        } else if (it != m_xdata.end()) {
            *it = std::move(packed);
        } else {
            m_xdata.push_back(std::move(packed));
        }
        start = end;
    }
    // Makes the coming close send modifiedXData in addition to the general notice.
    m_modifiedXData = true;
    return Acad::eOk;
}

// --- Extension dictionary and reactors -------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::createExtensionDictionary()
{
    if (m_stub == nullptr) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // An erased dictionary does not count as existing, and a new one takes its place.
    if (!m_extDict.isNull() && !m_extDict.isErased()) return Acad::eAlreadyInDb;
    auto* dict = new AcDbDictionary();
    dict->setTreatElementsAsHard(true);
    // The owner is set before the dictionary joins the database, so it is never there without one.
    AcDbObjectAccess::setOwnerRaw(dict, objectId());
    AcDbObjectId dictId;
    database()->addAcDbObject(dictId, dict);
    // Adding leaves the dictionary open for write, so it has to be closed here.
    dict->close();
    // Comes right before m_extDict changes, so that undo files this object with its previous
    // dictionary id.
    assertWriteEnabled();
    m_extDict = dictId;
    return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const
{
    assertReadEnabled();
    // An erased dictionary is reported as none, although the id is kept so that erase(false) can
    // bring it back.
    return m_extDict.isErased() ? AcDbObjectId() : m_extDict;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary()
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    auto* dict = AcDbDictionary::cast(acdbObjectOf(m_extDict));
    if (dict == nullptr) return Acad::eNullObjectId;
    // A dictionary that still has entries is not released.
    if (dict->numEntries() > 0) return Acad::eNotApplicable;
    if (AcDbObjectAccess::open(dict, AcDb::kForWrite, true) == Acad::eOk) {
        // One that is already erased would make erase() return an error, so it is only unlinked.
        if (!dict->isErased()) dict->erase();
        dict->close();
    }
    assertWriteEnabled();
    m_extDict = AcDbObjectId();
    return Acad::eOk;
}

void AcDbObject::addPersistentReactor(AcDbObjectId objId)
{
    assertWriteEnabled();
    // Null ids and repeats are ignored, so each reactor is called once per notice.
    if (!objId.isNull() && !m_persistentReactors.contains(objId)) m_persistentReactors.append(objId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId)
{
    assertWriteEnabled();
    return m_persistentReactors.remove(objId) ? Acad::eOk : Acad::eKeyNotFound;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const
{
    assertReadEnabled();
    return m_persistentReactors.contains(objId);
}

// Needs no open and files no undo, since transient reactors are not part of the drawing data. The
// list doesn't own the pointers: a reactor has to be removed before it is deleted.
void AcDbObject::addReactor(AcDbObjectReactor* reactor) const
{
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const
{
    // Removing a reactor that isn't listed does nothing.
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

// --- Filing -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // dwgInFields reads the same sequence: owner, counted reactors, extension dictionary, counted
    // data chains. Both must change together.
    filer->writeSoftPointerId(m_ownerId);
    filer->writeUInt32(Adesk::UInt32(m_persistentReactors.length()));
    for (int i = 0; i < m_persistentReactors.length(); ++i) filer->writeSoftPointerId(m_persistentReactors[i]);
    filer->writeHardOwnershipId(m_extDict);
    filer->writeUInt32(Adesk::UInt32(m_xdata.size()));
    for (const hostdb::PackedXData& packed : m_xdata) {
        // The packed form is unpacked into a temporary chain for filing, released two lines below.
        resbuf* chain = packed.unpack();
        acdbFileOutRbChain(filer, chain);
        acutRelRb(chain);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Everything goes into locals first, so a read that breaks off leaves the object's members
    // unchanged.
    AcDbSoftPointerId owner;
    filer->readSoftPointerId(&owner);
    Adesk::UInt32 n = 0;
    filer->readUInt32(&n);
    AcDbObjectIdArray reactors;
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        // Ids that came back null are dropped, which keeps the rule of addPersistentReactor.
        if (!id.isNull()) reactors.append(id);
    }
    AcDbHardOwnershipId extDict;
    filer->readHardOwnershipId(&extDict);
    Adesk::UInt32 apps = 0;
    filer->readUInt32(&apps);
    std::vector<hostdb::PackedXData> xdata;
    for (Adesk::UInt32 i = 0; i < apps && filer->filerStatus() == Acad::eOk; ++i)
        if (resbuf* chain = acdbFileInRbChain(filer)) {
            // Packing makes the object's own copy, so the chain can be released.
            xdata.emplace_back(chain);
            acutRelRb(chain);
        }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_ownerId = owner;
    m_persistentReactors = reactors;
    m_extDict = extDict;
    m_xdata = std::move(xdata);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    // An object outside a database has no handle to write.
    if (m_stub) filer->writeHandle(AcDb::kDxfHandle, m_stub->handle);
    if (m_persistentReactors.length() > 0) {
        filer->writeString(AcDb::kDxfControlString, L"{ACAD_REACTORS");
        for (int i = 0; i < m_persistentReactors.length(); ++i)
            filer->writeObjectId(AcDb::kDxfSoftPointerId, m_persistentReactors[i]);
        filer->writeString(AcDb::kDxfControlString, L"}");
    }
    // An erased dictionary is left out, whereas dwgOutFields keeps its id.
    if (!m_extDict.isNull() && !m_extDict.isErased()) {
        filer->writeString(AcDb::kDxfControlString, L"{ACAD_XDICTIONARY");
        filer->writeObjectId(AcDb::kDxfHardOwnershipId, m_extDict);
        filer->writeString(AcDb::kDxfControlString, L"}");
    }
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ownerId);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    // The object part is optional: handle, reactor and extension-dictionary groups, owner; it ends at the first
    // subclass marker (or anything else), which is left for the derived class.
    resbuf rb;
    AcDbObjectIdArray reactors;
    while (filer->readItem(&rb) == Acad::eOk) {
        // The handle is passed over: an object's handle belongs to its stub and is not taken from
        // the groups.
        if (rb.restype == AcDb::kDxfHandle) continue;
        if (rb.restype == AcDb::kDxfControlString && rb.resval.rstring) {
            const bool isReactors = std::wcscmp(rb.resval.rstring, L"{ACAD_REACTORS") == 0;
            const bool isXDict = std::wcscmp(rb.resval.rstring, L"{ACAD_XDICTIONARY") == 0;
            // Reads up to and including the closing control string. Groups with another opening
            // are consumed the same way and ignored.
            while (filer->readItem(&rb) == Acad::eOk && rb.restype != AcDb::kDxfControlString) {
                AcDbObjectId id = acdbRbObjectId(&rb);
                if (isReactors && !id.isNull())
                    reactors.append(id);
                else if (isXDict)
                    m_extDict = id;
            }
            continue;
        }
        if (rb.restype == AcDb::kDxfSoftPointerId) {
            // The code that marks reactors inside the braces means the owner outside them, so the
            // inner loop has to use up its own groups first.
            m_ownerId = acdbRbObjectId(&rb);
            continue;
        }
        // The item was read one too far and is put back for the derived class; without this it
        // would miss its subclass marker.
        filer->pushBackItem();
        break;
    }
    // With no reactor group in the input, the present list stays.
    if (reactors.length() > 0) m_persistentReactors = reactors;
    return filer->filerStatus();
}

// --- Copies ------------------------------------------------------------------------------------------------

AcRxObject* AcDbObject::clone() const
{
    // The class descriptor makes an empty object of the exact same class; one that can't create
    // instances gives null.
    AcRxObject* made = isA() ? isA()->create() : nullptr;
    AcDbObject* copy = AcDbObject::cast(made);
    if (copy == nullptr) {
        delete made;
        return nullptr;
    }
    // Filing runs through the virtual field methods, so derived classes are copied as well.
    // Transient reactors are not filed and so stay with the source.
    AcDbDwgMemoryFiler filer(AcDb::kCopyFiler, database());
    {
        AcDbObjectAccess::ScopedRead read(this);
        dwgOutFields(&filer);
    }
    // Reading has to start at the first item written.
    filer.rewind();
    if (copy->dwgInFields(&filer) != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    // The copy is a new object outside the database: no owner, no extension dictionary, no reactors.
    copy->m_ownerId = AcDbObjectId();
    // The dictionary belongs to the source; keeping its id would give it two owners.
    copy->m_extDict = AcDbObjectId();
    copy->m_persistentReactors.removeAll();
    return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other)
{
    const AcDbObject* src = AcDbObject::cast(other);
    // The exact class is required, not just a related one, because the filed fields are read back
    // one for one.
    if (src == nullptr || src->isA() != isA()) return Acad::eNotThatKindOfClass;
    assertWriteEnabled();
    AcDbDwgMemoryFiler filer(AcDb::kCopyFiler, src->database());
    {
        AcDbObjectAccess::ScopedRead read(src);
        src->dwgOutFields(&filer);
    }
    filer.rewind();
    // The object keeps its own place in the drawing. dwgInFields overwrites these three with the
    // source's, so they are saved here and put back even when the read fails.
    const AcDbObjectId owner = m_ownerId, extDict = m_extDict;
    const AcDbObjectIdArray reactors = m_persistentReactors;
    Acad::ErrorStatus es = dwgInFields(&filer);
    m_ownerId = owner;
    m_extDict = extDict;
    m_persistentReactors = reactors;
    return es;
}

Acad::ErrorStatus AcDbObject::subGetClassID(CLSID*) const { return Acad::eNotApplicable; }

// The base class can't replay partial undo; a class that writes through undoFiler has to override
// this.
Acad::ErrorStatus AcDbObject::applyPartialUndo(AcDbDwgFiler*, AcRxClass*) { return Acad::eWrongObjectType; }

// --- Result-buffer chains ------------------------------------------------------------------------------------

resbuf* acdbCopyRbChain(const resbuf* chain) { return acutRbDup(chain); }

// Compares two chains item by item, by type and then by value. Two null chains are equal.
bool acdbRbChainsEqual(const resbuf* a, const resbuf* b)
{
    for (; a && b; a = a->rbnext, b = b->rbnext) {
        if (a->restype != b->restype) return false;
        switch (acutValueKind(a->restype)) {
            case AdsValueKind::kReal:
                // Exact comparison without a tolerance, and the same goes for points.
                if (a->resval.rreal != b->resval.rreal) return false;
                break;
            case AdsValueKind::kPoint:
                for (int i = 0; i < 3; ++i)
                    if (a->resval.rpoint[i] != b->resval.rpoint[i]) return false;
                break;
            case AdsValueKind::kShort:
                if (a->resval.rint != b->resval.rint) return false;
                break;
            case AdsValueKind::kLong:
                if (a->resval.rlong != b->resval.rlong) return false;
                break;
            case AdsValueKind::kInt64:
                if (a->resval.mnInt64 != b->resval.mnInt64) return false;
                break;
            case AdsValueKind::kString:
                // Case matters here, and a null string equals an empty one.
                if (std::wcscmp(a->resval.rstring ? a->resval.rstring : L"",
                                b->resval.rstring ? b->resval.rstring : L""))
                    return false;
                break;
            case AdsValueKind::kName:
                if (a->resval.rlname[0] != b->resval.rlname[0] || a->resval.rlname[1] != b->resval.rlname[1])
                    return false;
                break;
            case AdsValueKind::kBinary:
                // Lengths are compared first, so memcmp never reads past the shorter buffer.
                if (a->resval.rbinary.clen != b->resval.rbinary.clen ||
                    std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, size_t(a->resval.rbinary.clen)))
                    return false;
                break;
            case AdsValueKind::kHandle:
                if (std::memcmp(a->resval.ihandle, b->resval.ihandle, 8)) return false;
                break;
            // Types without a value are equal once their codes match.
            case AdsValueKind::kNone: break;
        }
    }
    // The loop stops at the end of the shorter chain, so 3 items against the same first 2 leave
    // one pointer set and compare unequal.
    return a == nullptr && b == nullptr;
}
