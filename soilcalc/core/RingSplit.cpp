/*
 * Cuts a ring in two along a chain and tells on which side of a chain points and rings lie. The
 * cut gathers the crossings of every ring edge with every chain segment, each as a position along
 * both lines, then sorts them by ring position and walks both lines between them to build the
 * pieces. Points closer than 0.001 are treated as one throughout, while parameters within a
 * segment use the much finer 1e-9. Results are built in local arrays and handed over at the end.
 */
#include "soilcalc/core/RingSplit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "soilcalc/core/PlanPolygon.h"

namespace {

const double kTol = 1e-9;

// A parameter is the segment's index plus the fraction along it: 2.25 is a quarter of the way from
// point 2 to point 3. This makes crossings on different segments comparable.
struct Crossing {
    double ringParam, chainParam;
    AcGePoint3d point;
};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

AcGePoint3d Flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); }

// The meeting of p + t (q − p) with r + u (s − r), both within their segments; collinear overlaps count
// their ends.
void SegmentMeetings(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r, const AcGePoint3d& s,
                     std::vector<std::pair<double, double>>& tu)
{
    const double dx = q.x - p.x, dy = q.y - p.y, ex = s.x - r.x, ey = s.y - r.y;
    const double den = Cross(dx, dy, ex, ey);
    const double fx = r.x - p.x, fy = r.y - p.y;
    if (std::fabs(den) > kTol) {
        const double t = Cross(fx, fy, ex, ey) / den, u = Cross(fx, fy, dx, dy) / den;
        // The tolerance admits a meeting just past an end, and the clamp brings it back so that
        // the parameter does not spill into the neighbouring segment.
        if (t >= -kTol && t <= 1 + kTol && u >= -kTol && u <= 1 + kTol)
            tu.emplace_back(std::clamp(t, 0.0, 1.0), std::clamp(u, 0.0, 1.0));
        return;
    }
    // Parallel segments go on only if they share one line; the cross product over the length is
    // the distance between the lines.
    if (std::fabs(Cross(fx, fy, dx, dy)) > kTol * std::max(1.0, std::hypot(dx, dy))) return;
    const double dd = dx * dx + dy * dy, ee = ex * ex + ey * ey;
    // A segment without length has no direction to measure along and would divide by zero.
    if (dd <= 0 || ee <= 0) return;
    auto along = [&](const AcGePoint3d& x) { return ((x.x - p.x) * dx + (x.y - p.y) * dy) / dd; };
    auto alongOther = [&](const AcGePoint3d& x) { return ((x.x - r.x) * ex + (x.y - r.y) * ey) / ee; };
    for (const AcGePoint3d* x : {&r, &s}) {
        const double t = along(*x);
        if (t >= -kTol && t <= 1 + kTol) tu.emplace_back(std::clamp(t, 0.0, 1.0), alongOther(*x));
    }
    for (const AcGePoint3d* x : {&p, &q}) {
        const double u = alongOther(*x);
        // Only strictly inner positions count here, since shared ends were found by the loop
        // above. With p–q from 0 to 10 and r–s from 4 to 14 on one line, r gives (0.4, 0) and q
        // gives (1, 0.6).
        if (u > kTol && u < 1 - kTol) tu.emplace_back(along(*x), u);
    }
}

AcGePoint3d At(const AcGePoint3dArray& points, int n, double param)
{
    // A parameter equal to n has no edge of its own; the limit reads it as the end of the closing
    // edge, which is the first vertex.
    const int i = std::min(static_cast<int>(std::floor(param)), n - 1);
    const double t = param - i;
    const AcGePoint3d& a = points[i % points.length()];
    const AcGePoint3d& b = points[(i + 1) % points.length()];
    return AcGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0);
}

void AppendDistinct(AcGePoint3dArray& points, const AcGePoint3d& p)
{
    // Looks only at the last point, so a return to an earlier place is kept.
    if (points.isEmpty() || points.last().distanceTo(p) > 0.001) points.append(p);
}

}  // namespace

