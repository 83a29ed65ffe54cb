// Contour tracing on small nets: crossings at corners on a level, the levels of an interval, and the
// chains against analytic contours of a plane and a paraboloid.
#include <gtest/gtest.h>

#include <cmath>

#include "landform/core/ContourTrace.h"

namespace {

// Two triangles per cell of an n × n grid of spacing s, heights from f.
template <class F>
ContourSegments Grid(int n, double s, double x0, double y0, F f, std::vector<double> levels)
{
    ContourSegments segments(std::move(levels));
    auto p = [&](int i, int j) {
        const double x = x0 + i * s, y = y0 + j * s;
        return AcGePoint3d(x, y, f(x, y));
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            segments.AddTriangle(p(i, j), p(i + 1, j), p(i + 1, j + 1));
            segments.AddTriangle(p(i, j), p(i + 1, j + 1), p(i, j + 1));
        }
    return segments;
}

std::vector<AcGePoint3dArray> Chains(const ContourSegments& segments, int level)
{
    std::vector<AcGePoint3dArray> chains;
    ChainSegments(segments.Segments(level), chains);
    return chains;
}

}  // namespace

TEST(CrossEdgeAtLevel, CornersOnTheLevelCountJustBelowIt)
{
    AcGePoint3d out;
    EXPECT_EQ(CrossEdgeAtLevel(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 10), 5, out), 1);
    EXPECT_NEAR(out.x, 5, 1e-12);
    EXPECT_EQ(out.z, 5);
    // A corner at the level lies 1e-6 below it: an edge rising from it is crossed just beside it,
    // an edge falling from it is not crossed at all.
    ASSERT_EQ(CrossEdgeAtLevel(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 15), 5, out), 1);
    EXPECT_GT(out.x, 0);
    EXPECT_LT(out.x, 1e-5);
    EXPECT_EQ(CrossEdgeAtLevel(AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 0), 5, out), 0);
    EXPECT_EQ(CrossEdgeAtLevel(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 4), 5, out), 0);
}

TEST(CrossEdgeAtLevel, BothDirectionsOfAnEdgeGiveTheSamePoint)
{
    const AcGePoint3d a(512345.123456, 3412345.987654, 12.3456789), b(512347.4, 3412341.1, 57.1);
    AcGePoint3d ab, ba;
    ASSERT_EQ(CrossEdgeAtLevel(a, b, 33.3, ab), 1);
    ASSERT_EQ(CrossEdgeAtLevel(b, a, 33.3, ba), 1);
    EXPECT_EQ(ab.x, ba.x);
    EXPECT_EQ(ab.y, ba.y);
}

TEST(ContourLevels, StrictlyInsideTheRange)
{
    struct Case {
        double minimum, maximum, interval;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {10, 13, 2, {12}},       // 10 itself is skipped
        {-3, 3, 2, {-2, 0, 2}},  // the floor: −2 comes first
        {4, 4, 2, {}},           // all spots at one height
        {0.5, 1.5, 0, {}},       // no interval
        {0.5, 1.5, -1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> levels = ContourLevels(c.minimum, c.maximum, c.interval);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.minimum << " " << c.maximum;
        for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], c.levels[i], 1e-12);
    }
}

TEST(TriangleSegment, FlatAndMissedTrianglesGiveNothing)
{
    CtrPoint s;
    EXPECT_FALSE(TriangleSegment(AcGePoint3d(0, 0, 3), AcGePoint3d(1, 0, 3), AcGePoint3d(0, 1, 3), 3, s));
    EXPECT_FALSE(TriangleSegment(AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 2), AcGePoint3d(0, 1, 2), 3, s));
    ASSERT_TRUE(TriangleSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 2), AcGePoint3d(0, 2, 2), 1, s));
    EXPECT_NEAR(s.first.x, 1, 1e-12);
    EXPECT_NEAR(s.second.y, 1, 1e-12);
}

TEST(ChainSegments, PlaneGivesStraightContoursOnTheAnalyticLine)
{
    // z = 0.3 x + 0.4 y: every vertex of level L lies on 0.3 x + 0.4 y = L.
    auto f = [](double x, double y) { return 0.3 * x + 0.4 * y; };
    const ContourSegments segments = Grid(20, 1.0, 0, 0, f, ContourLevels(0, f(20, 20), 1.0));
    ASSERT_EQ(segments.LevelCount(), 13);
    for (int level = 0; level < segments.LevelCount(); ++level) {
        const std::vector<AcGePoint3dArray> chains = Chains(segments, level);
        ASSERT_EQ(chains.size(), 1u) << level;
        const double l = segments.Level(level);
        for (const AcGePoint3d& p : chains[0]) {
            // A grid corner on the level moves the crossing by at most 1e-6 in height.
            EXPECT_NEAR(f(p.x, p.y), l, 1.1e-6) << level;
            EXPECT_EQ(p.z, l);
        }
    }
}

TEST(ChainSegments, ParaboloidRingsCloseWithinTheInterpolationBound)
{
    // z = 100 − r²/50 on spacing s: one closed ring per level, each vertex within s²/(4r) of its circle.
    const double s = 0.5;
    auto f = [](double x, double y) { return 100 - (x * x + y * y) / 50; };
    const ContourSegments segments = Grid(240, s, -60, -60, f, {50, 60, 70, 80, 90, 95});
    for (int level = 0; level < segments.LevelCount(); ++level) {
        const std::vector<AcGePoint3dArray> chains = Chains(segments, level);
        ASSERT_EQ(chains.size(), 1u) << segments.Level(level);
        const AcGePoint3dArray& ring = chains[0];
        EXPECT_TRUE(ring.first().isEqualTo(ring.last()));
        const double r = std::sqrt(50 * (100 - segments.Level(level)));
        for (const AcGePoint3d& p : ring) EXPECT_NEAR(std::hypot(p.x, p.y), r, s * s / (4 * r) + 1e-6);
    }
}

TEST(ChainSegments, TwoHillsGiveTwoChainsPerSharedLevel)
{
    auto f = [](double x, double y) { return std::max(10 - std::hypot(x - 5, y - 5), 10 - std::hypot(x - 15, y - 5)); };
    const ContourSegments segments = Grid(40, 0.5, 0, 0, f, {7, 9});
    for (int level = 0; level < 2; ++level) EXPECT_EQ(Chains(segments, level).size(), 2u);
}

TEST(ChainSegments, LowestIndexSegmentGrowsTheChainAtEitherEnd)
{
    CtrPointArray segments;
    segments.Add({AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)});
    segments.Add({AcGePoint3d(3, 0, 0), AcGePoint3d(2, 0, 0)});  // joins the back by its second point
    segments.Add({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)});  // joins the front
    segments.Add({AcGePoint3d(9, 9, 0), AcGePoint3d(8, 9, 0)});  // a chain of its own
    std::vector<AcGePoint3dArray> chains;
    ChainSegments(segments, chains);
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0].length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chains[0][i].x, i);
    EXPECT_EQ(chains[1].length(), 2);
}
