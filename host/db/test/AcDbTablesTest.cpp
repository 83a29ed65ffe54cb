// Symbol tables, dictionaries, groups, draw order, handles and entity names.
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSortentsTable.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "sys/Encoding.h"
#include "sys/Utf8.h"

#include <fstream>

namespace {

// Checks the naming, ownership and ordering rules of a drawing's containers through db(), the
// fixture's database. Tests add layers with addLayer and entities with addToModelSpace, keep the
// ids, and open objects by id to check the outcome. An object open for write blocks other opens,
// so pointers are closed or scoped before later steps need the same object. Table-driven tests
// name the row in a trace, so a failure shows which case broke.
class Tables : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // DbTestEntity and DbTestObject need their class descriptors before a test creates or
        // opens one.
        registerTestClasses();
    }
};

TEST_F(Tables, DefaultDrawingHasTheStandardRecords)
{
    struct Row {
        AcDbObjectId table;
        const wchar_t* name;
    };
    const Row rows[] = {
        {db()->blockTableId(), L"*Model_Space"},
        {db()->blockTableId(), L"*Paper_Space"},
        {db()->layerTableId(), L"0"},
        {db()->linetypeTableId(), L"ByLayer"},
        {db()->linetypeTableId(), L"ByBlock"},
        {db()->linetypeTableId(), L"Continuous"},
        {db()->textStyleTableId(), L"Standard"},
        {db()->dimStyleTableId(), L"Standard"},
        {db()->regAppTableId(), L"ACAD"},
        {db()->viewportTableId(), L"*Active"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name);
        // Opened through the base class, so one loop serves all seven kinds of table.
        AcDbObjectPointer<AcDbSymbolTable> table(r.table, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, table.openStatus());
        EXPECT_TRUE(table->has(r.name));
    }
    AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForRead);
    AcDbObjectId groups;
    EXPECT_EQ(Acad::eOk, nod->getAt(L"ACAD_GROUP", groups));
    // The group dictionary must be the same object whether found by its key or through the
    // database.
    EXPECT_EQ(db()->groupDictionaryId(), groups);
    EXPECT_EQ(db()->modelSpaceId(), db()->currentSpaceId());
    EXPECT_EQ(db()->layerZero(), db()->clayer());
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Tables, RecordNamesAreUniqueCaseInsensitiveAndWellFormed)
{
    AcDbObjectId roads = addLayer(L"Road");
    // Stays open for write through the loop below, because add changes the table.
    AcDbObjectPointer<AcDbLayerTable> layers(db()->layerTableId(), AcDb::kForWrite);
    AcDbObjectId found;
    EXPECT_EQ(Acad::eOk, layers->getAt(L"ROAD", found));
    EXPECT_EQ(roads, found);
    struct Row {
        const wchar_t* name;
        Acad::ErrorStatus add;
    };
    // "road" clashes with the "Road" added above, since case is ignored. The empty name, the "<"
    // and the leading "*" break the naming rules, and a name outside ASCII is accepted.
    const Row rows[] = {
        {L"road", Acad::eDuplicateRecordName},
        {L"", Acad::eInvalidSymbolTableName},
        {L"a<b", Acad::eInvalidSymbolTableName},
        {L"*x", Acad::eInvalidSymbolTableName},
        {L"绿地", Acad::eOk},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name);
        auto* rec = new AcDbLayerTableRecord();
        // Either step may refuse: setName can judge the form of a name, while a clash with another
        // record matters once the record joins the table. The first error is the one compared.
        Acad::ErrorStatus es = rec->setName(r.name);
        if (es == Acad::eOk) es = layers->add(rec);
        EXPECT_EQ(r.add, es);
        // After a successful add the database owns the record, so it is only closed. A refused
        // record still belongs to the caller and has to be deleted.
        if (es == Acad::eOk)
            rec->close();
        else
            delete rec;
    }
    layers.close();
    AcDbObjectPointer<AcDbLayerTableRecord> rec(roads, AcDb::kForWrite);
    // This name was taken by the last row of the loop, so renaming must check for duplicates just
    // as adding does.
    EXPECT_EQ(Acad::eDuplicateRecordName, rec->setName(L"绿地"));
    // A record does not clash with itself: "Road" may become "ROAD" although the two names compare
    // equal.
    EXPECT_EQ(Acad::eOk, rec->setName(L"ROAD"));
}

