// The flat top's ear clipping. Each pass cuts the first corner, in list order, whose diagonal meets the
// boundary (the polyline through the points as they are) exactly twice with the middle of the two points
// inside the polygon. The scan below does that literally. For a simple polygon the same triangles come from
// ears kept up to date: a cut changes the tests of its two neighbours only, the boundary is searched
// through a tree over its edges, and the inside test is the angle at the diagonal's start. Where the
// literal test's ray up from the middle runs through a corner, its crossings are counted as the host counts
// them, and again after a cut across that column; where the diagonal meets the polygon's closing edge
// (missing from the boundary after the first pass) or the middle nearly touches an edge, the literal test
// decides and is made again after every cut; a cut that changes the closing edge tests every corner again.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "base/curve/PtInRegion.h"
#include "building/commands/Roofs.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGeCurveInt2d.h"

namespace {

const double kClosing = 1e-4;       // first and last point this near: the last only closes the boundary
const double kColumnMargin = 1e-9;  // the host's tolerance, relative to the drawing's span

// The corner at b is an ear when the diagonal a–c meets the boundary exactly twice and the middle of those
// two points lies inside the polygon.
bool IsEar(const std::vector<AcGePoint3d>& p, const AcGePoint3dArray& polygon, const AcGeDoubleArray& bulges,
           const AcDbPolyline& boundary, size_t a, size_t c)
{
    AcDbLine diagonal(AcGePoint3d(p[a].x, p[a].y, 0), AcGePoint3d(p[c].x, p[c].y, 0));
    AcGePoint3dArray hits;
    diagonal.intersectWith(&boundary, AcDb::kOnBothOperands, hits);
    if (hits.length() != 2) return false;
    const AcGePoint3d middle((hits[0].x + hits[1].x) / 2, (hits[0].y + hits[1].y) / 2, 0);
    int cls = -1;
    ptInArray(polygon, bulges, middle, cls);
    return cls == 1;
}

}  // namespace

void TriangulateRoofByScan(std::vector<AcGePoint3d> p, std::vector<CSjx>& triangles)
{
    while (true) {
        AcDbPolyline boundary;
        for (size_t i = 0; i < p.size(); ++i) boundary.addVertexAt(unsigned(i), AcGePoint2d(p[i].x, p[i].y));
        size_t n = p.size();
        if (n < 3) return;
        if (p.front().distanceTo(p.back()) < kClosing) --n;
        if (n < 3) return;
        if (n == 3) {
            triangles.push_back({p[0], p[1], p[2]});
            return;
        }
        AcGePoint3dArray polygon;
        AcGeDoubleArray bulges;
        for (size_t i = 0; i < n; ++i) {
            polygon.append(p[i]);
            bulges.append(0);
        }
        size_t ear = n;
        for (size_t j = 0; j < n && ear == n; ++j)
            if (IsEar(p, polygon, bulges, boundary, j, (j + 2) % n)) ear = j;
        if (ear == n) return;
        const size_t b = (ear + 1) % n;
        triangles.push_back({p[ear], p[b], p[(ear + 2) % n]});
        p.resize(n);
        p.erase(p.begin() + std::ptrdiff_t(b));
    }
}

