/*
 * Answers nearness and meeting queries on a polyline by skipping runs of segments whose boxes rule
 * them out. The constructor boxes each segment, groups the boxes into leaves and joins these
 * pairwise up to a root. Distance queries share one nearest-first walk and differ in the tests
 * they hand it, while the meeting query walks in segment order. Boxes only exclude: distances are
 * measured on the segments themselves, from the polyline passed to each call, which must be the
 * one the tree was built from.
 */
#include "ge/hostonly/AcGeSegTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The last leaf takes the remainder: 20 segments give leaves of 8, 8 and 4.
const int kLeafSegments = 8;

// Zero inside the box, and otherwise a lower bound on the distance to anything in it, which is
// what makes skipping a box valid. For a box from (0,0) to (2,1) and p = (5,5), dx = 3 and dy = 4
// give 5.
double boxDistance(const AcGePoint2d& lo, const AcGePoint2d& hi, const AcGePoint2d& p)
{
    const double dx = std::max({lo.x - p.x, 0.0, p.x - hi.x}), dy = std::max({lo.y - p.y, 0.0, p.y - hi.y});
    return std::sqrt(dx * dx + dy * dy);
}

// A box holding every point the segment's own computations give: its extents, and for an arc also the
// chord's box grown by the sagitta (a minor arc stays that near its chord even where a nearly straight arc's
// far centre makes the extents inexact), grown by the rounding of points computed from centre and radius.
void segmentBox(const AcGeBulgeSeg2d& s, AcGePoint2d& lo, AcGePoint2d& hi)
{
    s.getExtents(lo, hi);
    double grow = 0.0;
    if (s.isArc()) {
        const AcGePoint2d c = s.center();
        grow = 1e-13 * (s.radius() + std::fabs(c.x) + std::fabs(c.y));
        // The sagitta is the bulge times half the chord: bulge 0.5 over a chord of 4 rises 1.
        // Beyond a half turn an arc can bulge out past its chord's ends, so this bound is used for
        // minor arcs only.
        if (std::fabs(s.bulge) <= 1.0) grow += std::fabs(s.bulge) * s.p0.distanceTo(s.p1) / 2;
    }
    lo.set(std::min({lo.x, s.p0.x, s.p1.x}) - grow, std::min({lo.y, s.p0.y, s.p1.y}) - grow);
    hi.set(std::max({hi.x, s.p0.x, s.p1.x}) + grow, std::max({hi.y, s.p0.y, s.p1.y}) + grow);
}

