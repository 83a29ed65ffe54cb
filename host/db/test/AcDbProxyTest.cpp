// Proxies: objects of unknown classes, or whose reader asks for it, keep their filed data unchanged.
#include "db/AcDbIdMapping.h"
#include "db/AcDbOpen.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcRxDictionary.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Utf8.h"

#include <fstream>
#include <iterator>

namespace {

// A plug-in entity whose module is "not loaded" when the drawing is read again.
class GhostEntity : public DbTestEntity {
public:
    // The macro gives the class a descriptor of its own, reached through desc() and gpDesc. The
    // first test registers it, deletes it and registers it again.
    ACRX_DECLARE_MEMBERS(GhostEntity);
};
// The name VX_GHOST and the flags 1023, all ten low bits set, are what the proxy has to report
// once this class is gone.
ACRX_DXF_DEFINE_MEMBERS(GhostEntity, DbTestEntity, AcDb::kDHL_1018, 0, 1023, VX_GHOST, GhostApp)

std::vector<char> bytesOf(const std::filesystem::path& p)
{
    // Binary mode stops newline translation, so the comparison is byte for byte. A file that
    // cannot be opened yields an empty vector, so callers first assert that the save succeeded.
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Proxies : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
        layer = addLayer(L"幽灵");
    }
    void TearDown() override
    {
        // The write version is static and outlives a test. An ASSERT that returns early would
        // otherwise leave it raised for the next one.
        DbTestEntity::s_writeVersion = DbTestEntity::kVersion;
        DbFixture::TearDown();
    }
    std::wstring path(const char* name) { return hostsys::fromUtf8(testFile(name).string()); }
    // Given to the ghost entity so that the test can check a property common to all entities on
    // its proxy.
    AcDbObjectId layer;
};

// Writes the entity with its class known, reads it without the class, saves that drawing again,
// then restores the class and reads the second file.
TEST_F(Proxies, UnknownClassIsKeptAndWrittenBackUnchanged)
{
    GhostEntity::rxInit();
    acrxBuildClassHierarchy();
    auto* ghost = new GhostEntity();
    ghost->setAt(AcGePoint3d(4, 5, 6));
    ghost->setLabel(L"鬼");
    ghost->setLayer(layer);
    AcDbObjectId id = addToModelSpace(ghost);
    // Object ids belong to the open database, while the handle is filed with the object, so it
    // finds the same object after each reopen.
    const AcDbHandle handle = id.handle();
    ASSERT_EQ(Acad::eOk, db()->saveAs(path("first.dwg").c_str(), false));

    // The module goes away (with the drawing that used it); its class is unknown when the drawing is read.
    reopen("first.dwg");
    deleteAcRxClass(GhostEntity::desc());
    // The static still holds the address of the descriptor just deleted, so it is cleared before
    // rxInit runs again further down.
    GhostEntity::gpDesc = nullptr;
    reopen("first.dwg");
    AcDbObjectId proxyId;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(proxyId, false, handle));
    {
        AcDbObjectPointer<AcDbProxyEntity> proxy(proxyId, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
        EXPECT_STREQ(L"GhostEntity", proxy->originalClassName());
        EXPECT_STREQ(L"VX_GHOST", proxy->originalDxfName());
        EXPECT_EQ(1023, proxy->proxyFlags());
        ACHAR* name = proxy->layer();
        // The layer can still be read because it is common entity data, not part of the fields
        // only the missing class understands.
        EXPECT_STREQ(L"幽灵", name);
        acutDelString(name);
    }
    EXPECT_TRUE(DatabaseIsSound(db()));
    ASSERT_EQ(Acad::eOk, db()->saveAs(path("second.dwg").c_str(), false));
    // Whole files are compared, so a change anywhere in the drawing fails, not just one in the
    // proxy's own data.
    EXPECT_EQ(bytesOf(testFile("first.dwg")), bytesOf(testFile("second.dwg")));
    // Its flags allow copies, which stay proxies of the same class.
    AcDbIdMapping map;
    ASSERT_EQ(Acad::eOk, db()->deepCloneObjects(AcDbObjectIdArray{proxyId}, db()->modelSpaceId(), map));
    // Only the key is filled in; compute looks it up in the map and sets the value to the copy's
    // id.
    AcDbIdPair pair(proxyId, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    {
        AcDbObjectPointer<AcDbProxyEntity> copy(pair.value(), AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, copy.openStatus());
        EXPECT_STREQ(L"GhostEntity", copy->originalClassName());
    }

    // With the module back, the object reads as itself with every field.
    GhostEntity::rxInit();
    acrxBuildClassHierarchy();
    // This file was written while the object was a proxy, so correct fields here show that the
    // proxy lost nothing.
    reopen("second.dwg");
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(proxyId, false, handle));
    AcDbObjectPointer<GhostEntity> back(proxyId, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, back.openStatus());
    EXPECT_EQ(AcGePoint3d(4, 5, 6), back->at());
    EXPECT_EQ(L"鬼", back->label());
    // Closed first, because the open object is an instance of the class whose descriptor is
    // deleted next.
    back.close();
    deleteAcRxClass(GhostEntity::desc());
    GhostEntity::gpDesc = nullptr;
}

