// Copies: deep clone within a drawing, wblock out of it, insert of a block-library drawing.
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AcDbReactors.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "ge/AcGeMatrix3d.h"

namespace {

class Clone : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
    }
};

// Relies on newIterator starting at the beginning and skipping erased entities by default. The ids
// come in block order and stay usable after the block is closed on return.
AcDbObjectIdArray liveEntities(AcDbObjectId blockId)
{
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    AcDbObjectIdArray ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.append(id);
    }
    delete it;
    return ids;
}

// Counts the objects a database reports as appended while the reactor is attached.
class AppendCounter : public AcDbDatabaseReactor {
public:
    int appended = 0;
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { ++appended; }
};

TEST_F(Clone, DeepCloneTranslatesReferencesAmongTheCopies)
{
    // Xdata is accepted only under a registered application name, so this comes before setXData.
    regApp(L"类型");
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 0, 0), 1));
    auto* bEnt = new DbTestEntity(AcGePoint3d(2, 0, 0), 2);
    // The link between the two entities to be copied; in the copies it must lead from copy to
    // copy.
    bEnt->setLink(a);
    AcDbObjectId b = addToModelSpace(bEnt);
    AcDbObjectId outside = addToModelSpace(new DbTestEntity(AcGePoint3d(3, 0, 0), 3));
    {
        AcDbObjectPointer<DbTestEntity> e(a, AcDb::kForWrite);
        resbuf* xd = acutBuildList(1001, L"类型", 1070, short(5), 0);
        e->setXData(xd);
        // The entity keeps its own copy of the list, so this one is released here.
        acutRelRb(xd);
        e->createExtensionDictionary();
        AcDbObjectPointer<AcDbDictionary> ext(e->extensionDictionary(), AcDb::kForWrite);
        auto* rec = new DbTestObject();
        rec->setNumber(2.5);
        ext->setAt(L"REC", rec);
        rec->close();
    }
    {
        AcDbObjectPointer<DbTestEntity> e(outside, AcDb::kForWrite);
        // This entity links to the first as well but is not among those copied, so it stays
        // outside the mapping.
        e->setLink(a);
    }
    // Attached only after the setup, so that the originals are not counted, and taken off before
    // the counter goes out of scope.
    AppendCounter counter;
    db()->addReactor(&counter);
    AcDbIdMapping map;
    ASSERT_EQ(Acad::eOk, db()->deepCloneObjects(AcDbObjectIdArray{a, b}, db()->modelSpaceId(), map));
    db()->removeReactor(&counter);

    // A pair is looked up by its key; compute fills in the copy's id and the flags.
    AcDbIdPair pa(a, AcDbObjectId(), false), pb(b, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pa));
    ASSERT_TRUE(map.compute(pb));
    EXPECT_TRUE(pa.isCloned() && pa.isPrimary());
    EXPECT_NE(a, pa.value());
    AcDbObjectPointer<DbTestEntity> ca(pa.value(), AcDb::kForRead), cb(pb.value(), AcDb::kForRead);
    EXPECT_EQ(1, ca->value());
    EXPECT_EQ(pa.value(), cb->link()) << "the copy links the copy";
    EXPECT_EQ(db()->modelSpaceId(), ca->ownerId());
    resbuf* xd = ca->xData(L"类型");
    ASSERT_NE(nullptr, xd);
    // The first buffer holds the application name, the next the number 5 stored under it.
    EXPECT_EQ(5, xd->rbnext->resval.rint);
    acutRelRb(xd);
    EXPECT_NE(AcDbObjectId(), ca->extensionDictionary());
    AcDbObjectPointer<DbTestEntity> orig(a, AcDb::kForRead);
    EXPECT_NE(orig->extensionDictionary(), ca->extensionDictionary()) << "the copy owns its own dictionary";
    // Two entities, the dictionary and its record were appended.
    EXPECT_EQ(4, counter.appended);
    // Three originals and two copies; the dictionary and its record belong to the copied entity
    // and not to the block.
    EXPECT_EQ(5, liveEntities(db()->modelSpaceId()).length());
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Clone, WblockAndInsertCarryRecordsByName)
{
    // A block-library drawing: one tree on layer "树" in model space.
    AcDbDatabase library;
    {
        // The library is the working database while its records are made, and the fixture's
        // database takes over again before the insert.
        acdbHostApplicationServices()->setWorkingDatabase(&library);
        AcDbLayerTable* layers = nullptr;
        library.getLayerTable(layers, AcDb::kForWrite);
        auto* rec = new AcDbLayerTableRecord();
        rec->setName(L"树");
        AcDbObjectId layerId;
        layers->add(layerId, rec);
        rec->close();
        layers->close();
        auto* tree = new DbTestEntity(AcGePoint3d(5, 5, 0), 8);
        tree->setLayer(layerId);
        AcDbObjectPointer<AcDbBlockTableRecord> space(library.modelSpaceId(), AcDb::kForWrite);
        space->appendAcDbEntity(tree);
        tree->close();
        // The insertion base of a drawing becomes the origin of the block it is inserted as, which
        // is checked below.
        library.setInsbase(AcGePoint3d(5, 5, 0));
        acdbHostApplicationServices()->setWorkingDatabase(db());
    }
    AcDbObjectId blockId;
    ASSERT_EQ(Acad::eOk, db()->insert(blockId, L"TREE", &library));
    AcDbObjectIdArray parts = liveEntities(blockId);
    ASSERT_EQ(1, parts.length());
    {
        AcDbObjectPointer<DbTestEntity> part(parts[0], AcDb::kForRead);
        // The layer id must belong to the destination. One still pointing into the library would
        // dangle once that database is gone.
        EXPECT_EQ(db(), part->layerId().database());
        ACHAR* layer = part->layer();
        EXPECT_STREQ(L"树", layer);
        acutDelString(layer);
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        EXPECT_EQ(AcGePoint3d(5, 5, 0), block->origin());
    }
    // Redefinition replaces the contents and keeps one layer of the name.
    AcDbObjectId again;
    ASSERT_EQ(Acad::eOk, db()->insert(again, L"TREE", &library));
    // The block keeps its id when redefined, so references to it stay valid; only the entities
    // inside are new.
    EXPECT_EQ(blockId, again);
    EXPECT_EQ(1, liveEntities(blockId).length());
    EXPECT_NE(parts[0], liveEntities(blockId)[0]);
    AcDbObjectPointer<AcDbLayerTable> layers(db()->layerTableId(), AcDb::kForRead);
    // Counting by name shows whether the second insert brought the library's layer in again beside
    // the first.
    int named = 0;
    const AcDbObjectIdArray& recs = layers->recordIds();
    for (int i = 0; i < recs.length(); ++i) {
        AcDbObjectPointer<AcDbLayerTableRecord> r(recs[i], AcDb::kForRead);
        named += std::wstring(r->name()) == L"树" ? 1 : 0;
    }
    EXPECT_EQ(1, named);
    layers.close();

    // wblock of that block gives a drawing whose model space holds the tree, with its layer.
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(Acad::eOk, db()->wblock(out, blockId));
    // The caller owns the database wblock makes. It is declared before the pointer that opens an
    // entity in it, so that pointer goes first on any exit.
    std::unique_ptr<AcDbDatabase> owned(out);
    AcDbObjectIdArray outParts = liveEntities(out->modelSpaceId());
    ASSERT_EQ(1, outParts.length());
    AcDbObjectPointer<DbTestEntity> outTree(outParts[0], AcDb::kForRead);
    EXPECT_EQ(8, outTree->value());
    EXPECT_EQ(out, outTree->layerId().database());
    // The way back: the block's origin becomes the insertion base of the new drawing.
    EXPECT_EQ(AcGePoint3d(5, 5, 0), out->insbase());
    outTree.close();
    EXPECT_TRUE(DatabaseIsSound(out));
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Clone, InsertBringsTheBlocksItsReferencesUse)
{
    // A library drawing whose model space holds a reference to its block "门", which holds a line.
    AcDbDatabase library;
    // Needed outside the scope, as the reference in model space is built with the id the block
    // table gives this definition.
    AcDbObjectId doorDef;
    {
        AcDbObjectPointer<AcDbBlockTable> blocks(library.blockTableId(), AcDb::kForWrite);
        auto* def = new AcDbBlockTableRecord();
        def->setName(L"门");
        blocks->add(doorDef, def);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        def->appendAcDbEntity(line);
        line->close();
        def->close();
        AcDbObjectPointer<AcDbBlockTableRecord> space(library.modelSpaceId(), AcDb::kForWrite);
        auto* ref = new AcDbBlockReference(AcGePoint3d(3, 4, 0), doorDef);
        space->appendAcDbEntity(ref);
        ref->close();
    }
    AcDbObjectId libBlock;
    // Only the model space is asked for, yet its reference needs the door block, so that
    // definition has to come along.
    ASSERT_EQ(Acad::eOk, db()->insert(libBlock, L"门库", &library));
    AcDbObjectIdArray parts = liveEntities(libBlock);
    ASSERT_EQ(1, parts.length());
    AcDbObjectPointer<AcDbBlockReference> ref(parts[0], AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, ref.openStatus());
    AcDbObjectId def = ref->blockTableRecord();
    // A reference copied without translating its pointer would still name the library's definition
    // here.
    EXPECT_EQ(db(), def.database());
    AcDbObjectPointer<AcDbBlockTableRecord> copied(def, AcDb::kForRead);
    EXPECT_STREQ(L"门", copied->name());
    // The definition must arrive with its line and not as an empty record of the right name.
    EXPECT_EQ(1, liveEntities(def).length());
    copied.close();
    ref.close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Clone, WblockCloneIgnoresOrReplacesRecordsOfTheSameName)
{
    // Each pass uses its own layer name, X or Y, so the second does not meet the layer the first
    // has left in the destination.
    for (AcDb::DuplicateRecordCloning drc : {AcDb::kDrcIgnore, AcDb::kDrcReplace}) {
        SCOPED_TRACE(int(drc));
        AcDbObjectId destLayer = addLayer(drc == AcDb::kDrcIgnore ? L"X" : L"Y");
        {
            AcDbObjectPointer<AcDbLayerTableRecord> rec(destLayer, AcDb::kForWrite);
            AcCmColor red;
            // The destination's layer has color 1 and the source's layer of the same name color 3,
            // so the color tells afterwards which definition won.
            red.setColorIndex(1);
            rec->setColor(red);
        }
        AcDbDatabase source;
        AcDbObjectId srcLayer;
        {
            AcDbObjectPointer<AcDbLayerTable> layers(source.layerTableId(), AcDb::kForWrite);
            auto* rec = new AcDbLayerTableRecord();
            rec->setName(drc == AcDb::kDrcIgnore ? L"X" : L"Y");
            AcCmColor green;
            green.setColorIndex(3);
            rec->setColor(green);
            layers->add(srcLayer, rec);
            rec->close();
        }
        auto* e = new DbTestEntity(AcGePoint3d(), 5);
        e->setLayer(srcLayer);
        AcDbObjectId srcId;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(source.modelSpaceId(), AcDb::kForWrite);
            space->appendAcDbEntity(srcId, e);
            e->close();
        }
        AcDbIdMapping map;
        ASSERT_EQ(Acad::eOk, db()->wblockCloneObjects(AcDbObjectIdArray{srcId}, db()->modelSpaceId(), map, drc));
        AcDbIdPair pair(srcId, AcDbObjectId(), false);
        ASSERT_TRUE(map.compute(pair));
        AcDbObjectPointer<DbTestEntity> copy(pair.value(), AcDb::kForRead);
        // Holds under both policies: replacing overwrites the destination's record in place, so
        // its id stays and what already lies on that layer keeps it.
        EXPECT_EQ(destLayer, copy->layerId());
        copy.close();
        AcDbObjectPointer<AcDbLayerTableRecord> rec(destLayer, AcDb::kForRead);
        // Ignoring keeps the destination's color 1; replacing takes the source's color 3.
        EXPECT_EQ(drc == AcDb::kDrcIgnore ? 1 : 3, rec->color().colorIndex());
        rec.close();
        EXPECT_TRUE(DatabaseIsSound(db()));
    }
}

