/*
 * Turns triangles with heights into contour lines in two stages. ContourSegments takes ascending
 * levels, such as those from ContourLevels, and cuts each triangle at the levels within its height
 * range, keeping one list of segments per level. ChainSegments then joins one such list end to end
 * into vertex lists, finding touching ends through a hash of plan cells. The stages depend on each
 * other: both triangles at an edge must compute the same crossing point, or the chains would break
 * there. All triangles have to be added before a level is chained.
 */
#include "landform/core/ContourTrace.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace {

bool Precedes(const AcGePoint3d& a, const AcGePoint3d& b)
{
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

// The segments by their end points: a hash of plan cells a thousand times the point tolerance wide (at
// least 1e-6), searched with the eight neighbouring cells, so points equal within the tolerance always
// meet.
class EndPointIndex {
public:
    // Files each segment under the cells of both its ends, once if they share a cell. The segment
    // list is held by reference and must outlive the index unchanged.
    explicit EndPointIndex(const CtrPointArray& segments)
        : m_segments(segments), m_used(segments.GetSize(), false),
          m_cell(std::max(1e-6, 1000 * AcGeContext::gTol.equalPoint()))
    {
        for (int i = 0; i < segments.GetSize(); ++i) {
            m_cells[Key(segments[i].first)].push_back(i);
            const long long second = Key(segments[i].second);
            if (second != Key(segments[i].first)) m_cells[second].push_back(i);
        }
    }

    bool Used(int index) const { return m_used[index]; }
    void Use(int index) { m_used[index] = true; }

    // The unused segment of lowest index with an end at the point; -1 when none.
    int Lowest(const AcGePoint3d& point) const
    {
        int best = -1;
        const long long cx = Cell(point.x), cy = Cell(point.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto found = m_cells.find(Combine(cx + dx, cy + dy));
                if (found == m_cells.end()) continue;
                for (int index : found->second) {
                    // Indices ascend within one cell but not across the nine cells, so the best
                    // found so far is compared each time.
                    if (m_used[index] || (best >= 0 && index >= best)) continue;
                    const CtrPoint& s = m_segments[index];
                    if (s.first.isEqualTo(point) || s.second.isEqualTo(point)) best = index;
                }
            }
        return best;
    }

private:
    long long Cell(double v) const { return static_cast<long long>(std::floor(v / m_cell)); }
    // Different cells may get the same key. That costs only extra comparisons, because Lowest
    // compares the actual points before accepting a segment.
    static long long Combine(long long a, long long b) { return a * 2654435761LL ^ b; }
    long long Key(const AcGePoint3d& p) const { return Combine(Cell(p.x), Cell(p.y)); }

    const CtrPointArray& m_segments;
    std::vector<bool> m_used;
    double m_cell;
    std::unordered_map<long long, std::vector<int>> m_cells;
};

}  // namespace

// Both ends are taken by value, so the swap and the lowering below do not reach the caller's
// corners.
int CrossEdgeAtLevel(AcGePoint3d a, AcGePoint3d b, double level, AcGePoint3d& out)
{
    if (Precedes(b, a)) std::swap(a, b);
    if (a.z == level) a.z -= 0.000001;
    if (level == b.z) b.z -= 0.000001;
    // Tested after the lowering, so an edge with both ends exactly at the level lies wholly below
    // it and gives no crossing.
    if ((level > a.z && level > b.z) || (level < a.z && level < b.z)) return 0;
    if (level == a.z) {
        out = a;
    } else if (level == b.z) {
        out = b;
    } else {
        // The share of the edge from a to the level: from height 10 to 14 at level 11, t is 0.25.
        const double t = (level - a.z) / (b.z - a.z);
        const AcGeVector3d along = b - a;
        out = a + along.normal() * (along.length() * t);
    }
    // Sets the exact level, removing rounding and the 1e-6 shift.
    out.z = level;
    return 1;
}

