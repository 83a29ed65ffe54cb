// The extruded solid: its faces, extents, transform, explode, the drawing file, DXF as faces, deep clone.
#include "db/AcDb3dSolid.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/WinPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A 10 by 4 rectangle with a half-circle bulge on its right side, at elevation 2.
std::unique_ptr<AcDbRegion> RoundedRegion()
{
    // The caller owns this region, which is in no database. Its plane has +z as normal and lies at
    // height 2, so a solid extruded from it starts at z = 2, not at 0.
    auto region = std::make_unique<AcDbRegion>();
    AcDbRegion::Loop loop;
    loop.vertices = {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 4), AcGePoint2d(0, 4)};
    // Entry i bends the edge from vertex i to the next one. A bulge is the tangent of a quarter of
    // the sweep, so 1.0 on the edge (10,0) to (10,4) is a half circle, of radius 2 because the
    // chord is 4. A positive value turns counterclockwise, which on an upward edge swells to the
    // right.
    loop.bulges = {0.0, 1.0, 0.0, 0.0};
    region->setPlane(AcGeVector3d::kZAxis, 2.0);
    region->setLoops({loop});
    return region;
}

using Solid3d = DbFixture;

TEST_F(Solid3d, ExtrudedRegionHasCapsSidesAndExtents)
{
    auto region = RoundedRegion();
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(region.get(), 3.0), Acad::eOk);
    EXPECT_FALSE(solid.isNull());
    AcDbExtents ext;
    ASSERT_EQ(solid.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(ext.maxPoint().x, 12, 1e-9);  // the half circle of radius 2 beyond x = 10
    EXPECT_NEAR(ext.minPoint().z, 2, 1e-9);
    // The plane's height 2 plus the extrusion height 3.
    EXPECT_NEAR(ext.maxPoint().z, 5, 1e-9);
    // Side faces: 3 straight edges and the arc in 18 chords; caps: triangles of the polygon, top and bottom.
    int sides = 0, caps = 0;
    // Each face has four corners. A triangle repeats its third corner as the fourth, and that is
    // how caps are told from the four-cornered sides.
    for (const AcDb3dSolid::Face& f : solid.faces()) (f.corners[2].isEqualTo(f.corners[3]) ? caps : sides)++;
    EXPECT_EQ(sides, 21);
    // A polygon with n corners splits into n - 2 triangles, so 21 corners give 19 per cap and 38
    // in all.
    EXPECT_EQ(caps, 2 * (21 - 2));
    // Inner edges of the caps are hidden: what is drawn is each boundary edge once per cap.
    int visibleCapEdges = 0;
    // Bits 1, 2 and 8 stand for the edges that have length in a triangle. Bit 4 belongs to the
    // edge between the two equal corners and is left out. Each cap has 19 * 3 = 57 triangle edges:
    // 21 on the boundary and 18 diagonals, each met twice and hidden both times.
    for (const AcDb3dSolid::Face& f : solid.faces())
        if (f.corners[2].isEqualTo(f.corners[3]))
            for (int bit : {1, 2, 8}) visibleCapEdges += (f.hidden & bit) ? 0 : 1;
    EXPECT_EQ(visibleCapEdges, 2 * 21);
}

