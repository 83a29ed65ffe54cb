#include "base/terrain/test/TerrainFixture.h"

#include <cmath>
#include <limits>

#include "base/terrain/CMyTin.h"
#include "base/terrain/DtmHeights.h"

namespace {

using HeightsTest = TerrainTest;

AcGePoint3d P(double x, double y, double z = 0.0) { return AcGePoint3d(x, y, z); }

// Two triangles sharing the edge (10,0)-(0,10), on different planes that agree along it.
AcArray<DTMTriangle> twoTriangles()
{
    AcArray<DTMTriangle> triangles;
    triangles.append(DTMTriangle(P(0, 0, 0), P(10, 0, 10), P(0, 10, 10)));     // z = x + y
    triangles.append(DTMTriangle(P(10, 0, 10), P(10, 10, 30), P(0, 10, 10)));  // z = 2x + 2y - 10
    return triangles;
}

// A CMyTin whose triangle list is the given one: built from those vertices, which Delaunay
// triangulates the same way here.
CMyTin tinOf(const AcGePoint3dArray& spots)
{
    CMyTin tin(spots);
    tin.Create();
    return tin;
}

TEST_F(HeightsTest, InterpolateGivesThePlaneHeightOfTheFirstContainingTriangle)
{
    CMyTin tin = tinOf(AcGePoint3dArray({P(0, 0, 0), P(10, 0, 10), P(0, 10, 10), P(10, 10, 20)}));
    ASSERT_EQ(tin.GetSize(), 2);
    AcGePoint3d p(2, 3, -7);
    EXPECT_EQ(tin.Interpolate(p), 1);
    EXPECT_NEAR(p.z, 5.0, 1e-12);
    AcGePoint3d outside(11, 5, -7);
    EXPECT_EQ(tin.Interpolate(outside), -1);
    EXPECT_EQ(outside.z, -7);
    AcGePoint3d nan(std::numeric_limits<double>::quiet_NaN(), 1, -7);
    EXPECT_EQ(tin.Interpolate(nan), -1);
    AcGePoint3dArray vertices({P(1, 1)});
    EXPECT_EQ(tin.GetTriangle(-1, vertices), 0);
    EXPECT_EQ(tin.GetTriangle(2, vertices), 0);
    EXPECT_EQ(vertices.length(), 1);
    EXPECT_EQ(tin.GetTriangle(1, vertices), 1);
    EXPECT_EQ(vertices.length(), 3);
}

TEST_F(HeightsTest, AfterAFailedBuildEveryQueryFails)
{
    host.failOn = L"正在构建设计三角网";
    CMyTin tin(AcGePoint3dArray({P(0, 0, 0), P(10, 0, 10), P(0, 10, 10)}));
    tin.Create();
    EXPECT_EQ(tin.GetSize(), 0);
    AcGePoint3d p(1, 1, 5);
    EXPECT_EQ(tin.Interpolate(p), -1);
    EXPECT_EQ(p.z, 5);
    host.failOn.clear();
    tin.SetPoints(AcGePoint3dArray());  // does nothing: the points stay
    tin.Create();
    EXPECT_EQ(tin.GetSize(), 1);
    CMyTin copy(tin);
    tin.Create();  // appends a second copy of the network
    EXPECT_EQ(tin.GetSize(), 2);
    EXPECT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.Interpolate(p), 1);
    EXPECT_NEAR(p.z, 2.0, 1e-12);
}

TEST_F(HeightsTest, APointOnASharedEdgeTakesTheEarlierTriangle)
{
    // A flat triangle and a steep one share the edge (10,0)-(0,10). On the edge both give 0; a
    // hair inside the steep one, within the flat one's tolerance, the earlier triangle decides.
    CMyTin tin = tinOf(AcGePoint3dArray({P(0, 0, 0), P(10, 0, 0), P(0, 10, 0), P(12, 12, 1e5)}));
    ASSERT_EQ(tin.GetSize(), 2);
    AcGePoint3dArray v;
    tin.GetTriangle(0, v);
    ASSERT_TRUE(v.contains(P(0, 0, 0))) << "the network lists the flat triangle first";
    AcGePoint3d onEdge(4, 6, -1);
    EXPECT_EQ(tin.Interpolate(onEdge), 1);
    EXPECT_NEAR(onEdge.z, 0.0, 1e-6);
    double inside = 0.5e-6 / std::sqrt(2.0);  // 0.5e-6 from the edge, which is 14.1 long
    AcGePoint3d hair(4 + inside, 6 + inside, -1);
    EXPECT_EQ(tin.Interpolate(hair), 1);
    EXPECT_EQ(hair.z, 0.0);  // the flat triangle's height, not the steep one's (about 0.005 there)
}

