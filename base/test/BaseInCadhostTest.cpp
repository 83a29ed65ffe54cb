// base loaded by cadhost from the installation tree, with plug-ins that link against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testsupport/SuiteTest.h"

namespace {

struct Outcome {
    // Starts at -1, so a status that was never filled in cannot pass for the 0 the tests expect.
    int status = -1;
    std::string out;
};

// Writes the script to t.scr in the test's own folder, runs cadhost on it and returns exit status
// and output together. The text in extra is appended directly after the script path, so it must
// begin with a space, as " --save " does.
Outcome RunCadhost(const std::string& load, const std::string& script, const std::string& extra = "")
{
    auto dir = suite::TestDir();
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // cadhost reads it.
    std::ofstream(dir / "t.scr") << script;
    // With input from /dev/null, a read of standard input meets end of file instead of waiting,
    // and 2>&1 puts error messages into the text that failed checks print.
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + suite::InstallRoot().string() +
                      " --load " + load + " --script " + (dir / "t.scr").string() + extra + " </dev/null 2>&1";
    Outcome r;
    r.out = suite::RunShell(cmd, r.status);
    return r;
}

// The installation root as base reports it: the platform's form with a trailing backslash.
std::string WindowsRoot()
{
    std::string root = std::filesystem::absolute(suite::InstallRoot()).lexically_normal().string();
    for (char& c : root)
        if (c == '/') c = '\\';
    if (root.back() != '\\') root += '\\';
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
    // K37_TNEW sets CMDECHO to 1 before it makes the drawing. Without base the new drawing still
    // shows 1, so the 0 above is base's doing.
    Outcome without = RunCadhost("basetestwriter", "K37_TNEW\nK37_TSHOW\n");
    EXPECT_NE(without.out.find("CMDECHO 1"), std::string::npos) << "without base: " << without.out;
}

TEST(BaseInCadhost, CommandsRunByLocalAndGlobalName)
{
    Outcome r =
        RunCadhost("base", "showmenu\n_showmenu\ndrag\n_DRAG\nK37_FXX\n<esc>\n_k37_fxx\n<esc>\nK37_SLTFXX\n<esc>\n"
                           "_K37_SLTFXX\n<esc>\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(BaseInCadhost, RecordsAndSettingsPassBetweenPlugins)
{
    Outcome r = RunCadhost("base,basetestwriter,basetestreader", "K37_TWRITE\nK37_TREAD\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The writer sets 40000; as a signed 16-bit number it comes back as 40000 - 65536 = -25536.
    EXPECT_NE(r.out.find("PARCEL 1 -25536 R2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("BOUNDARY 1 1 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LANDUSE B1"), std::string::npos) << r.out;
}

TEST(BaseInCadhost, RecordsSurviveTheDrawingFile)
{
    std::string drawing = (suite::TestDir() / "records.dwg").string();
    Outcome written = RunCadhost("base,basetestwriter", "K37_TWRITE\n", " --save " + drawing);
    ASSERT_EQ(written.status, 0) << written.out;
    // A second process, loaded without the writer, so the records can come only from the saved
    // drawing. The land-use code is not checked, since the writer puts it in g_Optbook and not in
    // a record.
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

// Each drawing keeps its own parameters, and activating one re-reads them (a new one shows the defaults).
TEST(BaseInCadhost, SwitchingDrawingsRereadsTheirParameters)
{
    Outcome r = RunCadhost("base,baseutiltest", "K37_TXSET\n2.5\n3\nK37_TXNEW\nK37_TXSHOW\nK37_TXSET\n7\n5\n"
                                                "K37_TXDOC\n1\nK37_TXSHOW\nK37_TXDOC\n2\nK37_TXSHOW\n");
    ASSERT_EQ(r.status, 0) << r.out;
    size_t fresh = r.out.find("XTCS 3.0 1 2");
    size_t first = r.out.find("XTCS 2.5 1 3");
    size_t second = r.out.find("XTCS 7 1 5");
    // npos is the largest size_t, so a missing last line would pass the order check below;
    // presence has to be asserted first.
    ASSERT_NE(fresh, std::string::npos) << r.out;
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_LT(fresh, first);
    EXPECT_LT(first, second);
}

TEST(BaseInCadhost, AConfiguredLayerIsCurrentForItsCommandOnly)
{
    std::ifstream file(suite::SourceDir() / "base" / "test" / "layer-guard.scr");
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(script.empty());
    Outcome r = RunCadhost("base,baseutiltest", script);
    ASSERT_EQ(r.status, 0) << r.out;
    size_t before = r.out.find("CLAYER 用户");
    size_t drawn = r.out.find("DRAWN ON 道路红线");
    ASSERT_NE(before, std::string::npos) << r.out;
    ASSERT_NE(drawn, std::string::npos) << r.out;
    EXPECT_GT(drawn, before);
    // The search starts at the drawn line, so the CLAYER line printed before the command cannot
    // satisfy it: the user's layer must be shown again afterwards.
    EXPECT_NE(r.out.find("CLAYER 用户", drawn), std::string::npos) << r.out;
}

}  // namespace
