/*
 * Implements a ray: a base point and a unit direction, unbounded on one side. Because the
 * direction has length 1, a parameter is also the distance from the base point, and the parameter,
 * distance and closest-point methods rely on that. Writers therefore normalise a direction before
 * storing it.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbRay, AcDbCurve, ACRX_T("RAY"), ACDB_HOST_CONSTRUCTOR(AcDbRay));

AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

AcGePoint3d AcDbRay::basePoint() const
{
    assertReadEnabled();
    return m_base;
}
void AcDbRay::setBasePoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_base = pt;
}
AcGeVector3d AcDbRay::unitDir() const
{
    assertReadEnabled();
    return m_dir;
}
// Always one unit from the base, so it need not be the point given to setSecondPoint(): with the
// base at the origin, setting (10, 0, 0) reads back as (1, 0, 0).
AcGePoint3d AcDbRay::secondPoint() const
{
    assertReadEnabled();
    return m_base + m_dir;
}

void AcDbRay::setUnitDir(const AcGeVector3d& dir)
{
    assertWriteEnabled();
    // An unusable or zero direction is ignored without notice, and the old one stays.
    if (usable(dir) && !dir.isZeroLength()) m_dir = dir.normal();
}

// Measured from the current base point, so set the base first; moving it later keeps the
// direction.
void AcDbRay::setSecondPoint(const AcGePoint3d& pt) { setUnitDir(pt - basePoint()); }

Acad::ErrorStatus AcDbRay::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_base;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    // A parameter slightly below zero, within tolerance, counts as the base point and is clamped
    // to 0 below.
    if (!usable(param) || param < -onCurveTol(magnitude(m_base))) return Acad::eInvalidInput;
    point = m_base + m_dir * std::max(param, 0.0);
    // A huge parameter can overflow the coordinates, so the result is tested too.
    return usable(point) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbRay::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (!usable(point)) return Acad::eInvalidInput;
    // Projects the point onto the ray's line. From the origin along X, (5, 0, 0) gives 5, while
    // (5, 1, 0) also projects to 5 but lies a whole unit off.
    const double t = (point - m_base).dotProduct(m_dir);
    const double tol = onCurveTol(std::max(magnitude(point), magnitude(m_base)));
    if (t < -tol || point.distanceTo(m_base + m_dir * t) > tol) return Acad::eInvalidInput;
    param = std::max(t, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getDistAtParam(double param, double& dist) const
{
    AcGePoint3d p;
    // Called only to validate the parameter.
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) dist = std::max(param, 0.0);
    return es;
}

Acad::ErrorStatus AcDbRay::getParamAtDist(double dist, double& param) const { return getDistAtParam(dist, param); }

Acad::ErrorStatus AcDbRay::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d p;
    Acad::ErrorStatus es = getPointAtParam(param, p);
    if (es == Acad::eOk) firstDeriv = m_dir;
    return es;
}

Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    double t = (givenPoint - m_base).dotProduct(m_dir);
    // Without extend, a point behind the base snaps to it: from the origin along X, (-3, 4, 0)
    // gives the origin, with extend (-3, 0, 0).
    if (!extend) t = std::max(t, 0.0);
    pointOnCurve = m_base + m_dir * t;
    return Acad::eOk;
}

Adesk::Boolean AcDbRay::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    mode->geometry().ray(m_base, m_base + m_dir);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRay::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    AcGeVector3d d = m_dir;
    d.transformBy(xform);
    m_base.transformBy(xform);
    // Normalising drops any scale, so parameters still measure distance.
    if (!d.isZeroLength()) m_dir = d.normal();
    return Acad::eOk;
}

// An unbounded curve has no finite box.
Acad::ErrorStatus AcDbRay::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

struct AcDbRay::Fields {
    static const hostdb::fields::Subclass<AcDbRay>& table()
    {
        static const hostdb::fields::Subclass<AcDbRay> t{ACRX_T("AcDbRay"),
                                                         {{10, &AcDbRay::m_base}, {11, &AcDbRay::m_dir}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbRay, AcDbCurve)
