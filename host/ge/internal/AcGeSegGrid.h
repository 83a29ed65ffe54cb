#pragma once
// A uniform grid over boxes: the broad phase of every many-segment query (intersections, offsets,
// distance checks), so that work grows with the number of nearby pairs instead of n × m.
#include "ge/AcGePoint.h"

#include <vector>

class AcGeSegGrid {
public:
    struct Box {
        AcGePoint2d lo, hi;
    };

    // Boxes must be finite; cell size follows the mean box size and the point count.
    explicit AcGeSegGrid(const std::vector<Box>& boxes);

    // Indices of boxes that may overlap the query box (each once, unordered).
    void query(const Box& box, std::vector<int>& out) const;

    static Box grow(const Box& b, double d)
    {
        return Box{AcGePoint2d(b.lo.x - d, b.lo.y - d), AcGePoint2d(b.hi.x + d, b.hi.y + d)};
    }

private:
    void cellRange(const Box& b, int& x0, int& y0, int& x1, int& y1) const;

    std::vector<Box> m_boxes;
    AcGePoint2d m_origin;
    double m_cell = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<int> m_big;  // boxes spanning too many cells, returned by every query
    mutable std::vector<unsigned> m_stamp;
    mutable unsigned m_query = 0;
};
