#pragma once
// What the last drag showed: a jig's entity() after each update, the dragged set of acedDragGen and of
// MOVE's second point at each cursor sample, drawn into a recording context with isDragging true.
// Tests read the last picture; a new drag replaces it.
#include <functional>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/hostonly/AcGiRecorder.h"

class AcGiDrawable;

const std::vector<AcGiPrimitive>& acedLastDragPreview();
void acedClearDragPreview();

namespace hosted {

// The preview of one drawable (a jig's entity) as it is now.
void recordDragPreview(AcGiDrawable* drawable);
// The preview of drawing entities moved by a transform (they are opened for read and closed again).
void recordDragPreview(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform);

// While alive, cursor samples at point prompts reach the observer (MOVE's preview of its second point).
class ScopedDragObserver {
public:
    explicit ScopedDragObserver(std::function<void(const AcGePoint3d&)> observer);
    ~ScopedDragObserver();
    ScopedDragObserver(const ScopedDragObserver&) = delete;
    ScopedDragObserver& operator=(const ScopedDragObserver&) = delete;

private:
    std::function<void(const AcGePoint3d&)> m_previous;
};
// The observer in force (empty when none).
const std::function<void(const AcGePoint3d&)>& dragObserver();

}  // namespace hosted