TEST_F(Tables, AnonymousBlocksNamedByKindGetTheNextNumber)
{
    AcDbObjectPointer<AcDbBlockTable> blocks(db()->blockTableId(), AcDb::kForWrite);
    // Numbers are counted for each letter: two "*U" blocks get 1 and 2, and the first "*D" starts
    // at 1 again, not at 3.
    const wchar_t* expected[] = {L"*U1", L"*U2", L"*D1"};
    const wchar_t* given[] = {L"*U", L"*U", L"*D"};
    for (int i = 0; i < 3; ++i) {
        auto* rec = new AcDbBlockTableRecord();
        ASSERT_EQ(Acad::eOk, rec->setName(given[i]));
        ASSERT_EQ(Acad::eOk, blocks->add(rec));
        // The name is read after add, when the bare prefix must have become a full name.
        EXPECT_STREQ(rec->name(), expected[i]);
        EXPECT_TRUE(rec->isAnonymous());
        rec->close();
    }
}

// The rule is tested from both sides: freezing the layer that is current, and making current a
// layer that is frozen.
TEST_F(Tables, CurrentLayerCannotBeFrozenAndFrozenLayersCannotBeCurrent)
{
    AcDbObjectId a = addLayer(L"A");
    ASSERT_EQ(Acad::eOk, db()->setClayer(a));
    {
        // The scope closes the record before the database is asked to change its current layer.
        AcDbObjectPointer<AcDbLayerTableRecord> rec(a, AcDb::kForWrite);
        EXPECT_EQ(Acad::eInvalidLayer, rec->setIsFrozen(true));
    }
    // With another layer current, the same freeze that was refused above must succeed.
    ASSERT_EQ(Acad::eOk, db()->setClayer(db()->layerZero()));
    {
        AcDbObjectPointer<AcDbLayerTableRecord> rec(a, AcDb::kForWrite);
        EXPECT_EQ(Acad::eOk, rec->setIsFrozen(true));
    }
    EXPECT_EQ(Acad::eInvalidLayer, db()->setClayer(a));
    EXPECT_EQ(Acad::eNullObjectId, db()->setClayer(AcDbObjectId()));
    // Neither refused call, with the frozen layer or with the null id, may disturb the current
    // layer.
    EXPECT_EQ(db()->layerZero(), db()->clayer());
}

TEST_F(Tables, LayerZeroTheCurrentLayerAndUsedLayersStay)
{
    AcDbObjectId current = addLayer(L"当前");
    AcDbObjectId used = addLayer(L"已用");
    AcDbObjectId spare = addLayer(L"空闲");
    db()->setClayer(current);
    auto* ent = new DbTestEntity();
    // A single entity on the layer is enough to protect it from erasure.
    ent->setLayer(used);
    addToModelSpace(ent);
    struct Row {
        AcDbObjectId layer;
        Acad::ErrorStatus expected;
    };
    // The unused layer is the control: it can be erased, so the three refusals come from the
    // layers' roles and not from erase failing in general.
    for (const Row& r :
         {Row{db()->layerZero(), Acad::eCannotBeErasedByCaller}, Row{current, Acad::eCannotBeErasedByCaller},
          Row{used, Acad::eCannotBeErasedByCaller}, Row{spare, Acad::eOk}}) {
        AcDbObjectPointer<AcDbLayerTableRecord> rec(r.layer, AcDb::kForWrite);
        EXPECT_EQ(r.expected, rec->erase());
    }
    // Model space gets the same protection as the layers above.
    AcDbObjectPointer<AcDbBlockTableRecord> space(db()->modelSpaceId(), AcDb::kForWrite);
    EXPECT_EQ(Acad::eCannotBeErasedByCaller, space->erase());
}

