#include "streetnet/core/CentreLines.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "ge/AcGeCurveInt2d.h"

namespace {

const double kRepeatedPointDistance = 0.001;
const double kStraightBulge = 0.00001;
const double kPointEquality = 1e-7;

AcGeBulgeSeg2d SegmentAt(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int k)
{
    const double bulge = k < bulges.length() ? bulges[k] : 0.0;
    return AcGeBulgeSeg2d(AcGePoint2d(points[k].x, points[k].y), AcGePoint2d(points[k + 1].x, points[k + 1].y),
                          std::fabs(bulge) < kStraightBulge ? 0.0 : bulge);
}

bool IsEndOf(const AcGePoint2d& p, const AcGeBulgeSeg2d& seg)
{
    return p.distanceTo(seg.p0) < kPointEquality || p.distanceTo(seg.p1) < kPointEquality;
}

struct Box {
    double x0, y0, x1, y1;
};

// A box that holds the segment: for an arc up to a half circle the chord's box widened by the arc's height,
// for a larger arc the chord's box widened by the circle's diameter; with the equality tolerance around it.
Box BoxOf(const AcGeBulgeSeg2d& seg)
{
    const double chord = seg.p0.distanceTo(seg.p1), b = std::fabs(seg.bulge);
    double grow = kPointEquality;
    if (b > 0.0) grow += b <= 1.0 ? b * chord / 2.0 : chord * (1.0 + b * b) / (2.0 * b);
    return {std::min(seg.p0.x, seg.p1.x) - grow, std::min(seg.p0.y, seg.p1.y) - grow,
            std::max(seg.p0.x, seg.p1.x) + grow, std::max(seg.p0.y, seg.p1.y) + grow};
}

bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The segments by the square cells their boxes cover, the cell as large as a typical segment. Boxes that are
// not finite or would cover too many cells are kept aside and offered to every segment.
class SegmentGrid {
public:
    explicit SegmentGrid(const std::vector<Box>& boxes) : m_boxes(boxes)
    {
        std::vector<double> sizes;
        for (const Box& box : boxes)
            if (Finite(box)) sizes.push_back(std::max(box.x1 - box.x0, box.y1 - box.y0));
        if (!sizes.empty()) {
            std::nth_element(sizes.begin(), sizes.begin() + long(sizes.size() / 2), sizes.end());
            m_cell = std::max(sizes[sizes.size() / 2], 1e-6);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            long long x0, y0, x1, y1;
            if (!Cells(boxes[i], x0, y0, x1, y1)) {
                m_aside.push_back(int(i));
                continue;
            }
            for (long long x = x0; x <= x1; ++x)
                for (long long y = y0; y <= y1; ++y) m_cells[Key(x, y)].push_back(int(i));
        }
    }

    // The segments that may meet segment i, ascending, each once (i itself among them).
    void Candidates(int i, std::vector<int>& out) const
    {
        out = m_aside;
        long long x0, y0, x1, y1;
        if (!Cells(m_boxes[size_t(i)], x0, y0, x1, y1)) {
            for (int j = 0; j < int(m_boxes.size()); ++j) out.push_back(j);
        } else {
            for (long long x = x0; x <= x1; ++x) {
                for (long long y = y0; y <= y1; ++y) {
                    const auto found = m_cells.find(Key(x, y));
                    if (found != m_cells.end()) out.insert(out.end(), found->second.begin(), found->second.end());
                }
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static bool Finite(const Box& b)
    {
        return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
    }
    static long long Key(long long x, long long y) { return x * 73856093LL ^ y * 19349663LL; }
    bool Cells(const Box& b, long long& x0, long long& y0, long long& x1, long long& y1) const
    {
        if (!Finite(b)) return false;
        const double fx0 = std::floor(b.x0 / m_cell), fy0 = std::floor(b.y0 / m_cell);
        const double fx1 = std::floor(b.x1 / m_cell), fy1 = std::floor(b.y1 / m_cell);
        if (std::fabs(fx0) > 1e15 || std::fabs(fy0) > 1e15 || std::fabs(fx1) > 1e15 || std::fabs(fy1) > 1e15)
            return false;
        if ((fx1 - fx0 + 1) * (fy1 - fy0 + 1) > kMaxCellsPerSegment) return false;
        x0 = (long long)fx0, y0 = (long long)fy0, x1 = (long long)fx1, y1 = (long long)fy1;
        return true;
    }

    static constexpr double kMaxCellsPerSegment = 4096;
    const std::vector<Box>& m_boxes;
    double m_cell = 1.0;
    std::unordered_map<long long, std::vector<int>> m_cells;
    std::vector<int> m_aside;
};

}  // namespace

void RemoveRepeatedPoints(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (int i = 1; i < points.length();) {
        if (points[i].distanceTo(points[i - 1]) < kRepeatedPointDistance) {
            points.removeAt(i);
            if (i < bulges.length()) bulges.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool PointListCrossesItself(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    const int segments = points.length() - 1;
    if (points.length() < 3) return false;
    std::vector<AcGeBulgeSeg2d> segs;
    std::vector<Box> boxes;
    for (int i = 0; i < segments; ++i) {
        segs.push_back(SegmentAt(points, bulges, i));
        boxes.push_back(BoxOf(segs.back()));
    }
    // Only segments whose boxes share a cell can meet; each pair is tested once, lower index first.
    const SegmentGrid grid(boxes);
    std::vector<AcGeSegHit> hits;
    std::vector<int> candidates;
    for (int i = 0; i < segments; ++i) {
        grid.Candidates(i, candidates);
        for (int j : candidates) {
            if (j <= i || !Overlap(boxes[size_t(i)], boxes[size_t(j)])) continue;
            const AcGeBulgeSeg2d& a = segs[size_t(i)];
            const AcGeBulgeSeg2d& b = segs[size_t(j)];
            hits.clear();
            acgeIntersectSegs(a, AcGeSegExtend(), b, AcGeSegExtend(), kPointEquality, hits);
            if (hits.empty()) continue;
            // With an arc and two points the second decides.
            const AcGePoint2d& p = hits.size() >= 2 ? hits[1].point : hits[0].point;
            if (!(IsEndOf(p, a) && IsEndOf(p, b))) return true;
        }
    }
    return false;
}
