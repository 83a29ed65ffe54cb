/*
 * Implements a curve entity that answers for geometry by forwarding to a second curve held in
 * m_curve, while its own state is a set of pattern parameters. Forwarding methods check this
 * entity's open state and test m_curve for null before they hand the call on. New curves made by
 * the base curve pass through wrap, which puts each into another analysis line with the same
 * parameters. In a drawing the parameters, the base curve's class name and the base curve's own
 * fields form one record, so dwgOutFields and dwgInFields must keep the same order. Common
 * properties such as colour and layer are held twice, here and on the base curve, and several
 * methods exist to keep both in step.
 */
#include "base/entities/AsdkCurveText.h"

#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcRxDictionary.h"
#include "sys/Guid.h"

// The creation function returns an object without a base curve; dwgInFields attaches one later,
// once it knows the curve class. The DXF name identifies the class in stored drawings, so changing
// it would cut existing records off from this code.
ACRX_DEFINE_MEMBERS_DETAIL(
    AsdkCurveText, AcDbCurve, 29, 6, 0, []() -> AcRxObject* { return new AsdkCurveText(); }, ACRX_T("VX_JGFXX"),
    ACRX_T("CurveTextDBX|curvetext object enabler|Site-plan suite|none"))

namespace {

// Layout number written at the head of this class's own data. Raise it when fields are added, and
// make dwgInFields branch on the number it reads, because records with a lower or equal number are
// accepted there.
const Adesk::Int16 kVersion = 1;

// {9BBB8442-BF2E-4D75-A23A-51C50509E56F}, the coclass of the automation wrapper.
const CLSID kCurveTextClassId = {0x9BBB8442, 0xBF2E, 0x4D75, {0xA2, 0x3A, 0x51, 0xC5, 0x05, 0x09, 0xE5, 0x6F}};

}  // namespace

// Leaves m_curve null and takes every parameter from the initialisers in the class declaration.
AsdkCurveText::AsdkCurveText() = default;

// Keeps the pointer itself, not a copy, so the caller must not delete the curve afterwards.
// Parameters stay at their defaults.
AsdkCurveText::AsdkCurveText(AcDbCurve* curve) : m_curve(curve)
{
    // A null curve is allowed and leaves the common properties at the entity defaults.
    if (m_curve != nullptr) AcDbEntity::setPropertiesFrom(m_curve, Adesk::kTrue);
}

// Used by wrap to give a derived curve the look of the line it came from. The common properties
// come from the template, not from the curve, so a piece or an offset matches its source even if
// the base curve differed.
AsdkCurveText::AsdkCurveText(AcDbCurve* curve, const AsdkCurveText* templ) : m_curve(curve)
{
    // Without a template the parameters and common properties stay at their defaults; nothing is
    // taken from the curve either.
    if (templ == nullptr) return;
    copyParameters(*templ);
    AcDbEntity::setPropertiesFrom(templ, Adesk::kTrue);
}

AsdkCurveText::~AsdkCurveText()
{
    // A null object id means the curve was never added to a database and belongs to this object
    // alone. A curve with an id is held by its database, and deleting it here would leave the
    // database with a dangling pointer.
    if (m_curve != nullptr && m_curve->objectId().isNull()) delete m_curve;
}

// Copies the parameters but not m_curve: two lines holding one non-resident curve would both
// delete it. A new parameter has to be added here as well as in the two DWG methods, or offsets,
// pieces and projections fall back to its default.
void AsdkCurveText::copyParameters(const AsdkCurveText& from)
{
    m_xdType = from.m_xdType;
    m_jtType = from.m_jtType;
    m_jtShowType = from.m_jtShowType;
    m_hatchColorIndex = from.m_hatchColorIndex;
    m_hatchYyColorIndex = from.m_hatchYyColorIndex;
    m_hatch = from.m_hatch;
    m_hatchYy = from.m_hatchYy;
    m_scale = from.m_scale;
    m_lineWidth = from.m_lineWidth;
    m_width = from.m_width;
    m_length1 = from.m_length1;
    m_length2 = from.m_length2;
    m_dist = from.m_dist;
    m_yyLength = from.m_yyLength;
    m_angle = from.m_angle;
}

