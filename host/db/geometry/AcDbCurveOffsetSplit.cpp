// getOffsetCurves and getSplitCurves of the host curves (the AcDbCurve defaults, so a class that
// answers nothing of its own gets these). Lines, arcs, circles, the three polylines, ellipses and
// splines are supported; other curves answer eNotApplicable. The offset contract is
// host/ge/OFFSETS.md: the polylines go through it exactly and give their own class back (a 3D
// polyline only when it lies flat in plan), ellipses and planar splines through an arc
// approximation (AcDbSmoothOffsetSplit.h). Splits are exact and keep the class.
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/geometry/AcDbSmoothOffsetSplit.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeOffset2d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using AcGe::kPi;

// Copies the source's entity properties onto a newly made object and hands back the same pointer,
// still as its own class, so a caller can go on to set class-specific values. The object has no
// owner until it is appended to the result array.
template <typename T>
T* withProperties(T* made, const AcDbCurve* from)
{
    made->setPropertiesFrom(from);
    return made;
}

// Takes x, y and bulge of each vertex in the polyline's own plane. Normal, elevation and thickness
// are left behind here; polylineLike puts them back from the source.
AcGeBulgePolyline geometryOf(const AcDbPolyline* pl)
{
    AcGeBulgePolyline g;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0.0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        g.append(p, b);
    }
    g.closed = pl->isClosed();
    return g;
}

// The way back from geometryOf: a new lightweight polyline through g, which must be in the plane
// coordinates of `like`.
AcDbPolyline* polylineLike(const AcGeBulgePolyline& g, const AcDbPolyline* like)
{
    AcDbPolyline* pl = withProperties(new AcDbPolyline(), like);
    for (int i = 0; i < g.numVerts(); ++i) pl->addVertexAt(i, g.points[i], g.bulgeAt(i));
    pl->setClosed(g.closed);
    // The vertices are plane coordinates, so without the source's normal and elevation the piece
    // would not lie in the source's plane.
    pl->setNormal(like->normal());
    pl->setElevation(like->elevation());
    pl->setThickness(like->thickness());
    return pl;
}

// A 2D polyline of the same plane as `like` through the geometry.
AcDb2dPolyline* polyline2dLike(const AcGeBulgePolyline& g, const AcDb2dPolyline* like)
{
    // The constructor takes 3D points and a parallel bulge array, so each vertex carries the
    // elevation as its z and the bulges must stay in vertex order.
    AcGePoint3dArray pts;
    for (const AcGePoint2d& p : g.points) pts.append(AcGePoint3d(p.x, p.y, like->elevation()));
    AcGeDoubleArray bulges;
    for (int i = 0; i < g.numVerts(); ++i) bulges.append(g.bulgeAt(i));
    AcDb2dPolyline* pl = withProperties(
        new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, like->elevation(), g.closed, 0.0, 0.0, &bulges), like);
    pl->setNormal(like->normal());
    pl->setThickness(like->thickness());
    return pl;
}

// A 3D polyline flat in plan (every vertex at one height): its plan geometry and that height.
bool planGeometry(const AcDb3dPolyline* pl, AcGeBulgePolyline& g, double& z)
{
    const AcGePoint3dArray pts = pl->positions();
    if (pts.length() == 0) return false;
    z = pts[0].z;
    // Scale for the flatness test: the largest coordinate, but at least 1. With coordinates up to
    // 500000 heights may differ by 5e-4, near the origin by 1e-9.
    double size = 1.0;
    for (const AcGePoint3d& p : pts) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    g = AcGeBulgePolyline();
    g.closed = pl->isClosed();
    for (const AcGePoint3d& p : pts) {
        // Written as a negated comparison so that a NaN height fails too. On false g may be half
        // filled and must not be used.
        if (!(std::fabs(p.z - z) <= 1e-9 * size)) return false;
        g.append(AcGePoint2d(p.x, p.y));
    }
    return true;
}

// Takes world points, bulges having no place in this class; a caller must have ruled arcs out
// first.
AcDb3dPolyline* polyline3dLike(const AcGePoint3dArray& pts, bool closed, const AcDb3dPolyline* like)
{
    return withProperties(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, closed), like);
}

