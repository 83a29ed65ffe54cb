#include "db/AcDbRegion.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/CurveMath.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace acdb_curve;

ACDB_HOST_CLASS_MEMBERS(AcDbRegion, AcDbEntity, ACRX_T("REGION"), ACDB_HOST_CONSTRUCTOR(AcDbRegion));

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

AcGeVector3d AcDbRegion::normal() const { assertReadEnabled(); return m_normal; }
double AcDbRegion::elevation() const { assertReadEnabled(); return m_elevation; }

Acad::ErrorStatus AcDbRegion::setPlane(const AcGeVector3d& normal, double elevation)
{
    if (!usable(normal) || normal.isZeroLength() || !usable(elevation)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::setLoops(const std::vector<Loop>& loops)
{
    for (const Loop& l : loops) {
        if (l.vertices.length() < 2) return Acad::eDegenerateGeometry;
        for (const AcGePoint2d& p : l.vertices)
            if (!usable(p.x) || !usable(p.y)) return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    m_loops = loops;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getArea(double& regionArea) const
{
    assertReadEnabled();
    regionArea = 0;
    for (const Loop& l : m_loops) regionArea += AcGeBulgePolyline(l.vertices, l.bulges, true).signedArea();
    regionArea = std::fabs(regionArea);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const
{
    assertReadEnabled();
    perimeter = 0;
    for (const Loop& l : m_loops) perimeter += AcGeBulgePolyline(l.vertices, l.bulges, true).length();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(0, 0, m_elevation), m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Adesk::Boolean AcDbRegion::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    subExplode(pieces);
    for (void* p : pieces) {
        AcDbEntity* e = static_cast<AcDbEntity*>(p);
        mode->geometry().draw(e);
        delete e;
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRegion::subTransformBy(const AcGeMatrix3d& xform)
{
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    assertWriteEnabled();
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    n = n.normal();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    const bool mirror = xform.det() < 0;
    AcGePoint3d o = toWorld * AcGePoint3d(0, 0, m_elevation);
    o.transformBy(xform);
    const double elevation = (toPlane * o).z;
    for (Loop& l : m_loops) {
        for (AcGePoint2d& p : l.vertices) {
            AcGePoint3d w = toWorld * AcGePoint3d(p.x, p.y, m_elevation);
            w.transformBy(xform);
            const AcGePoint3d q = toPlane * w;
            p.set(q.x, q.y);
        }
        if (mirror)
            for (double& b : l.bulges) b = -b;
    }
    m_normal = n;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_loops.empty()) return Acad::eInvalidExtents;
    AcDbVoidPtrArray pieces;
    subExplode(pieces);
    for (void* p : pieces) {
        AcDbEntity* e = static_cast<AcDbEntity*>(p);
        AcDbExtents ext;
        if (e->getGeomExtents(ext) == Acad::eOk) extents.addExt(ext);
        delete e;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    for (const Loop& l : m_loops) {
        AcDbPolyline* pl = new AcDbPolyline(unsigned(l.vertices.length()));
        for (int i = 0; i < l.vertices.length(); ++i)
            pl->addVertexAt(unsigned(i), l.vertices[i], i < l.bulges.length() ? l.bulges[i] : 0.0);
        pl->setClosed(true);
        pl->setNormal(m_normal);
        pl->setElevation(m_elevation);
        pl->setPropertiesFrom(this);
        entitySet.append(pl);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    filer->writeInt32(Adesk::Int32(m_loops.size()));
    for (const Loop& l : m_loops) {
        filer->writeInt32(l.vertices.length());
        for (int i = 0; i < l.vertices.length(); ++i) {
            filer->writePoint2d(l.vertices[i]);
            filer->writeDouble(i < l.bulges.length() ? l.bulges[i] : 0.0);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readVector3d(&m_normal);
    filer->readDouble(&m_elevation);
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (n < 0 || n > (1 << 24)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    std::vector<Loop> loops;
    for (int li = 0; li < n; ++li) {
        Adesk::Int32 nv = 0;
        filer->readInt32(&nv);
        if (filer->filerStatus() != Acad::eOk || nv < 0 || nv > (1 << 24)) {
            filer->setFilerStatus(Acad::eInvalidInput);
            return Acad::eInvalidInput;
        }
        Loop l;
        for (int i = 0; i < nv; ++i) {
            AcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            filer->readDouble(&b);
            l.vertices.append(p);
            l.bulges.append(b);
        }
        loops.push_back(l);
    }
    m_loops = loops;
    return filer->filerStatus();
}

// The exchange format carries a region as solid-modeller data, which the host does not write: the loops are
// kept in the drawing file only, and the text form holds the modeller's version alone.
Acad::ErrorStatus AcDbRegion::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbModelerGeometry"));
    filer->writeInt16(AcDb::kDxfInt16, 1);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbModelerGeometry"))) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
    }
    return Acad::eOk;
}
