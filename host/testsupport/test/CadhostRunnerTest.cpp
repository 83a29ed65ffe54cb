// The shared cadhost runner: a script with plug-ins, options and a line prefix, a root of the test's own,
// and the saved drawing read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/AcDbDatabase.h"
#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

// The 3,4 line is input for k37_hello, so "HELLO 3,4" in the output shows both that the plug-in
// was loaded and that the script reached its command.
TEST(CadhostRunner, RunsTheScriptWithThePlugInsAndOptions)
{
    const fs::path dwg = suite::TestDir() / "out.dwg";
    const suite::CadhostResult r = suite::Cadhost()
                                       .Load("edtestplugin")
                                       .Script("k37_hello\n3,4\n")
                                       .Options("--save " + dwg.string())
                                       .Prefix("echo first && ")
                                       .Run();
    EXPECT_EQ(r.status, 0) << r.out;
    // rfind from position 0 can match only at the start, so the prefix must have printed before
    // cadhost did.
    EXPECT_EQ(r.out.rfind("first\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("HELLO 3,4"), std::string::npos) << r.out;
    // With no folder given, the script text lands in t.scr of the test's folder.
    EXPECT_TRUE(fs::exists(suite::TestDir() / "t.scr"));
    EXPECT_NE(suite::ReadDrawing(dwg), nullptr);
    // A drawing that does not exist reads as null, which gives the non-null check before it its
    // meaning.
    EXPECT_EQ(suite::ReadDrawing(suite::TestDir() / "none.dwg"), nullptr);
}

// The first run writes its script into the given folder; the second runs that very file, so it
// must print the same 1,2.
TEST(CadhostRunner, AScriptFileOrAFolderOfItsOwn)
{
    const fs::path folder = suite::TestDir() / "scripts";
    fs::create_directories(folder);
    EXPECT_EQ(suite::Cadhost().Load("edtestplugin").Script("k37_hello\n1,2\n").In(folder).Run().status, 0);
    // Asserted, since the second run has no script without this file.
    ASSERT_TRUE(fs::exists(folder / "t.scr"));
    const suite::CadhostResult r = suite::Cadhost().Load("edtestplugin").ScriptFile(folder / "t.scr").Run();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("HELLO 1,2"), std::string::npos) << r.out;
}

TEST(CadhostRunner, FailsWithCadhostsStatusAndMessage)
{
    const suite::CadhostResult r = suite::Cadhost().Load("edtestplugin").Script("no_such_command\n").Run();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("no_such_command"), std::string::npos) << r.out;
}

// Files a test adds below its own root stay there; the installed tree is left as it is.
TEST(CadhostRunner, APrivateRootKeepsWhatTheTestWrites)
{
    const fs::path root = suite::PrivateRoot();
    EXPECT_TRUE(fs::is_directory(root / "Sys"));
    // A linked bin would send the stub written below into the installed tree, so the test stops
    // here unless bin is a real folder.
    ASSERT_TRUE(fs::is_directory(root / "bin") && !fs::is_symlink(root / "bin"));
    std::ofstream(root / "bin" / "stub") << "x";
    EXPECT_FALSE(fs::exists(suite::InstallRoot() / "bin" / "stub"));
    // The private root must also be complete enough to load a plug-in and run a script.
    const suite::CadhostResult r = suite::Cadhost().Root(root).Load("edtestplugin").Script("k37_hello\n5,6\n").Run();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("HELLO 5,6"), std::string::npos) << r.out;
}

}  // namespace
