/*
 * Files an object out through a memory filer whose observer notes each id passing by, then
 * searches those notes for the block a reference shows.
 */
#include "db/internal/References.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/internal/DbImpl.h"

std::vector<std::pair<AcDbObjectId, AcDbDwgMemoryFiler::Kind>> acdbFiledReferences(const AcDbObject* obj)
{
    std::vector<std::pair<AcDbObjectId, AcDbDwgMemoryFiler::Kind>> refs;
    AcDbDwgMemoryFiler filer(AcDb::kIdFiler, obj->database());
    filer.setIdObserver([&](AcDbObjectId id, AcDbDwgMemoryFiler::Kind kind) { refs.emplace_back(id, kind); });
    AcDbObjectAccess::ScopedRead read(obj);
    obj->dwgOutFields(&filer);
    return refs;
}

AcDbObjectId acdbBlockReferenceDefinition(const AcDbObject* obj)
{
    for (auto& [id, kind] : acdbFiledReferences(obj))
        if (kind == AcDbDwgMemoryFiler::kHardPointerId && AcDbBlockTableRecord::cast(acdbObjectOf(id))) return id;
    // Null when no hard pointer among the filed ids leads to a block table record.
    return AcDbObjectId();
}