// Generates a getter and setter pair for one parameter. The setter asserts write access before it
// assigns, so that the undo state is taken while the old value is still in place. Values are
// stored without a range check and the result is eOk for any input, so code that uses a parameter
// must cope with zero and negative values.
#define CURVETEXT_MEMBER(GET, SET, TYPE, MEMBER)                                                                       \
    TYPE AsdkCurveText::GET() const                                                                                    \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return MEMBER;                                                                                                 \
    }                                                                                                                  \
    Acad::ErrorStatus AsdkCurveText::SET(TYPE v)                                                                       \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        MEMBER = v;                                                                                                    \
        return Acad::eOk;                                                                                              \
    }
// TYPE has to equal both the member's type and the type in the class declaration, otherwise the
// generated definitions match no declared method.
CURVETEXT_MEMBER(getXdType, setXdType, long, m_xdType)
CURVETEXT_MEMBER(getJtType, setJtType, long, m_jtType)
CURVETEXT_MEMBER(getJtShowType, setJtShowType, long, m_jtShowType)
CURVETEXT_MEMBER(getHatch, setHatch, int, m_hatch)
CURVETEXT_MEMBER(getHatchYy, setHatchYy, int, m_hatchYy)
CURVETEXT_MEMBER(getHatchColorIndex, setHatchColorIndex, short, m_hatchColorIndex)
CURVETEXT_MEMBER(getHatchYyColorIndex, setHatchYyColorIndex, short, m_hatchYyColorIndex)
CURVETEXT_MEMBER(getScale, setScale, double, m_scale)
CURVETEXT_MEMBER(getLineWidth, setLineWidth, double, m_lineWidth)
CURVETEXT_MEMBER(getWidth, setWidth, double, m_width)
CURVETEXT_MEMBER(getLength1, setLength1, double, m_length1)
CURVETEXT_MEMBER(getLength2, setLength2, double, m_length2)
CURVETEXT_MEMBER(getDist, setDist, double, m_dist)
CURVETEXT_MEMBER(getYyLength, setYyLength, double, m_yyLength)
CURVETEXT_MEMBER(getAngle, setAngle, double, m_angle)
#undef CURVETEXT_MEMBER

void AsdkCurveText::setCurvePtr(AcDbCurve* curve)
{
    // The write check precedes the delete below, since after that the old curve can no longer be
    // recorded for undo.
    assertWriteEnabled();
    // Passing the curve that is already held must not free it, hence the pointer comparison. A
    // database-resident old curve is only let go, by the same rule as in the destructor.
    if (m_curve != nullptr && m_curve != curve && m_curve->objectId().isNull()) delete m_curve;
    m_curve = curve;
    // Has to follow the assignment, because it reads m_curve. After a null curve it changes
    // nothing and the line keeps the properties it had.
    setProperties();
}

// Copies from the base curve to the analysis line. The end of dwgInFields copies the other way.
void AsdkCurveText::setProperties()
{
    if (m_curve != nullptr) AcDbEntity::setPropertiesFrom(m_curve, Adesk::kTrue);
}

// Takes ownership of its argument in every case: the curve ends up inside the new line or is
// deleted. Callers must therefore drop their own pointer and use only the result.
AsdkCurveText* AsdkCurveText::wrap(AcDbEntity* curve) const
{
    // The cast is a runtime class test, so an entity of another class, or a null pointer, gives
    // null here.
    AcDbCurve* c = AcDbCurve::cast(curve);
    if (c == nullptr) {
        delete curve;
        return nullptr;
    }
    // Passing this object as the template carries over its parameters and common properties. The
    // new line is not in any database, and the caller owns it.
    return new AsdkCurveText(c, this);
}

