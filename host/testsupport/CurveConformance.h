#pragma once
// The curve protocol's conformance suite, one typed test run against every curve class, host or custom
// (a road, an analysis line): ends, length and area against hand-worked facts; parameters, distances and
// points agree; the derivative is the difference quotient; queries off the curve, beyond its ends or with
// NaN and huge input fail with a status; reversing keeps the length; the spline has the same ends and
// length; the plane holds the curve. A curve class takes part with a maker and one instantiation:
//
//     struct RoadCurve {
//         static suite::CurveCase make() { return {std::make_unique<MyRoad>(...), length, area, closed, offCurve}; }
//     };
//     INSTANTIATE_TYPED_TEST_SUITE_P(Road, CurveConformance, ::testing::Types<RoadCurve>);
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace suite {

// A curve with the facts about it that were worked out by hand.
struct CurveCase {
    std::unique_ptr<AcDbCurve> curve;
    double length;
    double area;
    bool closed;
    AcGePoint3d offCurve;    // a point that is not on the curve
    bool spline = true;      // getSpline answers a spline of the same ends and length
    bool reversible = true;  // reverseCurve is supported (a class may refuse it, as a road does)
};

}  // namespace suite

template <class T>
class CurveConformance : public ::testing::Test {
protected:
    CurveConformance() : c(T::make()) {}
    suite::CurveCase c;
    double startParam() const
    {
        double t = 0;
        EXPECT_EQ(Acad::eOk, c.curve->getStartParam(t));
        return t;
    }
    double endParam() const
    {
        double t = 0;
        EXPECT_EQ(Acad::eOk, c.curve->getEndParam(t));
        return t;
    }
};
TYPED_TEST_SUITE_P(CurveConformance);

TYPED_TEST_P(CurveConformance, EndsLengthAndArea)
{
    AcDbCurve* curve = this->c.curve.get();
    AcGePoint3d p, q;
    ASSERT_EQ(Acad::eOk, curve->getPointAtParam(this->startParam(), p));
    ASSERT_EQ(Acad::eOk, curve->getStartPoint(q));
    EXPECT_LT(p.distanceTo(q), 1e-12);
    ASSERT_EQ(Acad::eOk, curve->getPointAtParam(this->endParam(), p));
    ASSERT_EQ(Acad::eOk, curve->getEndPoint(q));
    EXPECT_LT(p.distanceTo(q), 1e-12);
    double len = 0, area = 0;
    ASSERT_EQ(Acad::eOk, curve->getDistAtParam(this->endParam(), len));
    EXPECT_NEAR(this->c.length, len, 1e-9);
    ASSERT_EQ(Acad::eOk, curve->getArea(area));
    EXPECT_NEAR(this->c.area, area, 1e-9);
    EXPECT_EQ(this->c.closed, bool(curve->isClosed()));
}

TYPED_TEST_P(CurveConformance, ParametersDistancesAndPointsAgree)
{
    AcDbCurve* curve = this->c.curve.get();
    const double s = this->startParam(), e = this->endParam();
    for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        SCOPED_TRACE(f);
        const double t = s + (e - s) * f;
        AcGePoint3d p, q;
        double d = 0, t2 = 0, d2 = 0;
        ASSERT_EQ(Acad::eOk, curve->getPointAtParam(t, p));
        ASSERT_EQ(Acad::eOk, curve->getDistAtParam(t, d));
        ASSERT_EQ(Acad::eOk, curve->getParamAtDist(d, t2));
        EXPECT_NEAR(t, t2, 1e-7 * std::max(1.0, std::fabs(e - s)));
        ASSERT_EQ(Acad::eOk, curve->getPointAtDist(d, q));
        EXPECT_LT(p.distanceTo(q), 1e-7);
        if (!(this->c.closed && f == 1.0)) {  // the seam of a closed curve answers the start
            ASSERT_EQ(Acad::eOk, curve->getParamAtPoint(p, t2));
            EXPECT_NEAR(t, t2, 1e-7 * std::max(1.0, std::fabs(e - s)));
            ASSERT_EQ(Acad::eOk, curve->getDistAtPoint(p, d2));
            EXPECT_NEAR(d, d2, 1e-7);
        }
        AcGePoint3d closest;
        ASSERT_EQ(Acad::eOk, curve->getClosestPointTo(p, closest));
        EXPECT_LT(p.distanceTo(closest), 1e-7);
    }
}

TYPED_TEST_P(CurveConformance, FirstDerivativeIsTheDifferenceQuotient)
{
    AcDbCurve* curve = this->c.curve.get();
    const double s = this->startParam(), e = this->endParam();
    const double h = 1e-6 * (e - s);
    for (double f : {0.21, 0.6}) {
        const double t = s + (e - s) * f;
        AcGePoint3d a, b;
        AcGeVector3d d;
        ASSERT_EQ(Acad::eOk, curve->getPointAtParam(t - h, a));
        ASSERT_EQ(Acad::eOk, curve->getPointAtParam(t + h, b));
        ASSERT_EQ(Acad::eOk, curve->getFirstDeriv(t, d));
        const AcGeVector3d numeric = (b - a) / (2 * h);
        EXPECT_LT((numeric - d).length(), 1e-4 * std::max(1.0, d.length())) << f;
    }
}

