/*
 * Explodes the drawn test entities and checks that the resulting database curves match what their
 * subWorldDraw emits, while a host circle answers that explode does not apply. The test classes
 * are registered first, then explode() fills a Pieces array, whose entries are cast to the curve
 * class expected.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/geometry/test/GeoTestEntities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AcGe::kPi;

struct Pieces {
    AcDbVoidPtrArray items;
    // The array holds bare pointers, so the exploded entities are deleted here, also when an
    // ASSERT leaves the test early.
    ~Pieces()
    {
        for (void* p : items) delete static_cast<AcDbEntity*>(p);
    }
    AcDbEntity* at(int i) const { return static_cast<AcDbEntity*>(items[i]); }
};

TEST(AcDbExplodeByDrawing, PluginEntitiesExplodeIntoWhatTheyDraw)
{
    registerGeoTestClasses();
    GeoDrawnPath room({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true);
    room.setColorIndex(3);
    Pieces a;
    ASSERT_EQ(room.explode(a.items), Acad::eOk);
    ASSERT_EQ(a.items.length(), 1);
    const AcDbPolyline* pl = AcDbPolyline::cast(a.at(0));
    ASSERT_NE(pl, nullptr);
    EXPECT_TRUE(pl->isClosed());
    EXPECT_EQ(pl->numVerts(), 3u);
    EXPECT_EQ(pl->colorIndex(), 3);

    // The heights rise from 0 to 1 and from 0 to 2, so neither path lies at one height.
    GeoDrawnPath edge({{0, 0, 0}, {4, 0, 1}}, false);
    GeoDrawnPath slope({{0, 0, 0}, {4, 0, 1}, {4, 4, 2}}, false);
    GeoDrawnArc half(AcGePoint3d(1, 1, 0), 2, kPi);
    // A sweep of 2 * kPi makes GeoDrawnArc draw a circle instead of an arc, hence the different
    // class expected below.
    GeoDrawnArc disc(AcGePoint3d(1, 1, 0), 2, 2 * kPi);
    Pieces b, c, d, e;
    ASSERT_EQ(edge.explode(b.items), Acad::eOk);
    ASSERT_NE(AcDbLine::cast(b.at(0)), nullptr);
    ASSERT_EQ(slope.explode(c.items), Acad::eOk);
    EXPECT_EQ(c.items.length(), 2);  // not flat: its segments as lines
    ASSERT_EQ(half.explode(d.items), Acad::eOk);
    const AcDbArc* arc = AcDbArc::cast(d.at(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->startAngle(), 0.0, 1e-12);
    EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
    EXPECT_DOUBLE_EQ(arc->radius(), 2.0);
    ASSERT_EQ(disc.explode(e.items), Acad::eOk);
    ASSERT_NE(AcDbCircle::cast(e.at(0)), nullptr);
}

TEST(AcDbExplodeByDrawing, HostEntitiesWithoutExplodeStaySo)
{
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    Pieces p;
    EXPECT_EQ(circle.explode(p.items), Acad::eNotApplicable);
    EXPECT_EQ(p.items.length(), 0);
}

}  // namespace
