#include "ge/AcGeOffset2d.h"

#include "ge/AcGeCurveInt2d.h"
#include "ge/internal/AcGeSegGrid.h"
#include "ge/internal/AcGeNearCover.h"
#include "ge/internal/AcGeOffsetCheck.h"
#include "ge/hostonly/AcGeSegTree.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

using AcGe::kPi;

AcGeVector2d rightNormal(const AcGeVector2d& t) { return AcGeVector2d(t.y, -t.x); }

// The segment moved sideways by d; an arc whose radius would vanish or turn negative gives the line
// between its mirrored ends, which the validity test later removes.
AcGeBulgeSeg2d rawOffset(const AcGeBulgeSeg2d& s, double d)
{
    if (!s.isArc()) {
        const AcGeVector2d n = rightNormal(s.tangentAt(0)) * d;
        return AcGeBulgeSeg2d(s.p0 + n, s.p1 + n);
    }
    const AcGePoint2d c = s.center();
    const double r = s.radius();
    const double r2 = s.bulge > 0 ? r + d : r - d;
    const AcGePoint2d a = c + (s.p0 - c) * (r2 / r), b = c + (s.p1 - c) * (r2 / r);
    return AcGeBulgeSeg2d(a, b, r2 > 1e-12 * r ? s.bulge : 0.0);
}

double signedTurn(const AcGeVector2d& t0, const AcGeVector2d& t1)
{
    return std::atan2(t0.crossProduct(t1), t0.dotProduct(t1));
}

class Offsetter {
public:
    Offsetter(const AcGeBulgePolyline& src, double d, double tol) : m_src(src), m_d(d), m_tol(tol) {}

    AcGeBulgePolyline raw();
    bool isValidPoint(const AcGePoint2d& p) const;
    // The parts of the raw offset's segments that may hold a point at the full distance. A kept piece
    // ends where another part of the raw offset crosses it at such a point, so the crossings elsewhere
    // (deep inside the source's neighbourhood, where segments shorter than the distance make raw
    // offsets cross by the hundred) need not be looked for; the pieces they would have cut are dropped
    // whole either way.
    std::vector<AcGeSegPart> partsAtTheDistance(const AcGeBulgePolyline& raw) const;
    void buildIndex();
    // The stretches of a kept piece that keep the distance all along. Where the source crosses itself, or an
    // arc's offset collapses to its chord, the edge of the source's |d| neighbourhood also runs along the other
    // side's offsets and round the arc's ends, where the raw offset does not: a piece can then enter the
    // neighbourhood between crossings of the raw offset. It is cut where it crosses those edges, and only the
    // stretches between cuts that keep the distance (their ends too) are left. True when kept whole.
    bool keepAtTheDistance(const AcGeBulgePolyline& piece, std::vector<AcGeBulgePolyline>& out) const;
    void mitreJoins(AcGeBulgePolyline& pl) const;

private:
    // The intervals of raw segment s that the discs of radius |d| about the source vertices next to its
    // origin (the source vertex it was made from) leave uncovered. Points they cover lie nearer than the
    // distance, so no kept piece holds them and no crossing there can bound one: only what is left is halved
    // and searched for crossings. Near an outline finer than the distance this leaves each peak's round join
    // just the stretch its neighbours' joins do not reach, where the halving alone leaves a fringe that grows
    // with the vertex count.
    void uncovered(const AcGeBulgeSeg2d& s, int origin, std::vector<std::pair<double, double>>& left) const;
    void addParts(const AcGeBulgeSeg2d& s, int seg, double t0, double t1, int depth, double fine,
                  std::vector<AcGeSegPart>& out) const;
    double need() const { return std::fabs(m_d) - std::max(1e3 * m_tol, 1e-7 * std::fabs(m_d)); }
    // Nearer the source than this, a point is surely not kept, with room for the checks' margin.
    double surelyNear() const { return need() - 1e3 * m_tol; }
    void joint(AcGeBulgeSeg2d& a, AcGeBulgeSeg2d& b, const AcGeBulgeSeg2d& srcA, const AcGeBulgeSeg2d& srcB,
               std::vector<AcGeBulgeSeg2d>& inserted);

