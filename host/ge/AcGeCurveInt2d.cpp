/*
 * Finds where two bulged segments meet, and builds on that to intersect two polylines or a
 * polyline with itself. The segment routine gathers candidate points from the unbounded supporting
 * lines or circles, then keeps those that lie on both supports and inside both parameter ranges.
 * The polyline routines put tolerance-grown segment boxes in a grid, run the segment routine on
 * the pairs the grid returns, and sort the hits along the first curve. Where near-equal hits are
 * merged, that comes after the sort, because the merge keeps the earliest one.
 */
#include "ge/AcGeCurveInt2d.h"

#include "ge/internal/AcGeSegGrid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

bool finite(const AcGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A point of the supporting geometry lies on the segment (or its permitted extension).
bool accepts(const AcGeBulgeSeg2d& s, const AcGeSegExtend& e, double t, double tol)
{
    const double len = std::max(s.length(), 1e-300);
    // The tolerance is a distance and t is a fraction of the length, so it is converted: with tol
    // 0.01 and length 10, t may run from -0.001 to 1.001.
    const double eps = tol / len;
    if (s.isArc() && (e.atStart || e.atEnd)) return true;  // an extended arc is its full circle
    if (t < -eps && !e.atStart) return false;
    if (t > 1 + eps && !e.atEnd) return false;
    return true;
}

void candidatesLineLine(const AcGeBulgeSeg2d& a, const AcGeBulgeSeg2d& b, double tol, std::vector<AcGePoint2d>& pts)
{
    const AcGeVector2d u = a.p1 - a.p0, v = b.p1 - b.p0, w = b.p0 - a.p0;
    const double den = u.crossProduct(v);
    const double lu = u.length(), lv = v.length();
    // The cross product is lu * lv times the sine of the angle, so this limits the sine alone,
    // whatever the segments' lengths.
    if (std::fabs(den) <= 1e-14 * lu * lv) {
        // Parallel: an overlap when collinear, reported by its ends.
        if (std::fabs(u.crossProduct(w)) / lu > tol) return;
        // All four ends go in, also those outside the overlap; the range tests in
        // acgeIntersectSegs drop them. For 0..10 and 5..15 on one line, 5 and 10 remain.
        pts.insert(pts.end(), {a.p0, a.p1, b.p0, b.p1});
        return;
    }
    // Crossing a.p0 + u * s = b.p0 + v * t with v removes t. With u = (10, 0), v = (0, 4) and w =
    // (3, -2), s is 12 / 40 = 0.3. It is not clamped, since an extension may allow values outside
    // [0, 1].
    const double s = w.crossProduct(v) / den;
    pts.push_back(a.p0 + u * s);
}

void candidatesLineCircle(const AcGeBulgeSeg2d& line, const AcGePoint2d& c, double r, double tol,
                          std::vector<AcGePoint2d>& pts)
{
    const AcGeVector2d u = line.p1 - line.p0;
    const double lu = u.length();
    const AcGeVector2d dir = u / lu;
    const AcGeVector2d w = c - line.p0;
    const double along = w.dotProduct(dir);
    const double h = dir.crossProduct(w);  // signed distance of the centre from the line
    if (std::fabs(h) > r + tol) return;
    const AcGePoint2d foot = line.p0 + dir * along;
    const double q = r * r - h * h;
    // A line that touches the circle, or passes it by no more than tol, gives the foot of the
    // perpendicular as its single point. Otherwise the points lie on either side of the foot: r =
    // 5 and h = 3 give half = 4.
    if (q <= 0) {
        pts.push_back(foot);
        return;
    }
    const double half = std::sqrt(q);
    pts.push_back(foot - dir * half);
    pts.push_back(foot + dir * half);
}

void candidatesCircleCircle(const AcGePoint2d& c1, double r1, const AcGePoint2d& c2, double r2, double tol,
                            const AcGeBulgeSeg2d& a, const AcGeBulgeSeg2d& b, std::vector<AcGePoint2d>& pts)
{
    const AcGeVector2d d = c2 - c1;
    const double dist = d.length();
    if (dist <= tol) {
        // Concentric: an overlap when the radii agree, reported by the arcs' ends.
        if (std::fabs(r1 - r2) <= tol) pts.insert(pts.end(), {a.p0, a.p1, b.p0, b.p1});
        return;
    }
    // The circles are too far apart, or one lies inside the other without touching it.
    if (dist > r1 + r2 + tol || dist < std::fabs(r1 - r2) - tol) return;
    // Signed distance from c1 to the chord the circles share, negative when the chord lies behind
    // c1. Radii 5 and 5 at distance 6 give along = 3, and h = 4 below.
    const double along = (dist * dist + r1 * r1 - r2 * r2) / (2 * dist);
    const AcGeVector2d ux = d / dist;
    const AcGePoint2d base = c1 + ux * along;
    const double q = r1 * r1 - along * along;
    // At a tangency, rounding or a gap within tol can make q negative, so one point is given
    // instead of taking the root.
    if (q <= 0) {
        pts.push_back(base);
        return;
    }
    const double h = std::sqrt(q);
    pts.push_back(base + ux.perpVector() * h);
    pts.push_back(base - ux.perpVector() * h);
}

// The point on the supporting geometry of s nearest to p: overlap ends and tangencies are snapped so
// the parameter test sees them on both operands.
double onSupportDistance(const AcGeBulgeSeg2d& s, const AcGePoint2d& p)
{
    // Both branches measure to the unbounded line or full circle, so a point far past an end can
    // still give 0; the ends are left to accepts().
    if (!s.isArc()) {
        const AcGeVector2d u = s.p1 - s.p0;
        return std::fabs(u.crossProduct(p - s.p0)) / u.length();
    }
    return std::fabs(p.distanceTo(s.center()) - s.radius());
}

}  // namespace

