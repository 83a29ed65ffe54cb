/*
 * Checks where segments and polylines cross, for lines and arcs, with and without extending them
 * past their ends. Single segment pairs come first, in a table of named cases; whole polylines
 * follow, then self-intersections and refused input. The polyline tests reuse one hits vector from
 * call to call, so each call must replace the earlier results. A point where several segments meet
 * has to be reported once, which is why the exact hit counts matter as much as the positions.
 */
#include "ge/AcGeCurveInt2d.h"
#include "GeTestShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kTol = 1e-9;

// One pair of segments, each with its own extend flags, and the points they must share. The order
// of expected does not matter.
struct SegCase {
    const char* name;
    AcGeBulgeSeg2d a;
    AcGeSegExtend ea;
    AcGeBulgeSeg2d b;
    AcGeSegExtend eb;
    std::vector<AcGePoint2d> expected;
};

// The first flag extends a segment backwards past its start, the second forwards past its end.
const AcGeSegExtend kNone{false, false};
const AcGeSegExtend kBoth{true, true};
const AcGeSegExtend kEnd{false, true};
// Quarter arc of the unit circle from (1, 0) to (0, 1), counter-clockwise.
const double kQuarter = 0.41421356237309503;  // tan(pi / 8)

// Compares without regard to order. The counts must agree and each expected point needs a hit
// close by; as the expected points of a row are distinct, a repeated or stray hit makes the check
// fail.
bool samePoints(const std::vector<AcGeSegHit>& hits, const std::vector<AcGePoint2d>& expected, double tol)
{
    if (hits.size() != expected.size()) return false;
    for (const AcGePoint2d& e : expected) {
        bool found = false;
        for (const AcGeSegHit& h : hits) found = found || h.point.distanceTo(e) <= tol;
        if (!found) return false;
    }
    return true;
}

TEST(AcGeCurveInt2d, SegmentPairsInEveryExtendMode)
{
    const double s = std::sqrt(0.5);
    // Some rows need working out. The two arcs of crossing circles have centres (0, 0) and (1, 0),
    // so the circles meet at x = 0.5, y = +-sqrt(0.75), and only the upper point lies on both half
    // arcs. The overlapping arcs are the upper and the left half of one circle; they share the
    // quarter from (0, 1) to (-1, 0), and its two ends are the answer.
    const SegCase cases[] = {
        {"crossing lines", {{0, 0}, {2, 2}}, kNone, {{0, 2}, {2, 0}}, kNone, {{1, 1}}},
        {"lines short of each other", {{0, 0}, {1, 0}}, kNone, {{2, -1}, {2, 1}}, kNone, {}},
        {"extend this reaches the other", {{0, 0}, {1, 0}}, kEnd, {{2, -1}, {2, 1}}, kNone, {{2, 0}}},
        {"extend arg does not help this", {{0, 0}, {1, 0}}, kNone, {{2, -1}, {2, 1}}, kBoth, {}},
        {"extend both backwards", {{1, 0}, {2, 0}}, kBoth, {{0, 1}, {0, 2}}, kBoth, {{0, 0}}},
        {"parallel", {{0, 0}, {1, 0}}, kBoth, {{0, 1}, {1, 1}}, kBoth, {}},
        {"collinear overlap gives its ends", {{0, 0}, {4, 0}}, kNone, {{2, 0}, {6, 0}}, kNone, {{2, 0}, {4, 0}}},
        {"touching at an end", {{0, 0}, {1, 0}}, kNone, {{1, 0}, {1, 5}}, kNone, {{1, 0}}},
        {"line through an arc", {{0, 0}, {2, 2}}, kNone, {{1, 0}, {0, 1}, kQuarter}, kNone, {{s, s}}},
        {"line misses the arc but hits its circle",
         {{-2, -2}, {2, 2}},
         kNone,
         {{1, 0}, {0, 1}, kQuarter},
         kBoth,
         {{s, s}, {-s, -s}}},
        {"line tangent to the arc", {{-1, 1}, {1, 1}}, kNone, {{1, 0}, {-1, 0}, 1.0}, kNone, {{0, 1}}},
        {"two arcs of crossing circles",
         {{1, 0}, {-1, 0}, 1.0},
         kNone,
         {{2, 0}, {0, 0}, 1.0},
         kNone,
         {{0.5, std::sqrt(0.75)}}},
        {"arc past its end only on the extended circle",
         {{1, 0}, {0, 1}, kQuarter},
         kNone,
         {{-2, 0}, {2, 0}},
         kNone,
         {{1, 0}}},
        {"same circle, overlapping arcs",
         {{1, 0}, {-1, 0}, 1.0},
         kNone,
         {{0, 1}, {0, -1}, 1.0},
         kNone,
         {{0, 1}, {-1, 0}}},
        {"far from the origin",
         {{1e8, 1e8}, {1e8 + 2, 1e8 + 2}},
         kNone,
         {{1e8, 1e8 + 2}, {1e8 + 2, 1e8}},
         kNone,
         {{1e8 + 1, 1e8 + 1}}},
        {"zero-length segment", {{1, 1}, {1, 1}}, kBoth, {{0, 0}, {2, 2}}, kNone, {}},
    };
    for (const SegCase& c : cases) {
        std::vector<AcGeSegHit> hits;
        // The points are compared at 1e-7, looser than kTol, because near 1e8 neighbouring doubles
        // are already about 1.5e-8 apart.
        acgeIntersectSegs(c.a, c.ea, c.b, c.eb, kTol, hits);
        EXPECT_TRUE(samePoints(hits, c.expected, 1e-7)) << c.name << ": " << hits.size() << " points";
    }
}

