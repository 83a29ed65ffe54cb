/*
 * Gives a test its own AcDbDatabase and makes it the host's working database, so code that reaches
 * the drawing through the host services meets the same one as code handed db(). SetUp must run
 * before any helper that touches the database, since m_db is empty until then. Objects are opened,
 * added and closed within one call, so callers keep ids rather than open pointers. The free
 * functions take the database or entity as an argument and need no fixture.
 */
#include "testsupport/DbFixture.h"

#include "db/AcDbAds.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/hostonly/AcDbDiagnostics.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

#include <algorithm>
#include <sstream>

namespace {
std::string joined(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines) text += (text.empty() ? "" : "; ") + hostsys::toUtf8(line);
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
    // Cleared before the reset, so the host services are not left pointing at a destroyed
    // database.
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
    // The lookup comes first, so asking twice for one name gives the same id and adds no second
    // record.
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
    // ASSERT leaves only this function: after a failed save the reopen is skipped and m_db stays
    // as it was, but the calling test body runs on.
    ASSERT_EQ(Acad::eOk, m_db->saveAs(path.c_str(), false)) << hostsys::toUtf8(m_db->fileErrorMessage());
    reopen(name);
}

void DbFixture::reopen(const std::string& name)
{
    const std::wstring path = hostsys::fromUtf8(testFile(name).string());
    // Built without the default drawing, as readDwgFile fills an empty database. A failed read
    // drops this one and leaves m_db and the working database unchanged.
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(Acad::eOk, reopened->readDwgFile(path.c_str())) << hostsys::toUtf8(reopened->fileErrorMessage());
    // Switched before the move below, because that assignment destroys the old database.
    acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    m_db = std::move(reopened);
}

::testing::AssertionResult DatabaseIsSound(const AcDbDatabase* db)
{
    std::vector<std::wstring> problems = acdbCheckInvariants(db);
    if (problems.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << joined(problems);
}

std::string DxfGroupsOf(const AcDbEntity* ent, AcDbDatabase* db, std::initializer_list<int> leftOut)
{
    AcDbDxfMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(Acad::eOk, ent->dxfOutFields(&filer));
    std::ostringstream out;
    // Twelve significant digits hide round-off in the last bits: 1/3 prints as 0.333333333333.
    out.precision(12);
    for (const resbuf* rb : filer.items()) {
        if (std::find(leftOut.begin(), leftOut.end(), rb->restype) != leftOut.end()) continue;
        out << rb->restype << "=";
        switch (acutValueKind(rb->restype)) {
            case AdsValueKind::kReal: out << rb->resval.rreal; break;
            case AdsValueKind::kPoint:
                out << rb->resval.rpoint[0] << "," << rb->resval.rpoint[1] << "," << rb->resval.rpoint[2];
                break;
            case AdsValueKind::kShort: out << rb->resval.rint; break;
            case AdsValueKind::kLong: out << rb->resval.rlong; break;
            case AdsValueKind::kString: out << hostsys::toUtf8(rb->resval.rstring ? rb->resval.rstring : L""); break;
            // Only whether a name is set is printed, as 1 or 0, since its value need not agree
            // between two databases.
            case AdsValueKind::kName: out << (rb->resval.rlname[0] != 0); break;
            // A group of another kind still gets its line, so its presence and place are compared
            // though its value is not.
            default: out << "?";
        }
        out << "\n";
    }
    return out.str();
}

AcDbObjectId NamedDictionaryEntry(AcDbDatabase* pDb, const wchar_t* dictName, const wchar_t* key)
{
    AcDbDictionary* pNamed = nullptr;
    AcDbObjectId subId, entryId;
    if (pDb->getNamedObjectsDictionary(pNamed, AcDb::kForRead) != Acad::eOk) return entryId;
    // The result is not checked here: a missing dictionary leaves subId null, and the open below
    // then fails and answers the null entryId.
    pNamed->getAt(dictName, subId);
    pNamed->close();
    AcDbDictionary* pSub = nullptr;
    if (acdbOpenObject(pSub, subId, AcDb::kForRead) != Acad::eOk) return entryId;
    pSub->getAt(key, entryId);
    pSub->close();
    return entryId;
}

AcDbObjectId AddBlock(AcDbDatabase* pDb, const wchar_t* name, std::initializer_list<AcDbEntity*> entities)
{
    AcDbBlockTable* pTable = nullptr;
    EXPECT_EQ(pDb->getBlockTable(pTable, AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(name);
    AcDbObjectId id;
    // The record enters the table before it takes entities, so they are appended to a block that
    // already belongs to the database. From then on it is closed, not deleted.
    EXPECT_EQ(pTable->add(id, pBlock), Acad::eOk);
    pTable->close();
    for (AcDbEntity* pEnt : entities) {
        EXPECT_EQ(pBlock->appendAcDbEntity(pEnt), Acad::eOk);
        pEnt->close();
    }
    pBlock->close();
    return id;
}
