// Opening and closing: the platform's statuses for several readers or one writer, erased objects, wrong
// class, locked layers, and the timing of notifications.
#include "db/AcDbDictionary.h"
#include "db/hostonly/AcDbDiagnostics.h"
#include "db/AcDbOpen.h"
#include "db/AcDbReactors.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"
#include "db/internal/DbImpl.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Pins down how objects are opened, shared, upgraded, erased and replaced, and when others are
// told about it. Each test starts with one entity of value 7 in model space, reached through the
// fixture's id. Most follow the same path: open by id with a mode, act on the object, then close
// it, which releases the opener and sends the pending notifications. Scoped braces around an
// object pointer are there to close it at a known moment. The later tests use reactors, and
// soundness checks of the whole database, to see the effects.
class OpenClose : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
        // The entity is added after the test classes are registered, and this makes it the first
        // in creation order, on which the test of that order relies.
        id = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 3), 7));
    }
    AcDbObjectId id;
};

struct SecondOpen {
    const char* name;
    AcDb::OpenMode first;
    AcDb::OpenMode second;
    Acad::ErrorStatus expected;
};

TEST_F(OpenClose, SecondOpenAnswersThePlatformStatus)
{
    // The order of the two modes matters: reader then writer gives eWasOpenForRead, writer then
    // reader gives eWasOpenForWrite. Opening for notification is accepted in both states.
    const SecondOpen cases[] = {
        {"two readers", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
        {"reader while writing", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
        {"second writer", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
        {"writer while reading", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
        {"notify while writing", AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
        {"notify while reading", AcDb::kForRead, AcDb::kForNotify, Acad::eOk},
    };
    for (const SecondOpen& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbObject* first = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(first, id, c.first));
        AcDbObject* second = nullptr;
        EXPECT_EQ(c.expected, acdbOpenObject(second, id, c.second));
        // The pointer is set exactly when the open succeeds, so callers may test either one.
        EXPECT_EQ(c.expected == Acad::eOk, second != nullptr);
        if (second) second->close();
        first->close();
        // Each case has to end with nothing open, or the next one would begin with a stray opener
        // and get another status.
        EXPECT_EQ(0, acdbOpenObjectCount());
    }
}

TEST_F(OpenClose, OpenRefusesNullErasedAndOtherClasses)
{
    AcDbObject* obj = nullptr;
    EXPECT_EQ(Acad::eNullObjectId, acdbOpenObject(obj, AcDbObjectId(), AcDb::kForRead));

    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(Acad::eNotThatKindOfClass, acdbOpenObject(dict, id, AcDb::kForRead));
    // A failed open leaves the pointer null, so an object of the wrong class cannot be used by
    // mistake.
    EXPECT_EQ(nullptr, dict);
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(Acad::eNotThatKindOfClass, acdbOpenAcDbEntity(ent, db()->namedObjectsDictionaryId(), AcDb::kForRead));

    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, ent->erase());
    // Erasing leaves the object open and usable, so the second call gets an answer. It still has
    // to be closed.
    EXPECT_EQ(Acad::eWasErased, ent->erase());
    ent->close();
    EXPECT_EQ(Acad::eWasErased, acdbOpenObject(obj, id, AcDb::kForRead));
    // The last argument admits erased objects. It is the way to reach one in order to unerase it.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(obj, id, AcDb::kForWrite, true));
    EXPECT_TRUE(obj->isErased());
    EXPECT_EQ(Acad::eOk, obj->erase(false));
    obj->close();
    EXPECT_EQ(Acad::eOk, acdbOpenObject(obj, id, AcDb::kForRead));
    obj->close();
}

TEST_F(OpenClose, LockedLayerRefusesWritesOnly)
{
    AcDbObjectId layer = addLayer(L"LOCKED");
    {
        AcDbObjectPointer<DbTestEntity> ent(id, AcDb::kForWrite);
        // The entity is moved to the layer before the lock is set, because a locked layer would
        // refuse this very write.
        ASSERT_EQ(Acad::eOk, ent->setLayer(layer));
    }
    {
        AcDbObjectPointer<AcDbLayerTableRecord> rec(layer, AcDb::kForWrite);
        rec->setIsLocked(true);
    }
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(Acad::eOnLockedLayer, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForRead));
    // Upgrading is the second way to write access and needs the same refusal. The entity stays
    // open for reading and is closed as usual.
    EXPECT_EQ(Acad::eOnLockedLayer, ent->upgradeOpen());
    ent->close();
}

TEST_F(OpenClose, UpgradeNeedsASingleReader)
{
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, id, AcDb::kForRead));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(b, id, AcDb::kForRead));
    // With two readers an upgrade would change the object under the other one. After b is closed,
    // a is alone and the same call succeeds.
    EXPECT_EQ(Acad::eHadMultipleReaders, a->upgradeOpen());
    b->close();
    EXPECT_EQ(Acad::eOk, a->upgradeOpen());
    EXPECT_TRUE(a->isWriteEnabled());
    // Downgrading gives up writing but keeps the object open as a reader, so one close is still
    // due.
    EXPECT_EQ(Acad::eOk, a->downgradeOpen());
    EXPECT_FALSE(a->isWriteEnabled());
    a->close();
}

