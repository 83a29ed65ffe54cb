// Extended data per registered application, Xrecords and extension dictionaries.
#include "db/AcDbAds.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"

namespace {

// Starts each test with one entity in model space and two registered applications. One application
// name is a prefix of the other, so a lookup that matched only the start of a name would mix up
// their data.
class XData : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
        id = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
        regApp(L"建筑");
        regApp(L"建筑填充");
    }
    // Takes ownership of the chain: it is released whether or not setXData accepts it, so a caller
    // must not use or release it afterwards. The entity closes on return, which lets get() open it
    // next.
    Acad::ErrorStatus set(resbuf* chain)
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        Acad::ErrorStatus es = e->setXData(chain);
        acutRelRb(chain);
        return es;
    }
    // The caller owns the returned chain and releases it with acutRelRb. The result is null when
    // the application has no data, and a null name asks for the data of all applications.
    resbuf* get(const ACHAR* app)
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForRead);
        return e->xData(app);
    }
    AcDbObjectId id;
};

TEST_F(XData, EachApplicationKeepsItsOwnChain)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 1071, 1, 1070, short(2), 1000, L"甲", 0)));
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑填充", 1071, 1, 1070, short(9), 0)));
    // Writing one application again replaces only its chain.
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 1071, 2, 0)));
    resbuf* a = get(L"建筑");
    resbuf* expectedA = acutBuildList(1001, L"建筑", 1071, 2, 0);
    EXPECT_TRUE(acdbRbChainsEqual(expectedA, a));
    resbuf* b = get(L"建筑填充");
    resbuf* expectedB = acutBuildList(1001, L"建筑填充", 1071, 1, 1070, short(9), 0);
    EXPECT_TRUE(acdbRbChainsEqual(expectedB, b));
    resbuf* all = get(nullptr);
    int apps = 0;
    // A chain for one application opens with a single 1001 item, so counting those items counts
    // the applications. The rewrite of the first one must not leave a second head behind.
    for (resbuf* rb = all; rb; rb = rb->rbnext) apps += rb->restype == 1001;
    EXPECT_EQ(2, apps);
    for (resbuf* r : {a, b, expectedA, expectedB, all}) acutRelRb(r);
    EXPECT_EQ(nullptr, get(L"其他"));
}

// A chain with the 1001 head and no values is how data is deleted: afterwards the application
// yields null, not an empty chain.
TEST_F(XData, AHeadOnlyChainRemovesTheApplication)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 1071, 1, 0)));
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 0)));
    EXPECT_EQ(nullptr, get(L"建筑"));
}

TEST_F(XData, BadChainsAreRefusedAndChangeNothing)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 1071, 1, 0)));
    struct Row {
        const char* name;
        resbuf* chain;
        Acad::ErrorStatus expected;
    };
    // The chains are built here and released by set(), so a row can be run only once. In the last
    // row the first part is valid and would store 5; the value must still be 1 afterwards, which
    // shows that the whole chain is checked before any part is applied.
    const Row rows[] = {
        {"unregistered application", acutBuildList(1001, L"没有", 1071, 1, 0), Acad::eRegappIdNotFound},
        {"no application head", acutBuildList(1071, 1, 0), Acad::eInvalidResBuf},
        {"group code outside extended data", acutBuildList(1001, L"建筑", 40, 1.0, 0), Acad::eInvalidResBuf},
        {"second part bad", acutBuildList(1001, L"建筑", 1071, 5, 1001, L"没有", 0), Acad::eRegappIdNotFound},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.expected, set(r.chain));
        resbuf* now = get(L"建筑");
        resbuf* expected = acutBuildList(1001, L"建筑", 1071, 1, 0);
        EXPECT_TRUE(acdbRbChainsEqual(expected, now));
        acutRelRb(now);
        acutRelRb(expected);
    }
}

TEST_F(XData, Group1070KeepsSixteenBitsThroughTheFile)
{
    // The chain builder stores 1070 as a 16-bit value; 40000 wraps to -25536 and stays so.
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"建筑", 1070, 40000, 1071, 40000, 0)));
    // Object ids belong to the database being closed, while a handle is stored in the file, so the
    // entity is found again by its handle.
    const AcDbHandle handle = id.handle();
    saveAndReopen();
    AcDbObjectId again;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(again, false, handle));
    // get() opens whatever the fixture's id names, so it must point into the reopened database
    // first.
    id = again;
    resbuf* chain = get(L"建筑");
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(-25536, chain->rbnext->resval.rint);
    EXPECT_EQ(40000, chain->rbnext->rbnext->resval.rlong);
    acutRelRb(chain);
}

