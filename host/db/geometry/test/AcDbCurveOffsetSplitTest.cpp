// getOffsetCurves and getSplitCurves of the heavy polylines, ellipses and splines: each answer comes
// back in the class the platform gives, with figures worked by hand.
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AcGe::kPi;

// Owns what an offset or split made.
struct Made {
    AcDbVoidPtrArray out;
    ~Made() { clear(); }
    void clear()
    {
        for (void* p : out) delete static_cast<AcDbEntity*>(p);
        out.removeAll();
    }
    AcDbEntity* at(int k) const { return static_cast<AcDbEntity*>(out[k]); }
};

double areaOf(const AcDbEntity* e)
{
    double a = -1;
    const AcDbCurve* c = AcDbCurve::cast(e);
    return c && c->getArea(a) == Acad::eOk ? a : -1;
}

double lengthOf(const AcDbEntity* e)
{
    const AcDbCurve* c = AcDbCurve::cast(e);
    double end = 0, len = -1;
    if (!c || c->getEndParam(end) != Acad::eOk || c->getDistAtParam(end, len) != Acad::eOk) return -1;
    return len;
}

AcGePoint3d pointAt(const AcDbEntity* e, double t)
{
    AcGePoint3d p(NAN, NAN, NAN);
    AcDbCurve::cast(e)->getPointAtParam(t, p);
    return p;
}

AcGePoint3d startOf(const AcDbEntity* e)
{
    AcGePoint3d p(NAN, NAN, NAN);
    AcDbCurve::cast(e)->getStartPoint(p);
    return p;
}

AcGePoint3d endOf(const AcDbEntity* e)
{
    AcGePoint3d p(NAN, NAN, NAN);
    AcDbCurve::cast(e)->getEndPoint(p);
    return p;
}

std::unique_ptr<AcDb2dPolyline> square2d(double elevation)
{
    const AcGePoint3dArray pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    return std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, pts, elevation, true);
}

std::unique_ptr<AcDb3dPolyline> poly3d(const AcGePoint3dArray& pts, bool closed)
{
    return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, pts, closed);
}

