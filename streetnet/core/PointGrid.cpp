/*
 * Answers whether a point near or equal to a given one was inserted before, by searching a hash
 * grid over the XY plane. Insert files a point under its cell or in m_outside, and both queries
 * pass their own match to the shared search in Any. Z counts only in the match, not in the cell.
 */
#include "streetnet/core/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell indices stay well inside 64 bits for every coordinate below this many cells.
const double kMaxIndex = 1e15;

}  // namespace

PointGrid::PointGrid(double cell) : m_cell(std::isfinite(cell) && cell > 1e-9 ? cell : 1.0) {}

bool PointGrid::CellOf(const AcGePoint3d& point, std::int64_t& ix, std::int64_t& iy) const
{
    const double x = std::floor(point.x / m_cell), y = std::floor(point.y / m_cell);
    // Written as a negated "less than" so that NaN coordinates fail it too.
    if (!(std::fabs(x) < kMaxIndex && std::fabs(y) < kMaxIndex)) return false;
    ix = std::int64_t(x);
    iy = std::int64_t(y);
    return true;
}

template <class Match>
bool PointGrid::Any(const AcGePoint3d& point, Match match) const
{
    for (const AcGePoint3d& known : m_outside)
        if (match(known)) return true;
    std::int64_t ix = 0, iy = 0;
    if (!CellOf(point, ix, iy)) {
        // A point without a cell may match any point.
        for (const auto& cell : m_cells)
            if (std::any_of(cell.second.begin(), cell.second.end(), match)) return true;
        return false;
    }
    // Points no further apart than one cell differ by at most 1 in each index: with cell 2, x 3.9
    // is in cell 1 and 4.1 in cell 2. A distance above the cell size would need a wider search.
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            // Two cells may share a key; that only adds points to test, since the match looks at
            // the real coordinates.
            const auto found = m_cells.find(Key(ix + dx, iy + dy));
            if (found != m_cells.end() && std::any_of(found->second.begin(), found->second.end(), match)) return true;
        }
    }
    return false;
}

bool PointGrid::HasNear(const AcGePoint3d& point, double distance) const
{
    return Any(point, [&](const AcGePoint3d& known) { return known.distanceTo(point) <= distance; });
}

bool PointGrid::HasEqual(const AcGePoint3d& point) const
{
    return Any(point, [&](const AcGePoint3d& known) { return known.isEqualTo(point); });
}

void PointGrid::Insert(const AcGePoint3d& point)
{
    std::int64_t ix = 0, iy = 0;
    if (CellOf(point, ix, iy)) {
        m_cells[Key(ix, iy)].push_back(point);
    } else {
        m_outside.push_back(point);
    }
}
