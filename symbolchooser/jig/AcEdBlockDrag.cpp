/*
 * Drags one block reference with the cursor and appends it to the drawing when the drag ends with
 * a point. doIt prepares the reference and starts the drag, during which sampler stores the
 * cursor's point in position and update moves the reference there.
 */
#include "symbolchooser/jig/AcEdBlockDrag.h"

#include "ed/acedDisplay.h"

namespace {

// A cursor that moved less than this does not redraw the reference.
const double kNoChangeDistance = 0.01;

}  // namespace

AcEdBlockDrag::AcEdBlockDrag(AcDbObjectId id, AcGePoint3d start, double scale, double angle, int flagValue)
    : blockId(id), blockRef(nullptr), appended(0), rotation(angle), scaleX(scale), scaleY(scale), position(start),
      flag(flagValue)
{
    attTags.Add(_T("地块编码"));
    attValues.Add(_T("A-11"));
}

AcEdBlockDrag::~AcEdBlockDrag()
{
    // Once appended, the reference belongs to the drawing's database and must not be deleted here.
    if (blockRef && !appended) delete blockRef;
}

AcEdJig::DragStatus AcEdBlockDrag::sampler()
{
    setUserInputControls(
        static_cast<UserInputControls>(kAcceptOtherInputString | kAccept3dCoordinates | kNoNegativeResponseAccepted));
    AcGePoint3d point;
    DragStatus status = acquirePoint(point, position);
    // Only a point that came in is compared: a cancel or an Enter must end the drag as what it is.
    if (status != kNormal) return status;
    // position stays at the last accepted point, so several tiny moves add up until they reach the
    // threshold.
    if (point.distanceTo(position) < kNoChangeDistance) return kNoChange;
    position = point;
    return status;
}

Adesk::Boolean AcEdBlockDrag::update()
{
    blockRef->transformBy(AcGeMatrix3d::translation(position - blockRef->position()));
    blockRef->setColorIndex(2, true);
    blockRef->setScaleFactors(AcGeScale3d(scaleX, scaleY, scaleX));
    blockRef->setRotation(rotation);
    return Adesk::kTrue;
}

AcDbEntity* AcEdBlockDrag::entity() const { return blockRef; }

void AcEdBlockDrag::addRef(AcDbBlockReference* pRef)
{
    if (!blockRef) blockRef = new AcDbBlockReference();
    blockRef->copyFrom(pRef);
}

void AcEdBlockDrag::doIt()
{
    if (blockId.isNull()) return;
    // A reference already made by addRef is kept with its copied data.
    if (!blockRef) blockRef = new AcDbBlockReference(position, blockId);
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    // The reference faces along the Z axis of the current UCS, not the world's.
    blockRef->setNormal(normal.transformBy(ucs));
    setDispPrompt(_T("\n指定插入位置:"));
    if (drag() != kNormal) return;
    position = blockRef->position();
    appendedId = append();
    appended = appendedId.isNull() ? 0 : 1;
}
