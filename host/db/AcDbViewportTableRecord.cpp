/*
 * Holds the view settings of a viewport table record and files them in the binary (DWG) and text
 * (DXF) forms. Both forms file the base record first and stop if that fails. DWG carries the
 * fields in a fixed sequence that the reader must repeat exactly, while DXF tags each value with a
 * group code. DXF also has no width of its own: it stores the ratio of width to height, and
 * reading multiplies it back.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/SymbolRecordDxf.h"
#include "ge/AcGeConstants.h"

using hostdb::readRecordGroups;
using hostdb::writeHead;

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;
AcGePoint2d AcDbViewportTableRecord::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}
void AcDbViewportTableRecord::setCenterPoint(const AcGePoint2d& pt)
{
    assertWriteEnabled();
    m_center = pt;
}
double AcDbViewportTableRecord::height() const
{
    assertReadEnabled();
    return m_height;
}
// Stored without a range check, so zero or negative heights can occur and dxfOutFields has to
// allow for them before dividing.
void AcDbViewportTableRecord::setHeight(double v)
{
    assertWriteEnabled();
    m_height = v;
}
double AcDbViewportTableRecord::width() const
{
    assertReadEnabled();
    return m_width;
}
void AcDbViewportTableRecord::setWidth(double v)
{
    assertWriteEnabled();
    m_width = v;
}
AcGePoint3d AcDbViewportTableRecord::target() const
{
    assertReadEnabled();
    return m_target;
}
void AcDbViewportTableRecord::setTarget(const AcGePoint3d& v)
{
    assertWriteEnabled();
    m_target = v;
}
AcGeVector3d AcDbViewportTableRecord::viewDirection() const
{
    assertReadEnabled();
    return m_viewDirection;
}
void AcDbViewportTableRecord::setViewDirection(const AcGeVector3d& v)
{
    assertWriteEnabled();
    m_viewDirection = v;
}
double AcDbViewportTableRecord::viewTwist() const
{
    assertReadEnabled();
    return m_viewTwist;
}
// The angle is kept in radians; dxfInFields converts from degrees to match.
void AcDbViewportTableRecord::setViewTwist(double v)
{
    assertWriteEnabled();
    m_viewTwist = v;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The order and types here must stay in step with dwgInFields, since the values carry no tags;
    // a field added to one needs the same place in the other.
    filer->writePoint2d(m_center);
    filer->writeDouble(m_height);
    filer->writeDouble(m_width);
    filer->writePoint3d(m_target);
    filer->writeVector3d(m_viewDirection);
    filer->writeDouble(m_viewTwist);
    filer->writePoint2d(m_lowerLeft);
    filer->writePoint2d(m_upperRight);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Values go into locals first and reach the members only once the whole sequence has been
    // read, so a failed read leaves this class's fields as they were.
    AcGePoint2d center, lowerLeft, upperRight;
    double height = 0, width = 0, twist = 0;
    AcGePoint3d target;
    AcGeVector3d dir;
    filer->readPoint2d(&center);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readPoint3d(&target);
    filer->readVector3d(&dir);
    filer->readDouble(&twist);
    filer->readPoint2d(&lowerLeft);
    filer->readPoint2d(&upperRight);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_center = center, m_height = height, m_width = width, m_target = target, m_viewDirection = dir;
    m_viewTwist = twist, m_lowerLeft = lowerLeft, m_upperRight = upperRight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbViewportTableRecord");
    filer->writePoint2d(AcDb::kDxfXCoord, m_lowerLeft);
    filer->writePoint2d(AcDb::DxfCode(11), m_upperRight);
    filer->writePoint2d(AcDb::DxfCode(12), m_center);
    filer->writeVector3d(AcDb::DxfCode(16), m_viewDirection);
    filer->writePoint3d(AcDb::DxfCode(17), m_target);
    filer->writeDouble(AcDb::DxfCode(40), m_height);
    // Width goes out as a ratio: width 16 and height 10 give 1.6. A height that is not positive
    // gives 1.0 instead of a division by zero.
    filer->writeDouble(AcDb::DxfCode(41), m_height > 0 ? m_width / m_height : 1.0);
    filer->writeAngle(AcDb::DxfCode(51), m_viewTwist);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Stays 1.0 if group 41 is absent, which makes the width equal to the height.
    double aspect = 1.0;
    es = readRecordGroups(filer, this, L"AcDbViewportTableRecord", [&](const resbuf& rb) {
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 10: m_lowerLeft.set(p[0], p[1]); break;
            case 11: m_upperRight.set(p[0], p[1]); break;
            case 12: m_center.set(p[0], p[1]); break;
            case 16: m_viewDirection.set(p[0], p[1], p[2]); break;
            case 17: m_target.set(p[0], p[1], p[2]); break;
            case 40: m_height = rb.resval.rreal; break;
            case 41: aspect = rb.resval.rreal; break;
            // The group holds degrees, so 90 becomes about 1.5708.
            case 51: m_viewTwist = rb.resval.rreal * AcGe::kPi / 180.0; break;
            default: break;
        }
    });
    // Worked out after all groups are in, so groups 40 and 41 may come in either order; height 10
    // and ratio 1.6 give width 16.
    m_width = m_height * aspect;
    return es;
}