double RingArea(const AcGePoint3dArray& ring)
{
    double a = 0;
    for (int i = 0, n = ring.length(); i < n; ++i) {
        const AcGePoint3d& p = ring[i];
        const AcGePoint3d& q = ring[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

int SplitRingByChain(const AcGePoint3dArray& ring, const AcGePoint3dArray& chain, AcGePoint3dArray& pieceA,
                     AcGePoint3dArray& pieceB, AcGePoint3d& first, AcGePoint3d& second)
{
    const int n = ring.length(), m = chain.length();
    if (n < 3 || m < 2) return 0;
    std::vector<Crossing> crossings;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < m; ++j) {
            std::vector<std::pair<double, double>> tu;
            SegmentMeetings(ring[i], ring[(i + 1) % n], chain[j], chain[j + 1], tu);
            for (const auto& [t, u] : tu) {
                Crossing c{i + t, j + u, At(ring, n, i + t)};
                bool known = false;
                // A crossing at a ring vertex or a chain point is reported by both adjoining
                // segments; the first report stays.
                for (const Crossing& k : crossings) known = known || k.point.distanceTo(c.point) < 0.001;
                if (!known) crossings.push_back(c);
            }
        }
    if (crossings.size() != 2) return 0;
    // The ring order fixes which crossing is returned as first and which stretch of the ring goes
    // to piece A.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.ringParam < b.ringParam; });
    const Crossing& c1 = crossings[0];
    const Crossing& c2 = crossings[1];

    // The chain's part from the first crossing to the second.
    AcGePoint3dArray part;
    AppendDistinct(part, c1.point);
    // The chain may run either way relative to the ring. Between 0.4 and 2.7 its points 1 and 2
    // are taken, and from 2.7 down to 0.4 points 2 and 1.
    if (c1.chainParam <= c2.chainParam) {
        for (int j = static_cast<int>(std::floor(c1.chainParam)) + 1; j < c2.chainParam; ++j)
            AppendDistinct(part, Flat(chain[j]));
    } else {
        for (int j = static_cast<int>(std::ceil(c1.chainParam)) - 1; j > c2.chainParam; --j)
            AppendDistinct(part, Flat(chain[j]));
    }
    AppendDistinct(part, c2.point);
    double length = 0;
    for (int k = 0; k + 1 < part.length(); ++k) length += part[k].distanceTo(part[k + 1]);
    // With almost no length there is no usable middle and nothing to cut along.
    if (length <= 0.001) return 0;
    AcGePoint3d middle = part.first();
    double walked = 0;
    for (int k = 0; k + 1 < part.length(); ++k) {
        const double step = part[k].distanceTo(part[k + 1]);
        if (walked + step >= length / 2) {
            // The step cannot be zero, because neighbouring points in the part are more than 0.001
            // apart.
            middle = part[k] + (part[k + 1] - part[k]) * ((length / 2 - walked) / step);
            break;
        }
        walked += step;
    }
    AcGePoint3dArray flatRing;
    for (int i = 0; i < n; ++i) flatRing.append(Flat(ring[i]));
    // The middle by length stands for the whole part. A part running outside the ring or along its
    // outline is refused.
    if (plan::ClassifyPoint(flatRing, middle) != 1) return 0;

    AcGePoint3dArray a, b;
    // A: the ring from the first crossing forward to the second, back along the chain's part.
    AppendDistinct(a, c1.point);
    // With four vertices and crossings at 0.5 and 2.5, this takes vertices 1 and 2 for A, and the
    // loop for B takes 3 and 4, where 4 wraps to 0.
    for (int i = static_cast<int>(std::floor(c1.ringParam)) + 1; i <= c2.ringParam; ++i)
        AppendDistinct(a, flatRing[i % n]);
    AppendDistinct(a, c2.point);
    // The crossings at both ends of the part are already in the piece, so only its inner points
    // are added.
    for (int k = part.length() - 2; k >= 1; --k) AppendDistinct(a, part[k]);
    // B: the ring from the second crossing forward round to the first, then the chain's part.
    AppendDistinct(b, c2.point);
    for (int i = static_cast<int>(std::floor(c2.ringParam)) + 1; i <= c1.ringParam + n; ++i)
        AppendDistinct(b, flatRing[i % n]);
    AppendDistinct(b, c1.point);
    for (int k = 1; k + 1 < part.length(); ++k) AppendDistinct(b, part[k]);
    // The consecutive check does not compare the last point with the first, yet a ring here must
    // not repeat its first vertex.
    for (AcGePoint3dArray* piece : {&a, &b})
        if (piece->length() > 1 && piece->last().distanceTo(piece->first()) <= 0.001) piece->removeLast();
    if (a.length() < 3 || b.length() < 3) return 0;
    // Nothing is written to the outputs before this point, so every return of 0 leaves them as
    // they were.
    pieceA = a;
    pieceB = b;
    first = c1.point;
    second = c2.point;
    return 1;
}

double DistanceToChain(const AcGePoint3dArray& chain, const AcGePoint3d& point, bool& left)
{
    // A chain of fewer than two points keeps this value and the side stays false.
    double best = 1e300;
    left = false;
    for (int j = 0; j + 1 < chain.length(); ++j) {
        const AcGePoint3d& a = chain[j];
        const AcGePoint3d& b = chain[j + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
        double t = dd > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / dd : 0;
        // Limiting the foot to the segment measures to its nearer end when the point lies beyond
        // it.
        t = std::clamp(t, 0.0, 1.0);
        const double d = std::hypot(point.x - (a.x + dx * t), point.y - (a.y + dy * t));
        // On a tie, as at a corner shared by two segments, the earlier segment decides the side.
        if (d < best) {
            best = d;
            left = Cross(dx, dy, point.x - a.x, point.y - a.y) > 0;
        }
    }
    return best;
}

int SideOfChain(const AcGePoint3dArray& ring, const AcGePoint3dArray& chain)
{
    for (int i = 0; i < ring.length(); ++i) {
        bool left = false;
        // Vertices on the chain, such as those along a cut, have no meaningful side and are passed
        // over.
        if (DistanceToChain(chain, ring[i], left) >= 0.001) return left ? 1 : 0;
    }
    return 0;
}
