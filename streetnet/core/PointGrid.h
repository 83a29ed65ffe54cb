#pragma once
// Points by square cell of the XY plane, so that "is a point already known near this one" looks at the
// nine cells around it instead of every point. The cell is at least as large as any distance asked.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ge/AcGePoint.h"

class PointGrid {
public:
    explicit PointGrid(double cell);

    // True when a point inserted before lies within the distance (in 3D) of this one.
    bool HasNear(const AcGePoint3d& point, double distance) const;
    // True when a point inserted before equals this one at the geometry tolerance (isEqualTo).
    bool HasEqual(const AcGePoint3d& point) const;
    void Insert(const AcGePoint3d& point);

private:
    template <class Match>
    bool Any(const AcGePoint3d& point, Match match) const;
    static std::int64_t Key(std::int64_t ix, std::int64_t iy) { return ix * 73856093 ^ iy * 19349663; }
    bool CellOf(const AcGePoint3d& point, std::int64_t& ix, std::int64_t& iy) const;

    double m_cell;
    std::unordered_map<std::int64_t, std::vector<AcGePoint3d>> m_cells;
    // Points too far out (or not finite) for a cell index, looked at one by one.
    std::vector<AcGePoint3d> m_outside;
};
