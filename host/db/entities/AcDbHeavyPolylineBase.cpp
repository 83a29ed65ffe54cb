/*
 * Keeps a polyline's vertices as owned pointers in one vector and files them as a count followed
 * by the fields of each vertex. They come in one at a time through takeVertex or in bulk through
 * dwgInVertices, and clearVertices deletes them on destruction and before a reload.
 */
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolylines.h"
#include "db/internal/HostClass.h"

ACDB_HOST_CLASS_MEMBERS(AcDbHeavyPolylineBase, AcDbCurve, ACRX_T(""), nullptr);

AcDbHeavyPolylineBase::AcDbHeavyPolylineBase() = default;
AcDbHeavyPolylineBase::~AcDbHeavyPolylineBase() { clearVertices(); }

void AcDbHeavyPolylineBase::clearVertices()
{
    for (AcDbVertex* v : m_vertices) delete v;
    m_vertices.clear();
}

AcDbObjectIterator* AcDbHeavyPolylineBase::vertexIterator() const
{
    assertReadEnabled();
    return new AcDbObjectIterator(subEntities());
}

// Ownership passes to the polyline only on eOk; after an error the caller still holds the vertex.
Acad::ErrorStatus AcDbHeavyPolylineBase::takeVertex(AcDbVertex* vertex, int index)
{
    if (vertex == nullptr) return Acad::eNullObjectPointer;
    if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
    assertWriteEnabled();
    // An index outside the list means append: with three vertices, both -1 and 7 become 3.
    if (index < 0 || index > int(m_vertices.size())) index = int(m_vertices.size());
    m_vertices.insert(m_vertices.begin() + index, vertex);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolylineBase::dwgOutVertices(AcDbDwgFiler* filer) const
{
    filer->writeInt32(Adesk::Int32(m_vertices.size()));
    for (const AcDbVertex* v : m_vertices) {
        Acad::ErrorStatus es = v->dwgOutFields(filer);
        if (es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbHeavyPolylineBase::dwgInVertices(AcDbDwgFiler* filer, AcRxClass* vertexClass)
{
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Checked before clearVertices, so a rejected count leaves the current vertices in place.
    if (n < 0 || n > (1 << 26)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    clearVertices();
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbVertex* v = AcDbVertex::cast(vertexClass->create());
        Acad::ErrorStatus es = v ? v->dwgInFields(filer) : Acad::eWrongObjectType;
        // On failure v may be null, which delete accepts; vertices already read stay in the list.
        if (es != Acad::eOk) {
            delete v;
            return es;
        }
        m_vertices.push_back(v);
    }
    return Acad::eOk;
}
