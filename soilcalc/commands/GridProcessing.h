#pragma once
// Cells of a square grid: their corners from the region's corner points,
// clipping by the outline, and the ids of the corners in polygon order.
#include <map>
#include <utility>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

struct CornerPoint {
    AcDbObjectId id;
    AcGePoint3d position;
};

// The corner POINTs of one region, read once per run and found by square
// through buckets of the spacing.
class CornerIndex {
public:
    CornerIndex(int number, double spacing);
    // The corners within the axis-parallel square, in drawing order.
    void InSquare(double cx, double cy, double half, std::vector<CornerPoint>& found) const;

private:
    long long Key(double v) const;
    double m_cell;
    std::vector<CornerPoint> m_corners;
    std::map<std::pair<long long, long long>, std::vector<int>> m_buckets;
};

// The candidate corners around the cell and its closed polygon, clockwise from
// the top edge's left end.
void CollectCellCorners(const CornerIndex& index, AcGePoint3d centre, double s, std::vector<CornerPoint>& candidates,
                        AcGePoint3dArray& polygon);
// For a polygon (without closing entry) meeting the outline at exactly two
// positions, inserts the outline's vertices inside the cell: 1; otherwise 0
// with the polygon unchanged.
int ClipCellToOutline(AcGePoint3d centre, AcGePoint3dArray& polygon, AcDbObjectId outline, double s);
// The ids of the candidates standing exactly on the polygon's points, in
// polygon order, each once.
void MatchCellCornerIds(const std::vector<CornerPoint>& candidates, const AcGePoint3dArray& polygon,
                        AcDbObjectIdArray& ids);