TYPED_TEST_P(CurveConformance, QueriesOffTheCurveOrBeyondItFail)
{
    AcDbCurve* curve = this->c.curve.get();
    const double e = this->endParam(), s = this->startParam();
    AcGePoint3d p;
    double v = 0;
    EXPECT_NE(Acad::eOk, curve->getParamAtPoint(this->c.offCurve, v));
    EXPECT_NE(Acad::eOk, curve->getDistAtPoint(this->c.offCurve, v));
    EXPECT_NE(Acad::eOk, curve->getPointAtParam(e + (e - s) + 1, p));
    EXPECT_NE(Acad::eOk, curve->getPointAtParam(s - (e - s) - 1, p));
    EXPECT_NE(Acad::eOk, curve->getParamAtDist(this->c.length + 1, v));
    EXPECT_NE(Acad::eOk, curve->getPointAtDist(-1, p));
    EXPECT_NE(Acad::eOk, curve->getParamAtPoint(AcGePoint3d(1, 1, 1e-3), v));
}

TYPED_TEST_P(CurveConformance, NanAndHugeInputFailWithAStatus)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AcDbCurve* curve = this->c.curve.get();
    AcGePoint3d p;
    AcGeVector3d d;
    double v = 0;
    EXPECT_NE(Acad::eOk, curve->getPointAtParam(nan, p));
    EXPECT_NE(Acad::eOk, curve->getParamAtDist(nan, v));
    EXPECT_NE(Acad::eOk, curve->getFirstDeriv(nan, d));
    EXPECT_NE(Acad::eOk, curve->getParamAtPoint(AcGePoint3d(nan, 0, 0), v));
    EXPECT_NE(Acad::eOk, curve->getClosestPointTo(AcGePoint3d(nan, 0, 0), p));
    EXPECT_NE(Acad::eOk, curve->getClosestPointTo(AcGePoint3d(1e300, 0, 0), p));
    EXPECT_NE(Acad::eOk, curve->getClosestPointTo(AcGePoint3d(0, 0, 0), AcGeVector3d(nan, 0, 1), p));
    EXPECT_NE(Acad::eOk, curve->getPointAtParam(1e300, p));
}

TYPED_TEST_P(CurveConformance, ReversedRunsTheOtherWayWithTheSameLength)
{
    AcDbCurve* curve = this->c.curve.get();
    if (!this->c.reversible) {
        EXPECT_NE(Acad::eOk, curve->reverseCurve());
        GTEST_SKIP() << "the curve refuses to be reversed";
    }
    AcGePoint3d s0, e0, s1, e1;
    curve->getStartPoint(s0);
    curve->getEndPoint(e0);
    ASSERT_EQ(Acad::eOk, curve->reverseCurve());
    curve->getStartPoint(s1);
    curve->getEndPoint(e1);
    // A circle has no start of its own: turning its normal over moves the start to the new plane's x axis.
    if (!this->c.closed || !AcDbCircle::cast(curve)) {
        EXPECT_LT(s1.distanceTo(e0), 1e-9);
        EXPECT_LT(e1.distanceTo(s0), 1e-9);
    }
    double end = 0, len = 0;
    curve->getEndParam(end);
    ASSERT_EQ(Acad::eOk, curve->getDistAtParam(end, len));
    EXPECT_NEAR(this->c.length, len, 1e-9);
}

TYPED_TEST_P(CurveConformance, SplineHasTheSameEndsAndLength)
{
    if (!this->c.spline) GTEST_SKIP() << "the curve makes no spline of itself";
    AcDbSpline* spline = nullptr;
    ASSERT_EQ(Acad::eOk, this->c.curve->getSpline(spline));
    std::unique_ptr<AcDbSpline> owned(spline);
    AcGePoint3d a, b;
    this->c.curve->getStartPoint(a);
    spline->getStartPoint(b);
    EXPECT_LT(a.distanceTo(b), 1e-9);
    this->c.curve->getEndPoint(a);
    spline->getEndPoint(b);
    EXPECT_LT(a.distanceTo(b), 1e-9);
    double end = 0, len = 0;
    spline->getEndParam(end);
    ASSERT_EQ(Acad::eOk, spline->getDistAtParam(end, len));
    EXPECT_NEAR(this->c.length, len, 1e-6 * this->c.length);
}

TYPED_TEST_P(CurveConformance, PlaneHoldsTheCurve)
{
    AcGePlane plane;
    AcDb::Planarity kind;
    ASSERT_TRUE(this->c.curve->isPlanar());
    ASSERT_EQ(Acad::eOk, this->c.curve->getPlane(plane, kind));
    const double s = this->startParam(), e = this->endParam();
    for (double f : {0.0, 0.4, 1.0}) {
        AcGePoint3d p;
        this->c.curve->getPointAtParam(s + (e - s) * f, p);
        EXPECT_LT(plane.distanceTo(p), 1e-9);
    }
}

REGISTER_TYPED_TEST_SUITE_P(CurveConformance, EndsLengthAndArea, ParametersDistancesAndPointsAgree,
                            FirstDerivativeIsTheDifferenceQuotient, QueriesOffTheCurveOrBeyondItFail,
                            NanAndHugeInputFailWithAStatus, ReversedRunsTheOtherWayWithTheSameLength,
                            SplineHasTheSameEndsAndLength, PlaneHoldsTheCurve);
