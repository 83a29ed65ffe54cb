// Offsets near the origin, the turn test, arcs as polylines, the edge-type tags and the belt openings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"

namespace {

// Checks the geometry helpers under the road code on small shapes whose answers can be worked out
// by hand. The cases are independent of each other, and most walk a table of inputs and expected
// results. Curves owns whatever the offset functions append to its array and deletes it at the end
// of the test, so a failed assertion leaks nothing.
struct Curves {
    AcDbVoidPtrArray items;
    ~Curves()
    {
        for (int i = 0; i < items.length(); ++i) delete static_cast<AcDbEntity*>(items[i]);
    }
    // The cast gives null for an entry that is not a polyline, such as a plain line.
    const AcDbPolyline* pline(int i) const { return AcDbPolyline::cast(static_cast<AcRxObject*>(items[i])); }
};

}  // namespace

TEST(RoadOffset, FarFromTheOriginEqualsTheDirectOffset)
{
    std::unique_ptr<AcDbPolyline> path(MakePline({{100000, 100000}, {100010, 100000}}));
    Curves viaOrigin, direct;
    dist_pl_offset(path.get(), 3.0, viaOrigin.items);
    path->getOffsetCurves(3.0, direct.items);
    // Both counts are asserted first, since the loop below dereferences entry 0 of each array.
    ASSERT_EQ(viaOrigin.items.length(), 1);
    ASSERT_EQ(direct.items.length(), 1);
    ASSERT_EQ(viaOrigin.pline(0)->numVerts(), direct.pline(0)->numVerts());
    for (unsigned int i = 0; i < direct.pline(0)->numVerts(); ++i) {
        AcGePoint2d a, b;
        viaOrigin.pline(0)->getPointAt(i, a);
        direct.pline(0)->getPointAt(i, b);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
    // The path runs east, so its right is south: 100000 - 3 = 99997.
    EXPECT_TRUE(AllAtY(viaOrigin.pline(0), 100000 - 3.0, 1e-9)) << "positive is right of travel";
}

TEST(RoadOffset, TinyDistanceOrShortPathGivesNothingAndKeepsWhatTheArrayHeld)
{
    std::unique_ptr<AcDbPolyline> path(MakePline({{0, 0}, {10, 0}}));
    std::unique_ptr<AcDbPolyline> tiny(MakePline({{0, 0}, {0.0005, 0}}));
    Curves out;
    AcDbLine* pKept = new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0));
    // From here the array's owner deletes the line, so the test must not.
    out.items.append(pKept);
    // Here the distance is too small, and in the next call the path is too short at 0.0005. Both
    // calls must leave the count at 1.
    dist_pl_offset(path.get(), 0.00005, out.items);
    dist_pl_offset(tiny.get(), 3.0, out.items);
    EXPECT_EQ(out.items.length(), 1);
    // A usable distance appends one curve behind the kept line, which makes 2.
    dist_pl_offset(path.get(), 1.0, out.items);
    ASSERT_EQ(out.items.length(), 2);
    EXPECT_EQ(pKept->startPoint(), AcGePoint3d(5, 5, 0)) << "curves already in the array are not moved";
}

TEST(RoadTurnTest, CounterClockwiseAngleUpToPi)
{
    AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbLine b(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    // East to north is a quarter turn counter-clockwise, which gives 1. The other way round is 270
    // degrees, more than half a turn, which gives 0.
    EXPECT_EQ(JudgePlineIsAngle(&a, &b, 1, 1), 1);
    EXPECT_EQ(JudgePlineIsAngle(&b, &a, 1, 1), 0);
    // At its end, a line into the node points back along itself.
    AcDbLine into(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(JudgePlineIsAngle(&into, &b, 0, 1), 1);
    EXPECT_EQ(JudgePlineIsAngle(nullptr, &b, 1, 1), 0);
}

TEST(RoadArcPolyline, ShorterArcWithItsTurn)
{
    // A bulge is the tangent of a quarter of the arc's angle, positive when counter-clockwise. A
    // quarter circle gives tan(π/8), about 0.414. The last case is just under half a circle, so
    // its bulge is just under 1 and the sign shows that the shorter side was taken.
    struct Case {
        AcGePoint3d s, e;
        double bulge;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, std::tan(AcGe::kPi / 8)},
        {{0, 1, 0}, {1, 0, 0}, -std::tan(AcGe::kPi / 8)},
        {{1, 0, 0}, {-1, 0.0001, 0}, std::tan((AcGe::kPi - 0.0001) / 4)},
    };
    for (const Case& c : cases) {
        AcDbPolyline pline;
        BuildArcPolyline(c.s, c.e, AcGePoint3d::kOrigin, &pline);
        ASSERT_EQ(pline.numVerts(), 2u);
        // b1 starts at 1 so that the 0 expected below has to come from the polyline.
        double b0 = 0, b1 = 1;
        pline.getBulgeAt(0, b0);
        pline.getBulgeAt(1, b1);
        EXPECT_NEAR(b0, c.bulge, 1e-4);
        EXPECT_EQ(b1, 0.0);
    }
}

TEST_F(RoadSession, EdgeTypeTags)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // The odd start value shows that a failed read leaves the variable untouched.
    int type = -7;
    EXPECT_EQ(GetBxType(&line, type), 0);
    EXPECT_EQ(type, -7);
    EXPECT_EQ(SetBxType(&line, 55), 1);
    EXPECT_EQ(GetBxType(&line, type), 1);
    EXPECT_EQ(type, 55);
    // A second tag replaces the first, so the next read gives 3 and not 55.
    SetBxType(&line, 3);
    EXPECT_EQ(GetBxType(&line, type), 1);
    EXPECT_EQ(type, 3);
}

TEST(RoadOpenings, StaySortedAndDisjoint)
{
    using V = std::vector<double>;
    // The openings are a flat list of start and end pairs. In the sixth case 0.35 to 0.65 starts
    // in a gap, swallows 0.4 to 0.5 and ends inside 0.6 to 0.7, so the three become one opening
    // from 0.35 to 0.7.
    struct Case {
        V before;
        double s, e;
        V after;
    } cases[] = {
        {{}, 0.2, 0.5, {0.2, 0.5}},
        {{0.2, 0.5}, 0.3, 0.4, {0.2, 0.5}},
        {{0.2, 0.5}, 0.6, 0.7, {0.2, 0.5, 0.6, 0.7}},
        {{0.2, 0.5}, 0.05, 0.1, {0.05, 0.1, 0.2, 0.5}},
        {{0.2, 0.3, 0.6, 0.7}, 0.4, 0.5, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
        {{0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, 0.35, 0.65, {0.2, 0.3, 0.35, 0.7}},
        {{0.2, 0.5}, 0.1, 0.3, {0.1, 0.5}},
    };
    for (const Case& c : cases) {
        V openings = c.before;
        AddOpening(openings, c.s, c.e);
        // Exact comparison works because every expected bound is one of the input numbers, not a
        // computed one.
        EXPECT_EQ(openings, c.after) << c.s << " " << c.e;
    }
}