TEST(AcGeCurveInt2d, PolylineVertexOnTheOtherCurveCountsOnce)
{
    // A triangle whose apex touches a line, and a line through two of a square's corners.
    const AcGeBulgePolyline tri = makePolyline({{0, 0, 0}, {4, 0, 0}, {2, 3, 0}}, true);
    // Both sloping sides of the triangle end at the apex (2, 3), so two segment pairs find the
    // same point and must be merged into one hit.
    const AcGeBulgePolyline touch = makePolyline({{0, 3, 0}, {4, 3, 0}}, false);
    std::vector<AcGePolylineHit> hits;
    ASSERT_TRUE(acgeIntersectPolylines(tri, false, touch, false, kTol, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].point, AcGePoint2d(2, 3));

    const AcGeBulgePolyline square = makeRect(0, 0, 10, 10);
    // The diagonal has a vertex of its own on the corner (0, 0), where two of its segments meet
    // two sides of the square: four pairs, one hit. The hits are expected in order along the first
    // polyline.
    const AcGeBulgePolyline diagonal = makePolyline({{-5, -5, 0}, {0, 0, 0}, {20, 20, 0}}, false);
    ASSERT_TRUE(acgeIntersectPolylines(diagonal, false, square, false, kTol, hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, AcGePoint2d(0, 0));
    EXPECT_EQ(hits[1].point, AcGePoint2d(10, 10));
}

TEST(AcGeCurveInt2d, ExtendedPolylinesUseTheirEndSegments)
{
    // Open polyline ending in a half arc; extended, the arc becomes its full circle.
    const AcGeBulgePolyline hook = makePolyline({{-10, 0, 0}, {0, 0, 1.0}, {0, 2, 0}}, false);
    // Extended, this short piece covers the whole line y = 1, which passes through the centre (0,
    // 1) of the hook's arc of radius 1.
    const AcGeBulgePolyline probe = makePolyline({{-3, 1, 0}, {-2, 1, 0}}, false);
    std::vector<AcGePolylineHit> hits;
    ASSERT_TRUE(acgeIntersectPolylines(hook, false, probe, true, kTol, hits));
    ASSERT_EQ(hits.size(), 1u);  // the arc on the right side, x = 1
    EXPECT_NEAR(hits[0].point.x, 1.0, 1e-9);
    ASSERT_TRUE(acgeIntersectPolylines(hook, true, probe, true, kTol, hits));
    ASSERT_EQ(hits.size(), 2u);  // and its circle on the left, x = -1
    // The sum is zero for x = 1 and x = -1 in either order, so this check does not depend on how
    // the hits are sorted.
    EXPECT_NEAR(hits[0].point.x + hits[1].point.x, 0.0, 1e-9);
    // The first segment extends backwards as a ray only.
    const AcGeBulgePolyline wall = makePolyline({{-20, -5, 0}, {-20, 5, 0}}, false);
    ASSERT_TRUE(acgeIntersectPolylines(hook, true, wall, false, kTol, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].point, AcGePoint2d(-20, 0));
    // The first segment starts at x = -10 and is 10 long, so x = -20 lies one full length before
    // its start: segment index plus parameter is -1.
    EXPECT_NEAR(hits[0].segA + hits[0].tA, -1.0, 1e-9);
}

TEST(AcGeCurveInt2d, LongZigzagsMeetWhereExpected)
{
    // Two 10,000-segment zigzags crossing a straight band: every tooth crosses y = 0.5 once.
    AcGeBulgePolyline zig, flat;
    for (int i = 0; i <= 10000; ++i) zig.append(AcGePoint2d(i, i % 2 ? 1.0 : 0.0));
    for (int i = 0; i <= 10000; ++i) flat.append(AcGePoint2d(i, 0.5));
    std::vector<AcGePolylineHit> hits;
    ASSERT_TRUE(acgeIntersectPolylines(zig, false, flat, false, kTol, hits));
    ASSERT_EQ(hits.size(), 10000u);
    // Segment k of the zigzag joins y = 0 and y = 1 between x = k and k + 1, so it crosses at k +
    // 0.5. Comparing by index also checks that the hits are sorted along the first curve.
    for (size_t k = 0; k < hits.size(); ++k) EXPECT_NEAR(hits[k].point.x, k + 0.5, 1e-9);
}

TEST(AcGeCurveInt2d, SelfIntersections)
{
    // A figure eight drawn as one closed polyline crosses itself once; a square not at all.
    const AcGeBulgePolyline eight = makePolyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true);
    std::vector<AcGePolylineHit> hits;
    ASSERT_TRUE(acgeSelfIntersections(eight, kTol, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].point, AcGePoint2d(1, 1));
    // Neighbouring sides share corners, but those joints do not count as self-intersections, nor
    // does the closing one.
    ASSERT_TRUE(acgeSelfIntersections(makeRect(0, 0, 1, 1), kTol, hits));
    EXPECT_TRUE(hits.empty());
    // A vertex touching an earlier segment.
    const AcGeBulgePolyline t = makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 0, 0}, {2, -2, 0}}, false);
    ASSERT_TRUE(acgeSelfIntersections(t, kTol, hits));
    // The segments before and after the vertex (2, 0) both touch the first segment there, yet only
    // one hit may remain.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].point, AcGePoint2d(2, 0));
}

TEST(AcGeCurveInt2d, BadInputGivesNothing)
{
    std::vector<AcGePolylineHit> hits;
    const AcGeBulgePolyline nanPl = makePolyline({{0, 0, 0}, {NAN, 1, 0}}, false);
    EXPECT_FALSE(acgeIntersectPolylines(nanPl, false, makeRect(0, 0, 1, 1), false, kTol, hits));
    EXPECT_TRUE(hits.empty());
    // Two equal vertices give no direction, so even with extension asked for the call must return
    // false.
    const AcGeBulgePolyline point = makePolyline({{1, 1, 0}, {1, 1, 0}}, false);
    EXPECT_FALSE(acgeIntersectPolylines(point, true, makeRect(0, 0, 2, 2), false, kTol, hits));
}

}  // namespace
