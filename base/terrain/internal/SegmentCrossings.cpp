#include "base/terrain/internal/SegmentCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

namespace dtm {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef Kernel::Point_2 Point;

Point start(const Segment3& s) { return Point(s.start.x, s.start.y); }
Point end(const Segment3& s) { return Point(s.end.x, s.end.y); }

bool degenerate(const Segment3& s) { return s.start.x == s.end.x && s.start.y == s.end.y; }

// Whether the interiors cross in exactly one point, decided exactly.
bool properlyCross(const Segment3& s, const Segment3& k)
{
    if (std::max(s.start.x, s.end.x) < std::min(k.start.x, k.end.x) ||
        std::max(k.start.x, k.end.x) < std::min(s.start.x, s.end.x) ||
        std::max(s.start.y, s.end.y) < std::min(k.start.y, k.end.y) ||
        std::max(k.start.y, k.end.y) < std::min(s.start.y, s.end.y))
        return false;
    Point a = start(s), b = end(s), c = start(k), d = end(k);
    CGAL::Orientation c1 = CGAL::orientation(a, b, c), d1 = CGAL::orientation(a, b, d);
    if (c1 == CGAL::COLLINEAR || d1 == CGAL::COLLINEAR || c1 == d1) return false;
    CGAL::Orientation a1 = CGAL::orientation(c, d, a), b1 = CGAL::orientation(c, d, b);
    return a1 != CGAL::COLLINEAR && b1 != CGAL::COLLINEAR && a1 != b1;
}

// A uniform grid over the segments' extents listing each segment in every cell its path comes
// within a small margin of, in segment order. Two segments that meet share the cell of their
// meeting point, and a segment is listed in the cell of each of its ends.
class SegmentGrid {
public:
    explicit SegmentGrid(const std::vector<Segment3>& segments)
    {
        double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL, length = 0.0;
        for (const Segment3& s : segments) {
            for (const Xyz& p : {s.start, s.end}) {
                xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
                ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
            }
            length += std::hypot(s.end.x - s.start.x, s.end.y - s.start.y);
        }
        double n = static_cast<double>(std::max<std::size_t>(segments.size(), 1)), width = xmax - xmin,
               height = ymax - ymin;
        m_x0 = xmin, m_y0 = ymin;
        // About one cell a segment, no smaller than the mean length so that a segment spans few.
        m_cell = std::max({std::sqrt(width * height / n), length / n, std::max(width, height) / n});
        if (!(m_cell > 0.0) || !std::isfinite(m_cell) || !std::isfinite(width) || !std::isfinite(height)) {
            m_cell = 1.0, m_columns = m_rows = 1;  // one cell: a scan, still the same answers
        } else {
            while ((m_columns = cells(width)) * static_cast<double>(m_rows = cells(height)) > 4.0 * n + 16.0)
                m_cell *= 2.0;
        }
        m_start.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
        for (const Segment3& s : segments) forEachCell(s, [&](std::size_t c) { ++m_start[c + 1]; });
        for (std::size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
        m_entries.resize(m_start.back());
        std::vector<std::uint32_t> fill(m_start.begin(), m_start.end() - 1);
        for (std::size_t j = 0; j < segments.size(); ++j)
            forEachCell(segments[j], [&](std::size_t c) { m_entries[fill[c]++] = static_cast<std::uint32_t>(j); });
    }

    // Calls f(cell) for every cell the segment is listed in.
    template <class F>
    void forEachCell(const Segment3& s, F f) const
    {
        if (m_columns == 1 && m_rows == 1) return f(0);
        double ua = u(s.start.x), va = v(s.start.y), ub = u(s.end.x), vb = v(s.end.y);
        double ulo = std::min(ua, ub), uhi = std::max(ua, ub), vlo = std::min(va, vb), vhi = std::max(va, vb);
        int first = clamp(ulo - kMargin, m_columns), last = clamp(uhi + kMargin, m_columns);
        for (int i = first; i <= last; ++i) {
            // The stretch of the segment over this column, widened by the margin.
            double lo = std::max(ulo, i - kMargin), hi = std::min(uhi, i + 1 + kMargin);
            double v0 = vlo, v1 = vhi;
            if (uhi - ulo > kMargin) {  // else as good as vertical: the whole height
                double slope = (vb - va) / (ub - ua), at0 = va + (lo - ua) * slope, at1 = va + (hi - ua) * slope;
                v0 = std::max(vlo, std::min(at0, at1)), v1 = std::min(vhi, std::max(at0, at1));
            }
            int row0 = clamp(v0 - kMargin, m_rows), row1 = clamp(v1 + kMargin, m_rows);
            for (int r = row0; r <= row1; ++r) f(static_cast<std::size_t>(r) * m_columns + i);
        }
    }

    // The segments listed in a cell, ascending.
    const std::uint32_t* begin(std::size_t cell) const { return m_entries.data() + m_start[cell]; }
    const std::uint32_t* end(std::size_t cell) const { return m_entries.data() + m_start[cell + 1]; }

private:
    // In cell units; rounding in the walk above stays far below it.
    static constexpr double kMargin = 1e-6;

    int cells(double extent) const { return std::max(1, static_cast<int>(std::ceil(extent / m_cell))); }
    double u(double x) const { return (x - m_x0) / m_cell; }
    double v(double y) const { return (y - m_y0) / m_cell; }
    static int clamp(double coordinate, int count)
    {
        return coordinate <= 0.0 ? 0 : coordinate >= count - 1 ? count - 1 : static_cast<int>(coordinate);
    }

    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    int m_columns = 1, m_rows = 1;
    std::vector<std::uint32_t> m_start;    // per cell, into m_entries; one more at the end
    std::vector<std::uint32_t> m_entries;  // ascending within a cell
};

class CrossingFinder {
public:
    explicit CrossingFinder(const std::vector<Segment3>& segments)
        : m_segments(segments), m_grid(segments), m_kept(segments.size(), 0), m_seen(segments.size(), kNone)
    {}

