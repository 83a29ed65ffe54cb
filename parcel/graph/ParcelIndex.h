#pragma once
// The closed curves a label can find its boundary and islands among, ordered by decreasing area (equal
// areas in the order they were added) and kept in a grid of their extents, so that finding the curves
// around a point or inside a curve looks only at the curves nearby. The index of the boundary layer can be
// kept up to date as boundaries are made, changed and erased (note, remove), so that making parcels one by
// one does not read every boundary again for each.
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

    // A closed curve or region with its area and extents; false (nothing added) when it cannot be read. One
    // that is in already stays as it is.
    bool add(AcDbObjectId id);
    // An entity of the drawing as it is now (appended or changed): in when it is a boundary of the boundary
    // layer (added, or read again when its outline moved), out otherwise.
    void note(const AcDbEntity* pEnt);
    void remove(AcDbObjectId id);
    int size() const { return static_cast<int>(m_at.size()); }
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
        bool live = true;  // false once removed (the grid still lists it)
    };
    void addEntry(const Entry& entry);
    using Cell = long long;
    Cell cellKey(long long cx, long long cy) const { return cx * 2000003LL + cy; }
    long long cellOf(double v) const;
    void insertCells(int entry);
    template <typename Fn>
    void eachNear(const AcGePoint2d& lo, const AcGePoint2d& hi, Fn fn) const;

    std::vector<Entry> m_entries;
    std::unordered_map<AcDbObjectId, int> m_at;  // the live entry of each id
    std::unordered_map<Cell, std::vector<int>> m_cells;
    std::vector<int> m_wide;  // entries over too many cells, always looked at
    double m_cellSize = 0.0;
};
