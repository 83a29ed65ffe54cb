// Centre-line point lists: repeated points and the self-crossing test.
#include <gtest/gtest.h>

#include <vector>

#include "streetnet/core/CentreLines.h"

namespace {

struct Vertex {
    double x, y, bulge;
};

void Fill(const std::vector<Vertex>& vertices, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (const Vertex& v : vertices) {
        points.append(AcGePoint3d(v.x, v.y, 0.0));
        bulges.append(v.bulge);
    }
}

}  // namespace

TEST(CentreLines, SelfCrossing)
{
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        bool crosses;
    };
    const Case cases[] = {
        {"two points", {{0, 0, 0}, {10, 0, 0}}, false},
        {"open zigzag", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, false},
        {"four segments crossing", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}, {5, -5, 0}}, true},
        {"closed square meets only at shared ends", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false},
        {"arc bulging across a later segment", {{0, 0, 1.0}, {10, 0, 0}, {10, -10, 0}, {5, -10, 0}, {5, 10, 0}}, true},
        {"tiny bulge is straight", {{0, 0, 0.000001}, {10, 0, 0}, {10, 10, 0}}, false},
        // An arc of more than a half circle (bulge 3) swings far outside its chord, across the last segment.
        {"large arc beyond its chord's box", {{0, 0, 3.0}, {2, 0, 0}, {2, -1, 0}, {1, -1, 0}, {1, -4, 0}}, true},
        {"large arc clear of the later segments", {{0, 0, -3.0}, {2, 0, 0}, {2, -5, 0}, {30, -5, 0}}, false},
    };
    for (const Case& c : cases) {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        Fill(c.vertices, points, bulges);
        EXPECT_EQ(PointListCrossesItself(points, bulges), c.crosses) << c.name;
    }
}

TEST(CentreLines, RepeatedPointsGoWithTheirBulges)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Fill({{0, 0, 0.1}, {0.0005, 0, 0.2}, {0.0009, 0, 0.3}, {10, 0, 0.4}, {10, 0.002, 0.5}}, points, bulges);
    RemoveRepeatedPoints(points, bulges);
    ASSERT_EQ(points.length(), 3);
    ASSERT_EQ(bulges.length(), 3);
    EXPECT_EQ(bulges[0], 0.1);
    EXPECT_EQ(bulges[1], 0.4);
    EXPECT_EQ(bulges[2], 0.5);
}

// A long list of short segments: a comb whose last stroke comes back across its first tooth, and the same comb
// without that stroke; the answer does not depend on how far apart in the list the two segments are.
TEST(CentreLines, FarApartSegmentsOfALongList)
{
    std::vector<Vertex> comb;
    for (int i = 0; i < 2000; ++i) comb.push_back({double(i), i % 2 ? 10.0 : 0.0, 0});
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Fill(comb, points, bulges);
    EXPECT_FALSE(PointListCrossesItself(points, bulges));
    points.append(AcGePoint3d(1999, -5, 0));
    points.append(AcGePoint3d(0.5, 5, 0));
    bulges.append(0);
    bulges.append(0);
    EXPECT_TRUE(PointListCrossesItself(points, bulges));
}
