#include "soilcalc/core/RingGeometry.h"

#include <cmath>
#include <vector>

#include "ge/AcGeCurveInt2d.h"

namespace {

AcGeBulgeSeg2d Edge(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, int i)
{
    const double bulge = i < bulges.length() && std::fabs(bulges[i]) >= 0.00001 ? bulges[i] : 0.0;
    return AcGeBulgeSeg2d(AcGePoint2d(vertices[i].x, vertices[i].y), AcGePoint2d(vertices[i + 1].x, vertices[i + 1].y),
                          bulge);
}

// The side of the ray's line (positive left) towards which the edge runs as it leaves one of its ends; an arc
// leaving along the line is judged by its middle.
double LeavingSide(const AcGeBulgeSeg2d& edge, bool atStart, const AcGeVector2d& along)
{
    const AcGeVector2d leaving = atStart ? edge.tangentAt(0) : -edge.tangentAt(1);
    const double side = along.x * leaving.y - along.y * leaving.x;
    if (std::fabs(side) > 1e-9 || !edge.isArc()) return side;
    const AcGeVector2d toMiddle = edge.pointAt(0.5) - (atStart ? edge.p0 : edge.p1);
    return along.x * toMiddle.y - along.y * toMiddle.x;
}

}  // namespace

int SegmentCrossesRing(AcGePoint3d p, AcGePoint3d q, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges)
{
    const AcGeBulgeSeg2d segment(AcGePoint2d(p.x, p.y), AcGePoint2d(q.x, q.y));
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        std::vector<AcGeSegHit> hits;
        acgeIntersectSegs(segment, {}, Edge(vertices, bulges, i), {}, 0.00001, hits);
        if (!hits.empty()) return 1;
    }
    return 0;
}

int PointInRing(AcGePoint3d p, AcGePoint3d r, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges)
{
    const AcGePoint2d p2(p.x, p.y), r2(r.x, r.y);
    const AcGeBulgeSeg2d ray(p2, r2);
    if (ray.isDegenerate(1e-12)) return 0;
    const AcGeVector2d along = (r2 - p2).normal();
    AcGeSegExtend forward;
    forward.atEnd = true;
    int atVertices = 0;
    std::vector<AcGePoint2d> counted;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        const AcGeBulgeSeg2d edge = Edge(vertices, bulges, i);
        if (edge.isDegenerate(0.00001)) continue;
        std::vector<AcGeSegHit> hits;
        acgeIntersectSegs(ray, forward, edge, {}, 0.00001, hits);
        for (const AcGeSegHit& hit : hits) {
            if (hit.tA < -1e-9) continue;
            const bool atStart = hit.point.distanceTo(edge.p0) <= 0.00001;
            const bool atEnd = !atStart && hit.point.distanceTo(edge.p1) <= 0.00001;
            const bool atTestPoint = hit.point.distanceTo(p2) <= 0.00001 || hit.point.distanceTo(r2) <= 0.00001;
            if (atTestPoint && (atStart || atEnd)) continue;
            if (atStart || atEnd) {
                // Half-open edges: at a ring vertex on the ray an edge counts only when it leaves the vertex to
                // the left, so a ray through a vertex counts one crossing and a ray touching a corner none or two.
                if (LeavingSide(edge, atStart, along) > 0) ++atVertices;
                continue;
            }
            bool seen = false;
            for (const AcGePoint2d& c : counted)
                if (c.distanceTo(hit.point) < 0.001) seen = true;
            if (!seen) counted.push_back(hit.point);
        }
    }
    return (atVertices + counted.size()) % 2 == 1 ? 1 : 0;
}
