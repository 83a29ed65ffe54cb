#include "db/geometry/AcDbIntersect.h"

#include "db/AcDbCurve.h"
#include "db/geometry/AcDbCurveChains.h"
#include "ge/AcGeCurveInt2d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>

namespace {

double heightAt(const AcDbCurveChain& c, int seg, double t)
{
    const int n = static_cast<int>(c.z.size());
    const double z0 = c.z[seg], z1 = c.z[(seg + 1) % n];
    return z0 + (z1 - z0) * t;
}

double span(const std::vector<AcDbCurveChain>& chains)
{
    double lo = 0, hi = 0;
    bool first = true;
    for (const AcDbCurveChain& c : chains) {
        AcGePoint2d a, b;
        c.plan.getExtents(a, b);
        if (first) {
            lo = std::min(a.x, a.y);
            hi = std::max(b.x, b.y);
            first = false;
        }
        lo = std::min({lo, a.x, a.y});
        hi = std::max({hi, b.x, b.y});
    }
    return hi - lo;
}

AcGeSegExtend segExtend(const AcDbCurveChain& c, bool extend, int seg)
{
    AcGeSegExtend e;
    const int last = c.plan.numSegs() - 1;
    e.atStart = seg == 0 && (c.alwaysStart || (extend && c.extendable));
    e.atEnd = seg == last && (c.alwaysEnd || (extend && c.extendable));
    return e;
}

// Both chains extend alike at both ends: the polyline routine with its grid applies; a ray (one
// extended end) goes segment by segment, which is cheap as a ray is one segment.
void intersectChains(const AcDbCurveChain& a, bool extA, const AcDbCurveChain& b, bool extB, double tol,
                     std::vector<AcGePolylineHit>& hits)
{
    const bool symmetric = a.alwaysStart == a.alwaysEnd && b.alwaysStart == b.alwaysEnd;
    if (symmetric) {
        acgeIntersectPolylines(a.plan, a.alwaysEnd || (extA && a.extendable), b.plan,
                               b.alwaysEnd || (extB && b.extendable), tol, hits);
        return;
    }
    hits.clear();
    std::vector<AcGeSegHit> local;
    for (int i = 0; i < a.plan.numSegs(); ++i)
        for (int j = 0; j < b.plan.numSegs(); ++j) {
            local.clear();
            acgeIntersectSegs(a.plan.seg(i), segExtend(a, extA, i), b.plan.seg(j), segExtend(b, extB, j), tol, local);
            for (const AcGeSegHit& h : local) {
                hits.push_back(acgePolylineHit(h, i, j));
            }
        }
}

// A crossing found on straight spans standing in for a curve moves onto the true curves: projected
// onto each in turn until it stays put.
AcGePoint3d refine(const AcDbEntity* a, const AcDbEntity* b, const AcGePoint3d& start, const AcGeVector3d* along,
                   double tol)
{
    const AcDbCurve* ca = AcDbCurve::cast(a);
    const AcDbCurve* cb = AcDbCurve::cast(b);
    if (!ca || !cb) return start;
    AcGePoint3d p = start;
    for (int k = 0; k < 50; ++k) {
        AcGePoint3d qa, qb;
        const Acad::ErrorStatus ea =
            along ? ca->getClosestPointTo(p, *along, qa, true) : ca->getClosestPointTo(p, qa, true);
        if (ea != Acad::eOk) return start;
        const Acad::ErrorStatus eb =
            along ? cb->getClosestPointTo(qa, *along, qb, true) : cb->getClosestPointTo(qa, qb, true);
        if (eb != Acad::eOk) return start;
        const bool settled = qb.distanceTo(p) <= tol;
        p = qb;
        if (settled) break;
    }
    // Keep a's height where the answer is projected.
    if (along) {
        AcGePoint3d qa;
        if (ca->getClosestPointTo(p, *along, qa, true) == Acad::eOk) p = qa;
    }
    return p.distanceTo(start) <= tol * 1e9 / 64 ? p : start;
}

}  // namespace

Acad::ErrorStatus acdbIntersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect mode,
                                        const AcGeVector3d* projectionNormal, AcGePoint3dArray& points)
{
    if (!a || !b) return Acad::eNullEntityPointer;
    // A projection along any direction is the plan projection of the scene turned so that the
    // direction points up; a plan direction needs no turn.
    AcGeMatrix3d turn, back;
    bool turned = false;
    if (projectionNormal) {
        const AcGeVector3d& n = *projectionNormal;
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) || n.isZeroLength())
            return Acad::eInvalidInput;
        turned = !(std::fabs(n.x) <= 1e-12 * std::fabs(n.z) && std::fabs(n.y) <= 1e-12 * std::fabs(n.z));
        if (turned) {
            back = AcGeMatrix3d::planeToWorld(n.normal());
            turn = back.inverse();
        }
    }
    std::vector<AcDbCurveChain> ca, cb;
    if (!acdbCurveChains(a, ca, turned ? &turn : nullptr) || !acdbCurveChains(b, cb, turned ? &turn : nullptr))
        return Acad::eDegenerateGeometry;
    const bool extA = mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth;
    const bool extB = mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth;
    std::vector<AcDbCurveChain> both = ca;
    both.insert(both.end(), cb.begin(), cb.end());
    const double tol = 1e-9 * std::max(1.0, span(both));
    AcGePoint3dArray found;
    std::vector<AcGePolylineHit> hits;
    for (const AcDbCurveChain& x : ca)
        for (const AcDbCurveChain& y : cb) {
            intersectChains(x, extA, y, extB, tol, hits);
            for (const AcGePolylineHit& h : hits) {
                const double za = heightAt(x, h.segA, h.tA), zb = heightAt(y, h.segB, h.tB);
                if (!projectionNormal && std::fabs(za - zb) > 1e-6 * std::max({1.0, std::fabs(za), std::fabs(zb)}))
                    continue;
                AcGePoint3d p(h.point.x, h.point.y, za);
                if (turned) p = back * p;
                if (x.approximate || y.approximate) p = refine(a, b, p, projectionNormal, tol);
                found.append(p);
            }
        }
    // One point where several chains meet (a polyline's vertex on a drawn entity's corner...), by
    // x order so long answers stay cheap; the first in a's order stays.
    std::vector<int> order(found.length());
    for (int i = 0; i < found.length(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int i, int j) { return found[i].x < found[j].x; });
    std::vector<bool> drop(found.length(), false);
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size() && found[order[j]].x - found[order[i]].x <= tol; ++j)
            if (!drop[order[i]] && found[order[i]].distanceTo(found[order[j]]) <= tol)
                drop[std::max(order[i], order[j])] = true;
    for (int i = 0; i < found.length(); ++i)
        if (!drop[i]) points.append(found[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    return acdbIntersectEntities(this, ent, intType, nullptr, points);
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    const AcGeVector3d n = projPlane.normal();
    return acdbIntersectEntities(this, ent, intType, &n, points);
}
