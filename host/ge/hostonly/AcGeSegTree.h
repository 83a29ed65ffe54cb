#pragma once
// A tree of boxes over the segments of one bulged polyline, runs of consecutive segments under each node
// (a polyline's neighbours in order are neighbours in the plane, so the runs' boxes stay small). Built once
// for a polyline that does not change; it answers the nearest point without looking at every segment, as
// the walk in segment order answers it: the same per-segment computation, the same tie rule (the lowest
// segment wins); and which segments a probe can meet, in segment order, for a walk over just those.
#include "ge/AcGeBulgePolyline.h"

#include <vector>

class AcGeSegTree {
public:
    explicit AcGeSegTree(const AcGeBulgePolyline& pl);

    // As AcGeBulgePolyline::closestParam on the polyline the tree was built over (bit for bit).
    double closestParam(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double* distance = nullptr) const;
    // The segments, ascending, whose box grown by pad meets the probe: a segment, or with extendStart or
    // extendEnd its line beyond that end (an arc: its whole circle).
    void segmentsMeeting(const AcGeBulgeSeg2d& probe, bool extendStart, bool extendEnd, double pad,
                         std::vector<int>& out) const;
    // Whether some segment is nearer p than the given distance, by the walk's per-segment distance.
    bool anyNearer(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double distance) const;
    // The segments, ascending, nearer p than the given distance (by the same per-segment distance).
    void segmentsNearer(const AcGeBulgePolyline& pl, const AcGePoint2d& p, double distance,
                        std::vector<int>& out) const;

private:
    struct Node {
        AcGePoint2d lo, hi;
        int first, last;  // segments [first, last)
        int left = -1, right = -1;
    };
    int build(const std::vector<Node>& leaves, int first, int last);
    // Depth first, the nearer child first, over the nodes and segments whose box distance from p (less a
    // rounding room) keep accepts; leaf(i) for each such segment, until one returns true (then true).
    template <class Keep, class Leaf>
    bool nearerFirst(const AcGePoint2d& p, const Keep& keep, const Leaf& leaf) const;

    struct Box {
        AcGePoint2d lo, hi;
    };
    std::vector<Box> m_segBoxes;
    std::vector<Node> m_nodes;
    int m_root = -1;
    double m_magnitude = 0.0;  // the polyline's largest coordinate
};
