// Solids kept as vertical prisms: subtraction consumes the tool, the volume comes slab by slab (tools inside,
// across the boundary, overlapping, in another frame), refused operations, transforms and the drawing file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "db/AcDb3dSolid.h"
#include "db/AcDbOpen.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeMatrix3d.h"
#include "testsupport/DbFixture.h"

namespace {

// The box [x0, x1] × [y0, y1] × [z0, z0 + h].
std::unique_ptr<AcDb3dSolid> Box(double x0, double y0, double x1, double y1, double z0, double h)
{
    AcDbRegion region;
    AcDbRegion::Loop loop;
    // Counterclockwise seen from above, with one zero bulge per side below, so all four sides are
    // straight.
    loop.vertices = {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
    loop.bulges = {0.0, 0.0, 0.0, 0.0};
    region.setPlane(AcGeVector3d::kZAxis, z0);
    region.setLoops({loop});
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(Acad::eOk, solid->extrude(&region, h));
    return solid;
}

double Volume(const AcDb3dSolid& solid)
{
    // No real volume is negative, so a call that fails without setting v cannot pass for a result.
    double v = -1;
    AcDbExtents ext;
    EXPECT_EQ(Acad::eOk, solid.getMassProp(v, ext));
    return v;
}

// The volume the faces enclose, positive where they point out.
double SignedVolumeOfFaces(const AcDb3dSolid& solid)
{
    // Splits each four-cornered face into two triangles fanned from corner 0 and adds the signed
    // tetrahedron each forms with the origin, a sixth of the triple product. A triangle with a
    // repeated corner adds 0. Faces pointing inwards count negative, which makes the sum a test of
    // orientation.
    double v = 0;
    for (const AcDb3dSolid::Face& f : solid.faces())
        for (int k = 1; k < 3; ++k)
            v += f.corners[0].asVector().dotProduct(f.corners[k].asVector().crossProduct(f.corners[k + 1].asVector())) /
                 6;
    return v;
}

using SolidPrisms = DbFixture;

}  // namespace

// Removed is the part of the tool within the body, not the tool's own volume. Through the roof,
// the tool spans z 8 to 11 but the body ends at 9, so 2 * 2 * 1 = 4 goes; across the wall, only
// half of the 0.4 depth counts.
TEST_F(SolidPrisms, SubtractionConsumesTheToolAndTheVolumeCountsWhatWasInside)
{
    struct Case {
        const char* what;
        double x0, y0, x1, y1, z0, h;
        double removed;
    } cases[] = {
        {"inside", 2, 1, 4, 1.4, 1, 1.5, 2 * 0.4 * 1.5},
        {"across the wall", 2, -0.2, 4, 0.2, 1, 1.5, 2 * 0.2 * 1.5},
        {"through the roof", 2, 2, 4, 4, 8, 3, 2 * 2 * 1},
        {"outside", 30, 30, 32, 32, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh body per case, since the subtraction changes it.
        auto body = Box(0, 0, 10, 20, 0, 9);
        EXPECT_NEAR(1800, Volume(*body), 1e-9);
        auto tool = Box(c.x0, c.y0, c.x1, c.y1, c.z0, c.h);
        ASSERT_EQ(Acad::eOk, body->booleanOper(AcDb::kBoolSubtract, tool.get()));
        // Holds for the outside case too: a tool that removes nothing is still consumed.
        EXPECT_TRUE(tool->isNull());
        EXPECT_TRUE(tool->prisms().empty());
        EXPECT_NEAR(1800 - c.removed, Volume(*body), 1e-9);
    }
}

TEST_F(SolidPrisms, AnOpeningsFacesFaceIntoTheVoidWithTheirEdgesKept)
{
    auto body = Box(0, 0, 10, 20, 0, 9);
    auto tool = Box(2, 1, 4, 1.4, 1, 1.5);
    // Copied before the subtraction, which empties the tool.
    const std::vector<AcDb3dSolid::Face> toolFaces = tool->faces();
    ASSERT_EQ(Acad::eOk, body->booleanOper(AcDb::kBoolSubtract, tool.get()));
    // The opening takes 1.2 away only if its faces are turned round; left as they were in the
    // tool, they would add it and give 1801.2.
    EXPECT_NEAR(1800 - 2 * 0.4 * 1.5, SignedVolumeOfFaces(*body), 1e-9);
    // Each turned face keeps its visible edges: the same corner pairs, the other way round.
    const std::vector<AcDb3dSolid::Face>& faces = body->faces();
    ASSERT_LE(toolFaces.size(), faces.size());
    // The comparison relies on the tool's faces standing last in the body's list, in their old
    // order.
    const size_t first = faces.size() - toolFaces.size();
    // Collects directed edges in a set, so the corner a face starts from does not matter. Bit i of
    // hidden belongs to the edge from corner i to the next, and edges of no length are left out.
    // Coordinates are compared exactly, so the corners must be carried over unchanged.
    auto visible = [](const AcDb3dSolid::Face& f, bool reversed) {
        std::set<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>> edges;
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d a = f.corners[i], b = f.corners[(i + 1) % 4];
            if ((f.hidden & (1 << i)) || a.isEqualTo(b)) continue;
            const auto ta = std::make_tuple(a.x, a.y, a.z), tb = std::make_tuple(b.x, b.y, b.z);
            edges.insert(reversed ? std::make_pair(tb, ta) : std::make_pair(ta, tb));
        }
        return edges;
    };
    for (size_t i = 0; i < toolFaces.size(); ++i)
        EXPECT_EQ(visible(toolFaces[i], true), visible(faces[first + i], false)) << i;
}

TEST_F(SolidPrisms, OverlappingToolsCountOnceAndRefusedOperationsChangeNothing)
{
    auto body = Box(0, 0, 10, 20, 0, 9);
    // Each tool has volume 8, and they share x 2 to 3, y 2 to 3 and z 1 to 2. The expected rest is
    // 1785; counting the shared cube twice would give 1784.
    auto a = Box(1, 1, 3, 3, 0, 2), b = Box(2, 2, 4, 4, 1, 2);
    ASSERT_EQ(Acad::eOk, body->booleanOper(AcDb::kBoolSubtract, a.get()));
    ASSERT_EQ(Acad::eOk, body->booleanOper(AcDb::kBoolSubtract, b.get()));
    EXPECT_NEAR(1800 - 8 - 8 + 1, Volume(*body), 1e-9);  // the two overlap in a unit cube

    auto other = Box(5, 5, 6, 6, 0, 1);
    EXPECT_EQ(Acad::eNotApplicable, body->booleanOper(AcDb::kBoolUnite, other.get()));
    // The body already carries two cuts, so it is refused as a tool although it is a valid target.
    EXPECT_EQ(Acad::eNotApplicable, other->booleanOper(AcDb::kBoolSubtract, body.get())) << "a cut tool";
    EXPECT_EQ(Acad::eInvalidInput, body->booleanOper(AcDb::kBoolSubtract, body.get()));
    EXPECT_EQ(Acad::eInvalidInput, body->booleanOper(AcDb::kBoolSubtract, nullptr));
    AcDb3dSolid empty;
    EXPECT_EQ(Acad::eNotApplicable, body->booleanOper(AcDb::kBoolSubtract, &empty));
    // Both refusals that involved this box must leave it whole, neither consumed nor cut.
    EXPECT_FALSE(other->isNull());
    EXPECT_NEAR(1, Volume(*other), 1e-12);
    double v = 0;
    AcDbExtents ext;
    EXPECT_NE(Acad::eOk, empty.getMassProp(v, ext));
}

TEST_F(SolidPrisms, TransformsCarryTheFrameAndTheDrawingFileKeepsThePrisms)
{
    auto body = Box(0, 0, 10, 20, 0, 9);
    // Tilted and scaled by 2, then cut by a tool in the same frame and one cut in world axes (refused).
    const AcGeMatrix3d tilt = AcGeMatrix3d::rotation(0.3, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin) *
                              AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin);
    // The scaling acts first, then the rotation. Only the scaling changes the volume, by 2 cubed,
    // hence the factor 8 here and for the 2 * 2 * 1 tool below.
    ASSERT_EQ(Acad::eOk, body->transformBy(tilt));
    EXPECT_NEAR(1800 * 8, Volume(*body), 1e-6);
    auto tool = Box(1, 1, 3, 3, 1, 1);
    tool->transformBy(tilt);
    ASSERT_EQ(Acad::eOk, body->booleanOper(AcDb::kBoolSubtract, tool.get()));
    EXPECT_NEAR((1800 - 4) * 8, Volume(*body), 1e-6);
    auto world = Box(1, 1, 3, 3, 1, 1);
    EXPECT_EQ(Acad::eNotApplicable, body->booleanOper(AcDb::kBoolSubtract, world.get()));
    // A tool turned and moved in plan goes into the body's frame.
    auto plain = Box(0, 0, 10, 20, 0, 9);
    // Centred on the origin so that it turns about its own axis before being moved to (5, 5). Its
    // corners stay within 1.5 of that point, well inside the body, so the whole volume of 4 is
    // removed.
    auto turned = Box(-1, -1, 1, 1, 2, 1);
    turned->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0)) *
                        AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    ASSERT_EQ(Acad::eOk, plain->booleanOper(AcDb::kBoolSubtract, turned.get()));
    EXPECT_NEAR(1800 - 4, Volume(*plain), 1e-9);

    // The drawing takes over the solid here. The handle is kept because it still finds the object
    // after reopening, when the old pointer is of no use.
    const AcDbHandle handle = addToModelSpace(body.release()).handle();
    saveAndReopen();
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    AcDbObjectPointer<AcDb3dSolid> back(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, back.openStatus());
    // One prism for the body and one for its single accepted cut; the refused one must not have
    // left a trace.
    EXPECT_EQ(2u, back->prisms().size());
    EXPECT_NEAR((1800 - 4) * 8, Volume(*back.object()), 1e-6);
}

TEST_F(SolidPrisms, SolidsNotKeptAsPrismsGetTheVolumeTheirFacesEnclose)
{
    AcDbRegion region;
    AcDbRegion::Loop loop;
    loop.vertices = {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3), AcGePoint2d(0, 3)};
    loop.bulges = {0.0, 0.0, 0.0, 0.0};
    // With a horizontal normal the extrusion runs sideways, so the result is no vertical prism and
    // the list stays empty. The volume, 4 * 3 * 2 = 24, then has to come from the faces.
    region.setPlane(AcGeVector3d::kXAxis, 1.0);  // a wall standing in the plane x = 1
    region.setLoops({loop});
    AcDb3dSolid solid;
    ASSERT_EQ(Acad::eOk, solid.extrude(&region, 2));
    EXPECT_TRUE(solid.prisms().empty());
    EXPECT_NEAR(24, Volume(solid), 1e-9);
    auto tool = Box(0, 0, 1, 1, 0, 1);
    // The tool is a valid prism, so the refusal comes from the target, which has none to cut.
    EXPECT_EQ(Acad::eNotApplicable, solid.booleanOper(AcDb::kBoolSubtract, tool.get()));
}
