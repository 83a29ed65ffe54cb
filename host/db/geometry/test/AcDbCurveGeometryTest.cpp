// intersectWith, getOffsetCurves and getSplitCurves on the host curves, as tables of hand-worked cases.
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AcGe::kPi;

std::unique_ptr<AcDbCurve> line(double x0, double y0, double x1, double y1, double z = 0)
{
    return std::unique_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z)));
}

std::unique_ptr<AcDbCurve> circle(double x, double y, double r)
{
    return std::unique_ptr<AcDbCurve>(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r));
}

// Angles are in radians and run counter-clockwise from a0 to a1.
std::unique_ptr<AcDbCurve> arc(double x, double y, double r, double a0, double a1)
{
    return std::unique_ptr<AcDbCurve>(new AcDbArc(AcGePoint3d(x, y, 0), r, a0, a1));
}

// Rows {x, y, bulge}.
std::unique_ptr<AcDbPolyline> pline(std::initializer_list<std::array<double, 3>> rows, bool closed)
{
    std::unique_ptr<AcDbPolyline> pl(new AcDbPolyline());
    unsigned i = 0;
    // A row's bulge shapes the segment from its own vertex to the next. It is the tangent of a
    // quarter of the arc's angle: 0 is straight and 1 a half circle. In an open polyline the last
    // row's bulge has no segment to shape.
    for (const auto& r : rows) pl->addVertexAt(i++, AcGePoint2d(r[0], r[1]), r[2]);
    pl->setClosed(closed);
    return pl;
}

// The entities are borrowed: the test's own pointers must outlive the table. `expected` is matched
// without regard to order.
struct IntCase {
    const char* name;
    const AcDbEntity* a;
    const AcDbEntity* b;
    AcDb::Intersect mode;
    std::vector<AcGePoint3d> expected;
};

TEST(AcDbCurveGeometry, IntersectWithInEveryMode)
{
    // On y = 0 the first line stops at x = 1 and the second stands at x = 3 across that axis.
    // Extending the first is enough to reach (3, 0), while extending only the second changes
    // nothing.
    const auto shortA = line(0, 0, 1, 0), shortB = line(3, -1, 3, 1);
    const auto crossA = line(0, 0, 2, 2), crossB = line(0, 2, 2, 0);
    // Centres 1 apart with radius 1 put the crossings at x = 0.5 and y = +-sqrt(1 - 0.25), the h
    // below.
    const auto unit = circle(0, 0, 1), shifted = circle(1, 0, 1);
    // The arc covers 0 to 90 degrees. The crossing at 60 degrees is on it, the one at -60 only on
    // its full circle.
    const auto quarter = arc(0, 0, 1, 0, kPi / 2);
    // At y = -0.5 the unit circle reaches out to x = -0.866, and this line already ends at -1.5.
    const auto chord = line(-2, -0.5, -1.5, -0.5);
    // A polyline whose last segment is a half arc bulging to +x: (0,0) -> (10,0) -> (10,4).
    const auto hook = pline({{{0, 0, 0}}, {{10, 0, 1.0}}, {{10, 4, 0}}}, false);
    // The hook's arc has centre (10, 2) and radius 2. Along y = 2 the drawn half is met at x = 12,
    // and the other half, at x = 8, exists only once the arc is extended.
    const auto probe = line(7, 2, 7.5, 2);
    const auto square = pline({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0}}}, true);
    // The line starts on the middle of the square's top edge, so its end touches the edge without
    // crossing it.
    const auto touching = line(5, 10, 5, 20);
    // Starting inside and heading along +x, the ray meets x = 10 but not x = 0, which lies behind
    // its base point.
    std::unique_ptr<AcDbRay> ray(new AcDbRay());
    ray->setBasePoint(AcGePoint3d(5, 5, 0));
    ray->setUnitDir(AcGeVector3d(1, 0, 0));
    const double h = std::sqrt(0.75);
    const IntCase cases[] = {
        {"short lines, bounded", shortA.get(), shortB.get(), AcDb::kOnBothOperands, {}},
        {"short lines, this extended", shortA.get(), shortB.get(), AcDb::kExtendThis, {{3, 0, 0}}},
        {"short lines, arg extended", shortA.get(), shortB.get(), AcDb::kExtendArg, {}},
        {"short lines, both extended", shortA.get(), shortB.get(), AcDb::kExtendBoth, {{3, 0, 0}}},
        {"crossing lines", crossA.get(), crossB.get(), AcDb::kOnBothOperands, {{1, 1, 0}}},
        {"two circles", unit.get(), shifted.get(), AcDb::kOnBothOperands, {{0.5, h, 0}, {0.5, -h, 0}}},
        {"quarter arc and circle", quarter.get(), shifted.get(), AcDb::kOnBothOperands, {{0.5, h, 0}}},
        {"arc extended to its circle", quarter.get(), shifted.get(), AcDb::kExtendThis, {{0.5, h, 0}, {0.5, -h, 0}}},
        {"chord misses the circle", chord.get(), unit.get(), AcDb::kOnBothOperands, {}},
        {"chord extended cuts the circle", chord.get(), unit.get(), AcDb::kExtendThis, {{-h, -0.5, 0}, {h, -0.5, 0}}},
        {"probe inside the hook's arc", probe.get(), hook.get(), AcDb::kExtendThis, {{12, 2, 0}}},
        {"hook's arc extended to its full circle", probe.get(), hook.get(), AcDb::kExtendBoth, {{12, 2, 0}, {8, 2, 0}}},
        {"corner touching counts once", touching.get(), square.get(), AcDb::kOnBothOperands, {{5, 10, 0}}},
        {"ray from inside the square", ray.get(), square.get(), AcDb::kOnBothOperands, {{10, 5, 0}}},
    };
    for (const IntCase& c : cases) {
        AcGePoint3dArray pts;
        ASSERT_EQ(c.a->intersectWith(c.b, c.mode, pts), Acad::eOk) << c.name;
        // The count catches points answered twice or in excess, which the search below would let
        // through.
        EXPECT_EQ(pts.length(), static_cast<int>(c.expected.size())) << c.name;
        for (const AcGePoint3d& e : c.expected) {
            bool found = false;
            for (const AcGePoint3d& p : pts) found = found || p.distanceTo(e) < 1e-9;
            EXPECT_TRUE(found) << c.name << ": (" << e.x << ", " << e.y << ")";
        }
    }
}

