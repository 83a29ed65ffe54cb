#pragma once
// What the placing jigs share: a point that follows the cursor, and the end of the drag (each drags its own
// entity, and a normal end appends it and sets the jig's placed flag; what becomes of the entity on any other
// end stays with each jig).
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"

namespace annotation {

// A status other than normal passes unchanged; a move under 0.2 units changes nothing (no redraw); otherwise
// the point follows.
inline AcEdJig::DragStatus Follow(AcEdJig::DragStatus status, const AcGePoint3d& acquired, AcGePoint3d& current)
{
    if (status != AcEdJig::kNormal) return status;
    if (acquired.distanceTo(current) < 0.2) return AcEdJig::kNoChange;
    current = acquired;
    return AcEdJig::kNormal;
}

// Drags with the prompt; on a normal end appends the entity (its id to `appended` where asked) and sets `placed`
// to 1. Answers the drag's status.
inline AcEdJig::DragStatus DragAndAppend(AcEdJig& jig, const ACHAR* prompt, int& placed,
                                         AcDbObjectId* appended = nullptr)
{
    jig.setDispPrompt(prompt);
    const AcEdJig::DragStatus status = jig.drag();
    if (status != AcEdJig::kNormal) return status;
    const AcDbObjectId id = jig.append();
    if (appended != nullptr) *appended = id;
    placed = 1;
    return status;
}

}  // namespace annotation
