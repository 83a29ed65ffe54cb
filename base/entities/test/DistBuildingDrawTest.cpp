// The building's graphics on screen and its explode pieces.
#include "base/entities/test/BuildingFixture.h"

#include <cmath>
#include <map>
#include <memory>

#include "db/AcDbHatch.h"
#include "db/AcDbTexts.h"
#include "ed/internal/SysVars.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

class BuildingDrawing : public BaseSession {
protected:
    // The system variables are shared by the whole process, so the view goes back to plan here;
    // otherwise later tests would start in the view that IsoView left.
    void TearDown() override
    {
        hosted::SysVars::instance().setPoint(L"VIEWDIR", 0, 0, 1);
        BaseSession::TearDown();
    }
    static void IsoView() { hosted::SysVars::instance().setPoint(L"VIEWDIR", -1, -1, 1); }
    // The explode pieces, owned by the caller.
    static std::vector<std::unique_ptr<AcDbEntity>> Explode(const DistBuilding& b)
    {
        AcDbVoidPtrArray pieces;
        EXPECT_EQ(Acad::eOk, b.explode(pieces));
        std::vector<std::unique_ptr<AcDbEntity>> out;
        for (int i = 0; i < pieces.length(); ++i) out.emplace_back(static_cast<AcDbEntity*>(pieces[i]));
        return out;
    }
};

// Floor lines are the outline drawn at twice the wall width.
std::vector<double> FloorLineElevations(const std::vector<AcGiPrimitive>& prims, double wallWidth)
{
    // Returns the height of each floor line in drawing order, taken from its first point. For a
    // wall width of 0.8 it picks the polylines of width 1.6, which leaves out walls and parapet.
    std::vector<double> z;
    for (const AcGiPrimitive& p : prims)
        if (p.kind == AcGiPrimitive::kPolyline && std::fabs(p.traits.width - 2 * wallWidth) < 1e-9)
            z.push_back(p.points[0].z);
    return z;
}

TEST_F(BuildingDrawing, FloorLinesOnlyOutsidePlanViewAndNotWhileDragging)
{
    std::unique_ptr<DistBuilding> b(Building(0, 0, 10, 20));
    IsoView();
    AcGiRecorder iso;
    iso.drawTop(b.get());
    // Six floors of 3 have five levels between them; the base at 0 and the roof at 18 get no floor
    // line.
    EXPECT_EQ((std::vector<double>{3, 6, 9, 12, 15}), FloorLineElevations(iso.primitives(), 0.8));
    // Walls at the base, 18 high; parapet on top, 1 high.
    bool walls = false, parapet = false;
    for (const AcGiPrimitive& p : iso.primitives()) {
        // Only polylines of the plain wall width count here, so the floor lines at twice that
        // width cannot pass for walls.
        if (p.kind != AcGiPrimitive::kPolyline || std::fabs(p.traits.width - 0.8) > 1e-9) continue;
        walls = walls || (p.points[0].z == 0 && p.traits.thickness == 18);
        parapet = parapet || (p.points[0].z == 18 && p.traits.thickness == 1);
    }
    EXPECT_TRUE(walls);
    EXPECT_TRUE(parapet);

    hosted::SysVars::instance().setPoint(L"VIEWDIR", 0, 0, 1);
    AcGiRecorder plan;
    plan.drawTop(b.get());
    // The building is unchanged; the view direction alone makes the floor lines disappear.
    EXPECT_TRUE(FloorLineElevations(plan.primitives(), 0.8).empty());

    IsoView();
    AcGiRecorder drag;
    drag.setDragging(true);
    drag.drawTop(b.get());
    ASSERT_EQ(1u, drag.primitives().size());
    // While dragging, one outline stands for the whole building, 18 of wall and 1 of parapet in a
    // single thickness.
    EXPECT_EQ(19, drag.primitives()[0].traits.thickness);
}

TEST_F(BuildingDrawing, ShadowFallsTowardsItsAngle)
{
    std::unique_ptr<DistBuilding> b(Building(0, 0, 10, 20));
    b->setShowShadow(1);
    // With the roof hatch off, every hatch among the pieces is a shadow.
    b->setShowHatch(0);
    std::vector<std::unique_ptr<AcDbEntity>> pieces = Explode(*b);
    int shadows = 0;
    // The angle is 135 degrees, so the shift of length 3.8 is about (-2.69, 2.69), up and to the
    // left.
    const AcGeVector2d shift = AcGeVector2d(std::cos(0.75 * M_PI), std::sin(0.75 * M_PI)) * 3.8;
    for (const auto& piece : pieces) {
        auto* h = AcDbHatch::cast(piece.get());
        if (h == nullptr) continue;
        ++shadows;
        EXPECT_EQ(2, h->colorIndex());
        AcGePoint2dArray v;
        AcGeDoubleArray bulges;
        Adesk::Int32 type = 0;
        h->getLoopAt(0, type, v, bulges);
        // The loop closes on its first vertex, which the hatch keeps once.
        ASSERT_GE(v.length(), 4);
        // The loop is a parallelogram: v[0] and v[3] are the ends of the outline's edge, v[1] and
        // v[2] the same ends moved by the shift.
        EXPECT_TRUE((v[1] - v[0]).isEqualTo(shift));
        EXPECT_TRUE((v[2] - v[3]).isEqualTo(shift));
    }
    // One shadow for each edge of the rectangle, including those facing away from the shadow's
    // direction.
    EXPECT_EQ(4, shadows);
}

