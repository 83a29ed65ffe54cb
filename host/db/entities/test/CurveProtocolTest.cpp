// One conformance test of the curve protocol run against every host curve class, then tables of queries
// with hand-computed answers.
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePlane.h"
#include "testsupport/CurveConformance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using AcGe::kPi;

using suite::CurveCase;

// The caller owns the result. Whole parameters are vertices: 0 to 1 runs along the arc, of length
// pi, and 1 to 2 along the line, of length 3. The expected values of the tests below rest on this.
AcDbPolyline* bulgedPolyline()
{
    // (0,0) -> (2,0) along a half circle through (1,-1) (bulge 1), then up to (2,3).
    auto* pl = new AcDbPolyline();
    // The bulge is stored with the vertex that starts the segment. With chord 2 and bulge 1 the
    // arc has radius 1 and centre (1, 0).
    pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    pl->addVertexAt(1, AcGePoint2d(2, 0));
    pl->addVertexAt(2, AcGePoint2d(2, 3));
    return pl;
}

// Each of these structs hands the conformance suite one curve with its known answers, in the order
// curve, length, area, whether it is closed, and a point.
struct LineCurve {
    static CurveCase make()
    {
        // The 3-4-5 triangle gives length 5. A straight line closed back on itself encloses
        // nothing, hence area 0.
        return {std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)), 5.0, 0.0, false, {1, 1, 0}};
    }
};
struct ArcCurve {
    // Quarter circle of radius 2 about (1,2): length pi, segment area r^2/2 (pi/2 - 1).
    static CurveCase make()
    {
        // The length is 2 * pi / 2 = pi. The area between arc and chord is 2 * (pi / 2 - 1) = pi -
        // 2.
        return {std::make_unique<AcDbArc>(AcGePoint3d(1, 2, 0), 2.0, 0.0, kPi / 2), kPi, kPi - 2, false, {1, 2, 0}};
    }
};
struct CircleCurve {
    static CurveCase make()
    {
        // The circle lies at z = 1, so answers that drop the elevation would show. With radius 1
        // the length is 2 pi and the area pi.
        return {std::make_unique<AcDbCircle>(AcGePoint3d(5, 5, 1), AcGeVector3d::kZAxis, 1.0),
                2 * kPi,
                kPi,
                true,
                {5, 5, 1}};
    }
};
struct EllipseCurve {
    // a = 2, b = 1: area 2 pi; perimeter 9.688448220547675 (complete elliptic integral).
    static CurveCase make()
    {
        // The last argument is the ratio of the minor to the major axis: 0.5 of 2 gives b = 1.
        // Without start and end angles the ellipse is whole, and so closed.
        return {std::make_unique<AcDbEllipse>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5),
                9.688448220547675,
                2 * kPi,
                true,
                {0.5, 0.2, 0}};
    }
};
struct SplineCurve {
    // The rational spline of the quarter arc: the same length and chord area as the arc.
    static CurveCase make()
    {
        AcDbSpline* s = nullptr;
        AcDbArc arc(AcGePoint3d(1, 2, 0), 2.0, 0.0, kPi / 2);
        // The spline is allocated by the call, and the unique_ptr below takes it over. The arc is
        // only a local source for it.
        arc.getSpline(s);
        return {std::unique_ptr<AcDbCurve>(s), kPi, kPi - 2, false, {1, 2, 0}};
    }
};
struct LwPolylineCurve {
    static CurveCase make()
    {
        // Closing the shape from (2, 3) to (0, 0) gives a triangle of area 2 * 3 / 2 = 3. The half
        // disc below it, of radius 1, adds pi / 2.
        return {std::unique_ptr<AcDbCurve>(bulgedPolyline()), kPi + 3, 3 + kPi / 2, false, {1, 0.5, 0}};
    }
};
struct Polyline2dCurve {
    static CurveCase make()
    {
        // The same shape as the bulged lightweight polyline, so length and area must agree with
        // it. Only the first vertex is given a bulge; the segment after it is straight.
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(2, 0, 0));
        pts.append(AcGePoint3d(2, 3, 0));
        AcGeDoubleArray bulges;
        bulges.append(1.0);
        return {std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, pts, 0.0, false, 0.0, 0.0, &bulges),
                kPi + 3,
                3 + kPi / 2,
                false,
                {1, 0.5, 0}};
    }
};
struct Polyline3dCurve {
    // (0,0,0) (3,0,0) (3,4,0): length 7, the triangle it closes has area 6.
    static CurveCase make()
    {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(3, 0, 0));
        pts.append(AcGePoint3d(3, 4, 0));
        return {std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, pts), 7.0, 6.0, false, {1, 1, 0}};
    }
};

