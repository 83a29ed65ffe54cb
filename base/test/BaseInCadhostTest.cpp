// base loaded by cadhost from the installation tree, with two plug-ins that link against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testsupport/SuiteTest.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome RunCadhost(const std::string& load, const std::string& script, const std::string& extra = "")
{
    auto dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " +
                      suite::InstallRoot().string() + " --load " + load + " --script " + (dir / "t.scr").string() +
                      extra + " </dev/null 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The installation root as base reports it: the platform's form with a trailing backslash.
std::string WindowsRoot()
{
    std::string root = std::filesystem::absolute(suite::InstallRoot()).lexically_normal().string();
    for (char& c : root)
        if (c == '/')
            c = '\\';
    if (root.back() != '\\')
        root += '\\';
    return root;
}

TEST(BaseInCadhost, LoadsFromBinAndKnowsTheRoot)
{
    Outcome r = RunCadhost("base,basetestwriter", "K37_TSHOW\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ROOT " + WindowsRoot() + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CMDECHO 0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LOADED 1"), std::string::npos) << r.out;
}

TEST(BaseInCadhost, NewDrawingGetsCmdechoZero)
{
    Outcome r = RunCadhost("base,basetestwriter", "K37_TNEW\nK37_TSHOW\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("CMDECHO 0"), std::string::npos) << r.out;
    Outcome without = RunCadhost("basetestwriter", "K37_TNEW\nK37_TSHOW\n");
    EXPECT_NE(without.out.find("CMDECHO 1"), std::string::npos) << "without base: " << without.out;
}

TEST(BaseInCadhost, CommandsRunByLocalAndGlobalName)
{
    Outcome r = RunCadhost("base", "showmenu\n_showmenu\ndrag\n_DRAG\nK37_FXX\n_k37_fxx\nK37_SLTFXX\n_K37_SLTFXX\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(BaseInCadhost, RecordsAndSettingsPassBetweenPlugins)
{
    Outcome r = RunCadhost("base,basetestwriter,basetestreader", "K37_TWRITE\nK37_TREAD\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("PARCEL 1 -25536 R2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("BOUNDARY 1 1 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LANDUSE B1"), std::string::npos) << r.out;
}

TEST(BaseInCadhost, RecordsSurviveTheDrawingFile)
{
    std::string drawing = (suite::TestDir() / "records.dwg").string();
    Outcome written = RunCadhost("base,basetestwriter", "K37_TWRITE\n", " --save " + drawing);
    ASSERT_EQ(written.status, 0) << written.out;
    Outcome read = RunCadhost("base,basetestreader", "K37_TREAD\n", " --open " + drawing);
    ASSERT_EQ(read.status, 0) << read.out;
    EXPECT_NE(read.out.find("PARCEL 1 -25536 R2"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("BOUNDARY 1 1 1"), std::string::npos) << read.out;
}

TEST(BaseInCadhost, PluginLinkedAgainstBaseSeesConstructedSettingsWithoutIt)
{
    Outcome r = RunCadhost("basetestwriter,basetestreader", "K37_TSHOW\nK37_TREAD\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ROOT \n"), std::string::npos) << "base has not started: " << r.out;
    EXPECT_NE(r.out.find("LANDUSE R"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PARCEL 0"), std::string::npos) << r.out;
}

}  // namespace
