/*
 * Keeps the picture of the latest drag in one recorder and the cursor observer in one slot, both
 * shared by the whole process. Recording a preview discards the old recorder first. A
 * ScopedDragObserver swaps its observer in and puts the previous one back when it ends, so nested
 * scopes must end in reverse order.
 */
#include "ed/AcEdDragPreview.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"

namespace {

std::unique_ptr<AcGiRecorder>& lastPreview()
{
    static std::unique_ptr<AcGiRecorder> recorder;
    return recorder;
}

AcGiRecorder& freshPreview()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    lastPreview() = std::make_unique<AcGiRecorder>(kAcGiStandardDisplay, db);
    lastPreview()->setDragging(true);
    return *lastPreview();
}

std::function<void(const AcGePoint3d&)>& observerSlot()
{
    static std::function<void(const AcGePoint3d&)> observer;
    return observer;
}

}  // namespace

const std::vector<AcGiPrimitive>& acedLastDragPreview()
{
    // Gives the returned reference something to bind to while no preview exists.
    static const std::vector<AcGiPrimitive> none;
    return lastPreview() ? lastPreview()->primitives() : none;
}

void acedClearDragPreview() { lastPreview().reset(); }

namespace hosted {

void recordDragPreview(AcGiDrawable* drawable)
{
    AcGiRecorder& rec = freshPreview();
    // A null drawable still replaces the old picture, with an empty one.
    if (drawable != nullptr) rec.drawTop(drawable);
}

void recordDragPreview(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform)
{
    AcGiRecorder& rec = freshPreview();
    rec.geometry().pushModelTransform(xform);
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        // An entity that cannot be opened is left out and the rest are still drawn.
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        rec.drawTop(ent);
        ent->close();
    }
    rec.geometry().popModelTransform();
}

ScopedDragObserver::ScopedDragObserver(std::function<void(const AcGePoint3d&)> observer)
    : m_previous(std::move(observerSlot()))
{
    observerSlot() = std::move(observer);
}

ScopedDragObserver::~ScopedDragObserver() { observerSlot() = std::move(m_previous); }

const std::function<void(const AcGePoint3d&)>& dragObserver() { return observerSlot(); }

}  // namespace hosted