namespace {

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;
    void add(const AcGePoint2d& p)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void add(const Box& b)
    {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    bool meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
    // Whether the segment comes within `margin` of the box (clipped against the grown box).
    bool meetsSegment(const AcGePoint2d& p, const AcGePoint2d& q, double margin) const
    {
        double t0 = 0, t1 = 1;
        const double d[2] = {q.x - p.x, q.y - p.y}, from[2] = {p.x, p.y};
        const double lo[2] = {x0 - margin, y0 - margin}, hi[2] = {x1 + margin, y1 + margin};
        for (int k = 0; k < 2; ++k) {
            if (d[k] == 0) {
                if (from[k] < lo[k] || from[k] > hi[k]) return false;
                continue;
            }
            double ta = (lo[k] - from[k]) / d[k], tb = (hi[k] - from[k]) / d[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return false;
        }
        return true;
    }
};

// The boundary's edges by the index of their first point; a cut replaces an edge by a longer one, so boxes
// only grow on the way up and stay true.
class EdgeTree {
public:
    explicit EdgeTree(size_t n) : m_size(1)
    {
        while (m_size < n) m_size *= 2;
        m_boxes.resize(2 * m_size);
        m_alive.assign(2 * m_size, 0);
    }
    void set(size_t leaf, const AcGePoint2d& p, const AcGePoint2d& q)
    {
        size_t k = m_size + leaf;
        Box b;
        b.add(p);
        b.add(q);
        const int was = m_alive[k];
        m_boxes[k] = b;
        m_alive[k] = 1;
        for (k /= 2; k >= 1; k /= 2) {
            m_boxes[k].add(b);
            m_alive[k] += 1 - was;
        }
    }
    void clear(size_t leaf)
    {
        size_t k = m_size + leaf;
        if (!m_alive[k]) return;
        for (; k >= 1; k /= 2) --m_alive[k];
    }
    // The live edges in the boxes `meets` accepts.
    template <typename Meets, typename Visit>
    void query(Meets meets, Visit visit) const
    {
        std::vector<size_t> stack{1};
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            if (!m_alive[k] || !meets(m_boxes[k])) continue;
            if (k >= m_size) {
                visit(k - m_size);
            } else {
                stack.push_back(2 * k + 1);
                stack.push_back(2 * k);
            }
        }
    }

private:
    size_t m_size;
    std::vector<Box> m_boxes;
    std::vector<int> m_alive;
};

class EarList {
public:
    explicit EarList(const std::vector<AcGePoint3d>& p)
        : m_p(p), m_next(p.size()), m_prev(p.size()), m_state(p.size(), kUnknown), m_volatile(p.size(), false),
          m_crossesClosing(p.size(), false), m_alive(p.size(), true), m_inColumn(p.size(), false), m_edges(p.size())
    {
        for (size_t i = 0; i < p.size(); ++i) {
            m_next[i] = i + 1 < p.size() ? i + 1 : kNone;
            m_prev[i] = i > 0 ? i - 1 : kNone;
            m_xs.insert(p[i].x);
            m_ys.insert(p[i].y);
            m_candidates.insert(i);
            if (i + 1 < p.size()) m_edges.set(i, Plan(i), Plan(i + 1));
        }
        m_first = 0;
        m_last = p.size() - 1;
        m_count = p.size();
    }

    // False when the run must go on by the literal scan (the list it left is `rest`).
    bool Run(std::vector<CSjx>& triangles, std::vector<AcGePoint3d>& rest)
    {
        for (bool firstPass = true;; firstPass = false) {
            const bool ghost = m_p[m_first].distanceTo(m_p[m_last]) < kClosing;
            const size_t n = m_count - (ghost ? 1 : 0);
            if (n < 3) return true;
            m_polygonLast = ghost ? m_prev[m_last] : m_last;
            if (firstPass && !Simple(n)) return Rest(rest);
            if (n == 3) {
                triangles.push_back({m_p[m_first], m_p[m_next[m_first]], m_p[m_next[m_next[m_first]]]});
                return true;
            }
            const size_t b = FindEar(ghost);
            if (b == kNone) return true;
            const size_t a = PolygonPrev(b), c = PolygonNext(b);
            triangles.push_back({m_p[a], m_p[b], m_p[c]});
            const bool closingChanged = b == m_first || b == m_polygonLast || ghost;
            const bool throughClosing = m_crossesClosing[b];
            Remove(b);
            if (ghost) Remove(m_last);
            if (throughClosing) return Rest(rest);
            const double x0 = std::min({m_p[a].x, m_p[b].x, m_p[c].x}), x1 = std::max({m_p[a].x, m_p[b].x, m_p[c].x});
            ForgetColumns(x0 - 10 * kColumnMargin * Span(), x1 + 10 * kColumnMargin * Span());
            Forget(a);
            Forget(c);
            std::vector<size_t> again;
            again.swap(m_volatileList);
            if (closingChanged)
                for (size_t v = m_first; v != kNone; v = m_next[v]) Forget(v);
            for (size_t v : again)
                if (m_alive[v]) Forget(v);
        }
    }

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    enum State { kUnknown, kEar, kNotEar };

