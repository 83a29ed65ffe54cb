// Blocks along a road's carriageway edges: vertex lists offset sideways, rows at a spacing, scale from the
// block's width, and the refusals of a spacing of zero or less and of a block without width.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/testing/DrawingQueries.h"
#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "streetnet/entities/RoadBlocks.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "testsupport/DbFixture.h"
#include "ge/AcGeConstants.h"

namespace {

struct Placed {
    AcGePoint3d at;
    double scale, rotation;
};

// The block references of model space.
std::vector<Placed> References()
{
    std::vector<Placed> refs;
    for (AcDbObjectId id : basetest::IdsOf<AcDbBlockReference>()) {
        AcDbObjectPointer<AcDbBlockReference> pRef(id, AcDb::kForRead);
        if (pRef.openStatus() == Acad::eOk)
            refs.push_back({pRef->position(), pRef->scaleFactors().sx, pRef->rotation()});
    }
    return refs;
}

void Draw(AcDbObjectId roadId)
{
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForRead);
    AcGiRecorder rec;
    rec.drawTop(road.object());
}

}  // namespace

TEST_F(RoadSession, TreesEverySpacingBesideBothCarriagewayEdges)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId tree = AddBlock(db, L"TREE", {new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0))});
    const AcDbObjectId flat = AddBlock(db, L"FLAT", {new AcDbLine(AcGePoint3d(0, -2, 0), AcGePoint3d(0, 2, 0))});
    const AcDbObjectId road = Append(MakeRoad({{0, 0}, {100, 0}}));
    Draw(road);
    // Refused before any walk: a spacing of zero or less, a block without width.
    EXPECT_EQ(PlaceBlocksAlongRoad(road, tree, 0.0, 2.0, 6.0, 0.3), 0);
    EXPECT_EQ(PlaceBlocksAlongRoad(road, tree, -8.0, 2.0, 6.0, 0.3), 0);
    EXPECT_EQ(PlaceBlocksAlongRoad(road, flat, 8.0, 2.0, 6.0, 0.3), 0);
    EXPECT_EQ(PlaceBlocksAlongRoad(road, AcDbObjectId(), 8.0, 2.0, 6.0, 0.3), 0);
    EXPECT_TRUE(References().empty());
    // The kerbs of a default road lie 7 off the centre line; the rows 2 further out.
    EXPECT_EQ(PlaceBlocksAlongRoad(road, tree, 8.0, 2.0, 6.0, 0.3), 1);
    const std::vector<Placed> refs = References();
    ASSERT_EQ(refs.size(), 26u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_LT(refs[i].at.distanceTo(AcGePoint3d(8.0 * i, 9, 0)), 1e-9) << i;
        EXPECT_LT(refs[13 + i].at.distanceTo(AcGePoint3d(8.0 * i, -9, 0)), 1e-9) << i;
    }
    for (const Placed& p : refs) {
        EXPECT_DOUBLE_EQ(p.scale, 1.5);
        EXPECT_DOUBLE_EQ(p.rotation, 0.3);
    }
    // The two row lines are gone again: only the road and the references are left.
    EXPECT_EQ(ModelRoads().length(), 1);
}

TEST_F(RoadSession, VertexListsOffsetSideways)
{
    // An arc of radius 10 about the origin, a quarter turn counter-clockwise: to its left is its inside.
    const double b = std::tan(AcGe::kPi / 8);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(0, 10, 0));
    bulges.append(b);
    bulges.append(0.0);
    OffsetVertexList(points, bulges, 1, 2.0);
    ASSERT_EQ(points.length(), 2);
    EXPECT_LT(points[0].distanceTo(AcGePoint3d(8, 0, 0)), 1e-9);
    EXPECT_LT(points[1].distanceTo(AcGePoint3d(0, 8, 0)), 1e-9);
    EXPECT_NEAR(bulges[0], b, 1e-9);
    // A corner of two straight segments: only the next segment's offset start stays at the inner vertex.
    AcGePoint3dArray corner;
    AcGeDoubleArray flat;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)}) {
        corner.append(p);
        flat.append(0.0);
    }
    OffsetVertexList(corner, flat, 0, 1.0);
    ASSERT_EQ(corner.length(), 3);
    EXPECT_LT(corner[0].distanceTo(AcGePoint3d(0, -1, 0)), 1e-9);
    EXPECT_LT(corner[1].distanceTo(AcGePoint3d(11, 0, 0)), 1e-9);
    EXPECT_LT(corner[2].distanceTo(AcGePoint3d(11, 10, 0)), 1e-9);
    // A single point stays as it is.
    AcGePoint3dArray one;
    AcGeDoubleArray oneBulge;
    one.append(AcGePoint3d(1, 2, 0));
    oneBulge.append(0.0);
    OffsetVertexList(one, oneBulge, 1, 5.0);
    EXPECT_TRUE(one[0].isEqualTo(AcGePoint3d(1, 2, 0)));
}