// The normal a smooth curve is offset about: an ellipse's own, a planar spline's (turned to face +Z
// when it lies in plan, so plan offsets take the side convention of the other plan curves).
bool smoothNormal(const AcDbCurve* cv, AcGeVector3d& n)
{
    if (const AcDbEllipse* e = AcDbEllipse::cast(cv)) {
        n = e->normal();
        return true;
    }
    if (AcDbSpline::cast(cv)) {
        AcGePlane plane;
        AcDb::Planarity kind = AcDb::kNonPlanar;
        if (cv->getPlane(plane, kind) != Acad::eOk) return false;
        if (kind == AcDb::kLinear) {
            // A straight spline lies in many planes: offset it in plan, as a line is, unless it is vertical.
            AcGePoint3d a, b;
            cv->getStartPoint(a);
            cv->getEndPoint(b);
            // Start and end coincide in plan, measured against the start point's distance from the
            // origin: 1000 units out, a plan length up to 1e-9 counts as vertical. Such a spline
            // has no sideways direction in plan.
            if (std::hypot(b.x - a.x, b.y - a.y) <= 1e-12 * std::max(1.0, a.asVector().length())) return false;
            n = AcGeVector3d::kZAxis;
            return true;
        }
        if (kind != AcDb::kPlanar) return false;
        n = plane.normal();
        // A plane's normal may come either way round, and the sign decides the side of the offset.
        // Ties are broken by y, then x, so that opposite normals end up as one: (0, -1, 0) becomes
        // (0, 1, 0).
        if (n.z < 0 || (n.z == 0 && (n.y < 0 || (n.y == 0 && n.x < 0)))) n = -n;
        return true;
    }
    return false;
}

// Maps the offset routine's answer to a database status; a value the switch does not name counts
// as invalid input.
Acad::ErrorStatus offsetStatus(AcGeOffsetStatus s)
{
    switch (s) {
        case AcGeOffsetStatus::kOk: return Acad::eOk;
        case AcGeOffsetStatus::kInvalidInput: return Acad::eInvalidInput;
        case AcGeOffsetStatus::kDegenerate: return Acad::eDegenerateGeometry;
    }
    return Acad::eInvalidInput;
}

// Picks the method by class and appends new objects to out, which the caller then owns. The
// distance is signed: positive enlarges arcs and circles and moves a line to its right seen
// against its normal. eOk with nothing appended is a valid answer, meaning that the offset has
// vanished.
Acad::ErrorStatus offsetCurve(const AcDbCurve* cv, double d, AcDbVoidPtrArray& out)
{
    if (!std::isfinite(d)) return Acad::eInvalidInput;
    if (const AcDbLine* line = AcDbLine::cast(cv)) {
        const AcGeVector3d u = line->endPoint() - line->startPoint();
        if (u.isZeroLength()) return Acad::eDegenerateGeometry;
        // Direction times normal points right: a line from (0, 0) to (10, 0) with normal +Z gives
        // (0, -1, 0) once normalised, so d = 2 moves it to y = -2. That is also the outer side of
        // a counter-clockwise arc, which keeps the sign alike for both.
        const AcGeVector3d side = u.crossProduct(line->normal());
        // A line running along its own normal has no side to move to.
        if (side.isZeroLength()) return Acad::eInvalidInput;
        const AcGeVector3d v = side.normal() * d;
        AcDbLine* made = withProperties(new AcDbLine(line->startPoint() + v, line->endPoint() + v), cv);
        made->setNormal(line->normal());
        made->setThickness(line->thickness());
        out.append(made);
        return Acad::eOk;
    }
    if (const AcDbArc* arc = AcDbArc::cast(cv)) {
        if (!(arc->radius() > 0)) return Acad::eDegenerateGeometry;
        const double r = arc->radius() + d;
        // The limit is relative to the radius. From radius 5, d = -3 leaves 2, while -5 and -7
        // both give eOk and no curve instead of an arc of zero or negative radius.
        if (r <= 1e-9 * arc->radius()) return Acad::eOk;  // collapsed: nothing
        AcDbArc* made =
            withProperties(new AcDbArc(arc->center(), arc->normal(), r, arc->startAngle(), arc->endAngle()), cv);
        made->setThickness(arc->thickness());
        out.append(made);
        return Acad::eOk;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(cv)) {
        if (!(circle->radius() > 0)) return Acad::eDegenerateGeometry;
        const double r = circle->radius() + d;
        if (r <= 1e-9 * circle->radius()) return Acad::eOk;
        AcDbCircle* made = withProperties(new AcDbCircle(circle->center(), circle->normal(), r), cv);
        made->setThickness(circle->thickness());
        out.append(made);
        return Acad::eOk;
    }
    if (const AcDbPolyline* pl = AcDbPolyline::cast(cv)) {
        // One offset can fall into several pieces, and each becomes an entity of its own. The
        // status is checked before anything is appended.
        std::vector<AcGeBulgePolyline> pieces;
        const Acad::ErrorStatus es = offsetStatus(acgeOffsetPolyline(geometryOf(pl), d, pieces));
        if (es != Acad::eOk) return es;
        for (const AcGeBulgePolyline& g : pieces) out.append(polylineLike(g, pl));
        return Acad::eOk;
    }
    if (const AcDb2dPolyline* pl = AcDb2dPolyline::cast(cv)) {
        std::vector<AcGeBulgePolyline> pieces;
        const Acad::ErrorStatus es = offsetStatus(acgeOffsetPolyline(pl->bulgeGeometry(), d, pieces));
        if (es != Acad::eOk) return es;
        for (const AcGeBulgePolyline& g : pieces) out.append(polyline2dLike(g, pl));
        return Acad::eOk;
    }
    if (const AcDb3dPolyline* pl = AcDb3dPolyline::cast(cv)) {
        AcGeBulgePolyline plan;
        double z = 0;
        // planGeometry answers false both for no vertices and for differing heights; the vertex
        // count is asked again to tell the degenerate case from the unsupported one.
        if (!planGeometry(pl, plan, z))
            return pl->positions().length() == 0 ? Acad::eDegenerateGeometry : Acad::eNotApplicable;
        std::vector<AcGeBulgePolyline> pieces;
        const Acad::ErrorStatus es = offsetStatus(acgeOffsetPolyline(plan, d, pieces));
        if (es != Acad::eOk) return es;
        for (const AcGeBulgePolyline& g : pieces) {
            // A plan offset with arcs (round joins kept) has no 3D-polyline form.
            for (int i = 0; i < g.numVerts(); ++i)
                if (g.bulgeAt(i) != 0.0) {
                    // Pieces converted before the one with an arc are already in the array; they
                    // are deleted and the array emptied, so that the refusal leaves no partial
                    // result or dangling pointer.
                    for (void* made : out) delete static_cast<AcDbEntity*>(made);
                    out.setLogicalLength(0);
                    return Acad::eNotApplicable;
                }
            AcGePoint3dArray pts;
            for (const AcGePoint2d& p : g.points) pts.append(AcGePoint3d(p.x, p.y, z));
            out.append(polyline3dLike(pts, g.closed, pl));
        }
        return Acad::eOk;
    }
    AcGeVector3d n;
    if (smoothNormal(cv, n)) return acdbOffsetSmoothCurve(cv, n, d, out);
    return Acad::eNotApplicable;
}

