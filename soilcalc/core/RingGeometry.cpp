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
    AcGeSegExtend forward;
    forward.atEnd = true;
    std::vector<AcGePoint2d> counted;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        const AcGeBulgeSeg2d edge = Edge(vertices, bulges, i);
        std::vector<AcGeSegHit> hits;
        acgeIntersectSegs(ray, forward, edge, {}, 0.00001, hits);
        for (const AcGeSegHit& hit : hits) {
            if (hit.tA < -1e-9) continue;
            const bool atTestPoint = hit.point.distanceTo(p2) <= 0.00001 || hit.point.distanceTo(r2) <= 0.00001;
            const bool atEdgeEnd = hit.point.distanceTo(edge.p0) <= 0.00001 || hit.point.distanceTo(edge.p1) <= 0.00001;
            if (atTestPoint && atEdgeEnd) continue;
            bool seen = false;
            for (const AcGePoint2d& c : counted)
                if (c.distanceTo(hit.point) < 0.001) seen = true;
            if (!seen) counted.push_back(hit.point);
        }
    }
    return counted.size() % 2 == 1 ? 1 : 0;
}