TEST_F(HeightsTest, InterpolateToleranceBeyondAnEdgeButNotForTheExactScan)
{
    // Edge y = 0 of length 10: a point below it by less than 1e-5 / 10 still counts for
    // Interpolate; getPtsHOnTris's exact test does not take it.
    CMyTin tin = tinOf(AcGePoint3dArray({P(0, 0, 0), P(10, 0, 10), P(0, 10, 10)}));
    AcGePoint3d near(5, -0.9e-6, 0);
    EXPECT_EQ(tin.Interpolate(near), 1);
    EXPECT_NEAR(near.z, 5.0 - 0.9e-6, 1e-9);
    AcGePoint3d beyond(5, -1.1e-6, 0);
    EXPECT_EQ(tin.Interpolate(beyond), -1);

    AcArray<DTMTriangle> triangles;
    triangles.append(DTMTriangle(P(0, 0, 0), P(10, 0, 10), P(0, 10, 10)));
    AcGePoint3d scan(5, -0.9e-6, 42);
    EXPECT_FALSE(getPtsHOnTris(triangles, scan));
    EXPECT_EQ(scan.z, 42);
    AcGePoint3d edge(5, 0, 42);
    EXPECT_TRUE(getPtsHOnTris(triangles, edge));
    EXPECT_NEAR(edge.z, 5.0, 1e-12);
}

TEST_F(HeightsTest, ATriangleWithoutPlanAreaHoldsNoPointForTheExactScan)
{
    AcArray<DTMTriangle> triangles;
    triangles.append(DTMTriangle(P(0, 0, 0), P(10, 0, 0), P(5, 0, 10)));  // vertical: no plan area
    triangles.append(DTMTriangle(P(0, -5, 1), P(10, -5, 1), P(5, 5, 1)));
    AcGePoint3d p(5, 0, 9);
    EXPECT_TRUE(getPtsHOnTris(triangles, p));
    EXPECT_EQ(p.z, 1.0);  // from the second triangle
}

TEST_F(HeightsTest, GetPtsHOnTrisFallbacks)
{
    AcArray<DTMTriangle> triangles = twoTriangles();
    AcGePoint3dArray none({P(1, 1, 5)});
    EXPECT_FALSE(getPtsHOnTris(AcArray<DTMTriangle>(), none));
    EXPECT_EQ(none[0].z, 5);

    AcGePoint3dArray one({P(50, 50, 5)});
    EXPECT_FALSE(getPtsHOnTris(triangles, one));
    EXPECT_EQ(one[0].z, 5);

    // Several points: the far one takes the z of the nearest vertex 0, the others their plane.
    AcGePoint3dArray several({P(1, 2, 0), P(-3, -3, 0), P(8, 9, 0), P(5e6, 0, 0)});
    EXPECT_TRUE(getPtsHOnTris(triangles, several));
    EXPECT_NEAR(several[0].z, 3.0, 1e-12);
    EXPECT_EQ(several[1].z, 0.0);  // nearest vertex 0 is (0,0,0)
    EXPECT_NEAR(several[2].z, 24.0, 1e-12);
    EXPECT_EQ(several[3].z, 0.0);  // nothing within 1e6: triangle 0's vertex 0
    AcGePoint3dArray right({P(20, 1, 0), P(1, 1, 0)});
    EXPECT_TRUE(getPtsHOnTris(triangles, right));
    EXPECT_EQ(right[0].z, 10.0);  // (10,0,10) of triangle 1 is nearer than (0,0,0)
}

AcArray<TopoDTMTriangle> topoOf(const AcArray<DTMTriangle>& triangles, bool linked)
{
    AcArray<TopoDTMTriangle> topo;
    for (const DTMTriangle& t : triangles) topo.append(TopoDTMTriangle(t.m_vertex0, t.m_vertex1, t.m_vertex2));
    if (linked) {
        for (int i = 0; i < topo.length(); ++i)
            for (int j = 0; j < topo.length(); ++j)
                for (int k = 0; k < 3 && i != j; ++k) {
                    AcGePoint3d a = topo[i][k + 1], b = topo[i][(k + 2) % 3];
                    const TopoDTMTriangle& o = topo[j];
                    int shared = 0;
                    for (int m = 0; m < 3; ++m) shared += (o[m].isEqualTo(a) || o[m].isEqualTo(b)) ? 1 : 0;
                    if (shared == 2) topo[i].setTopo(a, b, j);
                }
    }
    return topo;
}

