// The three-point and the two-line angular dimension, and the ordinate dimension.
#include "db/AcDbDimensions.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"

#include <cmath>

using namespace hostdb::curve;

// The three classes share the DXF name DIMENSION. What tells them apart in this code is the
// subclass name in each Fields table and the low value that each constructor puts into m_flags: 5,
// 2 or 6.
ACDB_HOST_CLASS_MEMBERS(AcDb3PointAngularDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDb3PointAngularDimension));
ACDB_HOST_CLASS_MEMBERS(AcDb2LineAngularDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDb2LineAngularDimension));
ACDB_HOST_CLASS_MEMBERS(AcDbOrdinateDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDbOrdinateDimension));

// Defines a setter for one point. The point is tested before assertWriteEnabled, so a refused one
// returns eInvalidInput and the stored value stays as it was. MEMBER may also be the inherited
// m_defPoint, which each of the three classes uses for a different point.
#define ACDB_POINT_SETTER(CLASS, NAME, MEMBER)                                                                         \
    Acad::ErrorStatus CLASS::NAME(const AcGePoint3d& pt)                                                               \
    {                                                                                                                  \
        if (!usable(pt)) return Acad::eInvalidInput;                                                                   \
        assertWriteEnabled();                                                                                          \
        MEMBER = pt;                                                                                                   \
        return Acad::eOk;                                                                                              \
    }

// Defines the four filing methods of a class. The AcDbDimension part goes first and an error there
// ends the call, so the fields of the subclass are not touched after a failed base part. Reading
// and writing go through the same TABLE, which keeps the two in step. TABLE is given as a function
// name and is called inside the member functions, so Fields::table finds the Fields of the class
// at hand.
#define ACDB_SUBCLASS_FILING(CLASS, TABLE)                                                                             \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* filer)                                                          \
    {                                                                                                                  \
        Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);                                                      \
        return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, TABLE());                                    \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* filer) const                                                   \
    {                                                                                                                  \
        Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);                                                     \
        return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, TABLE());                                   \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* filer)                                                          \
    {                                                                                                                  \
        Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);                                                      \
        return es != Acad::eOk ? es : hostdb::fields::dxfIn(filer, *this, TABLE());                                    \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* filer) const                                                   \
    {                                                                                                                  \
        Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);                                                     \
        return es != Acad::eOk ? es : hostdb::fields::dxfOut(filer, *this, TABLE());                                   \
    }

namespace {
double angleBetween(const AcGeVector3d& a, const AcGeVector3d& b)
{
    // A vector without length has no direction, so the angle is taken as 0 instead of being
    // computed. Otherwise angleTo gives the unsigned angle in radians, from 0 to pi: (1,0,0) and
    // (0,1,0) give pi/2 in either order.
    return a.isZeroLength() || b.isZeroLength() ? 0.0 : a.angleTo(b);
}
}  // namespace

AcDb3PointAngularDimension::AcDb3PointAngularDimension() { m_flags = 5 | 32; }
AcDb3PointAngularDimension::AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                                                       const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint,
                                                       const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_xLine1(xLine1Point), m_xLine2(xLine2Point), m_center(centerPoint)
{
    // Both constructors must set the same value, here 37, since nothing else in this class assigns
    // m_flags.
    m_flags = 5 | 32;
    // The arc point has no member of its own. It lives in the inherited m_defPoint, and arcPoint
    // and setArcPoint go there too.
    m_defPoint = arcPoint;
    // A null text is stored as an empty one, so callers may pass null.
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDb3PointAngularDimension::~AcDb3PointAngularDimension() = default;

AcGePoint3d AcDb3PointAngularDimension::arcPoint() const
{
    assertReadEnabled();
    return m_defPoint;
}
AcGePoint3d AcDb3PointAngularDimension::xLine1Point() const
{
    assertReadEnabled();
    return m_xLine1;
}
AcGePoint3d AcDb3PointAngularDimension::xLine2Point() const
{
    assertReadEnabled();
    return m_xLine2;
}
AcGePoint3d AcDb3PointAngularDimension::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}
ACDB_POINT_SETTER(AcDb3PointAngularDimension, setArcPoint, m_defPoint)
ACDB_POINT_SETTER(AcDb3PointAngularDimension, setXLine1Point, m_xLine1)
ACDB_POINT_SETTER(AcDb3PointAngularDimension, setXLine2Point, m_xLine2)
ACDB_POINT_SETTER(AcDb3PointAngularDimension, setCenterPoint, m_center)

