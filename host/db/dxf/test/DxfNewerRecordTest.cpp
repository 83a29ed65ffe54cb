// A custom entity whose record is newer than its loaded class knows (its reader answers eMakeMeProxy) is kept
// from a DXF file as a proxy with its groups, written back unchanged; the rest of the file reads as usual.
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "db/test/TestEntity.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class DxfNewerRecord : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerTestClasses();
    }
    std::wstring file(const char* name) const { return hostsys::fromUtf8(testFile(name).string()); }
    std::string text(const char* name) const
    {
        std::ifstream in(testFile(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The record of the test entity: from its type up to the next record.
    static std::string record(const std::string& dxf)
    {
        const size_t at = dxf.find("  0\nTESTENTITY\n");
        return at == std::string::npos ? std::string() : dxf.substr(at, dxf.find("  0\n", at + 4) - at);
    }
};

TEST_F(DxfNewerRecord, IsKeptAsAProxyAndWrittenBackUnchanged)
{
    addToModelSpace(new DbTestEntity(AcGePoint3d(1, 2, 0), 7));
    const AcDbHandle handle = db()->lastEntity().handle();
    addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    ASSERT_EQ(Acad::eOk, db()->dxfOut(file("now.dxf").c_str()));
    // The same entity as a later version of its module writes it: version 3 and a field this one lacks.
    std::string newer = text("now.dxf");
    const std::string current = "DbTestEntity\n 70\n     2\n";
    const size_t at = newer.find(current);
    ASSERT_NE(std::string::npos, at);
    newer.replace(at, current.size(), "DbTestEntity\n 70\n     3\n  1\n新字段\n 40\n2.5\n");
    std::ofstream(testFile("newer.dxf"), std::ios::binary) << newer;

    AcDbDatabase in(false, true);
    ASSERT_EQ(Acad::eOk, in.dxfIn(file("newer.dxf").c_str())) << hostsys::toUtf8(in.fileErrorMessage());
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, in.getAcDbObjectId(id, false, handle));
    {
        AcDbObjectPointer<AcDbEntity> kept(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, kept.openStatus());
        EXPECT_TRUE(kept->isAProxy());
        EXPECT_EQ(nullptr, DbTestEntity::cast(kept.object()));
        EXPECT_EQ(in.modelSpaceId(), kept->ownerId());
    }
    EXPECT_TRUE(DatabaseIsSound(&in));
    ASSERT_EQ(Acad::eOk, in.dxfOut(file("again.dxf").c_str()));
    EXPECT_EQ(record(newer), record(text("again.dxf")));
    EXPECT_NE(std::string::npos, text("again.dxf").find("  0\nLINE\n"));
}

}  // namespace
