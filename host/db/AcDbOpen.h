#pragma once
// Opening objects by id. Several readers or one writer: a second writer or a writer while readers hold it
// fails (eWasOpenForWrite / eWasOpenForRead); erased objects open only with openErased; an entity on a locked
// layer does not open for write (eOnLockedLayer); the typed forms answer eNotThatKindOfClass for another class.
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedObject = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
// The class-checked form: opens only an object of the class (or a class derived from it).
Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcRxClass* pClass, AcDb::OpenMode mode,
                                 bool openErased = false);

template <typename T>
inline Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, T::desc(), mode, openErased);
    pObj = es == Acad::eOk ? static_cast<T*>(obj) : nullptr;
    return es;
}

// An open object closed at the end of the scope.
template <typename T>
class AcDbObjectPointer {
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
    // Takes a new object not yet in a database (deleted at the end unless released or appended and closed).
    explicit AcDbObjectPointer(T* newObject) : m_ptr(newObject) {}
    ~AcDbObjectPointer() { close(); }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
    {
        close();
        m_status = acdbOpenObject(m_ptr, id, mode, openErased);
        return m_status;
    }
    Acad::ErrorStatus openStatus() const { return m_status; }
    Acad::ErrorStatus close()
    {
        Acad::ErrorStatus es = Acad::eOk;
        if (m_ptr) {
            if (m_ptr->objectId().isNull())
                delete m_ptr;
            else
                es = m_ptr->close();
        }
        m_ptr = nullptr;
        return es;
    }
    T* release()
    {
        T* p = m_ptr;
        m_ptr = nullptr;
        return p;
    }
    T* object() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectId;
};

typedef AcDbObjectPointer<AcDbObject> AcDbObjectPointerBase;
typedef AcDbObjectPointer<AcDbEntity> AcDbEntityPointer;
