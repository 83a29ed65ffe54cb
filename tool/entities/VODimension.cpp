// VODimension: data and editing, filing, the builder and drawing, in that order.
#include "tool/entities/VODimension.h"

#include "base/curve/PointGeometry.h"
#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Crt.h"
#include "tool/entities/AnnotationFrame.h"

#include <cmath>
#include <utility>
#include <vector>

// Stores a base line, a text point and a list of chain points, and turns them into host aligned
// dimensions whenever the entity is drawn or exploded. Both paths share one builder, AcGiFiler:
// with a drawing context it draws and releases each dimension, without one it hands them over in a
// list. The chain points keep the order in which they were added; the builder sorts a copy.
// positionOf and footOf supply the geometry for sorting, grips and end point edits.
ACRX_DXF_DEFINE_MEMBERS(VODimension, AcDbEntity, 25, 0, 0, VX_DIMENSION, VOMyElevDim)

VODimension::VODimension() = default;

VODimension::VODimension(const VODimension& other) : AcDbEntity() { *this = other; }

// Copies only the dimension's own fields; layer, colour and other AcDbEntity state stay those of
// the target. The copy constructor comes through here too, so a new field missing from this list
// is lost in copies.
VODimension& VODimension::operator=(const VODimension& other)
{
    if (this == &other) return *this;
    m_first = other.m_first;
    m_second = other.m_second;
    m_textPoint = other.m_textPoint;
    m_scale = other.m_scale;
    m_unit = other.m_unit;
    m_dimType = other.m_dimType;
    m_count = other.m_count;
    m_points = other.m_points;
    return *this;
}

VODimension::~VODimension() = default;

// The points are stored as given, neither projected onto the base line nor sorted.
void VODimension::set(AcDbObjectId, AcGePoint3d first, AcGePoint3d second, AcGePoint3d textPoint, double scale,
                      int unit, AcGePoint3dArray points)
{
    // Has to come before the first change: it checks that the object is open for write and lets
    // the host record the old state for undo.
    assertWriteEnabled();
    m_first = first;
    m_second = second;
    m_textPoint = textPoint;
    m_scale = scale;
    m_unit = short(unit);
    m_points = points;
    m_count = short(m_points.length());
}

Acad::ErrorStatus VODimension::getTextPoint(AcGePoint3d& pt) { return annotation::GetField(this, m_textPoint, pt); }

Acad::ErrorStatus VODimension::setTextPoint(const AcGePoint3d& pt)
{
    return annotation::SetField(this, m_textPoint, pt);
}

Acad::ErrorStatus VODimension::getUnit(short& unit) { return annotation::GetField(this, m_unit, unit); }

// The unit is a number of decimals; the builder uses it for the dimension and tolerance precision
// and for the text of type 1.
Acad::ErrorStatus VODimension::setUnit(const short& unit) { return annotation::SetField(this, m_unit, unit); }

Acad::ErrorStatus VODimension::getDimType(short& type) { return annotation::GetField(this, m_dimType, type); }

Acad::ErrorStatus VODimension::setDimType(const short& type) { return annotation::SetField(this, m_dimType, type); }

// Appends without projecting; setEndPoint can then pull that same point onto the base line.
Acad::ErrorStatus VODimension::addPoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_points.append(pt);
    m_count = short(m_points.length());
    return Acad::eOk;
}

// Takes away the point added last, which need not be the farthest along the line. An empty list
// still gives eOk.
Acad::ErrorStatus VODimension::removeLastPoint()
{
    assertWriteEnabled();
    if (m_points.length() > 0) {
        m_points.removeLast();
        m_count = short(m_points.length());
    }
    return Acad::eOk;
}

Acad::ErrorStatus VODimension::setEndPoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    if (m_points.length() > 0) m_points[m_points.length() - 1] = footOf(pt);
    return Acad::eOk;
}

int VODimension::getEndPoint(AcGePoint3d& pt)
{
    assertReadEnabled();
    if (m_points.length() == 0) return 0;
    pt = m_points[m_points.length() - 1];
    return 1;
}

AcGePoint3d VODimension::firstPoint() const
{
    assertReadEnabled();
    return m_first;
}

AcGePoint3d VODimension::secondPoint() const
{
    assertReadEnabled();
    return m_second;
}

double VODimension::scale() const
{
    assertReadEnabled();
    return m_scale;
}

const AcGePoint3dArray& VODimension::chainPoints() const
{
    assertReadEnabled();
    return m_points;
}

// The sort key of the builder. For a point on the line the angle to the base direction is 0 or pi,
// so a small tolerance tells the sides apart. With the base from (0,0) to (1000,0), (300,0) gives
// 300 and (-200,0) gives -200.
double VODimension::positionOf(const AcGePoint3d& pt) const
{
    const double dist = pt.distanceTo(m_first);
    // This close to the first point the direction means nothing, so the angle is not asked for.
    if (dist < 0.0001) return dist;
    const AcGeVector3d base = m_second - m_first;
    if (base.isZeroLength()) return dist;
    return (pt - m_first).angleTo(base) > 0.001 ? -dist : dist;
}

