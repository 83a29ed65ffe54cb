// A module deleting its runtime class at unload: live objects of the class and of its subclasses become
// proxies with their filed data, written back unchanged, and real objects again with the module back.
#include "db/AcDbOpen.h"
#include "db/AcDbProxy.h"
#include "testsupport/DbFixture.h"
#include "db/test/TestEntity.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/Utf8.h"

#include <fstream>
#include <iterator>

namespace {

// Takes its fields and filing from the parent test entity and adds only a runtime class of its
// own, so that class can be deleted without disturbing the other test classes.
class LeavingEntity : public DbTestEntity {
public:
    ACRX_DECLARE_MEMBERS(LeavingEntity);
};
ACRX_DXF_DEFINE_MEMBERS(LeavingEntity, DbTestEntity, AcDb::kDHL_1018, 0, 0, VX_LEAVING, LeavingApp)

class LeavingChild : public LeavingEntity {
public:
    ACRX_DECLARE_MEMBERS(LeavingChild);
};
ACRX_DXF_DEFINE_MEMBERS(LeavingChild, LeavingEntity, AcDb::kDHL_1018, 0, 0, VX_LEAVINGCHILD, LeavingApp)

class LeavingDrawn : public DbDrawnEntity {
public:
    // Has graphics of its own, which the test of drawing proxies needs.
    ACRX_DECLARE_MEMBERS(LeavingDrawn);
};
ACRX_DXF_DEFINE_MEMBERS(LeavingDrawn, DbDrawnEntity, AcDb::kDHL_1018, 0, 0, VX_LEAVINGDRAWN, LeavingApp)

std::vector<char> bytesOf(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Registers the leaving classes anew for each test and removes whatever the test left of them, so
// that a test may delete classes halfway and the next still starts with all three.
class ClassUnload : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
        registerClasses();
    }
    void TearDown() override
    {
        unregisterClasses();
        DbFixture::TearDown();
    }
    static void registerClasses()
    {
        LeavingEntity::rxInit();
        LeavingChild::rxInit();
        LeavingDrawn::rxInit();
        // Needed after the rxInit calls: it links the new classes to their parents, on which
        // isKindOf and cast rely.
        acrxBuildClassHierarchy();
    }
    static void unregisterClasses()
    {
        // Children first, as a module deletes them.
        if (LeavingChild::desc()) deleteAcRxClass(LeavingChild::desc());
        if (LeavingEntity::desc()) deleteAcRxClass(LeavingEntity::desc());
        if (LeavingDrawn::desc()) deleteAcRxClass(LeavingDrawn::desc());
        // Cleared so that no pointer to a deleted class stays behind for the next registration or
        // teardown.
        LeavingDrawn::gpDesc = nullptr;
        LeavingChild::gpDesc = nullptr;
        LeavingEntity::gpDesc = nullptr;
    }
    std::wstring path(const char* name) { return hostsys::fromUtf8(testFile(name).string()); }
};