// New hits are appended and compared with those already in the list, so a caller wanting only this
// pair must clear it first, as the polyline routines do.
void acgeIntersectSegs(const AcGeBulgeSeg2d& a0, const AcGeSegExtend& ea, const AcGeBulgeSeg2d& b0,
                       const AcGeSegExtend& eb, double tol, std::vector<AcGeSegHit>& hits)
{
    if (!finite(a0.p0) || !finite(a0.p1) || !finite(b0.p0) || !finite(b0.p1)) return;
    // The candidate functions divide by a segment's length, so segments without one must be gone
    // by here.
    if (a0.isDegenerate(tol) || b0.isDegenerate(tol)) return;
    // Work relative to a's start so large coordinates keep their digits.
    const AcGeVector2d o = a0.p0.asVector();
    const AcGeBulgeSeg2d a(a0.p0 - o, a0.p1 - o, a0.bulge), b(b0.p0 - o, b0.p1 - o, b0.bulge);
    std::vector<AcGePoint2d> pts;
    // A mixed pair hands over its straight segment as the line, whichever operand it is. Only
    // points come back, so no parameters need swapping.
    if (!a.isArc() && !b.isArc())
        candidatesLineLine(a, b, tol, pts);
    else if (!a.isArc())
        candidatesLineCircle(a, b.center(), b.radius(), tol, pts);
    else if (!b.isArc())
        candidatesLineCircle(b, a.center(), a.radius(), tol, pts);
    else
        candidatesCircleCircle(a.center(), a.radius(), b.center(), b.radius(), tol, a, b, pts);

    for (const AcGePoint2d& p : pts) {
        if (onSupportDistance(a, p) > tol || onSupportDistance(b, p) > tol) continue;
        // paramOf() expects a point on the support, hence the distance test before it.
        const double ta = a.paramOf(p), tb = b.paramOf(p);
        if (!accepts(a, ea, ta, tol) || !accepts(b, eb, tb, tol)) continue;
        bool dup = false;
        // Stored hits are in the caller's coordinates, so o is added back before comparing.
        // Overlaps need this check: a shared end is a candidate from both segments.
        for (const AcGeSegHit& h : hits)
            if (h.point.distanceTo(p + o) <= tol) dup = true;
        if (dup) continue;
        AcGeSegHit hit;
        hit.point = p + o;
        hit.tA = ta;
        hit.tB = tb;
        hits.push_back(hit);
    }
}

