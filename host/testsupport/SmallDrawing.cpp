/*
 * Builds a fixed drawing through two local helpers: addLayer makes a layer record, and append
 * hands an entity to a space and closes it. Layers come before the entities that name them, and
 * the TREE block before its reference, since each later step uses the id of an earlier one. The
 * ids are gathered in a SmallDrawing, which the fixture keeps for its tests.
 */
#include "testsupport/SmallDrawing.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

namespace {

// Adds without looking the name up, so it expects a name new to the table.
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, Adesk::UInt16 color)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(Acad::eOk, db->getLayerTable(table, AcDb::kForWrite));
    AcDbObjectId id;
    if (!table) return id;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcCmColor c;
    c.setColorIndex(color);
    layer->setColor(c);
    EXPECT_EQ(Acad::eOk, table->add(id, layer));
    layer->close();
    table->close();
    return id;
}

// Takes over the entity: it goes to the database, or is deleted when the space does not open.
// Without a layer the entity keeps the one the database defaults give it.
AcDbObjectId append(AcDbObjectId spaceId, AcDbEntity* ent, AcDbObjectId layer = AcDbObjectId::kNull)
{
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(space, spaceId, AcDb::kForWrite));
    if (!space) {
        delete ent;
        return id;
    }
    // The defaults also set the layer, so they must come before setLayer or they would undo it.
    ent->setDatabaseDefaults(spaceId.database());
    if (!layer.isNull()) ent->setLayer(layer);
    EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
    ent->close();
    space->close();
    return id;
}

}  // namespace

namespace suite {

SmallDrawing AddSmallDrawing(AcDbDatabase* db)
{
    SmallDrawing d;
    d.roadLayer = addLayer(db, L"道路", 1);
    d.parcelLayer = addLayer(db, L"地块", 3);
    const AcDbObjectId model = db->modelSpaceId();
    d.line = append(model, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), d.roadLayer);

    auto* outline = new AcDbPolyline();
    outline->addVertexAt(0, AcGePoint2d(0, 0));
    outline->addVertexAt(1, AcGePoint2d(100, 0));
    outline->addVertexAt(2, AcGePoint2d(100, 80));
    // The bulge belongs to the edge leaving this vertex, the closing one back to (0,0). A bulge of
    // 0.5 on a chord of 80 rises 0.5 * 40 = 20, so the arc reaches x = -20.
    outline->addVertexAt(3, AcGePoint2d(0, 80), 0.5);
    outline->setClosed(true);
    d.outline = append(model, outline, d.parcelLayer);
    d.text = append(model, new AcDbText(AcGePoint3d(20, 20, 0), L"地块A", AcDbObjectId::kNull, 3.0), d.parcelLayer);

    d.circle = append(model, new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10.0));
    d.arc = append(model, new AcDbArc(AcGePoint3d(50, 50, 0), 20.0, 0.0, AcGe::kPi / 2));

    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(Acad::eOk, db->getBlockTable(blocks, AcDb::kForWrite));
    if (blocks) {
        auto* tree = new AcDbBlockTableRecord();
        tree->setName(L"TREE");
        EXPECT_EQ(Acad::eOk, blocks->add(d.treeBlock, tree));
        // Closed before the append below, which opens this same record for write by its id.
        tree->close();
        blocks->close();
        append(d.treeBlock, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
        d.tree = append(model, new AcDbBlockReference(AcGePoint3d(30, 60, 0), d.treeBlock));
    }
    return d;
}

}  // namespace suite

void SmallDrawingFixture::SetUp()
{
    // The base must run first, as db() is null until it has made the database.
    DbFixture::SetUp();
    drawing = suite::AddSmallDrawing(db());
}