using CurveTypes = ::testing::Types<LineCurve, ArcCurve, CircleCurve, EllipseCurve, SplineCurve, LwPolylineCurve,
                                    Polyline2dCurve, Polyline3dCurve>;
// Runs the whole suite once for each type in the list. Another curve class joins by a struct with
// a static make() and an entry in CurveTypes.
INSTANTIATE_TYPED_TEST_SUITE_P(Host, CurveConformance, CurveTypes);

// Hand-computed answers on particular curves.
struct PointQuery {
    const char* what;
    AcGePoint3d point;
    // The whole part is the index of the segment, the fraction the place within it.
    double expectedParam;
    double expectedDist;
};

TEST(BulgedPolylineQueries, ParamAndDistanceAtPoints)
{
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    const PointQuery rows[] = {
        {"start vertex", {0, 0, 0}, 0.0, 0.0},
        {"bottom of the half circle", {1, -1, 0}, 0.5, kPi / 2},
        {"vertex between arc and line", {2, 0, 0}, 1.0, kPi},
        {"one third up the line", {2, 1, 0}, 1.0 + 1.0 / 3, kPi + 1},
        {"end vertex", {2, 3, 0}, 2.0, kPi + 3},
    };
    // On the line, (2, 1) is 1 of 3 units along segment 1, so the parameter is 1 + 1/3, while the
    // distance is the whole arc plus 1, pi + 1. Parameter and distance therefore run at different
    // rates on the two segments.
    for (const PointQuery& r : rows) {
        SCOPED_TRACE(r.what);
        double t = 0, d = 0;
        ASSERT_EQ(Acad::eOk, pl->getParamAtPoint(r.point, t));
        EXPECT_NEAR(r.expectedParam, t, 1e-12);
        ASSERT_EQ(Acad::eOk, pl->getDistAtPoint(r.point, d));
        EXPECT_NEAR(r.expectedDist, d, 1e-12);
    }
}

TEST(BulgedPolylineQueries, DerivativeAtAVertexIsThatOfTheSegmentStartingThere)
{
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    AcGeVector3d d;
    // Parameter 1 is both the end of the arc and the start of the line. The line wins, and its
    // derivative per unit of parameter is the whole segment, (2, 3) - (2, 0).
    ASSERT_EQ(Acad::eOk, pl->getFirstDeriv(1.0, d));
    EXPECT_TRUE(d.isEqualTo(AcGeVector3d(0, 3, 0)));
    // On the half circle: sweep pi times radius 1 along the tangent; at the start the arc heads down.
    ASSERT_EQ(Acad::eOk, pl->getFirstDeriv(0.0, d));
    EXPECT_LT((d - AcGeVector3d(0, -kPi, 0)).length(), 1e-12);
    // Halfway round, at (1, -1), the second derivative points to the centre (1, 0), that is up,
    // with size radius * sweep squared = pi * pi.
    ASSERT_EQ(Acad::eOk, pl->getSecondDeriv(0.5, d));
    EXPECT_LT((d - AcGeVector3d(0, kPi * kPi, 0)).length(), 1e-9);
}

struct ClosestQuery {
    const char* what;
    AcGePoint3d given;
    // When true, the first and last segments also count beyond their ends: the line as an endless
    // line, the arc as its full circle.
    bool extend;
    AcGePoint3d expected;
};

TEST(BulgedPolylineQueries, ClosestPointsWithAndWithoutExtension)
{
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    const ClosestQuery rows[] = {
        {"beside the line", {5, 1, 0}, false, {2, 1, 0}},
        {"below the arc", {1, -5, 0}, false, {1, -1, 0}},
        {"above the end, bounded", {2, 10, 0}, false, {2, 3, 0}},
        {"above the end, extended", {2, 10, 0}, true, {2, 10, 0}},
        {"above the end, off the plane", {3, 8, 7}, true, {2, 8, 0}},
        {"left of the start on the extended circle", {-3, 0, 0}, true, {0, 0, 0}},
    };
    // The point off the plane loses its z = 7 and meets the extended line at (2, 8, 0). The last
    // row lies left of the circle about (1, 0), whose nearest point (0, 0) is also the start
    // vertex.
    for (const ClosestQuery& r : rows) {
        SCOPED_TRACE(r.what);
        AcGePoint3d p;
        ASSERT_EQ(Acad::eOk, pl->getClosestPointTo(r.given, p, r.extend));
        EXPECT_LT(p.distanceTo(r.expected), 1e-9) << p.x << "," << p.y << "," << p.z;
    }
}

