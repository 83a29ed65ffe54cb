// Line grips: the start, the end, then the midpoint, which carries the whole line. Stretch points
// are the two ends.
#include "GripMove.h"
#include "db/AcDbCurves.h"

using namespace hostdb::grips;

namespace {
// These must match the order in which subGetGripPoints appends the points.
const int kStartGrip = 0, kEndGrip = 1, kMidGrip = 2;
}

Acad::ErrorStatus AcDbLine::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    gripPoints.append(m_start);
    gripPoints.append(m_end);
    gripPoints.append(m_start + (m_end - m_start) * 0.5);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (!indicesValid(indices, 3)) return Acad::eInvalidIndex;
    // Moving both ends by one offset moves the whole line, so that case joins the midpoint.
    if (contains(indices, kMidGrip) || (contains(indices, kStartGrip) && contains(indices, kEndGrip)))
        return translate(this, offset);
    if (indices.length() == 0) return Acad::eOk;
    // The list now names a single end, perhaps more than once; it still moves just once.
    assertWriteEnabled();
    (contains(indices, kStartGrip) ? m_start : m_end) += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    stretchPoints.append(m_start);
    stretchPoints.append(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Checked against 2 here because index 2 would pass the grip check and, as the midpoint, carry
    // the whole line.
    if (!indicesValid(indices, 2)) return Acad::eInvalidIndex;
    return subMoveGripPointsAt(indices, offset);
}