TEST_F(Solid3d, RefusesWhatItCannotExtrude)
{
    auto region = RoundedRegion();
    AcDb3dSolid solid;
    EXPECT_EQ(solid.extrude(nullptr, 1.0), Acad::eInvalidInput);
    EXPECT_EQ(solid.extrude(region.get(), 0.0), Acad::eInvalidInput);
    // A non-zero third argument, the taper angle, has a status of its own, so a caller can tell a
    // valid request that is not supported from bad input.
    EXPECT_EQ(solid.extrude(region.get(), 1.0, 0.1), Acad::eNotApplicable);
    AcDbRegion empty;
    EXPECT_EQ(solid.extrude(&empty, 1.0), Acad::eInvalidInput);
    // None of the refused calls may leave faces behind. The solid is still null, and a null solid
    // has no extents to report.
    EXPECT_TRUE(solid.isNull());
    AcDbExtents ext;
    EXPECT_EQ(solid.getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST_F(Solid3d, TransformAndExplode)
{
    auto region = RoundedRegion();
    AcDb3dSolid solid;
    // A negative height extrudes against the normal: from z = 2 down to 1. The translation by 10
    // then gives 11 to 12, and x starts at 100.
    ASSERT_EQ(solid.extrude(region.get(), -1.0), Acad::eOk);
    ASSERT_EQ(solid.transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 10))), Acad::eOk);
    AcDbExtents ext;
    solid.getGeomExtents(ext);
    EXPECT_NEAR(ext.minPoint().x, 100, 1e-9);
    EXPECT_NEAR(ext.minPoint().z, 11, 1e-9);
    EXPECT_NEAR(ext.maxPoint().z, 12, 1e-9);
    solid.setColorIndex(3);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(solid.explode(pieces), Acad::eOk);
    EXPECT_EQ(pieces.length(), int(solid.faces().size()));
    // The pieces belong to no database, so the caller deletes them. Each must be a face and carry
    // the solid's colour.
    for (void* p : pieces) {
        auto* face = AcDbFace::cast(static_cast<AcDbEntity*>(p));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->colorIndex(), 3);
        delete face;
    }
}

TEST_F(Solid3d, DrawingFileKeepsTheFacesAndDxfHasThemAsFaces)
{
    auto region = RoundedRegion();
    auto* solid = new AcDb3dSolid();
    ASSERT_EQ(solid->extrude(region.get(), 3.0), Acad::eOk);
    // Counted before the solid goes into the database. After the reopening the test looks the
    // solid up again through the space and no longer uses this pointer.
    const size_t faces = solid->faces().size();
    addToModelSpace(solid);
    saveAndReopen();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
    auto* back = AcDb3dSolid::cast(ent);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->faces().size(), faces);
    // Closed from the inside out: the entity, then the iterator that walks the record, then the
    // record.
    ent->close();
    delete it;
    space->close();

    // The database wants a Windows path, while the stream below opens the same file by its host
    // path.
    const std::string dxf = testFile("solid.dxf").string();
    ASSERT_EQ(db()->dxfOut(hostsys::windowsPath(dxf).c_str()), Acad::eOk);
    std::ifstream in(dxf);
    std::stringstream text;
    text << in.rdbuf();
    size_t count = 0;
    // The line breaks on both sides make this match only a whole line, the entity's type, and not
    // a longer name that contains it.
    for (size_t at = text.str().find("\n3DFACE\n"); at != std::string::npos; at = text.str().find("\n3DFACE\n", at + 1))
        ++count;
    EXPECT_EQ(count, faces);
    EXPECT_EQ(text.str().find("3DSOLID"), std::string::npos);

    // Read back, the solid is its faces.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.dxfIn(hostsys::windowsPath(dxf).c_str()), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, read.currentSpaceId(), AcDb::kForRead), Acad::eOk);
    // The iterator variable is used a second time; the first iterator was deleted above.
    model->newIterator(it);
    size_t readFaces = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        it->getEntity(e, AcDb::kForRead);
        readFaces += AcDbFace::cast(e) ? 1 : 0;
        e->close();
    }
    delete it;
    model->close();
    EXPECT_EQ(readFaces, faces);
}

TEST_F(Solid3d, DeepCloneIntoABlock)
{
    auto region = RoundedRegion();
    auto* solid = new AcDb3dSolid();
    ASSERT_EQ(solid->extrude(region.get(), 3.0), Acad::eOk);
    AcDbObjectId id = addToModelSpace(solid);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"ROOF");
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    // The record and the table are closed before cloning, because the clone has to open the new
    // block itself in order to append to it.
    block->close();
    table->close();
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping mapping;
    ASSERT_EQ(db()->deepCloneObjects(ids, blockId, mapping), Acad::eOk);
    // Only the key matters here: compute looks up the original's id and fills in the id of its
    // clone.
    AcDbIdPair pair(id, AcDbObjectId::kNull, false);
    ASSERT_TRUE(mapping.compute(pair));
    AcDbObjectPointer<AcDb3dSolid> clone(pair.value(), AcDb::kForRead);
    ASSERT_EQ(clone.openStatus(), Acad::eOk);
    EXPECT_EQ(clone->faces().size(), AcDbObjectPointer<AcDb3dSolid>(id, AcDb::kForRead)->faces().size());
}

}  // namespace
