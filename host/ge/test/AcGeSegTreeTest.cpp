#include "ge/hostonly/AcGeSegTree.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {


// A closed or open random walk round a circle: straight pieces, minor and major arcs, nearly straight
// arcs, repeated vertices (zero-length segments), at the origin or far from it.
AcGeBulgePolyline randomOutline(std::mt19937& rng, int n, double far)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    AcGeBulgePolyline pl;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * AcGe::kPi * i / n, r = 100 * (1 + 0.3 * u(rng));
        const AcGePoint2d p(far + r * std::cos(a), far + r * std::sin(a));
        const double kind = u(rng);
        double bulge = 0.0;
        if (kind < 0.3)
            bulge = 2 * u(rng) - 1;
        else if (kind < 0.35)
            bulge = (u(rng) < 0.5 ? -1 : 1) * (1 + 2 * u(rng));
        else if (kind < 0.4)
            bulge = 1e-11;
        pl.append(p, bulge);
        if (u(rng) < 0.05) pl.append(p, 0.0);
    }
    pl.closed = u(rng) < 0.7;
    return pl;
}

void expectSameAsTheWalk(const AcGeBulgePolyline& pl, const AcGeSegTree& tree, const AcGePoint2d& q, const char* what)
{
    double walkDist = -1, treeDist = -2;
    const double walkParam = pl.closestParam(q, &walkDist);
    const double treeParam = tree.closestParam(pl, q, &treeDist);
    EXPECT_EQ(walkParam, treeParam) << what << " at " << q.x << ", " << q.y;
    EXPECT_EQ(walkDist, treeDist) << what << " at " << q.x << ", " << q.y;
}

// The tree's nearest point is the walk's, bit for bit: random outlines with arcs, queries anywhere near,
// on the outline, at vertices, at arc centres (where every point of the arc is as near) and at the centre
// of a regular polygon (every segment's midpoint as near: the lowest segment wins).
TEST(AcGeSegTree, NearestPointEqualsTheWalkOverEverySegment)
{
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const double far = round % 3 == 0 ? 5e6 : 0.0;
        const AcGeBulgePolyline pl = randomOutline(rng, 20 + int(u(rng) * 600), far);
        const AcGeSegTree tree(pl);
        AcGePoint2d lo, hi;
        pl.getExtents(lo, hi);
        for (int k = 0; k < 200; ++k) {
            const AcGePoint2d q(lo.x - 50 + (hi.x - lo.x + 100) * u(rng), lo.y - 50 + (hi.y - lo.y + 100) * u(rng));
            expectSameAsTheWalk(pl, tree, q, "near");
            AcGePoint2d on;
            pl.pointAtParam(u(rng) * pl.endParam(), on);
            expectSameAsTheWalk(pl, tree, on, "on the outline");
        }
        for (int i = 0; i < pl.numVerts(); i += 7) expectSameAsTheWalk(pl, tree, pl.points[i], "vertex");
        for (int i = 0; i < pl.numSegs(); i += 5)
            if (pl.seg(i).isArc() && std::fabs(pl.seg(i).bulge) > 1e-6)
                expectSameAsTheWalk(pl, tree, pl.seg(i).center(), "arc centre");
    }
    for (int n : {64, 1000, 4096}) {
        AcGeBulgePolyline polygon;
        for (int i = 0; i < n; ++i) polygon.append(AcGePoint2d(std::cos(2 * AcGe::kPi * i / n), std::sin(2 * AcGe::kPi * i / n)));
        polygon.closed = true;
        const AcGeSegTree tree(polygon);
        expectSameAsTheWalk(polygon, tree, AcGePoint2d(0, 0), "centre of a regular polygon");
        expectSameAsTheWalk(polygon, tree, AcGePoint2d(3, 0), "outside on the first vertex's ray");
    }
    AcGeBulgePolyline single;
    single.append(AcGePoint2d(1, 1));
    single.append(AcGePoint2d(4, 5));
    expectSameAsTheWalk(single, AcGeSegTree(single), AcGePoint2d(0, 7), "one segment");
}

}  // namespace
