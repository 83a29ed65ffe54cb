#include "base/terrain/internal/TriangleGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace dtm {
namespace {

struct P2 {
    double x, y;
};

// A convex polygon cut from a box by at most six half-planes: never more than ten corners.
struct Polygon {
    P2 corner[12];
    int size = 0;
    void add(const P2& p) { corner[size++] = p; }
    bool empty() const { return size == 0; }
    const P2* begin() const { return corner; }
    const P2* end() const { return corner + size; }
};

// A region wider than this many cells beyond its triangle goes on the list every query tries.
const double kReachCells = 64.0;

// The part of a convex polygon where a*x + b*y + c <= 0.
void clip(const Polygon& polygon, double a, double b, double c, Polygon& out)
{
    out.size = 0;
    for (int i = 0; i < polygon.size; ++i) {
        const P2& p = polygon.corner[i];
        const P2& q = polygon.corner[(i + 1) % polygon.size];
        double fp = a * p.x + b * p.y + c, fq = a * q.x + b * q.y + c;
        if (fp <= 0.0) out.add(p);
        if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0)) {
            double t = fp / (fp - fq);
            out.add({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
}

bool finite(const Xyz& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

enum class Region { none, bounded, unbounded };

// Where the test of one triangle can pass. The area-sum excess of a point P is
// sum_k (|g_k(P)| - g_k(P)) with g_k the sub-areas (their sum is A > 0), so it stays below the
// tolerance exactly where -tol/2 < g_k(P) < A + tol/2 for every edge k: three slabs, a hexagon.
Region regionOf(Xyz v[3], double tolerance, double cell, Polygon& region, double& cushion)
{
    if (!finite(v[0]) || !finite(v[1]) || !finite(v[2]))
        return Region::none;  // every area is then NaN and no test passes
    double area = 0.5 * ((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y));
    if (area == 0.0) return tolerance > 0.0 ? Region::unbounded : Region::none;
    if (area < 0.0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    double magnitude = 0.0, longest = 0.0;
    for (int k = 0; k < 3; ++k) {
        magnitude = std::max({magnitude, std::fabs(v[k].x), std::fabs(v[k].y)});
        double dx = v[(k + 1) % 3].x - v[k].x, dy = v[(k + 1) % 3].y - v[k].y;
        longest = std::max(longest, std::sqrt(dx * dx + dy * dy));
    }
    double reach = kReachCells * cell + longest;
    // Rounding of the sub-areas grows with the coordinates' size and the distances involved.
    double slack = tolerance > 0.0
                       ? 0.525 * tolerance + 32.0 * DBL_EPSILON * (magnitude + reach) * (longest + 2.0 * reach)
                       : 16.0 * DBL_EPSILON * (magnitude + longest) * longest;
    cushion = 1e-9 * (magnitude + reach + 1.0);

    double x0 = std::min({v[0].x, v[1].x, v[2].x}) - reach, x1 = std::max({v[0].x, v[1].x, v[2].x}) + reach;
    double y0 = std::min({v[0].y, v[1].y, v[2].y}) - reach, y1 = std::max({v[0].y, v[1].y, v[2].y}) + reach;
    region.size = 0;
    region.add({x0, y0});
    region.add({x1, y0});
    region.add({x1, y1});
    region.add({x0, y1});
    Polygon cut;
    for (int k = 0; k < 3 && !region.empty(); ++k) {
        const Xyz& a = v[(k + 1) % 3];
        const Xyz& b = v[(k + 2) % 3];
        double alpha = -0.5 * (b.y - a.y), beta = 0.5 * (b.x - a.x);
        double gamma = -(alpha * a.x + beta * a.y);
        clip(region, -alpha, -beta, -gamma - slack, cut);
        clip(cut, alpha, beta, gamma - area - slack, region);
    }
    if (region.empty()) return Region::none;
    for (const P2& p : region)
        if (p.x <= x0 || p.x >= x1 || p.y <= y0 || p.y >= y1) return Region::unbounded;
    return Region::bounded;
}

// The x extent of a convex polygon within the band y0 <= y <= y1; false when they do not meet.
bool bandExtent(const Polygon& polygon, double y0, double y1, double& xMin, double& xMax)
{
    xMin = INFINITY;
    xMax = -INFINITY;
    for (int i = 0; i < polygon.size; ++i) {
        P2 p = polygon.corner[i], q = polygon.corner[(i + 1) % polygon.size];
        if (p.y > q.y) std::swap(p, q);
        if (q.y < y0 || p.y > y1) continue;
        double dy = q.y - p.y;
        double ta = dy > 0.0 ? std::max(0.0, (y0 - p.y) / dy) : 0.0;
        double tb = dy > 0.0 ? std::min(1.0, (y1 - p.y) / dy) : 1.0;
        double xa = p.x + ta * (q.x - p.x), xb = p.x + tb * (q.x - p.x);
        xMin = std::min({xMin, xa, xb});
        xMax = std::max({xMax, xa, xb});
    }
    return xMin <= xMax;
}

}  // namespace

TriangleGrid::TriangleGrid(const TriangleSource& triangles, double areaTolerance)
{
    int n = triangles.count();
    double bx0 = INFINITY, by0 = INFINITY, bx1 = -INFINITY, by1 = -INFINITY;
    Xyz v[3];
    for (int i = 0; i < n; ++i) {
        triangles.get(i, v);
        for (const Xyz& p : v) {
            if (!finite(p)) continue;
            bx0 = std::min(bx0, p.x);
            bx1 = std::max(bx1, p.x);
            by0 = std::min(by0, p.y);
            by1 = std::max(by1, p.y);
        }
    }
    if (!(bx0 <= bx1)) bx0 = by0 = bx1 = by1 = 0.0;
    double width = bx1 - bx0, height = by1 - by0;
    double target = std::max(1.0, n / 2.0);
    m_cell = std::sqrt(width * height / target);
    if (!(m_cell > 0.0) || !std::isfinite(m_cell)) m_cell = std::max({width, height, 1.0}) / target;
    m_columns = static_cast<int>(std::min(width / m_cell, 4.0 * target)) + 1;
    m_rows = static_cast<int>(std::min(height / m_cell, 4.0 * target / m_columns)) + 1;
    m_x0 = bx0;
    m_y0 = by0;
    m_inverseCell = 1.0 / m_cell;

    // Cells of each triangle, then a counting sort into per-cell lists in triangle order.
    std::vector<std::uint32_t> cells;
    cells.reserve(static_cast<std::size_t>(n) * 5);
    std::vector<std::uint32_t> first(static_cast<std::size_t>(n) + 1, 0);
    Polygon region;
    for (int i = 0; i < n; ++i) {
        first[i] = static_cast<std::uint32_t>(cells.size());
        triangles.get(i, v);
        double cushion = 0.0;
        Region kind = regionOf(v, areaTolerance, m_cell, region, cushion);
        if (kind == Region::unbounded) m_unbounded.push_back(i);
        if (kind != Region::bounded) continue;
        double yMin = INFINITY, yMax = -INFINITY;
        for (const P2& p : region) {
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        int r1 = rowOf(yMax + cushion);
        for (int r = rowOf(yMin - cushion); r <= r1; ++r) {
            double band0 = m_y0 + r * m_cell, band1 = band0 + m_cell;
            if (r == 0) band0 = -INFINITY;
            if (r == m_rows - 1) band1 = INFINITY;
            double xMin, xMax;
            if (!bandExtent(region, band0 - cushion, band1 + cushion, xMin, xMax)) continue;
            int c1 = columnOf(xMax + cushion);
            for (int c = columnOf(xMin - cushion); c <= c1; ++c)
                cells.push_back(static_cast<std::uint32_t>(r) * m_columns + c);
        }
    }
    first[n] = static_cast<std::uint32_t>(cells.size());

    m_start.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
    for (std::uint32_t c : cells) ++m_start[c + 1];
    for (std::size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_entries.resize(cells.size());
    std::vector<std::uint32_t> fill(m_start.begin(), m_start.end() - 1);
    for (int i = 0; i < n; ++i)
        for (std::uint32_t k = first[i]; k < first[i + 1]; ++k)
            m_entries[fill[cells[k]]++] = static_cast<std::uint32_t>(i);
}

}  // namespace dtm
