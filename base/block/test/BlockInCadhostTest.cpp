// A library block inserted with attributes by a plug-in command run in cadhost, read back from the DXF
// output by an outside reader.
#include "base/block/test/BlockFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace {

// Input comes from /dev/null so that the program cannot wait for a terminal, and error output
// joins the text shown when a check fails.
std::string RunShell(const std::string& cmd, int& status) { return suite::RunShell(cmd + " </dev/null 2>&1", status); }

using BlockInCadhost = BlockTest;

TEST_F(BlockInCadhost, ALibraryBlockWithAttributesReachesTheDxf)
{
    const std::string lib = hostsys::toUtf8(WriteLibrary().GetString());
    const std::filesystem::path dxf = m_dir / "out.dxf";
    // Each line answers one prompt: command, library path, block name, insertion point, then the
    // values for CODE and NUM.
    std::ofstream(m_dir / "t.scr") << "K37_TBLKINS\n" << lib << "\nSYMBOL\n100,50\nG1\n7\n";
    int status = -1;
    const std::string bin = (suite::InstallRoot() / "bin").string();
    const std::string out =
        RunShell(bin + "/cadhost --root " + suite::InstallRoot().string() + " --load base,baseblocktest --script " +
                     (m_dir / "t.scr").string() + " --dxf " + dxf.string(),
                 status);
    // Stops here, since without a successful run there is no DXF worth checking.
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("INSERTED 1"), std::string::npos) << out;

    const std::string check =
        RunShell("/usr/bin/python3 " BLOCK_TEST_SCRIPT_DIR "/ezdxf_inserts.py " + dxf.string(), status);
    ASSERT_EQ(status, 0) << check;
    EXPECT_NE(check.find("AUDIT errors=0"), std::string::npos) << check;
    // HID was given no value and shows its default "h"; the constant KIND does not appear among
    // the attributes.
    EXPECT_NE(check.find("INSERT SYMBOL at 100,50 attribs=CODE=G1,NUM=7,HID=h"), std::string::npos) << check;
}

}  // namespace