// This overload measures along the given direction instead of taking the nearest point in space.
// For the slanted case this matters: dropped straight down, (0, 2, 0) would be equally far, 2,
// from the start vertex and from (2, 2, 0).
TEST(BulgedPolylineQueries, ClosestPointAlongADirection)
{
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    AcGePoint3d p;
    // Looking down the z axis from above the arc's bottom.
    ASSERT_EQ(Acad::eOk, pl->getClosestPointTo(AcGePoint3d(1, -1, 9), AcGeVector3d(0, 0, -1), p));
    EXPECT_LT(p.distanceTo(AcGePoint3d(1, -1, 0)), 1e-9);
    // A slanted sight line (1, 0, -1) through (0, 2, 2) meets the plane at (2, 2, 0): nearest is (2, 2).
    ASSERT_EQ(Acad::eOk, pl->getClosestPointTo(AcGePoint3d(0, 2, 2), AcGeVector3d(1, 0, -1), p));
    EXPECT_LT(p.distanceTo(AcGePoint3d(2, 2, 0)), 1e-9);
}

TEST(BulgedPolylineQueries, AreaOfAnOpenPolylineIsThatOfItsClosedForm)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(10, 0));
    pl.addVertexAt(2, AcGePoint2d(10, 10));
    pl.addVertexAt(3, AcGePoint2d(0, 10));
    double area = 0;
    ASSERT_EQ(Acad::eOk, pl.getArea(area));
    EXPECT_DOUBLE_EQ(100.0, area);
    // Closing adds the fourth segment, from (0, 10) back to (0, 0). The area stays the same, while
    // the end parameter becomes 4 and the length 40 instead of 30.
    pl.setClosed(true);
    ASSERT_EQ(Acad::eOk, pl.getArea(area));
    EXPECT_DOUBLE_EQ(100.0, area);
    double len = 0, end = 0;
    pl.getEndParam(end);
    EXPECT_EQ(4.0, end);
    pl.getDistAtParam(end, len);
    EXPECT_DOUBLE_EQ(40.0, len);
}

TEST(BulgedPolylineQueries, LargeSurveyCoordinatesKeepTheirPrecision)
{
    // Coordinates as in a national grid: millions of metres.
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(4.0e6, 5.0e5));
    pl.addVertexAt(1, AcGePoint2d(4.0e6 + 10, 5.0e5), 1.0);
    pl.addVertexAt(2, AcGePoint2d(4.0e6 + 20, 5.0e5));
    AcGePoint3d p;
    double t = 0;
    // Segment 1 is a half circle of radius 5 about (4000015, 500000), and 1.5 is its lowest point.
    // Going from parameter to point and back must not lose the fraction to the size of the
    // coordinates.
    ASSERT_EQ(Acad::eOk, pl.getPointAtParam(1.5, p));
    ASSERT_EQ(Acad::eOk, pl.getParamAtPoint(p, t));
    EXPECT_NEAR(1.5, t, 1e-9);
    // This point is 1 above the centre of the arc and about 5 away from the curve. It must still
    // be refused, so the tolerance may not grow with the coordinates until it swallows real
    // distances.
    EXPECT_NE(Acad::eOk, pl.getParamAtPoint(AcGePoint3d(4.0e6 + 15, 5.0e5 + 1, 0), t));
}

struct ExtendRow {
    const char* what;
    // A line's parameter is the distance from its start, so on this line of length 5 the value 10
    // doubles it and -5 moves the start back by one length.
    double newParam;
    AcGePoint3d newStart, newEnd;
};

TEST(CurveEdits, ExtendLinesAndPolylinesByParameter)
{
    const ExtendRow rows[] = {
        {"line forwards", 10.0, {0, 0, 0}, {6, 8, 0}},
        {"line backwards", -5.0, {-3, -4, 0}, {3, 4, 0}},
    };
    for (const ExtendRow& r : rows) {
        SCOPED_TRACE(r.what);
        // A new line for each row, since extend changes the curve itself.
        AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
        ASSERT_EQ(Acad::eOk, line.extend(r.newParam));
        EXPECT_TRUE(line.startPoint().isEqualTo(r.newStart));
        EXPECT_TRUE(line.endPoint().isEqualTo(r.newEnd));
    }
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    // The line covers parameters 0 to 5. A value inside that range would shorten it, and extend
    // refuses to.
    EXPECT_NE(Acad::eOk, line.extend(2.0)) << "inside the line";
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    // Parameter 3 is one past the end at 2, so the last segment grows by its own length 3, from
    // (2, 3) to (2, 6).
    ASSERT_EQ(Acad::eOk, pl->extend(3.0));
    AcGePoint3d end;
    pl->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(2, 6, 0)));
    // Backwards along the half circle by a quarter of its sweep: the arc grows to 225 degrees.
    ASSERT_EQ(Acad::eOk, pl->extend(-0.25));
    double bulge = 0;
    pl->getBulgeAt(0, bulge);
    // The bulge follows from the new sweep of 1.25 pi as tan(sweep / 4), about 1.497. The
    // extension at the other end, made just before, has no effect on it.
    EXPECT_NEAR(std::tan(1.25 * kPi / 4), bulge, 1e-12);
}

