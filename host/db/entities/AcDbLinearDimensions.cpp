// The aligned and the rotated dimension.
#include "db/AcDbDimensions.h"
#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"

#include <cmath>

using namespace hostdb::curve;

// Both classes register the same DXF name, DIMENSION. The subclass marker that the rotated
// dimension writes after the aligned data tells the two apart.
ACDB_HOST_CLASS_MEMBERS(AcDbAlignedDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDbAlignedDimension));
ACDB_HOST_CLASS_MEMBERS(AcDbRotatedDimension, AcDbAlignedDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDbRotatedDimension));

AcDbAlignedDimension::AcDbAlignedDimension() { m_flags = 1 | 32; }
// The dimension line point goes into the inherited m_defPoint; only the two measured points belong
// to this class.
AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_xLine1(xLine1Point), m_xLine2(xLine2Point)
{
    m_flags = 1 | 32;
    m_defPoint = dimLinePoint;
    // A null text is stored as an empty string, because assigning a null pointer to a string is
    // not allowed.
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDbAlignedDimension::~AcDbAlignedDimension() = default;

AcGePoint3d AcDbAlignedDimension::xLine1Point() const
{
    assertReadEnabled();
    return m_xLine1;
}
AcGePoint3d AcDbAlignedDimension::xLine2Point() const
{
    assertReadEnabled();
    return m_xLine2;
}
AcGePoint3d AcDbAlignedDimension::dimLinePoint() const
{
    assertReadEnabled();
    return m_defPoint;
}
double AcDbAlignedDimension::oblique() const
{
    assertReadEnabled();
    return m_oblique;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xLine1 = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xLine2 = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_defPoint = pt;
    return Acad::eOk;
}

// The angle is stored as given, without being reduced to one turn.
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_oblique = angle;
    return Acad::eOk;
}

// The straight distance between the two points, whatever m_rotation holds: (0,0,0) and (3,4,0)
// give 5. The rotated dimension replaces this with a projected distance.
Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value)
{
    assertReadEnabled();
    value = m_xLine1.distanceTo(m_xLine2);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The base class transforms the data it shares with other dimensions; the points declared here
    // have to follow separately.
    transformCommon(xform);
    m_xLine1.transformBy(xform);
    m_xLine2.transformBy(xform);
    AcGeVector3d dir(std::cos(m_rotation), std::sin(m_rotation), 0);
    dir.transformBy(xform);
    if (!dir.isZeroLength()) m_rotation = ocsAngle(m_normal, dir);
    return Acad::eOk;
}

// The two measured points can lie outside what the base class covers, so they are added to its
// box.
Acad::ErrorStatus AcDbAlignedDimension::subGetGeomExtents(AcDbExtents& extents) const
{
    AcDbDimension::subGetGeomExtents(extents);
    extents.addPoint(m_xLine1);
    extents.addPoint(m_xLine2);
    return Acad::eOk;
}

// Also lists m_rotation, though the accessors for it are in the derived rotated dimension. That
// class therefore needs no table of its own: its angle is read and written here as group 50.
struct AcDbAlignedDimension::Fields {
    static const hostdb::fields::Subclass<AcDbAlignedDimension>& table()
    {
        static const hostdb::fields::Subclass<AcDbAlignedDimension> t{ACRX_T("AcDbAlignedDimension"),
                                                                      {{13, &AcDbAlignedDimension::m_xLine1},
                                                                       {14, &AcDbAlignedDimension::m_xLine2},
                                                                       {50, &AcDbAlignedDimension::m_rotation, true},
                                                                       {52, &AcDbAlignedDimension::m_oblique, true}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbAlignedDimension, AcDbDimension)

AcDbRotatedDimension::AcDbRotatedDimension() { m_flags = 32; }
AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point,
                                           const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                                           const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbAlignedDimension(xLine1Point, xLine2Point, dimLinePoint, dimText, dimStyle)
{
    // The aligned constructor has already run and set 1 | 32, so the flags must be replaced here
    // to match the default constructor of this class.
    m_flags = 32;
    m_rotation = rotation;
}
AcDbRotatedDimension::~AcDbRotatedDimension() = default;

double AcDbRotatedDimension::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

// Takes radians, measured in the plane of the normal from the x axis that ocsAxes yields. Whole
// turns make no difference to measurement(), which uses only the sine and cosine.
Acad::ErrorStatus AcDbRotatedDimension::setRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rotation = angle;
    return Acad::eOk;
}

// The distance of the two points measured along the rotation's direction.
Acad::ErrorStatus AcDbRotatedDimension::measurement(double& value)
{
    assertReadEnabled();
    AcGeVector3d x, y;
    // The rotation is relative to the entity's own axes, so these must be derived from the normal
    // before the angle can become a direction in space.
    ocsAxes(m_normal, x, y);
    const AcGeVector3d dir = x * std::cos(m_rotation) + y * std::sin(m_rotation);
    // For points (0,0,0) and (3,4,0) with a Z normal, rotation 0 measures 3 and a quarter turn
    // measures 4. The absolute value makes the order of the points irrelevant.
    value = std::fabs((m_xLine2 - m_xLine1).dotProduct(dir));
    return Acad::eOk;
}

// Adds nothing but the class marker after the aligned fields, as the rotation has already gone out
// with them. The marker must come last, since dxfInFields looks for it there.
Acad::ErrorStatus AcDbRotatedDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbAlignedDimension::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbRotatedDimension"));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRotatedDimension::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbAlignedDimension::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The aligned part has consumed its own groups by now, so the filer has to stand at this
    // marker; if it does not, the data belongs to another kind of dimension or is out of order.
    return filer->atSubclassData(ACRX_T("AcDbRotatedDimension")) ? Acad::eOk : Acad::eBadDxfSequence;
}