TEST(AcDbCurveOffsetSplit, HeavyPolylineOffsetsKeepTheirClass)
{
    struct Case {
        const char* name;
        std::unique_ptr<AcDbCurve> curve;
        double dist;
        Acad::ErrorStatus es;
        AcRxClass* cls;
        double area, z;
    };
    const AcGePoint3dArray flat{{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}};
    const AcGePoint3dArray sloped{{0, 0, 0}, {10, 0, 0}, {10, 10, 3}};
    Case cases[] = {
        {"2d square grows outwards", square2d(2.0), 1.0, Acad::eOk, AcDb2dPolyline::desc(), 144.0, 2.0},
        {"2d square shrinks", square2d(0.0), -2.0, Acad::eOk, AcDb2dPolyline::desc(), 36.0, 0.0},
        {"flat 3d square at z=5", poly3d(flat, true), 1.0, Acad::eOk, AcDb3dPolyline::desc(), 144.0, 5.0},
        {"sloped 3d polyline", poly3d(sloped, false), 1.0, Acad::eNotApplicable, nullptr, 0, 0},
        {"2d square, NaN distance", square2d(0.0), NAN, Acad::eInvalidInput, nullptr, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made m;
        ASSERT_EQ(c.curve->getOffsetCurves(c.dist, m.out), c.es);
        if (c.es != Acad::eOk) {
            EXPECT_EQ(m.out.length(), 0);
            continue;
        }
        ASSERT_EQ(m.out.length(), 1);
        EXPECT_EQ(m.at(0)->isA(), c.cls);
        EXPECT_NEAR(areaOf(m.at(0)), c.area, 1e-9);
        EXPECT_NEAR(startOf(m.at(0)).z, c.z, 1e-12);
        EXPECT_TRUE(AcDbCurve::cast(m.at(0))->isClosed());
    }
}

TEST(AcDbCurveOffsetSplit, HeavyPolylineSplits)
{
    Made m;
    // A 2D polyline at elevation 2 with a half arc (bulge 1) from (10,0) to (10,4).
    const AcGePoint3dArray pts{{0, 0, 0}, {10, 0, 0}, {10, 4, 0}};
    const AcGeDoubleArray bulges{0.0, 1.0, 0.0};
    AcDb2dPolyline hook(AcDb::k2dSimplePoly, pts, 2.0, false, 0, 0, &bulges);
    ASSERT_EQ(hook.getSplitCurves(AcGeDoubleArray{1.5}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    ASSERT_EQ(m.at(0)->isA(), AcDb2dPolyline::desc());
    EXPECT_NEAR(lengthOf(m.at(0)), 10 + kPi, 1e-9);  // the line and half the half arc of radius 2
    EXPECT_TRUE(endOf(m.at(0)).isEqualTo(AcGePoint3d(12, 2, 2)));
    EXPECT_NEAR(lengthOf(m.at(1)), kPi, 1e-9);
    m.clear();

    // A sloped 3D polyline split in its first and third segments.
    const auto ramp = poly3d({{0, 0, 0}, {4, 0, 0}, {4, 4, 4}, {0, 4, 4}}, false);
    ASSERT_EQ(ramp->getSplitCurves(AcGeDoubleArray{2.25, 0.5}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.at(k)->isA(), AcDb3dPolyline::desc());
    EXPECT_TRUE(endOf(m.at(0)).isEqualTo(AcGePoint3d(2, 0, 0)));
    EXPECT_EQ(AcDb3dPolyline::cast(m.at(1))->positions().length(), 4);  // (2,0,0) (4,0,0) (4,4,4) (3,4,4)
    EXPECT_TRUE(endOf(m.at(1)).isEqualTo(AcGePoint3d(3, 4, 4)));
    EXPECT_NEAR(lengthOf(m.at(1)), 2 + 4 * std::sqrt(2.0) + 1, 1e-9);
    m.clear();

    // A closed one opens at its cuts; the second piece runs through vertex 0.
    const auto ring = poly3d({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}}, true);
    ASSERT_EQ(ring->getSplitCurves(AcGePoint3dArray{{2, 0, 1}, {2, 4, 1}}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    EXPECT_NEAR(lengthOf(m.at(0)), 8, 1e-9);
    EXPECT_NEAR(lengthOf(m.at(1)), 8, 1e-9);
    EXPECT_EQ(AcDb3dPolyline::cast(m.at(1))->positions()[2], AcGePoint3d(0, 0, 1));
}

TEST(AcDbCurveOffsetSplit, EllipseOffsetsFollowTheParallelCurve)
{
    // Outwards, a convex curve's parallel encloses area + d x perimeter + pi d^2 (Steiner).
    struct Case {
        const char* name;
        double ratio, dist;
    };
    const Case cases[] = {{"circle-like", 1.0, 1.0}, {"2:1 outwards", 0.5, 1.0}, {"2:1 inwards", 0.5, -0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbEllipse e(AcGePoint3d(100, 50, 3), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), c.ratio);
        const double a = 4, b = 4 * c.ratio, perimeter = lengthOf(&e);
        Made m;
        ASSERT_EQ(e.getOffsetCurves(c.dist, m.out), Acad::eOk);
        ASSERT_EQ(m.out.length(), 1);
        const AcDbPolyline* pl = AcDbPolyline::cast(m.at(0));
        ASSERT_NE(pl, nullptr);
        EXPECT_TRUE(pl->isClosed());
        EXPECT_NEAR(pl->elevation(), 3.0, 1e-12);
        EXPECT_NEAR(areaOf(pl), kPi * a * b + c.dist * perimeter + kPi * c.dist * c.dist, 1e-4);
        // Every vertex keeps the distance from the ellipse.
        for (unsigned i = 0; i < pl->numVerts(); i += 7) {
            AcGePoint3d p, on;
            pl->getPointAt(i, p);
            ASSERT_EQ(e.getClosestPointTo(p, on), Acad::eOk);
            EXPECT_NEAR(p.distanceTo(on), std::fabs(c.dist), 1e-5);
        }
    }
    // An elliptical arc offset past its tightest curvature radius (b^2/a = 1) keeps only the parts at the distance.
    AcDbEllipse arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, -kPi / 2, kPi / 2);
    Made m;
    ASSERT_EQ(arc.getOffsetCurves(-1.5, m.out), Acad::eOk);
    ASSERT_GE(m.out.length(), 1);
    EXPECT_EQ(m.at(0)->isA(), AcDbPolyline::desc());
}

TEST(AcDbCurveOffsetSplit, EllipseSplitsByParameter)
{
    Made m;
    AcDbEllipse half(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0, kPi);
    ASSERT_EQ(half.getSplitCurves(AcGeDoubleArray{kPi / 2}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    ASSERT_EQ(m.at(0)->isA(), AcDbEllipse::desc());
    EXPECT_TRUE(startOf(m.at(0)).isEqualTo(AcGePoint3d(5, 1, 0)));
    EXPECT_TRUE(endOf(m.at(0)).isEqualTo(AcGePoint3d(1, 3, 0)));
    EXPECT_TRUE(endOf(m.at(1)).isEqualTo(AcGePoint3d(-3, 1, 0)));
    m.clear();
    AcDbEllipse full(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    EXPECT_EQ(full.getSplitCurves(AcGeDoubleArray{1.0}, m.out), Acad::eInvalidInput);  // needs two cuts
    ASSERT_EQ(full.getSplitCurves(AcGePoint3dArray{{0, 2, 0}, {0, -2, 0}}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    EXPECT_NEAR(lengthOf(m.at(0)) + lengthOf(m.at(1)), lengthOf(&full), 1e-9);
    EXPECT_TRUE(endOf(m.at(1)).isEqualTo(AcGePoint3d(0, 2, 0)));
}

TEST(AcDbCurveOffsetSplit, SplineSplitsAreExact)
{
    Made m;
    // A cubic Bezier: at t = 0.5 de Casteljau gives (2, 1.5) and the first half's control points.
    AcDbSpline bezier(3, false, false, false, AcGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}},
                      AcGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, AcGeDoubleArray());
    ASSERT_EQ(bezier.getSplitCurves(AcGeDoubleArray{0.5}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    const AcDbSpline* first = AcDbSpline::cast(m.at(0));
    ASSERT_NE(first, nullptr);
    const AcGePoint3d expected[] = {{0, 0, 0}, {0.5, 1, 0}, {1.25, 1.5, 0}, {2, 1.5, 0}};
    ASSERT_EQ(first->numControlPoints(), 4);
    for (int i = 0; i < 4; ++i) {
        AcGePoint3d p;
        first->getControlPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(expected[i])) << i;
    }
    // The second half keeps the source's parameters.
    EXPECT_TRUE(pointAt(m.at(1), 0.75).isEqualTo(pointAt(&bezier, 0.75)));
    m.clear();

    // A rational quarter of the unit circle split in the middle meets at 45 degrees.
    const double w = std::sqrt(0.5);
    AcDbSpline quarter(2, true, false, false, AcGePoint3dArray{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                       AcGeDoubleArray{0, 0, 0, 1, 1, 1}, AcGeDoubleArray{1, w, 1});
    ASSERT_EQ(quarter.getSplitCurves(AcGeDoubleArray{0.5}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    EXPECT_TRUE(endOf(m.at(0)).isEqualTo(AcGePoint3d(w, w, 0)));
    EXPECT_TRUE(startOf(m.at(1)).isEqualTo(AcGePoint3d(w, w, 0)));
    EXPECT_NEAR(pointAt(m.at(1), 0.8).distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-12);
    m.clear();

    // A closed cubic (its ends meet at the origin) opens at its two cuts; the second piece runs on
    // through the start to the first cut.
    AcDbSpline loop(3, false, false, false, AcGePoint3dArray{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}},
                    AcGeDoubleArray{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, AcGeDoubleArray());
    ASSERT_TRUE(loop.isClosed());
    ASSERT_EQ(loop.getSplitCurves(AcGeDoubleArray{0.75, 0.25}, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 2);
    EXPECT_TRUE(startOf(m.at(1)).isEqualTo(pointAt(&loop, 0.75)));
    EXPECT_TRUE(endOf(m.at(1)).isEqualTo(pointAt(&loop, 0.25)));
    EXPECT_NEAR(lengthOf(m.at(0)) + lengthOf(m.at(1)), lengthOf(&loop), 1e-6);
}

TEST(AcDbCurveOffsetSplit, PlanarSplineOffsetsAsArcs)
{
    const double w = std::sqrt(0.5);
    AcDbSpline quarter(2, true, false, false, AcGePoint3dArray{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                       AcGeDoubleArray{0, 0, 0, 1, 1, 1}, AcGeDoubleArray{1, w, 1});
    Made m;
    ASSERT_EQ(quarter.getOffsetCurves(1.0, m.out), Acad::eOk);  // counter-clockwise: outwards
    ASSERT_EQ(m.out.length(), 1);
    const AcDbPolyline* pl = AcDbPolyline::cast(m.at(0));
    ASSERT_NE(pl, nullptr);
    EXPECT_NEAR(lengthOf(pl), kPi, 1e-5);
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        pl->getPointAt(i, p);
        EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 2.0, 1e-6);
    }
    // A spline that leaves its plane has no offset.
    AcDbSpline twisted(3, false, false, false, AcGePoint3dArray{{0, 0, 0}, {1, 2, 1}, {3, 2, -1}, {4, 0, 0}},
                       AcGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, AcGeDoubleArray());
    m.clear();
    EXPECT_EQ(twisted.getOffsetCurves(1.0, m.out), Acad::eNotApplicable);
    // A straight spline through fit points offsets in plan, to the right of travel as a line does; a
    // vertical one has no offset.
    AcDbSpline straight(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 4, 0.0);
    m.clear();
    ASSERT_EQ(straight.getOffsetCurves(1.5, m.out), Acad::eOk);
    ASSERT_EQ(m.out.length(), 1);
    AcDbExtents extents;
    ASSERT_EQ(static_cast<AcDbEntity*>(m.out[0])->getGeomExtents(extents), Acad::eOk);
    EXPECT_NEAR(extents.minPoint().y, -1.5, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, -1.5, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 20, 1e-6);
    AcDbSpline upright(AcGePoint3dArray{{0, 0, 0}, {0, 0, 10}}, 4, 0.0);
    m.clear();
    EXPECT_NE(upright.getOffsetCurves(1.5, m.out), Acad::eOk);
}

}  // namespace