// Needs a base curve because the box comes from subGetGeomExtents, which has no extents to give
// without one.
Acad::ErrorStatus AsdkCurveText::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                          AcArray<AcGePoint3d>& points, Adesk::GsMarker a,
                                                          Adesk::GsMarker b) const
{
    assertReadEnabled();
    // The host's box intersection on this entity's extents, which are the base curve's.
    return m_curve ? AcDbEntity::boundingBoxIntersectWith(ent, intType, points, a, b) : Acad::eNotApplicable;
}

// The variant with a projection plane follows the same rule: the entity-level method does the
// work, and only when a base curve exists.
Acad::ErrorStatus AsdkCurveText::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                          const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                                          Adesk::GsMarker a, Adesk::GsMarker b) const
{
    assertReadEnabled();
    return m_curve ? AcDbEntity::boundingBoxIntersectWith(ent, intType, projPlane, points, a, b) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    // An id-translation pass skips the parameters and the curve. dwgInFields makes the same test,
    // and the two must agree, or the reader would look for data that was not written.
    if (es != Acad::eOk || filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
    filer->writeInt16(kVersion);
    filer->writeDouble(m_scale);
    // The members are long, whose width depends on the platform, so they are filed as 32-bit
    // integers to give the record a fixed layout.
    filer->writeInt32(Adesk::Int32(m_xdType));
    filer->writeInt32(Adesk::Int32(m_jtType));
    filer->writeInt32(Adesk::Int32(m_jtShowType));
    filer->writeInt16(m_hatchColorIndex);
    filer->writeInt16(m_hatchYyColorIndex);
    // Only zero or non-zero survives filing. A hatch value of 5 is written as true and comes back
    // as 1.
    filer->writeBoolean(m_hatch != 0);
    filer->writeBoolean(m_hatchYy != 0);
    // The order of this list is part of the file layout and must equal the list of addresses in
    // dwgInFields. Swapping two entries on one side would exchange their values without any error,
    // since all are doubles.
    for (double v : {m_lineWidth, m_width, m_length1, m_length2, m_dist, m_yyLength, m_angle}) filer->writeDouble(v);
    // The class name goes ahead of the curve's fields because the reader has to create an object
    // of the right class before it can read them. A line, for instance, is filed under AcDbLine.
    filer->writeString(m_curve ? m_curve->isA()->name() : _T(""));
    // The base curve's fields follow in this same record. It needs no object of its own in the
    // drawing, which is why it normally has a null object id.
    if (m_curve != nullptr) m_curve->dwgOutFields(filer);
    return filer->filerStatus();
}

// The stored base-curve class must be a registered curve class other than this one (a crafted record
// could otherwise nest analysis lines without end); anything else keeps the record as a proxy.
Acad::ErrorStatus AsdkCurveText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The inherited part comes first in the record, and must be read completely before the version
    // number.
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    if (filer->filerType() != AcDb::kIdXlateFiler) {
        Adesk::Int16 version = 0;
        filer->readInt16(&version);
        // Stops before any later field is interpreted. With kVersion at 1, a record numbered 2
        // becomes a proxy, which preserves its data, while 1 is read on.
        if (version > kVersion) return Acad::eMakeMeProxy;
        // Staging variable: the filer fills an Int32, and a long member cannot be passed in its
        // place.
        Adesk::Int32 i = 0;
        filer->readDouble(&m_scale);
        filer->readInt32(&i);
        m_xdType = i;
        filer->readInt32(&i);
        m_jtType = i;
        filer->readInt32(&i);
        m_jtShowType = i;
        filer->readInt16(&m_hatchColorIndex);
        filer->readInt16(&m_hatchYyColorIndex);
        Adesk::Boolean b = Adesk::kFalse;
        filer->readBoolean(&b);
        m_hatch = b ? 1 : 0;
        filer->readBoolean(&b);
        m_hatchYy = b ? 1 : 0;
        for (double* v : {&m_lineWidth, &m_width, &m_length1, &m_length2, &m_dist, &m_yyLength, &m_angle})
            filer->readDouble(v);
        std::wstring className;
        filer->readString(className);
        // The single reads above are not checked one by one. The filer's status is tested here,
        // before the class name is trusted to choose a class.
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        AcRxClass* cls = hostdb::rx::lookUpClass(className.c_str());
        // AcDbLine passes all three tests. AcDbText is registered but is no curve, and this class
        // itself is turned away by the last test.
        if (cls == nullptr || !cls->isDerivedFrom(AcDbCurve::desc()) || cls->isDerivedFrom(AsdkCurveText::desc()))
            return Acad::eMakeMeProxy;
        // A class that cannot be instantiated, such as an abstract curve base, may yield null. The
        // cast then gives null too, and deleting a null pointer does nothing.
        AcRxObject* made = cls->create();
        AcDbCurve* curve = AcDbCurve::cast(made);
        if (curve == nullptr) {
            delete made;
            return Acad::eMakeMeProxy;
        }
        // Reading can happen on an object that already has a base curve. The old one is released
        // only now, when its replacement exists, so the early returns above leave it attached.
        if (m_curve != nullptr && m_curve->objectId().isNull()) delete m_curve;
        m_curve = curve;
        // The new curve is attached before its fields are read, so if the read fails the
        // destructor still frees it.
        es = m_curve->dwgInFields(filer);
        if (es != Acad::eOk) return es;
    }
    // The analysis line's own common properties win over those in the curve's part of the record.
    // This also runs in an id-translation pass, where the base curve's fields were skipped, so
    // that a translated layer or linetype reaches a curve already held.
    if (m_curve != nullptr) m_curve->setPropertiesFrom(this, Adesk::kTrue);
    return filer->filerStatus();
}

