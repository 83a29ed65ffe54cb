/*
 * Checks grip index lists and moves whole entities through their own transformBy.
 */
#include "GripMove.h"

#include "ge/AcGeMatrix3d.h"

namespace hostdb::grips {

bool indicesValid(const AcDbIntArray& indices, int count)
{
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] < 0 || indices[i] >= count) return false;
    return true;
}

bool contains(const AcDbIntArray& indices, int index)
{
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] == index) return true;
    return false;
}

Acad::ErrorStatus translate(AcDbEntity* ent, const AcGeVector3d& offset)
{
    // A zero offset returns before the entity is touched.
    if (offset.isZeroLength()) return Acad::eOk;
    return ent->transformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus moveSingleGrip(AcDbEntity* ent, const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Indices are checked first, so a bad one is refused even with a zero offset. A repeated 0
    // moves the entity once.
    if (!indicesValid(indices, 1)) return Acad::eInvalidIndex;
    if (indices.length() == 0) return Acad::eOk;
    return translate(ent, offset);
}

}  // namespace hostdb::grips
