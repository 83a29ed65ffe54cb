#pragma once
// Spot heights in a grid of cells, built once per command, answering the elevation estimate of a plan point
// from the nearest spot in each of the eight π/4 sectors around it (weights 1/d, a spot nearer than 0.01
// taken outright) as the linear scan over the whole list gives it, ties included, while visiting only the
// cells around the point.
#include <vector>

#include "ge/AcGe.h"

class SpotIndex {
public:
    explicit SpotIndex(const AcGePoint3dArray& spots);
    // 0 with fewer than 3 spots (the point unchanged), else 1 with the point's z set (0 when no spot has a
    // usable position).
    int HeightAt(AcGePoint3d& point) const;

private:
    struct Spot {
        double x, y, z;
        int order;
    };
    int CellX(double x) const;
    int CellY(double y) const;

    int m_count = 0;
    std::vector<Spot> m_spots;  // those with a usable position, by cell
    std::vector<int> m_first;   // per cell (row by row) its first spot; one more entry at the end
    double m_x0 = 0, m_y0 = 0, m_size = 1;
    int m_nx = 0, m_ny = 0;
};
