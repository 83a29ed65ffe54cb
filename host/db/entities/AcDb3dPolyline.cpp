/*
 * A polyline of straight segments in space whose parameter grows by one per segment, so 2.5 is the
 * middle of the third. positions() copies the points of the vertices on the curve, leaving out
 * spline frame vertices, and the segment queries wrap that copy in a Segs, which turns a parameter
 * into a segment and a fraction, or a point into the nearest parameter. Queries between point and
 * distance go through the parameter. Nothing is kept between calls, so edits change the vertices
 * in place, once open for write, with no cache to refresh.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/CurveMath.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDb3dPolyline, AcDbHeavyPolylineBase, ACRX_T("POLYLINE"),
                        ACDB_HOST_CONSTRUCTOR(AcDb3dPolyline));

namespace {
const Adesk::Int16 kClosed = 1, kSplineFit = 4, k3dPolyline = 8;

// The polyline's points as segments: segment i from pts[i] to pts[i+1] (wrapping when closed).
struct Segs {
    AcGePoint3dArray pts;
    bool closed;
    // Fewer than two points make no segment, closed or not. Four points give 3 segments when open
    // and 4 when closed, the last running from pts[3] to pts[0] through the modulo in b.
    int count() const { return pts.length() < 2 ? 0 : (closed ? pts.length() : pts.length() - 1); }
    const AcGePoint3d& a(int i) const { return pts[i]; }
    const AcGePoint3d& b(int i) const { return pts[(i + 1) % pts.length()]; }
    double tol() const
    {
        double m = 0;
        for (const AcGePoint3d& p : pts) m = std::max(m, magnitude(p));
        return onCurveTol(m);
    }
    // An overshoot of up to 1e-12 is clamped into the range. With 3 segments, 1.25 gives segment 1
    // and t 0.25, while the end value 3 gives segment 2 and t 1, as no segment starts there. On
    // false, seg and t are not set.
    bool locate(double param, int& seg, double& t) const
    {
        const int n = count();
        if (n == 0 || !usable(param) || param < -1e-12 || param > n + 1e-12) return false;
        param = std::min(std::max(param, 0.0), double(n));
        seg = std::min(int(std::floor(param)), n - 1);
        t = param - seg;
        return true;
    }
    // Parameter and distance of the point of the polyline nearest to p.
    double closest(const AcGePoint3d& p, double& dist) const
    {
        double best = 0;
        dist = -1;
        for (int i = 0; i < count(); ++i) {
            const AcGeVector3d d = b(i) - a(i);
            const double l2 = d.lengthSqrd();
            // The projection is clamped to the segment: for (4, 3, 0) against (0, 0, 0) to (10, 0,
            // 0), t is 40 / 100 = 0.4 and the distance 3. A zero-length segment uses its start.
            const double t = l2 > 0 ? std::min(std::max((p - a(i)).dotProduct(d) / l2, 0.0), 1.0) : 0.0;
            const double e = p.distanceTo(a(i) + d * t);
            // Strictly less, so a tie keeps the earlier segment: the start point of a closed
            // polyline gives 0, not the end parameter. Without segments dist stays -1.
            if (dist < 0 || e < dist) {
                dist = e;
                best = i + t;
            }
        }
        return best;
    }
};
}  // namespace

AcDb3dPolyline::AcDb3dPolyline() { m_flags = k3dPolyline; }
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
{
    m_flags = Adesk::Int16(k3dPolyline | (closed ? kClosed : 0));
    setPolyType(type);
    for (int i = 0; i < vertices.length(); ++i) takeVertex(new AcDb3dPolylineVertex(vertices[i]));
}
AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb::Poly3dType AcDb3dPolyline::polyType() const
{
    assertReadEnabled();
    if (!(m_flags & kSplineFit)) return AcDb::k3dSimplePoly;
    return m_curveType == 5 ? AcDb::k3dQuadSplinePoly : AcDb::k3dCubicSplinePoly;
}

// Only the flag and the curve type are recorded, 5 for quadratic and 6 for another spline type.
// The vertex list is left alone, which is why the constructor can call this before adding
// vertices.
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type)
{
    assertWriteEnabled();
    m_flags &= ~kSplineFit;
    m_curveType = 0;
    if (type != AcDb::k3dSimplePoly) {
        m_flags |= kSplineFit;
        m_curveType = type == AcDb::k3dQuadSplinePoly ? 5 : 6;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed()
{
    assertWriteEnabled();
    m_flags |= kClosed;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::makeOpen()
{
    assertWriteEnabled();
    m_flags &= ~kClosed;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) { return takeVertex(vertex); }

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& outVertexId, AcDb3dPolylineVertex* vertex)
{
    outVertexId = AcDbObjectId::kNull;
    return takeVertex(vertex);
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(int index, AcDb3dPolylineVertex* newVertex)
{
    return takeVertex(newVertex, index);
}

Acad::ErrorStatus AcDb3dPolyline::adoptSubEntity(AcDbEntity* entity)
{
    AcDb3dPolylineVertex* v = AcDb3dPolylineVertex::cast(entity);
    return v ? takeVertex(v) : Acad::eWrongObjectType;
}

std::vector<AcDb3dPolylineVertex*> AcDb3dPolyline::curveVertices() const
{
    std::vector<AcDb3dPolylineVertex*> out;
    for (AcDbVertex* v : m_vertices) {
        AcDb3dPolylineVertex* v3 = static_cast<AcDb3dPolylineVertex*>(v);
        if (!(v3->m_flags & 16)) out.push_back(v3);
    }
    return out;
}

AcGePoint3dArray AcDb3dPolyline::positions() const
{
    assertReadEnabled();
    AcGePoint3dArray pts;
    for (const AcDb3dPolylineVertex* v : curveVertices()) pts.append(v->m_position);
    return pts;
}

Adesk::Boolean AcDb3dPolyline::isPlanar() const
{
    AcGePlane plane;
    AcDb::Planarity kind;
    return getPlane(plane, kind) == Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    const AcGePoint3dArray pts = positions();
    if (pts.length() == 0) return Acad::eDegenerateGeometry;
    AcGeVector3d normal;
    const AcGePoint3d& o = pts[0];
    // Cross products fanned out from the first point add up to a normal twice as long as the
    // enclosed area. The square (0,0,0), (2,0,0), (2,2,0), (0,2,0) gives (0,0,4) twice, so
    // (0,0,8).
    for (int i = 1; i + 1 < pts.length(); ++i) normal += (pts[i] - o).crossProduct(pts[i + 1] - o);
    const Segs s{pts, false};
    if (normal.length() <= s.tol()) {
        // A line lies in countless planes, so one is picked with a normal at right angles to it.
        // If the first and last points coincide, Z is used.
        const AcGeVector3d dir = pts.last() - o;
        plane.set(o, dir.isZeroLength() ? AcGeVector3d::kZAxis : dir.perpVector());
        planarity = AcDb::kLinear;
        return Acad::eOk;
    }
    plane.set(o, normal);
    // The normal is a sum over the points, so each point is still checked against the plane. On
    // eNotPlanar the plane has been set all the same.
    for (const AcGePoint3d& p : pts)
        if (plane.distanceTo(p) > s.tol() * 1000) {
            planarity = AcDb::kNonPlanar;
            return Acad::eNotPlanar;
        }
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
    // The end parameter is the segment count, so closing an open polyline of 4 vertices moves it
    // from 3 to 4. With fewer than two vertices it is 0.
    param = Segs{positions(), bool(isClosed())}.count();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const { return getPointAtParam(0.0, point); }

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const
{
    double e;
    getEndParam(e);
    return getPointAtParam(e, point);
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    const Segs s{positions(), bool(isClosed())};
    // A single vertex has no segment for locate to find, yet it is a valid point at parameter 0,
    // so getStartPoint and getEndPoint work on it.
    if (s.pts.length() == 1 && param == 0.0) {
        point = s.pts[0];
        return Acad::eOk;
    }
    int i;
    double t;
    if (!s.locate(param, i, t)) return Acad::eInvalidInput;
    // At t = 1 the end point is returned as stored, since computing it from a and b could round it
    // off.
    point = t == 1.0 ? s.b(i) : s.a(i) + (s.b(i) - s.a(i)) * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const Segs s{positions(), bool(isClosed())};
    if (!usable(point) || s.count() == 0) return Acad::eInvalidInput;
    double d;
    const double t = s.closest(point, d);
    if (d > s.tol()) return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    const Segs s{positions(), bool(isClosed())};
    int i;
    double t;
    if (!s.locate(param, i, t)) return Acad::eInvalidInput;
    dist = 0;
    // Full lengths of the segments before i, then the fraction of segment i: with lengths 3 and 4,
    // parameter 1.5 gives 3 + 2 = 5.
    for (int k = 0; k < i; ++k) dist += s.a(k).distanceTo(s.b(k));
    dist += s.a(i).distanceTo(s.b(i)) * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtDist(double dist, double& param) const
{
    const Segs s{positions(), bool(isClosed())};
    if (!usable(dist) || s.count() == 0) return Acad::eInvalidInput;
    double total = 0;
    for (int k = 0; k < s.count(); ++k) total += s.a(k).distanceTo(s.b(k));
    if (dist < -s.tol() || dist > total + s.tol()) return Acad::eInvalidInput;
    double before = 0;
    for (int k = 0; k < s.count(); ++k) {
        const double l = s.a(k).distanceTo(s.b(k));
        // With lengths 3 and 4, distance 5 passes the first segment and gives 1 + 2 / 4 = 1.5. The
        // last segment takes what is left, and the clamp absorbs a distance that only the
        // tolerance let in.
        if (before + l >= dist || k == s.count() - 1) {
            param = k + (l > 0 ? std::min(std::max((dist - before) / l, 0.0), 1.0) : 0.0);
            return Acad::eOk;
        }
        before += l;
    }
    param = s.count();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getDistAtParam(t, dist);
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}

Acad::ErrorStatus AcDb3dPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    const Segs s{positions(), bool(isClosed())};
    int i;
    double t;
    if (!s.locate(param, i, t)) return Acad::eInvalidInput;
    // One parameter unit spans a whole segment, so this is the full vector from start to end, not
    // a unit vector. An inner vertex uses the segment that starts there.
    firstDeriv = s.b(i) - s.a(i);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGeVector3d d;
    Acad::ErrorStatus es = getFirstDeriv(param, d);
    if (es == Acad::eOk) secDeriv = AcGeVector3d();
    return es;
}

Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    const Segs s{positions(), bool(isClosed())};
    if (!usable(givenPoint)) return Acad::eInvalidInput;
    if (s.pts.length() == 0) return Acad::eDegenerateGeometry;
    if (s.count() == 0) {
        pointOnCurve = s.pts[0];
        return Acad::eOk;
    }
    double d;
    getPointAtParam(s.closest(givenPoint, d), pointOnCurve);
    if (extend && !s.closed) {
        // The first segment continued backwards and the last forwards.
        auto onRay = [&](const AcGePoint3d& from, const AcGePoint3d& to, bool backwards) {
            // Each ray starts at an end of the polyline with no upper limit on t, and d is shared,
            // so it must beat the best point so far. With the last segment from (0,0,0) to (1,0,0)
            // and the given point (5,1,0), t is 4 and the result moves to (5,0,0).
            const AcGeVector3d dir = backwards ? from - to : to - from;
            const AcGePoint3d base = backwards ? from : to;
            const double l2 = dir.lengthSqrd();
            const double t = l2 > 0 ? std::max((givenPoint - base).dotProduct(dir) / l2, 0.0) : 0.0;
            const AcGePoint3d p = base + dir * t;
            if (p.distanceTo(givenPoint) < d) {
                d = p.distanceTo(givenPoint);
                pointOnCurve = p;
            }
        };
        onRay(s.a(0), s.b(0), true);
        onRay(s.a(s.count() - 1), s.b(s.count() - 1), false);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                    AcGePoint3d& pointOnCurve, Adesk::Boolean) const
{
    const Segs s{positions(), bool(isClosed())};
    if (!usable(givenPoint) || !usable(direction) || direction.isZeroLength()) return Acad::eInvalidInput;
    if (s.count() == 0) return Acad::eDegenerateGeometry;
    // Per segment the nearest point to the sight line through the given point, as for a line.
    const AcGeVector3d u = direction.normal();
    double best = -1;
    for (int i = 0; i < s.count(); ++i) {
        const AcGeVector3d d = s.b(i) - s.a(i);
        // Removing the part along u leaves the view across the sight line, and the t found there
        // also holds on the real segment. For u = Z, a segment from (0,0,0) to (10,0,5) and the
        // given point (4,3,9), t is 0.4 and the result (4,0,2). A segment parallel to u uses its
        // start.
        const AcGeVector3d w = d - u * d.dotProduct(u);
        const AcGeVector3d q = (givenPoint - s.a(i)) - u * (givenPoint - s.a(i)).dotProduct(u);
        const double t = w.lengthSqrd() > 0 ? std::min(std::max(q.dotProduct(w) / w.lengthSqrd(), 0.0), 1.0) : 0.0;
        const AcGeVector3d e = q - w * t;
        if (best < 0 || e.length() < best) {
            best = e.length();
            pointOnCurve = s.a(i) + d * t;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getArea(double& area) const
{
    AcGePlane plane;
    AcDb::Planarity kind;
    Acad::ErrorStatus es = getPlane(plane, kind);
    if (es != Acad::eOk) return es;
    const AcGePoint3dArray pts = positions();
    AcGeVector3d twice;
    // The fan of getPlane again, halved below. It joins the last point to the first, so an open
    // polyline gets the area it would have if closed.
    for (int i = 1; i + 1 < pts.length(); ++i) twice += (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
    area = twice.length() / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::extend(double newParam)
{
    std::vector<AcDb3dPolylineVertex*> vs = curveVertices();
    const int n = int(vs.size());
    if (isClosed() || n < 2 || !usable(newParam) || (newParam >= 0 && newParam <= n - 1)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The end vertex itself moves and none is added, so the range stays 0 to n - 1. With 3
    // vertices, 2.5 puts the last one at 1.5 times its segment from the vertex before; -0.5 moves
    // the first back by half a segment.
    if (newParam < 0)
        vs[0]->m_position = vs[0]->m_position + (vs[1]->m_position - vs[0]->m_position) * newParam;
    else
        vs[n - 1]->m_position =
            vs[n - 2]->m_position + (vs[n - 1]->m_position - vs[n - 2]->m_position) * (newParam - (n - 2));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    std::vector<AcDb3dPolylineVertex*> vs = curveVertices();
    const int n = int(vs.size());
    if (isClosed() || n < 2 || !usable(toPoint)) return Acad::eInvalidInput;
    const AcGePoint3d& a = extendStart ? vs[1]->m_position : vs[n - 2]->m_position;
    const AcGePoint3d& b = extendStart ? vs[0]->m_position : vs[n - 1]->m_position;
    const AcGeVector3d d = b - a;
    if (d.isZeroLength()) return Acad::eDegenerateGeometry;
    // Position along the end segment, 0 at the inner vertex and 1 at the end. Under 1 would
    // shorten the polyline: from (0,0,0) to (2,0,0), x = 5 gives 2.5 and passes, x = 1 gives 0.5
    // and is refused.
    const double t = (toPoint - a).dotProduct(d) / d.lengthSqrd();
    if (toPoint.distanceTo(a + d * t) > Segs{positions(), false}.tol() || t < 1.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? vs[0] : vs[n - 1])->m_position = toPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::reverseCurve()
{
    assertWriteEnabled();
    // This turns A B C D into D C B A, which is enough for an open polyline. When closed, the
    // rotation then brings the last vertex to the front, giving A D C B.
    std::reverse(m_vertices.begin(), m_vertices.end());
    // A closed polyline keeps its first vertex.
    if (isClosed() && m_vertices.size() > 1)
        std::rotate(m_vertices.rbegin(), m_vertices.rbegin() + 1, m_vertices.rend());
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSpline(AcDbSpline*& spline) const
{
    const Segs s{positions(), bool(isClosed())};
    const int n = s.count();
    if (n == 0) return Acad::eDegenerateGeometry;
    AcGePoint3dArray ctl;
    AcGeDoubleArray knots;
    // Clamped knots for degree 1: three segments give 0, 0, 1, 2, 3, 3 for four control points, so
    // the spline keeps the polyline's parameters. A closed polyline repeats its first point at the
    // end. The caller owns the new spline.
    knots.append(0.0);
    for (int i = 0; i < n; ++i) {
        ctl.append(s.a(i));
        knots.append(double(i));
    }
    ctl.append(s.b(n - 1));
    knots.append(double(n));
    knots.append(double(n));
    spline = new AcDbSpline(1, false, false, false, ctl, knots, AcGeDoubleArray());
    return Acad::eOk;
}

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcGePoint3dArray pts = positions();
    if (isClosed() && pts.length() > 1) pts.append(pts.first());
    if (pts.length()) mode->geometry().polyline(Adesk::UInt32(pts.length()), pts.asArrayPtr());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Spline frame vertices move too, so the frame keeps matching its curve. Straight segments
    // stay straight, so no matrix is refused as it is for 2D arcs.
    for (AcDbVertex* v : m_vertices) static_cast<AcDb3dPolylineVertex*>(v)->m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_vertices.empty()) return Acad::eInvalidExtents;
    for (AcDbVertex* v : m_vertices) extents.addPoint(static_cast<AcDb3dPolylineVertex*>(v)->m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    const Segs s{positions(), bool(isClosed())};
    for (int i = 0; i < s.count(); ++i) {
        // A zero-length segment would give a line without direction, so there can be fewer lines
        // than segments. The caller owns the lines.
        if (s.a(i).isEqualTo(s.b(i))) continue;
        AcDbLine* line = new AcDbLine(s.a(i), s.b(i));
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDb3dPolyline"));
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
    // Flag 8 marks the 3D kind under the POLYLINE name shared with the 2D class, so it is set
    // whatever m_flags holds; dxfInFields adds it again on reading.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(m_flags | k3dPolyline));
    if (m_curveType != 0) filer->writeInt16(AcDb::DxfCode(75), m_curveType);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(ACRX_T("AcDb3dPolyline"));
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSubclass) {
            filer->pushBackItem();
            break;
        }
        if (rb.restype == 70) m_flags = Adesk::Int16(rb.resval.rint | k3dPolyline);
        if (rb.restype == 75) m_curveType = rb.resval.rint;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields reads in this same order: flags, curve type, then the vertices.
    filer->writeInt16(m_flags);
    filer->writeInt16(m_curveType);
    return dwgOutVertices(filer);
}

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbHeavyPolylineBase::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readInt16(&m_flags);
    filer->readInt16(&m_curveType);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    return dwgInVertices(filer, AcDb3dPolylineVertex::desc());
}
