/*
 * Calls the entity functions on a working drawing and then reads the result back, mostly by
 * reopening the entity by id. The reopening is a check in itself, since it fails if the function
 * left the object open in a conflicting mode. Measuring functions are tested on shapes whose size
 * can be worked out by hand, and often serve to check the drawing functions as well. The marker
 * test has no entity to open and reads the host's list of temporary vectors instead.
 */
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedDisplay.h"

namespace {

class EntityOps : public BaseSession {};

std::vector<AcGePoint2d> Vertices(AcDbObjectId id)
{
    std::vector<AcGePoint2d> points;
    AcDbPolyline* pLine = nullptr;
    EXPECT_EQ(acdbOpenObject(pLine, id, AcDb::kForRead), Acad::eOk);
    // EXPECT carries on after a failed open, so the pointer is tested again; the result is then an
    // empty list.
    for (unsigned int i = 0; pLine && i < pLine->numVerts(); ++i) {
        AcGePoint2d pt;
        pLine->getPointAt(i, pt);
        points.push_back(pt);
    }
    if (pLine) pLine->close();
    return points;
}

TEST_F(EntityOps, AddEntToDbClosesTheEntityOrLeavesItWithTheCaller)
{
    AcDbLine* pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    ASSERT_EQ(AddEntToDb(pLine, id), 1);
    AcDbEntity* pEnt = nullptr;
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForWrite), Acad::eOk) << "the new entity was left open";
    // No owner was given, so the line went to the current space, here model space.
    EXPECT_EQ(pEnt->ownerId(), acdbHostApplicationServices()->workingDatabase()->modelSpaceId());
    pEnt->close();

    AcDbLine* pOrphan = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId none;
    // The id of the first line is passed as owner, which cannot be opened as a block table record.
    EXPECT_EQ(AddEntToDb(pOrphan, none, id), 0) << "a line is no block table record";
    // A null object id shows that the line never joined the database, so deleting it here is
    // right.
    EXPECT_TRUE(pOrphan->objectId().isNull());
    delete pOrphan;
}

TEST_F(EntityOps, DrawRectStartsLowerLeftCounterClockwiseWhateverTheCornerOrder)
{
    // The third pair gives the upper left and lower right corners, so neither point is the
    // expected first vertex. All three describe a 4 by 3 rectangle of area 12.
    const AcGePoint3d pairs[][2] = {{{0, 0, 0}, {4, 3, 0}}, {{4, 3, 0}, {0, 0, 0}}, {{0, 3, 0}, {4, 0, 0}}};
    for (const auto& corners : pairs) {
        AcDbObjectId id = DrawRect(corners[0], corners[1]);
        std::vector<AcGePoint2d> v = Vertices(id);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0], AcGePoint2d(0, 0));
        EXPECT_EQ(v[1], AcGePoint2d(4, 0));
        EXPECT_EQ(v[2], AcGePoint2d(4, 3));
        EXPECT_EQ(v[3], AcGePoint2d(0, 3));
        double area = 0;
        EXPECT_EQ(GetCurveArea(id, area), 1);
        EXPECT_DOUBLE_EQ(area, 12);
    }
}

TEST_F(EntityOps, DrawPolylineWithBulgeOneIsAHalfCircle)
{
    AcGePoint2dArray points;
    points.append(AcGePoint2d(0, 0));
    points.append(AcGePoint2d(2, 0));
    AcGeDoubleArray bulges;
    bulges.append(1.0);
    // The last bulge shapes nothing on an open polyline, but the shorter list sets the vertex
    // count, so without it there would be a single vertex.
    bulges.append(0.0);
    AcDbObjectId id;
    DrawPolyline(points, bulges, id);
    double length = 0;
    ASSERT_EQ(GetCurveLength(id, length), 1);
    // The chord is 2 long, so the half circle has radius 1 and length pi.
    EXPECT_NEAR(length, std::atan(1.0) * 4, 1e-9);
}

