// getOrthoProjectedCurve and getProjectedCurve of the host curves (the AcDbCurve defaults). A projection
// along a direction onto a plane is affine, so:
//   - lines, 3D polylines and splines project point by point (a spline through its control points,
//     weights kept);
//   - circles, arcs and ellipses become ellipses (elliptical arcs) from their projected conjugate
//     semi-axes, or circles and arcs again when their plane is parallel to the target plane;
//   - lightweight and 2D polylines keep their class: moved across when their plane is parallel to the
//     target plane, vertex by vertex into it when they have no arcs (an arc seen at a slant is no arc:
//     such a polyline answers eNotApplicable).
// A direction parallel to the plane, or non-finite input, is eInvalidInput; a curve whose projection is
// no curve (a line along the direction, a circle seen edge on) is eNotApplicable.
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/Conic.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGePlane.h"

#include <cmath>

using hostdb::curve::Conic;

namespace {

using AcGe::kPi;

bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

struct Projector {
    AcGePlane plane;
    AcGeVector3d dir;

    AcGePoint3d point(const AcGePoint3d& p) const
    {
        return p + dir * ((plane.pointOnPlane() - p).dotProduct(plane.normal()) / dir.dotProduct(plane.normal()));
    }
    AcGeVector3d vector(const AcGeVector3d& v) const
    {
        return v - dir * (v.dotProduct(plane.normal()) / dir.dotProduct(plane.normal()));
    }
};

template <typename T>
T* withProperties(T* made, const AcDbCurve* from)
{
    made->setPropertiesFrom(from);
    return made;
}

// The projection of the conic's range [t0, t1] (a full turn when `full`).
Acad::ErrorStatus projectConic(const Conic& c, double t0, double t1, bool full, const Projector& pr,
                               const AcDbCurve* from, AcDbCurve*& out)
{
    const AcGePoint3d center = pr.point(c.center);
    const AcGeVector3d f1 = pr.vector(c.major), f2 = pr.vector(c.minor);
    const AcGeVector3d across = f1.crossProduct(f2);
    const double scale = std::max(f1.length(), f2.length());
    if (!(scale > 0) || across.length() <= 1e-12 * scale * scale) return Acad::eNotApplicable;
    const AcGeVector3d n = across.normal();  // the projected curve runs counter-clockwise about n
    // Conjugate semi-axes f1, f2 to principal ones: point(t) = centre + a1 cos(t - s) + a2 sin(t - s).
    const double s = 0.5 * std::atan2(2 * f1.dotProduct(f2), f1.dotProduct(f1) - f2.dotProduct(f2));
    const AcGeVector3d a1 = f1 * std::cos(s) + f2 * std::sin(s), a2 = f2 * std::cos(s) - f1 * std::sin(s);
    const double r1 = a1.length(), r2 = a2.length();
    if (std::fabs(r1 - r2) <= 1e-12 * scale) {
        if (full) {
            out = withProperties(new AcDbCircle(center, n, r1), from);
            return Acad::eOk;
        }
        const Conic circle = Conic::circle(center, r1, n);
        const double a = circle.angleOf(center + f1 * std::cos(t0) + f2 * std::sin(t0));
        out = withProperties(new AcDbArc(center, n, r1, a, a + (t1 - t0)), from);
        return Acad::eOk;
    }
    const bool firstMajor = r1 > r2;
    const AcGeVector3d major = firstMajor ? a1 : a2;
    const double shift = firstMajor ? s : s + kPi / 2;
    AcDbEllipse* e = withProperties(new AcDbEllipse(center, n, major, std::min(r1, r2) / std::max(r1, r2)), from);
    if (!full) {
        e->setStartParam(t0 - shift);
        e->setEndParam(t1 - shift);
    }
    out = e;
    return Acad::eOk;
}

// A plane polyline's vertices (x, y in its plane, z its elevation) after projection: in the same
// plane's frame when the target is parallel to it, else in the target plane's frame.
bool projectPlanePolyline(const AcGeBulgePolyline& g, const AcGeVector3d& normal, double elevation, const Projector& pr,
                          AcGePoint3dArray& pts, AcGeVector3d& outNormal)
{
    bool bulged = false;
    for (int i = 0; i < g.numVerts(); ++i) bulged = bulged || g.bulgeAt(i) != 0.0;
    const bool parallel = normal.isParallelTo(pr.plane.normal());
    if (bulged && !parallel) return false;
    outNormal = parallel ? normal : pr.plane.normal();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    const AcGeMatrix3d toTarget = AcGeMatrix3d::planeToWorld(outNormal).inverse();
    for (const AcGePoint2d& p : g.points) pts.append(toTarget * pr.point(toWorld * AcGePoint3d(p.x, p.y, elevation)));
    return true;
}

Acad::ErrorStatus project(const AcDbCurve* cv, const Projector& pr, AcDbCurve*& out)
{
    out = nullptr;
    if (!finite(pr.plane.normal()) || !finite(pr.plane.pointOnPlane()) || !finite(pr.dir) || pr.dir.isZeroLength())
        return Acad::eInvalidInput;
    if (std::fabs(pr.dir.normal().dotProduct(pr.plane.normal())) <= 1e-12) return Acad::eInvalidInput;
    if (const AcDbLine* l = AcDbLine::cast(cv)) {
        const AcGePoint3d a = pr.point(l->startPoint()), b = pr.point(l->endPoint());
        if (!finite(a) || !finite(b)) return Acad::eInvalidInput;
        if (a.isEqualTo(b)) return Acad::eNotApplicable;
        out = withProperties(new AcDbLine(a, b), cv);
        return Acad::eOk;
    }
    if (const AcDbArc* a = AcDbArc::cast(cv)) {
        double t1 = a->endAngle();
        while (t1 <= a->startAngle()) t1 += 2 * kPi;
        return projectConic(Conic::circle(a->center(), a->radius(), a->normal()), a->startAngle(), t1, false, pr, cv,
                            out);
    }
    if (const AcDbCircle* c = AcDbCircle::cast(cv))
        return projectConic(Conic::circle(c->center(), c->radius(), c->normal()), 0, 2 * kPi, true, pr, cv, out);
    if (const AcDbEllipse* e = AcDbEllipse::cast(cv))
        return projectConic(Conic::ellipse(e->center(), e->majorAxis(), e->normal(), e->radiusRatio()), e->startParam(),
                            e->endParam(), e->isFull(), pr, cv, out);
    if (const AcDbPolyline* pl = AcDbPolyline::cast(cv)) {
        const AcGeBulgePolyline g = pl->bulgeGeometry();
        AcGePoint3dArray pts;
        AcGeVector3d n;
        if (g.numVerts() == 0) return Acad::eDegenerateGeometry;
        if (!projectPlanePolyline(g, pl->normal(), pl->elevation(), pr, pts, n)) return Acad::eNotApplicable;
        AcDbPolyline* made = withProperties(new AcDbPolyline(), cv);
        for (int i = 0; i < pts.length(); ++i) made->addVertexAt(i, AcGePoint2d(pts[i].x, pts[i].y), g.bulgeAt(i));
        made->setClosed(g.closed);
        made->setNormal(n);
        made->setElevation(pts[0].z);
        out = made;
        return Acad::eOk;
    }
    if (const AcDb2dPolyline* pl = AcDb2dPolyline::cast(cv)) {
        const AcGeBulgePolyline g = pl->bulgeGeometry();
        AcGePoint3dArray pts;
        AcGeVector3d n;
        if (g.numVerts() == 0) return Acad::eDegenerateGeometry;
        if (!projectPlanePolyline(g, pl->normal(), pl->elevation(), pr, pts, n)) return Acad::eNotApplicable;
        AcGeDoubleArray bulges;
        for (int i = 0; i < g.numVerts(); ++i) bulges.append(g.bulgeAt(i));
        AcDb2dPolyline* made =
            withProperties(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, pts[0].z, g.closed, 0.0, 0.0, &bulges), cv);
        made->setNormal(n);
        out = made;
        return Acad::eOk;
    }
    if (const AcDb3dPolyline* pl = AcDb3dPolyline::cast(cv)) {
        AcGePoint3dArray pts;
        for (const AcGePoint3d& p : pl->positions()) pts.append(pr.point(p));
        if (pts.length() == 0) return Acad::eDegenerateGeometry;
        out = withProperties(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, pl->isClosed()), cv);
        return Acad::eOk;
    }
    if (const AcDbSpline* sp = AcDbSpline::cast(cv)) {
        int degree = 0;
        Adesk::Boolean rational = false, closed = false, periodic = false;
        AcGePoint3dArray ctl;
        AcGeDoubleArray knots, weights;
        double ctlTol = 0, knotTol = 0;
        if (sp->isNull() ||
            sp->getNurbsData(degree, rational, closed, periodic, ctl, knots, weights, ctlTol, knotTol) != Acad::eOk)
            return Acad::eDegenerateGeometry;
        for (AcGePoint3d& p : ctl) p = pr.point(p);
        out = withProperties(new AcDbSpline(degree, rational, closed, periodic, ctl, knots, weights, ctlTol, knotTol),
                             cv);
        return Acad::eOk;
    }
    return Acad::eNotApplicable;
}

}  // namespace

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    return project(this, Projector{plane, plane.normal()}, projCrv);
}

Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                               AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    return project(this, Projector{plane, projDir}, projCrv);
}
