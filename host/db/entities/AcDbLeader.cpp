/*
 * Holds a leader as an ordered list of points, together with its style, arrow and spline flags,
 * and the measured size and direction of an attached text. The curve queries treat the points as
 * straight segments with one parameter unit each, and drawing, extents and exploding walk the same
 * list. Attaching an annotation stores its id and then copies the measurements from the text, so
 * they are a snapshot until evaluateLeader runs again. The DWG pair depends on an identical field
 * order in writer and reader, while the DXF pair goes by group codes.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTexts.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/SymbolNames.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/internal/RbFiling.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbLeader, AcDbCurve, ACRX_T("LEADER"), ACDB_HOST_CONSTRUCTOR(AcDbLeader));

AcDbLeader::AcDbLeader() = default;
AcDbLeader::~AcDbLeader() = default;

int AcDbLeader::numVertices() const
{
    assertReadEnabled();
    return m_vertices.length();
}
AcGePoint3d AcDbLeader::firstVertex() const
{
    assertReadEnabled();
    return m_vertices.isEmpty() ? AcGePoint3d() : m_vertices.first();
}
AcGePoint3d AcDbLeader::lastVertex() const
{
    assertReadEnabled();
    return m_vertices.isEmpty() ? AcGePoint3d() : m_vertices.last();
}
AcGePoint3d AcDbLeader::vertexAt(int i) const
{
    assertReadEnabled();
    // An index out of range gives the origin instead of an error, so callers that must tell the
    // two apart should compare with numVertices first.
    return m_vertices.isValid(i) ? m_vertices[i] : AcGePoint3d();
}
AcDbObjectId AcDbLeader::dimensionStyle() const
{
    assertReadEnabled();
    return m_style;
}
double AcDbLeader::dimscale() const
{
    assertReadEnabled();
    return m_dimscale;
}
bool AcDbLeader::hasArrowHead() const
{
    assertReadEnabled();
    return m_arrow;
}
bool AcDbLeader::isSplined() const
{
    assertReadEnabled();
    return m_splined;
}
AcDbObjectId AcDbLeader::annotationObjId() const
{
    assertReadEnabled();
    return m_annotation;
}
AcGeVector3d AcDbLeader::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Adesk::Boolean AcDbLeader::appendVertex(const AcGePoint3d& pt)
{
    // The point is tested before the write assertion, so a rejected one leaves the leader
    // untouched and returns false.
    if (!usable(pt)) return false;
    assertWriteEnabled();
    m_vertices.append(pt);
    return true;
}

void AcDbLeader::removeLastVertex()
{
    assertWriteEnabled();
    m_vertices.removeLast();
}

Adesk::Boolean AcDbLeader::setVertexAt(int i, const AcGePoint3d& pt)
{
    // Replaces an existing vertex only; an index equal to the length fails, and appendVertex is
    // the way to grow the list.
    if (!m_vertices.isValid(i) || !usable(pt)) return false;
    assertWriteEnabled();
    m_vertices[i] = pt;
    return true;
}

void AcDbLeader::setDimensionStyle(const AcDbHardPointerId& style)
{
    assertWriteEnabled();
    m_style = style;
}

Acad::ErrorStatus AcDbLeader::setDimscale(double v)
{
    // Zero is accepted; negative values and those that fail usable() are refused.
    if (!usable(v) || v < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_dimscale = v;
    return Acad::eOk;
}

void AcDbLeader::enableArrowHead()
{
    assertWriteEnabled();
    m_arrow = true;
}
void AcDbLeader::disableArrowHead()
{
    assertWriteEnabled();
    m_arrow = false;
}
void AcDbLeader::setToSplineLeader()
{
    assertWriteEnabled();
    m_splined = true;
}
void AcDbLeader::setToStraightLeader()
{
    assertWriteEnabled();
    m_splined = false;
}

Acad::ErrorStatus AcDbLeader::attachAnnotation(const AcDbObjectId& annoId)
{
    assertWriteEnabled();
    // The id has to be stored first, because evaluateLeader looks up the text through
    // m_annotation.
    m_annotation = annoId;
    return evaluateLeader();
}

Acad::ErrorStatus AcDbLeader::detachAnnotation()
{
    assertWriteEnabled();
    // Only the link is dropped; the text height, width and direction last measured remain.
    m_annotation = AcDbObjectId::kNull;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::evaluateLeader()
{
    assertWriteEnabled();
    const AcDbMText* text = AcDbMText::cast(acdbObjectOf(m_annotation));
    // An annotation that does not resolve to an MText is not an error: the attachment stands and
    // the earlier measurements are kept.
    if (text == nullptr) return Acad::eOk;
    // Keeps the text open for reading while its size and direction are queried, and releases it
    // when the function returns.
    AcDbObjectAccess::ScopedRead read(text);
    m_textHeight = text->actualHeight();
    m_textWidth = text->actualWidth();
    m_horizontal = text->direction();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getEndParam(double& param) const
{
    assertReadEnabled();
    if (m_vertices.length() < 2) return Acad::eDegenerateGeometry;
    // Each segment spans one unit of parameter, so four vertices give an end parameter of 3.
    param = m_vertices.length() - 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (m_vertices.isEmpty()) return Acad::eDegenerateGeometry;
    point = m_vertices.first();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (m_vertices.isEmpty()) return Acad::eDegenerateGeometry;
    point = m_vertices.last();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    const int n = m_vertices.length();
    if (n < 2 || !usable(param) || param < 0 || param > n - 1) return Acad::eInvalidInput;
    // The whole part of the parameter picks the segment and the rest is the fraction along it.
    // With points (0,0,0), (10,0,0), (10,4,0), 1.5 gives i = 1 and (10,2,0). The end parameter 2
    // is capped to i = 1 with fraction 1, giving the last point without reading past the array.
    const int i = std::min(int(param), n - 2);
    point = m_vertices[i] + (m_vertices[i + 1] - m_vertices[i]) * (param - i);
    return Acad::eOk;
}

Adesk::Boolean AcDbLeader::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // A line needs two points; with fewer nothing is drawn, yet the call still reports the drawing
    // as complete.
    if (m_vertices.length() >= 2)
        mode->geometry().polyline(Adesk::UInt32(m_vertices.length()), m_vertices.asArrayPtr(), &m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_vertices) p.transformBy(xform);
    // The directions are transformed as copies, so that a matrix which collapses one to zero
    // length leaves the old unit vector in place.
    AcGeVector3d n = m_normal, h = m_horizontal;
    n.transformBy(xform);
    h.transformBy(xform);
    if (!n.isZeroLength()) m_normal = n.normal();
    if (!h.isZeroLength()) m_horizontal = h.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_vertices.isEmpty()) return Acad::eInvalidExtents;
    // Points are added to whatever the caller's extents already cover; they are not reset here.
    for (const AcGePoint3d& p : m_vertices) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Makes one line per pair of neighbouring vertices, so four vertices give three lines, while
    // none or one gives no lines and still eOk. The new lines are handed to the caller through
    // entitySet.
    for (int i = 0; i + 1 < m_vertices.length(); ++i) {
        AcDbLine* line = new AcDbLine(m_vertices[i], m_vertices[i + 1]);
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The count comes first because the reader needs it to know how many points follow. Any change
    // to the order or type of these writes must be mirrored in dwgInFields.
    filer->writeInt32(m_vertices.length());
    for (const AcGePoint3d& p : m_vertices) filer->writePoint3d(p);
    filer->writeHardPointerId(AcDbHardPointerId(m_style));
    filer->writeHardPointerId(AcDbHardPointerId(m_annotation));
    filer->writeDouble(m_dimscale);
    filer->writeBool(m_arrow);
    filer->writeBool(m_splined);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_textWidth);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_horizontal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLeader::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Bounds the count at 1048576 before it drives the loop. The error is also set on the filer,
    // and the existing vertices have not been cleared at this point.
    if (n < 0 || n > (1 << 20)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_vertices.setLogicalLength(0);
    for (int i = 0; i < n; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        m_vertices.append(p);
    }
    // The filer fills hard pointer ids, so both are read into locals of that type and then
    // assigned to the members.
    AcDbHardPointerId style, anno;
    filer->readHardPointerId(&style);
    filer->readHardPointerId(&anno);
    m_style = style;
    m_annotation = anno;
    filer->readDouble(&m_dimscale);
    filer->readBool(&m_arrow);
    filer->readBool(&m_splined);
    filer->readDouble(&m_textHeight);
    filer->readDouble(&m_textWidth);
    filer->readVector3d(&m_normal);
    filer->readVector3d(&m_horizontal);
    // The reads since the count are not checked one by one; this status covers them together.
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLeader::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    auto code = [](int c) { return AcDb::DxfCode(c); };
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbLeader"));
    // The style is filed by name, with Standard passed as the fallback, and dxfInFields turns the
    // name back into an id.
    filer->writeString(code(3), hostdb::names::nameOf(m_style, L"Standard").c_str());
    filer->writeInt16(code(71), m_arrow ? 1 : 0);
    filer->writeInt16(code(72), m_splined ? 1 : 0);
    // Writes 3 when no annotation is attached and 0 otherwise; the reader ignores this group and
    // relies on the annotation id alone.
    filer->writeInt16(code(73), m_annotation.isNull() ? 3 : 0);
    filer->writeInt16(code(74), 1);
    filer->writeInt16(code(75), 0);
    filer->writeDouble(code(40), m_textHeight);
    filer->writeDouble(code(41), m_textWidth);
    filer->writeInt16(code(76), Adesk::Int16(m_vertices.length()));
    for (const AcGePoint3d& p : m_vertices) filer->writePoint3d(code(10), p);
    if (!m_annotation.isNull()) filer->writeObjectId(AcDb::kDxfHardPointerId, m_annotation);
    filer->writeVector3d(code(210), m_normal);
    filer->writeVector3d(code(211), m_horizontal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLeader::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbLeader"))) return Acad::eBadDxfSequence;
    // Each group 10 appends a point, so the list must start empty or a second read would add to
    // the old vertices.
    m_vertices.setLogicalLength(0);
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 3:
                // The name is looked up in the filer's database, and a null string is passed on as
                // an empty name.
                m_style = hostdb::names::idOf(filer->database(), hostdb::names::Table::kDimStyle,
                                              rb.resval.rstring ? rb.resval.rstring : L"");
                break;
            case 71: m_arrow = rb.resval.rint != 0; break;
            case 72: m_splined = rb.resval.rint != 0; break;
            case 40: m_textHeight = rb.resval.rreal; break;
            case 41: m_textWidth = rb.resval.rreal; break;
            // Vertices take the order in which their groups arrive; the count written under 76 is
            // not used here.
            case 10: m_vertices.append(AcGePoint3d(p[0], p[1], p[2])); break;
            case 340: m_annotation = acdbRbObjectId(&rb); break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            case 211: m_horizontal.set(p[0], p[1], p[2]); break;
            // Unhandled codes, among them 73 to 76, are skipped without ending the read.
            default: break;
        }
    }
    // A zero vector has no direction to normalize, so it is replaced by the Z axis first. Other
    // lengths are scaled to one: (0,0,2) becomes (0,0,1).
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    return Acad::eOk;
}
