/*
 * Opens objects by id: each form here ends in the class-checked acdbOpenObject, which tests the
 * id, the object and its class before AcDbObjectAccess::open applies the mode and openErased.
 */
#include "db/AcDbOpen.h"

#include "db/internal/DbImpl.h"

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcRxClass* pClass, AcDb::OpenMode mode,
                                 bool openErased)
{
    pObj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* obj = acdbObjectOf(id);
    if (obj == nullptr || id.database() == nullptr) return Acad::ePermanentlyErased;
    // Tested before the open, so a wrong class leaves nothing to close.
    if (pClass != nullptr && !obj->isKindOf(pClass)) return Acad::eNotThatKindOfClass;
    Acad::ErrorStatus es = AcDbObjectAccess::open(obj, mode, openErased);
    if (es == Acad::eOk) pObj = obj;
    return es;
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // A null class skips the kind check, so an object of any class may open.
    return acdbOpenObject(pObj, id, static_cast<AcRxClass*>(nullptr), mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject)
{
    return acdbOpenObject(pObj, id, static_cast<AcRxClass*>(nullptr), mode, openErasedObject);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedEntity)
{
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDbEntity::desc(), mode, openErasedEntity);
    // The downcast holds because a successful open has checked the object against
    // AcDbEntity::desc().
    pEnt = es == Acad::eOk ? static_cast<AcDbEntity*>(obj) : nullptr;
    return es;
}