TEST_F(Tables, EntityPropertiesResolveNamesAndDefaults)
{
    AcDbObjectId layer = addLayer(L"建筑");
    db()->setClayer(layer);
    AcCmColor red;
    red.setColorIndex(1);
    db()->setCecolor(red);
    // This entity is never appended, so its values come only from the calls below and not from
    // joining a database.
    DbTestEntity ent;
    ent.setDatabaseDefaults(db());
    EXPECT_EQ(layer, ent.layerId());
    EXPECT_EQ(1, ent.colorIndex());
    // An unknown name is reported at once, and the next call shows that a known one is found
    // whatever its case.
    EXPECT_EQ(Acad::eKeyNotFound, ent.setLinetype(L"NOSUCH"));
    EXPECT_EQ(Acad::eOk, ent.setLinetype(L"continuous"));
    EXPECT_EQ(db()->continuousLinetype(), ent.linetypeId());
    AcCmColor truecolor;
    truecolor.setRGB(10, 20, 30);
    // Replaces colour index 1 with an RGB colour, so the copy below must carry the full colour and
    // not just an index.
    ent.setColor(truecolor);
    DbTestEntity other;
    // Copies the common properties: the layer taken from the database defaults and the RGB colour
    // set by hand both arrive.
    other.setPropertiesFrom(&ent);
    EXPECT_EQ(truecolor, other.color());
    EXPECT_EQ(layer, other.layerId());
    EXPECT_EQ(10, other.color().red());
}

