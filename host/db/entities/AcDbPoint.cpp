/*
 * Implements a point entity: a position with a thickness, a unit normal and a rotation, reached
 * through getters and setters that assert read or write access. Each setter tests its input before
 * it asks for write access, so a refused value leaves the object as it was. Drawing, extents and
 * transformation all work from the stored position, and one field table lists the stored members
 * by code for filing.
 */
#include "db/AcDbExtents.h"
#include "db/AcDbSimpleEntities.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbPoint, AcDbEntity, ACRX_T("POINT"), ACDB_HOST_CONSTRUCTOR(AcDbPoint));

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const
{
    assertReadEnabled();
    return m_position;
}
double AcDbPoint::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDbPoint::normal() const
{
    assertReadEnabled();
    return m_normal;
}
double AcDbPoint::ecsRotation() const
{
    assertReadEnabled();
    return m_ecsRotation;
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length, so (0, 0, 5) is stored as (0, 0, 1). A zero vector has no direction and
    // was refused above.
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_ecsRotation = angle;
    return Acad::eOk;
}

// A point is drawn as a degenerate polyline (the display mode's symbol is the viewer's business).
Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGePoint3d pts[2] = {m_position, m_position};
    mode->geometry().polyline(2, pts);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    // A transform that flattens the normal to zero length leaves the old normal in place, since
    // there is no direction left to normalise.
    if (!n.isZeroLength()) m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents.addPoint(m_position);
    return Acad::eOk;
}

struct AcDbPoint::Fields {
    static const hostdb::fields::Subclass<AcDbPoint>& table()
    {
        // Built on the first call and shared by later ones. A newly stored member needs its own
        // row here, with a code that no other row uses.
        static const hostdb::fields::Subclass<AcDbPoint> t{ACRX_T("AcDbPoint"),
                                                           {{10, &AcDbPoint::m_position},
                                                            {39, &AcDbPoint::m_thickness},
                                                            {210, &AcDbPoint::m_normal},
                                                            {50, &AcDbPoint::m_ecsRotation, true}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbPoint, AcDbEntity)
