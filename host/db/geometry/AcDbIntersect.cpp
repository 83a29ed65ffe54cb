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

// The chains of one operand, and the kept plan chain they are when they are one.
struct Operand {
    std::shared_ptr<const hostdb::curve::PlanChain> kept;
    std::vector<AcDbCurveChain> made;
    const std::vector<AcDbCurveChain>& chains() const { return kept ? kept->chains : made; }
};

double span(const Operand& x, const Operand& y)
{
    double lo = 0, hi = 0;
    bool first = true;
    for (const Operand* o : {&x, &y})
        for (const AcDbCurveChain& c : o->chains()) {
            AcGePoint2d a, b;
            if (o->kept) {
                a = o->kept->lo;
                b = o->kept->hi;
            } else {
                c.plan.getExtents(a, b);
            }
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

// The segments of a kept chain that segment i of the other chain can meet, in order: those the tree finds,
// and the end segments when they extend.
void segmentsMet(const hostdb::curve::PlanChain& kept, bool extKept, const AcDbCurveChain& other, bool extOther, int i,
                 double tol, std::vector<int>& out)
{
    const AcGeSegExtend e = segExtend(other, extOther, i);
    kept.tree.segmentsMeeting(other.plan.seg(i), e.atStart, e.atEnd, tol, out);
    const AcDbCurveChain& c = kept.chains.front();
    const int last = c.plan.numSegs() - 1;
    const AcGeSegExtend first = segExtend(c, extKept, 0), end = segExtend(c, extKept, last);
    if (first.atStart || first.atEnd) out.push_back(0);
    if (end.atStart || end.atEnd) out.push_back(last);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Both chains extend alike at both ends: the polyline routine with its grid applies; a ray (one
// extended end) goes segment by segment, which is cheap as a ray is one segment (and over a kept long chain
// only the segments its tree finds near the ray are looked at, in the same order).
void intersectChains(const AcDbCurveChain& a, bool extA, const hostdb::curve::PlanChain* keptA, const AcDbCurveChain& b,
                     bool extB, const hostdb::curve::PlanChain* keptB, double tol, std::vector<AcGePolylineHit>& hits)
{
    const bool symmetric = a.alwaysStart == a.alwaysEnd && b.alwaysStart == b.alwaysEnd;
    if (symmetric) {
        acgeIntersectPolylines(a.plan, a.alwaysEnd || (extA && a.extendable), b.plan,
                               b.alwaysEnd || (extB && b.extendable), tol, hits);
        return;
    }
    hits.clear();
    std::vector<AcGeSegHit> local;
    auto pair = [&](int i, int j) {
        local.clear();
        acgeIntersectSegs(a.plan.seg(i), segExtend(a, extA, i), b.plan.seg(j), segExtend(b, extB, j), tol, local);
        for (const AcGeSegHit& h : local) hits.push_back(acgePolylineHit(h, i, j));
    };
    std::vector<int> near;
    if (keptB && !keptA) {
        for (int i = 0; i < a.plan.numSegs(); ++i) {
            segmentsMet(*keptB, extB, a, extA, i, tol, near);
            for (int j : near) pair(i, j);
        }
        return;
    }
    if (keptA && !keptB && b.plan.numSegs() == 1) {
        segmentsMet(*keptA, extA, b, extB, 0, tol, near);
        for (int i : near) pair(i, 0);
        return;
    }
    for (int i = 0; i < a.plan.numSegs(); ++i)
        for (int j = 0; j < b.plan.numSegs(); ++j) pair(i, j);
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
    Operand oa, ob;
    for (auto [ent, o] : {std::pair{a, &oa}, std::pair{b, &ob}}) {
        o->kept = acdbKeptPlanChain(ent, turned ? &turn : nullptr);
        if (!o->kept && !acdbCurveChains(ent, o->made, turned ? &turn : nullptr)) return Acad::eDegenerateGeometry;
    }
    const std::vector<AcDbCurveChain>&ca = oa.chains(), &cb = ob.chains();
    const bool extA = mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth;
    const bool extB = mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth;
    const double tol = 1e-9 * std::max(1.0, span(oa, ob));
    AcGePoint3dArray found;
    std::vector<AcGePolylineHit> hits;
    for (const AcDbCurveChain& x : ca)
        for (const AcDbCurveChain& y : cb) {
            intersectChains(x, extA, oa.kept.get(), y, extB, ob.kept.get(), tol, hits);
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
