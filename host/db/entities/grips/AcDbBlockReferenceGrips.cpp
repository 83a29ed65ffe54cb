// A block reference's grip is its insertion point; moving it carries the reference and its attributes.
#include "GripMove.h"
#include "db/AcDbBlockReference.h"

Acad::ErrorStatus AcDbBlockReference::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&,
                                                       AcDbIntArray&) const
{
    gripPoints.append(position());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return hostdb::grips::moveSingleGrip(this, indices, offset);
}
