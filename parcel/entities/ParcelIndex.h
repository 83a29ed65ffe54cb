#pragma once
// The closed curves a label can find its boundary and islands among, ordered by decreasing area (equal
// areas in the order they were added) and kept in a grid of their extents, so that finding the curves
// around a point or inside a curve looks only at the curves nearby.
#include <unordered_map>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class AcDbEntity;

// The area of a closed curve or region; false for any other entity.
bool OutlineArea(AcDbEntity* pEnt, double& area);
// The layer name of the entity ("" when it cannot be opened).
CString EntityLayer(AcDbObjectId id);

class ParcelBoundaryIndex {
public:
    ParcelBoundaryIndex() = default;
    // Every closed lightweight polyline of more than two vertices on the boundary layer.
    static ParcelBoundaryIndex OfBoundaryLayer();

    // A closed curve or region with its area and extents; false (nothing added) when it cannot be read.
    bool add(AcDbObjectId id);
    int size() const { return static_cast<int>(m_entries.size()); }
    AcDbObjectId idAt(int entry) const { return m_entries[entry].id; }
    double areaAt(int entry) const { return m_entries[entry].area; }
    // The ids by decreasing area (the candidates' order).
    AcDbObjectIdArray sortedIds() const;

    // The entries whose extents hold the point, smallest first (the reverse of the candidates' order).
    std::vector<int> holding(const AcGePoint3d& point) const;
    // The entries after the given one in the candidates' order whose extents lie within its extents, in
    // the candidates' order.
    std::vector<int> within(int entry) const;
    // True when the first entry comes before the second in the candidates' order.
    bool before(int first, int second) const;

private:
    struct Entry {
        AcDbObjectId id;
        double area;
        AcGePoint2d lo, hi;
    };
    using Cell = long long;
    Cell cellKey(long long cx, long long cy) const { return cx * 2000003LL + cy; }
    long long cellOf(double v) const;
    void insertCells(int entry);
    template <typename Fn>
    void eachNear(const AcGePoint2d& lo, const AcGePoint2d& hi, Fn fn) const;

    std::vector<Entry> m_entries;
    std::unordered_map<Cell, std::vector<int>> m_cells;
    std::vector<int> m_wide;  // entries over too many cells, always looked at
    double m_cellSize = 0.0;
};