AcGePoint3d VODimension::footOf(const AcGePoint3d& pt) const
{
    // Coinciding base points give no line to project onto, so the point comes back unchanged.
    if (m_first.isEqualTo(m_second)) return pt;
    AcGePoint3d foot = pt;
    GetPerPt(m_first, m_second, pt, 0.0, foot);
    return foot;
}

// The outermost points on the dimension line, then the first point, the chain points and the second point.
void VODimension::gripList(AcArray<AcGePoint3d>& points) const
{
    // The offset from the base line to the dimension line. With the base on the x axis and the
    // text point at (500,800), the foot is (500,0) and the offset (0,800).
    const AcGeVector3d toLine = m_textPoint - footOf(m_textPoint);
    AcGePoint3d lowest = m_first, highest = m_second;
    // The search starts from the base line's own ends, so only chain points outside them count: on
    // a base of 1000, a point at 1200 becomes the highest and one at 300 changes nothing.
    double low = 0.0, high = m_first.distanceTo(m_second);
    for (const AcGePoint3d& pt : m_points) {
        if (pt.distanceTo(m_first) < 0.0001) continue;
        const double pos = positionOf(pt);
        if (pos < low) {
            low = pos;
            lowest = pt;
        }
        if (pos > high) {
            high = pos;
            highest = pt;
        }
    }
    points.append(lowest + toLine);
    points.append(highest + toLine);
    // The order from here on fixes the indices that moveGripPointsAt decodes, so the two have to
    // change together.
    points.append(m_first);
    for (const AcGePoint3d& pt : m_points) points.append(pt);
    points.append(m_second);
}

// Offers the grip points whatever snap mode is asked for.
Acad::ErrorStatus VODimension::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                              const AcGeMatrix3d&, AcArray<AcGePoint3d>& snapPoints,
                                              AcDbIntArray&) const
{
    assertReadEnabled();
    gripList(snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus VODimension::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    gripList(gripPoints);
    return Acad::eOk;
}

// Points other than the text point slide along the base line only.
Acad::ErrorStatus VODimension::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    // Two dimension line grips and the first point come before the chain. With two chain points
    // the second point is index 5, and 3 and 4 address the chain.
    const int last = 3 + m_points.length();
    for (int index : indices) {
        if (index == 0 || index == 1)
            m_textPoint += offset;
        else if (index == 2)
            m_first = footOf(m_first + offset);
        else if (index == last)
            m_second = footOf(m_second + offset);
        else if (index > 2 && index < last)
            m_points[index - 3] = footOf(m_points[index - 3] + offset);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VODimension::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return AcDbEntity::moveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus VODimension::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_textPoint.transformBy(xform);
    m_first.transformBy(xform);
    m_second.transformBy(xform);
    for (AcGePoint3d& pt : m_points) pt.transformBy(xform);
    // The builder passes this on as the overall dimension scale, so text and arrows grow with the
    // geometry: 100 becomes 200 when the matrix doubles sizes.
    m_scale *= xform.scale();
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus VODimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = annotation::VoDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_first);
    filer->writePoint3d(m_second);
    filer->writePoint3d(m_textPoint);
    filer->writeDouble(m_scale);
    filer->writeInt16(m_unit);
    // The count goes ahead of the points because dwgInFields needs it to know how many to read;
    // the order of all fields has to match there.
    filer->writeInt16(Adesk::Int16(m_points.length()));
    for (const AcGePoint3d& pt : m_points) filer->writePoint3d(pt);
    filer->writeInt16(m_dimType);
    return filer->filerStatus();
}

// The fields are read into locals and taken over only when the whole record was there.
Acad::ErrorStatus VODimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = annotation::VoDwgInHead(this, filer, version);
    if (es != Acad::eOk) return es;
    // A record newer than the known layout is left to the host as a proxy instead of being
    // misread.
    if (version > annotation::kVoVersion) return Acad::eMakeMeProxy;
    if (version == 0) return filer->filerStatus();
    AcGePoint3d first, second, textPoint;
    double scale = 1.0;
    Adesk::Int16 unit = 0, count = 0, type = 0;
    filer->readPoint3d(&first);
    filer->readPoint3d(&second);
    filer->readPoint3d(&textPoint);
    filer->readDouble(&scale);
    filer->readInt16(&unit);
    filer->readInt16(&count);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (count < 0) return Acad::eInvalidInput;
    AcGePoint3dArray points;
    // The status is tested on each turn, so a record that ends early stops the loop instead of
    // filling the list with empty points.
    for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d pt;
        filer->readPoint3d(&pt);
        points.append(pt);
    }
    // Records before version 2 are read without a type, and the member then keeps its present
    // value.
    if (version == 2) filer->readInt16(&type);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_first = first;
    m_second = second;
    m_textPoint = textPoint;
    m_scale = scale;
    m_unit = unit;
    m_points = points;
    m_count = short(m_points.length());
    if (version == 2) m_dimType = type;
    return filer->filerStatus();
}

