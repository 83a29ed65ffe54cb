// The point grid answers as the walk over every point would: near points across cell borders, far ones not,
// equality at the geometry tolerance, points without a cell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "streetnet/core/PointGrid.h"

TEST(PointGrid, NearPointsAcrossCellBordersAndPointsWithoutACell)
{
    PointGrid grid(1.0);
    grid.Insert(AcGePoint3d(0.9999, -0.0001, 0));
    grid.Insert(AcGePoint3d(-5, 7, 2));
    struct {
        AcGePoint3d point;
        double distance;
        bool near;
    } cases[] = {
        {AcGePoint3d(1.0001, 0.0001, 0), 0.001, true},  // next cell over both borders
        {AcGePoint3d(1.0011, 0, 0), 0.001, false},
        {AcGePoint3d(-5, 7, 2.0005), 0.001, true},
        {AcGePoint3d(-5, 7, 2.5), 0.001, false},  // same plan position, other height
        {AcGePoint3d(3, 3, 0), 1.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.HasNear(c.point, c.distance), c.near) << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_TRUE(grid.HasEqual(AcGePoint3d(-5, 7, 2)));
    EXPECT_FALSE(grid.HasEqual(AcGePoint3d(-5, 7.001, 2)));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    grid.Insert(AcGePoint3d(1e30, 0, 0));
    EXPECT_TRUE(grid.HasNear(AcGePoint3d(1e30, 0, 0), 0.001));
    EXPECT_FALSE(grid.HasNear(AcGePoint3d(nan, 0, 0), 0.001));
    EXPECT_TRUE(grid.HasNear(AcGePoint3d(1e30, 0, 0), 1e25));
}