TEST_F(HeightsTest, TheWalkFollowsNeighboursAndFallsBackToSpotHeights)
{
    AcGePoint3dArray spots = planeSpots(300, 100.0, 7);
    CMyTin tin = tinOf(spots);
    AcArray<DTMTriangle> triangles;
    AcGePoint3dArray v;
    for (int i = 0; i < tin.GetSize(); ++i) {
        tin.GetTriangle(i, v);
        triangles.append(DTMTriangle(v[0], v[1], v[2]));
    }
    AcArray<TopoDTMTriangle> linked = topoOf(triangles, true);
    AcGePoint3dArray points;
    for (int i = 0; i < 50; ++i) {
        const DTMTriangle& t = triangles[(i * 37) % triangles.length()];
        points.append(P((t.m_vertex0.x + t.m_vertex1.x + t.m_vertex2.x) / 3,
                        (t.m_vertex0.y + t.m_vertex1.y + t.m_vertex2.y) / 3));
    }
    AcGePoint3dArray walked = points;
    EXPECT_TRUE(getPtsHOnTopoTris(linked, spots, walked));
    for (const AcGePoint3d& p : walked) EXPECT_NEAR(p.z, planeZ(p.x, p.y), 1e-9);

    // Without neighbours only triangle 0 is reached; the rest use the spot heights.
    AcArray<TopoDTMTriangle> unlinked = topoOf(triangles, false);
    AcGePoint3dArray alone = points;
    EXPECT_TRUE(getPtsHOnTopoTris(unlinked, spots, alone));
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d expected = points[i];
        long dummy;
        if (unlinked[0].isInTriangle(expected, dummy) != 1) {
            ASSERT_TRUE(HeightFromSpotsInvDist4(spots, expected));
        }
        EXPECT_EQ(alone[i].z, expected.z) << i;
    }

    // No spot heights: the sentinel, false, and the other points still get their heights.
    AcGePoint3dArray noSpots({P(1e4, 1e4), points[0]});
    EXPECT_FALSE(getPtsHOnTopoTris(linked, AcGePoint3dArray(), noSpots));
    EXPECT_EQ(noSpots[0].z, -99999.0);
    EXPECT_NEAR(noSpots[1].z, planeZ(points[0].x, points[0].y), 1e-9);
    AcGePoint3dArray empty;
    EXPECT_TRUE(getPtsHOnTopoTris(linked, spots, empty));
}

TEST_F(HeightsTest, AWalkThroughACycleOfNeighboursEnds)
{
    // Two triangles naming each other across edges the point does not lie beyond.
    AcArray<TopoDTMTriangle> cycle;
    cycle.append(TopoDTMTriangle(P(0, 0, 1), P(1, 0, 1), P(0, 1, 1)));
    cycle.append(TopoDTMTriangle(P(5, 5, 2), P(6, 5, 2), P(5, 6, 2)));
    for (int k = 0; k < 3; ++k) {
        cycle[0].m_topo[k] = 1;
        cycle[1].m_topo[k] = 0;
    }
    AcGePoint3d far(100, 100, 0);
    EXPECT_FALSE(getPtsHOnTopoTris(cycle, AcGePoint3dArray(), far));
    EXPECT_EQ(far.z, -99999.0);
    AcGePoint3d withSpots(100, 100, 0);
    EXPECT_TRUE(getPtsHOnTopoTris(cycle, AcGePoint3dArray({P(100, 100, 7)}), withSpots));
    EXPECT_EQ(withSpots.z, 7.0);
    EXPECT_FALSE(getPtsHOnTopoTris(AcArray<TopoDTMTriangle>(), AcGePoint3dArray(), far));
}

TEST_F(HeightsTest, PointsThatAreNotNumbersGetNoPlaneHeight)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AcArray<TopoDTMTriangle> one;
    one.append(TopoDTMTriangle(P(0, 0, 3), P(10, 0, 13), P(0, 10, 13)));
    AcGePoint3d noX(nan, 1, 0);
    long neighbour = -1;
    EXPECT_EQ(one[0].isInTriangle(noX, neighbour), 1);  // no side test fails for it
    EXPECT_EQ(noX.z, 3.0);                              // vertex 0's z
    AcGePoint3d noZ(1, 1, nan);
    EXPECT_EQ(one[0].isInTriangle(noZ, neighbour), 1);
    EXPECT_NEAR(noZ.z, 5.0, 1e-12);
    AcArray<DTMTriangle> flat;
    flat.append(DTMTriangle(P(0, 0, 3), P(10, 0, 13), P(0, 10, 13)));
    AcGePoint3dArray points({P(nan, nan, 7), P(1, 1, 7)});
    EXPECT_TRUE(getPtsHOnTris(flat, points));
    EXPECT_EQ(points[0].z, 3.0);  // outside every triangle: the nearest vertex 0 falls back to triangle 0
    EXPECT_NEAR(points[1].z, 5.0, 1e-12);
}

TEST_F(HeightsTest, InverseDistanceToThePowerFour)
{
    AcGePoint3dArray spots({P(1, 0, 10), P(-2, 0, 20), P(0, 3, 30)});
    AcGePoint3d p(0, 0, 0);
    ASSERT_TRUE(HeightFromSpotsInvDist4(spots, p));
    double w1 = 1.0, w2 = 1.0 / 16, w3 = 1.0 / 81;
    EXPECT_NEAR(p.z, (10 * w1 + 20 * w2 + 30 * w3) / (w1 + w2 + w3), 1e-12);
    AcGePoint3d on(-2 + 1e-11, 0, 0);  // within the global tolerance of a spot: its coordinates
    ASSERT_TRUE(HeightFromSpotsInvDist4(spots, on));
    EXPECT_EQ(on.x, -2.0);
    EXPECT_EQ(on.z, 20.0);
    EXPECT_FALSE(HeightFromSpotsInvDist4(AcGePoint3dArray(), p));
}

}  // namespace
