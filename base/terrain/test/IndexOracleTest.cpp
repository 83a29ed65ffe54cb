// The indexed queries against plain scans of the same tests: identical answers on built networks
// and on arbitrary triangle lists, at shared edges, vertices and just either side of the
// tolerance.
#include "base/terrain/test/TerrainFixture.h"

#include <cmath>
#include <limits>

#include "base/terrain/CMyTin.h"
#include "base/terrain/DtmHeights.h"
#include "base/terrain/internal/Containment.h"
#include "base/terrain/internal/NearestPointGrid.h"
#include "base/terrain/internal/TriangleGrid.h"
#include "base/terrain/internal/TriangleListSource.h"

namespace {

using IndexOracleTest = TerrainTest;

AcGePoint3d P(double x, double y, double z = 0.0) { return AcGePoint3d(x, y, z); }

// Keeps the network's own order, so a position in the list is also the index in the network. The
// same array v serves each pass, which works only if GetTriangle replaces its contents.
AcArray<DTMTriangle> trianglesOf(const CMyTin& tin)
{
    AcArray<DTMTriangle> triangles;
    AcGePoint3dArray v;
    for (int i = 0; i < tin.GetSize(); ++i) {
        tin.GetTriangle(i, v);
        triangles.append(DTMTriangle(v[0], v[1], v[2]));
    }
    return triangles;
}

// Interpolate as a scan of the list.
int scanInterpolate(const AcArray<DTMTriangle>& triangles, AcGePoint3d& p)
{
    // The first containing triangle decides alone: if its plane is vertical (c is 0, so z cannot
    // be solved for), the answer is -1 even when a later triangle would give a height. Both -1
    // exits leave p.z as it came in, and the caller compares that too.
    for (const DTMTriangle& t : triangles) {
        if (!dtm::TriangleContainsPoint(t, p)) continue;
        double a, b, c, d;
        dtm::PlaneCoefficients(t, a, b, c, d);
        if (c == 0.0) return -1;
        p.z = -(a * p.x + b * p.y + d) / c;
        return 1;
    }
    return -1;
}

// Lowest index whose test passes, or -1. The exact flag picks the plan test without tolerance;
// otherwise the area-sum test applies.
int scanFirst(const AcArray<DTMTriangle>& triangles, const AcGePoint3d& p, bool exact)
{
    for (int i = 0; i < triangles.length(); ++i)
        if (exact ? dtm::TrianglePlanContains(triangles[i], p) : dtm::TriangleContainsPoint(triangles[i], p)) return i;
    return -1;
}

// Query points around the triangles: on edges, at vertices, and either side of each edge at
// multiples of the distance where the area-sum test stops holding.
AcGePoint3dArray probes(const AcArray<DTMTriangle>& triangles, std::mt19937_64& random, int perTriangle)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double factors[] = {-2.0, -1.01, -0.99, -0.5, 0.0, 0.5, 0.99, 1.01, 2.0};
    AcGePoint3dArray points;
    for (int n = 0; n < perTriangle * triangles.length(); ++n) {
        // The remainder guards against a product that rounds up to the length itself. The same
        // holds for k below, where k = 2 reads t[3], an index the triangle's operator has to
        // accept.
        const DTMTriangle& t = triangles[static_cast<int>(unit(random) * triangles.length()) % triangles.length()];
        int k = static_cast<int>(unit(random) * 3) % 3;
        AcGePoint3d a = t[k], b = t[k + 1];
        double along = unit(random);
        AcGePoint3d onEdge = a + (b - a) * along;
        double length = std::hypot(b.x - a.x, b.y - a.y);
        // Written as a negation so that a NaN length is skipped along with the zero length of a
        // repeated vertex. An infinite length passes and gives a NaN normal, so the result can
        // hold NaN positions.
        if (!(length > 0.0)) continue;
        AcGeVector3d normal(-(b.y - a.y) / length, (b.x - a.x) / length, 0.0);
        double factor = factors[n % 9];
        // A point h outside an edge of length L raises the sum of the three partial areas by L *
        // h, so 1e-5 / L is where the excess reaches 1e-5. For an edge of length 10 that is 1e-6,
        // and factors 0.99 and 1.01 fall just on either side. Factors of both signs cover both
        // sides of the edge whichever way the triangle turns.
        points.append(onEdge + normal * (factor * 1e-5 / length));
        if (n % 7 == 0) points.append(a);
        if (n % 11 == 0) points.append(P(onEdge.x + (unit(random) - 0.5) * 3, onEdge.y + (unit(random) - 0.5) * 3));
    }
    return points;
}

