// A library block inserted with attributes by a plug-in command run in cadhost, read back from the DXF
// output by an outside reader.
#include "base/block/test/BlockFixture.h"

#include "sys/Utf8.h"
#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

using BlockInCadhost = BlockTest;

TEST_F(BlockInCadhost, ALibraryBlockWithAttributesReachesTheDxf)
{
    // The library path comes back as wide text, while the script is built from narrow strings, so
    // it is converted to UTF-8 first.
    const std::string lib = hostsys::toUtf8(WriteLibrary().GetString());
    const std::filesystem::path dxf = m_dir / "out.dxf";
    // The script answers the command's prompts in order: library path, block name, insertion
    // point, then the attribute values G1 and 7.
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load("base,baseblocktest")
                                         .In(m_dir)
                                         .Script("K37_TBLKINS\n" + lib + "\nSYMBOL\n100,50\nG1\n7\n")
                                         .Options("--dxf " + dxf.string())
                                         .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("INSERTED 1"), std::string::npos) << run.out;

    int status = -1;
    const std::string check =
        suite::Shell("/usr/bin/python3 " BASE_CADHOST_DIR "/ezdxf_inserts.py " + dxf.string(), status);
    // The checker's exit status comes first, so a failed run shows its own output and not just a
    // missing line.
    ASSERT_EQ(status, 0) << check;
    EXPECT_NE(check.find("AUDIT errors=0"), std::string::npos) << check;
    // CODE and NUM carry the typed values; HID was not among the script's answers, so its value
    // comes from elsewhere than the input.
    EXPECT_NE(check.find("INSERT SYMBOL at 100,50 attribs=CODE=G1,NUM=7,HID=h"), std::string::npos) << check;
}

}  // namespace
