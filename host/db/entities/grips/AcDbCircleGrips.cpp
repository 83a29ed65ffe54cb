// Circle grips: the centre, which carries the circle, then the quadrants at 0, 90, 180 and 270
// degrees of its plane, which set the radius to the dragged quadrant's distance from the centre.
// The only stretch point is the centre.
#include "GripMove.h"
#include "db/AcDbCurves.h"
#include "db/entities/internal/CurveMath.h"

using namespace hostdb::grips;

Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    AcGeVector3d x, y;
    hostdb::curve::ocsAxes(m_normal, x, y);
    gripPoints.append(m_center);
    gripPoints.append(m_center + x * m_radius);
    gripPoints.append(m_center + y * m_radius);
    gripPoints.append(m_center - x * m_radius);
    gripPoints.append(m_center - y * m_radius);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (!indicesValid(indices, 5)) return Acad::eInvalidIndex;
    if (contains(indices, 0)) return translate(this, offset);
    if (indices.length() == 0) return Acad::eOk;
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    subGetGripPoints(grips, modes, ids);
    // The dragged quadrant, seen in the circle's plane.
    AcGeVector3d arm = grips[indices[0]] + offset - m_center;
    arm -= m_normal * arm.dotProduct(m_normal);
    return setRadius(arm.length());
}

Acad::ErrorStatus AcDbCircle::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    stretchPoints.append(m_center);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveSingleGrip(this, indices, offset);
}
