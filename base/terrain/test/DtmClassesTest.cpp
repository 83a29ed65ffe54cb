/*
 * Checks the plan and height rules of the small terrain value types on points worked out by hand.
 * Segments are tried for ordering and equality, a plain triangle for its indexing, and the
 * triangle with neighbour slots for two steps that belong together: setTopo files a neighbour
 * under the vertex opposite the shared edge, and isInTriangle hands that slot back when a point
 * lies beyond the edge. Each test builds its own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "base/terrain/DTMTriangle.h"

namespace {

AcGePoint3d P(double x, double y, double z = 0.0) { return AcGePoint3d(x, y, z); }

TEST(DTMSegment, OrdersByPlanBoxCornersWithTolerance)
{
    struct Case {
        const char* name;
        DTMSegment a, b;
        bool less;
    };
    // Keys are compared in the order min x, min y, max x, max y, and a later key counts only when
    // the earlier ones tie within 1e-10. With min x 0 against 5e-11 the first key ties, so min y 1
    // against 2 decides.
    const Case cases[] = {
        {"smaller min x", {P(0, 5), P(3, 0)}, {P(1, 0), P(2, 0)}, true},
        {"larger min x", {P(1, 0), P(2, 0)}, {P(0, 5), P(3, 0)}, false},
        {"ends reversed count the same", {P(3, 0), P(0, 5)}, {P(1, 0), P(2, 0)}, true},
        {"min x within 1e-10 falls to min y", {P(0, 1), P(4, 4)}, {P(5e-11, 2), P(4, 4)}, true},
        {"then the larger x", {P(0, 0), P(4, 4)}, {P(0, 0), P(5, 4)}, true},
        {"then the larger y", {P(0, 0), P(4, 4)}, {P(0, 0), P(4, 6)}, true},
        {"all four equal", {P(0, 0), P(4, 4)}, {P(4, 4, 9), P(0, 0, 1)}, false},
        {"difference of exactly 1e-10 is not less", {P(0, 0), P(1, 1)}, {P(1e-10, 0), P(1, 1)}, false},
        {"z is ignored", {P(0, 0, 5), P(1, 1)}, {P(0, 0, -5), P(1, 2)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a < c.b, c.less) << c.name;
}

TEST(DTMSegment, EqualInEitherDirectionAtGlobalTolerance)
{
    DTMSegment s(P(0, 0, 1), P(3, 4, 2));
    EXPECT_TRUE(s == DTMSegment(P(0, 0, 1), P(3, 4, 2)));
    EXPECT_TRUE(s == DTMSegment(P(3, 4, 2), P(0, 0, 1)));
    EXPECT_TRUE(s == DTMSegment(P(0, 0, 1 + 1e-11), P(3, 4, 2)));
    EXPECT_FALSE(s == DTMSegment(P(0, 0, 1.001), P(3, 4, 2)));  // full 3D comparison
    EXPECT_FALSE(s == DTMSegment(P(0, 0, 1), P(3, 5, 2)));
    DTMSegment origin;
    EXPECT_TRUE(origin == DTMSegment(P(0, 0), P(0, 0)));
}

TEST(DTMTriangle, IndexOperatorClampsOutOfRangeIndices)
{
    DTMTriangle t(P(1, 0), P(2, 0), P(3, 0));
    EXPECT_EQ(t[0].x, 1);
    EXPECT_EQ(t[1].x, 2);
    EXPECT_EQ(t[2].x, 3);
    // Past the end gives vertex 0 and below zero gives vertex 2. Edge loops that read t[k + 1]
    // with k = 2, as topoOf in the heights tests does, need the first half of this.
    EXPECT_EQ(t[3].x, 1);
    EXPECT_EQ(t[100].x, 1);
    EXPECT_EQ(t[-1].x, 3);
    EXPECT_EQ(t[-7].x, 3);
    DTMTriangle origin;
    EXPECT_TRUE(origin[1].isEqualTo(P(0, 0)));
}

TEST(TopoDTMTriangle, SetTopoMarksTheVertexOffTheEdge)
{
    TopoDTMTriangle t(P(0, 0), P(10, 0), P(0, 10));
    EXPECT_EQ(t.m_topo[0], -1);
    EXPECT_EQ(t.m_topo[1], -1);
    EXPECT_EQ(t.m_topo[2], -1);
    t.setTopo(P(10, 0), P(0, 10), 7);  // opposite vertex 0
    t.setTopo(P(0, 10), P(0, 0), 8);   // opposite vertex 1
    t.setTopo(P(0, 0), P(10, 0), 9);   // opposite vertex 2
    EXPECT_EQ(t.m_topo[0], 7);
    EXPECT_EQ(t.m_topo[1], 8);
    EXPECT_EQ(t.m_topo[2], 9);
    // Vertex 0 is on neither end of (5,5)-(6,6): index 0 again.
    t.setTopo(P(5, 5), P(6, 6), 4);
    EXPECT_EQ(t.m_topo[0], 4);
    // A degenerate triangle whose vertices all lie on the edge's ends records nothing.
    TopoDTMTriangle flat(P(0, 0), P(1, 0), P(0, 0));
    flat.setTopo(P(0, 0), P(1, 0), 3);
    EXPECT_EQ(flat.m_topo[0], -1);
    EXPECT_EQ(flat.m_topo[1], -1);
    EXPECT_EQ(flat.m_topo[2], -1);
}

TEST(TopoDTMTriangle, IsInTriangleNamesTheNeighbourBeyondTheEdge)
{
    TopoDTMTriangle t(P(0, 0, 0), P(10, 0, 10), P(0, 10, 20));
    t.m_topo[0] = 10;
    t.m_topo[1] = 11;
    t.m_topo[2] = 12;
    struct Case {
        const char* name;
        double x, y;
        int result;
        long neighbour;
    };
    // In the last case the sub-area is 10 * 0.0001 / 2 = 0.0005, under the 0.001 limit, and z
    // still follows the plane: 5 - 0.0002.
    const Case cases[] = {
        {"inside", 2, 3, 1, -5},
        {"on an edge", 5, 0, 1, -5},
        {"on a vertex", 10, 0, 1, -5},
        {"beyond the hypotenuse", 8, 8, -1, 10},
        {"beyond x = 0", -1, 5, -1, 11},
        {"beyond y = 0", 5, -1, -1, 12},
        {"beyond two edges takes the first", -1, -1, -1, 11},
        {"sub-area below 0.001 counts as on the edge", 5, -0.0001, 1, -5},
    };
    for (const Case& c : cases) {
        AcGePoint3d p(c.x, c.y, -1.0);
        // No slot holds -5 and no expected height is -1, so a value left as it was shows that a
        // hit writes only z and a miss only the neighbour.
        long neighbour = -5;
        EXPECT_EQ(t.isInTriangle(p, neighbour), c.result) << c.name;
        EXPECT_EQ(neighbour, c.neighbour) << c.name;
        if (c.result == 1)
            EXPECT_NEAR(p.z, c.x + 2 * c.y, 1e-9) << c.name;
        else
            EXPECT_EQ(p.z, -1.0) << c.name;
    }
    // Clockwise vertex order gives the same answers.
    TopoDTMTriangle cw(P(0, 0, 0), P(0, 10, 20), P(10, 0, 10));
    cw.m_topo[0] = 21;
    AcGePoint3d p(8, 8, 0);
    long neighbour = -5;
    EXPECT_EQ(cw.isInTriangle(p, neighbour), -1);
    EXPECT_EQ(neighbour, 21);
}

}  // namespace