// The normal that offsetCurve measures sides about, which must stay in step with it: a 3D polyline
// is offset in plan, hence +Z, and smooth curves share smoothNormal. If the two differed, a given
// normal could flip the offset to the wrong side.
bool planeNormal(const AcDbCurve* cv, AcGeVector3d& n)
{
    if (const AcDbLine* c = AcDbLine::cast(cv))
        n = c->normal();
    else if (const AcDbArc* a = AcDbArc::cast(cv))
        n = a->normal();
    else if (const AcDbCircle* ci = AcDbCircle::cast(cv))
        n = ci->normal();
    else if (const AcDbPolyline* p = AcDbPolyline::cast(cv))
        n = p->normal();
    else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(cv))
        n = p2->normal();
    else if (AcDb3dPolyline::cast(cv))
        n = AcGeVector3d::kZAxis;
    else
        return smoothNormal(cv, n);
    return true;
}

// Interior parameters, sorted, without repeats (within tol) and without the ends of an open curve.
std::vector<double> cuts(const AcGeDoubleArray& params, double t0, double t1, bool closed, double tol)
{
    std::vector<double> c;
    for (double p : params) {
        // Parameters that are not finite or lie outside the range are dropped without an error;
        // those outside by no more than tol are pulled onto the end.
        if (!std::isfinite(p) || p < t0 - tol || p > t1 + tol) continue;
        p = std::clamp(p, t0, t1);
        // On a closed curve both ends are the same point. Folding the end onto the start before
        // sorting lets the repeat be removed: 0 and 2 pi on a circle make one cut, not two.
        if (closed && p >= t1 - tol) p = t0;
        if (!closed && (p <= t0 + tol || p >= t1 - tol)) continue;
        c.push_back(p);
    }
    std::sort(c.begin(), c.end());
    // Needs the sorted order, since b - a is taken without its sign. The first of a run of
    // near-equal cuts stays.
    c.erase(std::unique(c.begin(), c.end(), [tol](double a, double b) { return b - a <= tol; }), c.end());
    return c;
}

