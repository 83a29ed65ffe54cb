/*
 * Replaces a block reference by the entities its explode yields; if opening or exploding fails,
 * the reference stays as it was.
 */
#include "drawinglib/core/BlockExplode.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"

void ExplodeIntoSpace(AcDbObjectId referenceId)
{
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return;
    AcDbVoidPtrArray parts;
    const Acad::ErrorStatus exploded = reference->explode(parts);
    // Closed on success and failure alike, and before the reference is deleted below.
    reference->close();
    if (exploded != Acad::eOk) return;
    for (int i = 0; i < parts.length(); ++i) {
        AcDbObjectId id;
        AddEntToDb(static_cast<AcDbEntity*>(parts[i]), id);
    }
    DeleteEnt(referenceId);
}