TEST_F(IndexOracleTest, InterpolateMatchesTheScanOnABuiltNetwork)
{
    for (double offset : {0.0, 3.5e6}) {  // survey coordinates are large
        AcGePoint3dArray spots = planeSpots(1500, 200.0, 11);
        for (AcGePoint3d& p : spots) {
            p.x += offset;
            p.y += offset;
        }
        CMyTin tin(spots);
        tin.Create();
        AcArray<DTMTriangle> triangles = trianglesOf(tin);
        std::mt19937_64 random(5);
        AcGePoint3dArray points = probes(triangles, random, 3);
        int inside = 0, outside = 0;
        for (const AcGePoint3d& q : points) {
            // Separate copies with the same starting z, so a query that finds nothing must leave z
            // alone just as the scan does.
            AcGePoint3d indexed = q, scanned = q;
            int r = tin.Interpolate(indexed);
            ASSERT_EQ(r, scanInterpolate(triangles, scanned)) << q.x << "," << q.y;
            // Equality to the last bit: the indexed query has to pick the same triangle and do the
            // same arithmetic, also at the large offset.
            ASSERT_EQ(indexed.z, scanned.z) << q.x << "," << q.y;
            (r == 1 ? inside : outside) += 1;
        }
        // 1500 spots give just under 3000 triangles and so nearly 9000 edge probes. The floors
        // make sure that both outcomes were really compared.
        EXPECT_GT(inside, 1000);
        EXPECT_GT(outside, 5);  // beyond the hull
    }
}

TEST_F(IndexOracleTest, TheGridMatchesTheScanOnANetworkWithBreakLines)
{
    // Break lines force long thin triangles that Delaunay would not make.
    AcGePoint3dArray spots = planeSpots(1500, 200.0, 13);
    // Both ends take their z from the plane, so each line lies in it and the height check below
    // holds for its triangles too. The lines are parallel and 9 apart, so none cross.
    AcArray<DTMSegment> breakLines;
    for (int i = 0; i < 20; ++i)
        breakLines.append(
            DTMSegment(P(10 + 9 * i, 5, planeZ(10 + 9 * i, 5)), P(14 + 9 * i, 195, planeZ(14 + 9 * i, 195))));
    AcArray<DTMTriangle> triangles;
    ASSERT_TRUE(Init(spots, breakLines, triangles));
    dtm::TriangleListSource<DTMTriangle> source(triangles);
    // Built with the tolerance of the containment test: a smaller one could leave out a triangle
    // that accepts a point slightly outside its edges.
    dtm::TriangleGrid tolerant(source, dtm::kContainsAreaTolerance);
    std::mt19937_64 random(2);
    for (const AcGePoint3d& q : probes(triangles, random, 3)) {
        int t = tolerant.firstPassing(q.x, q.y, [&](int i) { return dtm::TriangleContainsPoint(triangles[i], q); });
        ASSERT_EQ(t, scanFirst(triangles, q, false)) << q.x << "," << q.y;
        if (t >= 0) {
            AcGePoint3d onPlane = q;
            // Holds also for a point accepted slightly outside the triangle, because extending the
            // triangle's plane gives the same common plane.
            EXPECT_NEAR(dtm::TriangleHeightAt(triangles[t], onPlane), planeZ(q.x, q.y), 1e-9);
        }
    }
}