    AcGePoint2d Plan(size_t i) const { return AcGePoint2d(m_p[i].x, m_p[i].y); }
    size_t PolygonNext(size_t v) const { return v == m_polygonLast ? m_first : m_next[v]; }
    size_t PolygonPrev(size_t v) const { return v == m_first ? m_polygonLast : m_prev[v]; }
    double Span() const
    {
        const double lo = std::min(*m_xs.begin(), *m_ys.begin()), hi = std::max(*m_xs.rbegin(), *m_ys.rbegin());
        return std::max(1.0, hi - lo);
    }

    bool Rest(std::vector<AcGePoint3d>& rest) const
    {
        rest.clear();
        for (size_t v = m_first; v != kNone; v = m_next[v]) rest.push_back(m_p[v]);
        return false;
    }

    // A polygon that crosses itself, repeats a point or has no area is left to the scan.
    bool Simple(size_t n)
    {
        AcGeBulgePolyline ring;
        ring.closed = true;
        double area = 0;
        for (size_t v = m_first, k = 0; k < n; v = m_next[v], ++k) {
            ring.append(Plan(v));
            const AcGePoint2d p = Plan(v), q = Plan(PolygonNext(v));
            area += p.x * q.y - q.x * p.y;
            if (p.distanceTo(q) <= 1e-9 * Span()) return false;
        }
        std::vector<AcGePolylineHit> crossings;
        if (!acgeSelfIntersections(ring, 1e-9 * Span(), crossings) || !crossings.empty()) return false;
        m_orientation = area > 0 ? 1 : -1;
        return std::fabs(area) > 1e-12 * Span() * Span();
    }

    void MarkVolatile(size_t v)
    {
        if (!m_volatile[v]) m_volatileList.push_back(v);
        m_volatile[v] = true;
    }

    void Forget(size_t v)
    {
        m_state[v] = kUnknown;
        m_volatile[v] = false;
        m_crossesClosing[v] = false;
        m_inColumn[v] = false;
        m_candidates.insert(v);
    }

    void Remove(size_t v)
    {
        const size_t before = m_prev[v], after = m_next[v];
        if (before != kNone) m_next[before] = after;
        if (after != kNone) m_prev[after] = before;
        if (v == m_first) m_first = after;
        if (v == m_last) m_last = before;
        m_edges.clear(v);
        if (before != kNone) {
            if (after != kNone)
                m_edges.set(before, Plan(before), Plan(after));
            else
                m_edges.clear(before);
        }
        m_xs.erase(m_xs.find(m_p[v].x));
        m_ys.erase(m_ys.find(m_p[v].y));
        m_candidates.erase(v);
        m_alive[v] = false;
        --m_count;
    }

    // The first corner in the scan's order (the list's first point last) that is an ear.
    size_t FindEar(bool ghost)
    {
        for (auto it = m_candidates.begin(); it != m_candidates.end();) {
            const size_t v = *it;
            if (v == m_first || (ghost && v == m_last)) {
                ++it;
                continue;
            }
            if (m_state[v] == kUnknown) m_state[v] = Test(v) ? kEar : kNotEar;
            if (m_state[v] == kEar) return v;
            it = m_candidates.erase(it);
        }
        if (m_state[m_first] == kUnknown) m_state[m_first] = Test(m_first) ? kEar : kNotEar;
        return m_state[m_first] == kEar ? m_first : kNone;
    }

