#pragma once
// A uniform grid over a triangle list that answers "the first triangle in list order that passes
// the containment test" without scanning the list. A triangle is entered in every cell touched by
// the region where its test can pass: the plan triangle itself for the exact test, and for the
// area-sum test the hexagon where |A| - |A1| - |A2| - |A3| stays below the tolerance, grown by a
// margin that covers rounding. Triangles whose region is unbounded or very large are kept on a
// list of their own that every query also tries. Queries therefore give what a scan gives.
#include <cstdint>
#include <vector>

#include "base/terrain/internal/CdtBuild.h"

namespace dtm {

class TriangleSource {
public:
    virtual int count() const = 0;
    virtual void get(int index, Xyz vertices[3]) const = 0;

protected:
    ~TriangleSource() = default;
};

class TriangleGrid {
public:
    // areaTolerance: the area-sum test's tolerance; 0 for the exact test, in which a triangle
    // without plan area contains nothing and is left out.
    TriangleGrid(const TriangleSource& triangles, double areaTolerance);

    // The smallest index i for which test(i) holds among the triangles whose region may hold
    // (x, y); -1 when there is none. x and y must be numbers.
    template <class Test>
    int firstPassing(double x, double y, Test&& test) const
    {
        int found = -1;
        if (!m_start.empty()) {
            std::size_t cell = cellOf(x, y);
            for (std::uint32_t k = m_start[cell]; k < m_start[cell + 1]; ++k) {
                if (test(static_cast<int>(m_entries[k]))) {
                    found = static_cast<int>(m_entries[k]);
                    break;
                }
            }
        }
        for (int g : m_unbounded) {
            if (found >= 0 && g > found) break;
            if (test(g)) return g;
        }
        return found;
    }

private:
    std::size_t cellOf(double x, double y) const
    {
        return static_cast<std::size_t>(rowOf(y)) * m_columns + columnOf(x);
    }
    int columnOf(double x) const { return clampCell((x - m_x0) * m_inverseCell, m_columns); }
    int rowOf(double y) const { return clampCell((y - m_y0) * m_inverseCell, m_rows); }
    static int clampCell(double t, int n) { return t <= 0.0 ? 0 : t >= n - 1 ? n - 1 : static_cast<int>(t); }

    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0, m_inverseCell = 1.0;
    int m_columns = 0, m_rows = 0;
    std::vector<std::uint32_t> m_start;    // per cell, into m_entries; one more at the end
    std::vector<std::uint32_t> m_entries;  // triangle indices, ascending within a cell
    std::vector<int> m_unbounded;          // ascending
};

}  // namespace dtm
