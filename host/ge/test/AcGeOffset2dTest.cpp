/*
 * Checks the offset of polylines made of lines and arcs in two ways. A table of shapes with
 * hand-worked answers fixes the side, the corner style, collapse and splitting into several
 * curves; further tests look at exact vertices and refused input. For larger rings and a comb,
 * where no closed formula is at hand, the last test instead samples the answer, measures its
 * distance back to the source and looks for self-crossings.
 */
#include "ge/AcGeOffset2d.h"
#include "ge/AcGeCurveInt2d.h"
#include "ge/AcGeConstants.h"
#include "GeTestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// What one resulting curve must be: closed or not, its signed area (closed) and length.
struct ExpectedCurve {
    // Area is compared only for closed results; the open rows carry 0 there as a filler.
    bool closed;
    double area, length;
};

// One row of the table. A positive distance goes to the right of the direction of travel, so it
// grows a counter-clockwise outline and shrinks a clockwise one. An empty expected list means the
// curve vanishes.
struct OffsetCase {
    const char* name;
    AcGeBulgePolyline source;
    double distance;
    std::vector<ExpectedCurve> expected;
};

// A 10 x 10 room set in by 2 leaves a 6 x 6 square of area 36 and length 24. At the corridor mouth
// 2 units of its side give way to two arcs of radius 2 about the mouth's corners. They meet
// midway, 1 from each corner's level, so each sweeps pi / 6 and is pi / 3 long. The bump adds
// about 0.17 to the area.
const double kMouthArea = 36 + 2 * (2 - (std::sqrt(3.0) / 2 + AcGe::kPi / 3));
const double kMouthLength = 24 - 2 + 2 * AcGe::kPi / 3;

