/*
 * Holds a paper-space viewport as two sets of fields: an upright rectangle on the sheet, and the
 * view shown in it. The two meet in the custom scale, which is not stored but worked out from the
 * sheet height and the view height. Setters check their value before they ask for write access, so
 * a refused value leaves the entity as it was. Drawing, extents and transforms use the rectangle,
 * and the field table at the end pairs group codes with the members for filing.
 */
#include "db/AcDbViewport.h"

#include "db/AcDbExtents.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbViewport, AcDbEntity, ACRX_T("VIEWPORT"), ACDB_HOST_CONSTRUCTOR(AcDbViewport));

AcDbViewport::AcDbViewport() = default;
AcDbViewport::~AcDbViewport() = default;

AcGePoint3d AcDbViewport::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}
double AcDbViewport::width() const
{
    assertReadEnabled();
    return m_width;
}
double AcDbViewport::height() const
{
    assertReadEnabled();
    return m_height;
}
AcGePoint2d AcDbViewport::viewCenter() const
{
    assertReadEnabled();
    return m_viewCenter;
}
AcGePoint3d AcDbViewport::viewTarget() const
{
    assertReadEnabled();
    return m_viewTarget;
}
AcGeVector3d AcDbViewport::viewDirection() const
{
    assertReadEnabled();
    return m_viewDirection;
}
double AcDbViewport::viewHeight() const
{
    assertReadEnabled();
    return m_viewHeight;
}
// Sheet units per view unit: a height of 10 showing a view height of 50 gives 0.2. A view height
// that is not positive gives 0 instead of a division by zero.
double AcDbViewport::customScale() const
{
    assertReadEnabled();
    return m_viewHeight > 0.0 ? m_height / m_viewHeight : 0.0;
}

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setWidth(double w)
{
    if (!usable(w) || w < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = w;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setHeight(double h)
{
    if (!usable(h) || h < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = h;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& pt)
{
    if (!usable(pt.x) || !usable(pt.y)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_viewCenter = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_viewTarget = pt;
    return Acad::eOk;
}

// The vector is kept at the length given, not normalized, so readers of viewDirection() cannot
// count on a unit vector.
Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& dir)
{
    if (!usable(dir) || dir.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_viewDirection = dir;
    return Acad::eOk;
}

// Zero is refused here although setHeight takes it, because customScale() divides by this value.
Acad::ErrorStatus AcDbViewport::setViewHeight(double h)
{
    if (!usable(h) || h <= 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_viewHeight = h;
    return Acad::eOk;
}

// Changes the view height and leaves the sheet rectangle alone: height 10 at scale 0.5 gives a
// view height of 20, which customScale() reads back as 0.5. With a zero height there is nothing to
// derive from, so the view height stays and the result is still eOk.
Acad::ErrorStatus AcDbViewport::setCustomScale(double scale)
{
    if (!usable(scale) || scale <= 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (m_height > 0.0) m_viewHeight = m_height / scale;
    return Acad::eOk;
}

// The outline on paper.
Adesk::Boolean AcDbViewport::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const double hw = m_width / 2.0, hh = m_height / 2.0;
    // Four corners counter-clockwise from the lower left; the fifth point repeats the first to
    // close the outline.
    const AcGePoint3d pts[5] = {m_center + AcGeVector3d(-hw, -hh, 0.0), m_center + AcGeVector3d(hw, -hh, 0.0),
                                m_center + AcGeVector3d(hw, hh, 0.0), m_center + AcGeVector3d(-hw, hh, 0.0),
                                m_center + AcGeVector3d(-hw, -hh, 0.0)};
    mode->geometry().polyline(5, pts);
    return Adesk::kTrue;
}

// Moved, and sized by the transform's scale along X (a viewport stays upright on its sheet).
Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The scale is measured and checked before any member changes, so a transform that collapses
    // the X axis is refused with the viewport intact. A uniform scale of 2 turns a 10 by 5
    // viewport into 20 by 10; the view height is untouched, so the custom scale doubles as well.
    AcGeVector3d x = AcGeVector3d::kXAxis;
    x.transformBy(xform);
    const double s = x.length();
    if (!usable(s) || s <= 0.0) return Acad::eInvalidInput;
    m_center.transformBy(xform);
    m_width *= s;
    m_height *= s;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Two opposite corners are enough because the rectangle's sides run along the X and Y axes.
    extents.addPoint(m_center - AcGeVector3d(m_width / 2.0, m_height / 2.0, 0.0));
    extents.addPoint(m_center + AcGeVector3d(m_width / 2.0, m_height / 2.0, 0.0));
    return Acad::eOk;
}

// Nested in the class so that it can name the class's own data members.
struct AcDbViewport::Fields {
    static const hostdb::fields::Subclass<AcDbViewport>& table()
    {
        static const hostdb::fields::Subclass<AcDbViewport> t{ACRX_T("AcDbViewport"),
                                                              {{10, &AcDbViewport::m_center},
                                                               {40, &AcDbViewport::m_width},
                                                               {41, &AcDbViewport::m_height},
                                                               {12, &AcDbViewport::m_viewCenter},
                                                               {16, &AcDbViewport::m_viewDirection},
                                                               {17, &AcDbViewport::m_viewTarget},
                                                               {45, &AcDbViewport::m_viewHeight}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbViewport, AcDbEntity)