TEST_F(OpenClose, AccessorsOutsideTheirModeAreReported)
{
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(obj, id, AcDb::kForRead));
    auto* ent = static_cast<DbTestEntity*>(obj);
    // The write goes through a pointer opened for reading. It does not stop the program; it is
    // recorded as an assertion failure, which is read below.
    ent->setValue(9);
    obj->close();
    // The list is copied before it is cleared, so the messages can still be examined.
    std::vector<std::wstring> failures = acdbAssertionFailures();
    acdbClearAssertionFailures();
    // This must stop the test on a wrong size, since the next lines index the first element.
    ASSERT_EQ(1u, failures.size());
    EXPECT_NE(std::wstring::npos, failures[0].find(L"DbTestEntity"));
    EXPECT_NE(std::wstring::npos, failures[0].find(L"not open for write"));
}

TEST_F(OpenClose, ObjectsLeftOpenAreListed)
{
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(obj, id, AcDb::kForWrite));
    std::vector<std::wstring> report = acdbOpenObjectReport();
    ASSERT_EQ(1u, report.size());
    EXPECT_NE(std::wstring::npos, report[0].find(L"open for write"));
    obj->close();
    EXPECT_TRUE(acdbOpenObjectReport().empty());
}

// The report skips its walk when no opener is counted: the count must follow every way in and out of the
// open state, so after each step the report equals what a walk of the objects finds.
TEST_F(OpenClose, TheOpenerCountFollowsEveryChangeOfTheOpenState)
{
    const AcDbObjectId other = addToModelSpace(new DbTestEntity(AcGePoint3d(0, 0, 0), 1));
    // The steps share these pointers by reference and each builds on the state left by the one
    // before, so they cannot be reordered or run alone.
    AcDbObject *a = nullptr, *b = nullptr, *c = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"two readers", [&] { acdbOpenObject(a, id, AcDb::kForRead), acdbOpenObject(b, id, AcDb::kForRead); }},
        {"one closed", [&] { b->close(); }},
        {"upgraded", [&] { a->upgradeOpen(); }},
        {"downgraded", [&] { a->downgradeOpen(); }},
        {"closed", [&] { a->close(); }},
        {"notify and write",
         [&] { acdbOpenObject(a, id, AcDb::kForNotify), acdbOpenObject(c, other, AcDb::kForWrite); }},
        {"writer cancelled", [&] { c->cancel(); }},
        {"notify closed", [&] { a->close(); }},
        {"new entity appended",
         [&] {
             auto* e = new DbTestEntity(AcGePoint3d(5, 5, 0), 2);
             // The walk below looks at two fixed ids and not at this entity. The counts can
             // therefore agree only if it is left with no opener.
             addToModelSpace(e);
         }},
        {"a copy of an open object",
         [&] {
             acdbOpenObject(a, id, AcDb::kForRead);
             // The copy is made while the source has a reader and is destroyed after the source is
             // closed. Neither may disturb the count, so the open state must not travel with the
             // copied members.
             DbTestEntity copy(*static_cast<DbTestEntity*>(a));
             a->close();
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        int walked = 0;
        for (AcDbObjectId each : {id, other}) {
            // The object is fetched without opening it, so looking does not change what is being
            // counted.
            AcDbObject* probe = acdbObjectOf(each);
            if (probe && AcDbObjectAccess::isOpen(probe)) ++walked;
        }
        EXPECT_EQ(walked, acdbOpenObjectCount()) << what;
        // The two are compared at zero alone, because they count different things: two readers of
        // one object are two openers but one open object.
        EXPECT_EQ(walked == 0, hostdb::OpenCount::total() == 0) << what;
    }
}