// The contract of OFFSETS.md as a table; every figure is worked by hand.
TEST(AcGeOffset2d, ContractTable)
{
    const AcGeBulgePolyline line = makePolyline({{0, 0, 0}, {10, 0, 0}}, false);
    const AcGeBulgePolyline square = makeRect(0, 0, 10, 10);
    const AcGeBulgePolyline squareCw = makePolyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true);
    const AcGeBulgePolyline circle = makeCircle(0, 0, 5);
    // A bulge is the tangent of a quarter of the sweep, so a 90 degree arc has tan(pi / 8). The
    // arc's centre is the origin and its radius is 10.
    const AcGeBulgePolyline quarter = makePolyline({{10, 0, std::tan(AcGe::kPi / 8)}, {0, 10, 0}}, false);
    // A line then a half arc to the right, tangent at (10, 0); the arc's centre is (10, 5), radius 5.
    const AcGeBulgePolyline hook = makePolyline({{0, 0, 0}, {10, 0, 1.0}, {10, 10, 0}}, false);
    // Rounded rectangle 20 x 10 with corner radius 2.
    const double b90 = std::tan(AcGe::kPi / 8);
    const AcGeBulgePolyline rounded = makePolyline(
        {{2, 0, 0}, {18, 0, b90}, {20, 2, 0}, {20, 8, b90}, {18, 10, 0}, {2, 10, b90}, {0, 8, 0}, {0, 2, b90}}, true);
    // Two 10 x 10 rooms joined by a corridor 4 long and 2 wide.
    const AcGeBulgePolyline rooms = makePolyline({{0, 0, 0},
                                                  {10, 0, 0},
                                                  {10, 4, 0},
                                                  {14, 4, 0},
                                                  {14, 0, 0},
                                                  {24, 0, 0},
                                                  {24, 10, 0},
                                                  {14, 10, 0},
                                                  {14, 6, 0},
                                                  {10, 6, 0},
                                                  {10, 10, 0},
                                                  {0, 10, 0}},
                                                 true);
    const AcGeBulgePolyline farSquare = makeRect(5e7, 5e7, 5e7 + 10, 5e7 + 10);

    // Two rows worked out. With the hook at -6 the line moves to y = 6, which is 4 below (10, 10);
    // staying 6 away from that point means stopping sqrt(36 - 16) = sqrt(20) short of x = 10. With
    // the rounded rectangle at -3 the corner radius of 2 is used up, leaving a sharp 14 x 4
    // rectangle of length 36.
    const OffsetCase cases[] = {
        {"line, positive goes right", line, 1.0, {{false, 0.0, 10.0}}},
        {"line, negative goes left", line, -1.0, {{false, 0.0, 10.0}}},
        {"ccw square, positive is outwards with mitred corners", square, 1.0, {{true, 144.0, 48.0}}},
        {"ccw square, negative is inwards", square, -1.0, {{true, 64.0, 32.0}}},
        {"cw square, positive is inwards", squareCw, 1.0, {{true, -64.0, 32.0}}},
        {"square shrunk to nothing", square, -5.0, {}},
        {"square shrunk past nothing", square, -7.0, {}},
        {"circle grows", circle, 1.0, {{true, 36 * AcGe::kPi, 12 * AcGe::kPi}}},
        {"circle shrinks", circle, -2.0, {{true, 9 * AcGe::kPi, 6 * AcGe::kPi}}},
        {"circle collapses", circle, -5.0, {}},
        {"open arc keeps its bulge outwards", quarter, 2.0, {{false, 0.0, 6 * AcGe::kPi}}},
        {"open arc collapses", quarter, -10.0, {}},
        {"open arc beyond its centre", quarter, -12.0, {}},
        {"hook outwards keeps the tangent arc", hook, 1.0, {{false, 0.0, 10 + 6 * AcGe::kPi}}},
        {"hook inwards", hook, -1.0, {{false, 0.0, 10 + 4 * AcGe::kPi}}},
        // The arc collapses; the line keeps only the part at least 6 from the arc's far end (10, 10).
        {"hook beyond the arc radius", hook, -6.0, {{false, 0.0, 10 - std::sqrt(20.0)}}},
        {"rounded corners collapse to sharp ones", rounded, -3.0, {{true, 14 * 4, 36.0}}},
        {"rounded corners grow", rounded, 1.0, {{true, 22 * 12 - (4 - AcGe::kPi) * 9, 2 * 16 + 2 * 6 + 6 * AcGe::kPi}}},
        // Each room keeps a small bump into the corridor mouth: arcs of radius 2 about the mouth's corners
        // (they cut each other, so they stay round) of 2 (2 - (sqrt 3 / 2 + pi / 3)) area and pi/3 each.
        {"corridor pinches off into two rooms",
         rooms,
         -2.0,
         {{true, kMouthArea, kMouthLength}, {true, kMouthArea, kMouthLength}}},
        {"far from the origin", farSquare, 1.0, {{true, 144.0, 48.0}}},
    };
    for (const OffsetCase& c : cases) {
        std::vector<AcGeBulgePolyline> out;
        // A curve that shrinks to nothing is still a success: the status is kOk and the list is
        // empty.
        ASSERT_EQ(acgeOffsetPolyline(c.source, c.distance, out), AcGeOffsetStatus::kOk) << c.name;
        EXPECT_EQ(out.size(), c.expected.size()) << c.name;
        // Without this the loop below could read past the end of expected when too many curves
        // come back.
        if (out.size() != c.expected.size()) continue;
        for (size_t k = 0; k < out.size(); ++k) {
            // Curves are matched by position. The one row with two results expects equal figures
            // for both, so their order has no effect.
            const ExpectedCurve& e = c.expected[k];
            EXPECT_EQ(out[k].closed, e.closed) << c.name << " #" << k;
            EXPECT_NEAR(out[k].length(), e.length, 1e-8 * std::max(1.0, e.length)) << c.name << " #" << k;
            if (e.closed) {
                EXPECT_NEAR(out[k].signedArea(), e.area, 1e-8 * std::max(1.0, std::fabs(e.area)))
                    << c.name << " #" << k;
            }
        }
    }
}

TEST(AcGeOffset2d, ArcsStayBulgesAndVerticesAreExact)
{
    // Offset by 1 to the right, the line drops to y = -1 and the arc about (10, 5) grows from
    // radius 5 to 6, so it runs from (10, -1) to (10, 11). Its sweep is unchanged, and so is its
    // bulge of 1.
    const AcGeBulgePolyline hook = makePolyline({{0, 0, 0}, {10, 0, 1.0}, {10, 10, 0}}, false);
    std::vector<AcGeBulgePolyline> out;
    ASSERT_EQ(acgeOffsetPolyline(hook, 1.0, out), AcGeOffsetStatus::kOk);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].numVerts(), 3);
    EXPECT_EQ(out[0].points[0], AcGePoint2d(0, -1));
    EXPECT_EQ(out[0].points[1], AcGePoint2d(10, -1));
    EXPECT_EQ(out[0].points[2], AcGePoint2d(10, 11));
    EXPECT_NEAR(out[0].bulgeAt(1), 1.0, 1e-12);

    // Outward offset of a square: the mitred corner is exact.
    ASSERT_EQ(acgeOffsetPolyline(makeRect(0, 0, 10, 10), 2.5, out), AcGeOffsetStatus::kOk);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].numVerts(), 4);
    EXPECT_EQ(out[0].points[0], AcGePoint2d(-2.5, -2.5));
}