Acad::ErrorStatus AcDb3PointAngularDimension::measurement(double& value)
{
    assertReadEnabled();
    // Both vectors start at the centre and only their directions count. With the centre at (0,0),
    // the points (1,0) and (0,2) give pi/2; a point that falls on the centre gives 0, still with
    // eOk.
    value = angleBetween(m_xLine1 - m_center, m_xLine2 - m_center);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3PointAngularDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCommon(xform);
    // Goes through pointers so that the members themselves are changed, not copies. The arc point
    // is missing from the list because m_defPoint belongs to the base and is left to
    // transformCommon.
    for (AcGePoint3d* p : {&m_xLine1, &m_xLine2, &m_center}) p->transformBy(xform);
    return Acad::eOk;
}

// Nested in the class so that it can take pointers to its private members. A new point of this
// class needs an entry here to be filed, and a place in the subTransformBy list to move with the
// dimension.
struct AcDb3PointAngularDimension::Fields {
    static const hostdb::fields::Subclass<AcDb3PointAngularDimension>& table()
    {
        // Built on the first call and then shared by all the dimensions of this class. That works
        // because the entries are pointers to members, not addresses inside one object.
        static const hostdb::fields::Subclass<AcDb3PointAngularDimension> t{
            ACRX_T("AcDb3PointAngularDimension"),
            {{13, &AcDb3PointAngularDimension::m_xLine1},
             {14, &AcDb3PointAngularDimension::m_xLine2},
             {15, &AcDb3PointAngularDimension::m_center}}};
        return t;
    }
};

// Has to come after the definition of Fields, because the methods it expands to call
// Fields::table.
ACDB_SUBCLASS_FILING(AcDb3PointAngularDimension, Fields::table)

