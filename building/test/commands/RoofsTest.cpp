/*
 * Checks two roof commands and the geometry below them. BZWD puts a slab and a parapet on a
 * recorded building outline, and VOSLOPWD spans sloping faces from an outline to a ridge, with a
 * flat top when the ridge is closed. Outline() supplies walls 9 high, so the eaves are at z = 9
 * and heights above that belong to the roof. New entities are found by their place in the list for
 * their type, after those the test made itself. The last test calls the triangulation and the
 * nearest-point search directly, without a drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/test/BuildingSession.h"
#include "base/record/XDataRecords.h"
#include "base/settings/DistOptbook.h"
#include "building/commands/Roofs.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "sys/Utf8.h"

namespace {

class Roofs : public BuildingSession {
protected:
    // A 20 × 10 outline with its walls 9 high, 0.6 wide, carrying the building record when asked.
    static AcDbObjectId Outline(bool record, double x = 0)
    {
        const AcDbObjectId id = AddOutline(AcGePoint2dArray{{x, 0}, {x + 20, 0}, {x + 20, 10}, {x, 10}});
        {
            // Opened in a block of its own, so the outline is closed before the record is attached
            // and the command picks it.
            AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
            pl->setThickness(9);
            pl->setConstantWidth(0.6);
        }
        if (record) {
            // An empty record is enough, since these tests only need it to be present.
            CJzData data;
            data.SetTo(id);
        }
        return id;
    }
    // Counts the faces whose first corner is at height z; the other corners are not looked at. It
    // also expects colour 8 on every face, so each call checks the whole drawing.
    static int FacesTouching(double z)
    {
        int n = 0;
        for (const AcDbObjectId& id : EntitiesOf(L"3DFACE")) {
            AcDbObjectPointer<AcDbFace> face(id, AcDb::kForRead);
            AcGePoint3d p;
            face->getVertexAt(0, p);
            EXPECT_EQ(8, face->colorIndex());
            if (std::fabs(p.z - z) < 1e-9) ++n;
        }
        return n;
    }
};

TEST_F(Roofs, FlatRoofSlabAndParapetOnTheRoofLayer)
{
    const AcDbObjectId outline = Outline(true);
    const CString before = CurrentLayer();
    ASSERT_TRUE(RunAndSay({L"BZWD", Pick(outline), L"<dialog ok>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"0.600000"));
    const AcDbObjectIdArray solids = EntitiesOf(L"3DSOLID");
    ASSERT_EQ(1, solids.length());
    EXPECT_EQ(SiteLayer(L"三维屋顶"), LayerOf(solids[0]));
    const AcDbObjectIdArray lines = EntitiesOf(L"LWPOLYLINE");
    // The outline itself and the parapet, which was added later and so comes second.
    ASSERT_EQ(2, lines.length());
    AcDbObjectPointer<AcDbPolyline> parapet(lines[1], AcDb::kForRead);
    // The parapet starts at the top of the walls. Its 1.6 is the slab's 0.6 plus a height of 1
    // above it.
    EXPECT_DOUBLE_EQ(9, parapet->elevation());
    EXPECT_NEAR(1.6, parapet->thickness(), 1e-12);
    double width = 0;
    parapet->getConstantWidth(width);
    EXPECT_NEAR(0.2, width, 1e-12);
    EXPECT_EQ(SiteLayer(L"三维屋顶"), LayerOf(lines[1]));
    parapet.close();
    EXPECT_EQ(before, CurrentLayer());
}

TEST_F(Roofs, FlatRoofValuesAsTypedAndTheRecordRequired)
{
    const AcDbObjectId plain = Outline(false);
    // The script has no dialog line, because a building without a record is refused before the
    // dialog opens.
    ASSERT_TRUE(RunAndSay({L"BZWD", Pick(plain)}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"选择的不是建筑物"));
    EXPECT_EQ(0, EntitiesOf(L"3DSOLID").length());
    // "0.6m" reads as 0.6 and stays as typed for the next run; no parapet below 1e-6.
    const AcDbObjectId outline = Outline(true, 100);
    // The second outline is at x = 100, clear of the first, so the pick cannot meet both.
    ASSERT_TRUE(RunAndSay({L"BZWD", Pick(outline), L"<dialog set 289 0.6m>", L"<dialog set 2043 1e-7>",
                           L"<dialog set 2279 0>", L"<dialog ok>"}));
    EXPECT_EQ(1, EntitiesOf(L"3DSOLID").length());
    // Only the two outlines: the height of 1e-7 is too small for a parapet.
    EXPECT_EQ(2, EntitiesOf(L"LWPOLYLINE").length());
    ASSERT_TRUE(RunAndSay({L"BZWD", Pick(outline), L"<dialog set 2043 1>", L"<dialog ok>"}));
    const AcDbObjectIdArray lines = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(3, lines.length());
    AcDbObjectPointer<AcDbPolyline> parapet(lines[2], AcDb::kForRead);
    // 0.6 from the remembered "0.6m" plus the new height of 1.
    EXPECT_NEAR(1.6, parapet->thickness(), 1e-12);
}

TEST_F(Roofs, AFlatRoofValueThatIsNoFiniteNumberDrawsNothing)
{
    const AcDbObjectId outline = Outline(true);
    ASSERT_TRUE(RunAndSay({L"BZWD", Pick(outline), L"<dialog set 289 1e400>", L"<dialog ok>"}));
    // 1e400 overflows a double. The message repeats the text as typed, and neither slab nor
    // parapet is drawn.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"板厚\"1e400\"不是有效数值"));
    EXPECT_EQ(0, EntitiesOf(L"3DSOLID").length());
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Roofs, ARidgeLineGivesTwoTrapezoidsAndTwoTriangles)
{
    const AcDbObjectId outline = Outline(false);
    const AcDbObjectId ridge = AddLine(5, 5, 15, 5);
    ASSERT_TRUE(RunAndSay({L"VOSLOPWD", Pick(outline), L"", Pick(ridge), L"", L""}));
    // The offered ridge height is 2 above the walls: 9 + 2 = 11. The empty line after the ridge
    // selection accepts it.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"屋脊线高度<11.000>(m):"));
    const AcDbObjectIdArray faces = EntitiesOf(L"3DFACE");
    ASSERT_EQ(4, faces.length());
    EXPECT_EQ(4, EntitiesOf(L"POLYLINE").length());
    int triangles = 0;
    for (const AcDbObjectId& id : faces) {
        AcDbObjectPointer<AcDbFace> face(id, AcDb::kForRead);
        AcGePoint3d c1, c3, c4;
        face->getVertexAt(0, c1);
        face->getVertexAt(2, c3);
        face->getVertexAt(3, c4);
        EXPECT_DOUBLE_EQ(9, c1.z);
        EXPECT_DOUBLE_EQ(11, c3.z);
        // A face always has four corners, so a triangle shows as its last two falling together.
        // That happens at the two short sides, where the slope runs up to one end of the ridge.
        if (c3.distanceTo(c4) < 1e-9) ++triangles;
    }
    EXPECT_EQ(2, triangles);
    // The eave curve is gone: only the outline and the ridge remain of the plain entities.
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Roofs, AClosedRidgeGetsAFlatTop)
{
    const AcDbObjectId outline = Outline(false);
    const AcDbObjectId ridge = AddOutline(AcGePoint2dArray{{5, 3}, {15, 3}, {15, 7}, {5, 7}});
    ASSERT_TRUE(RunAndSay({L"VOSLOPWD", Pick(outline), L"", Pick(ridge), L"12", L"0.5"}));
    // Two triangles for the rectangular flat top and four sloping sides.
    EXPECT_EQ(2 + 4, EntitiesOf(L"3DFACE").length());
    // The top faces start at the ridge height 12 and the slopes at the eaves, 9. Together they
    // must account for all six faces.
    EXPECT_EQ(2 + 4, FacesTouching(12) + FacesTouching(9));
    EXPECT_EQ(2, FacesTouching(12));
    // Anything but Enter at the confirmation draws nothing.
    ASSERT_TRUE(RunAndSay({L"VOSLOPWD", Pick(outline), L"N"}));
    EXPECT_EQ(6, EntitiesOf(L"3DFACE").length());
}

TEST_F(Roofs, EarClippingOfAnLShape)
{
    const std::vector<AcGePoint3d> l{{0, 0, 0},   {20, 0, 0}, {20, 10, 0}, {10, 10, 0},
                                     {10, 20, 0}, {0, 20, 0}, {0, 0, 0}};
    std::vector<CSjx> triangles;
    TriangulateRoof(l, triangles);
    // The ring repeats its first point at the end, which does not count as a corner. Six corners
    // give 6 - 2 = 4 triangles.
    ASSERT_EQ(4u, triangles.size());
    double area = 0;
    for (const CSjx& t : triangles)
        area += std::fabs((t.p2.x - t.p1.x) * (t.p3.y - t.p1.y) - (t.p3.x - t.p1.x) * (t.p2.y - t.p1.y)) / 2;
    // 20 × 10 + 10 × 10 = 300. A triangle across the notch or an overlap would make the sum of
    // absolute areas larger.
    EXPECT_NEAR(300, area, 1e-9);
    // A rectangle: (P0, P1, P2), then (P0, P2, P3).
    triangles.clear();
    TriangulateRoof({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}}, triangles);
    ASSERT_EQ(2u, triangles.size());
    EXPECT_DOUBLE_EQ(10, triangles[0].p2.x);
    EXPECT_DOUBLE_EQ(0, triangles[1].p3.x);
    EXPECT_DOUBLE_EQ(5, triangles[1].p3.y);
    // The first of equally near points.
    AcGePoint3d nearest;
    // Both points are at distance 1, so a later point must be strictly nearer to replace the
    // first.
    NearestPoint(AcGePoint3d(0, 0, 0), {{1, 0, 0}, {0, 1, 0}}, nearest);
    EXPECT_DOUBLE_EQ(1, nearest.x);
}

}  // namespace