TEST(AcGeOffset2d, DegenerateInputFails)
{
    std::vector<AcGeBulgePolyline> out;
    // Finite input without two distinct vertices is reported as degenerate, while NaN or infinity
    // in a vertex or in the distance is reported as invalid input.
    EXPECT_EQ(acgeOffsetPolyline(makePolyline({{1, 1, 0}, {1, 1, 0}}, false), 1.0, out), AcGeOffsetStatus::kDegenerate);
    EXPECT_EQ(acgeOffsetPolyline(makePolyline({{1, 1, 0}}, false), 1.0, out), AcGeOffsetStatus::kDegenerate);
    EXPECT_EQ(acgeOffsetPolyline(makePolyline({{0, 0, 0}, {NAN, 1, 0}}, false), 1.0, out),
              AcGeOffsetStatus::kInvalidInput);
    EXPECT_EQ(acgeOffsetPolyline(makeRect(0, 0, 1, 1), INFINITY, out), AcGeOffsetStatus::kInvalidInput);
    // None of the refused calls may leave a curve behind.
    EXPECT_TRUE(out.empty());
    // Repeated vertices inside an otherwise good polyline are skipped.
    const AcGeBulgePolyline dup = makePolyline({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false);
    ASSERT_EQ(acgeOffsetPolyline(dup, 1.0, out), AcGeOffsetStatus::kOk);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].length(), 10.0, 1e-12);
}

}  // namespace

namespace {

// Whatever the shape, every point of the answer lies at the distance from the source and the answer
// crosses itself nowhere.
TEST(AcGeOffset2d, AnswerKeepsTheDistanceEverywhere)
{
    // Both rings alternate between two radii, 97 and 103 for the saw and 99.5 and 100.5 for the
    // wavy one. Neighbouring vertices are only about 1.57 apart along the ring, so the saw's teeth
    // are far deeper than wide and most raw offset pieces collide. The even count of 400 keeps the
    // alternation intact where the ring closes.
    AcGeBulgePolyline sawRing, wavyRing;
    for (int i = 0; i < 400; ++i) {
        const double a = 2 * AcGe::kPi * i / 400;
        const double r1 = 100 + (i % 2 ? 3.0 : -3.0), r2 = 100 + (i % 2 ? 0.5 : -0.5);
        sawRing.append(AcGePoint2d(r1 * std::cos(a), r1 * std::sin(a)));
        wavyRing.append(AcGePoint2d(r2 * std::cos(a), r2 * std::sin(a)), i % 2 ? 0.1 : -0.05);
    }
    sawRing.closed = wavyRing.closed = true;
    const AcGeBulgePolyline comb = makePolyline({{0, 0, 0}, {1, 10, 0}, {2, 0, 0.05}, {3, 10, 0}, {4, 0, 0}}, false);
    // curves is how many separate results the offset must give; the source is held by pointer, so
    // the shapes above must outlive the table.
    struct Case {
        const char* name;
        const AcGeBulgePolyline* source;
        double distance;
        size_t curves;
    };
    const Case cases[] = {
        {"saw ring grows over its narrow teeth", &sawRing, 1.0, 1},
        {"saw ring shrinks", &sawRing, -1.0, 1},
        {"wavy ring with arcs grows", &wavyRing, 2.0, 1},
        {"wavy ring with arcs shrinks", &wavyRing, -2.0, 1},
        {"comb, into its teeth", &comb, 0.8, 1},
        {"comb, over its teeth", &comb, -0.8, 1},
    };
    for (const Case& c : cases) {
        std::vector<AcGeBulgePolyline> out;
        ASSERT_EQ(acgeOffsetPolyline(*c.source, c.distance, out), AcGeOffsetStatus::kOk) << c.name;
        EXPECT_EQ(out.size(), c.curves) << c.name;
        for (const AcGeBulgePolyline& r : out) {
            for (int i = 0; i < r.numSegs(); ++i)
                for (double t : {0.0, 0.3, 0.5, 0.8}) {
                    // Four places on each segment are measured, t = 0 being its start vertex. Only
                    // a lower bound is tested, because a mitred corner rightly lies farther away:
                    // for a square offset by 1 it is sqrt(2) from the source.
                    double dist = 0;
                    c.source->closestParam(r.seg(i).pointAt(t), &dist);
                    ASSERT_GE(dist, std::fabs(c.distance) - 1e-6) << c.name << " segment " << i;
                }
            // Points far enough from the source could still belong to a curve that loops over
            // itself, so crossings are checked separately.
            std::vector<AcGePolylineHit> hits;
            acgeSelfIntersections(r, 1e-9, hits);
            EXPECT_TRUE(hits.empty()) << c.name;
        }
    }
}

}  // namespace