// DXF carries the common entity part only: the base curve and the parameters live in the drawing file.
Acad::ErrorStatus AsdkCurveText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return AcDbCurve::dxfOutFields(filer);
}

Acad::ErrorStatus AsdkCurveText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return AcDbCurve::dxfInFields(filer);
}

Acad::ErrorStatus AsdkCurveText::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    // A null pointer is tolerated and still answered with eOk.
    if (pClsid != nullptr) *pClsid = kCurveTextClassId;
    return Acad::eOk;
}

// Common properties go to the base curve first, then to the analysis line.
#define CURVETEXT_PROPERTY(CALL)                                                                                       \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        if (m_curve != nullptr) m_curve->CALL;                                                                         \
        return AcDbCurve::CALL;                                                                                        \
    }
// Every use of the macro is a complete function body, so the next definition starts directly
// behind it on the same line; insert a new setter as a whole pair of signature and macro call. The
// qualified AcDbCurve call reaches the inherited setter, whereas an unqualified one would call the
// override again without end. The status returned is that of the inherited call.
Acad::ErrorStatus AsdkCurveText::setColor(const AcCmColor& color, Adesk::Boolean d)
    CURVETEXT_PROPERTY(setColor(color, d)) Acad::ErrorStatus AsdkCurveText::setLinetype(const ACHAR* v,
                                                                                        Adesk::Boolean d)
        CURVETEXT_PROPERTY(setLinetype(v, d)) Acad::ErrorStatus AsdkCurveText::setLinetype(AcDbObjectId v,
                                                                                           Adesk::Boolean d)
            CURVETEXT_PROPERTY(setLinetype(v, d)) Acad::ErrorStatus AsdkCurveText::setLinetypeScale(double v,
                                                                                                    Adesk::Boolean d)
                CURVETEXT_PROPERTY(setLinetypeScale(v, d)) Acad::ErrorStatus
    AsdkCurveText::setLineWeight(AcDb::LineWeight v, Adesk::Boolean d)
        CURVETEXT_PROPERTY(setLineWeight(v, d)) Acad::ErrorStatus AsdkCurveText::setLayer(const ACHAR* v,
                                                                                          Adesk::Boolean d, bool h)
            CURVETEXT_PROPERTY(setLayer(v, d, h)) Acad::ErrorStatus AsdkCurveText::setLayer(AcDbObjectId v,
                                                                                            Adesk::Boolean d, bool h)
                CURVETEXT_PROPERTY(setLayer(v, d, h))
