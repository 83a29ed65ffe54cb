// Awkward input never crashes or hangs the geometry: random small polylines with repeated vertices,
// collinear runs, extreme bulges and coordinates from tiny to huge go through every service.
#include "ge/AcGeBoundary2d.h"
#include "ge/AcGeCurveInt2d.h"
#include "ge/AcGeOffset2d.h"
#include "ge/AcGeRegion2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

AcGeBulgePolyline randomPolyline(std::mt19937& rng, double scale, double origin)
{
    std::uniform_int_distribution<int> count(1, 7), grid(0, 4), pick(0, 9);
    const double bulges[] = {0.0, 0.0, 0.0, 0.5, -0.5, 1.0, -1.0, 1e-13, 40.0, -3.0};
    AcGeBulgePolyline pl;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        // Coarse grid coordinates make coincident vertices, collinear runs and touching segments common.
        pl.append(AcGePoint2d(origin + scale * grid(rng), origin + scale * grid(rng)), bulges[pick(rng)]);
    }
    pl.closed = pick(rng) < 5;
    return pl;
}

bool finite(const AcGeBulgePolyline& pl)
{
    for (const AcGePoint2d& p : pl.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (double b : pl.bulges)
        if (!std::isfinite(b)) return false;
    return true;
}

TEST(AcGeRobustness, RandomAwkwardPolylinesThroughEveryService)
{
    std::mt19937 rng(20261226);
    // Sizes with origins far enough that features stay well above the coordinates' precision.
    const double frames[][2] = {{1e-6, 0.0}, {1.0, 0.0}, {1.0, -7.5}, {1e3, 0.0}, {1.0, 4e7}, {1e3, 4e7}};
    for (int round = 0; round < 1000; ++round) {
        const double scale = frames[round % 6][0], origin = frames[round % 6][1];
        const AcGeBulgePolyline a = randomPolyline(rng, scale, origin), b = randomPolyline(rng, scale, origin);
        for (double d : {0.3 * scale, -0.7 * scale, 2.0 * scale}) {
            std::vector<AcGeBulgePolyline> out;
            const AcGeOffsetStatus s = acgeOffsetPolyline(a, d, out);
            if (s != AcGeOffsetStatus::kOk) {
                EXPECT_TRUE(out.empty());
                continue;
            }
            for (const AcGeBulgePolyline& r : out) EXPECT_TRUE(finite(r)) << "round " << round;
        }
        std::vector<AcGePolylineHit> hits;
        acgeIntersectPolylines(a, true, b, true, 1e-9 * std::max(1.0, std::fabs(origin)), hits);
        for (const AcGePolylineHit& h : hits) EXPECT_TRUE(std::isfinite(h.point.x) && std::isfinite(h.point.y));
        acgeSelfIntersections(a, 1e-9, hits);

        AcGeRegion2d ra, rb;
        if (AcGeRegion2d::fromLoop(a, ra) == AcGeRegion2d::kOk && AcGeRegion2d::fromLoop(b, rb) == AcGeRegion2d::kOk) {
            // A loop whose arcs only touch other edges can pass the pre-check and be refused by the
            // exact operation (checked builds): a failure status is a right answer, a crash is not.
            AcGeRegion2d u = ra, x = ra;
            if (u.booleanOper(AcGeRegion2d::kUnite, rb) == AcGeRegion2d::kOk &&
                x.booleanOper(AcGeRegion2d::kIntersect, rb) == AcGeRegion2d::kOk) {
                EXPECT_GE(u.area(), std::max(ra.area(), rb.area()) * (1 - 1e-7)) << "round " << round;
                // Inclusion-exclusion holds exactly enough to check.
                EXPECT_NEAR(u.area() + x.area(), ra.area() + rb.area(), 1e-6 * (ra.area() + rb.area()) + 1e-18)
                    << "round " << round;
            }
        }
        std::vector<AcGeBoundaryCurve> curves(2);
        curves[0].geometry = a;
        curves[1].geometry = b;
        const AcGeBoundaryFinder finder(curves);
        AcGeBoundaryResult r;
        if (finder.find(AcGePoint2d(origin + 1.5 * scale, origin + 1.5 * scale), true, r)) {
            EXPECT_GT(r.outer.loop.signedArea(), 0.0) << "round " << round;
        }
    }
}

}  // namespace
