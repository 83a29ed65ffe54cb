// A long lightweight polyline keeps its plan chain and a tree of its segments with its curve, so that a ray
// meets it without a walk over every segment: every answer must be the walk's, also after every change.
#include "db/geometry/AcDbCurveChains.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {


// The points each probe meets the polyline at, in every mode, both ways round, in space and in plan.
std::vector<AcGePoint3dArray> meetings(const AcDbPolyline& pl, const std::vector<std::unique_ptr<AcDbCurve>>& probes)
{
    // Three arrays are added for each probe and mode, in a fixed order, so two results for the
    // same probes can be compared index by index.
    std::vector<AcGePoint3dArray> all;
    const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    for (const auto& probe : probes)
        for (AcDb::Intersect mode : {AcDb::kOnBothOperands, AcDb::kExtendThis, AcDb::kExtendArg, AcDb::kExtendBoth}) {
            // The first two calls swap the roles of the curves, so kExtendThis and kExtendArg
            // stretch the polyline in one and the probe in the other; the third call projects onto
            // the plan plane.
            AcGePoint3dArray a, b, c;
            probe->intersectWith(&pl, mode, a);
            pl.intersectWith(probe.get(), mode, b);
            probe->intersectWith(&pl, mode, plan, c);
            all.push_back(a);
            all.push_back(b);
            all.push_back(c);
        }
    return all;
}

// Makes a ray, an endless line or a bounded line at random. The first two take base and direction
// only, so they run on beyond toward.
std::unique_ptr<AcDbCurve> probeThrough(std::mt19937& rng, const AcGePoint3d& base, const AcGePoint3d& toward)
{
    AcGeVector3d dir = toward - base;
    // Two vertices drawn at random can be the same one, and a zero vector has no unit direction.
    // The bounded line below still uses the points themselves and can then have no length.
    if (dir.isZeroLength()) dir = AcGeVector3d(1, 0.3, 0);
    switch (rng() % 3) {
        case 0: {
            auto ray = std::make_unique<AcDbRay>();
            ray->setBasePoint(base);
            ray->setUnitDir(dir.normal());
            return ray;
        }
        case 1: {
            auto xline = std::make_unique<AcDbXline>();
            xline->setBasePoint(base);
            xline->setUnitDir(dir.normal());
            return xline;
        }
        default: return std::make_unique<AcDbLine>(base, toward);
    }
}

TEST(KeptPlanChain, RaysAndLinesMeetALongPolylineAsTheWalkFindsThroughEveryChange)
{
    // The fixed seed makes a failing shape and step come up again on the next run.
    std::mt19937 rng(33);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int shape = 0; shape < 4; ++shape) {
        // Gives between 64 and 563 vertices.
        const int n = 64 + int(u(rng) * 500);
        AcDbPolyline pl;
        for (int i = 0; i < n; ++i) {
            // The outline is a rough ring: radius 100, nine waves of up to 5 either way and a
            // random part below 1, so it stays between 95 and 106. About three segments in ten are
            // arcs, with bulges between -0.4 and 0.4.
            const double a = 2 * AcGe::kPi * i / n, r = 100 + 5 * std::sin(9 * a) + u(rng);
            pl.addVertexAt(unsigned(i), AcGePoint2d(r * std::cos(a), r * std::sin(a)),
                           u(rng) < 0.3 ? 0.8 * u(rng) - 0.4 : 0.0);
        }
        // Only shape 2 starts open; shapes 0, 1 and 3 start closed.
        pl.setClosed(shape % 3 != 2);
        // Even shapes lie at height 3.5 and odd ones at 0, so plan and space differ for half of
        // them.
        pl.setElevation(shape % 2 ? 0.0 : 3.5);
        for (int step = 0; step < 6; ++step) {
            // The probes are made anew at each step, since they start from points of the polyline
            // as it is now.
            std::vector<std::unique_ptr<AcDbCurve>> probes;
            for (int k = 0; k < 6; ++k) {
                AcGePoint3d v, w;
                pl.getPointAt(rng() % pl.numVerts(), v);
                pl.getPointAt(rng() % pl.numVerts(), w);
                // Both coordinates stay within 75 of the origin, and the height is the vertex's,
                // so that the probe lies in the polyline's plane and can meet it in space too.
                const AcGePoint3d inside(150 * (u(rng) - 0.5), 150 * (u(rng) - 0.5), v.z);
                AcGePoint3d on;
                double end = 0;
                pl.getEndParam(end);
                // A random parameter gives a point anywhere along the curve, mostly between
                // vertices.
                pl.getPointAtParam(u(rng) * end, on);
                // From inside through a vertex, from a vertex to a vertex, from the outline anywhere.
                probes.push_back(probeThrough(rng, inside, v));
                probes.push_back(probeThrough(rng, v, w));
                probes.push_back(probeThrough(rng, on, inside));
            }
            const std::vector<AcGePoint3dArray> kept = meetings(pl, probes);
            // The largest unsigned value puts the limit above the vertex count of this polyline,
            // so the second round walks the segments. The former limit is put back before the
            // checks, where an ASSERT could leave the test with it still changed.
            const unsigned int before = acdbSetKeptPlanChainsFrom(~0u);
            const std::vector<AcGePoint3dArray> walked = meetings(pl, probes);
            acdbSetKeptPlanChainsFrom(before);
            ASSERT_EQ(kept.size(), walked.size());
            int points = 0;
            for (size_t k = 0; k < kept.size(); ++k) {
                // The lengths have to agree before the points are compared by index; the loop
                // below would otherwise read past the shorter array.
                ASSERT_EQ(kept[k].length(), walked[k].length()) << "shape " << shape << " step " << step << " " << k;
                for (int i = 0; i < kept[k].length(); ++i) EXPECT_EQ(kept[k][i], walked[k][i]);
                points += kept[k].length();
            }
            // Two empty results would agree as well, so at least one meeting is required at each
            // step.
            EXPECT_GT(points, 0);
            // A change must drop what was kept.
            const unsigned int vertex = rng() % pl.numVerts();
            // The step number picks a different kind of change each time. The changes add up: from
            // step 1 on, the probes meet the polyline as the earlier ones left it.
            switch (step % 6) {
                case 0: pl.setPointAt(vertex, AcGePoint2d(120 * (u(rng) - 0.5), 120 * (u(rng) - 0.5))); break;
                case 1: pl.setBulgeAt(vertex, 0.9); break;
                // This inserts a vertex, so the segments after it move up by one index.
                case 2: pl.addVertexAt(vertex, AcGePoint2d(200 * u(rng), 10 * u(rng)), 0.2); break;
                case 3: pl.transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis)); break;
                case 4: pl.setElevation(-2.0); break;
                default: pl.setClosed(!pl.isClosed()); break;
            }
        }
    }
}

}  // namespace