// Appending gives every common property never set the database's current value; set ones stay.
TEST_F(Tables, AppendedEntitiesTakeTheCurrentPropertiesNeverSet)
{
    // Layer, colour, linetype, scale and lineweight are all set on the database, so each value
    // found on the entities later can be traced to it.
    AcDbObjectId user = addLayer(L"USER");
    ASSERT_EQ(Acad::eOk, db()->setClayer(user));
    AcCmColor red;
    red.setColorIndex(1);
    db()->setCecolor(red);
    db()->setCeltype(db()->continuousLinetype());
    db()->setCeltscale(2.5);
    db()->setCelweight(AcDb::kLnWt050);

    AcDbObjectId bare = addToModelSpace(new DbTestEntity());
    auto* blue = new DbTestEntity();
    blue->setColorIndex(5);
    // Layer zero is chosen explicitly while USER is current. It must stay, so a property that was
    // set is told apart from one that never was.
    blue->setLayer(db()->layerZero());
    AcDbObjectId coloured = addToModelSpace(blue);
    auto* defaults = new DbTestEntity();
    defaults->setDatabaseDefaults(db());
    // The current layer changes between taking the defaults and appending. The entity must keep
    // USER, which shows that values from setDatabaseDefaults count as set.
    ASSERT_EQ(Acad::eOk, db()->setClayer(db()->layerZero()));
    AcDbObjectId withDefaults = addToModelSpace(defaults);

    struct Row {
        const char* what;
        AcDbObjectId id;
        AcDbObjectId layer;
        int colour;
    } rows[] = {{"nothing set", bare, user, 1},
                {"colour and layer set", coloured, db()->layerZero(), 5},
                {"database defaults taken before", withDefaults, user, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AcDbObjectPointer<DbTestEntity> ent(r.id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, ent.openStatus());
        EXPECT_EQ(r.layer, ent->layerId());
        EXPECT_EQ(r.colour, ent->colorIndex());
        // From here the expected values are the same for every row, because no row sets these
        // properties itself, apart from taking the database defaults.
        EXPECT_EQ(db()->continuousLinetype(), ent->linetypeId());
        EXPECT_DOUBLE_EQ(2.5, ent->linetypeScale());
        EXPECT_EQ(AcDb::kLnWt050, ent->lineWeight());
        EXPECT_EQ(AcDb::kVisible, ent->visibility());
    }
}

TEST_F(Tables, DictionariesReplaceEntriesAndMakeAnonymousKeys)
{
    AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* first = new DbTestObject();
    AcDbObjectId firstId;
    // setAt hands the object to the dictionary and returns its id. The object stays open, so it
    // still has to be closed.
    ASSERT_EQ(Acad::eOk, nod->setAt(L"土方曲面", first, firstId));
    first->close();
    auto* second = new DbTestObject();
    AcDbObjectId secondId;
    // Using an existing key is no error: the new object takes the entry and the old one is erased.
    ASSERT_EQ(Acad::eOk, nod->setAt(L"土方曲面", second, secondId));
    second->close();
    EXPECT_TRUE(firstId.isErased()) << "the replaced entry goes";
    AcDbObjectId now;
    nod->getAt(L"土方曲面", now);
    EXPECT_EQ(secondId, now);

    AcDbObjectId a1, a2;
    auto* x = new DbTestObject();
    auto* y = new DbTestObject();
    // Both "*" and "*.*" ask the dictionary to make up a key. The test relies only on the leading
    // asterisk and on the two keys being different, not on their exact form.
    ASSERT_EQ(Acad::eOk, nod->setAt(L"*", x, a1));
    ASSERT_EQ(Acad::eOk, nod->setAt(L"*.*", y, a2));
    x->close();
    y->close();
    ACHAR* k1 = nullptr;
    ACHAR* k2 = nullptr;
    nod->nameAt(a1, k1);
    nod->nameAt(a2, k2);
    EXPECT_EQ(L'*', k1[0]);
    EXPECT_STRNE(k1, k2);
    // nameAt returned newly allocated strings, which the caller has to free.
    acutDelString(k1);
    acutDelString(k2);

    AcDbObjectId removed;
    // This form takes the entry out and returns the object's id without erasing the object, unlike
    // the replacement above.
    EXPECT_EQ(Acad::eOk, nod->remove(L"土方曲面", removed));
    EXPECT_EQ(secondId, removed);
    EXPECT_FALSE(nod->has(L"土方曲面"));
    EXPECT_EQ(Acad::eKeyNotFound, nod->remove(L"土方曲面"));
    nod.close();
    // The removed object is the caller's now; erasing it keeps the drawing sound.
    AcDbObjectPointer<DbTestObject> orphan(removed, AcDb::kForWrite);
    orphan->erase();
    orphan.close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(Tables, DictionaryIterationIsSortedOrInInsertionOrder)
{
    AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForWrite);
    // Added out of alphabetical order, so that sorted order and insertion order give different
    // results.
    for (const wchar_t* key : {L"b", L"A", L"c"}) {
        auto* obj = new DbTestObject();
        nod->setAt(key, obj);
        obj->close();
    }
    // Joins the keys in visiting order, each followed by a space, so one string comparison checks
    // both content and order.
    auto keys = [&](AcRx::DictIterType type) {
        std::wstring all;
        // The caller owns the iterator, so a unique_ptr frees it.
        std::unique_ptr<AcDbDictionaryIterator> it(nod->newIterator(type));
        for (; !it->done(); it->next()) all += std::wstring(it->name()) + L" ";
        return all;
    };
    EXPECT_EQ(L"A ACAD_GROUP ACAD_LAYOUT b c ", keys(AcRx::kDictSorted));
    // The two ACAD entries come first because the default drawing already had them. The new keys
    // follow in the order b, A, c in which they were added.
    EXPECT_EQ(L"ACAD_GROUP ACAD_LAYOUT b A c ", keys(AcRx::kDictCollated));
}

TEST_F(Tables, AnonymousGroupsKeepTheirMembersInOrder)
{
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbObjectId b = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    AcDbObjectPointer<AcDbDictionary> groups(db()->groupDictionaryId(), AcDb::kForWrite);
    auto* g = new AcDbGroup(L"", true);
    AcDbObjectId gid;
    ASSERT_EQ(Acad::eOk, groups->setAt(L"*.*", g, gid));
    // The dictionary can be closed while the new group stays open, ready to take members.
    groups.close();
    // b goes in before a, the reverse of their creation order.
    EXPECT_EQ(Acad::eOk, g->append(b));
    EXPECT_EQ(Acad::eOk, g->append(a));
    // A second append of the same entity is refused, and so is an object that is not an entity,
    // here a layer record.
    EXPECT_EQ(Acad::eAlreadyInGroup, g->append(a));
    EXPECT_EQ(Acad::eNotAnEntity, g->append(db()->layerZero()));
    EXPECT_TRUE(g->isAnonymous());
    g->close();
    {
        // Erases a member directly, without telling the group.
        AcDbObjectPointer<DbTestEntity> e(b, AcDb::kForWrite);
        e->erase();
    }
    AcDbObjectPointer<AcDbGroup> read(gid, AcDb::kForRead);
    AcDbObjectIdArray ids;
    // Both the returned count and the list leave out the erased member, so only a remains of b and
    // a.
    EXPECT_EQ(1u, read->allEntityIds(ids));
    EXPECT_EQ(AcDbObjectIdArray{a}, ids);
}

TEST_F(Tables, AListJoinsAGroupWholeOrNotAtAll)
{
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbObjectId b = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    AcDbObjectId c = addToModelSpace(new DbTestEntity(AcGePoint3d(), 3));
    AcDbObjectPointer<AcDbDictionary> groups(db()->groupDictionaryId(), AcDb::kForWrite);
    auto* g = new AcDbGroup(L"", true);
    AcDbObjectId gid;
    ASSERT_EQ(Acad::eOk, groups->setAt(L"*.*", g, gid));
    groups.close();
    EXPECT_EQ(Acad::eOk, g->append(a));
    // The new entity b stands before the member a, so appending one by one would have added b
    // before failing. The count of 1 below shows that nothing was added.
    EXPECT_EQ(Acad::eAlreadyInGroup, g->append(AcDbObjectIdArray{b, a}));
    EXPECT_EQ(Acad::eNotAnEntity, g->append(AcDbObjectIdArray{b, db()->layerZero()}));
    EXPECT_EQ(1u, g->numEntities());
    // A repeat inside the list is not an error: c is taken once, at its first place, so a followed
    // by {c, b, c} gives a, c, b.
    EXPECT_EQ(Acad::eOk, g->append(AcDbObjectIdArray{c, b, c}));
    AcDbObjectIdArray ids;
    g->allEntityIds(ids);
    EXPECT_EQ((AcDbObjectIdArray{a, c, b}), ids);
    g->close();
}

TEST_F(Tables, DrawOrderMovesOnlyEntitiesOfItsBlock)
{
    // Created in the order a, b, c, which is the drawing order until something is moved.
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbObjectId b = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    AcDbObjectId c = addToModelSpace(new DbTestEntity(AcGePoint3d(), 3));
    AcDbSortentsTable* sort = nullptr;
    // The table comes back open through a plain pointer, so it must be closed by hand before it is
    // asked for again.
    ASSERT_EQ(Acad::eOk, acdbGetSortentsTable(db()->modelSpaceId(), sort, AcDb::kForWrite));
    // a, b, c becomes b, c, a; moving c to the bottom then gives c, b, a, where the last entity is
    // drawn on top.
    EXPECT_EQ(Acad::eOk, sort->moveToTop(AcDbObjectIdArray{a}));
    EXPECT_EQ(Acad::eOk, sort->moveToBottom(AcDbObjectIdArray{c}));
    // A layer record is no entity of this block, so the call is refused and the order checked
    // below stays as it was.
    EXPECT_EQ(Acad::eInvalidInput, sort->moveToTop(AcDbObjectIdArray{db()->layerZero()}));
    AcDbObjectIdArray order;
    sort->getFullDrawOrder(order);
    EXPECT_EQ((AcDbObjectIdArray{c, b, a}), order);
    bool before = false;
    sort->firstEntityIsDrawnBeforeSecond(b, a, before);
    EXPECT_TRUE(before);
    sort->close();
    // Asking again finds the same table.
    AcDbSortentsTable* again = nullptr;
    ASSERT_EQ(Acad::eOk, acdbGetSortentsTable(db()->modelSpaceId(), again, AcDb::kForRead));
    AcDbObjectIdArray order2;
    again->getFullDrawOrder(order2);
    again->close();
    // The order has to outlive closing the table, so it is kept in the database and not only in
    // the open object.
    EXPECT_EQ(order, order2);
}

// Below puts the moved entities just before the target in drawing order, above just after it; a target among the
// moved ones is refused.
TEST_F(Tables, DrawOrderPlacesEntitiesBelowOrAboveATarget)
{
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbObjectId b = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    AcDbObjectId c = addToModelSpace(new DbTestEntity(AcGePoint3d(), 3));
    AcDbObjectId d = addToModelSpace(new DbTestEntity(AcGePoint3d(), 4));
    AcDbSortentsTable* sort = nullptr;
    ASSERT_EQ(Acad::eOk, acdbGetSortentsTable(db()->modelSpaceId(), sort, AcDb::kForWrite));
    AcDbObjectIdArray order;
    // Starting from a, b, c, d this gives d, a, b, c. The moved entities take the order of the
    // list passed in, not the one they had in the drawing.
    EXPECT_EQ(Acad::eOk, sort->moveBelow(AcDbObjectIdArray{d, a}, b));
    sort->getFullDrawOrder(order);
    EXPECT_EQ((AcDbObjectIdArray{d, a, b, c}), order);
    // From d, a, b, c this gives b, c, a, d, again in the order of the list.
    EXPECT_EQ(Acad::eOk, sort->moveAbove(AcDbObjectIdArray{a, d}, c));
    // The array is reused, so getFullDrawOrder must replace its content and not add to it.
    sort->getFullDrawOrder(order);
    EXPECT_EQ((AcDbObjectIdArray{b, c, a, d}), order);
    // Entity b cannot be placed above itself.
    EXPECT_EQ(Acad::eInvalidInput, sort->moveAbove(AcDbObjectIdArray{a, b}, b));
    // The target, too, must be an entity of the block, and a layer record is not.
    EXPECT_EQ(Acad::eInvalidInput, sort->moveBelow(AcDbObjectIdArray{a}, db()->layerZero()));
    sort->getFullDrawOrder(order);
    // Both refused calls must leave the order exactly as it was.
    EXPECT_EQ((AcDbObjectIdArray{b, c, a, d}), order);
    sort->close();
}

TEST_F(Tables, HandlesAndEntityNamesFindObjects)
{
    AcDbObjectId a = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    AcDbObjectId b = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    // A 64-bit handle has at most 16 hexadecimal digits, and the last place holds the terminator.
    ACHAR text[17];
    ASSERT_TRUE(a.handle().getIntoAsciiBuffer(text));
    AcDbObjectId found;
    // With false, a lookup never creates an object for an unknown handle; it reports an error, as
    // the test of FFFFFF below shows.
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(found, false, AcDbHandle(text)));
    EXPECT_EQ(a, found);
    struct Row {
        const wchar_t* text;
        bool valid;
    };
    // Empty text, letters that are not hexadecimal and 17 digits, one more than fit in 64 bits,
    // are refused. Leading zeros and either case are accepted.
    const Row rows[] = {{L"", false}, {L"xyz", false}, {L"12345678901234567", false}, {L"00ff", true}, {L"FF", true}};
    for (const Row& r : rows) {
        AcDbHandle h;
        EXPECT_EQ(r.valid, h.setFromText(r.text)) << r.text;
    }
    EXPECT_EQ(0xFFu, AcDbHandle(L"00ff").value());
    EXPECT_EQ(Acad::eUnknownHandle, db()->getAcDbObjectId(found, false, AcDbHandle(L"FFFFFF")));

    ads_name name, last, next;
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(name, a));
    AcDbObjectId back;
    acdbGetObjectId(back, name);
    EXPECT_EQ(a, back);
    // b was appended last, so it is the last entity. The walk with acdbEntNext from a must also
    // arrive at b and then end with RTERROR.
    ASSERT_EQ(RTNORM, acdbEntLast(last));
    acdbGetObjectId(back, last);
    EXPECT_EQ(b, back);
    ASSERT_EQ(RTNORM, acdbEntNext(name, next));
    acdbGetObjectId(back, next);
    EXPECT_EQ(b, back);
    EXPECT_EQ(RTERROR, acdbEntNext(last, next));
    ads_name byHandle;
    // The text still holds the handle of a, so this lookup must give the same entity name as the
    // one made from its id.
    ASSERT_EQ(RTNORM, acdbHandEnt(text, byHandle));
    EXPECT_TRUE(ads_name_equal(name, byHandle));
    // Erases b through its entity name, and the id taken at the start must show that as well.
    EXPECT_EQ(RTNORM, acdbEntDel(last));
    EXPECT_TRUE(b.isErased());
    ASSERT_EQ(RTNORM, acdbEntLast(last));
    acdbGetObjectId(back, last);
    EXPECT_EQ(a, back) << "erased entities are skipped";
    EXPECT_EQ(RTERROR, acdbHandEnt(L"zz", byHandle));
}