// Copies of another drawing's model-space entities into a new block, records replaced by name: the
// destination's model space and its other blocks keep exactly what they held, the block holds the copies
// only, and a second block made the same way leaves the first as it was.
TEST_F(Clone, WblockCloneIntoABlockWithReplaceTouchesNothingElse)
{
    // Something for the copying to disturb: a block with one circle and a reference to it in model
    // space.
    const AcDbObjectId old = AddBlock(db(), L"旧块", {new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1)});
    const AcDbObjectId insert = addToModelSpace(new AcDbBlockReference(AcGePoint3d(5, 5, 0), old));
    AcDbDatabase source;
    AcDbObjectIdArray drawn;
    // The casts give the list one element type, which the loop needs to deduce it from two
    // different entity classes.
    for (AcDbEntity* e : {static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0))),
                          static_cast<AcDbEntity*>(new DbTestEntity(AcGePoint3d(2, 0, 0), 4))}) {
        AcDbObjectPointer<AcDbBlockTableRecord> space(source.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        space->appendAcDbEntity(id, e);
        e->close();
        drawn.append(id);
    }
    AcDbObjectIdArray blocks;
    for (const wchar_t* name : {L"新块", L"第二块"}) {
        const AcDbObjectId block = AddBlock(db(), name, {});
        blocks.append(block);
        AcDbIdMapping map;
        ASSERT_EQ(Acad::eOk, db()->wblockCloneObjects(drawn, block, map, AcDb::kDrcReplace));
        // Replacing records by name must not reach the model space, although the source has one of
        // the same name holding other entities.
        EXPECT_EQ(AcDbObjectIdArray{insert}, liveEntities(db()->modelSpaceId())) << name;
        EXPECT_EQ(1, liveEntities(old).length()) << name;
        // Goes through all blocks made so far, so the second pass also shows that the first block
        // still holds its two copies and no more.
        for (const AcDbObjectId& b : blocks) {
            const AcDbObjectIdArray copies = liveEntities(b);
            EXPECT_EQ(2, copies.length()) << name;
            for (const AcDbObjectId& c : copies) {
                AcDbObjectPointer<AcDbEntity> copy(c, AcDb::kForRead);
                // Being listed in a block is not enough; the copy must also name that block as its
                // owner.
                EXPECT_EQ(b, copy->ownerId());
            }
        }
        EXPECT_TRUE(DatabaseIsSound(db()));
    }
}