#undef CURVETEXT_PROPERTY

                    Adesk::Boolean AsdkCurveText::isPlanar() const
{
    assertReadEnabled();
    // Without a base curve there is no plane to speak of, so the answer is no, in line with
    // getPlane failing.
    return m_curve ? m_curve->isPlanar() : Adesk::kFalse;
}

Acad::ErrorStatus AsdkCurveText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return m_curve ? m_curve->getPlane(plane, planarity) : Acad::eNotApplicable;
}

void AsdkCurveText::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // The method has no status to return, so the inherited coordinate system stands in when there
    // is no base curve.
    if (m_curve != nullptr)
        m_curve->getEcs(retVal);
    else
        AcDbCurve::getEcs(retVal);
}

void AsdkCurveText::subList() const
{
    assertReadEnabled();
    // Lists the entity's general data first, then the base curve's listing beneath it.
    AcDbCurve::subList();
    if (m_curve != nullptr) m_curve->list();
}

Acad::ErrorStatus AsdkCurveText::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                   AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Without a base curve this is a success with the arrays untouched: having no snap points is
    // not an error. Grip and stretch points follow the same rule, unlike the curve queries.
    return m_curve ? m_curve->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                             geomIds)
                   : Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Only the base curve is transformed. Scale, widths and lengths are left alone, so enlarging
    // the line does not alter its parameters.
    if (m_curve != nullptr) m_curve->transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    // The base curve's copy goes into a local first, so ent is written only on success and
    // receives the wrapped line, not the bare curve.
    AcDbEntity* copy = nullptr;
    Acad::ErrorStatus es = m_curve->getTransformedCopy(xform, copy);
    if (es == Acad::eOk) ent = wrap(copy);
    return es;
}

Acad::ErrorStatus AsdkCurveText::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    return m_curve ? m_curve->getGripPoints(gripPoints, osnapModes, geomIds) : Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Tested ahead of the write check, so a grip dropped where it was picked up neither marks the
    // entity as modified nor records an undo step.
    if (offset.isZeroLength()) return Acad::eGripOpFailure;
    assertWriteEnabled();
    // The indices refer to the list from subGetGripPoints. Both calls go to the same curve, which
    // keeps the numbering consistent.
    return m_curve ? m_curve->moveGripPointsAt(indices, offset) : Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    return m_curve ? m_curve->getStretchPoints(stretchPoints) : Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // Indices follow the order of subGetStretchPoints. A zero offset is not filtered here but
    // passed on.
    return m_curve ? m_curve->moveStretchPointsAt(indices, offset) : Acad::eOk;
}

Acad::ErrorStatus AsdkCurveText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The box is the base curve's alone; nothing is added for the width of the pattern.
    return m_curve ? m_curve->getGeomExtents(extents) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::subGetSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark,
                                                             const AcGePoint3d& pickPoint,
                                                             const AcGeMatrix3d& viewXform, int& numPaths,
                                                             AcDbFullSubentPath*& subentPaths, int numInserts,
                                                             AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    return m_curve ? m_curve->getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths,
                                                       numInserts, entAndInsertStack)
                   : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcArray<Adesk::GsMarker>&) const
{
    return Acad::eOk;
}

AcDbEntity* AsdkCurveText::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    // Returns whatever entity the base curve makes for the path, without wrapping it.
    return m_curve ? m_curve->subentPtr(id) : nullptr;
}

