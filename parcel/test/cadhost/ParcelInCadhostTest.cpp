// parcel run by cadhost from the installation tree: the load refused without base, the empty commands
// under both of their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/SuiteTest.h"

namespace {

std::string Cadhost(const std::string& load, const std::string& args, int& status)
{
    const std::filesystem::path root = suite::InstallRoot();
    return suite::RunShell((root / "bin" / "cadhost").string() + " --root " + root.string() + " --load " + load + " " +
                               args + " </dev/null 2>&1",
                           status);
}

const char* const kLoad = "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel";

TEST(ParcelInCadhost, WithoutBaseTheLoadIsRefused)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "DKXXCX\n";
    int status = -1;
    const std::string out = Cadhost("parcel", "--script " + (dir / "t.scr").string(), status);
    EXPECT_EQ(3, status) << out;
}

TEST(ParcelInCadhost, TheEmptyCommandsAnswerToBothNames)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "DKXXCX\n_DKXXCX\nDKMJCX\n_DKMJCX\nmsqh\n_msqh\n";
    int status = -1;
    const std::string out = Cadhost(kLoad, "--script " + (dir / "t.scr").string(), status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("命令: DKXXCX\n命令: _DKXXCX\n命令: DKMJCX")) << out;
}

}  // namespace
