// 2D polylines of the spline types: the vertices become the frame, the generated vertices carry the
// curve (ends, length, extents, points), the simple type gives the frame back.
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"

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