namespace {

// The box covers the segment without its extension, which is why extended segments bypass the
// grid.
AcGeSegGrid::Box segBox(const AcGeBulgeSeg2d& s)
{
    AcGeSegGrid::Box b;
    s.getExtents(b.lo, b.hi);
    return b;
}

AcGeSegExtend extendOf(const AcGeBulgePolyline& pl, bool extend, int i)
{
    AcGeSegExtend e;
    if (!extend || pl.closed) return e;
    // Only the outer ends are free to extend; a polyline of one segment gets both flags.
    e.atStart = i == 0;
    e.atEnd = i == pl.numSegs() - 1;
    return e;
}

// Keeps the first of the hits that lie within tol of each other; hits arrive sorted along A.
void dedupe(std::vector<AcGePolylineHit>& hits, double tol)
{
    // Cells are wider than tol, so two points within tol are in the same cell or in neighbouring
    // ones, and the 3 by 3 search below finds them.
    const double q = std::max(tol * 4, 1e-300);
    std::map<std::pair<long long, long long>, std::vector<int>> cells;
    std::vector<AcGePolylineHit> kept;
    for (const AcGePolylineHit& h : hits) {
        const long long cx = static_cast<long long>(std::floor(h.point.x / q));
        const long long cy = static_cast<long long>(std::floor(h.point.y / q));
        bool dup = false;
        for (long long dx = -1; dx <= 1 && !dup; ++dx)
            for (long long dy = -1; dy <= 1 && !dup; ++dy) {
                auto it = cells.find({cx + dx, cy + dy});
                if (it == cells.end()) continue;
                for (int k : it->second)
                    if (kept[k].point.distanceTo(h.point) <= tol) dup = true;
            }
        if (dup) continue;
        // Only kept hits enter the cells, so a chain does not swallow itself: with tol 1, hits at
        // 0, 0.8 and 1.6 leave 0 and 1.6.
        cells[{cx, cy}].push_back(static_cast<int>(kept.size()));
        kept.push_back(h);
    }
    hits.swap(kept);
}

void sortAlongA(std::vector<AcGePolylineHit>& hits)
{
    // Index plus parameter is one running key: segment 2 at 0.25 sorts as 2.25. The end of segment
    // 1 and the start of segment 2 both give 2, and a backward extension of segment 0 is negative.
    std::sort(hits.begin(), hits.end(),
              [](const AcGePolylineHit& x, const AcGePolylineHit& y) { return x.segA + x.tA < y.segA + y.tA; });
}

}  // namespace

bool acgeIntersectPolylines(const AcGeBulgePolyline& a, bool extendA, const AcGeBulgePolyline& b, bool extendB,
                            double tol, std::vector<AcGePolylineHit>& hits)
{
    hits.clear();
    if (!a.isValid() || !b.isValid()) return false;
    const int na = a.numSegs(), nb = b.numSegs();
    std::vector<AcGeSegGrid::Box> boxesB(nb);
    // Growing B's boxes by tol is enough to catch near touches, so A's boxes are queried as they
    // are.
    for (int j = 0; j < nb; ++j) boxesB[j] = AcGeSegGrid::grow(segBox(b.seg(j)), tol);
    const AcGeSegGrid grid(boxesB);

    std::vector<AcGeSegHit> local;
    auto test = [&](int i, int j) {
        local.clear();
        acgeIntersectSegs(a.seg(i), extendOf(a, extendA, i), b.seg(j), extendOf(b, extendB, j), tol, local);
        for (const AcGeSegHit& h : local) {
            hits.push_back(acgePolylineHit(h, i, j));
        }
    };
    // Extended end segments reach anywhere, so they meet every segment of the other curve.
    auto extended = [](const AcGeBulgePolyline& pl, bool ext, int i) {
        return ext && !pl.closed && (i == 0 || i == pl.numSegs() - 1);
    };
    // With one segment, 0 and nb - 1 are the same index; it is listed once, or its pairs would be
    // tested twice.
    std::vector<int> extendedB;
    for (int j : {0, nb - 1})
        if (extended(b, extendB, j) && (extendedB.empty() || extendedB[0] != j)) extendedB.push_back(j);
    std::vector<int> near;
    for (int i = 0; i < na; ++i) {
        if (extended(a, extendA, i)) {
            for (int j = 0; j < nb; ++j) test(i, j);
            continue;
        }
        grid.query(segBox(a.seg(i)), near);
        std::sort(near.begin(), near.end());
        // B's extended segments are left out here because the next loop tests them against this
        // segment whatever the grid returned.
        for (int j : near)
            if (!extended(b, extendB, j)) test(i, j);
        for (int j : extendedB) test(i, j);
    }
    sortAlongA(hits);
    dedupe(hits, tol);
    return true;
}

