#pragma once
// Intersections of bulged segments and of whole bulged polylines.
//
// Extension: a segment marked extended at its start or end is read as its supporting geometry on that
// side: a line becomes a ray or an unbounded line, an arc its full circle. Collinear or concentric
// overlaps report the ends of the overlap. Points closer than the tolerance are reported once, so a
// polyline vertex touching the other curve counts one point, not one per adjacent segment.
#include "ge/AcGeBulgeSeg2d.h"
#include "ge/AcGeBulgePolyline.h"

#include <vector>

struct AcGeSegHit {
    AcGePoint2d point;
    double tA = 0.0, tB = 0.0;  // parameters on each segment (outside [0, 1] on an extension)
};

struct AcGeSegExtend {
    bool atStart = false, atEnd = false;
};

// Intersections of two segments; tol is the distance under which two points are one.
void acgeIntersectSegs(const AcGeBulgeSeg2d& a, const AcGeSegExtend& ea, const AcGeBulgeSeg2d& b,
                       const AcGeSegExtend& eb, double tol, std::vector<AcGeSegHit>& hits);

// A hit between two polylines: the point, the segment indices and the parameters within them.
struct AcGePolylineHit {
    AcGePoint2d point;
    int segA = -1, segB = -1;
    double tA = 0.0, tB = 0.0;
};

// The hit of segment segA of one polyline with segment segB of another.
inline AcGePolylineHit acgePolylineHit(const AcGeSegHit& h, int segA, int segB)
{
    return {h.point, segA, segB, h.tA, h.tB};
}

// Intersections of two polylines; extendA/extendB extend an open polyline's first segment backwards
// and its last segment forwards (closed polylines are never extended). Segments are matched through a
// uniform grid, so long polylines cost about O((n + m + k) log) rather than n × m. Points are ordered
// along A and reported once within tol. Non-finite input gives no points and false.
bool acgeIntersectPolylines(const AcGeBulgePolyline& a, bool extendA, const AcGeBulgePolyline& b, bool extendB,
                            double tol, std::vector<AcGePolylineHit>& hits);

// Points where a polyline crosses or touches itself away from the shared vertex of adjacent segments,
// once per point; with onePerPoint false, once per pair of segments meeting there (what splitting
// the polyline at its crossings needs).
bool acgeSelfIntersections(const AcGeBulgePolyline& pl, double tol, std::vector<AcGePolylineHit>& hits,
                           bool onePerPoint = true);

// A part of a polyline's segment: between parameters t0 and t1 of segment seg, its box grown by pad.
struct AcGeSegPart {
    int seg = 0;
    double t0 = 0.0, t1 = 1.0, pad = 0.0;
};

// The self-intersections (once per pair of segments meeting there) of the pairs of segments that have
// parts whose boxes meet: every crossing of such a pair, wherever it lies on the two segments. A caller
// that knows where crossings can matter passes just those parts.
bool acgeSelfIntersectionsOfParts(const AcGeBulgePolyline& pl, const std::vector<AcGeSegPart>& parts, double tol,
                                  std::vector<AcGePolylineHit>& hits);
