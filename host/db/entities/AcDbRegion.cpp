/*
 * Holds a flat region as closed loops of plane points with bulges, together with the normal and
 * elevation that place that plane in the world. Drawing and extents both go through subExplode,
 * which joins split edges and turns them into line, arc and circle entities, while area and
 * perimeter come straight from the loops. A transform rewrites points, normal and elevation
 * together, since the points have no place in the world without the other two. The binary filers
 * store the loops; the text filers pass them by.
 */
#include "db/AcDbRegion.h"

#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/ModelerGeometry.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbRegion, AcDbEntity, ACRX_T("REGION"), ACDB_HOST_CONSTRUCTOR(AcDbRegion));

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

AcGeVector3d AcDbRegion::normal() const
{
    assertReadEnabled();
    return m_normal;
}
double AcDbRegion::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

// Input is checked before write access is asked for, so a refused call changes nothing. The loops
// keep their plane coordinates, so the region moves with the plane instead of staying put in the
// world.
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
        // Two vertices are enough, because two half-circle arcs of bulge 1 close into a full
        // circle. An empty set of loops passes and gives a region without geometry.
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
    // The sum is signed, so a hole subtracts only when it runs opposite to its outer loop: a 4 by
    // 4 square gives +16, a 1 by 1 hole the other way gives -1, and the area is 15. The absolute
    // value is taken once, after the sum, because taking it per loop would add the holes.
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
    // The plane's origin is the point m_elevation along the normal from the world origin, not a
    // point of a loop, so this works with no loops at all.
    plane.set(AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(0, 0, m_elevation), m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Adesk::Boolean AcDbRegion::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    // subExplode hands over new entities that belong to this method, so each one is deleted as
    // soon as it is drawn.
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
    // Bulges can describe circular arcs only, so a transform that would turn a circle into an
    // ellipse is refused before anything changes.
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    assertWriteEnabled();
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    n = n.normal();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    // A mirror reverses the way the loops run as seen along the new normal, so the arcs would bow
    // to the wrong side unless every bulge changes sign: 0.5 becomes -0.5.
    const bool mirror = xform.det() < 0;
    AcGePoint3d o = toWorld * AcGePoint3d(0, 0, m_elevation);
    o.transformBy(xform);
    // Points of one plane share one z in that plane's frame, so it is taken once from the origin
    // and the z of the loop points is dropped.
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
    // Stored last, because the loop above still needs the old elevation to find the world position
    // of each point.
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

namespace {

// Whether two successive segments lie on one line or one circle, running the same way.
bool sameCarrier(const AcGeBulgeSeg2d& a, const AcGeBulgeSeg2d& b, double tol)
{
    if (a.isArc() != b.isArc()) return false;
    if (!a.isArc()) {
        // Two lines match when they point the same way (positive dot product) and their cross
        // product is near zero. For (1,0) and (2,0) these are 2 and 0, so they join; (1,0) and
        // (-2,0) give -2, so a line that doubles back stays separate.
        const AcGeVector2d u = a.p1 - a.p0, v = b.p1 - b.p0;
        return u.dotProduct(v) > 0 && std::fabs(u.x * v.y - u.y * v.x) <= tol * (u.length() + v.length());
    }
    return (a.sweep() > 0) == (b.sweep() > 0) && a.center().distanceTo(b.center()) <= tol &&
           std::fabs(a.radius() - b.radius()) <= tol;
}

// A closed loop's edges, each as long as it can be: the booleans may leave an arc cut in pieces
// (where it turned in x, say). Empty when the whole loop is one circle.
std::vector<AcGeBulgeSeg2d> edgesOf(const AcGeBulgePolyline& g)
{
    const int n = g.numSegs();
    const double tol = 1e-9 * std::max(1.0, g.magnitude());
    std::vector<AcGeBulgeSeg2d> segs;
    for (int i = 0; i < n; ++i)
        if (!g.seg(i).isDegenerate(tol)) segs.push_back(g.seg(i));
    const int m = int(segs.size());
    // Merging must begin at a true corner, or an edge running across the loop's first vertex would
    // come out in two pieces. If no segment differs from the one before it, start stays -1 and the
    // result is empty.
    int start = -1;
    for (int i = 0; i < m && start < 0; ++i)
        if (!sameCarrier(segs[(i + m - 1) % m], segs[i], tol)) start = i;
    std::vector<AcGeBulgeSeg2d> edges;
    if (start < 0) return edges;
    for (int k = 0; k < m; ++k) {
        const AcGeBulgeSeg2d& s = segs[(start + k) % m];
        if (!edges.empty() && sameCarrier(edges.back(), s, tol)) {
            AcGeBulgeSeg2d& e = edges.back();
            // Sweeps add up where bulges don't: two quarter arcs have bulge 0.414 each, and their
            // joint half circle has bulge 1.
            const double sweep = e.sweep() + s.sweep();
            e.p1 = s.p1;
            e.bulge = e.isArc() ? acgeBulgeFromSweep(sweep) : 0.0;
        } else {
            edges.push_back(s);
        }
    }
    return edges;
}

}  // namespace

// A region explodes into its edge curves: lines and arcs, or a circle for a loop that is one.
Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    auto world = [&](const AcGePoint2d& p) { return toWorld * AcGePoint3d(p.x, p.y, m_elevation); };
    for (const Loop& l : m_loops) {
        const AcGeBulgePolyline g(l.vertices, l.bulges, true);
        const std::vector<AcGeBulgeSeg2d> edges = edgesOf(g);
        if (edges.empty()) {
            // No edges means either one full circle or a loop with nothing to show; a loop without
            // segments, or one that begins with a line, yields no entity.
            if (g.numSegs() == 0 || !g.seg(0).isArc()) continue;
            AcDbCircle* c = new AcDbCircle(world(g.seg(0).center()), m_normal, g.seg(0).radius());
            c->setPropertiesFrom(this);
            entitySet.append(c);
            continue;
        }
        for (const AcGeBulgeSeg2d& s : edges) {
            AcDbCurve* piece = nullptr;
            if (s.isArc()) {
                // An arc entity runs counterclockwise about its normal, so a clockwise edge swaps
                // its ends: a start of 90 degrees with a sweep of -90 becomes an arc from 0 to 90.
                const bool cw = s.sweep() < 0;
                const double a0 = s.startAngle(), a1 = s.startAngle() + s.sweep();
                // Angles in the normal's own frame, the one the arc measures from.
                piece = new AcDbArc(world(s.center()), m_normal, s.radius(), cw ? a1 : a0, cw ? a0 : a1);
            } else {
                AcDbLine* line = new AcDbLine(world(s.p0), world(s.p1));
                line->setNormal(m_normal);
                piece = line;
            }
            piece->setPropertiesFrom(this);
            entitySet.append(piece);
        }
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
            // A loop may carry fewer bulges than vertices; the missing ones are written as 0, so
            // the reader can count on one bulge per point.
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
    // The same limit of 16777216 applies to the loop count and to each vertex count, and is tested
    // before the count drives a loop.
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
    return hostdb::modeler::writeGroups(filer);
}

Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    return hostdb::modeler::skipGroups(filer);
}
