/*
 * Estimates a height by weighting the nearest spot of each sector by inverse distance. The
 * constructor packs the spots cell by cell into one array, with a table of where each cell starts.
 * HeightAt then walks square rings of cells outward from the point, offers their spots to eight
 * sector slots and one snap slot, and stops when the cells left cannot change a slot. The index
 * stays unchanged after construction, as a query keeps its slots in local variables.
 */
#include "landform/core/SpotIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ge/AcGeConstants.h"
namespace {

const double kSnapDistance = 0.01;

struct Best {
    bool used = false;
    double distance = 0;
    double z = 0;
    int order = 0;
    // The scan keeps the first of equally near spots.
    void Offer(double d, double spotZ, int spotOrder)
    {
        // Cells are read ring by ring, not in list order, so the list position has to settle a
        // tie.
        if (!used || d < distance || (d == distance && spotOrder < order)) {
            used = true;
            distance = d;
            z = spotZ;
            order = spotOrder;
        }
    }
};

// Numbers the sectors counter-clockwise from the positive x axis: (-1, -2) has the angle -2.03,
// shifted to 4.25, and 4.25 / 0.785 = 5.4 gives sector 5.
int SectorOf(double dx, double dy)
{
    double angle = std::atan2(dy, dx);
    if (angle < 0.0) angle += 2.0 * AcGe::kPi;
    const int k = static_cast<int>(angle / (AcGe::kPi / 4.0));
    // A tiny negative angle rounds to a full 2π when shifted and gives 8, which would index past
    // the eight slots.
    return k >= 8 ? 0 : k;
}

struct Box {
    double x0, y0, x1, y1;
    // The strips cut in HeightAt may come out inverted or without width; both count as empty.
    bool Empty() const { return !(x0 < x1) || !(y0 < y1); }
};

// Whether a ray from (px, py) along the angle meets the box.
bool RayMeets(double px, double py, double angle, const Box& b)
{
    const double dx = std::cos(angle), dy = std::sin(angle);
    // Cuts the ray with the box's x range and then its y range; t0 starts at 0 so that only the
    // part ahead of the point counts.
    double t0 = 0, t1 = std::numeric_limits<double>::infinity();
    const double from[2] = {px, py}, dir[2] = {dx, dy}, lo[2] = {b.x0, b.y0}, hi[2] = {b.x1, b.y1};
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this axis never enters or leaves the range, so it is only tested for
        // lying within it, without dividing by almost zero.
        if (std::fabs(dir[a]) < 1e-15) {
            if (from[a] < lo[a] || from[a] > hi[a]) return false;
            continue;
        }
        double ta = (lo[a] - from[a]) / dir[a], tb = (hi[a] - from[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the sector's cone (with a margin for rounding at its edges) meets the box.
bool ConeMeets(double px, double py, int k, const Box& b)
{
    if (b.Empty()) return false;
    if (px >= b.x0 && px <= b.x1 && py >= b.y0 && py <= b.y1) return true;
    const double margin = 1e-9;
    const double a0 = k * AcGe::kPi / 4 - margin, a1 = (k + 1) * AcGe::kPi / 4 + margin;
    const double corners[4][2] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    for (const auto& c : corners) {
        double angle = std::atan2(c[1] - py, c[0] - px);
        // atan2 answers -π to π while the sectors run up to 2π: for sector 7, from 5.50 to 6.28, a
        // corner at -0.1 has to be compared as 6.18.
        if (angle < a0) angle += 2 * AcGe::kPi;
        if (angle >= a0 && angle <= a1) return true;
    }
    // A box can cut through the cone with all four corners outside it, but then it crosses one of
    // the edge rays.
    return RayMeets(px, py, a0, b) || RayMeets(px, py, a1, b);
}

// Whether a spot in the cell's box could be the snap spot or nearer than (or as near as) the nearest found so
// far in some sector; cheaper than reading the cell's spots.
bool CellNeeded(double px, double py, const Box& b, const Best* sectors)
{
    const double ex = std::max({b.x0 - px, 0.0, px - b.x1}), ey = std::max({b.y0 - py, 0.0, py - b.y1});
    // The distance from the point to the box, taken slightly too small so that rounding cannot
    // skip a cell whose spot ties with the best one.
    const double nearest = std::sqrt(ex * ex + ey * ey) * (1 - 1e-12) - 1e-9;
    // The snap spot is the first in list order, not the nearest, so a cell this close is read even
    // when each sector already has a nearer spot.
    if (nearest < kSnapDistance * 2) return true;
    for (int k = 0; k < 8; ++k)
        if (!sectors[k].used || sectors[k].distance >= nearest) return true;
    return false;
}

}  // namespace

// m_count takes the whole list, including spots skipped below for a position that is not finite;
// the minimum of three in HeightAt refers to that count.
SpotIndex::SpotIndex(const AcGePoint3dArray& spots) : m_count(spots.length())
{
    std::vector<Spot> usable;
    double x1 = 0, y1 = 0;
    for (int i = 0; i < spots.length(); ++i) {
        const AcGePoint3d& p = spots[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (usable.empty()) m_x0 = x1 = p.x, m_y0 = y1 = p.y;
        m_x0 = std::min(m_x0, p.x), x1 = std::max(x1, p.x);
        m_y0 = std::min(m_y0, p.y), y1 = std::max(y1, p.y);
        // The list index travels with the spot because sorting into cells loses the list order
        // that ties depend on.
        usable.push_back({p.x, p.y, p.z, i});
    }
    if (usable.empty()) return;
    // About two spots a cell; a set along one line gets cells along it.
    const double w = x1 - m_x0, h = y1 - m_y0, n = static_cast<double>(usable.size());
    // For 200 spots on 100 by 100 the side is sqrt(10000 · 2 / 200) = 10.
    m_size = w > 0 && h > 0 ? std::sqrt(w * h * 2 / n) : std::max(w, h) * 2 / n;
    // Spots all at one position give a size of 0, which the cell computations would divide by.
    if (!(m_size > 0) || !std::isfinite(m_size)) m_size = 1;
    m_nx = std::min(4096, static_cast<int>(w / m_size) + 1);
    m_ny = std::min(4096, static_cast<int>(h / m_size) + 1);
    // Where the cap of 4096 cut the number of cells, they would no longer span the spots, so the
    // side grows until they do; the small factor keeps the far edge inside.
    m_size = std::max({m_size, w / m_nx * 1.000001, h / m_ny * 1.000001});
    std::vector<int> cellOf(usable.size());
    m_first.assign(static_cast<size_t>(m_nx) * m_ny + 1, 0);
    for (size_t i = 0; i < usable.size(); ++i) {
        cellOf[i] = CellY(usable[i].y) * m_nx + CellX(usable[i].x);
        // Counts are stored one entry further on, so that the running sum turns them into start
        // positions: counts 2, 0, 3 become 0, 2, 2, 5, and equal neighbours mark an empty cell.
        ++m_first[cellOf[i] + 1];
    }
    for (size_t c = 1; c < m_first.size(); ++c) m_first[c] += m_first[c - 1];
    m_spots.resize(usable.size());
    // A copy serves as the moving write positions, since m_first has to keep the starts.
    std::vector<int> next(m_first.begin(), m_first.end() - 1);
    for (size_t i = 0; i < usable.size(); ++i) m_spots[next[cellOf[i]]++] = usable[i];
}

// The clamp puts edge spots into an existing cell. HeightAt computes its own cell without it,
// because its rings must be centred on the point even outside the grid.
int SpotIndex::CellX(double x) const
{
    return std::clamp(static_cast<int>(std::floor((x - m_x0) / m_size)), 0, m_nx - 1);
}

int SpotIndex::CellY(double y) const
{
    return std::clamp(static_cast<int>(std::floor((y - m_y0) / m_size)), 0, m_ny - 1);
}

int SpotIndex::HeightAt(AcGePoint3d& point) const
{
    if (m_count < 3) return 0;
    if (m_spots.empty()) {
        point.z = 0.0;
        return 1;
    }
    const double px = point.x, py = point.y;
    // The point's own cell, also when it lies outside the grid.
    const double fx = std::floor((px - m_x0) / m_size), fy = std::floor((py - m_y0) / m_size);
    // Clamped before the cast, as converting a double beyond the range of long is undefined; 1e9
    // also fits a long of 32 bits.
    const double limit = 1e9;
    const long cx = static_cast<long>(std::clamp(fx, -limit, limit)),
               cy = static_cast<long>(std::clamp(fy, -limit, limit));
    Best sectors[8];
    Best snap;  // the first spot in list order nearer than the snap distance
    const Box grid{m_x0, m_y0, m_x0 + m_nx * m_size, m_y0 + m_ny * m_size};
    // Rings before the nearest cell of the grid hold nothing.
    const long first = std::max({0L, cx - (m_nx - 1L), -cx, cy - (m_ny - 1L), -cy});
    // The loop has no bound of its own: it ends when the square covers the grid or no sector is
    // open. A point five columns left of the grid, within its rows, starts at r = 5.
    for (long r = first;; ++r) {
        const long gx0 = std::max(cx - r, 0L), gx1 = std::min(cx + r, static_cast<long>(m_nx) - 1);
        const long gy0 = std::max(cy - r, 0L), gy1 = std::min(cy + r, static_cast<long>(m_ny) - 1);
        // The ring's cells only: its bottom and top rows, then its side columns between them.
        const auto visit = [&](long gx, long gy) {
            const int cell = static_cast<int>(gy * m_nx + gx);
            if (m_first[cell] == m_first[cell + 1]) return;
            const Box box{m_x0 + gx * m_size, m_y0 + gy * m_size, m_x0 + (gx + 1) * m_size, m_y0 + (gy + 1) * m_size};
            if (!CellNeeded(px, py, box, sectors)) return;
            for (int i = m_first[cell]; i < m_first[cell + 1]; ++i) {
                const Spot& s = m_spots[i];
                const double dx = s.x - px, dy = s.y - py;
                const double d = std::sqrt(dx * dx + dy * dy);
                // Offering every candidate at distance 0 makes them all tie, so the list order
                // alone picks the snap spot.
                if (d < kSnapDistance) snap.Offer(0, s.z, s.order);
                sectors[SectorOf(dx, dy)].Offer(d, s.z, s.order);
            }
        };
        const long rows[2] = {cy - r, cy + r}, columns[2] = {cx - r, cx + r};
        // Ring 0 is a single cell, where both sides coincide; a second pass would read it twice.
        for (int side = 0; side < (r == 0 ? 1 : 2); ++side) {
            if (rows[side] >= gy0 && rows[side] <= gy1)
                for (long gx = gx0; gx <= gx1; ++gx) visit(gx, rows[side]);
            if (r > 0 && columns[side] >= gx0 && columns[side] <= gx1)
                for (long gy = std::max(gy0, cy - r + 1); gy <= std::min(gy1, cy + r - 1); ++gy)
                    visit(columns[side], gy);
        }
        // Spots not visited yet lie outside the square of the rings so far.
        const Box seen{m_x0 + (cx - r) * m_size, m_y0 + (cy - r) * m_size, m_x0 + (cx + r + 1) * m_size,
                       m_y0 + (cy + r + 1) * m_size};
        // The distance to the nearest side of the square: a spot not visited yet is at least this
        // far away.
        const double reach = std::min({px - seen.x0, seen.x1 - px, py - seen.y0, seen.y1 - py});
        const bool covered = seen.x0 <= grid.x0 && seen.y0 <= grid.y0 && seen.x1 >= grid.x1 && seen.y1 >= grid.y1;
        if (covered) break;
        // Until the square reaches beyond the snap distance, an earlier spot of the list that
        // snaps may still be unread.
        if (reach <= kSnapDistance) continue;
        // What is left of the grid outside the square, as four strips.
        const Box left{grid.x0, grid.y0, std::min(seen.x0, grid.x1), grid.y1};
        const Box right{std::max(seen.x1, grid.x0), grid.y0, grid.x1, grid.y1};
        const Box below{std::max(seen.x0, grid.x0), grid.y0, std::min(seen.x1, grid.x1), std::min(seen.y0, grid.y1)};
        const Box above{std::max(seen.x0, grid.x0), std::max(seen.y1, grid.y0), std::min(seen.x1, grid.x1), grid.y1};
        bool open = false;
        for (int k = 0; k < 8 && !open; ++k) {
            // With a reach of 15, a sector whose spot is 12 away is settled. One at 15 stays open,
            // since an equally near spot earlier in the list could still replace it.
            if (sectors[k].used && sectors[k].distance < reach) continue;
            open = ConeMeets(px, py, k, left) || ConeMeets(px, py, k, right) || ConeMeets(px, py, k, below) ||
                   ConeMeets(px, py, k, above);
        }
        if (!open) break;
    }
    // Has to come before the weighting: a spot at distance 0 ends here, so the divisions below
    // never meet a zero distance.
    if (snap.used) {
        point.z = snap.z;
        return 1;
    }
    double w = 0.0, z = 0.0;
    bool any = false;
    for (const Best& s : sectors) {
        if (!s.used) continue;
        any = true;
        w += 1.0 / s.distance;
        z += s.z / s.distance;
    }
    // Spots of height 10 at distance 1 and 14 at distance 3 give (10 + 4.667) / (1 + 0.333) = 11.
    point.z = any ? z / w : 0.0;
    return 1;
}
