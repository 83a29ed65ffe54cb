#pragma once
// A test fixture with a database in memory: the working database during the test, helpers to add entities and
// records, and a save-and-reopen round trip through the drawing file inside the test's own folder.
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AcDbDatabase* db() const { return m_db.get(); }
    // Appends the entity to model space and closes it; answers its id.
    AcDbObjectId addToModelSpace(AcDbEntity* ent);
    // Adds (or finds) a layer and answers its id.
    AcDbObjectId addLayer(const ACHAR* name);
    // Registers an application name in the database.
    void regApp(const ACHAR* name);
    // Saves the database to <test folder>/<name> and reads it into a new database, which becomes the fixture's
    // database (and the working one). Fails the test when either step fails. Ids of the old database are
    // dead afterwards: keep handles across the call.
    void saveAndReopen(const std::string& name = "roundtrip.dwg");
    // Reads <test folder>/<name> into a new database that becomes the fixture's (and the working) one.
    void reopen(const std::string& name);
    // The file path in the test's folder.
    std::filesystem::path testFile(const std::string& name) const;

private:
    std::unique_ptr<AcDbDatabase> m_db;
};

// The DXF groups an entity writes, one "code=value" line each (reals to 12 digits, texts in UTF-8), leaving
// out the group codes given (handles, owners, flags a copy cannot share).
std::string DxfGroupsOf(const AcDbEntity* ent, AcDbDatabase* db, std::initializer_list<int> leftOut = {330});

// A new block of the database holding the entities (appended and closed); answers its id.
AcDbObjectId AddBlock(AcDbDatabase* pDb, const wchar_t* name, std::initializer_list<AcDbEntity*> entities);

// The entry under key in the dictionary named dictName of the named object dictionary (null when either is
// missing): the Xrecord a plug-in keeps its settings in.
AcDbObjectId NamedDictionaryEntry(AcDbDatabase* pDb, const wchar_t* dictName, const wchar_t* key);

// The structure check as a gtest assertion: no problems reported.
::testing::AssertionResult DatabaseIsSound(const AcDbDatabase* db);
