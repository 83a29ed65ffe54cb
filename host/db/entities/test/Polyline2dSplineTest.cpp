// 2D polylines of the spline types: the vertices become the frame, the generated vertices carry the
// curve (ends, length, extents, points), the simple type gives the frame back.
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<AcDb::Vertex2dType> Types(const AcDb2dPolyline& pl, std::vector<AcGePoint3d>* positions = nullptr)
{
    std::vector<AcDb::Vertex2dType> types;
    std::unique_ptr<AcDbObjectIterator> it(pl.vertexIterator());
    for (it->start(); !it->done(); it->step()) {
        const AcDb2dVertex* v = AcDb2dVertex::cast(it->entity());
        types.push_back(v->vertexType());
        if (positions) positions->push_back(v->position());
    }
    return types;
}

AcGePoint3dArray Frame()
{
    AcGePoint3dArray frame;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(30, 10, 0)})
        frame.append(p);
    return frame;
}

}  // namespace

TEST(Polyline2dSpline, TheFrameSteersGeneratedVerticesThatCarryTheCurve)
{
    struct Case {
        AcDb::Poly2dType type;
        bool closed;
        size_t generated;
    };
    // SPLINESEGS 8: eight generated vertices per frame segment (an open one ends on its last frame vertex).
    for (const Case& c : {Case{AcDb::k2dQuadSplinePoly, false, 25}, Case{AcDb::k2dCubicSplinePoly, false, 25},
                          Case{AcDb::k2dCubicSplinePoly, true, 32}}) {
        AcDb2dPolyline pl(c.type, Frame(), 5.0, c.closed);
        EXPECT_EQ(pl.polyType(), c.type);
        std::vector<AcGePoint3d> positions;
        const std::vector<AcDb::Vertex2dType> types = Types(pl, &positions);
        ASSERT_EQ(types.size(), 4 + c.generated);
        for (size_t i = 0; i < types.size(); ++i)
            EXPECT_EQ(types[i], i < 4 ? AcDb::k2dSplineCtlVertex : AcDb::k2dSplineFitVertex) << i;
        AcGePoint3d start, end;
        ASSERT_EQ(pl.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(pl.getEndPoint(end), Acad::eOk);
        if (!c.closed) {
            EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 0, 5)));
            EXPECT_TRUE(end.isEqualTo(AcGePoint3d(30, 10, 5)));
        }
        // The curve stays inside the frame's hull and is shorter than the frame.
        AcDbExtents box;
        ASSERT_EQ(pl.getGeomExtents(box), Acad::eOk);
        EXPECT_GE(box.minPoint().x, -1e-9);
        EXPECT_LE(box.maxPoint().y, 10 + 1e-9);
        // The frame's inner corner is cut: the curve passes well below it.
        double nearest = 1e9;
        for (size_t i = 4; i < positions.size(); ++i)
            nearest = std::min(nearest, positions[i].distanceTo(AcGePoint3d(10, 10, positions[i].z)));
        EXPECT_GT(nearest, 1.0);
        double param = 0, length = 0;
        ASSERT_EQ(pl.getEndParam(param), Acad::eOk);
        ASSERT_EQ(pl.getDistAtParam(param, length), Acad::eOk);
        EXPECT_LT(length, c.closed ? 4 * std::sqrt(200.0) + 30 : 3 * std::sqrt(200.0));
    }
}

TEST(Polyline2dSpline, TheSimpleTypeGivesTheFrameBackAndAQuadraticFitFollowsIt)
{
    AcDb2dPolyline pl(AcDb::k2dSimplePoly, Frame(), 0.0, false);
    ASSERT_EQ(pl.splineFit(AcDb::k2dQuadSplinePoly, 4), Acad::eOk);
    EXPECT_EQ(Types(pl).size(), 4u + 13u);
    ASSERT_EQ(pl.setPolyType(AcDb::k2dSimplePoly), Acad::eOk);
    std::vector<AcGePoint3d> positions;
    const std::vector<AcDb::Vertex2dType> types = Types(pl, &positions);
    ASSERT_EQ(types.size(), 4u);
    for (AcDb::Vertex2dType t : types) EXPECT_EQ(t, AcDb::k2dVertex);
    EXPECT_TRUE(positions[1].isEqualTo(AcGePoint3d(10, 10, 0)));
    // Fitting again starts from the frame, not from earlier generated vertices.
    ASSERT_EQ(pl.splineFit(), Acad::eOk);
    ASSERT_EQ(pl.splineFit(), Acad::eOk);
    EXPECT_EQ(Types(pl).size(), 4u + 25u);
    EXPECT_EQ(pl.polyType(), AcDb::k2dCubicSplinePoly);
}

// The curve fit passes through every vertex with a generated vertex between each two; points of one circle
// give arcs of that circle (the tangents agree with it), a closed square gives a smooth closed curve, and
// the simple type straightens the vertices again.
TEST(Polyline2dSpline, TheCurveFitRunsThroughEveryVertexWithArcPairs)
{
    AcGePoint3dArray onCircle;
    for (const AcGePoint3d& p : {AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0)})
        onCircle.append(p);
    AcDb2dPolyline arc(AcDb::k2dFitCurvePoly, onCircle);
    EXPECT_EQ(arc.polyType(), AcDb::k2dFitCurvePoly);
    EXPECT_EQ(Types(arc), (std::vector<AcDb::Vertex2dType>{AcDb::k2dVertex, AcDb::k2dCurveFitVertex, AcDb::k2dVertex,
                                                           AcDb::k2dCurveFitVertex, AcDb::k2dVertex}));
    double last = 0;
    ASSERT_EQ(arc.getEndParam(last), Acad::eOk);
    for (int k = 0; k <= 40; ++k) {
        AcGePoint3d p;
        ASSERT_EQ(arc.getPointAtParam(last * k / 40, p), Acad::eOk);
        EXPECT_NEAR(AcGeVector3d(p.x, p.y, 0).length(), 10.0, 1e-9) << k;
    }
    double length = 0;
    ASSERT_EQ(arc.getDistAtParam(last, length), Acad::eOk);
    EXPECT_NEAR(length, 10 * AcGe::kPi, 1e-9);

    AcGePoint3dArray square;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)})
        square.append(p);
    AcDb2dPolyline ring(AcDb::k2dFitCurvePoly, square, 0.0, true);
    std::vector<AcGePoint3d> positions;
    ASSERT_EQ(Types(ring, &positions).size(), 8u);
    ASSERT_EQ(ring.getEndParam(last), Acad::eOk);
    for (int i = 0; i < 8; ++i) {  // one tangent on both sides of every vertex
        AcGeVector3d before, after;
        ASSERT_EQ(ring.getFirstDeriv(i == 0 ? last - 1e-9 : i - 1e-9, before), Acad::eOk);
        ASSERT_EQ(ring.getFirstDeriv(double(i), after), Acad::eOk);
        EXPECT_NEAR(before.normal().dotProduct(after.normal()), 1.0, 1e-6) << i;
    }
    EXPECT_TRUE(positions[2].isEqualTo(AcGePoint3d(10, 0, 0)));

    ASSERT_EQ(ring.setPolyType(AcDb::k2dSimplePoly), Acad::eOk);
    ASSERT_EQ(Types(ring).size(), 4u);
    double straight = 0;
    ASSERT_EQ(ring.getEndParam(last), Acad::eOk);
    ASSERT_EQ(ring.getDistAtParam(last, straight), Acad::eOk);
    EXPECT_NEAR(straight, 40.0, 1e-9);
}
