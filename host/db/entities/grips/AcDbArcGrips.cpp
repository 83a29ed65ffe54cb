// Arc grips: the centre, which carries the arc, then the start, the end and the midpoint. Dragging an
// end or the midpoint redraws the arc through the dragged point and the other two, as the user sees
// it; three points in a line make no arc and the move is refused. Stretch points are the two ends.
#include <algorithm>
#include <cmath>

#include "GripMove.h"
#include "db/AcDbCurves.h"
#include "db/entities/internal/CurveMath.h"

using namespace hostdb::grips;

namespace {

const int kCentreGrip = 0, kStartGrip = 1, kEndGrip = 2, kMidGrip = 3;

double cross(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

Acad::ErrorStatus AcDbArc::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    AcGePoint3d s, e, m;
    double sp = 0, ep = 0;
    getStartParam(sp);
    getEndParam(ep);
    if (getPointAtParam(sp, s) != Acad::eOk || getPointAtParam(ep, e) != Acad::eOk ||
        getPointAtParam((sp + ep) / 2, m) != Acad::eOk) {
        gripPoints.append(m_center);  // a zero radius arc is only its centre
        return Acad::eOk;
    }
    gripPoints.append(m_center);
    gripPoints.append(s);
    gripPoints.append(e);
    gripPoints.append(m);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    subGetGripPoints(grips, modes, ids);
    if (!indicesValid(indices, grips.length())) return Acad::eInvalidIndex;
    if (contains(indices, kCentreGrip) || (contains(indices, kStartGrip) && contains(indices, kEndGrip)))
        return translate(this, offset);
    if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
    for (int i = 0; i < indices.length(); ++i) grips[indices[i]] += offset;
    // The three points in the arc's plane, where its angles are measured.
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    AcGePoint3d s = toPlane * grips[kStartGrip], e = toPlane * grips[kEndGrip], m = toPlane * grips[kMidGrip];
    const double turn = cross(s, m, e);
    const double size = std::max({s.distanceTo(m), m.distanceTo(e), s.distanceTo(e)});
    if (!(std::fabs(turn) > 1e-10 * size * size)) return Acad::eInvalidInput;
    // Circumcentre of the three points.
    const double d = 2 * ((s.x - e.x) * (m.y - e.y) - (s.y - e.y) * (m.x - e.x));
    const double sq = (s.x - e.x) * (s.x + e.x) + (s.y - e.y) * (s.y + e.y);
    const double mq = (m.x - e.x) * (m.x + e.x) + (m.y - e.y) * (m.y + e.y);
    const AcGePoint3d c((sq * (m.y - e.y) - mq * (s.y - e.y)) / d, (mq * (s.x - e.x) - sq * (m.x - e.x)) / d,
                        (toPlane * m_center).z);
    const double radius = c.distanceTo(s);
    if (!hostdb::curve::usable(c) || !hostdb::curve::usable(radius)) return Acad::eInvalidInput;
    // Counter-clockwise from start through the midpoint to the end; a clockwise drag swaps the ends.
    double a0 = std::atan2(s.y - c.y, s.x - c.x), a1 = std::atan2(e.y - c.y, e.x - c.x);
    if (turn < 0) std::swap(a0, a1);
    assertWriteEnabled();
    m_center = AcGeMatrix3d::planeToWorld(m_normal) * c;
    m_radius = radius;
    m_startAngle = hostdb::curve::normalizeAngle(a0);
    m_endAngle = hostdb::curve::normalizeAngle(a1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    subGetGripPoints(grips, modes, ids);
    for (int i = kStartGrip; i <= kEndGrip && i < grips.length(); ++i) stretchPoints.append(grips[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    AcDbIntArray grips;
    for (int i = 0; i < indices.length(); ++i) {
        if (indices[i] < 0 || indices[i] > 1) return Acad::eInvalidIndex;
        grips.append(indices[i] + kStartGrip);
    }
    return subMoveGripPointsAt(grips, offset);
}