Acad::ErrorStatus AsdkCurveText::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                  AcArray<AcGePoint3d>& points, Adesk::GsMarker a,
                                                  Adesk::GsMarker b) const
{
    assertReadEnabled();
    // Intersections are computed with the base curve only, so crossing an item or arrow head of
    // the pattern gives no point.
    return m_curve ? m_curve->intersectWith(ent, intType, points, a, b) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                  const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                                  Adesk::GsMarker a, Adesk::GsMarker b) const
{
    assertReadEnabled();
    return m_curve ? m_curve->intersectWith(ent, intType, projPlane, points, a, b) : Acad::eNotApplicable;
}

Adesk::Boolean AsdkCurveText::isClosed() const
{
    assertReadEnabled();
    return m_curve ? m_curve->isClosed() : Adesk::kFalse;
}

Adesk::Boolean AsdkCurveText::isPeriodic() const
{
    assertReadEnabled();
    return m_curve ? m_curve->isPeriodic() : Adesk::kFalse;
}

// Curve queries: the base curve's answer, eNotApplicable without one.
#define CURVETEXT_QUERY(CALL)                                                                                          \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return m_curve ? m_curve->CALL : Acad::eNotApplicable;                                                         \
    }
// As with the property setters, each macro use is a whole body and the next signature follows on
// its line. Parameters and distances are the base curve's own: a value from getParamAtPoint can be
// given to getPointAtParam here or on the base curve with the same meaning. Without a base curve
// the output argument is left unwritten, so callers have to check the status.
Acad::ErrorStatus AsdkCurveText::getStartParam(double& p) const
    CURVETEXT_QUERY(getStartParam(p)) Acad::ErrorStatus AsdkCurveText::getEndParam(double& p) const
    CURVETEXT_QUERY(getEndParam(p)) Acad::ErrorStatus AsdkCurveText::getStartPoint(AcGePoint3d& p) const
    CURVETEXT_QUERY(getStartPoint(p)) Acad::ErrorStatus AsdkCurveText::getEndPoint(AcGePoint3d& p) const
    CURVETEXT_QUERY(getEndPoint(p)) Acad::ErrorStatus AsdkCurveText::getPointAtParam(double t, AcGePoint3d& p) const
    CURVETEXT_QUERY(getPointAtParam(t, p)) Acad::ErrorStatus AsdkCurveText::getParamAtPoint(const AcGePoint3d& p,
                                                                                            double& t) const
    CURVETEXT_QUERY(getParamAtPoint(p, t)) Acad::ErrorStatus AsdkCurveText::getDistAtParam(double t, double& d) const
    CURVETEXT_QUERY(getDistAtParam(t, d)) Acad::ErrorStatus AsdkCurveText::getParamAtDist(double d, double& t) const
    CURVETEXT_QUERY(getParamAtDist(d, t)) Acad::ErrorStatus AsdkCurveText::getDistAtPoint(const AcGePoint3d& p,
                                                                                          double& d) const
    CURVETEXT_QUERY(getDistAtPoint(p, d)) Acad::ErrorStatus AsdkCurveText::getPointAtDist(double d,
                                                                                          AcGePoint3d& p) const
    CURVETEXT_QUERY(getPointAtDist(d, p)) Acad::ErrorStatus AsdkCurveText::getFirstDeriv(double t,
                                                                                         AcGeVector3d& v) const
    CURVETEXT_QUERY(getFirstDeriv(t, v)) Acad::ErrorStatus AsdkCurveText::getFirstDeriv(const AcGePoint3d& p,
                                                                                        AcGeVector3d& v) const
    CURVETEXT_QUERY(getFirstDeriv(p, v)) Acad::ErrorStatus AsdkCurveText::getSecondDeriv(double t,
                                                                                         AcGeVector3d& v) const
    CURVETEXT_QUERY(getSecondDeriv(t, v)) Acad::ErrorStatus AsdkCurveText::getSecondDeriv(const AcGePoint3d& p,
                                                                                          AcGeVector3d& v) const
    CURVETEXT_QUERY(getSecondDeriv(p, v)) Acad::ErrorStatus AsdkCurveText::getClosestPointTo(const AcGePoint3d& g,
                                                                                             AcGePoint3d& p,
                                                                                             Adesk::Boolean e) const
    CURVETEXT_QUERY(getClosestPointTo(g, p, e)) Acad::ErrorStatus AsdkCurveText::getClosestPointTo(
        const AcGePoint3d& g, const AcGeVector3d& d, AcGePoint3d& p, Adesk::Boolean e) const
    CURVETEXT_QUERY(getClosestPointTo(g, d, p, e)) Acad::ErrorStatus AsdkCurveText::getArea(double& a) const
    CURVETEXT_QUERY(getArea(a))
