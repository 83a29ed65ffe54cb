#pragma once
// The nearest of a list of plan points to a query, as a scan in list order finds it (the first of
// equal distances wins), by a ring search over a uniform grid.
#include <cstdint>
#include <vector>

namespace dtm {

class NearestPointGrid {
public:
    // x and y of the points, in list order; points that are not finite are never nearest.
    NearestPointGrid(const std::vector<double>& x, const std::vector<double>& y);

    // The index of the nearest point whose distance (std::hypot of the differences) is below
    // limit, the lowest index among equal distances; -1 when none is.
    int nearest(double x, double y, double limit) const;

private:
    int column(double x) const;
    int row(double y) const;

    const std::vector<double>& m_x;
    const std::vector<double>& m_y;
    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    int m_columns = 1, m_rows = 1;
    std::vector<std::uint32_t> m_start;   // per cell, into m_points; one more at the end
    std::vector<std::uint32_t> m_points;  // ascending within a cell
};

}  // namespace dtm