TEST_F(BuildingDrawing, DotLabelsFillRowsOfTheRootOfTheFloors)
{
    // A row holds the square root of the floor count, rounded up. For 10 floors that is 4, giving
    // rows of 4, 4 and a rest of 2; for 6 it is 3, giving two full rows.
    const struct {
        int floors;
        std::vector<int> rows;
    } cases[] = {{6, {3, 3}}, {9, {3, 3, 3}}, {10, {4, 4, 2}}};
    for (const auto& c : cases) {
        std::unique_ptr<DistBuilding> b(Building(0, 0, 100, 100));
        b->setLayerNum(Adesk::UInt16(c.floors));
        b->setShowLayer(1);
        b->setShowlayerText(0);
        b->setShowHatch(0);
        std::map<double, int> rows;
        // The vector returned by Explode lives until the loop ends, so the pieces stay valid
        // inside it.
        for (const auto& piece : Explode(*b)) {
            auto* dot = AcDbPolyline::cast(piece.get());
            // A dot is a polyline of two vertices; the flat outline has four and is skipped.
            if (dot == nullptr || dot->numVerts() != 2) continue;
            AcGePoint2d p;
            dot->getPointAt(0, p);
            // The map sorts by key, so the negated y puts the top row first and the incomplete row
            // last. The key is an exact double, which means the dots of a row must share the very
            // same y.
            ++rows[-p.y];
        }
        std::vector<int> counts;
        for (const auto& [y, n] : rows) counts.push_back(n);
        EXPECT_EQ(c.rows, counts) << c.floors;
    }
}

TEST_F(BuildingDrawing, ExplodeGivesRoofHatchAndFlatOutlineOnTheLayer)
{
    // The layer has to exist before setLayer can find it by name.
    AddLayer(L"建筑");
    std::unique_ptr<DistBuilding> b(Building(0, 0, 10, 20));
    b->setLayer(L"建筑");
    std::vector<std::unique_ptr<AcDbEntity>> pieces = Explode(*b);
    ASSERT_EQ(2u, pieces.size());
    auto* roof = AcDbHatch::cast(pieces[0].get());
    ASSERT_NE(nullptr, roof);
    // The roof lies at 6 x 3 = 18, on top of the walls and below the parapet's upper edge.
    EXPECT_EQ(18, roof->elevation());
    auto* flat = AcDbPolyline::cast(pieces[1].get());
    ASSERT_NE(nullptr, flat);
    EXPECT_EQ(0, flat->elevation());
    EXPECT_EQ(0, flat->thickness());
    for (const auto& piece : pieces) {
        ACHAR* name = piece->layer();
        EXPECT_STREQ(L"建筑", name);
        // layer() returns a copy that the caller must release.
        acutDelString(name);
    }
    // A text label, in the suite's text style.
    b->setShowLayer(1);
    pieces = Explode(*b);
    // The label comes last among the pieces, after the roof and the outline.
    auto* text = AcDbText::cast(pieces.back().get());
    ASSERT_NE(nullptr, text);
    ACHAR* label = text->textString();
    EXPECT_STREQ(L"6F", label);
    acutDelString(label);
}

TEST_F(BuildingDrawing, AnOpenOutlineMakesTheSameBuildingAsTheClosedOne)
{
    std::unique_ptr<AcDbPolyline> open(Rectangle(0, 0, 40, 30));
    open->setClosed(Adesk::kFalse);
    DistBuilding b;
    ASSERT_EQ(Acad::eOk, b.set(open.get()));
    std::unique_ptr<DistBuilding> closed(Building(0, 0, 40, 30));
    // The label sits 10 in from both upper right edges: 40 - 10 = 30 and 30 - 10 = 20. The missing
    // closing edge must not change that.
    EXPECT_TRUE(b.labelPoint().isEqualTo(AcGePoint3d(30, 20, 0))) << b.labelPoint().x << "," << b.labelPoint().y;
    for (DistBuilding* each : {&b, closed.get()}) {
        each->setShowShadow(1);
        each->setShowLayer(1);
    }
    const std::vector<std::unique_ptr<AcDbEntity>> pieces = Explode(b), expected = Explode(*closed);
    ASSERT_EQ(expected.size(), pieces.size());
    // Four shadows, the roof hatch, the flat outline and the label.
    EXPECT_EQ(7u, pieces.size());
    // Pieces are compared by class and position, so the order of the explode counts too.
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(expected[i]->isA(), pieces[i]->isA()) << i;
}

TEST_F(BuildingDrawing, AShortOutlineDrawsOnlyItsShadows)
{
    // Two vertices: the shadows of its two edges, nothing else.
    auto* two = new AcDbPolyline();
    two->addVertexAt(0, AcGePoint2d(0, 0));
    two->addVertexAt(1, AcGePoint2d(10, 0));
    DistBuilding b;
    b.set(two);
    // The building works on a copy of the outline, so the original can go before the explode.
    delete two;
    b.setShowShadow(1);
    std::vector<std::unique_ptr<AcDbEntity>> pieces = Explode(b);
    // Two vertices count as two edges, there and back, although the outline is not closed.
    ASSERT_EQ(2u, pieces.size());
    for (const auto& piece : pieces) EXPECT_NE(nullptr, AcDbHatch::cast(piece.get()));
}

}  // namespace
