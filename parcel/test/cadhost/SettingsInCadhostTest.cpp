// The parcel configuration end to end in cadhost, over an installation root of the test's own (its Sys
// copied, its bin the build's): three parcels, a land-use colour and pattern changed, an attribute added with
// an alias, a default indicator edited, the configuration exported and then imported into a second drawing,
// three labels batch-edited; config.xml and the exported file are the same bytes and a strict XML reader
// takes both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

const char* const kLoad = "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel";

// expat reads no multi-byte declared encoding: the bytes are decoded as declared, then parsed strictly.
const char* const kXmlCheck = R"(import sys, xml.etree.ElementTree as E
b = open(sys.argv[1], 'rb').read()
head, body = b.split(b'?>', 1)
assert b'encoding="GB2312"' in head, head
r = E.fromstring(body.decode('gb2312'))
print(r.tag, len(r.findall('.//kinditem')))
)";

class SettingsInCadhost : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = suite::TestDir();
        m_root = suite::PrivateRoot();
        std::ofstream(m_dir / "check.py") << kXmlCheck;
    }
    std::string Cadhost(const std::string& script, const std::string& args, int& status)
    {
        const suite::CadhostResult run = suite::Cadhost().Root(m_root).Load(kLoad).Script(script).Options(args).Run();
        status = run.status;
        return run.out;
    }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path m_dir, m_root;
};

std::string Rectangle(int x)
{
    const std::string a = std::to_string(x), b = std::to_string(x + 100);
    return "PLINE\n" + a + ",0\n" + b + ",0\n" + b + ",100\n" + a + ",100\nC\n";
}

std::string Slt(int x) { return "slt\n<pick " + std::to_string(x + 100) + ",50>\n" + std::to_string(x + 50) + ",50\n"; }

TEST_F(SettingsInCadhost, ConfigurationEditedExportedImportedAndLabelsBatchEdited)
{
    const fs::path exported = m_dir / "交换.xml";
    const fs::path config = m_root / "Sys" / "Customer" / "地块" / "config.xml";
    std::string script;
    for (int x : {0, 200, 400}) script += Rectangle(x);
    for (int x : {0, 200, 400}) script += Slt(x);
    script +=
        // The first land use's colour and pattern.
        "K37_DKCS\n<dialog select 591 1>\n<dialog cell 123 0 6 dblclick>\n<dialog color 1>\n"
        "<dialog cell 123 0 2 dblclick>\n<dialog type 0 ANSI37>\n<dialog key 0 enter>\n<dialog ok>\n"
        // An attribute with an alias.
        "sxsz\n<dialog cell 123 0 0 rclick>\n<dialog menu 32773>\n<dialog type 0 人口密度>\n<dialog key 0 enter>\n"
        "<dialog cell 123 16 1 click>\n<dialog type 0 密度>\n<dialog key 0 enter>\n<dialog ok>\n"
        // A default indicator.
        "SETDEF\n<dialog cell 564 2 1 dblclick>\n<dialog type 0 2.8>\n<dialog key 0 enter>\n<dialog ok>\n"
        // Exported, then stored by OK.
        "K37_DKCS\n<dialog click 598>\n<dialog file " +
        exported.string() +
        ">\n<dialog ok>\n"
        // Three labels' land uses in one grid.
        "K37_SXBJ\n\n<dialog cell 564 1 2 dblclick>\n<dialog type 0 R2>\n<dialog key 0 enter>\n"
        "<dialog cell 564 2 2 dblclick>\n<dialog type 0 C2>\n<dialog key 0 enter>\n"
        "<dialog cell 564 3 2 dblclick>\n<dialog type 0 G1>\n<dialog key 0 enter>\n<dialog ok>\n";
    int status = -1;
    std::string out = Cadhost(script, "--save " + (m_dir / "one.dwg").string(), status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("**")) << out;
    const std::string stored = Read(config);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Read(exported), stored);
    EXPECT_NE(std::string::npos, stored.find("ANSI37"));
    for (const fs::path& file : {exported, config}) {
        const std::string check =
            suite::Shell("python3 " + (m_dir / "check.py").string() + " '" + file.string() + "'", status);
        EXPECT_EQ(0, status) << check;
        EXPECT_EQ(0u, check.find("Parcel ")) << check;
    }

    // A second drawing imports the exported file and stores the same configuration.
    fs::remove(config);
    out = Cadhost("K37_DKCS\n<dialog click 599>\n<dialog file " + exported.string() + ">\n<dialog ok>\n",
                  "--save " + (m_dir / "two.dwg").string(), status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(Read(config), stored);
}

}  // namespace
