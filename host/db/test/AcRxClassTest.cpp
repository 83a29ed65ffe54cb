// Runtime classes: registration, hierarchy, creation by name, "Class mismatch", services.
#include "db/AcDbCurve.h"
#include "db/AcDbDictionary.h"
#include "db/AcRxDictionary.h"
#include "db/test/TestEntity.h"

#include <gtest/gtest.h>

namespace {

// A plug-in style class registered under the name another test class already holds.
class Impostor : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(Impostor);
};
// The runtime parent named here is AcDbCurve although the C++ base is AcDbEntity. The runtime
// hierarchy follows the registration, which is why isDerivedFrom below answers true for AcDbCurve.
// The two adjacent literals join into one application string, "APP|Desc".
ACRX_DXF_DEFINE_MEMBERS(Impostor, AcDbCurve, AcDb::kDHL_1018, 0, 1023, VX_IMPOSTOR,
                        "APP"
                        "|Desc")

TEST(RuntimeClasses, HostClassesAreKnownByNameWithTheirParents)
{
    struct Row {
        const wchar_t* name;
        const wchar_t* parent;
        bool creatable;
    };
    // The last column tells whether create() yields an object. The first three classes serve only
    // as bases, so it gives null for them.
    const Row rows[] = {
        {L"AcDbObject", L"AcRxObject", false},         {L"AcDbEntity", L"AcDbObject", false},
        {L"AcDbCurve", L"AcDbEntity", false},          {L"AcDbDictionary", L"AcDbObject", true},
        {L"AcDbXrecord", L"AcDbObject", true},         {L"AcDbLayerTableRecord", L"AcDbSymbolTableRecord", true},
        {L"AcDbBlockTable", L"AcDbSymbolTable", true}, {L"AcDbProxyEntity", L"AcDbEntity", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name);
        auto* cls = static_cast<AcRxClass*>(acrxClassDictionary->at(r.name));
        ASSERT_NE(nullptr, cls);
        ASSERT_NE(nullptr, cls->myParent());
        EXPECT_STREQ(r.parent, cls->myParent()->name());
        AcRxObject* made = cls->create();
        EXPECT_EQ(r.creatable, made != nullptr);
        if (made) {
            EXPECT_EQ(cls, made->isA());
        }
        // The created object was added to no database, so the test owns it; deleting null is
        // harmless for the rows that create nothing.
        delete made;
    }
}

TEST(RuntimeClasses, CustomClassesCarryTheirRegistrationAndCast)
{
    registerTestClasses();
    AcRxClass* cls = DbTestEntity::desc();
    ASSERT_NE(nullptr, cls);
    EXPECT_STREQ(L"DbTestEntity", cls->name());
    EXPECT_STREQ(L"TESTENTITY", cls->dxfName());
    EXPECT_STREQ(L"DbTests", cls->appName());
    // Starts at a value that is not expected back, so the check below proves that getClassVersion
    // filled it in.
    int maint = -1;
    EXPECT_EQ(AcDb::kDHL_CURRENT, cls->getClassVersion(maint));
    EXPECT_EQ(AcDb::kMReleaseCurrent, maint);
    EXPECT_TRUE(cls->isDerivedFrom(AcDbEntity::desc()));
    EXPECT_FALSE(cls->isDerivedFrom(AcDbCurve::desc()));

    // Creation goes through the dictionary by name, without naming the C++ type. The casts then
    // follow the runtime hierarchy: they succeed for the class itself and its ancestors, and give
    // null for unrelated classes and for a null pointer.
    AcRxObject* made = static_cast<AcRxClass*>(acrxClassDictionary->at(L"DbTestEntity"))->create();
    EXPECT_NE(nullptr, DbTestEntity::cast(made));
    EXPECT_NE(nullptr, AcDbEntity::cast(made));
    EXPECT_EQ(nullptr, AcDbCurve::cast(made));
    EXPECT_EQ(nullptr, AcDbDictionary::cast(made));
    EXPECT_EQ(nullptr, DbTestEntity::cast(nullptr));
    EXPECT_TRUE(made->isKindOf(AcDbObject::desc()));
    delete made;

    // Registering again with the cached descriptor does nothing.
    DbTestEntity::rxInit();
    EXPECT_EQ(cls, DbTestEntity::desc());
}