    const AcGeBulgePolyline& m_src;
    double m_d, m_tol;
    std::vector<AcGeBulgeSeg2d> m_joins;  // round joins at outer corners of the raw offset
    std::unique_ptr<AcGeSegTree> m_tree;
    std::vector<int> m_rawOrigin;  // per vertex of the raw offset: the source vertex its segment was made from
};

void Offsetter::joint(AcGeBulgeSeg2d& a, AcGeBulgeSeg2d& b, const AcGeBulgeSeg2d& srcA, const AcGeBulgeSeg2d& srcB,
                      std::vector<AcGeBulgeSeg2d>& inserted)
{
    if (a.p1.distanceTo(b.p0) <= m_tol) {
        const AcGePoint2d mid((a.p1.x + b.p0.x) / 2, (a.p1.y + b.p0.y) / 2);
        a.p1 = mid;
        b.p0 = mid;
        return;
    }
    const AcGePoint2d v = srcA.p1;
    const AcGeVector2d t0 = srcA.tangentAt(1), t1 = srcB.tangentAt(0);
    double turn = signedTurn(t0, t1);
    // At a sharp spike, arcs can bend their end tangents past each other: the tangents then read the corner as
    // the opposite bend of the one taken along the chords and arcs (which turns by more than a half turn). When
    // the two pieces cross again a little way on, they part as the chords say beyond that tiny loop, and the
    // offset must follow the chords' reading: the tangents' would put the round join on the wrong side, leaving
    // out the stretch round the vertex on the offset's side or adding one from the other side's edge.
    const double alongChords = signedTurn(srcA.p1 - srcA.p0, srcB.p1 - srcB.p0) - srcA.sweep() / 2 - srcB.sweep() / 2;
    std::vector<AcGeSegHit> hits;
    if (std::fabs(alongChords) > kPi && (srcA.isArc() || srcB.isArc())) {
        const AcGeSegExtend none;
        acgeIntersectSegs(srcA, none, srcB, none, m_tol, hits);
        for (const AcGeSegHit& h : hits)
            if (h.point.distanceTo(v) > 1e3 * m_tol) turn = alongChords;
        hits.clear();
    }
    const bool reversal = std::fabs(std::fabs(turn) - kPi) < 1e-9;
    if (!reversal && turn * m_d > 0) {
        // The outer side of the corner: a round join for now; mitreJoins squares it off once the
        // offset is known to be valid there.
        inserted.push_back(AcGeBulgeSeg2d(a.p1, b.p0, acgeBulgeFromSweep(turn)));
        m_joins.push_back(inserted.back());
        return;
    }
    if (reversal) {
        inserted.push_back(AcGeBulgeSeg2d(a.p1, b.p0, acgeBulgeFromSweep(m_d > 0 ? kPi : -kPi)));
        return;
    }
    // The inner side: the pieces overlap; cut both where they cross nearest to the corner.
    const AcGeSegExtend none;
    acgeIntersectSegs(a, none, b, none, m_tol, hits);
    const AcGeSegHit* best = nullptr;
    for (const AcGeSegHit& h : hits) {
        if (h.tA <= 1e-12 || h.tB >= 1 - 1e-12) continue;
        if (!best || h.point.distanceTo(v) < best->point.distanceTo(v)) best = &h;
    }
    if (best) {
        const AcGePoint2d x = best->point;
        const double ta = std::min(best->tA, 1.0), tb = std::max(best->tB, 0.0);
        a = a.sub(0, ta);
        b = b.sub(tb, 1);
        a.p1 = x;
        b.p0 = x;
        return;
    }
    // No crossing (short pieces): join round the vertex anyway. That arc is part of the edge of the
    // source's |d| neighbourhood, so the validity of every part still changes only at crossings.
    inserted.push_back(AcGeBulgeSeg2d(a.p1, b.p0, acgeBulgeFromSweep(turn)));
}