TEST_F(EntityOps, PointerFormPutsTheNewVerticesInFront)
{
    AcDbPolyline* pLine = new AcDbPolyline();
    pLine->addVertexAt(0, AcGePoint2d(9, 9));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 5));
    points.append(AcGePoint3d(2, 2, 5));
    AcGeDoubleArray bulges;
    bulges.append(0);
    bulges.append(0);
    // The polyline is not null, so it is filled in place: the new points take indexes 0 and 1, and
    // (9,9) moves from 0 to 2. It never joins the database, so the test deletes it.
    DrawPolyline(points, bulges, pLine);
    ASSERT_EQ(pLine->numVerts(), 3u);
    AcGePoint2d last;
    pLine->getPointAt(2, last);
    EXPECT_EQ(last, AcGePoint2d(9, 9));
    delete pLine;
}

TEST_F(EntityOps, AreaOfAnOuterBoundaryLessItsHoles)
{
    AcDbObjectIdArray ids;
    ids.append(DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)));
    ids.append(DrawRect(AcGePoint3d(1, 1, 0), AcGePoint3d(6, 3, 0)));
    // A line in the list encloses nothing and must not alter the sum, which is 100 - 5 * 2 - 5 * 1
    // = 85.
    ids.append(AddLine(0, 0, 1, 1));
    ids.append(DrawRect(AcGePoint3d(1, 5, 0), AcGePoint3d(6, 6, 0)));
    double area = -1;
    EXPECT_EQ(GetCurveArea(ids, area), 1);
    EXPECT_DOUBLE_EQ(area, 85);
    // An empty list also answers 1 and sets the area to 0, replacing the 85 from before.
    EXPECT_EQ(GetCurveArea(AcDbObjectIdArray(), area), 1);
    EXPECT_EQ(area, 0);
}

TEST_F(EntityOps, PropertiesErasingAndExtents)
{
    AcDbObjectId id = AddLine(0, 0, 10, 5);
    // 256 is the index for ByLayer.
    ChangeEntColor(id, 256);
    AcDbEntity* pEnt = nullptr;
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pEnt->color().isByLayer());
    pEnt->close();

    AcGePoint3d first, second;
    EXPECT_EQ(GetEntExt(id, first, second), 1);
    // The maximum corner is handed back first, so it is the line's end and not its start.
    EXPECT_EQ(first, AcGePoint3d(10, 5, 0));
    EXPECT_EQ(second, AcGePoint3d(0, 0, 0));

    EXPECT_EQ(ScaleEnt(AcGePoint3d(0, 0, 0), id, 2), 1);
    AcDbObjectIdArray ids;
    ids.append(id);
    // Scaling by 2 about the origin took the end to (20,10,0); the move then gives (21,11,0), and
    // the start goes from (0,0,0) to (1,1,0).
    MoveEntity(ids, AcGeVector3d(1, 1, 0));
    GetEntExt(id, first, second);
    EXPECT_EQ(first, AcGePoint3d(21, 11, 0));
    EXPECT_EQ(second, AcGePoint3d(1, 1, 0));
    // (11,6) is the midpoint of the line from (1,1) to (21,11); the next point lies one unit above
    // it.
    EXPECT_EQ(ptOnIntity(id, AcGePoint3d(11, 6, 0)), 1);
    EXPECT_EQ(ptOnIntity(id, AcGePoint3d(11, 7, 0)), 0);

    // The scale 5 is passed in both calls, but may take effect only with the linetype that exists.
    ChangeLineType(id, _T("NO_SUCH_TYPE"), 5);
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pEnt->linetypeScale(), 1.0) << "an unknown linetype leaves the entity unchanged";
    pEnt->close();
    ChangeLineType(id, _T("Continuous"), 5);
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pEnt->linetypeScale(), 5.0);
    pEnt->close();

    ChangeEntLayer(id, _T("NO_SUCH_LAYER"));
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    // The unknown layer name is refused, so the line stays on the layer it was made on.
    EXPECT_EQ(pEnt->layerId(), acdbHostApplicationServices()->workingDatabase()->layerZero());
    pEnt->close();

    EXPECT_EQ(DeleteEnt(id), 1);
    EXPECT_EQ(DeleteEnt(id), 0) << "already erased";
    // An erased entity cannot be opened for reading either.
    EXPECT_EQ(GetEntExt(id, first, second), 0);
}

