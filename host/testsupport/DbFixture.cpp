#include "testsupport/DbFixture.h"

#include "db/AcDbAds.h"
#include "db/hostonly/AcDbDiagnostics.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace {
std::string joined(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
        text += (text.empty() ? "" : "; ") + hostsys::toUtf8(line);
    return text;
}

}  // namespace

void DbFixture::SetUp()
{
    m_db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
}

void DbFixture::TearDown()
{
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m_db.reset();
}

AcDbObjectId DbFixture::addToModelSpace(AcDbEntity* ent)
{
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(space, m_db->modelSpaceId(), AcDb::kForWrite));
    AcDbObjectId id;
    if (space) {
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        space->close();
        ent->close();
    }
    return id;
}

AcDbObjectId DbFixture::addLayer(const ACHAR* name)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(Acad::eOk, m_db->getLayerTable(table, AcDb::kForWrite));
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) {
        auto* rec = new AcDbLayerTableRecord();
        rec->setName(name);
        EXPECT_EQ(Acad::eOk, table->add(id, rec));
        rec->close();
    }
    table->close();
    return id;
}

void DbFixture::regApp(const ACHAR* name) { EXPECT_EQ(Acad::eOk, acdbRegisterApp(m_db.get(), name)); }

std::filesystem::path DbFixture::testFile(const std::string& name) const { return suite::TestDir() / name; }

void DbFixture::saveAndReopen(const std::string& name)
{
    const std::wstring path = hostsys::fromUtf8(testFile(name).string());
    ASSERT_EQ(Acad::eOk, m_db->saveAs(path.c_str(), false)) << hostsys::toUtf8(m_db->fileErrorMessage());
    reopen(name);
}

void DbFixture::reopen(const std::string& name)
{
    const std::wstring path = hostsys::fromUtf8(testFile(name).string());
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(Acad::eOk, reopened->readDwgFile(path.c_str())) << hostsys::toUtf8(reopened->fileErrorMessage());
    acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    m_db = std::move(reopened);
}

::testing::AssertionResult DatabaseIsSound(const AcDbDatabase* db)
{
    std::vector<std::wstring> problems = acdbCheckInvariants(db);
    if (problems.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << joined(problems);
}