// The file has a comment line and two definitions, each a "*name,description" line followed by an
// "A," line with the dash lengths.
TEST_F(Tables, LinetypeFilesLoadNewDefinitionsOnly)
{
    const auto path = testFile("Customer.lin");
    {
        std::string text;
        // The text is encoded in code page 936, so the loader has to decode it for the description
        // checked at the end to match.
        ASSERT_TRUE(hostsys::toCodePage936(
            L";; 线型\r\n*DASHED,虚线 __ __\r\nA,6.35,-3.175\r\n*CENTER,点划线\r\nA,12.7,-2.54,2.54,-2.54\r\n", text));
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is loaded. Binary mode keeps the line endings as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::wstring file = hostsys::fromUtf8(path.string());
    EXPECT_EQ(Acad::eOk, acdbLoadLineTypeFile(L"dashed", file.c_str()));
    // A linetype already in the drawing is reported and not redefined when it is asked for by
    // name.
    EXPECT_EQ(Acad::eDuplicateRecordName, acdbLoadLineTypeFile(L"DASHED", file.c_str()));
    EXPECT_EQ(Acad::eUndefinedLineType, acdbLoadLineTypeFile(L"NOSUCH", file.c_str()));
    EXPECT_EQ(Acad::eFileNotFound, acdbLoadLineTypeFile(L"DASHED", L"/no/such/file.lin"));
    // The wildcard asks for every definition. DASHED is loaded already, yet the call succeeds and
    // still adds CENTER.
    EXPECT_EQ(Acad::eOk, acdbLoadLineTypeFile(L"*", file.c_str()));
    AcDbObjectPointer<AcDbLinetypeTable> table(db()->linetypeTableId(), AcDb::kForRead);
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, table->getAt(L"CENTER", id));
    AcDbObjectPointer<AcDbLinetypeTableRecord> center(id, AcDb::kForRead);
    EXPECT_EQ(4, center->numDashes());
    // Indexes start at 0, so 1 is the second value, and a negative length is a gap.
    EXPECT_DOUBLE_EQ(-2.54, center->dashLengthAt(1));
    // Gaps count with their absolute length: 12.7 + 2.54 + 2.54 + 2.54 = 20.32.
    EXPECT_DOUBLE_EQ(12.7 + 2.54 * 3, center->patternLength());
    EXPECT_STREQ(L"点划线", center->comments());
}

}  // namespace