    // The diagonal's meetings with the boundary as the host counts them: once within the tolerance, along
    // the diagonal, then once more by x.
    std::vector<AcGePoint2d> Hits(const AcGeBulgeSeg2d& diagonal, double tol) const
    {
        std::vector<AcGeSegHit> local, all;
        const auto meets = [&](const Box& b) { return b.meetsSegment(diagonal.p0, diagonal.p1, 2 * tol); };
        m_edges.query(meets, [&](size_t i) {
            local.clear();
            acgeIntersectSegs(diagonal, AcGeSegExtend(), AcGeBulgeSeg2d(Plan(i), Plan(m_next[i])), AcGeSegExtend(), tol,
                              local);
            all.insert(all.end(), local.begin(), local.end());
        });
        std::sort(all.begin(), all.end(), [](const AcGeSegHit& x, const AcGeSegHit& y) { return x.tA < y.tA; });
        std::vector<AcGePoint2d> kept;
        for (const AcGeSegHit& h : all)
            if (std::none_of(kept.begin(), kept.end(),
                             [&](const AcGePoint2d& k) { return k.distanceTo(h.point) <= tol; }))
                kept.push_back(h.point);
        return kept;
    }

    bool NearAnEdge(const AcGePoint2d& m, double reach) const
    {
        Box box;
        box.add(AcGePoint2d(m.x - reach, m.y - reach));
        box.add(AcGePoint2d(m.x + reach, m.y + reach));
        bool near = false;
        m_edges.query([&](const Box& b) { return b.meets(box); },
                      [&](size_t i) {
                          const AcGeBulgeSeg2d e(Plan(i), Plan(m_next[i]));
                          near = near || e.distanceTo(m) <= reach;
                      });
        return near;
    }

    bool Test(size_t b)
    {
        const size_t a = PolygonPrev(b), c = PolygonNext(b);
        const double span = Span(), tol = 1e-9 * span;
        const AcGeBulgeSeg2d diagonal(Plan(a), Plan(c));
        const std::vector<AcGePoint2d> hits = Hits(diagonal, tol);
        if (hits.size() != 2) return false;
        const AcGePoint2d middle((hits[0].x + hits[1].x) / 2, (hits[0].y + hits[1].y) / 2);
        // Where the closing edge is met or the answer is nearly a tie, the polygon itself decides.
        std::vector<AcGeSegHit> closing;
        acgeIntersectSegs(diagonal, AcGeSegExtend(), AcGeBulgeSeg2d(Plan(m_polygonLast), Plan(m_first)),
                          AcGeSegExtend(), tol, closing);
        for (const AcGeSegHit& h : closing)
            if (h.point.distanceTo(Plan(a)) > tol && h.point.distanceTo(Plan(c)) > tol) m_crossesClosing[b] = true;
        // The ray meets a corner within ten times the host's tolerance: a column, not a crossing.
        const double reach = 1e-6 * span, column = 10 * tol;
        const AcGeBulgeSeg2d closingEdge(Plan(m_polygonLast), Plan(m_first));
        // The literal test counts crossings of a ray up from the middle, which the rest of the polygon may
        // change: tested again after every cut, or after every cut across its column.
        if (m_crossesClosing[b] || closingEdge.distanceTo(middle) <= reach || NearAnEdge(middle, reach)) {
            MarkVolatile(b);
            return InsideByPolygon(middle);
        }
        if (m_xs.lower_bound(middle.x - column) != m_xs.upper_bound(middle.x + column)) {
            m_columns.emplace(middle.x, b);
            m_inColumn[b] = true;
            return CrossingsUp(middle, tol) % 2 == 1;
        }
        // The angle at a from its edge to b, turning the polygon's way, to the diagonal and to its other edge.
        const AcGeVector2d toB = Plan(b) - Plan(a), toC = Plan(c) - Plan(a), back = Plan(PolygonPrev(a)) - Plan(a);
        auto turn = [&](const AcGeVector2d& v) {
            double t = std::atan2(m_orientation * (toB.x * v.y - toB.y * v.x), toB.x * v.x + toB.y * v.y);
            return t < 0 ? t + 2 * M_PI : t;
        };
        const double diagonalTurn = turn(toC), edgeTurn = turn(back);
        if (diagonalTurn < 1e-9 || std::fabs(diagonalTurn - edgeTurn) < 1e-9) {
            MarkVolatile(b);
            return InsideByPolygon(middle);
        }
        return diagonalTurn < edgeTurn;
    }