    // Decides segment j once every segment before it is decided.
    bool keep(std::size_t j)
    {
        const Segment3& s = m_segments[j];
        bool crossed = false;
        if (!degenerate(s)) {
            m_grid.forEachCell(s, [&](std::size_t cell) {
                for (const std::uint32_t* e = m_grid.begin(cell); !crossed && e != m_grid.end(cell) && *e < j; ++e) {
                    if (!m_kept[*e] || m_seen[*e] == j) continue;
                    m_seen[*e] = static_cast<std::uint32_t>(j);
                    const Segment3& k = m_segments[*e];
                    crossed = properlyCross(s, k) && !keptEndAtCrossing(j, k);
                }
            });
        }
        m_kept[j] = !crossed;
        return !crossed;
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Whether an end of a segment kept before j lies on both lines: then it is their one crossing
    // point. Such an end is listed in the cell of the crossing, which both segments share.
    bool keptEndAtCrossing(std::size_t j, const Segment3& k) const
    {
        const Segment3& s = m_segments[j];
        Point a = start(s), b = end(s), c = start(k), d = end(k);
        std::vector<std::size_t> cellsOfK;
        m_grid.forEachCell(k, [&](std::size_t cell) { cellsOfK.push_back(cell); });
        std::sort(cellsOfK.begin(), cellsOfK.end());
        bool found = false;
        m_grid.forEachCell(s, [&](std::size_t cell) {
            if (found || !std::binary_search(cellsOfK.begin(), cellsOfK.end(), cell)) return;
            for (const std::uint32_t* e = m_grid.begin(cell); !found && e != m_grid.end(cell) && *e < j; ++e) {
                if (!m_kept[*e]) continue;
                for (const Point& p : {start(m_segments[*e]), end(m_segments[*e])})
                    found = found || (CGAL::orientation(a, b, p) == CGAL::COLLINEAR &&
                                      CGAL::orientation(c, d, p) == CGAL::COLLINEAR);
            }
        });
        return found;
    }

    const std::vector<Segment3>& m_segments;
    SegmentGrid m_grid;
    std::vector<char> m_kept;
    std::vector<std::uint32_t> m_seen;  // the last segment that tested each one
};

}  // namespace

void dropCrossingSegments(std::vector<Segment3>& segments, BuildProgress& progress)
{
    std::vector<Segment3> kept;
    {
        CrossingFinder finder(segments);
        kept.reserve(segments.size());
        for (std::size_t j = 0; j < segments.size(); ++j) {
            progress.element(j, segments.size());
            if (finder.keep(j)) kept.push_back(segments[j]);
        }
    }
    segments.swap(kept);
}

}  // namespace dtm