// Pieces between successive cuts through the vertices between them; a closed polyline opens at its
// cuts, the piece after the last cut running on through vertex 0 to the first.
Acad::ErrorStatus split3d(const AcDb3dPolyline* pl, std::vector<double> c, double t0, double t1, AcDbVoidPtrArray& out)
{
    const bool closed = pl->isClosed();
    const AcGePoint3dArray verts = pl->positions();
    if (verts.length() < 2) return Acad::eDegenerateGeometry;
    std::vector<std::pair<double, double>> spans;
    // With four vertices, t1 = 4 and cuts 1.5 and 3, the spans are 1.5 to 3 and 3 to 5.5, the last
    // running past t1. A single cut gives one open polyline all the way round. The wrap adds t1
    // alone, so it counts on parameters starting at 0.
    if (closed && !c.empty()) {
        for (size_t k = 0; k < c.size(); ++k) spans.push_back({c[k], k + 1 < c.size() ? c[k + 1] : c[0] + t1});
    } else {
        c.insert(c.begin(), t0);
        c.push_back(t1);
        for (size_t k = 0; k + 1 < c.size(); ++k) spans.push_back({c[k], c[k + 1]});
    }
    const int n = verts.length();
    for (const auto& [a, b] : spans) {
        AcGePoint3dArray pts;
        AcGePoint3d p;
        pl->getPointAtParam(a, p);
        pts.append(p);
        // Vertices sit at whole parameters. In the span 3 to 5.5 of four vertices, v = 4 and 5
        // wrap to vertices 0 and 1, and the end point is evaluated at 5.5 - 4 = 1.5. The 1e-12
        // margins keep a cut that falls on a vertex from giving that point twice.
        for (double v = std::floor(a) + 1; v < b; v += 1)
            if (v - a > 1e-12 && b - v > 1e-12) pts.append(verts[int(v) % n]);
        pl->getPointAtParam(b > t1 ? b - t1 : b, p);
        pts.append(p);
        out.append(polyline3dLike(pts, false, pl));
    }
    return Acad::eOk;
}

// Elliptical arcs between successive cuts; a full ellipse needs two cuts and opens into arcs.
Acad::ErrorStatus splitEllipse(const AcDbEllipse* e, std::vector<double> c, double t0, double t1, AcDbVoidPtrArray& out)
{
    std::vector<std::pair<double, double>> spans;
    if (e->isClosed()) {
        // One cut would only give the whole ellipse back, so it is refused, as is none.
        if (c.size() < 2) return Acad::eInvalidInput;
        // The last arc ends one period on, keeping its end above its start: on a range of 0 to 2
        // pi, cuts 1 and 4 give 1 to 4 and 4 to about 7.283.
        for (size_t k = 0; k < c.size(); ++k) spans.push_back({c[k], k + 1 < c.size() ? c[k + 1] : c[0] + (t1 - t0)});
    } else {
        c.insert(c.begin(), t0);
        c.push_back(t1);
        for (size_t k = 0; k + 1 < c.size(); ++k) spans.push_back({c[k], c[k + 1]});
    }
    for (const auto& [a, b] : spans) {
        // Centre, axes and ratio are the source's; the parameter range alone differs, which is why
        // the split is exact.
        AcDbEllipse* made =
            withProperties(new AcDbEllipse(e->center(), e->normal(), e->majorAxis(), e->radiusRatio()), e);
        made->setStartParam(a);
        made->setEndParam(b);
        out.append(made);
    }
    return Acad::eOk;
}

