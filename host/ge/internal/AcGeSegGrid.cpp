/*
 * Finds the boxes that meet a query box without testing them all. The constructor lays a uniform
 * grid over the joint extent and files each box index in every cell the box touches, or in m_big
 * when that would be too many cells. query gathers indices from the cells under its box, drops
 * repeats by their stamps and keeps those that really overlap. As query writes m_stamp and m_query
 * although it is const, one grid can serve only one query at a time.
 */
#include "ge/internal/AcGeSegGrid.h"

#include <algorithm>
#include <cmath>

namespace {
const int kMaxCellsPerAxis = 4096;
const long kMaxCellsPerBox = 256;
}  // namespace

AcGeSegGrid::AcGeSegGrid(const std::vector<Box>& boxes) : m_boxes(boxes), m_stamp(boxes.size(), 0)
{
    if (boxes.empty()) {
        m_cells.resize(1);
        return;
    }
    AcGePoint2d lo = boxes[0].lo, hi = boxes[0].hi;
    double sumSize = 0.0;
    for (const Box& b : boxes) {
        lo.set(std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y));
        hi.set(std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y));
        sumSize += std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
    }
    const double w = std::max(hi.x - lo.x, 1e-300), h = std::max(hi.y - lo.y, 1e-300);
    const double n = static_cast<double>(boxes.size());
    // About one box per cell, but cells no smaller than the mean box so a box touches few cells.
    double cell = std::max(std::sqrt(w * h / n), sumSize / n);
    // Keeps each axis within the cell limit when the extent is long and thin. For 100 unit boxes
    // spread over 100 x 100 the cell is 10, which gives 11 cells per axis.
    cell = std::max({cell, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis});
    m_cell = cell > 0 ? cell : 1.0;
    m_origin = lo;
    m_nx = std::clamp(static_cast<int>(w / m_cell) + 1, 1, kMaxCellsPerAxis);
    m_ny = std::clamp(static_cast<int>(h / m_cell) + 1, 1, kMaxCellsPerAxis);
    m_cells.resize(static_cast<size_t>(m_nx) * m_ny);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        int x0, y0, x1, y1;
        cellRange(boxes[i], x0, y0, x1, y1);
        if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBox) {
            m_big.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m_cells[static_cast<size_t>(y) * m_nx + x].push_back(i);
    }
}

// Clamping sends whatever lies outside the grid to its edge cells, so the indices are valid for
// any finite box; the overlap test in query rejects false candidates.
void AcGeSegGrid::cellRange(const Box& b, int& x0, int& y0, int& x1, int& y1) const
{
    auto cx = [&](double v) {
        const double c = std::floor((v - m_origin.x) / m_cell);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nx - 1)));
    };
    auto cy = [&](double v) {
        const double c = std::floor((v - m_origin.y) / m_cell);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_ny - 1)));
    };
    x0 = cx(b.lo.x);
    x1 = cx(b.hi.x);
    y0 = cy(b.lo.y);
    y1 = cy(b.hi.y);
}

void AcGeSegGrid::query(const Box& box, std::vector<int>& out) const
{
    out.clear();
    if (m_boxes.empty()) return;
    // Stamp 0 means not yet seen. When the counter wraps round, old stamps could equal new query
    // numbers, so they are cleared and counting restarts at 1.
    if (++m_query == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_query = 1;
    }
    auto take = [&](int i) {
        if (m_stamp[i] == m_query) return;
        m_stamp[i] = m_query;
        const Box& b = m_boxes[i];
        if (b.lo.x <= box.hi.x && box.lo.x <= b.hi.x && b.lo.y <= box.hi.y && box.lo.y <= b.hi.y) out.push_back(i);
    };
    for (int i : m_big) take(i);
    if (box.hi.x < m_origin.x || box.hi.y < m_origin.y) return;
    int x0, y0, x1, y1;
    cellRange(box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int i : m_cells[static_cast<size_t>(y) * m_nx + x]) take(i);
}