Acad::ErrorStatus VODimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return annotation::VoDxfOut(this, filer, ACRX_T("VODimension"));
}

Acad::ErrorStatus VODimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return annotation::VoDxfIn(this, filer, ACRX_T("VODimension"));
}

// Drawing ---------------------------------------------------------------------------------------------------------

int VODimension::AcGiFiler(AcGiWorldDraw* mode, AcArray<void*>& pieces) const
{
    // Stays null when there is no working database or the style is not found.
    AcDbObjectId styleId;
    if (AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase()) {
        AcDbDimStyleTable* pTable = nullptr;
        if (pDb->getSymbolTable(pTable, AcDb::kForRead) == Acad::eOk) {
            pTable->getAt(L"_ZPH_ARCH", styleId);
            pTable->close();
        }
    }
    // Insertion into the list sorted by position: equal positions keep first point, chain, second point.
    std::vector<std::pair<double, AcGePoint3d>> sorted;
    auto insert = [&sorted](double pos, const AcGePoint3d& pt) {
        // Walks past equal positions, so a new point lands behind those already there. On a base
        // of 1000 with chain points at 700 and 300 the order becomes 0, 300, 700, 1000, which
        // gives dimensions of 300, 400 and 300.
        auto at = sorted.begin();
        while (at != sorted.end() && !(at->first > pos)) ++at;
        sorted.insert(at, {pos, pt});
    };
    insert(0.0, m_first);
    for (const AcGePoint3d& pt : m_points) insert(positionOf(pt), pt);
    insert(m_first.distanceTo(m_second), m_second);

    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        const AcGePoint3d& a = sorted[i].second;
        const AcGePoint3d& b = sorted[i + 1].second;
        const double length = a.distanceTo(b);
        // Coinciding neighbours, such as a chain point on the first point, would give a dimension
        // of no length.
        if (length < 0.001) continue;
        // Each gap gets the same text point, which puts the dimension lines in one row.
        AcDbAlignedDimension* pDim = new AcDbAlignedDimension(a, b, m_textPoint, nullptr, styleId);
        pDim->setPropertiesFrom(this);
        pDim->setDimscale(m_scale);
        pDim->setDimdec(m_unit);
        pDim->setDimtdec(m_unit);
        // On screen the next dimension's first extension line stands where this one's second
        // would, so only the last keeps both. With three points, i = 0 drops it and i = 1 keeps
        // it. Exploded dimensions are not changed here.
        if (mode != nullptr && sorted.size() > 2 && i + 2 < sorted.size()) pDim->setDimse2(true);
        if (m_dimType == 1) {
            // The format is built first: a unit of 2 turns it into %0.2f, and a length of 3600
            // then reads 3.60.
            const std::wstring format = hostsys::crtFormat(L"%%0.%df", int(m_unit));
            pDim->setDimensionText(hostsys::crtFormat(format.c_str(), length * 0.001).c_str());
        }
        // Has to follow the settings above, since the block it rebuilds is what explode takes
        // apart.
        pDim->recomputeDimensionBlock();
        if (mode == nullptr) {
            pieces.append(pDim);
            continue;
        }
        AcDbVoidPtrArray parts;
        pDim->explode(parts);
        mode->subEntityTraits().setLayer(layerId());
        const AcCmColor colour = color();
        if (colour.isByColor())
            mode->subEntityTraits().setTrueColor(colour.rgb());
        else
            mode->subEntityTraits().setColor(colorIndex());
        // The parts are new objects outside the database that belong to this loop, so each is
        // deleted once drawn.
        for (void* part : parts) {
            mode->geometry().draw(static_cast<AcDbEntity*>(part));
            delete static_cast<AcDbEntity*>(part);
        }
        mode->subEntityTraits().setColor(256);
        delete pDim;
    }
    return 1;
}

Acad::ErrorStatus VODimension::DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw*)
{
    AcArray<void*> pieces;
    AcGiFiler(mode, pieces);
    annotation::DeletePieces(pieces);
    return Acad::eOk;
}

Adesk::Boolean VODimension::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // kTrue tells the host that no separate drawing per viewport is needed.
    if (mode->regenAbort()) return Adesk::kTrue;
    if (annotation::DrawsFor(mode)) DrawFun(mode, nullptr);
    return Adesk::kTrue;
}

// The new dimensions pass to the caller, who has to add them to a database or delete them.
Acad::ErrorStatus VODimension::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcArray<void*> pieces;
    AcGiFiler(nullptr, pieces);
    for (void* piece : pieces) entitySet.append(piece);
    return Acad::eOk;
}