AcGeBulgePolyline Offsetter::raw()
{
    const int n = m_src.numSegs();
    std::vector<AcGeBulgeSeg2d> segs(n);
    for (int i = 0; i < n; ++i) segs[i] = rawOffset(m_src.seg(i), m_d);
    std::vector<std::vector<AcGeBulgeSeg2d>> after(n);
    const int joints = m_src.closed ? n : n - 1;
    for (int i = 0; i < joints; ++i) {
        const int j = (i + 1) % n;
        joint(segs[i], segs[j], m_src.seg(i), m_src.seg(j), after[i]);
    }
    AcGeBulgePolyline out;
    out.closed = m_src.closed;
    m_rawOrigin.clear();
    for (int i = 0; i < n; ++i) {
        if (!segs[i].isDegenerate(m_tol)) {
            out.append(segs[i].p0, segs[i].bulge);
            m_rawOrigin.push_back(i);
        }
        for (const AcGeBulgeSeg2d& s : after[i])
            if (!s.isDegenerate(m_tol)) {
                out.append(s.p0, s.bulge);
                m_rawOrigin.push_back((i + 1) % n);
            }
    }
    if (!m_src.closed) {
        out.append(segs[n - 1].p1, 0.0);
        m_rawOrigin.push_back(n);
    }
    out.removeCoincident(m_tol, m_rawOrigin);
    return out;
}

// The segment with one end moved to p along its own line or circle.
AcGeBulgeSeg2d withEnd(const AcGeBulgeSeg2d& s, const AcGePoint2d& p, bool atEnd)
{
    AcGeBulgeSeg2d r = s;
    (atEnd ? r.p1 : r.p0) = p;
    if (!s.isArc()) return r;
    const AcGePoint2d c = s.center();
    const AcGeVector2d u = r.p0 - c, v = r.p1 - c;
    double sweep = std::atan2(u.crossProduct(v), u.dotProduct(v));
    if (s.bulge > 0 && sweep <= 0) sweep += 2 * kPi;
    if (s.bulge < 0 && sweep >= 0) sweep -= 2 * kPi;
    r.bulge = acgeBulgeFromSweep(sweep);
    return r;
}

void Offsetter::mitreJoins(AcGeBulgePolyline& pl) const
{
    const int n = pl.numSegs();
    if (n < 3 || m_joins.empty()) return;
    const double near = 1e3 * m_tol;
    std::vector<AcGeBulgeSeg2d> segs(n);
    std::vector<bool> isJoin(n, false), gone(n, false);
    // Joins by the grid cell of their start, looked up in the cell and its neighbours.
    const double cell = 4 * near;
    auto cellOf = [cell](const AcGePoint2d& p) {
        return std::make_pair(static_cast<long long>(std::floor(p.x / cell)),
                              static_cast<long long>(std::floor(p.y / cell)));
    };
    std::map<std::pair<long long, long long>, std::vector<int>> joinsByCell;
    for (int j = 0; j < static_cast<int>(m_joins.size()); ++j) joinsByCell[cellOf(m_joins[j].p0)].push_back(j);
    for (int k = 0; k < n; ++k) {
        segs[k] = pl.seg(k);
        if (!segs[k].isArc()) continue;
        const auto c = cellOf(segs[k].p0);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = joinsByCell.find({c.first + dx, c.second + dy});
                if (it == joinsByCell.end()) continue;
                for (int j : it->second)
                    if (m_joins[j].p0.distanceTo(segs[k].p0) <= near && m_joins[j].p1.distanceTo(segs[k].p1) <= near)
                        isJoin[k] = true;
            }
    }
    std::vector<AcGeSegGrid::Box> boxes(n);
    for (int k = 0; k < n; ++k) segs[k].getExtents(boxes[k].lo, boxes[k].hi);
    const AcGeSegGrid grid(boxes);
    const double limit = 100.0 * std::fabs(m_d);
    std::vector<int> candidates;
    std::vector<AcGeSegHit> hits;
    for (int k = 0; k < n; ++k) {
        if (!isJoin[k]) continue;
        const int prev = (k + n - 1) % n, next = (k + 1) % n;
        if (!pl.closed && (k == 0 || k == n - 1)) continue;
        if (isJoin[prev] || isJoin[next] || gone[prev] || gone[next]) continue;
        const AcGeBulgeSeg2d &a = segs[prev], &b = segs[next];
        AcGeSegExtend ea, eb;
        ea.atEnd = true;
        eb.atStart = true;
        hits.clear();
        acgeIntersectSegs(a, ea, b, eb, m_tol, hits);
        const AcGePoint2d corner = segs[k].pointAt(0.5);
        const AcGeSegHit* best = nullptr;
        for (const AcGeSegHit& h : hits) {
            if (h.tA < 1 - 1e-9 || h.tB > 1e-9 || h.point.distanceTo(corner) > limit) continue;
            if (!best || h.point.distanceTo(corner) < best->point.distanceTo(corner)) best = &h;
        }
        if (!best) continue;
        const AcGePoint2d m = best->point;
        const AcGeBulgeSeg2d extA = withEnd(a, m, true), extB = withEnd(b, m, false);
        if (a.isArc() && std::fabs(extA.sweep()) < std::fabs(a.sweep())) continue;  // wrapped past a full turn
        if (b.isArc() && std::fabs(extB.sweep()) < std::fabs(b.sweep())) continue;
        // The squared corner must keep the distance and cross nothing else of the offset.
        if (!isValidPoint(m)) continue;
        AcGeSegGrid::Box box{m, m};
        for (const AcGePoint2d& p : {a.p1, b.p0}) {
            box.lo.set(std::min(box.lo.x, p.x), std::min(box.lo.y, p.y));
            box.hi.set(std::max(box.hi.x, p.x), std::max(box.hi.y, p.y));
        }
        grid.query(AcGeSegGrid::grow(box, m_tol), candidates);
        bool crosses = false;
        const AcGeSegExtend none;
        for (int c : candidates) {
            if (c == prev || c == k || c == next || gone[c]) continue;
            for (const AcGeBulgeSeg2d& piece : {AcGeBulgeSeg2d(a.p1, m), AcGeBulgeSeg2d(m, b.p0)}) {
                hits.clear();
                acgeIntersectSegs(piece, none, segs[c], none, m_tol, hits);
                crosses = crosses || !hits.empty();
            }
        }
        if (crosses) continue;
        segs[prev] = extA;
        segs[next] = extB;
        gone[k] = true;
    }
    AcGeBulgePolyline out;
    out.closed = pl.closed;
    for (int k = 0; k < n; ++k)
        if (!gone[k]) out.append(segs[k].p0, segs[k].bulge);
    if (!pl.closed) out.append(pl.points.last(), 0.0);
    pl = out;
}

