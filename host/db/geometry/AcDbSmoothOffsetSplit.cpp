#include "db/geometry/AcDbSmoothOffsetSplit.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeOffset2d.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ---- Offsets ------------------------------------------------------------------------------------

// The arc through a, m and b as a bulge from a to b (0 when the three are in line).
double bulgeThrough(const AcGePoint2d& a, const AcGePoint2d& m, const AcGePoint2d& b)
{
    const AcGeVector2d u = a - m, v = b - m;
    const double angleAtM = std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y);
    const AcGeVector2d chord = b - a, toM = m - a;
    // A counter-clockwise arc has its middle to the right of its chord.
    const double side = chord.x * toM.y - chord.y * toM.x < 0 ? 1.0 : -1.0;
    return side * std::tan((AcGe::kPi - angleAtM) / 2);
}

struct PlanarSampler {
    const AcDbCurve* cv;
    AcGeMatrix3d toPlane;
    double z = 0;
    bool at(double t, AcGePoint2d& p) const
    {
        AcGePoint3d w;
        if (cv->getPointAtParam(t, w) != Acad::eOk) return false;
        const AcGePoint3d q = toPlane * w;
        p.set(q.x, q.y);
        return std::isfinite(q.x) && std::isfinite(q.y);
    }
};

// n arcs, each through the curve's points at the start, middle and end of its parameter span; the
// largest gap to the curve at the quarter points goes to `error`.
bool arcChain(const PlanarSampler& s, double t0, double t1, int n, bool closed, AcGeBulgePolyline& out, double& error)
{
    out = AcGeBulgePolyline();
    out.closed = closed;
    error = 0;
    const double h = (t1 - t0) / n;
    AcGePoint2d a, m, b, q1, q3;
    if (!s.at(t0, a)) return false;
    for (int i = 0; i < n; ++i) {
        const double u = t0 + i * h;
        if (!s.at(u + h / 2, m) || !s.at(i + 1 == n ? t1 : u + h, b) || !s.at(u + h / 4, q1) ||
            !s.at(u + 3 * h / 4, q3))
            return false;
        const AcGeBulgeSeg2d seg(a, b, bulgeThrough(a, m, b));
        error = std::max({error, seg.distanceTo(q1), seg.distanceTo(q3)});
        out.append(a, seg.bulge);
        a = b;
    }
    if (!closed) out.append(a);
    return true;
}

}  // namespace

Acad::ErrorStatus acdbOffsetSmoothCurve(const AcDbCurve* cv, const AcGeVector3d& normal, double dist,
                                        AcDbVoidPtrArray& out)
{
    double t0 = 0, t1 = 0;
    if (cv->getStartParam(t0) != Acad::eOk || cv->getEndParam(t1) != Acad::eOk) return Acad::eNotApplicable;
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 > t0)) return Acad::eDegenerateGeometry;
    AcDbExtents ext;
    if (cv->getGeomExtents(ext) != Acad::eOk) return Acad::eDegenerateGeometry;
    const double size = (ext.maxPoint() - ext.minPoint()).length();
    if (!std::isfinite(size)) return Acad::eInvalidInput;
    if (size <= 1e-12) return Acad::eDegenerateGeometry;
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    PlanarSampler s{cv, toWorld.inverse()};
    AcGePoint3d start;
    cv->getStartPoint(start);
    s.z = (s.toPlane * start).z;
    const double tol = 1e-6 * std::max(1.0, size);
    // Arcs through three points follow a smooth curve ever closer as the spans shrink; a span count
    // is doubled until the chain keeps within the tolerance.
    int n = AcDbSpline::cast(cv) ? 64 : 32;
    AcGeBulgePolyline chain;
    double error = 0;
    for (;; n *= 2) {
        if (!arcChain(s, t0, t1, n, cv->isClosed(), chain, error)) return Acad::eInvalidInput;
        if (error <= tol || n >= (1 << 14)) break;
    }
    std::vector<AcGeBulgePolyline> pieces;
    switch (acgeOffsetPolyline(chain, dist, pieces)) {
        case AcGeOffsetStatus::kOk: break;
        case AcGeOffsetStatus::kInvalidInput: return Acad::eInvalidInput;
        case AcGeOffsetStatus::kDegenerate: return Acad::eDegenerateGeometry;
    }
    for (const AcGeBulgePolyline& g : pieces) {
        AcDbPolyline* pl = new AcDbPolyline();
        pl->setPropertiesFrom(cv);
        for (int i = 0; i < g.numVerts(); ++i) pl->addVertexAt(i, g.points[i], g.bulgeAt(i));
        pl->setClosed(g.closed);
        pl->setNormal(normal);
        pl->setElevation(s.z);
        out.append(pl);
    }
    return Acad::eOk;
}

// ---- Spline splits ------------------------------------------------------------------------------

