// Text grips: the insertion point the user placed (the position for left-aligned text, the alignment
// point otherwise); aligned and fitted texts have both their points as grips and each moves alone.
// Multiline text has its location. Moving the single grip carries the text.
#include "GripMove.h"
#include "db/AcDbTexts.h"

using namespace hostdb::grips;

namespace {

bool twoPointed(const AcDbText* text)
{
    return text->horizontalMode() == AcDb::kTextAlign || text->horizontalMode() == AcDb::kTextFit;
}

}  // namespace

Acad::ErrorStatus AcDbText::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    if (twoPointed(this)) {
        gripPoints.append(position());
        gripPoints.append(alignmentPoint());
    } else {
        gripPoints.append(isDefaultAlignment() ? position() : alignmentPoint());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (!twoPointed(this)) return moveSingleGrip(this, indices, offset);
    if (!indicesValid(indices, 2)) return Acad::eInvalidIndex;
    if (contains(indices, 0) && contains(indices, 1)) return translate(this, offset);
    if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
    if (contains(indices, 0)) return setPosition(position() + offset);
    return setAlignmentPoint(alignmentPoint() + offset);
}

Acad::ErrorStatus AcDbMText::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    gripPoints.append(location());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveSingleGrip(this, indices, offset);
}