bool TriangleSegment(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, double level,
                     CtrPoint& segment)
{
    if (p0.z == p1.z && p1.z == p2.z) return false;
    AcGePoint3d s, e;
    // With corner heights 0, 4 and 2 at level 1, P0–P1 is crossed, P1–P2 is not, and P2–P0
    // supplies the end. If P0–P1 is missed, both other edges must be crossed.
    if (CrossEdgeAtLevel(p0, p1, level, s)) {
        if (!CrossEdgeAtLevel(p1, p2, level, e) && !CrossEdgeAtLevel(p2, p0, level, e)) return false;
    } else if (!CrossEdgeAtLevel(p1, p2, level, s) || !CrossEdgeAtLevel(p2, p0, level, e)) {
        return false;
    }
    if (s.isEqualTo(e)) return false;
    segment.first = s;
    segment.second = e;
    return true;
}

std::vector<double> ContourLevels(double minimum, double maximum, double interval)
{
    std::vector<double> levels;
    // An infinite maximum would keep the loop below from ending. For heights 3 to 10 at interval 2
    // the levels are 4, 6 and 8; 10 is left out as it is not below the maximum.
    if (!(interval > 0) || !std::isfinite(minimum) || !std::isfinite(maximum)) return levels;
    // The floor, not the truncation: a minimum of −3 at interval 2 starts at −2, not at 0.
    for (double level = interval * (std::floor(minimum / interval) + 1); level < maximum; level += interval)
        levels.push_back(level);
    return levels;
}

ContourSegments::ContourSegments(std::vector<double> levels) : m_levels(std::move(levels))
{
    // One list per level at the same index, empty where no triangle reaches. The levels must
    // ascend, because AddTriangle searches them by bisection.
    for (size_t i = 0; i < m_levels.size(); ++i) m_segments.push_back(std::make_unique<CtrPointArray>());
}

void ContourSegments::AddTriangle(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    if (p0.z == p1.z && p1.z == p2.z) return;
    const double low = std::min({p0.z, p1.z, p2.z}), high = std::max({p0.z, p1.z, p2.z});
    // A corner at a level counts 1e-6 below it, so the lowest level reached lies at most that far below.
    auto first = std::lower_bound(m_levels.begin(), m_levels.end(), low - 2e-6);
    // Heights 1, 3 and 7.5 with levels 2, 4, 6 and 8 select 2, 4 and 6. A level equal to the
    // highest corner is selected too, but TriangleSegment gives nothing there.
    auto last = std::upper_bound(first, m_levels.end(), high);
    for (auto it = first; it != last; ++it) {
        CtrPoint segment;
        if (TriangleSegment(p0, p1, p2, *it, segment)) m_segments[it - m_levels.begin()]->Add(segment);
    }
}

void ChainSegments(const CtrPointArray& segments, std::vector<AcGePoint3dArray>& chains)
{
    EndPointIndex index(segments);
    for (int start = 0; start < segments.GetSize(); ++start) {
        if (index.Used(start)) continue;
        std::deque<AcGePoint3d> chain{segments[start].first, segments[start].second};
        index.Use(start);
        for (;;) {
            const int atFront = index.Lowest(chain.front()), atBack = index.Lowest(chain.back());
            // The lower index wins whichever end it touches, which makes the result depend only on
            // the order of the segments.
            const int next = atFront < 0 ? atBack : (atBack < 0 ? atFront : std::min(atFront, atBack));
            if (next < 0) break;
            const CtrPoint& s = segments[next];
            // Adds the end of the segment that does not touch the chain. For a ring of segments
            // A–B, B–C, C–A the chain grows from A, B to A, B, C and then takes C in front, so it
            // begins and ends at C.
            if (chain.front().isEqualTo(s.first))
                chain.push_front(s.second);
            else if (chain.front().isEqualTo(s.second))
                chain.push_front(s.first);
            else if (chain.back().isEqualTo(s.first))
                chain.push_back(s.second);
            else
                chain.push_back(s.first);
            index.Use(next);
        }
        AcGePoint3dArray vertices(0, 8);
        for (const AcGePoint3d& p : chain) vertices.append(p);
        chains.push_back(vertices);
    }
}
