#pragma once
// A drawing with a few entities to hang records on, and the stored chains rendered as text
// ("1001:name 1071:1 1070:3 330:#0"), ids named by their place in the fixture's link targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/record/VoData.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"

enum class Storage { kXData, kXDict };

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AcDbObjectId AddEntity();
    // An object that is not an entity: a dictionary in the named-object dictionary.
    AcDbObjectId AddNonEntity();

    // The chain stored on the object under the name, rendered; "none" when nothing is stored.
    std::string Stored(Storage storage, const CString& appName, AcDbObjectId id) const;
    std::string Render(const resbuf* chain) const;

    std::unique_ptr<AcDbDatabase> m_db;
    AcDbObjectId m_target;              // carries the record under test
    AcDbObjectId m_rewrite;             // carries what was read back, written again
    std::vector<AcDbObjectId> m_links;  // #0 ... #3
};
