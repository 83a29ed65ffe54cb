/*
 * Checks that two infinite lines report their one crossing point, and that parallel, coincident
 * and zero-length lines report none.
 */
#include <gtest/gtest.h>

#include "ge/AcGeLine2d.h"

TEST(AcGeLine2d, MeetsOnceOrNotAtAll)
{
    struct Row {
        AcGeLine2d a, b;
        bool meets;
        AcGePoint2d at;
    };
    // The first two rows meet: the x axis with the vertical x = 5, and y = x with x + y = 10 at
    // (5, 5). The last three cannot give a single point.
    const Row rows[] = {
        {AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), AcGeLine2d(AcGePoint2d(5, 3), AcGeVector2d(0, 1)), true,
         AcGePoint2d(5, 0)},
        // Beyond both ends: the lines are infinite.
        {AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 1)), AcGeLine2d(AcGePoint2d(10, 0), AcGeVector2d(-1, 1)), true,
         AcGePoint2d(5, 5)},
        {AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
         AcGeLine2d(AcGePoint2d(0, 2), AcGeVector2d(-3, 0)),
         false,
         {}},
        {AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(2, 2)),
         AcGeLine2d(AcGePoint2d(1, 1), AcGeVector2d(1, 1)),
         false,
         {}},
        {AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(0, 0)),
         AcGeLine2d(AcGePoint2d(1, 1), AcGeVector2d(1, 0)),
         false,
         {}},
    };
    for (const Row& row : rows) {
        // An impossible starting value shows whether a failed call leaves the output point alone.
        AcGePoint2d at(-99, -99);
        EXPECT_EQ(row.a.intersectWith(row.b, at), row.meets);
        if (row.meets) {
            EXPECT_NEAR(at.x, row.at.x, 1e-12);
            EXPECT_NEAR(at.y, row.at.y, 1e-12);
        } else {
            EXPECT_EQ(at.x, -99);
        }
    }
}