TEST_F(Clone, AnEntityCopiedFromAnotherDrawingFindsItsLayerByName)
{
    // Shares its name with a layer of the other drawing but has an id of its own, which is what
    // the copied entity must end up with.
    AcDbObjectId here = addLayer(L"道路");
    AcDbDatabase other;
    AcDbObjectId there;
    {
        AcDbObjectPointer<AcDbLayerTable> layers(other.layerTableId(), AcDb::kForWrite);
        auto* rec = new AcDbLayerTableRecord();
        rec->setName(L"道路");
        layers->add(there, rec);
        rec->close();
        auto* stray = new AcDbLayerTableRecord();
        stray->setName(L"别处");
        AcDbObjectId strayId;
        layers->add(strayId, stray);
        stray->close();
        // These belong to no database and only carry layer ids of the other drawing. Their clones
        // are what gets added, since a database takes over what is appended to it and could not
        // own objects on the stack.
        DbTestEntity onRoad, elsewhere;
        onRoad.setLayer(there);
        elsewhere.setLayer(strayId);
        AcDbObjectId a = addToModelSpace(DbTestEntity::cast(onRoad.clone()));
        AcDbObjectId b = addToModelSpace(DbTestEntity::cast(elsewhere.clone()));
        AcDbObjectPointer<DbTestEntity> ea(a, AcDb::kForRead), eb(b, AcDb::kForRead);
        EXPECT_EQ(here, ea->layerId());
        // No layer is brought over by adding an entity: a name unknown here falls back to layer 0.
        EXPECT_EQ(db()->layerZero(), eb->layerId()) << "no layer of that name here";
    }
}

