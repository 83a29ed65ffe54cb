#pragma once
// The end the placing jigs share: each drags its own entity, and a normal end appends it and sets the jig's
// placed flag. What becomes of the entity on any other end stays with each jig.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"

namespace annotation {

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
