#pragma once
// The base of everything a database holds. A database-resident object is owned by its database and reached
// through its id: open it (acdbOpenObject), use it, close() it. Several readers or one writer at a time; every
// accessor asserts the mode it needs. Changes are announced to reactors when the object is closed.
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcRxObject.h"
#include "db/AcadErrorStatus.h"
#include "db/AdsCodes.h"
#include "db/internal/PackedXData.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcDbObjectReactor;
struct _GUID;
typedef struct _GUID CLSID;

namespace hostdb {
// The openers of one object of a kind (readers, writers or notifiers), kept so that the sum over every
// live object is known at once: "is any object open" needs no walk over the databases.
class OpenCount {
public:
    OpenCount() = default;
    OpenCount(const OpenCount&) {}  // a copy is a new object, open nowhere
    OpenCount& operator=(const OpenCount&) { return *this; }
    ~OpenCount() { total() -= m_count; }
    operator int() const { return m_count; }
    OpenCount& operator=(int count)
    {
        total() += count - m_count;
        m_count = count;
        return *this;
    }
    OpenCount& operator+=(int count) { return *this = m_count + count; }
    OpenCount& operator++() { return *this = m_count + 1; }
    OpenCount& operator--() { return *this = m_count - 1; }
    // The openers of all live objects together.
    static long& total();

private:
    int m_count = 0;
};
}  // namespace hostdb

class AcDbObject : public AcRxObject {
public:
    AcDbObject();
    ~AcDbObject() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbObject* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    // Identity and ownership.
    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const { return m_ownerId; }
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbDatabase* database() const;
    bool isPersistent() const { return m_stub != nullptr; }

    // Open state. close() ends this caller's open (and, for a writer, announces the change).
    Acad::ErrorStatus close();
    // Ends a write without announcing it (the changes stay unless the class takes them back).
    Acad::ErrorStatus cancel();
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
    Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isModified() const { return m_modified; }
    bool isModifiedXData() const { return m_modifiedXData; }
    bool isNewObject() const { return m_newObject; }
    bool isNotifying() const { return m_notifying > 0; }
    // True while the undo file plays a step back into the object (reactors leave other objects alone then).
    bool isUndoing() const;
    // A failed assertion is a programming fault: it is reported (see acdbAssertionFailures) and the call goes on.
    void assertReadEnabled() const;
    void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
    void assertNotifyEnabled() const;

    // Erasing keeps the object (and its id) until the drawing is saved; erase(false) brings it back.
    Acad::ErrorStatus erase(Adesk::Boolean erasing = true);
    bool isErased() const;
    virtual bool isAProxy() const { return false; }
    // The new object (not in a database) takes over this object's id, owner, reactors and, as asked, its
    // extended data and extension dictionary; it is then open for write in its place. This object leaves the
    // database and the caller deletes it (the answer is eObjectToBeDeleted).
    Acad::ErrorStatus handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData = true,
                                 Adesk::Boolean keepExtDict = true);

    // Extended data: chains that start with 1001 <application>. xData(null) answers every application's data.
    // The caller releases the chain with acutRelRb.
    virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
    // Replaces the data of each application named in the chain (a chain of just 1001 <app> removes it).
    // The applications must be registered in the object's database.
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);

    // Extension dictionary (created on demand, owned by this object).
    Acad::ErrorStatus createExtensionDictionary();
    AcDbObjectId extensionDictionary() const;
    Acad::ErrorStatus releaseExtensionDictionary();

    // Reactors: persistent ones are objects (ids) that get this object's notifications; transient ones are
    // AcDbObjectReactor instances the caller owns.
    void addPersistentReactor(AcDbObjectId objId);
    Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId);
    bool hasPersistentReactor(AcDbObjectId objId) const;
    const AcDbObjectIdArray& persistentReactorIds() const { return m_persistentReactors; }
    void addReactor(AcDbObjectReactor* newObj) const;
    void removeReactor(AcDbObjectReactor* newObj) const;

    // Filing. The base parts write the owner, the persistent reactors, the extension dictionary and the
    // extended data; derived classes call their parent's routine first and stop on its error.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) { return dwgInFields(filer); }
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const { return dwgOutFields(filer); }

    // Copies go through DWG filing, so every class copies exactly what it files. The copy is not in a database.
    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Automation class id (the default is the generic object's).
    virtual Acad::ErrorStatus getClassID(CLSID* pClsid) const { return subGetClassID(pClsid); }
    virtual Acad::ErrorStatus subGetClassID(CLSID* pClsid) const;

    // Partial undo: after assertWriteEnabled(false), a class writes its class (writeAddress(desc())) and its
    // own items to undoFiler() (null when nothing records); undoing reads them back through applyPartialUndo,
    // which answers for its class and passes other classes to its parent.
    AcDbDwgFiler* undoFiler();
    virtual Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj);

    // Hooks.
    virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode) { return Acad::eOk; }
    virtual Acad::ErrorStatus subClose() { return Acad::eOk; }
    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing) { return Acad::eOk; }
    virtual Acad::ErrorStatus subCancel() { return Acad::eOk; }

    // Notifications this object receives as a persistent reactor of another object.
    virtual void cancelled(const AcDbObject* dbObj) {}
    virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj) {}
    virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) {}
    virtual void goodbye(const AcDbObject* dbObj) {}
    virtual void openedForModify(const AcDbObject* dbObj) {}
    virtual void modified(const AcDbObject* dbObj) {}
    virtual void modifiedGraphics(const AcDbEntity* dbEnt) {}
    virtual void modifiedXData(const AcDbObject* dbObj) {}
    virtual void objectClosed(const AcDbObjectId objId) {}

protected:
    // Marks the object changed for the close-time notifications without the write assertion.
    void recordModified() { m_modified = true; }

private:
    friend class AcDbStub;
    friend class AcDbDatabase;
    friend struct AcDbObjectAccess;
    AcDbStub* m_stub = nullptr;
    AcDbObjectId m_ownerId;
    AcDbObjectId m_extDict;
    AcDbObjectIdArray m_persistentReactors;
    mutable std::vector<AcDbObjectReactor*> m_reactors;
    // Extended data per application, in the order the applications were first set.
    std::vector<hostdb::PackedXData> m_xdata;
    // Open bookkeeping (readers and writers counted per object; the same pointer is handed to every opener).
    hostdb::OpenCount m_readers;
    hostdb::OpenCount m_writers;
    hostdb::OpenCount m_notifiers;
    int m_notifying = 0;
    bool m_modified = false;
    bool m_modifiedXData = false;
    bool m_newObject = false;
    bool m_erasedWhileOpen = false;
    bool m_erasingState = false;
};

// Result-buffer chain helpers the object model uses (copy and compare whole chains).
resbuf* acdbCopyRbChain(const resbuf* chain);
bool acdbRbChainsEqual(const resbuf* a, const resbuf* b);