#undef CURVETEXT_QUERY

        Acad::ErrorStatus AsdkCurveText::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    AcDbCurve* c = nullptr;
    Acad::ErrorStatus es = m_curve->getOrthoProjectedCurve(plane, c);
    // projCrv is assigned only on success; after a failure the caller's pointer keeps its old
    // value.
    if (es == Acad::eOk) projCrv = wrap(c);
    return es;
}

Acad::ErrorStatus AsdkCurveText::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                   AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    AcDbCurve* c = nullptr;
    Acad::ErrorStatus es = m_curve->getProjectedCurve(plane, projDir, c);
    // The projected curve is handed over to wrap, which makes it the base curve of a new line.
    if (es == Acad::eOk) projCrv = wrap(c);
    return es;
}

Acad::ErrorStatus AsdkCurveText::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    // The caller's array may already hold entries, and those must not be wrapped. With 2 entries
    // present and 3 offsets appended, first is 2 and the loop replaces slots 2, 3 and 4.
    const int first = offsetCurves.length();
    Acad::ErrorStatus es = m_curve->getOffsetCurves(offsetDist, offsetCurves);
    if (es == Acad::eOk)
        for (int i = first; i < offsetCurves.length(); ++i)
            offsetCurves[i] = wrap(static_cast<AcDbEntity*>(offsetCurves[i]));
    return es;
}

Acad::ErrorStatus AsdkCurveText::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    // The one derived curve that is not wrapped: the caller asks for an AcDbSpline, which an
    // analysis line is not.
    return m_curve ? m_curve->getSpline(spline) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    // Marks where the new pieces begin, as in getOffsetCurves. Each piece is replaced in its own
    // slot, so the pieces keep their order along the curve.
    const int first = curveSegments.length();
    Acad::ErrorStatus es = m_curve->getSplitCurves(params, curveSegments);
    if (es == Acad::eOk)
        for (int i = first; i < curveSegments.length(); ++i)
            curveSegments[i] = wrap(static_cast<AcDbEntity*>(curveSegments[i]));
    return es;
}

Acad::ErrorStatus AsdkCurveText::getSplitCurves(const AcArray<AcGePoint3d>& points,
                                                AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    if (m_curve == nullptr) return Acad::eNotApplicable;
    // The same scheme with split positions given as points. An empty array on entry gives first as
    // 0, and every piece is wrapped.
    const int first = curveSegments.length();
    Acad::ErrorStatus es = m_curve->getSplitCurves(points, curveSegments);
    if (es == Acad::eOk)
        for (int i = first; i < curveSegments.length(); ++i)
            curveSegments[i] = wrap(static_cast<AcDbEntity*>(curveSegments[i]));
    return es;
}

Acad::ErrorStatus AsdkCurveText::extend(double newParam)
{
    assertWriteEnabled();
    // Lengthens the base curve in place; no new entity arises, so nothing is wrapped.
    return m_curve ? m_curve->extend(newParam) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    return m_curve ? m_curve->extend(extendStart, toPoint) : Acad::eNotApplicable;
}

Acad::ErrorStatus AsdkCurveText::reverseCurve()
{
    assertWriteEnabled();
    // Start and end queries go to the same curve, so they give swapped points after a successful
    // reversal.
    return m_curve ? m_curve->reverseCurve() : Acad::eNotApplicable;
}
