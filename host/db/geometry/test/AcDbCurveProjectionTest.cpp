// getOrthoProjectedCurve and getProjectedCurve of the host curves, as a table of hand-worked cases.
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using AcGe::kPi;
// The sine of 60 degrees pairs with the 0.5 in kTilted, which is the cosine, so that normal has
// unit length: 0.75 + 0.25 = 1. It must stay above kTilted, because constants in one source file
// are initialised in the order they are written.
const double kSin60 = std::sqrt(3.0) / 2;
// A plane tilted 60 degrees about the x axis: its circles are seen from above as ellipses of ratio 1/2.
const AcGeVector3d kTilted(0, -kSin60, 0.5);

// The status of the call is dropped. Starting from NaN means that a point left unset cannot pass
// for a real coordinate in the checks.
AcGePoint3d at(const AcDbCurve* c, bool end)
{
    AcGePoint3d p(NAN, NAN, NAN);
    end ? c->getEndPoint(p) : c->getStartPoint(p);
    return p;
}

// Starts from -1, which matches none of the expected areas, so a call that leaves the value unset
// fails the check that reads it.
double area(const AcDbCurve* c)
{
    double a = -1;
    c->getArea(a);
    return a;
}

// Each row is x, y and the bulge of the segment that starts at that vertex. The result is closed
// in every case, so the last row's bulge shapes the segment back to the first vertex. The
// elevation is measured along n, not along world z.
std::unique_ptr<AcDbPolyline> pline(std::initializer_list<std::array<double, 3>> rows, const AcGeVector3d& n,
                                    double elev)
{
    auto pl = std::make_unique<AcDbPolyline>();
    unsigned i = 0;
    for (const auto& r : rows) pl->addVertexAt(i++, AcGePoint2d(r[0], r[1]), r[2]);
    pl->setClosed(true);
    pl->setNormal(n);
    pl->setElevation(elev);
    return pl;
}