TEST(CurveEdits, ExtendToAPointOnTheSupport)
{
    AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
    // The first argument chooses the end to move: true the start, false the end. (-1, 0) lies on
    // the circle at angle pi, so the end angle grows from pi / 2 to pi.
    ASSERT_EQ(Acad::eOk, arc.extend(false, AcGePoint3d(-1, 0, 0)));
    EXPECT_NEAR(kPi, arc.endAngle(), 1e-12);
    EXPECT_NE(Acad::eOk, arc.extend(true, AcGePoint3d(5, 5, 0))) << "not on the circle";
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(Acad::eOk, line.extend(false, AcGePoint3d(4, 0, 0)));
    // The line now ends at (4, 0). A point one unit off its direction is refused, as extending
    // must not turn the line.
    EXPECT_NE(Acad::eOk, line.extend(false, AcGePoint3d(4, 1, 0)));
}

TEST(CurveQueries, EllipseArcAreaAndLength)
{
    // Upper half of the ellipse a = 2, b = 1: area pi a b / 2 = pi, half the perimeter.
    AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.0, kPi);
    double area = 0, len = 0;
    ASSERT_EQ(Acad::eOk, e.getArea(area));
    EXPECT_NEAR(kPi, area, 1e-12);
    // The parameter of this half ellipse runs from 0 to pi, so its value at pi gives the length of
    // the whole curve.
    ASSERT_EQ(Acad::eOk, e.getDistAtParam(kPi, len));
    EXPECT_NEAR(9.688448220547675 / 2, len, 1e-9);
    AcGePoint3d p;
    // The missing lower half does not count. Of the upper half, the two ends are nearest to (0,
    // -3), both at distance sqrt(13), so either is a right answer.
    ASSERT_EQ(Acad::eOk, e.getClosestPointTo(AcGePoint3d(0, -3, 0), p));
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2, 0, 0)) || p.isEqualTo(AcGePoint3d(-2, 0, 0)));
}

TEST(CurveQueries, SplineThroughFitPointsPassesThroughThem)
{
    AcGePoint3dArray fit;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(3, 3, 0), AcGePoint3d(6, 1, 0)})
        fit.append(p);
    AcDbSpline s(fit);
    ASSERT_FALSE(s.isNull());
    // Each fit point must be found on the computed curve within the tolerance of getParamAtPoint,
    // not just near it.
    for (const AcGePoint3d& p : fit) {
        double t = 0;
        EXPECT_EQ(Acad::eOk, s.getParamAtPoint(p, t)) << p.x;
    }
    AcGePoint3dArray back;
    int degree = 0;
    double tol = 0;
    Adesk::Boolean tangents = false;
    AcGeVector3d st, et;
    // The spline keeps the points it was made from next to the curve, and gives them back equal
    // and in order. The degree was not passed, so 3 is the default.
    ASSERT_EQ(Acad::eOk, s.getFitData(back, degree, tol, tangents, st, et));
    EXPECT_EQ(fit, back);
    EXPECT_EQ(3, degree);
}

TEST(CurveQueries, DegenerateCurvesAnswerStatuses)
{
    AcDbLine point(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0));
    AcGeVector3d d;
    // Start and end coincide, so there is no direction to give. This case has its own status,
    // while the ones below need only answer something other than eOk.
    EXPECT_EQ(Acad::eDegenerateGeometry, point.getFirstDeriv(0.0, d));
    // Radius 0, no vertices and a spline without data: each query must answer a failing status
    // instead of computing with nothing.
    AcDbCircle zero(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0.0);
    AcGePoint3d p;
    EXPECT_NE(Acad::eOk, zero.getPointAtParam(1.0, p));
    AcDbPolyline empty;
    EXPECT_NE(Acad::eOk, empty.getPointAtParam(0.0, p));
    EXPECT_NE(Acad::eOk, empty.getClosestPointTo(AcGePoint3d(0, 0, 0), p));
    AcDbSpline none;
    EXPECT_TRUE(none.isNull());
    EXPECT_NE(Acad::eOk, none.getClosestPointTo(AcGePoint3d(0, 0, 0), p));
}

}  // namespace
