#pragma once
// Boundary detection: the smallest closed area around a point, formed by a set of curves, with the
// islands inside it. The curves are inserted once into a planar arrangement of lines and circular arcs
// (exact arithmetic), so many picks over the same curves cost one build; a grid of the areas' boxes makes
// each pick cost about the same however many curves there are.
//
//   AcGeBoundaryFinder finder(curves);          // curves: bulged polylines, each with a caller's tag
//   AcGeBoundaryResult r;
//   if (finder.find(pick, true, r)) ...          // r.outer: closed, counter-clockwise;
//                                                // r.islands: closed, clockwise, outermost islands only
// Every loop lists the tags of the curves it runs along (sorted, once each), which is what a hatch
// needs to stay associated with its boundary objects. A pick outside every closed area, or on a curve,
// finds nothing. Curves with non-finite coordinates or no length are left out.
#include "ge/AcGeBulgePolyline.h"

#include <memory>
#include <vector>

struct AcGeBoundaryCurve {
    AcGeBulgePolyline geometry;
    int tag = -1;
};

struct AcGeBoundaryLoop {
    AcGeBulgePolyline loop;
    std::vector<int> tags;
};

struct AcGeBoundaryResult {
    AcGeBoundaryLoop outer;
    std::vector<AcGeBoundaryLoop> islands;
};

class AcGeBoundaryFinder {
public:
    explicit AcGeBoundaryFinder(const std::vector<AcGeBoundaryCurve>& curves);
    ~AcGeBoundaryFinder();
    AcGeBoundaryFinder(const AcGeBoundaryFinder&) = delete;
    AcGeBoundaryFinder& operator=(const AcGeBoundaryFinder&) = delete;

    bool find(const AcGePoint2d& pick, bool withIslands, AcGeBoundaryResult& result) const;
    // Number of curves that were usable (the others were left out).
    int curveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
