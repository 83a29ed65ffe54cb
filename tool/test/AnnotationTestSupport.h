#pragma once
// base started in the test process with the six annotation classes registered, owned piece lists, the
// binary round trip of one entity through the DWG filer, and the drawing's entities of a class.
#include <memory>
#include <string>
#include <vector>

#include "base/testing/BaseSession.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/CString.h"

class AnnotationSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;
};

// With the module's dialog templates registered for the test.
class DialogSession : public AnnotationSession {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The script input that picks the entity by its handle.
std::wstring HandleInput(AcDbObjectId id);

// A text the entity answers (`get` on it opened for read), "(not open)" where it cannot be opened.
template <class T, class Get>
CString TextOf(AcDbObjectId id, Get get)
{
    T* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return CString(L"(not open)");
    const CString text = get(pEnt);
    pEnt->close();
    return text;
}

// Entities handed out by explode or a builder, deleted with the list.
struct Pieces {
    Pieces() = default;
    ~Pieces();
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    template <class T>
    std::vector<const T*> of() const
    {
        std::vector<const T*> out;
        for (void* item : items)
            if (const T* p = T::cast(static_cast<AcDbEntity*>(item))) out.push_back(p);
        return out;
    }
    AcDbVoidPtrArray items;
};

// Writes the entity with its DWG filing and reads it into a new default object of its class; the status of
// the reading is given back through es.
template <class T>
std::unique_ptr<T> DwgCopy(const T& source, Acad::ErrorStatus* es = nullptr);

// Appends the entity to model space and closes it.
AcDbObjectId Append(AcDbEntity* pEnt);

// What the entity draws for standard display.
std::vector<AcGiPrimitive> Drawn(AcDbEntity* pEnt);