namespace {

// A spline in homogeneous form (x w, y w, z w, w), where inserting a knot is exact.
struct Nurbs {
    int p = 3;
    std::vector<double> U;
    std::vector<std::array<double, 4>> P;

    // Boehm's insertion of u once.
    void insert(double u)
    {
        const int n = int(P.size()) - 1;
        int k = p;
        while (k < n && U[k + 1] <= u) ++k;
        std::vector<std::array<double, 4>> Q(P.size() + 1);
        for (int i = 0; i <= n + 1; ++i) {
            if (i <= k - p)
                Q[i] = P[i];
            else if (i > k)
                Q[i] = P[i - 1];
            else {
                const double den = U[i + p] - U[i];
                const double a = den > 0 ? (u - U[i]) / den : 0.0;
                for (int c = 0; c < 4; ++c) Q[i][c] = a * P[i][c] + (1 - a) * P[i - 1][c];
            }
        }
        P.swap(Q);
        U.insert(U.begin() + k + 1, u);
    }
    void insertTo(double u, int multiplicity)
    {
        const int have = int(std::count(U.begin(), U.end(), u));
        for (int i = have; i < multiplicity; ++i) insert(u);
    }
    // The part between two knots already of multiplicity p or more.
    Nurbs piece(double a, double b) const
    {
        Nurbs r;
        r.p = p;
        const int ka = int(std::upper_bound(U.begin(), U.end(), a) - U.begin()) - 1;
        const int ib = int(std::lower_bound(U.begin(), U.end(), b) - U.begin());
        r.U.assign(size_t(p + 1), a);
        for (int i = ka + 1; i < ib; ++i) r.U.push_back(U[i]);
        r.U.insert(r.U.end(), size_t(p + 1), b);
        r.P.assign(P.begin() + (ka - p), P.begin() + ib);
        return r;
    }
    // This piece followed by `next`, which starts where this one ends; next's knots are shifted on.
    void join(Nurbs next)
    {
        const double shift = U.back() - next.U.front();
        const double scale = next.P.front()[3] > 0 ? P.back()[3] / next.P.front()[3] : 1.0;
        U.pop_back();  // the joint keeps multiplicity p
        for (size_t i = size_t(p + 1); i < next.U.size(); ++i) U.push_back(next.U[i] + shift);
        for (size_t i = 1; i < next.P.size(); ++i) {
            std::array<double, 4> q = next.P[i];
            for (double& c : q) c *= scale;
            P.push_back(q);
        }
    }
};

}  // namespace

Acad::ErrorStatus acdbSplitSpline(const AcDbSpline* sp, const std::vector<double>& cuts, AcDbVoidPtrArray& out)
{
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray ctl;
    AcGeDoubleArray knots, weights;
    double ctlTol = 0, knotTol = 0;
    if (sp->isNull() ||
        sp->getNurbsData(degree, rational, closed, periodic, ctl, knots, weights, ctlTol, knotTol) != Acad::eOk)
        return Acad::eDegenerateGeometry;
    Nurbs s;
    s.p = degree;
    s.U.assign(knots.begin(), knots.end());
    for (int i = 0; i < ctl.length(); ++i) {
        const double w = rational && i < weights.length() ? weights[i] : 1.0;
        s.P.push_back({ctl[i].x * w, ctl[i].y * w, ctl[i].z * w, w});
    }
    const double t0 = s.U[size_t(degree)], t1 = s.U[size_t(ctl.length())];
    std::vector<double> at{t0};
    for (double c : cuts) {
        // A cut on an existing knot (within the knot tolerance) splits there exactly.
        double u = c;
        for (double k : s.U)
            if (std::fabs(k - c) <= std::max(knotTol, 1e-12 * std::max(1.0, std::fabs(t1 - t0)))) u = k;
        if (u > at.back() && u < t1) at.push_back(u);
    }
    at.push_back(t1);
    for (double u : at) s.insertTo(u, degree);
    std::vector<Nurbs> parts;
    for (size_t k = 0; k + 1 < at.size(); ++k) parts.push_back(s.piece(at[k], at[k + 1]));
    if (sp->isClosed() && parts.size() > 1) {
        // A closed spline opens at the cuts only: the last part runs on into the first.
        parts.back().join(parts.front());
        parts.erase(parts.begin());
    }
    for (const Nurbs& part : parts) {
        AcGePoint3dArray pts;
        AcGeDoubleArray ws;
        for (const auto& q : part.P) {
            pts.append(AcGePoint3d(q[0] / q[3], q[1] / q[3], q[2] / q[3]));
            if (rational) ws.append(q[3]);
        }
        AcGeDoubleArray ks;
        for (double k : part.U) ks.append(k);
        AcDbSpline* made = new AcDbSpline(degree, rational, false, false, pts, ks, ws, ctlTol, knotTol);
        made->setPropertiesFrom(sp);
        out.append(made);
    }
    return Acad::eOk;
}