bool pieceIsValid(const AcGeBulgePolyline& piece, const Offsetter& off)
{
    const int n = piece.numSegs();
    for (int i = 0; i < n; ++i) {
        const AcGeBulgeSeg2d s = piece.seg(i);
        if (!off.isValidPoint(s.pointAt(0.5))) return false;
        if (i > 0 && !off.isValidPoint(s.p0)) return false;
    }
    return n > 0;
}

bool Offsetter::keepAtTheDistance(const AcGeBulgePolyline& piece, std::vector<AcGeBulgePolyline>& out) const
{
    const double ad = std::fabs(m_d), near = 1e3 * m_tol;
    const int n = piece.numSegs();
    std::vector<double> cuts;
    std::vector<int> close;
    std::vector<AcGeSegHit> hits;
    const AcGeSegExtend none;
    for (int i = 0; i < n; ++i) {
        const AcGeBulgeSeg2d s = piece.seg(i);
        // Every point of s lies within half its length of its middle.
        const AcGePoint2d mid = s.pointAt(0.5);
        m_tree->segmentsNearer(m_src, mid, ad + s.length() / 2 + near, close);
        const double reach = s.length() / 2 + near;
        for (int e : close) {
            // The edges of e's neighbourhood the raw offset does not run along: its offset on the other side, and
            // where its offset on this side collapses, the circles about its ends (the raw offset has the chord).
            // Each only where it passes within reach of s's middle (a circle: where s comes nearer its centre than
            // a kept point may).
            const AcGeBulgeSeg2d src = m_src.seg(e);
            AcGeBulgeSeg2d edges[5];
            int count = 0;
            const AcGeBulgeSeg2d other = rawOffset(src, -m_d);
            if (!src.isArc()) {
                const AcGeVector2d side = rightNormal(src.tangentAt(0));
                if (std::fabs((mid - src.p0).dotProduct(side) + m_d) <= reach) edges[count++] = other;
            } else if (other.isArc()) {
                if (std::fabs(mid.distanceTo(other.center()) - other.radius()) <= reach) edges[count++] = other;
            }
            if (src.isArc() && !rawOffset(src, m_d).isArc())
                for (const AcGePoint2d& c : {src.p0, src.p1}) {
                    if (std::fabs(mid.distanceTo(c) - ad) > reach || !(s.distanceTo(c) < need())) continue;
                    edges[count++] = AcGeBulgeSeg2d(c + AcGeVector2d(ad, 0), c - AcGeVector2d(ad, 0), 1.0);
                    edges[count++] = AcGeBulgeSeg2d(c - AcGeVector2d(ad, 0), c + AcGeVector2d(ad, 0), 1.0);
                }
            for (int k = 0; k < count; ++k) {
                hits.clear();
                acgeIntersectSegs(s, none, edges[k], none, m_tol, hits);
                // A stretch can also enter a neighbourhood right at a vertex of the piece: such a crossing cuts
                // there.
                for (const AcGeSegHit& h : hits) {
                    if (h.point.distanceTo(s.p0) <= near)
                        cuts.push_back(i);
                    else if (h.point.distanceTo(s.p1) <= near)
                        cuts.push_back(i + 1);
                    else
                        cuts.push_back(i + std::clamp(h.tA, 0.0, 1.0));
                }
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> at{0.0};
    for (double c : cuts)
        if (c > 1e-9 && c < n - 1e-9 && c - at.back() > 1e-9) at.push_back(c);
    at.push_back(n);
    // Each stretch between two cuts is wholly in or out of every source segment's neighbourhood: it keeps the
    // distance when its ends, its inner vertices and the middles of its spans do (the caller has checked those
    // of the whole piece).
    auto pointAt = [&](double t) {
        const int i = std::min(static_cast<int>(std::floor(t)), n - 1);
        return piece.seg(i).pointAt(t - i);
    };
    if (at.size() == 2) {
        if (!isValidPoint(piece.points.first()) || !isValidPoint(piece.points.last())) return false;
        out.push_back(piece);
        return true;
    }
    std::vector<bool> endValid(at.size()), valid(at.size() - 1);
    for (size_t k = 0; k < at.size(); ++k) endValid[k] = isValidPoint(pointAt(at[k]));
    bool all = true;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        const double a = at[k], b = at[k + 1];
        bool ok = endValid[k] && endValid[k + 1];
        for (int j = static_cast<int>(std::floor(a)); ok && j < b; ++j) {
            if (j > a && !isValidPoint(piece.points[j])) ok = false;
            const double t0 = std::max(a, double(j)), t1 = std::min(b, j + 1.0);
            if (ok && t1 > t0 && !isValidPoint(pointAt((t0 + t1) / 2))) ok = false;
        }
        valid[k] = ok;
        all = all && ok;
    }
    if (all) {
        out.push_back(piece);
        return true;
    }
    // Cut only where the distance is lost or regained, so that what is kept stays as long as it can.
    std::vector<double> flips;
    std::vector<bool> runValid{valid[0]};
    for (size_t k = 0; k + 1 < valid.size(); ++k)
        if (valid[k] != valid[k + 1]) {
            flips.push_back(at[k + 1]);
            runValid.push_back(valid[k + 1]);
        }
    std::vector<AcGeBulgePolyline> parts;
    piece.split(flips, parts);
    for (size_t r = 0; r < parts.size(); ++r)
        if (parts.size() == runValid.size() ? runValid[r] : pieceIsValid(parts[r], *this)) out.push_back(parts[r]);
    return false;
}

void Offsetter::buildIndex() { m_tree.reset(new AcGeSegTree(m_src)); }

bool Offsetter::isValidPoint(const AcGePoint2d& p) const { return !m_tree->anyNearer(m_src, p, need()); }

void Offsetter::uncovered(const AcGeBulgeSeg2d& s, int origin, std::vector<std::pair<double, double>>& left) const
{
    // Four vertices on either side reach the neighbouring peaks of a comb-like outline.
    const int kReach = 4;
    const int n = m_src.numVerts();
    // A little under what a kept point needs, so that crossings at the full distance stay in what is left.
    const double r = surelyNear();
    std::vector<std::pair<double, double>> covered;
    for (int k = -kReach; k <= kReach + 1 && k < n; ++k) {
        int j = origin + k;
        if (m_src.closed)
            j = (j % n + n) % n;
        else if (j < 0 || j >= n)
            continue;
        acgeInsideDisc(s, m_src.points[j], r, covered);
    }
    std::sort(covered.begin(), covered.end());
    left.clear();
    double from = 0.0;
    for (const auto& [a, b] : covered) {
        if (a > from) left.emplace_back(from, a);
        from = std::max(from, b);
    }
    if (from < 1.0) left.emplace_back(from, 1.0);
}

// A part is left out when even its farthest point (no farther than half its length from its middle) is
// nearer the source than the distance; others are halved down to the fine length, then kept.
void Offsetter::addParts(const AcGeBulgeSeg2d& s, int seg, double t0, double t1, int depth, double fine,
                         std::vector<AcGeSegPart>& out) const
{
    const double half = s.length() * (t1 - t0) / 2;
    if (m_tree->anyNearer(m_src, s.pointAt((t0 + t1) / 2), surelyNear() - half)) return;
    if (depth == 0 || half <= fine) {
        if (!out.empty() && out.back().seg == seg && out.back().t1 == t0)
            out.back().t1 = t1;
        else
            out.push_back(AcGeSegPart{seg, t0, t1, 1e3 * m_tol});
        return;
    }
    const double mid = (t0 + t1) / 2;
    addParts(s, seg, t0, mid, depth - 1, fine, out);
    addParts(s, seg, mid, t1, depth - 1, fine, out);
}

std::vector<AcGeSegPart> Offsetter::partsAtTheDistance(const AcGeBulgePolyline& raw) const
{
    // Halving further costs more distance questions than the crossings it saves.
    const double fine = 0.5 * m_src.length() / std::max(1, m_src.numSegs());
    std::vector<AcGeSegPart> parts;
    std::vector<std::pair<double, double>> left;
    for (int i = 0; i < raw.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = raw.seg(i);
        const double half = s.length() / 2;
        if (half <= fine) {
            addParts(s, i, 0.0, 1.0, 24, fine, parts);
            continue;
        }
        // Wholly nearer the source than the distance: addParts would leave it out at once.
        if (m_tree->anyNearer(m_src, s.pointAt(0.5), surelyNear() - half)) continue;
        uncovered(s, m_rawOrigin[i], left);
        for (const auto& [t0, t1] : left) addParts(s, i, t0, t1, 24, fine, parts);
    }
    return parts;
}

// Where two parts of the raw offset run over the same stretch in opposite directions (rooms whose
// offsets touch along a corridor that pinched off), that stretch bounds nothing: both are dropped.
// A stretch run twice the same way is kept once.
void dropOverlaps(std::vector<AcGeBulgePolyline>& pieces, double tol)
{
    const double q = std::max(tol * 16, 1e-300);
    auto key = [q](const AcGePoint2d& p) {
        return std::make_pair(static_cast<long long>(std::llround(p.x / q)),
                              static_cast<long long>(std::llround(p.y / q)));
    };
    auto mid = [](const AcGeBulgePolyline& p) {
        double t = 0;
        p.paramAtDist(p.length() / 2, t);
        AcGePoint2d m;
        p.pointAtParam(t, m);
        return m;
    };
    std::map<std::pair<std::pair<long long, long long>, std::pair<long long, long long>>, std::vector<int>> byEnds;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        auto a = key(pieces[i].points.first()), b = key(pieces[i].points.last());
        byEnds[{std::min(a, b), std::max(a, b)}].push_back(i);
    }
    std::vector<bool> drop(pieces.size(), false);
    for (auto& entry : byEnds) {
        std::vector<int>& ids = entry.second;
        for (size_t x = 0; x < ids.size(); ++x)
            for (size_t y = x + 1; y < ids.size(); ++y) {
                const AcGeBulgePolyline &p = pieces[ids[x]], &r = pieces[ids[y]];
                if (drop[ids[x]] || drop[ids[y]] || mid(p).distanceTo(mid(r)) > 16 * tol) continue;
                const bool opposite = p.points.first().distanceTo(r.points.last()) <= 16 * tol &&
                                      p.points.first().distanceTo(r.points.first()) > 16 * tol;
                drop[ids[y]] = true;
                if (opposite) drop[ids[x]] = true;
            }
    }
    std::vector<AcGeBulgePolyline> kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!drop[i]) kept.push_back(pieces[i]);
    pieces.swap(kept);
}