TEST(AcDbCurveGeometry, SampledCurvesMeetOnTheirTrueShape)
{
    // Ellipse with semi-axes 4 and 2 against the line x = 2: y = +-2 sqrt(1 - 1/4).
    const AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    const auto cut = line(2, -5, 2, 5);
    AcGePoint3dArray pts;
    // The crossings are at y = +-2 * sqrt(3/4) = +-sqrt(3). A tolerance of 1e-9 asks for points on
    // the ellipse itself, closer than coarse chords would come.
    ASSERT_EQ(ellipse.intersectWith(cut.get(), AcDb::kOnBothOperands, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 2);
    for (const AcGePoint3d& p : pts) {
        EXPECT_NEAR(p.x, 2.0, 1e-9);
        EXPECT_NEAR(std::fabs(p.y), std::sqrt(3.0), 1e-9);
    }
}

TEST(AcDbCurveGeometry, PlanProjectedIntersections)
{
    // In plan the lines cross at (5, 5), but one lies at height 0 and the other at 3.
    const auto low = line(0, 0, 10, 10, 0), high = line(0, 10, 10, 0, 3);
    AcGePoint3dArray pts;
    // Without a projection they do not meet in space, which is still a success, with no points.
    ASSERT_EQ(low->intersectWith(high.get(), AcDb::kOnBothOperands, pts), Acad::eOk);
    EXPECT_EQ(pts.length(), 0);
    ASSERT_EQ(low->intersectWith(high.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 1);
    // The point takes its height from the first curve, 0. With the two swapped it would lie at 3.
    EXPECT_EQ(pts[0], AcGePoint3d(5, 5, 0));
}

// Seen along any direction: the crossings of the two views, answered on the first curve.
TEST(AcDbCurveGeometry, IntersectionsProjectedAlongAnyDirection)
{
    // Each row owns its curves. The tolerance is 1e-9 unless a row gives its own.
    struct Case {
        const char* name;
        std::unique_ptr<AcDbCurve> a, b;
        AcGeVector3d normal;
        Acad::ErrorStatus es;
        std::vector<AcGePoint3d> expected;
        double tol = 1e-9;
    };
    auto line3 = [](AcGePoint3d p, AcGePoint3d q) { return std::unique_ptr<AcDbCurve>(new AcDbLine(p, q)); };
    // Shared by the two circle cases: in a circle of radius 2, a line at distance 1 from the
    // centre cuts at +-sqrt(4 - 1).
    const double r3 = std::sqrt(3.0);
    std::vector<Case> cases;
    // In plan these two lines run apart; seen along y they cross at x = z = 5.
    cases.push_back({"lines seen along y",
                     line3({0, 0, 0}, {10, 0, 10}),
                     line3({0, 5, 10}, {10, 5, 0}),
                     AcGeVector3d::kYAxis,
                     Acad::eOk,
                     {{5, 0, 5}}});
    // Along (0, 1, 1) a point keeps x and y - z: the x axis is (x, 0), the second line (5 + t, t).
    cases.push_back({"lines seen along a slant",
                     line3({0, 0, 0}, {10, 0, 0}),
                     line3({0, -2, 3}, {10, 8, 3}),
                     AcGeVector3d(0, 1, 1),
                     Acad::eOk,
                     {{5, 0, 0}}});
    // A circle standing in the yz plane is seen face on along x: exact arcs.
    cases.push_back({"line through an upright circle, seen along x",
                     line3({5, -5, 1}, {5, 5, 1}),
                     std::unique_ptr<AcDbCurve>(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, 2)),
                     -AcGeVector3d::kXAxis,
                     Acad::eOk,
                     {{5, -r3, 1}, {5, r3, 1}}});
    // A plan circle seen along (0, 1, 1) is the circle x^2 + (y - z)^2 = 4; the line is y - z = 1.
    cases.push_back({"plan circle seen at a slant",
                     circle(0, 0, 2),
                     line3({-5, 4, 3}, {5, 4, 3}),
                     AcGeVector3d(0, 1, 1),
                     Acad::eOk,
                     {{-r3, 1, 0}, {r3, 1, 0}},
                     1e-7});  // sampled, then refined on the circle
    // The first line runs along x and so shrinks to a point when seen along x, which leaves
    // nothing to intersect.
    cases.push_back({"a line seen end on",
                     line3({0, 0, 0}, {10, 0, 0}),
                     line3({5, -5, 3}, {5, 5, 3}),
                     AcGeVector3d::kXAxis,
                     Acad::eDegenerateGeometry,
                     {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3dArray pts;
        // The plane's origin is put away from zero on purpose: only its normal may affect the
        // answer.
        ASSERT_EQ(c.a->intersectWith(c.b.get(), AcDb::kOnBothOperands, AcGePlane(AcGePoint3d(1, 2, 3), c.normal), pts),
                  c.es);
        // The row that fails expects no points, so this also checks that an error adds none.
        ASSERT_EQ(pts.length(), int(c.expected.size()));
        for (const AcGePoint3d& want : c.expected) {
            bool found = false;
            for (const AcGePoint3d& p : pts) found = found || p.distanceTo(want) <= c.tol;
            EXPECT_TRUE(found) << want.x << "," << want.y << "," << want.z;
        }
    }
}

TEST(AcDbCurveGeometry, OffsetsOfEveryKind)
{
    AcDbVoidPtrArray out;
    // Takes ownership of one result. It may be called once for each index, and the array still
    // holds the old pointer until it is emptied.
    auto take = [&out](int k) { return std::unique_ptr<AcDbEntity>(static_cast<AcDbEntity*>(out[k])); };

    ASSERT_EQ(line(0, 0, 10, 0)->getOffsetCurves(2.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    {
        const auto l = take(0);
        EXPECT_EQ(AcDbLine::cast(l.get())->startPoint(), AcGePoint3d(0, -2, 0));  // positive: to the right
    }
    out.removeAll();
    // On a counter-clockwise arc the right-hand side is the outside, so +1 takes the radius from 5
    // to 6.
    ASSERT_EQ(arc(0, 0, 5, 0, kPi)->getOffsetCurves(1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    EXPECT_DOUBLE_EQ(AcDbArc::cast(take(0).get())->radius(), 6.0);
    out.removeAll();
    // 5 - 5 leaves no radius. The call still succeeds and simply adds nothing, so the array needs
    // no clearing before the next one.
    ASSERT_EQ(circle(0, 0, 5)->getOffsetCurves(-5.0, out), Acad::eOk);
    EXPECT_EQ(out.length(), 0);  // collapsed: nothing
    // Turning the normal round swaps left and right, so a positive distance now shrinks the
    // circle.
    ASSERT_EQ(circle(0, 0, 5)->getOffsetCurvesGivenPlaneNormal(-AcGeVector3d::kZAxis, 1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    EXPECT_DOUBLE_EQ(AcDbCircle::cast(take(0).get())->radius(), 4.0);  // seen from below, inwards
    out.removeAll();

    const auto square = pline({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0}}}, true);
    // Elevation, thickness and colour are given unusual values to show that the offset carries
    // them over.
    square->setElevation(3.0);
    square->setThickness(2.5);
    square->setColorIndex(4);
    ASSERT_EQ(square->getOffsetCurves(1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    {
        const auto e = take(0);
        const AcDbPolyline* grown = AcDbPolyline::cast(e.get());
        ASSERT_NE(grown, nullptr);
        double area = 0;
        ASSERT_EQ(grown->getArea(area), Acad::eOk);
        // The square grows by 1 on each side to 12 by 12 with sharp corners. Rounded ones would
        // give 140 + pi, about 143.14.
        EXPECT_NEAR(area, 144.0, 1e-9);
        EXPECT_DOUBLE_EQ(grown->elevation(), 3.0);
        EXPECT_DOUBLE_EQ(grown->thickness(), 2.5);
        EXPECT_EQ(grown->colorIndex(), 4);
        EXPECT_TRUE(grown->isClosed());
    }
    out.removeAll();
    EXPECT_EQ(line(1, 1, 1, 1)->getOffsetCurves(1.0, out), Acad::eDegenerateGeometry);
    // A distance that is not a number is refused. Neither this failure nor the one before may
    // leave anything in the array.
    EXPECT_EQ(line(0, 0, 1, 0)->getOffsetCurves(NAN, out), Acad::eInvalidInput);
    EXPECT_EQ(out.length(), 0);
}

TEST(AcDbCurveGeometry, SplitsByParametersAndPoints)
{
    AcDbVoidPtrArray out;
    // The pieces belong to the caller. They have to be cast back to AcDbEntity before deletion,
    // since deleting through a void pointer would run no destructor.
    auto clear = [&out] {
        for (void* p : out) delete static_cast<AcDbEntity*>(p);
        out.removeAll();
    };
    // The parameters are given out of order, yet the pieces must follow the line: 0 to 3, 3 to 7
    // and 7 to 10.
    ASSERT_EQ(line(0, 0, 10, 0)->getSplitCurves(AcGeDoubleArray{7.0, 3.0}, out), Acad::eOk);
    ASSERT_EQ(out.length(), 3);
    EXPECT_EQ(AcDbLine::cast(static_cast<AcDbEntity*>(out[1]))->startPoint(), AcGePoint3d(3, 0, 0));
    EXPECT_EQ(AcDbLine::cast(static_cast<AcDbEntity*>(out[1]))->endPoint(), AcGePoint3d(7, 0, 0));
    clear();

    // Cutting at the top and the bottom gives two half circles, each pi * 2 long.
    ASSERT_EQ(circle(0, 0, 2)->getSplitCurves(AcGePoint3dArray{{0, 2, 0}, {0, -2, 0}}, out), Acad::eOk);
    ASSERT_EQ(out.length(), 2);
    EXPECT_NEAR(AcDbArc::cast(static_cast<AcDbEntity*>(out[0]))->length(), 2 * kPi, 1e-12);
    clear();
    // A circle has no ends of its own, so a single cut does not divide it into pieces.
    EXPECT_EQ(circle(0, 0, 2)->getSplitCurves(AcGeDoubleArray{1.0}, out), Acad::eInvalidInput);

    const auto hook = pline({{{0, 0, 0}}, {{10, 0, 1.0}}, {{10, 4, 0}}}, false);
    // (12, 2) is the middle of the hook's half arc, so the cut falls inside a bulged segment.
    ASSERT_EQ(hook->getSplitCurves(AcGePoint3dArray{{12, 2, 0}}, out), Acad::eOk);
    ASSERT_EQ(out.length(), 2);
    {
        const AcDbPolyline* first = AcDbPolyline::cast(static_cast<AcDbEntity*>(out[0]));
        double len = 0, end = 0;
        first->getEndParam(end);
        first->getDistAtParam(end, len);
        EXPECT_NEAR(len, 10 + kPi, 1e-9);  // the line and a quarter of the half arc of radius 2
        double b = 0;
        first->getBulgeAt(1, b);
        // Halving the arc does not halve its bulge: tan(180 / 4) = 1 for the half circle becomes
        // tan(90 / 4), about 0.414, for the quarter.
        EXPECT_NEAR(b, std::tan(kPi / 8), 1e-12);
    }
    clear();
    // A point that is not on the curve is an error rather than being moved to the nearest place on
    // it.
    EXPECT_EQ(hook->getSplitCurves(AcGePoint3dArray{{50, 50, 0}}, out), Acad::eInvalidInput);
}

}  // namespace
