// Pattern hatches go out with the lines of their pattern (standard, from the installation's pattern files,
// user-defined) through DXF and the drawing file, and the header's extents hold every entity; checked by an
// outside reader.
#include "db/AcDbEntities.h"
#include "db/AcDbOpen.h"
#include "sys/Module.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DxfHatchPattern : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_root = hostsys::installRoot();
        const std::filesystem::path root = testFile("root");
        std::filesystem::create_directories(root / "Sys");
        std::ofstream(root / "Sys" / "vx.pat") << "*VX-GREENFENCE, hedge band\n0, 0,0, 0,0.5, 0.3,-0.2\n"
                                                  "90, 0,0, 0,1, 0.25,-0.75\n";
        hostsys::setInstallRoot(root.string());
    }
    void TearDown() override
    {
        hostsys::setInstallRoot(m_root);
        DbFixture::TearDown();
    }

    void addHatch(AcDbHatch::HatchPatternType type, const wchar_t* name, double x)
    {
        auto* h = new AcDbHatch();
        h->setPatternAngle(AcGe::kPi / 6);
        ASSERT_EQ(Acad::eOk, h->setPattern(type, name));
        h->setPatternScale(2);
        const AcGePoint2dArray loop = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        h->appendLoop(AcDbHatch::kExternal, loop, AcGeDoubleArray());
        addToModelSpace(h);
    }

    std::string outside(const char* name)
    {
        int status = -1;
        return suite::RunShell(std::string("/usr/bin/python3 ") + DXF_TEST_SCRIPT_DIR + "/ezdxf_patterns.py '" +
                                   testFile(name).string() + "' 2>&1",
                               status);
    }

    std::string m_root;
};

TEST_F(DxfHatchPattern, EveryKindOfPatternGoesOutWithItsLinesAtTheHatchAngleAndScale)
{
    addHatch(AcDbHatch::kPreDefined, L"ANSI31", 0);
    addHatch(AcDbHatch::kPreDefined, L"LINE", 20);
    addHatch(AcDbHatch::kPreDefined, L"VX-GREENFENCE", 40);
    addHatch(AcDbHatch::kUserDefined, L"_USER", 60);
    addToModelSpace(new AcDbLine(AcGePoint3d(-5, -7, 0), AcGePoint3d(100, 30, 2)));
    // The drawing file keeps them too: what goes out after a round trip is the same.
    saveAndReopen();
    ASSERT_EQ(Acad::eOk, db()->dxfOut(hostsys::fromUtf8(testFile("patterns.dxf").string()).c_str()));
    const std::string out = outside("patterns.dxf");
    // ANSI31 at 45° + 30°, 1/8 apart at scale 2; LINE at 30°; the hedge band's two families with their dashes.
    for (const char* expected :
         {"AUDIT errors=0", "HATCH ANSI31 lines=1\n  angle=75.0000 offset=-0.2415,0.0647 dashes=0\n",
          "HATCH LINE lines=1\n  angle=30.0000 offset=-0.1250,0.2165 dashes=0\n",
          "HATCH VX-GREENFENCE lines=2\n  angle=30.0000 offset=-0.5000,0.8660 dashes=2\n"
          "  angle=120.0000 offset=-1.7321,-1.0000 dashes=2\n",
          "HATCH _USER lines=1\n", "EXTENTS held=5 of 5"})
        EXPECT_NE(std::string::npos, out.find(expected)) << expected << "\n" << out;
}

// A hatch filed without lines (as older files hold pattern hatches) takes its pattern's lines when read.
TEST_F(DxfHatchPattern, AHatchFiledWithoutLinesTakesThemWhenRead)
{
    addHatch(AcDbHatch::kCustomDefined, L"VX-LATER", 0);
    const AcDbHandle handle = db()->lastEntity().handle();
    ASSERT_EQ(Acad::eOk, db()->saveAs(hostsys::fromUtf8(testFile("older.dwg").string()).c_str()));
    const std::filesystem::path later = testFile("later");
    std::filesystem::create_directories(later / "Sys");
    std::ofstream(later / "Sys" / "later.pat") << "*VX-LATER, dots\n0, 0,0, 0,1, 0,-1\n";
    hostsys::setInstallRoot(later.string());
    reopen("older.dwg");
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, hatch.openStatus());
    EXPECT_EQ(1, hatch->numPatternDefinitions());
}

}  // namespace