// Joins pieces end to start into chains; a chain returning to its start closes when the source did.
void stitch(std::vector<AcGeBulgePolyline>& pieces, bool closedSource, double tol,
            std::vector<AcGeBulgePolyline>& result)
{
    const int n = static_cast<int>(pieces.size());
    std::vector<bool> used(n, false);
    auto startsAt = [&](const AcGePoint2d& p, int after) {
        for (int k = 0; k < n; ++k) {
            const int j = (after + 1 + k) % n;
            if (!used[j] && pieces[j].points.first().distanceTo(p) <= tol) return j;
        }
        return -1;
    };
    std::vector<bool> isTarget(n, false);
    for (int i = 0; i < n; ++i) {
        const int j = startsAt(pieces[i].points.last(), i);
        if (j >= 0 && j != i) isTarget[j] = true;
    }
    auto run = [&](int first) {
        AcGeBulgePolyline chain = pieces[first];
        used[first] = true;
        int cur = first;
        for (;;) {
            if (chain.points.last().distanceTo(chain.points.first()) <= tol && chain.numVerts() > 2) break;
            const int next = startsAt(chain.points.last(), cur);
            if (next < 0) break;
            used[next] = true;
            const AcGeBulgePolyline& p = pieces[next];
            chain.bulges.setLogicalLength(chain.numVerts());
            chain.bulges.last() = p.bulgeAt(0);
            for (int k = 1; k < p.numVerts(); ++k) chain.append(p.points[k], p.bulgeAt(k));
            cur = next;
        }
        if (closedSource && chain.numVerts() > 2 && chain.points.last().distanceTo(chain.points.first()) <= tol) {
            chain.points.removeLast();
            chain.bulges.setLogicalLength(chain.numVerts());
            chain.closed = true;
        }
        result.push_back(chain);
    };
    for (int i = 0; i < n; ++i)
        if (!used[i] && !isTarget[i]) run(i);
    for (int i = 0; i < n; ++i)
        if (!used[i]) run(i);
}

