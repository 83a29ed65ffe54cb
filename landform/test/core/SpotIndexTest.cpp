// The spot index answers what the scan over the whole list answers: inside and around scattered and
// gridded sets, far away, on a spot, between equally near spots, along a line, with unusable positions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "landform/core/SpotIndex.h"
#include "base/terrain/SpotHeights.h"

namespace {

void ExpectSameAnswers(const AcGePoint3dArray& spots, const std::vector<AcGePoint3d>& queries)
{
    const SpotIndex index(spots);
    for (const AcGePoint3d& q : queries) {
        AcGePoint3d scanned = q, indexed = q;
        const int a = GetPtHeightByArr(spots, scanned);
        const int b = index.HeightAt(indexed);
        EXPECT_EQ(a, b);
        EXPECT_EQ(scanned.z, indexed.z) << q.x << "," << q.y;
    }
}

std::vector<AcGePoint3d> QueriesAround(double x0, double y0, double x1, double y1, int n, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(x0, x1), y(y0, y1);
    std::vector<AcGePoint3d> queries;
    for (int i = 0; i < n; ++i) queries.emplace_back(x(random), y(random), -1);
    return queries;
}

}  // namespace

TEST(SpotIndex, ScatteredSpotsOnADiscAndFarAway)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    AcGePoint3dArray spots;
    while (spots.length() < 2000) {
        const double x = unit(random), y = unit(random);
        if (x * x + y * y <= 1) spots.append(AcGePoint3d(100 * x, 100 * y, 50 + 10 * x - 5 * y));
    }
    std::vector<AcGePoint3d> queries = QueriesAround(-150, -150, 150, 150, 400, random);
    for (const AcGePoint3d& q : {AcGePoint3d(1e7, -3e6, 0), AcGePoint3d(-95, -95, 0), AcGePoint3d(0, 0, 0)})
        queries.push_back(q);
    queries.push_back(AcGePoint3d(spots[10].x + 0.005, spots[10].y, 0));  // on a spot
    // Just outside the edge, where thin sectors find their nearest far along it, and grid corners around it.
    for (int i = 0; i < 360; ++i)
        queries.emplace_back((100.5 + i % 10) * std::cos(i * 0.0175), (100.5 + i % 10) * std::sin(i * 0.0175), 0);
    for (int i = -11; i <= 11; ++i)
        for (int j = -11; j <= 11; ++j)
            if (i * i + j * j > 81) queries.emplace_back(10.0 * i, 10.0 * j, 0);
    ExpectSameAnswers(spots, queries);
}

TEST(SpotIndex, GridsWithTiesDuplicatesAndLines)
{
    std::mt19937 random(11);
    AcGePoint3dArray grid;
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) grid.append(AcGePoint3d(5 * i, 5 * j, i + 2 * j));
    grid.append(AcGePoint3d(50, 50, 99));  // the same place twice: the first one counts
    std::vector<AcGePoint3d> queries = QueriesAround(-20, -20, 120, 120, 300, random);
    for (double x = -10; x <= 110; x += 2.5) queries.emplace_back(x, 52.5, 0);  // equally near pairs
    queries.emplace_back(50, 50, 0);
    ExpectSameAnswers(grid, queries);

    AcGePoint3dArray line;
    for (int i = 0; i < 50; ++i) line.append(AcGePoint3d(i, 2 * i, i));
    ExpectSameAnswers(line, QueriesAround(-10, -10, 60, 110, 200, random));

    AcGePoint3dArray broken = line;
    broken.append(AcGePoint3d(std::numeric_limits<double>::quiet_NaN(), 0, 7));
    ExpectSameAnswers(broken, QueriesAround(-10, -10, 60, 110, 50, random));

    AcGePoint3dArray two;
    two.append(AcGePoint3d(0, 0, 1));
    two.append(AcGePoint3d(1, 0, 2));
    AcGePoint3d q(5, 5, -1);
    EXPECT_EQ(SpotIndex(two).HeightAt(q), 0);
    EXPECT_EQ(q.z, -1);
}