// Here the class is known, but its record is one version newer than kVersion, and flags of 0
// forbid every edit tried.
TEST_F(Proxies, NewerRecordVersionBecomesAProxyThatHonoursItsFlags)
{
    DbTestEntity::s_writeVersion = DbTestEntity::kVersion + 1;
    AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(1, 1, 0), 77));
    const AcDbHandle handle = id.handle();
    ASSERT_EQ(Acad::eOk, db()->saveAs(path("newer.dwg").c_str(), false));
    // Put back before reading, so the file holds version kVersion + 1 while the class is at
    // kVersion again.
    DbTestEntity::s_writeVersion = DbTestEntity::kVersion;
    reopen("newer.dwg");

    AcDbObjectId proxyId;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(proxyId, false, handle));
    // Opening for write succeeds even with no flags set; the refusals come from the individual
    // edits.
    AcDbObjectPointer<AcDbProxyEntity> proxy(proxyId, AcDb::kForWrite);
    ASSERT_EQ(Acad::eOk, proxy.openStatus());
    EXPECT_STREQ(L"DbTestEntity", proxy->originalClassName());
    EXPECT_EQ(0, proxy->proxyFlags());
    EXPECT_EQ(Acad::eNotAllowedForThisProxy, proxy->erase());
    EXPECT_EQ(Acad::eNotAllowedForThisProxy, proxy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))));
    EXPECT_EQ(Acad::eNotAllowedForThisProxy, proxy->setColorIndex(1));
    EXPECT_FALSE(proxy->isErased());
    proxy.close();
    AcDbIdMapping map;
    EXPECT_EQ(Acad::eNotAllowedForThisProxy,
              db()->deepCloneObjects(AcDbObjectIdArray{proxyId}, db()->modelSpaceId(), map));
    // A refused clone leaves no half-made entry in the map.
    EXPECT_EQ(0, map.numPairs());

    ASSERT_EQ(Acad::eOk, db()->saveAs(path("again.dwg").c_str(), false));
    // The write version is back to normal by now, so equal bytes mean the proxy wrote its stored
    // record and not a new one.
    EXPECT_EQ(bytesOf(testFile("newer.dwg")), bytesOf(testFile("again.dwg")));
}

TEST_F(Proxies, CopiesOfAProxyKeepItsClass)
{
    DbTestEntity::s_writeVersion = DbTestEntity::kVersion + 1;
    AcDbObjectId id = addToModelSpace(new DbTestEntity(AcGePoint3d(), 1));
    const AcDbHandle handle = id.handle();
    saveAndReopen();
    // The save above needs the raised version, so it is restored only afterwards.
    DbTestEntity::s_writeVersion = DbTestEntity::kVersion;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
    // clone makes an object outside the database, which the caller owns, hence the unique_ptr.
    std::unique_ptr<AcRxObject> copy(proxy->clone());
    ASSERT_NE(nullptr, AcDbProxyEntity::cast(copy.get()));
    EXPECT_STREQ(L"DbTestEntity", AcDbProxyEntity::cast(copy.get())->originalClassName());
}

}  // namespace
