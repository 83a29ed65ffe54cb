// What each entity draws into the world-draw context: the primitives and their geometry.
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"
#include "gi/hostonly/AcGiRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using AcGe::kPi;

struct DrawRow {
    const char* what;
    // Returns a new entity that the loop owns and deletes. None of these are in a database.
    std::function<AcDbEntity*()> make;
    // The kinds must match in number and order, so an extra or swapped primitive fails too.
    std::vector<AcGiPrimitive::Kind> kinds;
    // Runs only after the kinds have matched, so it can index the primitives without checking
    // their number.
    std::function<void(const std::vector<AcGiPrimitive>&)> check;
};

TEST(EntityDraw, PrimitivesPerEntity)
{
    const DrawRow rows[] = {
        {"line",
         [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)); },
         {AcGiPrimitive::kPolyline},
         [](const std::vector<AcGiPrimitive>& p) { EXPECT_TRUE(p[0].points[1].isEqualTo(AcGePoint3d(3, 4, 0))); }},
        {"circle",
         [] { return new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0); },
         {AcGiPrimitive::kCircle},
         [](const std::vector<AcGiPrimitive>& p) { EXPECT_DOUBLE_EQ(2.0, p[0].radius); }},
        {"arc",
         [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, kPi / 2, kPi); },
         {AcGiPrimitive::kArc},
         [](const std::vector<AcGiPrimitive>& p) {
             // The sweep is the difference of the angles, pi - pi / 2, and the start vector is the
             // direction at angle pi / 2, which is +y.
             EXPECT_NEAR(kPi / 2, p[0].sweep, 1e-12);
             EXPECT_TRUE(p[0].startVector.isEqualTo(AcGeVector3d(0, 1, 0)));
         }},
        {"bulged polyline",
         [] {
             // One bulged and one straight segment. They are drawn as separate primitives in the
             // order of the segments, the arc first.
             auto* pl = new AcDbPolyline();
             pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
             pl->addVertexAt(1, AcGePoint2d(2, 0));
             pl->addVertexAt(2, AcGePoint2d(2, 3));
             return pl;
         },
         {AcGiPrimitive::kArc, AcGiPrimitive::kPolyline},
         [](const std::vector<AcGiPrimitive>& p) {
             // Bulge 1 means a sweep of 4 * atan(1) = pi, and the chord from (0, 0) to (2, 0) is
             // then a diameter with its middle at (1, 0).
             EXPECT_NEAR(kPi, p[0].sweep, 1e-12);
             EXPECT_TRUE(p[0].center.isEqualTo(AcGePoint3d(1, 0, 0)));
         }},
        {"text",
         [] { return new AcDbText(AcGePoint3d(1, 2, 0), L"道路", AcDbObjectId::kNull, 3.0); },
         {AcGiPrimitive::kText},
         [](const std::vector<AcGiPrimitive>& p) {
             EXPECT_EQ(L"道路", p[0].text);
             EXPECT_DOUBLE_EQ(3.0, p[0].height);
         }},
        {"solid",
         [] {
             return new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                                  AcGePoint3d(1, 1, 0));
         },
         {AcGiPrimitive::kPolygon},
         [](const std::vector<AcGiPrimitive>& p) {
             // The fill is set by the entity itself in the traits recorded with the polygon.
             EXPECT_EQ(kAcGiFillAlways, p[0].traits.fillType);
             // Corners in the order 0 1 3 2: a square, not a bow tie.
             EXPECT_TRUE(p[0].points[2].isEqualTo(AcGePoint3d(1, 1, 0)));
         }},
        {"invisible attribute",
         [] {
             // An invisible attribute must draw nothing at all, so the list of kinds is empty and
             // there is nothing to check.
             auto* a = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"x", L"T");
             a->setInvisible(true);
             return a;
         },
         {},
         [](const std::vector<AcGiPrimitive>&) {}},
    };
    for (const DrawRow& r : rows) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<AcDbEntity> ent(r.make());
        AcGiRecorder rec;
        rec.drawTop(ent.get());
        std::vector<AcGiPrimitive::Kind> kinds;
        for (const AcGiPrimitive& p : rec.primitives()) kinds.push_back(p.kind);
        // An assertion and not an expectation, since the check that follows reads primitives by
        // index.
        ASSERT_EQ(r.kinds, kinds);
        r.check(rec.primitives());
    }
}

// A fixture class of its own gives these tests their suite name and a database, which a block
// reference needs for its definition.
class BlockDraw : public DbFixture {};

TEST_F(BlockDraw, ReferenceDrawsItsDefinitionThroughTheBlockTransformAndItsAttributes)
{
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(L"TREE");
    AcDbObjectId block;
    ASSERT_EQ(Acad::eOk, table->add(block, rec));
    // Placed off the block's origin, so that scale, rotation and position all show in the centre
    // the test expects.
    auto* c = new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 0.5);
    rec->appendAcDbEntity(c);
    // Circle, record and table are closed in turn before anything is drawn, as the reference opens
    // the definition by its id.
    c->close();
    rec->close();
    table->close();
    AcDbBlockReference ref(AcGePoint3d(10, 10, 0), block);
    ref.setScaleFactors(AcGeScale3d(2, 2, 2));
    ref.setRotation(kPi / 2);
    // Given in world coordinates already, so the block transform must not be applied to it again.
    ref.appendAttribute(new AcDbAttribute(AcGePoint3d(10, 12, 0), L"樟树", L"NAME"));
    AcGiRecorder recorder;
    recorder.drawTop(&ref);
    // The circle from the definition comes first, then the attribute of the reference.
    ASSERT_EQ(2u, recorder.primitives().size());
    const AcGiPrimitive& circle = recorder.primitives()[0];
    EXPECT_EQ(AcGiPrimitive::kCircle, circle.kind);
    // Scaled by 2, the centre (1, 0) becomes (2, 0); turned by 90 degrees it is (0, 2); moved by
    // (10, 10) it is (10, 12). The radius only takes the scale: 0.5 * 2 = 1.
    EXPECT_TRUE(circle.center.isEqualTo(AcGePoint3d(10, 12, 0)));
    EXPECT_NEAR(1.0, circle.radius, 1e-12);
    EXPECT_EQ(AcGiPrimitive::kText, recorder.primitives()[1].kind);
    EXPECT_EQ(L"樟树", recorder.primitives()[1].text);
}

}  // namespace
