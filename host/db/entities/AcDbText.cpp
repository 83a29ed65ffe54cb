/*
 * Implements a single-line text entity whose geometry follows from a position, an alignment point,
 * a rotation, a unit normal and two mirror bits. The setters store one value and recompute
 * nothing, so after changing text, height, alignment or modes, adjustAlignment has to run before
 * the position or rotation agrees with them. Drawing, extents, transforms and alignment build on
 * textFrame, and most of them on textWidth too. Filing has two forms: an untagged DWG sequence
 * with world points, and tagged DXF groups with points in object coordinates and angles in
 * degrees. In memory the angles are radians.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/entities/internal/SymbolNames.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/hostonly/AcGiTextMetrics.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Crt.h"

#include <cmath>
#include <cwchar>

using namespace hostdb::curve;
using hostdb::fields::toDegrees;

ACDB_HOST_CLASS_MEMBERS(AcDbText, AcDbEntity, ACRX_T("TEXT"), ACDB_HOST_CONSTRUCTOR(AcDbText));

AcDbText::AcDbText() = default;
// Null text is stored as an empty string here, whereas setTextString refuses null.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_text(text ? text : L""), m_height(height), m_rotation(rotation), m_style(style)
{}
AcDbText::~AcDbText() = default;

namespace {
// The buffer comes from malloc and passes to the caller of textString, who has to release it with
// the matching free. The extra element carries the terminator.
ACHAR* copyOf(const std::wstring& s)
{
    ACHAR* out = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}
}  // namespace

AcGePoint3d AcDbText::position() const
{
    assertReadEnabled();
    return m_position;
}
AcGePoint3d AcDbText::alignmentPoint() const
{
    assertReadEnabled();
    return m_alignment;
}
ACHAR* AcDbText::textString() const
{
    assertReadEnabled();
    return copyOf(m_text);
}
double AcDbText::height() const
{
    assertReadEnabled();
    return m_height;
}
double AcDbText::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}
double AcDbText::widthFactor() const
{
    assertReadEnabled();
    return m_widthFactor;
}
double AcDbText::oblique() const
{
    assertReadEnabled();
    return m_oblique;
}
AcDbObjectId AcDbText::textStyle() const
{
    assertReadEnabled();
    return m_style;
}
AcDbTextHorzMode AcDbText::horizontalMode() const
{
    assertReadEnabled();
    return AcDbTextHorzMode(m_horzMode);
}
AcDbTextVertMode AcDbText::verticalMode() const
{
    assertReadEnabled();
    return AcDbTextVertMode(m_vertMode);
}
double AcDbText::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDbText::normal() const
{
    assertReadEnabled();
    return m_normal;
}
// The mirror state is a bit set: 2 reverses the writing direction and 4 turns the letters upside
// down. A value of 6 means both.
bool AcDbText::isMirroredInX() const
{
    assertReadEnabled();
    return (m_generation & 2) != 0;
}
bool AcDbText::isMirroredInY() const
{
    assertReadEnabled();
    return (m_generation & 4) != 0;
}

// The check comes before assertWriteEnabled, so a refused point changes nothing. When the
// alignment is not the default, the next adjustAlignment may overwrite the position set here.
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_alignment = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
    if (text == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_text = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height)
{
    // The form !(height > 0) refuses zero and negative heights and would also refuse NaN, which
    // height <= 0 would let through.
    if (!usable(height) || !(height > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setRotation(double rotation)
{
    if (!usable(rotation)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor)
{
    if (!usable(factor) || !(factor > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_widthFactor = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setOblique(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_oblique = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDbTextHorzMode mode)
{
    // The range test relies on kTextLeft and kTextFit being the first and last values of the
    // enumeration. A mode added outside them would be refused.
    if (mode < kTextLeft || mode > kTextFit) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_horzMode = Adesk::Int16(mode);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDbTextVertMode mode)
{
    if (mode < kTextBase || mode > kTextTop) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_vertMode = Adesk::Int16(mode);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The normal is kept at unit length because textFrame takes cross products with it and uses it
    // directly as the z axis. A zero vector has no direction to normalise, hence the refusal
    // above.
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirrorInX(bool mirror)
{
    assertWriteEnabled();
    // Only bit 2 changes, so the other mirror bit survives: 6 becomes 4 when mirror is false.
    m_generation = Adesk::Int16(mirror ? (m_generation | 2) : (m_generation & ~2));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirrorInY(bool mirror)
{
    assertWriteEnabled();
    m_generation = Adesk::Int16(mirror ? (m_generation | 4) : (m_generation & ~4));
    return Acad::eOk;
}

// The width is measured from the string, height and width factor alone. Style and oblique angle
// are not passed on, so changing them does not change the result.
double AcDbText::textWidth() const
{
    assertReadEnabled();
    return acgiTextWidth(m_text.c_str(), -1, false, m_height, m_widthFactor);
}

// The text's own frame: origin at the position, x along the rotation in the plane, y up the letters.
AcGeMatrix3d AcDbText::textFrame() const
{
    AcGeVector3d x, y;
    ocsAxes(m_normal, x, y);
    // The rotation is measured from the x axis that ocsAxes gives for the normal, so an angle of
    // pi/2 makes the text run along that y axis.
    const AcGeVector3d dir = x * std::cos(m_rotation) + y * std::sin(m_rotation);
    const AcGeVector3d up = m_normal.crossProduct(dir);
    AcGeMatrix3d m;
    // Mirroring flips an axis but leaves the normal alone, so one set bit gives a left-handed
    // frame. Callers that need the unmirrored direction have to flip it back.
    m.setCoordSystem(m_position, isMirroredInX() ? -dir : dir, isMirroredInY() ? -up : up, m_normal);
    return m;
}

// Gives the text box in textFrame coordinates, with the baseline start at (0, 0). Aligned and
// fitted text spans the distance between its two points instead of its natural width: position (0,
// 0, 0) and alignment point (3, 4, 0) give x1 = 5.
void AcDbText::localBox(double& x0, double& y0, double& x1, double& y1) const
{
    x0 = 0;
    y0 = 0;
    x1 = textWidth();
    if (m_horzMode == kTextAlign || m_horzMode == kTextFit) x1 = m_position.distanceTo(m_alignment);
    y1 = m_height;
}

Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*)
{
    assertWriteEnabled();
    // With the default alignment the position itself is the reference and the alignment point has
    // no say, so nothing is derived.
    if (isDefaultAlignment()) return Acad::eOk;
    if (m_horzMode == kTextAlign || m_horzMode == kTextFit) {
        // The text runs from the position to the alignment point: the rotation follows them.
        AcGeVector3d x, y;
        ocsAxes(m_normal, x, y);
        const AcGeVector3d d = m_alignment - m_position;
        // The angle comes from the components of d along the plane's axes: a d that runs 5 units
        // along y gives atan2(5, 0), or pi/2. If the two points coincide there is no direction,
        // and the old rotation stays.
        if (!d.isZeroLength()) m_rotation = normalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(x)));
        return Acad::eOk;
    }
    // For the other modes the position is worked back from the alignment point. With width 10 and
    // height 2, centred text gets dx = -5, right-justified text gets dx = -10, and top alignment
    // gets dy = -2.
    const double w = textWidth(), h = m_height;
    double dx = 0, dy = 0;
    switch (m_horzMode) {
        case kTextCenter: dx = -w / 2; break;
        case kTextRight: dx = -w; break;
        case kTextMid: dx = -w / 2; break;
        default: break;
    }
    // The middle mode centres on half the height by itself, so the vertical mode is ignored for
    // it.
    if (m_horzMode == kTextMid) {
        dy = -h / 2;
    } else {
        switch (m_vertMode) {
            case kTextBottom: dy = AcGiTextMetrics::kDescent * h; break;
            case kTextVertMid: dy = -h / 2; break;
            case kTextTop: dy = -h; break;
            default: break;
        }
    }
    const AcGeMatrix3d frame = textFrame();
    AcGeVector3d xAxis, yAxis, zAxis;
    AcGePoint3d origin;
    frame.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // The offsets run along the frame's axes, so mirrored text shifts the opposite way. Starting
    // from the alignment point and not from the old position makes repeated calls give the same
    // result.
    m_position = m_alignment + xAxis * dx + yAxis * dy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_position, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    // Taking x from the frame, not from the rotation alone, makes text mirrored in X run backwards
    // when drawn.
    textFrame().getCoordSystem(o, x, y, z);
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    const double natural = textWidth();
    // Fitted text is stretched to its two points; aligned text keeps its proportions by scaling the height.
    double h = m_height, wf = m_widthFactor;
    // With a natural width of 8 and points 12 apart, fitted text gets its width factor times 1.5,
    // while aligned text of height 2 is drawn at height 3. The test for a positive natural width
    // avoids dividing by zero on empty text. Both results are local, so the stored height and
    // factor do not change.
    if (m_horzMode == kTextFit && natural > 0) wf *= x1 / natural;
    if (m_horzMode == kTextAlign && natural > 0) h *= x1 / natural;
    mode->geometry().text(m_position, m_normal, x, h, wf, m_oblique, m_text.c_str());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    AcGePoint3d o;
    AcGeVector3d dir, up, n;
    textFrame().getCoordSystem(o, dir, up, n);
    if (isMirroredInX()) dir = -dir;
    if (isMirroredInY()) up = -up;
    dir.transformBy(xform);
    up.transformBy(xform);
    n = m_normal;
    n.transformBy(xform);
    // This test has to precede the first write to a member: a transform that flattens the text
    // direction or the normal is refused with the entity unchanged.
    if (dir.isZeroLength() || n.isZeroLength()) return Acad::eNotApplicable;
    m_position.transformBy(xform);
    m_alignment.transformBy(xform);
    // The up vector had unit length before the transform, so its length now is the scale across
    // the letters. A uniform scale of 2 turns height 3 into 6.
    m_height *= up.length();
    m_normal = n.normal();
    // A mirroring transform turns the text backwards (the platform's mirrored text).
    if (xform.det() < 0) m_generation ^= 2;
    AcGeVector3d x, y;
    // The axes have to be taken again from the new normal, because the stored rotation is relative
    // to them.
    ocsAxes(m_normal, x, y);
    const AcGeVector3d d = isMirroredInX() ? -dir : dir;
    m_rotation = normalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(x)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    const AcGeMatrix3d frame = textFrame();
    // All four corners go through the frame because rotated text is not parallel to the world
    // axes. At the origin with normal Z, rotation pi/2, width 10 and height 2, the corners span x
    // from -2 to 0 and y from 0 to 10.
    for (double x : {x0, x1})
        for (double y : {y0, y1}) extents.addPoint(frame * AcGePoint3d(x, y, 0));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The values carry no tags, so dwgInFields has to read them in this same order and with the
    // same types. A field added or moved in one has to change in the other.
    filer->writePoint3d(m_position);
    filer->writePoint3d(m_alignment);
    filer->writeString(m_text.c_str());
    filer->writeDouble(m_height);
    filer->writeDouble(m_rotation);
    filer->writeDouble(m_widthFactor);
    filer->writeDouble(m_oblique);
    filer->writeHardPointerId(AcDbHardPointerId(m_style));
    filer->writeInt16(m_generation);
    filer->writeInt16(m_horzMode);
    filer->writeInt16(m_vertMode);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Values go straight into the members, and the filer's status is looked at once, after the
    // last read.
    filer->readPoint3d(&m_position);
    filer->readPoint3d(&m_alignment);
    filer->readString(m_text);
    filer->readDouble(&m_height);
    filer->readDouble(&m_rotation);
    filer->readDouble(&m_widthFactor);
    filer->readDouble(&m_oblique);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_style = style;
    filer->readInt16(&m_generation);
    filer->readInt16(&m_horzMode);
    filer->readInt16(&m_vertMode);
    filer->readDouble(&m_thickness);
    filer->readVector3d(&m_normal);
    return filer->filerStatus();
}

// Points of the exchange format are in the text's object coordinates.
Acad::ErrorStatus AcDbText::textDxfOut(AcDbDxfFiler* filer, bool withVerticalMode) const
{
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbText"));
    // Optional groups are left out at their usual value. In reverse, textDxfIn leaves the matching
    // member as it was when such a group is missing.
    if (m_thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    filer->writePoint3d(AcDb::kDxfXCoord, toPlane * m_position);
    filer->writeDouble(AcDb::kDxfTxtSize, m_height);
    filer->writeString(AcDb::kDxfText, m_text.c_str());
    if (m_rotation != 0.0) filer->writeDouble(AcDb::kDxfAngle, toDegrees(m_rotation));
    if (m_widthFactor != 1.0) filer->writeDouble(AcDb::DxfCode(41), m_widthFactor);
    if (m_oblique != 0.0) filer->writeDouble(AcDb::DxfCode(51), toDegrees(m_oblique));
    // The style travels by name, not by id, and textDxfIn looks the name up in its own database.
    filer->writeString(AcDb::kDxfTextStyleName, hostdb::names::nameOf(m_style, L"Standard").c_str());
    if (m_generation != 0) filer->writeInt16(AcDb::DxfCode(71), m_generation);
    if (m_horzMode != 0) filer->writeInt16(AcDb::DxfCode(72), m_horzMode);
    // Without this group the reader sets the alignment point equal to the position.
    if (!isDefaultAlignment()) filer->writePoint3d(AcDb::DxfCode(11), toPlane * m_alignment);
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    // The vertical mode goes into a second section under the same marker name, which the reader
    // accepts when it is called with the same flag.
    if (withVerticalMode) {
        filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbText"));
        if (m_vertMode != 0) filer->writeInt16(AcDb::DxfCode(73), m_vertMode);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::textDxfIn(AcDbDxfFiler* filer, bool withVerticalMode)
{
    if (!filer->atSubclassData(ACRX_T("AcDbText"))) return Acad::eBadDxfSequence;
    // The points are held in object coordinates until the loop ends, because the normal (group
    // 210) that converts them can arrive after groups 10 and 11.
    AcGePoint3d pos, align;
    bool hasAlign = false;
    resbuf rb;
    AcDbDatabase* db = filer->database();
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 39: m_thickness = rb.resval.rreal; break;
            case 10: pos.set(p[0], p[1], p[2]); break;
            case 40: m_height = rb.resval.rreal; break;
            case 1: m_text = rb.resval.rstring ? rb.resval.rstring : L""; break;
            // DXF angles are degrees: 90 is stored as pi/2.
            case 50: m_rotation = rb.resval.rreal * AcGe::kPi / 180; break;
            case 41: m_widthFactor = rb.resval.rreal; break;
            case 51: m_oblique = rb.resval.rreal * AcGe::kPi / 180; break;
            case 7:
                m_style = hostdb::names::idOf(db, hostdb::names::Table::kTextStyle,
                                              rb.resval.rstring ? rb.resval.rstring : L"");
                break;
            case 71: m_generation = rb.resval.rint; break;
            case 72: m_horzMode = rb.resval.rint; break;
            case 11:
                align.set(p[0], p[1], p[2]);
                hasAlign = true;
                break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            case 73:
                if (withVerticalMode) m_vertMode = rb.resval.rint;
                break;
            case 100:
                // A repeated marker opens the section with the vertical mode, so this break leaves
                // the switch and reading goes on.
                if (withVerticalMode && rb.resval.rstring && std::wcscmp(rb.resval.rstring, L"AcDbText") == 0) break;
                // Any other marker belongs to the next level, so it is put back for that reader.
                // The goto is needed because a break would leave the switch but not the loop.
                filer->pushBackItem();
                goto done;
            default: break;
        }
    }
done:
    // A zero normal from the file falls back to Z, since it could be neither normalised nor used
    // to build the plane matrix below.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    m_position = toWorld * pos;
    m_alignment = hasAlign ? toWorld * align : m_position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    return es != Acad::eOk ? es : textDxfOut(filer, true);
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    return es != Acad::eOk ? es : textDxfIn(filer, true);
}