TEST_F(EntityOps, MakegroupOfNullIdsStillAddsAnEmptyGroup)
{
    AcDbDictionary* pGroups = nullptr;
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(pDb->getGroupDictionary(pGroups, AcDb::kForRead), Acad::eOk);
    Adesk::UInt32 before = pGroups->numEntries();
    // Closed before makegroup runs, because that opens the same dictionary for write.
    pGroups->close();

    AcDbObjectIdArray ids;
    ids.append(AcDbObjectId::kNull);
    // The list holds only a null id, which is skipped, so this group is empty. The second call
    // passes the same null id plus a line and gets one member.
    makegroup(ids);
    AcDbObjectId line = AddLine(0, 0, 1, 0);
    ids.append(line);
    makegroup(ids);

    ASSERT_EQ(pDb->getGroupDictionary(pGroups, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pGroups->numEntries(), before + 2);
    std::vector<Adesk::UInt32> sizes;
    // Collated order follows the order of entry, so the two new groups come last, whatever the
    // drawing held before.
    AcDbDictionaryIterator* pIter = pGroups->newIterator(AcRx::kDictCollated);
    for (; !pIter->done(); pIter->next()) {
        AcDbGroup* pGroup = nullptr;
        if (acdbOpenObject(pGroup, pIter->objectId(), AcDb::kForRead) == Acad::eOk) {
            sizes.push_back(pGroup->numEntities());
            pGroup->close();
        }
    }
    // The iterator belongs to the caller and has to be deleted.
    delete pIter;
    pGroups->close();
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[sizes.size() - 2], 0u);
    EXPECT_EQ(sizes.back(), 1u);
}

TEST_F(EntityOps, ANullOwnerInALayoutMeansItsPaperSpace)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // Turning tile mode off makes a layout current, so the current space is its paper space.
    ASSERT_EQ(pDb->setTilemode(false), Acad::eOk);
    AcDbObjectId id = AddLine(0, 0, 1, 0);
    AcDbEntity* pEnt = nullptr;
    ASSERT_EQ(acdbOpenObject(pEnt, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pEnt->ownerId(), pDb->paperSpaceId());
    pEnt->close();
    // Makes model space current again.
    pDb->setTilemode(true);
}

TEST_F(EntityOps, VertexMarkerIsATwentyPixelSquareWithACross)
{
    dist_vert_highlight(AcGePoint3d(5, 5, 0));
    const auto& vectors = hostTemporaryVectors();
    // Four arms of the cross come first, then the four sides.
    ASSERT_EQ(vectors.size(), 8u);
    POINT centre, corner;
    acedCoordFromWorldToPixel(1, AcGePoint3d(5, 5, 0), centre);
    acedCoordFromWorldToPixel(1, vectors[0].to, corner);
    EXPECT_NEAR(corner.x - centre.x, 10, 1);
    // Pixel y grows downwards, so a corner above the centre has the smaller y and the operands are
    // swapped. The tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(centre.y - corner.y, 10, 1);
    for (const HostTempVector& v : vectors) {
        EXPECT_EQ(v.color, 7);
        EXPECT_EQ(v.highlight, 1);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vectors[i].from, AcGePoint3d(5, 5, 0));
        // Side i has to start where arm i ends, which ties the square to the cross.
        EXPECT_EQ(vectors[4 + i].from, vectors[i].to);
    }
}

}  // namespace
