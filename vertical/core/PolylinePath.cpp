/*
 * Measures a chain of straight and arc segments once, then answers where a distance falls and
 * which way the path heads there. The constructor sums segment lengths into running distances, one
 * entry more than the segments. At searches these for the segment and walks the rest along its
 * chord or arc. Heights play no part: returned points have z 0.
 */
#include "vertical/core/PolylinePath.h"

#include <algorithm>
#include <cmath>

namespace {

const double kStraight = 1e-9;

double SegmentLength(const AcGePoint3d& a, const AcGePoint3d& b, double bulge)
{
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (std::fabs(bulge) < kStraight || chord == 0) return chord;
    // Bulge 1 over a chord of 2 gives θ = π and radius 1, so a length of π.
    const double theta = 4 * std::atan(bulge);
    return std::fabs(theta) * chord / (2 * std::fabs(std::sin(theta / 2)));
}

}  // namespace

PolylinePath::PolylinePath(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges)
{
    double total = 0;
    // Nothing joins the last vertex to the first, so a closed outline must repeat its first
    // vertex.
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        const double bulge = i < bulges.length() ? bulges[i] : 0;
        m_segments.push_back({vertices[i], vertices[i + 1], bulge});
        m_distances.push_back(total);
        total += SegmentLength(vertices[i], vertices[i + 1], bulge);
    }
    m_distances.push_back(total);
}

bool PolylinePath::At(double distance, AcGePoint3d& point, AcGeVector3d& direction) const
{
    if (m_segments.empty() || !(Length() > 0)) return false;
    const double d = std::min(std::max(distance, 0.0), Length());
    // The last segment that starts at or before d; a segment of no length gives way to the next (or, at the
    // end, to the one before that has a length).
    size_t k =
        static_cast<size_t>(std::upper_bound(m_distances.begin(), m_distances.end() - 1, d) - m_distances.begin());
    // The total is kept out of the search, so k stays a segment index: with distances 0, 10, 10,
    // 25, a d of 10 finds 3 and steps back to segment 2.
    k = k == 0 ? 0 : k - 1;
    while (k + 1 < m_segments.size() && m_distances[k + 1] - m_distances[k] <= 0) ++k;
    while (k > 0 && m_distances[k + 1] - m_distances[k] <= 0) --k;
    const Segment& s = m_segments[k];
    const double t = d - m_distances[k], length = m_distances[k + 1] - m_distances[k];
    if (length <= 0) return false;
    if (std::fabs(s.bulge) < kStraight) {
        direction = AcGeVector3d(s.end.x - s.start.x, s.end.y - s.start.y, 0).normal();
        point = AcGePoint3d(s.start.x + direction.x * t, s.start.y + direction.y * t, 0);
        return true;
    }
    const double theta = 4 * std::atan(s.bulge);
    const double chord = std::hypot(s.end.x - s.start.x, s.end.y - s.start.y);
    const double radius = chord / (2 * std::fabs(std::sin(theta / 2)));
    // The centre lies to the left of the chord for an anticlockwise arc (positive bulge).
    const AcGeVector3d along((s.end.x - s.start.x) / chord, (s.end.y - s.start.y) / chord, 0);
    const AcGeVector3d left(-along.y, along.x, 0);
    // Past a half circle (bulge beyond ±1) the cosine turns negative and moves the centre across
    // the chord.
    const double toCentre = radius * std::cos(theta / 2) * (s.bulge > 0 ? 1 : -1);
    const AcGePoint3d mid((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2, 0);
    const AcGePoint3d centre = mid + left * toCentre;
    const double sign = s.bulge > 0 ? 1 : -1;
    // Arc length over radius is the angle travelled: from (0,0) to (2,0) with bulge 1, a t of π/2
    // reaches (1,−1), heading (1,0).
    const double angle = std::atan2(s.start.y - centre.y, s.start.x - centre.x) + sign * t / radius;
    point = AcGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0);
    direction = AcGeVector3d(-std::sin(angle), std::cos(angle), 0) * sign;
    return true;
}
