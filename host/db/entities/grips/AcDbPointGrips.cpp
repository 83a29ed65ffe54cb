// A point's one grip is its position.
#include "GripMove.h"
#include "db/AcDbSimpleEntities.h"

Acad::ErrorStatus AcDbPoint::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    gripPoints.append(position());
    return Acad::eOk;
}

// Index 0 is the one valid index; an empty list returns eOk and leaves the point where it is.
Acad::ErrorStatus AcDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return hostdb::grips::moveSingleGrip(this, indices, offset);
}