TEST_F(Clone, InsertWithATransformPlacesTheCopies)
{
    AcDbDatabase other;
    {
        auto* e = new DbTestEntity(AcGePoint3d(1, 2, 0), 4);
        AcDbObjectPointer<AcDbBlockTableRecord> space(other.modelSpaceId(), AcDb::kForWrite);
        space->appendAcDbEntity(e);
        e->close();
    }
    // This form makes no block; the copies go straight into model space, moved by the matrix, so
    // (1,2,0) has to land at (11,2,0).
    ASSERT_EQ(Acad::eOk, db()->insert(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), &other));
    AcDbObjectIdArray ids = liveEntities(db()->modelSpaceId());
    ASSERT_EQ(1, ids.length());
    AcDbObjectPointer<DbTestEntity> e(ids[0], AcDb::kForRead);
    EXPECT_EQ(AcGePoint3d(11, 2, 0), e->at());
}

TEST_F(Clone, WholeDrawingWblockIsACompleteCopy)
{
    regApp(L"建筑");
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 1, 1), 12));
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(Acad::eOk, db()->wblock(out));
    std::unique_ptr<AcDbDatabase> owned(out);
    AcDbObjectId copy;
    // A whole-drawing copy keeps the handles, so the original's handle finds the entity in the new
    // database.
    ASSERT_EQ(Acad::eOk, out->getAcDbObjectId(copy, false, a.handle()));
    AcDbObjectPointer<DbTestEntity> e(copy, AcDb::kForRead);
    EXPECT_EQ(12, e->value());
    AcDbObjectPointer<AcDbRegAppTable> apps(out->regAppTableId(), AcDb::kForRead);
    // No entity uses this application name, so it is there only if the copy took in the tables
    // whole and not just what entities refer to.
    EXPECT_TRUE(apps->has(L"建筑"));
}

}  // namespace