// A database reactor that logs what it hears and can act inside a notification.
class LogReactor : public AcDbDatabaseReactor {
public:
    std::vector<std::string> log;
    // May be left empty; the reactor then does nothing but log.
    std::function<void(const AcDbObject*)> onModified;
    void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override
    {
        // Other objects, such as the block that receives the entity, are filtered out, so the
        // expected logs list test entities alone.
        if (DbTestEntity::cast(obj)) log.push_back("appended " + name(obj));
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override
    {
        if (!DbTestEntity::cast(obj)) return;
        log.push_back("modified " + name(obj));
        // The entry is logged before the handler runs, so whatever the handler triggers comes
        // after it in the log.
        if (onModified) onModified(obj);
    }
    void objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean erased) override
    {
        log.push_back(std::string(erased ? "erased " : "unerased ") + name(obj));
    }
    // The value is read at the moment of the notification, so an entry shows what state the
    // listener saw.
    static std::string name(const AcDbObject* obj) { return std::to_string(DbTestEntity::cast(obj)->value()); }
};

TEST_F(OpenClose, NotificationsArriveAtCloseAndHandlersMayReopen)
{
    LogReactor reactor;
    db()->addReactor(&reactor);

    auto* ent = new DbTestEntity(AcGePoint3d(), 1);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(space, db()->modelSpaceId(), AcDb::kForWrite));
    AcDbObjectId newId;
    ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(newId, ent));
    // Closing the block is not enough to announce the entity, which is itself still open.
    space->close();
    EXPECT_EQ((std::vector<std::string>{}), reactor.log) << "nothing before the new entity is closed";
    ent->close();
    EXPECT_EQ((std::vector<std::string>{"appended 1"}), reactor.log);

    // The handler bumps the value once more through its own write: that write notifies again, nested.
    reactor.log.clear();
    reactor.onModified = [&](const AcDbObject* obj) {
        // This guard ends the recursion. The handler's own write brings a second notification with
        // value 3, which returns here.
        if (DbTestEntity::cast(obj)->value() != 2) return;
        AcDbObjectPointer<DbTestEntity> again(obj->objectId(), AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, again.openStatus());
        again->setValue(3);
    };
    {
        // The object is closed at the end of the braces, and that is when the modification is
        // sent. The check inside proves that setValue() alone sends nothing.
        AcDbObjectPointer<DbTestEntity> e(newId, AcDb::kForWrite);
        e->setValue(2);
        EXPECT_TRUE(reactor.log.empty());
    }
    EXPECT_EQ((std::vector<std::string>{"modified 2", "modified 3"}), reactor.log);

    reactor.log.clear();
    {
        AcDbObjectPointer<DbTestEntity> e(newId, AcDb::kForWrite);
        e->erase();
    }
    {
        AcDbObjectPointer<DbTestEntity> e(newId, AcDb::kForWrite, true);
        e->erase(false);
    }
    // The value is still the 3 written by the handler. The log is compared whole, so an erasure or
    // its reversal adds no "modified" entry of its own.
    EXPECT_EQ((std::vector<std::string>{"erased 3", "unerased 3"}), reactor.log);

    reactor.log.clear();
    {
        AcDbObjectPointer<DbTestEntity> e(newId, AcDb::kForWrite);
    }
    EXPECT_TRUE(reactor.log.empty()) << "a write without a change announces nothing";
    // The reactor lives on the stack and has to be taken off before the test ends, or the database
    // would keep a dangling pointer.
    db()->removeReactor(&reactor);
}