TEST_F(IndexOracleTest, HeightsOnAPlaneAreExact)
{
    AcGePoint3dArray spots = planeSpots(4000, 500.0, 3);
    CMyTin tin(spots);
    tin.Create();
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    AcGePoint3dArray points;
    int found = 0;
    for (int i = 0; i < 5000; ++i) {
        AcGePoint3d p(coordinate(random), coordinate(random), 0.0);
        if (tin.Interpolate(p) == 1) {
            ++found;
            EXPECT_NEAR(p.z, planeZ(p.x, p.y), 1e-9);
            // The z of -1 is a marker that getPtsHOnTris has to overwrite. Only points found
            // inside are kept, so the fallback for points outside the triangles plays no part in
            // the last check.
            points.append(P(p.x, p.y, -1));
        }
    }
    // The few misses allowed are points between the hull of the spots and the border of the
    // square.
    EXPECT_GT(found, 4800);
    ASSERT_TRUE(getPtsHOnTris(trianglesOf(tin), points));
    for (const AcGePoint3d& p : points) EXPECT_NEAR(p.z, planeZ(p.x, p.y), 1e-9);
}

// Overlapping triangles of every shape: tiny ones (whose tolerance reaches far), slivers, either
// orientation, repeated and collinear vertices, and coordinates that are not numbers.
AcArray<DTMTriangle> soup(std::mt19937_64& random, double offset)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    AcArray<DTMTriangle> triangles;
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 0.001 to 10, spread evenly over the powers of ten, so tiny triangles are
        // as common as large ones.
        double size = std::pow(10.0, -3.0 + 4.0 * unit(random));
        AcGePoint3d a(offset + 100 * unit(random), offset + 100 * unit(random), 10 * unit(random));
        AcGePoint3d b = a + AcGeVector3d(size * (unit(random) - 0.5), size * (unit(random) - 0.5), unit(random));
        AcGePoint3d c = a + AcGeVector3d(size * (unit(random) - 0.5), size * (unit(random) - 0.5), unit(random));
        // Five of every 25 triangles are special: 16 of each kind among the 400, and 320 ordinary
        // ones.
        switch (i % 25) {
            case 0: c = a + (b - a) * 2.5; break;                             // collinear
            case 1: c = b; break;                                             // repeated vertex
            case 2: c = a + (b - a) * 0.5 + AcGeVector3d(1e-9, 0, 0); break;  // sliver
            case 3: b.x = std::numeric_limits<double>::quiet_NaN(); break;
            case 4: c.y = std::numeric_limits<double>::infinity(); break;
            default: break;
        }
        triangles.append(DTMTriangle(a, b, c));
    }
    return triangles;
}

TEST_F(IndexOracleTest, TheGridReturnsTheFirstPassingTriangleOfAnArbitraryList)
{
    for (double offset : {0.0, -2.5e6}) {
        std::mt19937_64 random(21);
        AcArray<DTMTriangle> triangles = soup(random, offset);
        dtm::TriangleListSource<DTMTriangle> source(triangles);
        // Each grid is paired with the test of its own tolerance: this one with the area-sum test,
        // the next, at 0, with the exact plan test.
        dtm::TriangleGrid tolerant(source, dtm::kContainsAreaTolerance);
        dtm::TriangleGrid exact(source, 0.0);
        AcGePoint3dArray points = probes(triangles, random, 2);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Positions reach 20 beyond the square of first vertices on each side, so many queries lie
        // in sparse or empty parts of the grid.
        for (int i = 0; i < 1500; ++i)
            points.append(P(offset - 20 + 140 * unit(random), offset - 20 + 140 * unit(random)));
        int hits = 0;
        for (const AcGePoint3d& q : points) {
            // Edges with an infinite corner yield NaN probes. These are left out, while probes at
            // infinite positions stay in.
            if (std::isnan(q.x) || std::isnan(q.y)) continue;
            int t = tolerant.firstPassing(q.x, q.y, [&](int i) { return dtm::TriangleContainsPoint(triangles[i], q); });
            ASSERT_EQ(t, scanFirst(triangles, q, false)) << q.x << "," << q.y;
            int e = exact.firstPassing(q.x, q.y, [&](int i) { return dtm::TrianglePlanContains(triangles[i], q); });
            ASSERT_EQ(e, scanFirst(triangles, q, true)) << q.x << "," << q.y;
            hits += t >= 0 ? 1 : 0;
        }
        // Without enough hits the comparisons could pass on -1 against -1 alone.
        EXPECT_GT(hits, 500);
    }
}