TEST(RuntimeClasses, AnotherClassUnderATakenNameAbortsWithClassMismatch)
{
    registerTestClasses();
    // The abort message outlives a single call, so it is cleared to make sure the text checked
    // below comes from this registration.
    acrxClearAbortMessage();
    EXPECT_THROW(newAcRxClass(L"DbTestEntity", L"AcDbEntity", 25, 0, 0, nullptr, L"X", L"Y"), AcRxAbortError);
    EXPECT_EQ(L"Class mismatch", acrxLastAbortMessage());

    // The macro form: the name is free, so it registers; its fields are as given; a second class object
    // under it (a stale descriptor) aborts.
    Impostor::rxInit();
    AcRxClass* cls = Impostor::desc();
    EXPECT_STREQ(L"VX_IMPOSTOR", cls->dxfName());
    EXPECT_EQ(1023, cls->proxyFlags());
    EXPECT_TRUE(cls->isDerivedFrom(AcDbCurve::desc()));
    // With gpDesc null, rxInit no longer sees that it has run and tries to register a second class
    // object while the dictionary still holds the first. The saved pointer is put back afterwards.
    AcRxClass* saved = Impostor::gpDesc;
    Impostor::gpDesc = nullptr;
    EXPECT_THROW(Impostor::rxInit(), AcRxAbortError);
    Impostor::gpDesc = saved;
    deleteAcRxClass(cls);
    // The descriptor has just been deleted, so the static pointer is cleared; left set, it would
    // dangle and a later rxInit would take the class for registered.
    Impostor::gpDesc = nullptr;
    EXPECT_EQ(nullptr, acrxClassDictionary->at(L"Impostor"));
}

// Registering a class under a parent that does not exist yet is no error. The parent stays null
// until acrxBuildClassHierarchy runs with both classes present, so that call must follow the last
// registration.
TEST(RuntimeClasses, ChildRegisteredBeforeItsParentIsLinkedLater)
{
    AcRxClass* child = newAcRxClass(L"LateChild", L"LateParent", 0, nullptr, L"", L"");
    EXPECT_EQ(nullptr, child->myParent());
    AcRxClass* parent = newAcRxClass(L"LateParent", L"AcDbObject", 0, nullptr, L"", L"");
    acrxBuildClassHierarchy();
    EXPECT_EQ(parent, child->myParent());
    EXPECT_TRUE(child->isDerivedFrom(AcDbObject::desc()));
    // The child goes first, so it is not left pointing at a deleted parent.
    deleteAcRxClass(child);
    deleteAcRxClass(parent);
}

TEST(RuntimeClasses, ServicesAreRegisteredAndRemovedByName)
{
    EXPECT_FALSE(acrxServiceIsRegistered(L"BASE_DBXSERVICE"));
    AcRxObject* service = acrxRegisterService(L"BASE_DBXSERVICE");
    ASSERT_NE(nullptr, service);
    // Registering a name twice returns the object already there instead of replacing it.
    EXPECT_EQ(service, acrxRegisterService(L"BASE_DBXSERVICE"));
    EXPECT_EQ(service, acrxServiceDictionary->at(L"BASE_DBXSERVICE"));
    EXPECT_NE(nullptr, acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY));
    // Taking the service out of the dictionary hands it to the caller, who must delete it. The
    // name is then free again for other tests in the process.
    delete acrxServiceDictionary->remove(L"BASE_DBXSERVICE");
    EXPECT_FALSE(acrxServiceIsRegistered(L"BASE_DBXSERVICE"));
}

}  // namespace