TEST(AcDbCurveProjection, PlanAndObliqueProjections)
{
    const AcGePlane ground(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis);
    // The origin is off the z axis on purpose: only its height of 1 may show in the results, and
    // its x and y of 5 must not shift them.
    const AcGePlane level1(AcGePoint3d(5, 5, 1), AcGeVector3d::kZAxis);
    using Check = std::function<void(const AcDbCurve*)>;
    struct Case {
        const char* name;
        std::unique_ptr<AcDbCurve> curve;
        AcGePlane plane;
        AcGeVector3d dir;  // zero: the ortho form
        Acad::ErrorStatus es;
        // The exact class expected. It is null in the refused cases, where the loop moves on
        // before reading it.
        AcRxClass* cls;
        // Called only after a projection that succeeded, so a refused case can leave it empty.
        Check check;
    };
    // The middle weight, cos 45 degrees, with which a rational quadratic draws an exact quarter
    // circle.
    const double w = std::sqrt(0.5);
    std::vector<Case> cases;
    cases.push_back({"sloped line onto the ground",
                     std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 9)),
                     ground,
                     {},
                     Acad::eOk,
                     AcDbLine::desc(),
                     [](const AcDbCurve* c) { EXPECT_TRUE(at(c, true).isEqualTo(AcGePoint3d(3, 4, 0))); }});
    // Both ends fall on (1, 1, 0), so the line would shrink to a point and is refused.
    cases.push_back({"upright line",
                     std::make_unique<AcDbLine>(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 5)),
                     ground,
                     {},
                     Acad::eNotApplicable,
                     nullptr,
                     nullptr});
    cases.push_back({"raised circle",
                     std::make_unique<AcDbCircle>(AcGePoint3d(1, 2, 7), AcGeVector3d::kZAxis, 2.0),
                     ground,
                     {},
                     Acad::eOk,
                     AcDbCircle::desc(),
                     [](const AcDbCurve* c) {
                         EXPECT_TRUE(AcDbCircle::cast(c)->center().isEqualTo(AcGePoint3d(1, 2, 0)));
                         EXPECT_NEAR(AcDbCircle::cast(c)->radius(), 2.0, 1e-12);
                     }});
    // The normal lies in the ground plane, so the circle would flatten to a segment; a refusal is
    // expected, not a degenerate ellipse.
    cases.push_back({"circle seen edge on",
                     std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, 2.0),
                     ground,
                     {},
                     Acad::eNotApplicable,
                     nullptr,
                     nullptr});
    // The diameter along x keeps its length and the one across it shrinks by cos 60 degrees, so
    // the semi-axes are 2 and 1 and the area is pi * 2 * 1.
    cases.push_back({"tilted circle becomes an ellipse",
                     std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 3), kTilted, 2.0),
                     ground,
                     {},
                     Acad::eOk,
                     AcDbEllipse::desc(),
                     [](const AcDbCurve* c) {
                         EXPECT_NEAR(AcDbEllipse::cast(c)->majorAxis().length(), 2.0, 1e-12);
                         EXPECT_NEAR(AcDbEllipse::cast(c)->radiusRatio(), 0.5, 1e-12);
                         EXPECT_NEAR(area(c), 2 * kPi, 1e-9);
                     }});
    // The centre must drop by 3, which takes -3 times (1, 0, 1), so it also slides to x = -3. The
    // circle is parallel to the ground and keeps its shape.
    cases.push_back(
        {"circle slid along a slanted direction",
         std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 3), AcGeVector3d::kZAxis, 1.0),
         ground,
         {1, 0, 1},
         Acad::eOk,
         AcDbCircle::desc(),
         [](const AcDbCurve* c) { EXPECT_TRUE(AcDbCircle::cast(c)->center().isEqualTo(AcGePoint3d(-3, 0, 0))); }});
    // (x, 0, z) along (0, 1, 1) lands on (x, -z, 0): the upright unit circle stays a unit circle.
    cases.push_back({"upright circle at 45 degrees",
                     std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, 1.0),
                     ground,
                     {0, 1, 1},
                     Acad::eOk,
                     AcDbCircle::desc(),
                     [](const AcDbCurve* c) { EXPECT_NEAR(AcDbCircle::cast(c)->radius(), 1.0, 1e-12); }});
    cases.push_back({"tilted quarter arc",
                     std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), kTilted, 2.0, 0, kPi / 2),
                     ground,
                     {},
                     Acad::eOk,
                     AcDbEllipse::desc(),
                     [](const AcDbCurve* c) {
                         // Angle 0 of the tilted plane lies on +x, angle pi/2 rises along (0, 1/2, sin 60).
                         EXPECT_TRUE(at(c, false).isEqualTo(AcGePoint3d(2, 0, 0)));
                         EXPECT_TRUE(at(c, true).isEqualTo(AcGePoint3d(0, 1, 0)));
                     }});
    cases.push_back(
        {"elliptical arc lowered",
         std::make_unique<AcDbEllipse>(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0, kPi),
         ground,
         {},
         Acad::eOk,
         AcDbEllipse::desc(),
         [](const AcDbCurve* c) {
             EXPECT_TRUE(at(c, false).isEqualTo(AcGePoint3d(4, 0, 0)));
             EXPECT_TRUE(at(c, true).isEqualTo(AcGePoint3d(-4, 0, 0)));
             EXPECT_NEAR(area(c), 4 * kPi, 1e-9);  // half of pi 4 2, closed by its chord
         }});
    // Two vertices with bulge 1 are two half circles on a chord of 2: a full circle of radius 1,
    // hence the area of pi. A parallel plane changes only the elevation.
    cases.push_back({"bulged polyline onto another level",
                     pline({{{0, 0, 1}}, {{2, 0, 1}}}, AcGeVector3d::kZAxis, 3.0),
                     level1,
                     {},
                     Acad::eOk,
                     AcDbPolyline::desc(),
                     [](const AcDbCurve* c) {
                         EXPECT_DOUBLE_EQ(AcDbPolyline::cast(c)->elevation(), 1.0);
                         EXPECT_NEAR(area(c), kPi, 1e-9);
                     }});
    // The area of 4 is scaled by cos 60 degrees to 2. With an elevation of 1 along the tilted
    // normal the first vertex starts at z = 0.5, so the height check shows that it really came
    // down.
    cases.push_back({"tilted square seen from above",
                     pline({{{0, 0, 0}}, {{2, 0, 0}}, {{2, 2, 0}}, {{0, 2, 0}}}, kTilted, 1.0),
                     ground,
                     {},
                     Acad::eOk,
                     AcDbPolyline::desc(),
                     [](const AcDbCurve* c) {
                         EXPECT_NEAR(area(c), 2.0, 1e-9);
                         EXPECT_NEAR(at(c, false).z, 0.0, 1e-12);
                     }});
    // Tilted arcs project to elliptical arcs, which a bulge cannot hold. Unlike the straight-sided
    // square above, this one is therefore refused.
    cases.push_back({"tilted bulged polyline",
                     pline({{{0, 0, 1}}, {{2, 0, 1}}}, kTilted, 0.0),
                     ground,
                     {},
                     Acad::eNotApplicable,
                     nullptr,
                     nullptr});
    const AcGeDoubleArray none;
    cases.push_back({"2D polyline onto another level",
                     std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly,
                                                      AcGePoint3dArray{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, 8.0, true),
                     level1,
                     {},
                     Acad::eOk,
                     AcDb2dPolyline::desc(),
                     [](const AcDbCurve* c) {
                         EXPECT_DOUBLE_EQ(AcDb2dPolyline::cast(c)->elevation(), 1.0);
                         EXPECT_NEAR(area(c), 6.0, 1e-9);
                     }});
    cases.push_back(
        {"3D polyline flattened",
         std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 1}, {4, 0, 2}, {4, 3, 7}}),
         ground,
         {},
         Acad::eOk,
         AcDb3dPolyline::desc(),
         [](const AcDbCurve* c) { EXPECT_EQ(AcDb3dPolyline::cast(c)->positions()[2], AcGePoint3d(4, 3, 0)); }});
    // The weights have to survive the projection. Without them the point at 0.3 would be (0.91,
    // 0.51), about 1.043 from the origin instead of 1.
    cases.push_back(
        {"rational spline of a raised quarter circle",
         std::make_unique<AcDbSpline>(2, true, false, false, AcGePoint3dArray{{1, 0, 5}, {1, 1, 5}, {0, 1, 5}},
                                      AcGeDoubleArray{0, 0, 0, 1, 1, 1}, AcGeDoubleArray{1, w, 1}),
         ground,
         {},
         Acad::eOk,
         AcDbSpline::desc(),
         [](const AcDbCurve* c) {
             AcGePoint3d p;
             c->getPointAtParam(0.3, p);
             EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-12);
             EXPECT_NEAR(p.z, 0.0, 1e-12);
         }});
    // Moving along x never brings a point down to the ground. This is a fault of the arguments, so
    // the status differs from that of a curve that collapses.
    cases.push_back({"direction in the plane",
                     std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 9)),
                     ground,
                     {1, 0, 0},
                     Acad::eInvalidInput,
                     nullptr,
                     nullptr});
    cases.push_back({"NaN plane",
                     std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 9)),
                     AcGePlane(AcGePoint3d(NAN, 0, 0), AcGeVector3d::kZAxis),
                     {},
                     Acad::eInvalidInput,
                     nullptr,
                     nullptr});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbCurve* made = nullptr;
        // A zero direction cannot be projected along, so it is free to mark the cases for the
        // ortho call.
        const Acad::ErrorStatus es = c.dir.isZeroLength() ? c.curve->getOrthoProjectedCurve(c.plane, made)
                                                          : c.curve->getProjectedCurve(c.plane, c.dir, made);
        // Takes ownership before the first assertion, since a failed ASSERT returns from the test
        // at once and would otherwise leak the curve. The raw pointer stays usable below while
        // owned lives.
        std::unique_ptr<AcDbCurve> owned(made);
        ASSERT_EQ(es, c.es);
        if (es != Acad::eOk) {
            // A refused projection must also leave the output pointer null.
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        // Compares the exact class, so an ellipse of ratio 1 would not pass for a circle.
        EXPECT_EQ(made->isA(), c.cls);
        c.check(made);
    }
}

}  // namespace
