// The flat top's triangles against the ear clipping done literally (every pass tests the corners in order
// against the whole boundary): the same triangles in the same order, over convex, comb, star-shaped (also on a
// whole-number grid) and self-crossing ridges, closed and open, in both turning directions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "building/commands/Roofs.h"

namespace {

std::vector<AcGePoint3d> Comb(int teeth)
{
    std::vector<AcGePoint3d> p;
    for (int t = 0; t < teeth; ++t)
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {1.0, 10.0}, {1.0, 0.0}})
            p.emplace_back(2.0 * t + x, y, 12);
    p.emplace_back(2.0 * teeth, -5, 12);
    p.emplace_back(0, -5, 12);
    return p;
}

// Corners at random radii about the centre, at increasing angles (star-shaped), or at random (crossing).
std::vector<AcGePoint3d> Random(std::mt19937& random, int n, bool star)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<AcGePoint3d> p;
    for (int i = 0; i < n; ++i) {
        if (star) {
            const double a = 2 * M_PI * (i + 0.8 * unit(random)) / n, r = 20 + 80 * unit(random);
            p.emplace_back(r * std::cos(a), r * std::sin(a), 3);
        } else {
            p.emplace_back(std::round(100 * unit(random)), std::round(100 * unit(random)), 3);
        }
    }
    return p;
}

TEST(RoofTriangulation, TheTrianglesOfTheLiteralClippingInItsOrder)
{
    std::vector<std::vector<AcGePoint3d>> ridges;
    std::vector<AcGePoint3d> circle;
    for (int i = 0; i < 40; ++i)
        circle.emplace_back(100 * std::cos(2 * M_PI * i / 40), 100 * std::sin(2 * M_PI * i / 40), 0);
    ridges.push_back(circle);
    ridges.push_back(Comb(10));
    ridges.push_back({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
    std::mt19937 random(7);
    for (int k = 0; k < 40; ++k) ridges.push_back(Random(random, 6 + k % 30, true));
    for (int k = 0; k < 10; ++k) ridges.push_back(Random(random, 5 + k, false));
    // On a whole-number grid, where rays up from the diagonals' middles run through corners.
    for (int k = 0; k < 20; ++k) {
        std::vector<AcGePoint3d> star = Random(random, 8 + k, true);
        for (AcGePoint3d& q : star) q.set(std::round(q.x / 10), std::round(q.y / 10), q.z);
        ridges.push_back(star);
    }
    int checked = 0;
    for (const std::vector<AcGePoint3d>& ridge : ridges)
        for (bool reversed : {false, true})
            for (bool closed : {true, false}) {
                std::vector<AcGePoint3d> p = ridge;
                if (reversed) std::reverse(p.begin(), p.end());
                if (closed) p.push_back(p.front());
                std::vector<CSjx> expected, got;
                TriangulateRoofByScan(p, expected);
                TriangulateRoof(p, got);
                ASSERT_EQ(expected.size(), got.size()) << checked;
                for (size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(expected[i].p1, got[i].p1) << checked << " " << i;
                    EXPECT_EQ(expected[i].p2, got[i].p2) << checked << " " << i;
                    EXPECT_EQ(expected[i].p3, got[i].p3) << checked << " " << i;
                }
                ++checked;
            }
    EXPECT_EQ(292, checked);
}

}  // namespace
