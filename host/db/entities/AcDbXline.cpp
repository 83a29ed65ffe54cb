/*
 * Represents an unbounded line by a base point and a unit direction. Because the direction has
 * length one, a parameter is the signed distance from the base point, and a dot product with the
 * direction projects a point onto the line. The setters and the transform normalize the direction
 * to keep this true, and the parameter and closest-point queries depend on it.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbXline, AcDbCurve, ACRX_T("XLINE"), ACDB_HOST_CONSTRUCTOR(AcDbXline));

AcDbXline::AcDbXline() = default;
AcDbXline::~AcDbXline() = default;

AcGePoint3d AcDbXline::basePoint() const
{
    assertReadEnabled();
    return m_base;
}
void AcDbXline::setBasePoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_base = pt;
}
AcGeVector3d AcDbXline::unitDir() const
{
    assertReadEnabled();
    return m_dir;
}
AcGePoint3d AcDbXline::secondPoint() const
{
    assertReadEnabled();
    return m_base + m_dir;
}

// An unusable or zero direction is ignored without notice, and the old one stays.
void AcDbXline::setUnitDir(const AcGeVector3d& dir)
{
    assertWriteEnabled();
    if (usable(dir) && !dir.isZeroLength()) m_dir = dir.normal();
}

// Just the direction from the base point is kept, so secondPoint() afterwards returns the point
// one unit along it, not pt itself.
void AcDbXline::setSecondPoint(const AcGePoint3d& pt) { setUnitDir(pt - basePoint()); }

Acad::ErrorStatus AcDbXline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!usable(param)) return Acad::eInvalidInput;
    point = m_base + m_dir * param;
    // A usable parameter can still be large enough to overflow the point, so the result is checked
    // too.
    return usable(point) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbXline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point)) return Acad::eInvalidInput;
    // Projects the point, then accepts it if it lies within a tolerance that takes the size of the
    // coordinates into account. With base (1,0,0) and direction X, the point (4,0,0) gives 3.
    const double t = (point - m_base).dotProduct(m_dir);
    if (point.distanceTo(m_base + m_dir * t) > onCurveTol(std::max(magnitude(point), magnitude(m_base))))
        return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    // The point is computed just to reject a bad parameter; the derivative is the same along the
    // whole line.
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) firstDeriv = m_dir;
    return es;
}

// The extend flag has no effect, since the line already runs on without end.
Acad::ErrorStatus AcDbXline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               Adesk::Boolean) const
{
    assertReadEnabled();
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    pointOnCurve = m_base + m_dir * (givenPoint - m_base).dotProduct(m_dir);
    return Acad::eOk;
}

Adesk::Boolean AcDbXline::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    mode->geometry().xline(m_base, m_base + m_dir);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbXline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Normalizing again drops the transform's scale from the direction, so parameters change:
    // under a scale of 2 about the base point, the point at 3 moves to 6.
    AcGeVector3d d = m_dir;
    d.transformBy(xform);
    m_base.transformBy(xform);
    if (!d.isZeroLength()) m_dir = d.normal();
    return Acad::eOk;
}

// An unbounded curve has no finite box.
Acad::ErrorStatus AcDbXline::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

struct AcDbXline::Fields {
    static const hostdb::fields::Subclass<AcDbXline>& table()
    {
        static const hostdb::fields::Subclass<AcDbXline> t{ACRX_T("AcDbXline"),
                                                           {{10, &AcDbXline::m_base}, {11, &AcDbXline::m_dir}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbXline, AcDbCurve)
