// The radius and the diameter dimension.
#include "db/AcDbDimensions.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"

using namespace hostdb::curve;

// Both classes register under the same DXF name, so the subclass marker in each one's field table
// is what tells them apart.
ACDB_HOST_CLASS_MEMBERS(AcDbRadialDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDbRadialDimension));
ACDB_HOST_CLASS_MEMBERS(AcDbDiametricDimension, AcDbDimension, ACRX_T("DIMENSION"),
                        ACDB_HOST_CONSTRUCTOR(AcDbDiametricDimension));

// Generates the four filing methods for a class that has a nested Fields::table(marker). Each one
// lets AcDbDimension file its part first and returns that status if it failed, so the class's own
// fields are neither read nor written after a base error. Reading and writing take their fields
// from the same table and therefore agree on them. The table is a static inside each method, built
// on that method's first call.
#define ACDB_CHORD_DIMENSION_FILING(CLASS, MARKER)                                                                     \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* filer)                                                          \
    {                                                                                                                  \
        static const hostdb::fields::Subclass<CLASS> t = Fields::table(MARKER);                                        \
        Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);                                                      \
        return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, t);                                          \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* filer) const                                                   \
    {                                                                                                                  \
        static const hostdb::fields::Subclass<CLASS> t = Fields::table(MARKER);                                        \
        Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);                                                     \
        return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, t);                                         \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* filer)                                                          \
    {                                                                                                                  \
        static const hostdb::fields::Subclass<CLASS> t = Fields::table(MARKER);                                        \
        Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);                                                      \
        return es != Acad::eOk ? es : hostdb::fields::dxfIn(filer, *this, t);                                          \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* filer) const                                                   \
    {                                                                                                                  \
        static const hostdb::fields::Subclass<CLASS> t = Fields::table(MARKER);                                        \
        Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);                                                     \
        return es != Acad::eOk ? es : hostdb::fields::dxfOut(filer, *this, t);                                         \
    }

// The flags come to 36 here and to 35 in the diameter dimension: 32 is common to both, while the 4
// or 3 marks the kind. Both constructors of a class must set the same value.
AcDbRadialDimension::AcDbRadialDimension() { m_flags = 4 | 32; }
AcDbRadialDimension::AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint, double leaderLength,
                                         const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_chord(chordPoint), m_leaderLength(leaderLength)
{
    m_flags = 4 | 32;
    // The centre has no member of its own; it lives in the inherited m_defPoint, which center()
    // and setCenter() read and write. Inherited members cannot go in the initialiser list, so they
    // are assigned in the body.
    m_defPoint = center;
    // A null dimText is allowed and stored as an empty string.
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDbRadialDimension::~AcDbRadialDimension() = default;

AcGePoint3d AcDbRadialDimension::center() const
{
    assertReadEnabled();
    return m_defPoint;
}
AcGePoint3d AcDbRadialDimension::chordPoint() const
{
    assertReadEnabled();
    return m_chord;
}
double AcDbRadialDimension::leaderLength() const
{
    assertReadEnabled();
    return m_leaderLength;
}

Acad::ErrorStatus AcDbRadialDimension::setCenter(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_defPoint = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRadialDimension::setChordPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_chord = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRadialDimension::setLeaderLength(double length)
{
    if (!usable(length)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_leaderLength = length;
    return Acad::eOk;
}

// Computed from the two points on each call, so it follows any change to them at once: a centre at
// (0, 0, 0) and a chord point at (3, 4, 0) measure 5.
Acad::ErrorStatus AcDbRadialDimension::measurement(double& value)
{
    assertReadEnabled();
    value = m_defPoint.distanceTo(m_chord);
    return Acad::eOk;
}

// transformCommon() takes the transform for what the dimension classes share; the chord point and
// the leader length are this class's own and have to be handled here.
Acad::ErrorStatus AcDbRadialDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCommon(xform);
    m_chord.transformBy(xform);
    // A length has no position to move, so only the scale applies: a leader of 1.5 under a scale
    // of 2 becomes 3.
    m_leaderLength *= xform.scale();
    return Acad::eOk;
}

// Lists only what this class adds. The centre is missing because m_defPoint belongs to the base,
// whose filing runs first. The table is returned by value, and each generated filing method keeps
// its own copy.
struct AcDbRadialDimension::Fields {
    static hostdb::fields::Subclass<AcDbRadialDimension> table(const ACHAR* marker)
    {
        return {marker, {{15, &AcDbRadialDimension::m_chord}, {40, &AcDbRadialDimension::m_leaderLength}}};
    }
};

// Has to follow the definition of Fields, because the generated bodies call Fields::table().
ACDB_CHORD_DIMENSION_FILING(AcDbRadialDimension, ACRX_T("AcDbRadialDimension"))

AcDbDiametricDimension::AcDbDiametricDimension() { m_flags = 3 | 32; }
AcDbDiametricDimension::AcDbDiametricDimension(const AcGePoint3d& chordPoint, const AcGePoint3d& farChordPoint,
                                               double leaderLength, const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_chord(chordPoint), m_leaderLength(leaderLength)
{
    // Must match the default constructor: 3 | 32 is 35.
    m_flags = 3 | 32;
    // The far chord point takes the inherited m_defPoint, the slot that holds the centre in the
    // radius dimension, while the near one goes to m_chord. Swapping them would leave the
    // measurement the same but exchange what chordPoint() and farChordPoint() return.
    m_defPoint = farChordPoint;
    m_text = dimText ? dimText : L"";
    m_style = dimStyle;
}
AcDbDiametricDimension::~AcDbDiametricDimension() = default;

AcGePoint3d AcDbDiametricDimension::chordPoint() const
{
    assertReadEnabled();
    return m_chord;
}
AcGePoint3d AcDbDiametricDimension::farChordPoint() const
{
    assertReadEnabled();
    return m_defPoint;
}
double AcDbDiametricDimension::leaderLength() const
{
    assertReadEnabled();
    return m_leaderLength;
}

Acad::ErrorStatus AcDbDiametricDimension::setChordPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_chord = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDiametricDimension::setFarChordPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_defPoint = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDiametricDimension::setLeaderLength(double length)
{
    if (!usable(length)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_leaderLength = length;
    return Acad::eOk;
}

// The same distance as in the radius dimension, but between two opposite chord points, so it is
// the full diameter: (0, 0, 0) and (6, 8, 0) give 10.
Acad::ErrorStatus AcDbDiametricDimension::measurement(double& value)
{
    assertReadEnabled();
    value = m_defPoint.distanceTo(m_chord);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDiametricDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCommon(xform);
    m_chord.transformBy(xform);
    // Scaled separately, as transforming the points does not affect a plain length.
    m_leaderLength *= xform.scale();
    return Acad::eOk;
}

// Uses the same codes, 15 and 40, as the radius dimension; the marker passed in keeps the two
// sections distinct.
struct AcDbDiametricDimension::Fields {
    static hostdb::fields::Subclass<AcDbDiametricDimension> table(const ACHAR* marker)
    {
        return {marker, {{15, &AcDbDiametricDimension::m_chord}, {40, &AcDbDiametricDimension::m_leaderLength}}};
    }
};

ACDB_CHORD_DIMENSION_FILING(AcDbDiametricDimension, ACRX_T("AcDbDiametricDimension"))