AcDb2LineAngularDimension::AcDb2LineAngularDimension() { m_flags = 2 | 32; }
AcDb2LineAngularDimension::AcDb2LineAngularDimension(const AcGePoint3d& xLine1Start, const AcGePoint3d& xLine1End,
                                                     const AcGePoint3d& xLine2Start, const AcGePoint3d& xLine2End,
                                                     const AcGePoint3d& arcPoint, const ACHAR* dimText,
                                                     AcDbObjectId dimStyle)
    : m_line1Start(xLine1Start), m_line1End(xLine1End), m_line2Start(xLine2Start), m_arcPoint(arcPoint)
{
    m_flags = 2 | 32;
    // Here m_defPoint holds the end of the second line, and the arc point has a member of its own.
    // This is the other way round from the three-point class, so code that reads m_defPoint must
    // know which class it has.
    m_defPoint = xLine2End;
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDb2LineAngularDimension::~AcDb2LineAngularDimension() = default;

AcGePoint3d AcDb2LineAngularDimension::arcPoint() const
{
    assertReadEnabled();
    return m_arcPoint;
}
AcGePoint3d AcDb2LineAngularDimension::xLine1Start() const
{
    assertReadEnabled();
    return m_line1Start;
}
AcGePoint3d AcDb2LineAngularDimension::xLine1End() const
{
    assertReadEnabled();
    return m_line1End;
}
AcGePoint3d AcDb2LineAngularDimension::xLine2Start() const
{
    assertReadEnabled();
    return m_line2Start;
}
AcGePoint3d AcDb2LineAngularDimension::xLine2End() const
{
    // The counterpart of setXLine2End, which writes m_defPoint as well.
    assertReadEnabled();
    return m_defPoint;
}
ACDB_POINT_SETTER(AcDb2LineAngularDimension, setArcPoint, m_arcPoint)
ACDB_POINT_SETTER(AcDb2LineAngularDimension, setXLine1Start, m_line1Start)
ACDB_POINT_SETTER(AcDb2LineAngularDimension, setXLine1End, m_line1End)
ACDB_POINT_SETTER(AcDb2LineAngularDimension, setXLine2Start, m_line2Start)
ACDB_POINT_SETTER(AcDb2LineAngularDimension, setXLine2End, m_defPoint)

Acad::ErrorStatus AcDb2LineAngularDimension::measurement(double& value)
{
    assertReadEnabled();
    // Each line counts as a vector from its start to its end, so the order of its points matters.
    // A line from (0,0) to (1,0) and one from (0,0) to (1,1) give pi/4; with the second one
    // reversed the result is 3 pi/4. The lines need not meet, and a line whose ends coincide gives
    // 0.
    value = angleBetween(m_line1End - m_line1Start, m_defPoint - m_line2Start);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2LineAngularDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCommon(xform);
    // Four points are listed for five in use: the end of the second line is m_defPoint and is left
    // to transformCommon.
    for (AcGePoint3d* p : {&m_line1Start, &m_line1End, &m_line2Start, &m_arcPoint}) p->transformBy(xform);
    return Acad::eOk;
}

struct AcDb2LineAngularDimension::Fields {
    static const hostdb::fields::Subclass<AcDb2LineAngularDimension>& table()
    {
        // The end of the second line has no entry, because as m_defPoint it is left to the filing
        // of AcDbDimension.
        static const hostdb::fields::Subclass<AcDb2LineAngularDimension> t{
            ACRX_T("AcDb2LineAngularDimension"),
            {{13, &AcDb2LineAngularDimension::m_line1Start},
             {14, &AcDb2LineAngularDimension::m_line1End},
             {15, &AcDb2LineAngularDimension::m_line2Start},
             {16, &AcDb2LineAngularDimension::m_arcPoint}}};
        return t;
    }
};

ACDB_SUBCLASS_FILING(AcDb2LineAngularDimension, Fields::table)

namespace {
// The bit of m_flags that selects the X ordinate; when it is clear, the dimension measures Y.
const Adesk::Int16 kOrdinateX = 64;
}

// The axis bit is clear, so a new dimension measures Y until useXAxis is called.
AcDbOrdinateDimension::AcDbOrdinateDimension() { m_flags = 6 | 32; }
AcDbOrdinateDimension::AcDbOrdinateDimension(Adesk::Boolean useXAxis, const AcGePoint3d& definingPoint,
                                             const AcGePoint3d& leaderEndPoint, const ACHAR* dimText,
                                             AcDbObjectId dimStyle)
    : m_definingPoint(definingPoint), m_leaderEnd(leaderEndPoint)
{
    // Gives 38 for Y and 38 + 64 = 102 for X. The origin is not among the arguments, so m_defPoint
    // keeps its initial value until setOrigin is called.
    m_flags = Adesk::Int16(6 | 32 | (useXAxis ? kOrdinateX : 0));
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDbOrdinateDimension::~AcDbOrdinateDimension() = default;

Adesk::Boolean AcDbOrdinateDimension::isUsingXAxis() const
{
    assertReadEnabled();
    return (m_flags & kOrdinateX) != 0;
}
Acad::ErrorStatus AcDbOrdinateDimension::useXAxis()
{
    assertWriteEnabled();
    m_flags |= kOrdinateX;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbOrdinateDimension::useYAxis()
{
    assertWriteEnabled();
    // Clears the one bit and keeps the others, so 102 goes back to 38. Calling it again changes
    // nothing.
    m_flags &= ~kOrdinateX;
    return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::origin() const
{
    assertReadEnabled();
    return m_defPoint;
}
AcGePoint3d AcDbOrdinateDimension::definingPoint() const
{
    assertReadEnabled();
    return m_definingPoint;
}
AcGePoint3d AcDbOrdinateDimension::leaderEndPoint() const
{
    assertReadEnabled();
    return m_leaderEnd;
}
ACDB_POINT_SETTER(AcDbOrdinateDimension, setOrigin, m_defPoint)
ACDB_POINT_SETTER(AcDbOrdinateDimension, setDefiningPoint, m_definingPoint)
ACDB_POINT_SETTER(AcDbOrdinateDimension, setLeaderEndPoint, m_leaderEnd)

Acad::ErrorStatus AcDbOrdinateDimension::measurement(double& value)
{
    assertReadEnabled();
    const AcGeVector3d d = m_definingPoint - m_defPoint;
    // The distance from the origin along one world axis, without a sign. With the origin at (2,3)
    // and the defining point at (10,-1), X gives 8 and Y gives 4. The end of the leader has no
    // effect on the value.
    value = std::fabs(isUsingXAxis() ? d.x : d.y);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbOrdinateDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCommon(xform);
    // Moves the two points this class adds; the origin, held in m_defPoint, is left to
    // transformCommon.
    m_definingPoint.transformBy(xform);
    m_leaderEnd.transformBy(xform);
    return Acad::eOk;
}

struct AcDbOrdinateDimension::Fields {
    static const hostdb::fields::Subclass<AcDbOrdinateDimension>& table()
    {
        // Lists the two points alone. The origin and the choice of axis sit in m_defPoint and
        // m_flags, which are left to the filing of AcDbDimension.
        static const hostdb::fields::Subclass<AcDbOrdinateDimension> t{
            ACRX_T("AcDbOrdinateDimension"),
            {{13, &AcDbOrdinateDimension::m_definingPoint}, {14, &AcDbOrdinateDimension::m_leaderEnd}}};
        return t;
    }
};

ACDB_SUBCLASS_FILING(AcDbOrdinateDimension, Fields::table)