TEST_F(IndexOracleTest, GetPtsHOnTrisOnManyPointsMatchesOnePointAtATime)
{
    std::mt19937_64 random(4);
    AcArray<DTMTriangle> triangles = soup(random, 0.0);
    AcGePoint3dArray points = probes(triangles, random, 2);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 500; ++i) points.append(P(-50 + 200 * unit(random), -50 + 200 * unit(random), -3));
    // The call writes heights in place, so the untouched points remain as input for the scan
    // below.
    AcGePoint3dArray together = points;
    // 400 triangles times at least the 500 points added above is 2e5 or more, whatever number of
    // probes was skipped.
    ASSERT_GT(static_cast<double>(triangles.length()) * together.length(), 1e5);  // the indexed path
    EXPECT_TRUE(getPtsHOnTris(triangles, together));
    for (int i = 0; i < points.length(); ++i) {
        // The scan's answer for one point, with the several-point fallback.
        AcGePoint3d alone = points[i];
        int first = scanFirst(triangles, alone, true);
        if (first >= 0) {
            AcGePoint3d onPlane(alone.x, alone.y, 0.0);
            alone.z = dtm::TriangleHeightAt(triangles[first], onPlane);
        } else {
            // Starts at triangle 0, so a point with no first vertex nearer than 1e6 takes that
            // triangle's height. A NaN distance fails the comparison, so such vertices are never
            // chosen.
            int best = 0;
            double bestDistance = 1e6;
            for (int k = 0; k < triangles.length(); ++k) {
                double d = std::hypot(triangles[k].m_vertex0.x - alone.x, triangles[k].m_vertex0.y - alone.y);
                // Strictly less, so the earliest of equally distant vertices stays.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            alone.z = triangles[best].m_vertex0.z;
        }
        ASSERT_EQ(together[i].z, alone.z) << i;
    }
}

TEST_F(IndexOracleTest, TheNearestPointGridFindsWhatTheScanFinds)
{
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> x, y;
    for (int i = 0; i < 3000; ++i) {
        // Coarse coordinates repeat, so equal distances and repeated points are common.
        x.push_back(std::floor(unit(random) * 50) * 2);
        y.push_back(std::floor(unit(random) * 50) * 2);
        // The point keeps its place in the list so that indices still agree, but its NaN distance
        // can never win. The other 2969 points share 2500 positions, so repeats are certain.
        if (i % 97 == 0) x.back() = std::numeric_limits<double>::quiet_NaN();
    }
    x.push_back(4e5);  // one far away point stretches the grid
    y.push_back(0.0);
    dtm::NearestPointGrid grid(x, y);
    for (int n = 0; n < 4000; ++n) {
        double qx = -300 + 700 * unit(random), qy = -300 + 700 * unit(random);
        if (n % 10 == 0) {
            qx = std::floor(qx);  // on grid lines and points
            qy = std::floor(qy);
        }
        // Moves the query by up to 6e5 either way, past the far point too. Some point still lies
        // within the 1e6 limit, so this tries long searches rather than empty answers.
        if (n % 50 == 0) qx += 1.2e6 * (unit(random) - 0.5);
        int best = -1;
        double bestDistance = 1e6;
        for (std::size_t i = 0; i < x.size(); ++i) {
            double d = std::hypot(x[i] - qx, y[i] - qy);
            // Of equal distances the lowest index stays, and the grid must settle ties the same
            // way because indices are compared, not distances.
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        ASSERT_EQ(grid.nearest(qx, qy, 1e6), best) << qx << "," << qy;
    }
}

}  // namespace
