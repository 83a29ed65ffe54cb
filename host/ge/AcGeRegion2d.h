#pragma once
// Planar regions bounded by lines and circular arcs, with exact Boolean operations that keep arcs as
// arcs (computed over circle segments with exact arithmetic, returned as bulged loops). A region is a
// list of faces; each face is a counter-clockwise outer loop and clockwise holes.
#include "ge/AcGeBulgePolyline.h"

#include <vector>

struct AcGeRegionFace2d {
    AcGeBulgePolyline outer;
    std::vector<AcGeBulgePolyline> holes;
};

class AcGeRegion2d {
public:
    // Same values as the database's Boolean operation kinds.
    enum BoolOperType { kUnite = 0, kIntersect = 1, kSubtract = 2 };
    enum Status {
        kOk,
        kInvalidLoop  // not closed, degenerate, non-finite, self-intersecting or enclosing no area
    };

    // The region inside one closed loop, whichever way it runs.
    static Status fromLoop(const AcGeBulgePolyline& closedLoop, AcGeRegion2d& region);
    // The union of many regions at once (much faster than uniting them one by one).
    static Status unite(const std::vector<AcGeRegion2d>& regions, AcGeRegion2d& result);

    // This region combined with other; an empty result is allowed (the region is then empty).
    Status booleanOper(BoolOperType op, const AcGeRegion2d& other);

    bool isEmpty() const { return m_faces.empty(); }
    double area() const;
    double perimeter() const;
    const std::vector<AcGeRegionFace2d>& faces() const { return m_faces; }
    // Every face's outer loop followed by its holes.
    std::vector<AcGeBulgePolyline> loops() const;

    void setFaces(const std::vector<AcGeRegionFace2d>& faces) { m_faces = faces; }

private:
    std::vector<AcGeRegionFace2d> m_faces;
};