TEST_F(ClassUnload, LiveObjectsBecomeProxiesAndComeBackReal)
{
    auto* parent = new LeavingEntity();
    parent->setAt(AcGePoint3d(1, 2, 3));
    parent->setLabel(L"父");
    auto* child = new LeavingChild();
    child->setValue(42);
    const AcDbHandle parentHandle = addToModelSpace(parent).handle();
    const AcDbHandle childHandle = addToModelSpace(child).handle();
    // Saved while both objects are still real, as the measure for the file the proxies write
    // later.
    ASSERT_EQ(Acad::eOk, db()->saveAs(path("before.dwg").c_str(), false));

    // The parent's class goes first: its subclass's objects become proxies too.
    deleteAcRxClass(LeavingEntity::desc());
    LeavingEntity::gpDesc = nullptr;
    // The child's own class is still registered at this point, yet its object must already open as
    // a proxy, and each proxy must name its own class rather than the one deleted.
    const struct {
        AcDbHandle handle;
        const wchar_t* className;
    } rows[] = {{parentHandle, L"LeavingEntity"}, {childHandle, L"LeavingChild"}};
    for (const auto& row : rows) {
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, row.handle));
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus()) << hostsys::toUtf8(row.className);
        EXPECT_STREQ(row.className, proxy->originalClassName());
    }
    // Its objects are proxies already, so this deletion must leave the database sound with nothing
    // more to convert.
    deleteAcRxClass(LeavingChild::desc());
    LeavingChild::gpDesc = nullptr;
    EXPECT_TRUE(DatabaseIsSound(db()));
    ASSERT_EQ(Acad::eOk, db()->saveAs(path("after.dwg").c_str(), false));
    // Compared byte by byte, so a proxy that dropped, reordered or re-encoded any of its object's
    // data would show.
    EXPECT_EQ(bytesOf(testFile("before.dwg")), bytesOf(testFile("after.dwg")));

    // The classes have to be back before the file is read, since it is on reading that the records
    // find their class and become real objects.
    registerClasses();
    reopen("after.dwg");
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, parentHandle));
    {
        AcDbObjectPointer<LeavingEntity> back(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, back.openStatus());
        // Point, label and, further down, the child's value were set before the first save, so
        // they have come through the proxies and a file.
        EXPECT_EQ(AcGePoint3d(1, 2, 3), back->at());
        EXPECT_EQ(L"父", back->label());
    }
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, childHandle));
    AcDbObjectPointer<LeavingChild> kid(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, kid.openStatus());
    EXPECT_EQ(42, kid->value());
}

// What an entity drew is recorded as it becomes a proxy: the proxy draws it (pictures) and carries it into DXF.
TEST_F(ClassUnload, AProxyOfTheSessionStillDrawsAndCarriesItsGraphicsIntoDxf)
{
    auto* drawn = new LeavingDrawn();
    drawn->setAt(AcGePoint3d(1, 2, 0));
    drawn->setValue(4);
    drawn->setLabel(L"路");
    const AcDbObjectId id = addToModelSpace(drawn);
    // Lists the kinds of primitives the entity draws, in drawing order. It opens by id as a plain
    // entity, so the same call serves the real object and the proxy that takes its place.
    auto kinds = [&] {
        AcDbEntity* ent = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForRead));
        AcGiRecorder recorder(kAcGiStandardDisplay, db());
        if (ent) {
            recorder.drawTop(ent);
            ent->close();
        }
        std::vector<int> out;
        for (const AcGiPrimitive& p : recorder.primitives()) out.push_back(int(p.kind));
        return out;
    };
    const std::vector<int> before = kinds();
    // Two empty lists would compare equal further down and prove nothing.
    ASSERT_FALSE(before.empty());
    deleteAcRxClass(LeavingDrawn::desc());
    LeavingDrawn::gpDesc = nullptr;
    {
        // In a scope of its own, so that the proxy is closed again before kinds opens it and the
        // drawing is written.
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
    }
    EXPECT_EQ(before, kinds());
    ASSERT_EQ(Acad::eOk, db()->dxfOut(path("proxy.dxf").c_str()));
    const std::vector<char> bytes = bytesOf(testFile("proxy.dxf"));
    const std::string text(bytes.begin(), bytes.end());
    // The line breaks on both sides make the name match a whole line, not part of a longer one.
    const size_t record = text.find("\nACAD_PROXY_ENTITY\n");
    ASSERT_NE(std::string::npos, record);
    // The next group 0 starts another record, so the text between is this proxy's alone, and
    // groups 92 and 310 of other records cannot satisfy the checks.
    const size_t next = text.find("\n  0\n", record);
    const std::string groups = text.substr(record, next - record);
    EXPECT_NE(std::string::npos, groups.find("\n 92\n")) << groups;
    EXPECT_NE(std::string::npos, groups.find("\n310\n")) << groups;
}

}  // namespace