    // The polygon's edges met by the ray up from the point, once per point within the tolerance, as the
    // literal test counts them.
    int CrossingsUp(const AcGePoint2d& from, double tol) const
    {
        const AcGePoint2d top(from.x, *m_ys.rbegin() + 1);
        std::vector<AcGePoint2d> points;
        std::vector<AcGeSegHit> local;
        // The host's ray: a unit segment extended past its end (an overlap reports that end too).
        const AcGeBulgeSeg2d ray(from, AcGePoint2d(from.x, from.y + 1));
        AcGeSegExtend onwards;
        onwards.atEnd = true;
        auto meet = [&](const AcGePoint2d& p, const AcGePoint2d& q) {
            local.clear();
            acgeIntersectSegs(ray, onwards, AcGeBulgeSeg2d(p, q), AcGeSegExtend(), tol, local);
            for (const AcGeSegHit& h : local) points.push_back(h.point);
        };
        m_edges.query([&](const Box& b) { return b.meetsSegment(from, top, 2 * tol); },
                      [&](size_t i) {
                          // The polygon closes on its first point, not on the ghost.
                          if (m_next[i] == m_last && m_polygonLast != m_last) return;
                          meet(Plan(i), Plan(m_next[i]));
                      });
        meet(Plan(m_polygonLast), Plan(m_first));
        std::sort(points.begin(), points.end(), [](const AcGePoint2d& p, const AcGePoint2d& q) { return p.y < q.y; });
        int count = 0;
        for (size_t i = 0; i < points.size(); ++i)
            if (i == 0 || points[i].distanceTo(points[i - 1]) > tol) ++count;
        return count;
    }

    // The corners tested on a column the cut triangle spans are tested again.
    void ForgetColumns(double x0, double x1)
    {
        for (auto it = m_columns.lower_bound(x0); it != m_columns.end() && it->first <= x1;) {
            if (m_alive[it->second] && m_inColumn[it->second]) Forget(it->second);
            it = m_columns.erase(it);
        }
    }

    bool InsideByPolygon(const AcGePoint2d& middle) const
    {
        AcGePoint3dArray polygon;
        AcGeDoubleArray bulges;
        for (size_t v = m_first;; v = m_next[v]) {
            polygon.append(m_p[v]);
            bulges.append(0);
            if (v == m_polygonLast) break;
        }
        int cls = -1;
        ptInArray(polygon, bulges, AcGePoint3d(middle.x, middle.y, 0), cls);
        return cls == 1;
    }

    const std::vector<AcGePoint3d>& m_p;
    std::vector<size_t> m_next, m_prev;
    std::vector<State> m_state;
    std::vector<bool> m_volatile, m_crossesClosing, m_alive, m_inColumn;
    std::multimap<double, size_t> m_columns;
    std::vector<size_t> m_volatileList;
    std::set<size_t> m_candidates;
    std::multiset<double> m_xs, m_ys;
    EdgeTree m_edges;
    size_t m_first = 0, m_last = 0, m_polygonLast = 0, m_count = 0;
    int m_orientation = 1;
};

}  // namespace

void TriangulateRoof(std::vector<AcGePoint3d> points, std::vector<CSjx>& triangles)
{
    if (points.size() < 3) return;
    EarList ears(points);
    std::vector<AcGePoint3d> rest;
    if (!ears.Run(triangles, rest)) TriangulateRoofByScan(rest, triangles);
}