// Whether the line through base along dir (all of it, or from base on for a half line) meets the box.
bool lineMeetsBox(const AcGePoint2d& base, const AcGeVector2d& dir, bool halfLine, const AcGePoint2d& lo,
                  const AcGePoint2d& hi)
{
    // The parameter range [t0, t1] is cut down by each axis in turn, and the box is missed once it
    // is empty. From (0,0) along (1,1), a box from (2,1) to (4,3) allows 2 to 4 in x and 1 to 3 in
    // y, leaving 2 to 3.
    double t0 = halfLine ? 0.0 : -std::numeric_limits<double>::infinity();
    double t1 = std::numeric_limits<double>::infinity();
    const double b[2] = {base.x, base.y}, d[2] = {dir.x, dir.y}, l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y};
    for (int k = 0; k < 2; ++k) {
        // Parallel to this axis's sides the parameter has no say, and dividing could give 0/0, so
        // only the base's position is tested.
        if (d[k] == 0.0) {
            if (b[k] < l[k] || b[k] > h[k]) return false;
            continue;
        }
        double a = (l[k] - b[k]) / d[k], c = (h[k] - b[k]) / d[k];
        // A negative direction reaches the high side first.
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

AcGeSegTree::AcGeSegTree(const AcGeBulgePolyline& pl)
{
    const int n = pl.numSegs();
    // An empty polyline leaves the root at -1, and every query then finds nothing.
    if (n == 0) return;
    m_magnitude = pl.magnitude();
    m_segBoxes.resize(n);
    for (int i = 0; i < n; ++i) segmentBox(pl.seg(i), m_segBoxes[i].lo, m_segBoxes[i].hi);
    std::vector<Node> leaves;
    for (int first = 0; first < n; first += kLeafSegments) {
        Node leaf;
        leaf.first = first;
        leaf.last = std::min(n, first + kLeafSegments);
        const double inf = std::numeric_limits<double>::infinity();
        // An inside-out box takes on exactly the first segment's box when joined with it.
        leaf.lo.set(inf, inf);
        leaf.hi.set(-inf, -inf);
        for (int i = leaf.first; i < leaf.last; ++i) {
            const AcGePoint2d &a = m_segBoxes[i].lo, &b = m_segBoxes[i].hi;
            leaf.lo.set(std::min(leaf.lo.x, a.x), std::min(leaf.lo.y, a.y));
            leaf.hi.set(std::max(leaf.hi.x, b.x), std::max(leaf.hi.y, b.y));
        }
        leaves.push_back(leaf);
    }
    // A binary tree with k leaves has 2k - 1 nodes, so the vector does not reallocate while it is
    // built.
    m_nodes.reserve(2 * leaves.size());
    m_root = build(leaves, 0, static_cast<int>(leaves.size()));
}

// Children are stored before their parent, so the root comes last, and the returned index is how
// the parent refers to them. Halving the leaf range keeps the tree balanced, and since the halves
// are adjacent, the parent's segments are one run from the left child's first to the right child's
// last.
int AcGeSegTree::build(const std::vector<Node>& leaves, int first, int last)
{
    if (last - first == 1) {
        m_nodes.push_back(leaves[first]);
        return static_cast<int>(m_nodes.size()) - 1;
    }
    const int mid = first + (last - first) / 2;
    const int left = build(leaves, first, mid), right = build(leaves, mid, last);
    Node node;
    node.lo.set(std::min(m_nodes[left].lo.x, m_nodes[right].lo.x), std::min(m_nodes[left].lo.y, m_nodes[right].lo.y));
    node.hi.set(std::max(m_nodes[left].hi.x, m_nodes[right].hi.x), std::max(m_nodes[left].hi.y, m_nodes[right].hi.y));
    node.first = m_nodes[left].first;
    node.last = m_nodes[right].last;
    node.left = left;
    node.right = right;
    m_nodes.push_back(node);
    return static_cast<int>(m_nodes.size()) - 1;
}

template <class Keep, class Leaf>
bool AcGeSegTree::nearerFirst(const AcGePoint2d& p, const Keep& keep, const Leaf& leaf) const
{
    // Room for the rounding of the distances themselves.
    const double margin = 1e-9 * std::max({1.0, m_magnitude, std::fabs(p.x), std::fabs(p.y)});
    // The tree is balanced, so its depth (and the stack) stays below 64 for any polyline that fits memory.
    int stack[128];
    int top = 0;
    if (m_root >= 0) stack[top++] = m_root;
    while (top > 0) {
        const Node& node = m_nodes[stack[--top]];
        // The test is made when a node is popped, not when it is pushed, so a best distance that
        // has shrunk in between can still discard it. Taking the margin off can only let extra
        // boxes through.
        if (!keep(boxDistance(node.lo, node.hi, p) - margin)) continue;
        // Leaves are the nodes without a left child.
        if (node.left < 0) {
            for (int i = node.first; i < node.last; ++i)
                if (keep(boxDistance(m_segBoxes[i].lo, m_segBoxes[i].hi, p) - margin) && leaf(i)) return true;
            continue;
        }
        const Node &l = m_nodes[node.left], &r = m_nodes[node.right];
        const bool leftNearer = boxDistance(l.lo, l.hi, p) <= boxDistance(r.lo, r.hi, p);
        // The farther child goes in first, so the nearer one is popped next and tightens the best
        // distance early.
        stack[top++] = leftNearer ? node.right : node.left;
        stack[top++] = leftNearer ? node.left : node.right;
    }
    return false;
}

double AcGeSegTree::closestParam(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double* distance) const
{
    // The parameter is the segment's index plus the position along it, so 2.5 is halfway along
    // segment 2. With no segments the distance stays infinite and the parameter 0.
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    int bestSeg = -1;
    // A node is passed over only when even its box is farther than the best so far, so every segment that
    // could equal the best is looked at.
    nearerFirst(
        p, [&](double atLeast) { return !(atLeast > best); },
        [&](int i) {
            const AcGeBulgeSeg2d s = pl.seg(i);
            const double t = s.closestParam(p);
            const double d = p.distanceTo(s.pointAt(t));
            // Leaves are visited by nearness rather than by index, so a tie must be settled by
            // index: from the centre of a square, side 0 wins and the result is 0.5.
            if (d < best || (d == best && i < bestSeg)) {
                best = d;
                bestParam = i + t;
                bestSeg = i;
            }
            // Returning false keeps the walk going, since a later segment may be nearer.
            return false;
        });
    if (distance) *distance = best;
    return bestParam;
}

// The first segment strictly within the distance ends the walk. A segment exactly at the distance
// does not count.
bool AcGeSegTree::anyNearer(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double distance) const
{
    return nearerFirst(
        p, [&](double atLeast) { return atLeast < distance; },
        [&](int i) { return pl.seg(i).distanceTo(p) < distance; });
}

void AcGeSegTree::segmentsNearer(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double distance,
                                 std::vector<int>& out) const
{
    out.clear();
    nearerFirst(
        p, [&](double atLeast) { return atLeast < distance; },
        [&](int i) {
            if (pl.seg(i).distanceTo(p) < distance) out.push_back(i);
            return false;
        });
    // The walk collects segments nearest box first, so the promised ascending order has to be
    // restored.
    std::sort(out.begin(), out.end());
}

// Only boxes are compared here, so the output holds candidates: a listed segment may still miss
// the probe, and the caller has to intersect the two.
void AcGeSegTree::segmentsMeeting(const AcGeBulgeSeg2d& probe, bool extendStart, bool extendEnd, double pad,
                                  std::vector<int>& out) const
{
    out.clear();
    const double room = pad + 1e-9 * std::max({1.0, m_magnitude, std::fabs(probe.p0.x), std::fabs(probe.p0.y),
                                               std::fabs(probe.p1.x), std::fabs(probe.p1.y)});
    const bool line = (extendStart || extendEnd) && !probe.isArc();
    AcGePoint2d plo, phi;
    if ((extendStart || extendEnd) && probe.isArc()) {
        const AcGePoint2d c = probe.center();
        const double r = probe.radius();
        // Extending an arc at either end admits its whole circle, so the circle's box stands in
        // for the probe.
        plo.set(c.x - r, c.y - r);
        phi.set(c.x + r, c.y + r);
    } else {
        segmentBox(probe, plo, phi);
    }
    // A line runs from the end that is not extended (from p1 backwards when only the start is).
    const AcGePoint2d base = extendStart && !extendEnd ? probe.p1 : probe.p0;
    // With both ends extended, the direction serves for the whole line; with one, the half line
    // starts at the fixed end and so still covers the probe itself.
    const AcGeVector2d dir = extendStart && !extendEnd ? probe.p0 - probe.p1 : probe.p1 - probe.p0;
    auto meets = [&](const AcGePoint2d& lo, const AcGePoint2d& hi) {
        const AcGePoint2d glo(lo.x - room, lo.y - room), ghi(hi.x + room, hi.y + room);
        // A slanting line's own box would be unbounded and exclude little, so lines are clipped
        // against each box instead.
        if (line) return lineMeetsBox(base, dir, !(extendStart && extendEnd), glo, ghi);
        return glo.x <= phi.x && plo.x <= ghi.x && glo.y <= phi.y && plo.y <= ghi.y;
    };
    int stack[128];
    int top = 0;
    if (m_root >= 0) stack[top++] = m_root;
    while (top > 0) {
        const Node& node = m_nodes[stack[--top]];
        if (!meets(node.lo, node.hi)) continue;
        if (node.left >= 0) {
            // Pushing the right child first means the left run is finished before it, so the
            // output is ascending without a sort.
            stack[top++] = node.right;
            stack[top++] = node.left;
            continue;
        }
        for (int i = node.first; i < node.last; ++i)
            if (meets(m_segBoxes[i].lo, m_segBoxes[i].hi)) out.push_back(i);
    }
}
