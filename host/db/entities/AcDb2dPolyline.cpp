/*
 * A planar polyline whose vertices store x and y in the plane given by m_normal and m_elevation,
 * with a bulge that turns the next segment into an arc. curveVertices picks the vertices that lie
 * on the curve, bulgeGeometry turns them into 2D geometry, and curve() joins that with the plane
 * in a BulgeCurve, on which extension, transformation and explosion rest. Edits go straight to the
 * vertices behind assertWriteEnabled, and curve() uses the write count to see that its copy is
 * stale. Changing the type deletes generated vertices and then, for a fit, makes new ones from
 * those left.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/BulgeCurve.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/entities/internal/PolylineForward.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <cstdlib>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDb2dPolyline, AcDbHeavyPolylineBase, ACRX_T("POLYLINE"),
                        ACDB_HOST_CONSTRUCTOR(AcDb2dPolyline));

namespace {
// Polyline flags of the exchange format.
const Adesk::Int16 kClosed = 1, kCurveFit = 2, kSplineFit = 4;
// SPLINESEGS: generated vertices per frame segment.
const Adesk::Int16 kSplineSegments = 8;
}  // namespace

AcDb2dPolyline::AcDb2dPolyline() = default;
// The bulge array may be null or shorter than the vertex list: vertices past its end get bulge 0.
// The z of the given points is replaced by elevation, so the vertices share one plane.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defStartWidth, double defEndWidth,
                               const AcGeDoubleArray* bulges)
    : m_elevation(elevation), m_defStartWidth(defStartWidth), m_defEndWidth(defEndWidth)
{
    if (closed) m_flags |= kClosed;
    for (int i = 0; i < vertices.length(); ++i) {
        const double b = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
        const AcGePoint3d& p = vertices[i];
        takeVertex(new AcDb2dVertex(AcGePoint3d(p.x, p.y, elevation), b, defStartWidth, defEndWidth));
    }
    // Must come last: a fit builds its generated vertices from the vertex list and reads the
    // closed flag, so both have to be in place.
    setPolyType(type);
}
AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb::Poly2dType AcDb2dPolyline::polyType() const
{
    assertReadEnabled();
    if (m_flags & kCurveFit) return AcDb::k2dFitCurvePoly;
    if (m_flags & kSplineFit) return m_curveType == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly;
    return AcDb::k2dSimplePoly;
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type)
{
    if (type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly) return splineFit(type, kSplineSegments);
    if (type == AcDb::k2dFitCurvePoly) return curveFit();
    assertWriteEnabled();
    // Read before the flags are cleared. A curve fit stores the first arc of each pair in the
    // bulge of the original vertex, and once the joints are deleted that bulge would bend the
    // whole segment. Without a curve fit the bulges are the polyline's own arcs and stay.
    const bool wasFitted = (m_flags & kCurveFit) != 0;
    dropSpline();
    if (wasFitted)
        for (AcDbVertex* v : m_vertices) static_cast<AcDb2dVertex*>(v)->m_bulge = 0;
    m_flags &= ~(kCurveFit | kSplineFit);
    m_curveType = 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::curveFit()
{
    assertWriteEnabled();
    m_flags &= ~kSplineFit;
    m_flags |= kCurveFit;
    m_curveType = 0;
    // Deletes what an earlier fit generated, then puts a joint between neighbouring vertices and
    // overwrites their bulges. Three vertices become 5 on an open polyline and 6 on a closed one.
    fitCurve();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::splineFit()
{
    assertReadEnabled();
    return splineFit(m_curveType == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly, kSplineSegments);
}

Acad::ErrorStatus AcDb2dPolyline::splineFit(AcDb::Poly2dType splineType, Adesk::Int16 splineSegs)
{
    if (splineType != AcDb::k2dQuadSplinePoly && splineType != AcDb::k2dCubicSplinePoly) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_flags &= ~kCurveFit;
    m_flags |= kSplineFit;
    m_curveType = splineType == AcDb::k2dQuadSplinePoly ? 5 : 6;
    // A count of 0 picks the default of 8, and -4 acts as 4. For a cubic on 5 frame vertices with
    // 8 segments, an open polyline gains 8 * 4 + 1 = 33 generated vertices and a closed one 8 * 5
    // = 40.
    fitSpline(splineType == AcDb::k2dQuadSplinePoly ? 2 : 3, splineSegs == 0 ? kSplineSegments : std::abs(splineSegs));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed()
{
    assertWriteEnabled();
    m_flags |= kClosed;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::makeOpen()
{
    assertWriteEnabled();
    m_flags &= ~kClosed;
    return Acad::eOk;
}
double AcDb2dPolyline::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}
double AcDb2dPolyline::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDb2dPolyline::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elev)
{
    if (!usable(elev)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The height is stored twice, in m_elevation and in the z of each vertex, spline frame
    // included, so both change together.
    m_elevation = elev;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        v2->m_position.z = elev;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double t)
{
    if (!usable(t)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = t;
    return Acad::eOk;
}

// The vertices keep their plane coordinates, so a new normal swings the polyline in world space. A
// zero vector has no direction and is refused.
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getDefaultWidths(double& startWidth, double& endWidth) const
{
    assertReadEnabled();
    startWidth = m_defStartWidth;
    endWidth = m_defEndWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultWidths(double startWidth, double endWidth)
{
    if (!usable(startWidth) || !usable(endWidth)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_defStartWidth = startWidth;
    m_defEndWidth = endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) { return takeVertex(vertex); }

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& outVertexId, AcDb2dVertex* vertex)
{
    outVertexId = AcDbObjectId::kNull;
    return takeVertex(vertex);
}

Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(int index, AcDb2dVertex* newVertex)
{
    return takeVertex(newVertex, index);
}

Acad::ErrorStatus AcDb2dPolyline::adoptSubEntity(AcDbEntity* entity)
{
    m_curve.reset();  // filed in without a counted write
    AcDb2dVertex* v = AcDb2dVertex::cast(entity);
    return v ? takeVertex(v) : Acad::eWrongObjectType;
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const
{
    const AcGePoint3d p = vertex.position();
    return curve().toWorld(AcGePoint2d(p.x, p.y));
}

std::vector<AcDb2dVertex*> AcDb2dPolyline::curveVertices() const
{
    std::vector<AcDb2dVertex*> out;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        // Spline frame vertices steer the curve but are not on it.
        if (!(v2->m_flags & 16)) out.push_back(v2);
    }
    return out;
}

AcGeBulgePolyline AcDb2dPolyline::bulgeGeometry() const
{
    assertReadEnabled();
    AcGeBulgePolyline pl;
    pl.closed = isClosed();
    for (const AcDb2dVertex* v : curveVertices()) pl.append(AcGePoint2d(v->m_position.x, v->m_position.y), v->m_bulge);
    return pl;
}

// The kept curve is reused only if it was built while the object had a stub and was not open for
// write, if both still hold, and if the write count has not moved. Otherwise each call rebuilds
// it. The reference is good until a later call replaces m_curve, so code that goes on to edit
// should hold a copy.
const BulgeCurve& AcDb2dPolyline::curve() const
{
    const AcDbStub* stub = AcDbObjectAccess::stub(this);
    const bool keep = stub != nullptr && !isWriteEnabled();
    if (!m_curve || !keep || !m_curveKept || m_curveWrites != stub->writes) {
        m_curve = std::make_shared<const BulgeCurve>(bulgeGeometry(), m_normal, m_elevation);
        m_curveKept = keep;
        m_curveWrites = keep ? stub->writes : 0;
    }
    return *m_curve;
}

ACDB_FORWARD_BULGE_QUERIES(AcDb2dPolyline)

Acad::ErrorStatus AcDb2dPolyline::extend(double newParam)
{
    // The new shape is worked out in out, so a refused parameter returns before anything is
    // changed. Copying back relies on out having a point for each curve vertex, in the same order;
    // spline frame vertices are not touched.
    AcGeBulgePolyline out;
    Acad::ErrorStatus es = curve().extendToParam(newParam, out);
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    std::vector<AcDb2dVertex*> vs = curveVertices();
    for (size_t i = 0; i < vs.size(); ++i) {
        vs[i]->m_position.set(out.points[int(i)].x, out.points[int(i)].y, m_elevation);
        vs[i]->m_bulge = out.bulgeAt(int(i));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    AcGeBulgePolyline out;
    Acad::ErrorStatus es = curve().extendToPoint(extendStart, toPoint, out);
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    std::vector<AcDb2dVertex*> vs = curveVertices();
    for (size_t i = 0; i < vs.size(); ++i) {
        vs[i]->m_position.set(out.points[int(i)].x, out.points[int(i)].y, m_elevation);
        vs[i]->m_bulge = out.bulgeAt(int(i));
    }
    return Acad::eOk;
}

// The vertex objects stay in place and their data moves, read from a copy because the loops
// overwrite it. With 4 vertices an open polyline takes old positions 3, 2, 1, 0 and a closed one
// 0, 3, 2, 1.
Acad::ErrorStatus AcDb2dPolyline::reverseCurve()
{
    assertWriteEnabled();
    const size_t n = m_vertices.size();
    if (n < 2) return Acad::eOk;
    const bool closed = isClosed();
    // Same rule as the lightweight polyline: the segment data moves with the segment, turned around.
    std::vector<AcDb2dVertex> old;
    for (AcDbVertex* v : m_vertices) old.push_back(*static_cast<AcDb2dVertex*>(v));
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < n; ++i) {
        AcDb2dVertex* v = static_cast<AcDb2dVertex*>(m_vertices[i]);
        v->m_position = old[(closed ? n - i : n - 1 - i) % n].m_position;
        v->m_bulge = 0.0;
    }
    // Segment data sits on the segment's first vertex: with 4 vertices, new segment 0 is old
    // segment 2 when open and old segment 3 when closed. Run backwards an arc turns the other way,
    // so the bulge changes sign and the widths swap. The last vertex of an open polyline starts no
    // segment, so its bulge stays 0.
    for (size_t j = 0; j < segs; ++j) {
        const size_t from = closed ? (n - 1 - j) % n : n - 2 - j;
        AcDb2dVertex* v = static_cast<AcDb2dVertex*>(m_vertices[j]);
        v->m_bulge = -old[from].m_bulge;
        v->m_startWidth = old[from].m_endWidth;
        v->m_endWidth = old[from].m_startWidth;
    }
    return Acad::eOk;
}

Adesk::Boolean AcDb2dPolyline::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // A curve of its own, not the kept one: after a regeneration every polyline would hold one.
    const BulgeCurve c(bulgeGeometry(), m_normal, m_elevation);
    const AcGeBulgePolyline& pl = c.geometry();
    for (int i = 0; i < pl.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = pl.seg(i);
        if (s.isArc()) {
            mode->geometry().circularArc(c.toWorld(s.center()), s.radius(), m_normal,
                                         c.toWorld(s.p0 - s.center()).normal(), s.sweep());
        } else {
            const AcGePoint3d pts[2] = {c.toWorld(s.p0), c.toWorld(s.p1)};
            mode->geometry().polyline(2, pts, &m_normal, i);
        }
        if (mode->regenAbort()) break;
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    // A copy, because toWorld must go on using the old normal and elevation while m_elevation and
    // the vertices are rewritten below.
    const BulgeCurve before = curve();
    bool bulged = false;
    for (AcDbVertex* v : m_vertices) bulged = bulged || static_cast<AcDb2dVertex*>(v)->m_bulge != 0.0;
    // Under uneven scaling or shear a circular arc becomes elliptical, which a bulge cannot hold;
    // straight segments have no such limit. Both refusals come before any change.
    if (bulged && !xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    if (n.isZeroLength()) return Acad::eNotApplicable;
    assertWriteEnabled();
    n = n.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    AcGePoint3d o = before.toWorld(AcGePoint2d::kOrigin);
    o.transformBy(xform);
    // The old plane's origin, transformed and seen in the new plane, gives the height shared by
    // the vertices. With the normal on Z and a move of (0, 0, 5), elevation 2 becomes 7.
    m_elevation = (toPlane * o).z;
    const bool mirror = xform.det() < 0;
    for (AcDbVertex* v : m_vertices) {
        AcDb2dVertex* v2 = static_cast<AcDb2dVertex*>(v);
        AcGePoint3d w = before.toWorld(AcGePoint2d(v2->m_position.x, v2->m_position.y));
        w.transformBy(xform);
        const AcGePoint3d q = toPlane * w;
        v2->m_position.set(q.x, q.y, m_elevation);
        // A mirroring matrix has a negative determinant and reverses the turning sense of arcs, so
        // the bulge flips with it.
        if (mirror) v2->m_bulge = -v2->m_bulge;
    }
    m_normal = n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const BulgeCurve c = curve();
    const AcGeBulgePolyline& pl = c.geometry();
    if (pl.numVerts() == 0) return Acad::eInvalidExtents;
    for (const AcGePoint2d& p : pl.points) extents.addPoint(c.toWorld(p));
    // Arcs reach past their vertices, so the box of each segment is added too: bulge 1 from (0, 0)
    // to (2, 0) is a half circle that dips to y = -1.
    for (int i = 0; i < pl.numSegs(); ++i) {
        AcGePoint2d lo, hi;
        pl.seg(i).getExtents(lo, hi);
        extents.addPoint(c.toWorld(lo));
        extents.addPoint(c.toWorld(hi));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    curve().explode(*this, m_thickness, entitySet);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDb2dPolyline"));
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    // Only z carries data here, the elevation. Groups left out below hold their default, and
    // dxfInFields leaves a member as it was when its group is missing.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0, 0, m_elevation));
    if (m_thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    filer->writeInt16(AcDb::kDxfInt16, m_flags);
    if (m_defStartWidth != 0.0) filer->writeDouble(AcDb::DxfCode(40), m_defStartWidth);
    if (m_defEndWidth != 0.0) filer->writeDouble(AcDb::DxfCode(41), m_defEndWidth);
    if (m_curveType != 0) filer->writeInt16(AcDb::DxfCode(75), m_curveType);
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    m_curve.reset();  // filed in without a counted write
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Old files have no subclass markers: read the groups wherever they are.
    filer->atSubclassData(ACRX_T("AcDb2dPolyline"));
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        // The next subclass marker ends this class's data and is pushed back so that whoever reads
        // on still finds it.
        if (rb.restype == AcDb::kDxfSubclass) {
            filer->pushBackItem();
            break;
        }
        switch (rb.restype) {
            case 10: m_elevation = rb.resval.rpoint[2]; break;
            case 39: m_thickness = rb.resval.rreal; break;
            case 70: m_flags = rb.resval.rint; break;
            case 40: m_defStartWidth = rb.resval.rreal; break;
            case 41: m_defEndWidth = rb.resval.rreal; break;
            case 75: m_curveType = rb.resval.rint; break;
            case 210: m_normal.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); break;
            default: break;
        }
    }
    // Normalizing needs a length, so a zero vector falls back to Z first; a normal of (0, 0, 2)
    // becomes (0, 0, 1).
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    return Acad::eOk;
}

// The order of the fields is the format: dwgInFields reads the same sequence, with the vertices
// last, so a change here needs the same change there.
Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(m_flags);
    filer->writeInt16(m_curveType);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_thickness);
    filer->writeDouble(m_defStartWidth);
    filer->writeDouble(m_defEndWidth);
    filer->writeVector3d(m_normal);
    return dwgOutVertices(filer);
}

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    m_curve.reset();  // filed in without a counted write
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readInt16(&m_flags);
    filer->readInt16(&m_curveType);
    filer->readDouble(&m_elevation);
    filer->readDouble(&m_thickness);
    filer->readDouble(&m_defStartWidth);
    filer->readDouble(&m_defEndWidth);
    filer->readVector3d(&m_normal);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    return dwgInVertices(filer, AcDb2dVertex::desc());
}