TEST_F(OpenClose, PersistentReactorsHearTheirObject)
{
    auto* watcher = new DbTestObject();
    AcDbObjectId watcherId;
    {
        AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForWrite);
        // A persistent reactor is named by its id, so the watcher has to be stored in the database
        // before it can be attached.
        ASSERT_EQ(Acad::eOk, nod->setAt(L"WATCHER", watcher, watcherId));
        watcher->close();
    }
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        e->addPersistentReactor(watcherId);
    }
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        e->setValue(5);
    }
    AcDbObjectPointer<DbTestObject> w(watcherId, AcDb::kForRead);
    // Two writes have closed since the watcher was named: the one that attached it and the one
    // that set the value. Both are counted.
    EXPECT_EQ(2, w->modifiedCount);
}

TEST_F(OpenClose, HandOverGivesTheIdToTheNewObject)
{
    // Extended data is filed under an application name, which has to be registered before data can
    // be set for it.
    regApp(L"类型");
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(obj, id, AcDb::kForWrite));
    // The list holds the application name (1001) and a 16-bit integer (1070); the final 0 ends the
    // arguments. It stays the caller's and is released after the call.
    resbuf* xd = acutBuildList(1001, L"类型", 1070, short(1), 0);
    obj->setXData(xd);
    acutRelRb(xd);
    auto* replacement = new DbTestEntity(AcGePoint3d(9, 9, 9), 99);
    // This status is the success case here: it tells the caller that the old object has left the
    // database and is now the caller's to delete.
    EXPECT_EQ(Acad::eObjectToBeDeleted, obj->handOverTo(replacement));
    EXPECT_TRUE(obj->objectId().isNull());
    delete obj;
    EXPECT_EQ(id, replacement->objectId());
    EXPECT_EQ(db()->modelSpaceId(), replacement->ownerId());
    // The replacement was built without extended data, so finding some shows that it was taken
    // over along with the id and the owner. The returned list is released by the caller.
    resbuf* kept = replacement->xData(L"类型");
    EXPECT_NE(nullptr, kept);
    acutRelRb(kept);
    // The replacement takes over the open state as well, so it has to be closed before the id can
    // be opened for reading.
    replacement->close();
    AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForRead);
    EXPECT_EQ(99, e->value());
    e.close();
    EXPECT_TRUE(DatabaseIsSound(db()));
}

TEST_F(OpenClose, CreationOrderFollowsAppends)
{
    AcDbObjectId second = addToModelSpace(new DbTestEntity(AcGePoint3d(), 2));
    AcDbObjectId third = addToModelSpace(new DbTestEntity(AcGePoint3d(), 3));
    EXPECT_EQ(third, db()->lastEntity());
    // A null id asks for the start of the order, and a null answer marks its end, so a caller can
    // loop from null to null.
    EXPECT_EQ(id, db()->entityAfter(AcDbObjectId()));
    EXPECT_EQ(second, db()->entityAfter(id));
    EXPECT_EQ(third, db()->entityAfter(second));
    EXPECT_TRUE(db()->entityAfter(third).isNull());
    EXPECT_TRUE(DatabaseIsSound(db()));
}

}  // namespace

TEST_F(OpenClose, SoundnessCheckNamesAnOwnerThatDoesNotListItsObject)
{
    for (int k = 0; k < 3; ++k) addToModelSpace(new DbTestEntity(AcGePoint3d(k, 0, 0), k));
    // Checked before the damage as well, so the failure below can be put down to the stray object.
    EXPECT_TRUE(DatabaseIsSound(db()));
    AcDbObjectId strayId;
    auto* stray = new AcDbXrecord();
    ASSERT_EQ(Acad::eOk, db()->addAcDbObject(strayId, stray));
    // The record names model space as its owner, but it was added straight to the database and not
    // appended to that block. The link holds in one direction only, which is the fault the check
    // has to name.
    stray->setOwnerId(db()->modelSpaceId());
    stray->close();
    // The result is kept in full because its message is examined too: failing for some other
    // reason would not be enough.
    const ::testing::AssertionResult sound = DatabaseIsSound(db());
    EXPECT_FALSE(sound);
    EXPECT_NE(std::string::npos, std::string(sound.message()).find("does not list it")) << sound.message();
}
