/*
 * Declares the callbacks through which code hears of changes to one object or to a whole database.
 * The notification methods have empty bodies, so a subclass overrides just the events it needs and
 * the rest cost nothing. Handlers return nothing and get const pointers, so they can't veto a
 * change through this interface.
 */
#pragma once
// Transient reactors: an object reactor watches one object, a database reactor every object of a database.
// Notifications of a change arrive when the changed object is closed, so a handler may reopen it.
#include "db/AcDbObjectId.h"
#include "db/AcRxObject.h"

class AcDbDatabase;
class AcDbObject;
class AcDbEntity;

class AcDbObjectReactor : public AcRxObject {
public:
    static AcRxClass* desc();
    AcRxClass* isA() const override;
    virtual void cancelled(const AcDbObject* dbObj) {}
    virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj) {}
    // The flag tells the two directions apart: true when the object is erased, false when an erase
    // is taken back.
    virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) {}
    virtual void goodbye(const AcDbObject* dbObj) {}
    virtual void openedForModify(const AcDbObject* dbObj) {}
    virtual void modified(const AcDbObject* dbObj) {}
    virtual void modifiedGraphics(const AcDbEntity* dbEnt) {}
    virtual void modifiedXData(const AcDbObject* dbObj) {}
    virtual void unappended(const AcDbObject* dbObj) {}
    virtual void reappended(const AcDbObject* dbObj) {}
    // Passes an id instead of a pointer, so a handler that needs the object has to open it itself.
    virtual void objectClosed(const AcDbObjectId objId) {}
};

class AcDbDatabaseReactor : public AcRxObject {
public:
    static AcRxClass* desc();
    AcRxClass* isA() const override;
    virtual void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectUnAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectReAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectOpenedForModify(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, Adesk::Boolean erased = true) {}
    virtual void headerSysVarWillChange(const AcDbDatabase* dwg, const ACHAR* name) {}
    // success is false when the announced change of the variable did not take place.
    virtual void headerSysVarChanged(const AcDbDatabase* dwg, const ACHAR* name, Adesk::Boolean success) {}
    virtual void goodbye(const AcDbDatabase* dwg) {}
};
