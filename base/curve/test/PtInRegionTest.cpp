/*
 * Tests whether points and outlines lie inside areas. PtInEntity, GetInsidePt and IsSubApart work
 * on entities added to the drawing, while ptInArray takes bare lists of points and bulges. Table
 * rows run through one loop, with the `what` text naming the row that fails. The square and the
 * C-shape feed several tests, so moving one of their vertices changes expected results in more
 * than one place.
 */
#include <vector>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/PtInRegion.h"
#include "db/AcDbRegion.h"

namespace {

const std::vector<Vert> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
// Opens to the right between y = 10 and y = 20.
const std::vector<Vert> kCShape = {{0, 0, 0},   {30, 0, 0},  {30, 10, 0}, {10, 10, 0},
                                   {10, 20, 0}, {30, 20, 0}, {30, 30, 0}, {0, 30, 0}};

// Corners run counter-clockwise from (x0, y0), and clockwise reverses them, which sets the hole
// loop apart from the outer loop and the island. The bulges are all zero, so they need no
// reordering or change of sign when the vertices are reversed.
AcDbRegion::Loop LoopOf(double x0, double y0, double x1, double y1, bool clockwise)
{
    AcDbRegion::Loop loop;
    loop.vertices = {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
    if (clockwise) loop.vertices.reverse();
    loop.bulges = {0, 0, 0, 0};
    return loop;
}

// A ring (0..30 less 10..20) with an island (13..17) in its hole.
AcDbObjectId AddRingWithIsland()
{
    AcDbRegion* pRegion = new AcDbRegion;
    pRegion->setLoops({LoopOf(0, 0, 30, 30, false), LoopOf(10, 10, 20, 20, true), LoopOf(13, 13, 17, 17, false)});
    return AddEnt(pRegion);
}

using PointInRegion = CurveTest;

TEST_F(PointInRegion, RayCrossingsOfEntities)
{
    // openC lacks the closing segment from (0, 30) to (0, 0). The upward ray from (20, 5) still
    // meets y = 10, 20 and 30, so the open figure gives the same odd count as the closed one.
    const AcDbObjectId square = AddPline(kSquare, true), cShape = AddPline(kCShape, true), ring = AddRingWithIsland(),
                       circle = AddCircle(0, 0, 5), openC = AddPline(kCShape, false);
    // In the ring, (12, 11) has the hole edge y = 20 and the outer edge y = 30 above it: two
    // crossings, so outside. (15, 15) also has the island edge y = 17 above it: three, so inside.
    // The circle row (4.5, 4.5) is about 6.36 from the centre, beyond the radius 5 though within
    // the extents.
    struct Case {
        const char* what;
        AcDbObjectId id;
        double x, y;
        int inside;
    } cases[] = {
        {"square, inside", square, 5, 5, 1},
        {"square, outside its extents", square, 15, 5, 0},
        {"square, ray through a vertex", square, 5, 2, 1},
        {"C-shape, lower arm (three crossings)", cShape, 20, 5, 1},
        {"C-shape, in the opening", cShape, 20, 15, 0},
        {"C-shape, back", cShape, 5, 15, 1},
        {"C-shape left open, crossings of the open figure", openC, 20, 5, 1},
        {"ring", ring, 5, 5, 1},
        {"ring, in the hole", ring, 12, 11, 0},
        {"ring, on the island", ring, 15, 15, 1},
        {"circle, inside", circle, 1, -2, 1},
        {"circle, outside within its extents", circle, 4.5, 4.5, 0},
        {"no entity", AcDbObjectId(), 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PtInEntity(AcGePoint3d(c.x, c.y, 0), c.id), c.inside) << c.what;
}

TEST(PointInOutline, InsideOnOrOutside)
{
    auto lists = [](const std::vector<Vert>& verts, AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
        for (const Vert& v : verts) {
            points.append(AcGePoint3d(v.x, v.y, 0));
            bulges.append(v.bulge);
        }
    };
    // cls is 1 inside, 0 on the outline and -1 outside. A list of fewer than three vertices gives
    // -1, so a circle of two half arcs must repeat its start as a third vertex before its centre
    // counts as inside.
    struct Case {
        const char* what;
        std::vector<Vert> outline;
        double x, y;
        int cls;
    } cases[] = {
        {"square, inside", kSquare, 5, 5, 1},
        {"square, on an edge", kSquare, 5, 0, 0},
        {"square, on a vertex", kSquare, 10, 10, 0},
        {"square, outside", kSquare, 15, 5, -1},
        {"square, below", kSquare, 5, -5, -1},
        // The upward ray leaves the lower arm, enters the upper arm and leaves it: an odd count is inside.
        {"C-shape, lower arm", kCShape, 20, 5, 1},
        {"C-shape, back", kCShape, 5, 15, 1},
        {"C-shape, in the opening", kCShape, 20, 15, -1},
        {"C-shape, on the inner edge", kCShape, 10, 15, 0},
        {"two half arcs without the repeated start: too few vertices", {{-5, 0, 1}, {5, 0, 1}}, 0, 0, -1},
        {"circle closed by its repeated start, centre", {{-5, 0, 1}, {5, 0, 1}, {-5, 0, 0}}, 0, 0, 1},
        {"circle, on the arc", {{-5, 0, 1}, {5, 0, 1}, {-5, 0, 0}}, 0, 5, 0},
        {"two vertices", {{0, 0, 0}, {10, 0, 0}}, 5, 0, -1},
    };
    for (const Case& c : cases) {
        // The lambda appends, so both lists are made anew for each row; otherwise outlines would
        // run together.
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        lists(c.outline, points, bulges);
        // 99 is none of the three answers, so a call that left cls unwritten would fail the row.
        int cls = 99;
        ptInArray(points, bulges, AcGePoint3d(c.x, c.y, 0), cls);
        EXPECT_EQ(cls, c.cls) << c.what;
    }
}

TEST_F(PointInRegion, InsidePoints)
{
    AcGePoint3d result;
    GetInsidePt(AddCircle(3, 4, 2), 0, result);
    EXPECT_PT(result, 3, 4);
    // The centre of the C-shape's extents lies in its opening; the midpoint of the crossings to its left
    // is inside.
    GetInsidePt(AddPline(kCShape, true), 0, result);
    // The extents 0..30 put the centre at (15, 15). The level line through it meets the outline at
    // x = 0 and x = 10 on the left, and their midpoint is x = 5.
    EXPECT_PT(result, 5, 15);
    // A line crossing once: the crossing itself.
    GetInsidePt(AddLine(0, 0, 10, 0), 2 * std::atan(1.0), result);
    // 2 * atan(1) is a quarter turn, so the search line stands upright through (5, 0) instead of
    // running along the entity.
    EXPECT_PT(result, 5, 0);
}

TEST_F(PointInRegion, OutlinesWithinOutlines)
{
    const AcDbObjectId outer = AddPline(kSquare, true);
    // The first argument of IsSubApart is tested for lying within the second. Sharing the whole
    // outline still counts as within; a partial overlap does not.
    struct Case {
        const char* what;
        std::vector<Vert> inner;
        int within;
    } cases[] = {
        {"a smaller square inside", {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}}, 1},
        {"the same square", kSquare, 1},
        {"overlapping", {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}}, 0},
        {"apart", {{20, 20, 0}, {30, 20, 0}, {30, 30, 0}, {20, 30, 0}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSubApart(AddPline(c.inner, true), outer), c.within) << c.what;
    EXPECT_EQ(IsSubApart(AcDbObjectId(), outer), 0);
}

}  // namespace
