// Lightweight polyline grips: one per vertex. A moved vertex keeps its bulge and widths, so the arc
// segments on either side bend to the new position; an offset across the plane is projected into it.
// Stretch points are the grips.
#include <vector>

#include "GripMove.h"
#include "db/entities/internal/CurveMath.h"
#include "db/AcDbPolylines.h"

using namespace hostdb::grips;

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    for (unsigned int i = 0; i < numVerts(); ++i) {
        AcGePoint3d p;
        getPointAt(i, p);
        gripPoints.append(p);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (!indicesValid(indices, static_cast<int>(numVerts()))) return Acad::eInvalidIndex;
    if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
    const AcGeVector3d inPlane = AcGeMatrix3d::worldToPlane(normal()) * offset;
    std::vector<AcGePoint2d> moved;
    for (int i = 0; i < indices.length(); ++i) {
        AcGePoint2d p;
        getPointAt(indices[i], p);
        moved.push_back(p + AcGeVector2d(inPlane.x, inPlane.y));
        if (!hostdb::curve::usable(AcGePoint3d(moved.back().x, moved.back().y, 0))) return Acad::eInvalidInput;
    }
    // Every new position comes from the old ones, so a vertex named twice still moves once.
    for (int i = 0; i < indices.length(); ++i) setPointAt(indices[i], moved[i]);
    return Acad::eOk;
}
