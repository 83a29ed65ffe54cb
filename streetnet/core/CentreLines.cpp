#include "core/CentreLines.h"

#include <cmath>
#include <vector>

#include "ge/AcGeCurveInt2d.h"

namespace {

const double kRepeatedPointDistance = 0.001;
const double kStraightBulge = 0.00001;
const double kPointEquality = 1e-7;

AcGeBulgeSeg2d SegmentAt(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int k)
{
    const double bulge = k < bulges.length() ? bulges[k] : 0.0;
    return AcGeBulgeSeg2d(AcGePoint2d(points[k].x, points[k].y), AcGePoint2d(points[k + 1].x, points[k + 1].y),
                          std::fabs(bulge) < kStraightBulge ? 0.0 : bulge);
}

bool IsEndOf(const AcGePoint2d& p, const AcGeBulgeSeg2d& seg)
{
    return p.distanceTo(seg.p0) < kPointEquality || p.distanceTo(seg.p1) < kPointEquality;
}

}  // namespace

void RemoveRepeatedPoints(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (int i = 1; i < points.length();) {
        if (points[i].distanceTo(points[i - 1]) < kRepeatedPointDistance) {
            points.removeAt(i);
            if (i < bulges.length()) bulges.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool PointListCrossesItself(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    const int segments = points.length() - 1;
    if (points.length() < 3) return false;
    std::vector<AcGeSegHit> hits;
    for (int i = 0; i < segments; ++i) {
        const AcGeBulgeSeg2d a = SegmentAt(points, bulges, i);
        for (int j = i + 1; j < segments; ++j) {
            const AcGeBulgeSeg2d b = SegmentAt(points, bulges, j);
            hits.clear();
            acgeIntersectSegs(a, AcGeSegExtend(), b, AcGeSegExtend(), kPointEquality, hits);
            if (hits.empty()) continue;
            // With an arc and two points the second decides.
            const AcGePoint2d& p = hits.size() >= 2 ? hits[1].point : hits[0].point;
            if (!(IsEndOf(p, a) && IsEndOf(p, b))) return true;
        }
    }
    return false;
}
