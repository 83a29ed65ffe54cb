/*
 * Files the indices of the finite points into uniform cells once, then answers each query by
 * visiting square rings of cells outward from the query's own cell until no unvisited cell can
 * hold a better point. Filing and lookup share the same clamped column and row functions, so both
 * agree on the cell of a position. The coordinate lists are held by reference: they must outlive
 * the grid and stay unchanged, with equal lengths.
 */
#include "base/terrain/internal/NearestPointGrid.h"

#include <algorithm>
#include <cmath>

namespace dtm {

NearestPointGrid::NearestPointGrid(const std::vector<double>& x, const std::vector<double>& y) : m_x(x), m_y(y)
{
    double x1 = -INFINITY, y1 = -INFINITY;
    m_x0 = m_y0 = INFINITY;
    std::size_t finite = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        ++finite;
        m_x0 = std::min(m_x0, x[i]);
        m_y0 = std::min(m_y0, y[i]);
        x1 = std::max(x1, x[i]);
        y1 = std::max(y1, y[i]);
    }
    if (finite == 0) {
        m_x0 = m_y0 = 0.0;
        x1 = y1 = 0.0;
    }
    double width = x1 - m_x0, height = y1 - m_y0;
    // Aims at about two points a cell: 200 points over 100 by 100 give target 100, cell size 10
    // and 11 columns and rows.
    double target = std::max(1.0, finite / 2.0);
    m_cell = std::sqrt(width * height / target);
    // Points on one horizontal or vertical line span no area, so the longer side sets the size
    // instead.
    if (!(m_cell > 0.0) || !std::isfinite(m_cell)) m_cell = std::max({width, height, 1.0}) / target;
    // The caps apply before the cast, so a long thin extent can neither overflow int nor make far
    // more cells than points.
    m_columns = static_cast<int>(std::min(width / m_cell, 4.0 * target)) + 1;
    m_rows = static_cast<int>(std::min(height / m_cell, 4.0 * target / m_columns)) + 1;

    m_start.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
    std::vector<std::uint32_t> cellOf(x.size(), UINT32_MAX);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        cellOf[i] = static_cast<std::uint32_t>(row(y[i])) * m_columns + column(x[i]);
        // Counted one slot late, so the running sum below leaves each cell's first position in its
        // own slot.
        ++m_start[cellOf[i] + 1];
    }
    for (std::size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_points.resize(finite);
    std::vector<std::uint32_t> fill(m_start.begin(), m_start.end() - 1);
    // Filling in list order keeps indices ascending within a cell.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (cellOf[i] != UINT32_MAX) m_points[fill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
}

int NearestPointGrid::column(double x) const
{
    double t = (x - m_x0) / m_cell;
    // Positions outside the extent land in the border cells.
    return t <= 0.0 ? 0 : t >= m_columns - 1 ? m_columns - 1 : static_cast<int>(t);
}

int NearestPointGrid::row(double y) const
{
    double t = (y - m_y0) / m_cell;
    return t <= 0.0 ? 0 : t >= m_rows - 1 ? m_rows - 1 : static_cast<int>(t);
}

int NearestPointGrid::nearest(double x, double y, double limit) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;  // at no finite distance from anything
    int best = -1;
    // Starting at the limit with a strict comparison rejects a point exactly at the limit.
    double bestDistance = limit;
    int cx = column(x), cy = row(y);
    // Cell edges are computed, so a point may sit in the cell beside the one its coordinates say
    // by a rounding; the bound on what remains unvisited is lowered by a margin that covers it.
    double slack = 1e-9 * (m_cell + std::fabs(x) + std::fabs(y) + std::fabs(m_x0) + std::fabs(m_y0));
    for (int r = 0;; ++r) {
        int c0 = cx - r, c1 = cx + r, r0 = cy - r, r1 = cy + r;
        for (int ry = std::max(r0, 0); ry <= std::min(r1, m_rows - 1); ++ry) {
            bool edgeRow = ry == r0 || ry == r1;
            for (int rx = std::max(c0, 0); rx <= std::min(c1, m_columns - 1); ++rx) {
                if (!edgeRow && rx != c0 && rx != c1) continue;  // inside the ring: visited before
                std::size_t cell = static_cast<std::size_t>(ry) * m_columns + rx;
                for (std::uint32_t k = m_start[cell]; k < m_start[cell + 1]; ++k) {
                    int i = static_cast<int>(m_points[k]);
                    double d = std::hypot(m_x[i] - x, m_y[i] - y);
                    // Rings do not follow list order, so a later ring may bring a lower index at
                    // the same distance, which must win.
                    if (d < bestDistance || (d == bestDistance && best >= 0 && i < best)) {
                        bestDistance = d;
                        best = i;
                    }
                }
            }
        }
        // The nearest any unvisited cell can be: the gap to the sides of the visited square that
        // still have cells beyond them.
        double bound = INFINITY;
        // With origin 0, cell size 10 and x = 34, ring 0 leaves gaps of 4 and 6, ring 1 gaps of 14
        // and 16.
        if (c0 > 0) bound = std::min(bound, x - (m_x0 + c0 * m_cell));
        if (c1 < m_columns - 1) bound = std::min(bound, m_x0 + (c1 + 1) * m_cell - x);
        if (r0 > 0) bound = std::min(bound, y - (m_y0 + r0 * m_cell));
        if (r1 < m_rows - 1) bound = std::min(bound, m_y0 + (r1 + 1) * m_cell - y);
        // Strictly greater, since an unvisited point at an equal distance could still have a lower
        // index.
        if (bound == INFINITY || bound - slack > bestDistance) return best;
    }
}

}  // namespace dtm