TEST_F(XData, XrecordsHoldRecordChainsAndLongIdLists)
{
    auto* rec = new AcDbXrecord();
    AcDbObjectId recId;
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, e->createExtensionDictionary());
        EXPECT_EQ(Acad::eAlreadyInDb, e->createExtensionDictionary());
        AcDbObjectPointer<AcDbDictionary> ext(e->extensionDictionary(), AcDb::kForWrite);
        // The dictionary takes over the record, but the record stays open for writing after this
        // scope closes the entity and the dictionary. The chains below are set through that same
        // pointer until close().
        ASSERT_EQ(Acad::eOk, ext->setAt(L"围墙数据", rec, recId));
    }
    // Head (1001, 1071), a 1070 that wraps, then 3000 soft pointers back to the entity.
    resbuf* chain = acutBuildList(1001, L"围墙数据", 1071, 1, 1070, 70000, 0);
    // The three items built above are 1001, 1071 and 1070, so two steps reach the last one, where
    // the pointers are appended.
    resbuf* tail = chain->rbnext->rbnext;
    ads_name name;
    acdbGetAdsName(name, id);
    for (int i = 0; i < 3000; ++i) {
        tail->rbnext = acutBuildList(330, name, 0);
        tail = tail->rbnext;
    }
    ASSERT_EQ(Acad::eOk, rec->setFromRbChain(*chain));
    // The chain can go before the record is saved because the record keeps its own copy of the
    // values.
    acutRelRb(chain);
    // This buffer lives on the stack and its string is a literal, so it must not be passed to
    // acutRelRb.
    resbuf bad{nullptr, RTSTR, {}};
    bad.resval.rstring = const_cast<ACHAR*>(L"x");
    EXPECT_EQ(Acad::eInvalidResBuf, rec->setFromRbChain(bad)) << "a value type is no group code";
    rec->close();

    const AcDbHandle recHandle = recId.handle(), entityHandle = id.handle();
    saveAndReopen();
    AcDbObjectId again;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(again, false, recHandle));
    AcDbObjectPointer<AcDbXrecord> read(again, AcDb::kForRead);
    resbuf* out = nullptr;
    ASSERT_EQ(Acad::eOk, read->rbChain(&out));
    ASSERT_NE(nullptr, out);
    EXPECT_STREQ(L"围墙数据", out->resval.rstring);
    EXPECT_EQ(1071, out->rbnext->restype);
    // 70000 does not fit 16 bits, so 4464 comes back.
    EXPECT_EQ(70000 - 65536, out->rbnext->rbnext->resval.rint);
    int ids = 0;
    AcDbObjectId entity;
    db()->getAcDbObjectId(entity, false, entityHandle);
    // Starts after the three head items. A pointer counts only if it resolves to the entity in the
    // reopened database, so a lost or misdirected link lowers the total.
    for (resbuf* rb = out->rbnext->rbnext->rbnext; rb; rb = rb->rbnext) {
        AcDbObjectId linked;
        acdbGetObjectId(linked, rb->resval.rlname);
        ids += linked == entity;
    }
    EXPECT_EQ(3000, ids);
    acutRelRb(out);
}

TEST_F(XData, ErasingAnObjectTakesItsExtensionDictionaryAlong)
{
    AcDbObjectId dict;
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        e->createExtensionDictionary();
        // The id is kept because the erased state can be asked of it later without opening the
        // dictionary.
        dict = e->extensionDictionary();
    }
    {
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite);
        e->erase();
    }
    EXPECT_TRUE(dict.isErased());
    {
        // The third argument allows an erased object to be opened; without it the entity could not
        // be reached to undo the erasure.
        AcDbObjectPointer<DbTestEntity> e(id, AcDb::kForWrite, true);
        e->erase(false);
    }
    EXPECT_FALSE(dict.isErased());
    EXPECT_TRUE(DatabaseIsSound(db()));
}

}  // namespace