// A vertex between two straight segments running the same way is no corner: the pieces of a split
// offset leave such vertices where they were cut.
void mergeCollinear(AcGeBulgePolyline& pl, double tol)
{
    bool changed = true;
    while (changed && pl.numVerts() > (pl.closed ? 3 : 2)) {
        changed = false;
        const int n = pl.numVerts();
        for (int i = pl.closed ? 0 : 1; i < (pl.closed ? n : n - 1); ++i) {
            const int prev = (i + n - 1) % n;
            if (pl.bulgeAt(prev) != 0.0 || pl.bulgeAt(i) != 0.0) continue;
            const AcGePoint2d &a = pl.points[prev], &b = pl.points[i], &c = pl.points[(i + 1) % n];
            const AcGeVector2d u = b - a, v = c - b;
            if (std::fabs(u.crossProduct(v)) > tol * (u.length() + v.length()) || u.dotProduct(v) <= 0) continue;
            pl.points.removeAt(i);
            pl.bulges.setLogicalLength(n);
            pl.bulges.removeAt(i);
            changed = true;
            break;
        }
    }
}

AcGeOffsetStatus offsetPolyline(const AcGeBulgePolyline& source, double distance, bool everyCrossing,
                                std::vector<AcGeBulgePolyline>& result)
{
    result.clear();
    if (!std::isfinite(distance)) return AcGeOffsetStatus::kInvalidInput;
    for (const AcGePoint2d& p : source.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return AcGeOffsetStatus::kInvalidInput;
    for (double b : source.bulges)
        if (!std::isfinite(b)) return AcGeOffsetStatus::kInvalidInput;
    if (source.numVerts() < 2) return AcGeOffsetStatus::kDegenerate;

    // Work relative to the first vertex so coordinates far from the origin keep their digits.
    AcGeBulgePolyline src = source;
    const AcGeVector2d origin = source.points[0].asVector();
    src.translate(-origin);
    AcGePoint2d lo, hi;
    src.getExtents(lo, hi);
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    const double tol = 1e-9 * std::max({1.0, size, std::fabs(distance)});
    src.removeCoincident(tol);
    if (src.numVerts() < 2 || src.numSegs() == 0) return AcGeOffsetStatus::kDegenerate;
    if (distance == 0.0) {
        src.translate(origin);
        result.push_back(src);
        return AcGeOffsetStatus::kOk;
    }

    Offsetter off(src, distance, tol);
    off.buildIndex();
    const AcGeBulgePolyline raw = off.raw();
    std::vector<AcGeBulgePolyline> kept;
    if (raw.numSegs() > 0) {
        std::vector<AcGePolylineHit> hits;
        if (everyCrossing)
            acgeSelfIntersections(raw, tol, hits, false);
        else
            acgeSelfIntersectionsOfParts(raw, off.partsAtTheDistance(raw), tol, hits);
        if (!src.closed) {
            // Where the offset comes nearer than |d| to an end of an open source it stops being one:
            // cut it on the circles of radius |d| around both ends.
            for (const AcGePoint2d& end : {src.points.first(), src.points.last()}) {
                AcGeBulgePolyline circle;
                circle.append(end + AcGeVector2d(std::fabs(distance), 0), 1.0);
                circle.append(end - AcGeVector2d(std::fabs(distance), 0), 1.0);
                circle.closed = true;
                std::vector<AcGePolylineHit> capHits;
                acgeIntersectPolylines(raw, false, circle, false, tol, capHits);
                for (AcGePolylineHit& h : capHits) {
                    h.segB = h.segA;
                    h.tB = h.tA;
                    hits.push_back(h);
                }
            }
        }
        if (hits.empty()) {
            if (!pieceIsValid(raw, off)) return AcGeOffsetStatus::kOk;
            // Opened at its first vertex, so that what is cut off it can be stitched as the pieces are.
            AcGeBulgePolyline whole = raw;
            if (whole.closed) {
                whole.closed = false;
                whole.append(raw.points[0], 0.0);
            }
            if (off.keepAtTheDistance(whole, kept)) {
                result.push_back(raw);
                off.mitreJoins(result[0]);
                result[0].translate(origin);
                return AcGeOffsetStatus::kOk;
            }
        } else {
            std::vector<double> cuts;
            for (const AcGePolylineHit& h : hits) {
                cuts.push_back(h.segA + std::clamp(h.tA, 0.0, 1.0));
                cuts.push_back(h.segB + std::clamp(h.tB, 0.0, 1.0));
            }
            std::vector<AcGeBulgePolyline> pieces;
            raw.split(cuts, pieces);
            for (AcGeBulgePolyline& p : pieces) {
                p.closed = false;
                if (pieceIsValid(p, off)) off.keepAtTheDistance(p, kept);
            }
        }
    }
    dropOverlaps(kept, tol);
    stitch(kept, src.closed, 1e3 * tol, result);
    for (AcGeBulgePolyline& r : result) {
        off.mitreJoins(r);
        r.removeCoincident(tol);
        mergeCollinear(r, tol);
        r.translate(origin);
    }
    result.erase(std::remove_if(result.begin(), result.end(),
                                [](const AcGeBulgePolyline& r) { return r.numSegs() == 0 || r.length() == 0.0; }),
                 result.end());
    return AcGeOffsetStatus::kOk;
}

}  // namespace

AcGeOffsetStatus acgeOffsetPolyline(const AcGeBulgePolyline& source, double distance,
                                    std::vector<AcGeBulgePolyline>& result)
{
    return offsetPolyline(source, distance, false, result);
}

AcGeOffsetStatus acgeOffsetPolylineCuttingEveryCrossing(const AcGeBulgePolyline& source, double distance,
                                                        std::vector<AcGeBulgePolyline>& result)
{
    return offsetPolyline(source, distance, true, result);
}
