/*
 * Holds a filled triangle or quadrilateral as four corners in the plane coordinates of its normal,
 * and takes them to world coordinates through one helper for drawing, transforming and extents.
 * The point accessors work on the stored plane coordinates without converting them. A triangle is
 * a shape whose last two corners coincide, a convention shared by the three-point constructor and
 * the drawing code. A field table ties the members to their group codes.
 */
#include "db/AcDbExtents.h"
#include "db/AcDbSimpleEntities.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbSolid, AcDbEntity, ACRX_T("SOLID"), ACDB_HOST_CONSTRUCTOR(AcDbSolid));

AcDbSolid::AcDbSolid() = default;
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : m_p0(pt0), m_p1(pt1), m_p2(pt2), m_p3(pt3)
{}
// The third point is stored twice, which is how drawing recognises a triangle.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : AcDbSolid(pt0, pt1, pt2, pt2)
{}
AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& pointRes) const
{
    assertReadEnabled();
    if (index > 3) return Acad::eInvalidIndex;
    // The order of this array is the public corner numbering, the same as in setPointAt.
    const AcGePoint3d* p[4] = {&m_p0, &m_p1, &m_p2, &m_p3};
    pointRes = *p[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    if (index > 3) return Acad::eInvalidIndex;
    if (!usable(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcGePoint3d* p[4] = {&m_p0, &m_p1, &m_p2, &m_p3};
    *p[index] = point;
    return Acad::eOk;
}

double AcDbSolid::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDbSolid::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbSolid::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

namespace {
// The normal is a parameter so that subTransformBy can pass the old one while it works out the
// new.
AcGePoint3d world(const AcGeVector3d& normal, const AcGePoint3d& p) { return AcGeMatrix3d::planeToWorld(normal) * p; }
}  // namespace

// Filled, in the corner order 0 1 3 2 (the platform's crossing of the last two corners).
Adesk::Boolean AcDbSolid::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGePoint3d pts[4] = {world(m_normal, m_p0), world(m_normal, m_p1), world(m_normal, m_p3),
                                world(m_normal, m_p2)};
    const AcGiFillType before = mode->subEntityTraits().fillType();
    mode->subEntityTraits().setFillType(kAcGiFillAlways);
    // For a unit square stored as (0,0), (1,0), (0,1), (1,1), swapping the last two walks its
    // outline; the stored order would draw a bow tie. With a triangle the first three entries
    // already hold its corners.
    mode->geometry().polygon(m_p2.isEqualTo(m_p3) ? 3 : 4, pts);
    // The traits belong to the caller's drawing context, so the fill type found on entry is put
    // back.
    mode->subEntityTraits().setFillType(before);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    // A transform that flattens the normal away, such as a zero scale along it, leaves no plane to
    // hold the corners, so it is refused before they change.
    if (n.isZeroLength()) return Acad::eNotApplicable;
    n = n.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    for (AcGePoint3d* p : {&m_p0, &m_p1, &m_p2, &m_p3}) {
        AcGePoint3d w = world(m_normal, *p);
        w.transformBy(xform);
        *p = toPlane * w;
    }
    // Must follow the loop, which reads the corners through the old normal.
    m_normal = n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    for (const AcGePoint3d* p : {&m_p0, &m_p1, &m_p2, &m_p3}) extents.addPoint(world(m_normal, *p));
    return Acad::eOk;
}

struct AcDbSolid::Fields {
    static const hostdb::fields::Subclass<AcDbSolid>& table()
    {
        // The table is built once, on the first call. The subclass name is AcDbTrace, not the
        // class's own name, as the exchange format has it for SOLID.
        static const hostdb::fields::Subclass<AcDbSolid> t{ACRX_T("AcDbTrace"),
                                                           {{10, &AcDbSolid::m_p0},
                                                            {11, &AcDbSolid::m_p1},
                                                            {12, &AcDbSolid::m_p2},
                                                            {13, &AcDbSolid::m_p3},
                                                            {39, &AcDbSolid::m_thickness},
                                                            {210, &AcDbSolid::m_normal}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbSolid, AcDbEntity)
