/*
 * Builds a door opening as one continuous path that returns to each wall point between strokes.
 */
#include "building/core/DoorGeometry.h"

#include "ge/AcGeConstants.h"

AcGePoint3dArray DoorOpeningVertices(const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    AcGeVector3d n = (p2 - p1).rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    // Coincident points leave n zero, so the six vertices fall together.
    if (!n.isZeroLength()) n.normalize();
    const AcGeVector3d mark = 2.0 * n;
    AcGePoint3dArray vertices;
    vertices.append(p1 + mark);
    vertices.append(p1 - mark);
    vertices.append(p1);
    vertices.append(p2);
    vertices.append(p2 + mark);
    vertices.append(p2 - mark);
    return vertices;
}