namespace {

// The crossings of segments i < j of a polyline, but not the vertex adjacent segments share.
void crossingsOfPair(const AcGeBulgePolyline& pl, int i, int j, double tol, std::vector<AcGeSegHit>& local,
                     std::vector<AcGePolylineHit>& hits)
{
    const AcGeBulgeSeg2d si = pl.seg(i), sj = pl.seg(j);
    if (si.isDegenerate(tol) || sj.isDegenerate(tol)) return;
    local.clear();
    const AcGeSegExtend none;
    acgeIntersectSegs(si, none, sj, none, tol, local);
    // Neighbours share the end of segment i, while the closing segment shares the start of segment
    // 0. In a closed polyline of two segments both hold, so both vertices are dropped. Another
    // crossing of two adjacent arcs is still reported.
    const bool nextTo = j == i + 1;
    const bool wrapTo = pl.closed && i == 0 && j == pl.numSegs() - 1;
    for (const AcGeSegHit& h : local) {
        if (nextTo && h.point.distanceTo(si.p1) <= tol) continue;
        if (wrapTo && h.point.distanceTo(si.p0) <= tol) continue;
        hits.push_back(acgePolylineHit(h, i, j));
    }
}

}  // namespace

bool acgeSelfIntersections(const AcGeBulgePolyline& pl, double tol, std::vector<AcGePolylineHit>& hits,
                           bool onePerPoint)
{
    hits.clear();
    if (!pl.isValid()) return false;
    const int n = pl.numSegs();
    std::vector<AcGeSegGrid::Box> boxes(n);
    for (int j = 0; j < n; ++j) boxes[j] = AcGeSegGrid::grow(segBox(pl.seg(j)), tol);
    const AcGeSegGrid grid(boxes);
    std::vector<int> near;
    std::vector<AcGeSegHit> local;
    for (int i = 0; i < n; ++i) {
        if (pl.seg(i).isDegenerate(tol)) continue;
        grid.query(boxes[i], near);
        std::sort(near.begin(), near.end());
        // Taking only j > i skips the segment itself and handles a pair from one side, so segA <
        // segB in the hits.
        for (int j : near)
            if (j > i) crossingsOfPair(pl, i, j, tol, local, hits);
    }
    sortAlongA(hits);
    // Without the merge, three segments through one point give three hits, one per pair.
    if (onePerPoint) dedupe(hits, tol);
    return true;
}

bool acgeSelfIntersectionsOfParts(const AcGeBulgePolyline& pl, const std::vector<AcGeSegPart>& parts, double tol,
                                  std::vector<AcGePolylineHit>& hits)
{
    hits.clear();
    if (!pl.isValid()) return false;
    std::vector<AcGeSegGrid::Box> boxes(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        const AcGeSegPart& part = parts[k];
        const AcGeBulgeSeg2d piece = pl.seg(part.seg).sub(part.t0, part.t1);
        AcGeSegGrid::Box b = segBox(piece);
        // The piece's ends are folded in, so the box holds them whatever getExtents() gives.
        for (const AcGePoint2d& p : {piece.p0, piece.p1}) {
            b.lo.set(std::min(b.lo.x, p.x), std::min(b.lo.y, p.y));
            b.hi.set(std::max(b.hi.x, p.x), std::max(b.hi.y, p.y));
        }
        boxes[k] = AcGeSegGrid::grow(b, part.pad + tol);
    }
    const AcGeSegGrid grid(boxes);
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> near;
    for (size_t k = 0; k < parts.size(); ++k) {
        grid.query(boxes[k], near);
        for (int m : near) {
            // Boxes belong to parts but the pairs are of segments; i < j drops parts of the same
            // segment and the mirrored pair.
            const int i = parts[k].seg, j = parts[m].seg;
            if (i < j) pairs.emplace_back(i, j);
        }
    }
    // Segments with several meeting parts are listed repeatedly. unique() removes only adjacent
    // repeats, so the sort comes first.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    std::vector<AcGeSegHit> local;
    for (const auto& [i, j] : pairs) crossingsOfPair(pl, i, j, tol, local, hits);
    sortAlongA(hits);
    return true;
}