// Lightweight and 2D polylines hand the raw parameters to their geometry's own split, which can
// refuse them. The other classes work on the list cleaned by cuts, and their branches must come
// after it.
Acad::ErrorStatus splitCurve(const AcDbCurve* cv, const AcGeDoubleArray& params, AcDbVoidPtrArray& out)
{
    double t0 = 0, t1 = 0;
    if (cv->getStartParam(t0) != Acad::eOk || cv->getEndParam(t1) != Acad::eOk) return Acad::eNotApplicable;
    // Relative to the parameter range, with a floor: a range of 5000 gives 5e-7, and one of 1 or
    // less 1e-10.
    const double tol = 1e-10 * std::max(1.0, std::fabs(t1 - t0));
    if (const AcDbPolyline* pl = AcDbPolyline::cast(cv)) {
        std::vector<double> ps(params.begin(), params.end());
        std::vector<AcGeBulgePolyline> pieces;
        if (!geometryOf(pl).split(ps, pieces)) return Acad::eInvalidInput;
        for (const AcGeBulgePolyline& g : pieces) out.append(polylineLike(g, pl));
        return Acad::eOk;
    }
    if (const AcDb2dPolyline* pl = AcDb2dPolyline::cast(cv)) {
        std::vector<double> ps(params.begin(), params.end());
        std::vector<AcGeBulgePolyline> pieces;
        if (!pl->bulgeGeometry().split(ps, pieces)) return Acad::eInvalidInput;
        for (const AcGeBulgePolyline& g : pieces) out.append(polyline2dLike(g, pl));
        return Acad::eOk;
    }
    const bool closed = cv->isClosed();
    std::vector<double> c = cuts(params, t0, t1, closed, tol);
    if (const AcDb3dPolyline* pl = AcDb3dPolyline::cast(cv)) return split3d(pl, c, t0, t1, out);
    if (const AcDbSpline* sp = AcDbSpline::cast(cv)) return acdbSplitSpline(sp, c, out);
    if (const AcDbEllipse* e = AcDbEllipse::cast(cv)) return splitEllipse(e, c, t0, t1, out);
    if (const AcDbLine* line = AcDbLine::cast(cv)) {
        // With the ends added, n cuts make n + 1 lines: a range of 0 to 10 cut at 3 and 7 gives 0
        // to 3, 3 to 7 and 7 to 10. No cuts give one copy of the whole line. Neighbours evaluate
        // the same parameter, so their shared ends agree exactly.
        c.insert(c.begin(), t0);
        c.push_back(t1);
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            AcGePoint3d a, b;
            line->getPointAtParam(c[k], a);
            line->getPointAtParam(c[k + 1], b);
            AcDbLine* made = withProperties(new AcDbLine(a, b), cv);
            made->setNormal(line->normal());
            made->setThickness(line->thickness());
            out.append(made);
        }
        return Acad::eOk;
    }
    if (const AcDbArc* arc = AcDbArc::cast(cv)) {
        c.insert(c.begin(), t0);
        c.push_back(t1);
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            // An arc's parameters are its angles, so the cuts go straight in as start and end
            // angle.
            AcDbArc* made =
                withProperties(new AcDbArc(arc->center(), arc->normal(), arc->radius(), c[k], c[k + 1]), cv);
            made->setThickness(arc->thickness());
            out.append(made);
        }
        return Acad::eOk;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(cv)) {
        // A circle opens into arcs between successive cuts; it needs two of them.
        if (c.size() < 2) return Acad::eInvalidInput;
        for (size_t k = 0; k < c.size(); ++k) {
            // The last arc passes through angle 0 to reach the first cut, a full turn later: cuts
            // at pi/2 and pi give pi/2 to pi, then pi to 5 pi/2.
            const double a = c[k], b = k + 1 < c.size() ? c[k + 1] : c[0] + 2 * kPi;
            AcDbArc* made = withProperties(new AcDbArc(circle->center(), circle->normal(), circle->radius(), a, b), cv);
            made->setThickness(circle->thickness());
            out.append(made);
        }
        return Acad::eOk;
    }
    return Acad::eNotApplicable;
}

}  // namespace

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    return offsetCurve(this, offsetDist, offsetCurves);
}

// The normal may point either way along the curve's own but not be tilted from it; a tilted one is
// eNotApplicable. For a curve with normal +Z, asking with -Z and distance 2 offsets by -2.
Acad::ErrorStatus AcDbCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                             AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcGeVector3d own;
    if (!planeNormal(this, own)) return Acad::eNotApplicable;
    if (!normal.isParallelTo(own)) return Acad::eNotApplicable;
    // Seen from the other side, right and left swap.
    return offsetCurve(this, normal.isCodirectionalTo(own) ? offsetDist : -offsetDist, offsetCurves);
}

// The order of the parameters does not matter for classes that go through cuts, which sorts them.
// With no usable cut an open line or arc comes back as one whole copy, while a circle or full
// ellipse is refused.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    return splitCurve(this, params, curveSegments);
}

// Turns each point into a parameter, then splits as the parameter form does. One point that is too
// far off or has no parameter refuses the whole call before any piece is made.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray params;
    for (const AcGePoint3d& p : points) {
        AcGePoint3d on;
        double t = 0;
        // A point near the curve splits at its foot (callers pass points found to 1e-3 or so).
        if (getClosestPointTo(p, on) != Acad::eOk || on.distanceTo(p) > 1e-3 || getParamAtPoint(on, t) != Acad::eOk)
            return Acad::eInvalidInput;
        params.append(t);
    }
    return splitCurve(this, params, curveSegments);
}
