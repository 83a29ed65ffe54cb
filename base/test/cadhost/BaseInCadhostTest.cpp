// base loaded by cadhost from the installation tree, with plug-ins that link against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

// The installation root as base reports it: the platform's form with a trailing backslash.
std::string WindowsRoot()
{
    // Normalising takes out "." and ".." parts, so the text can match the path base prints
    // character by character.
    std::string root = std::filesystem::absolute(suite::InstallRoot()).lexically_normal().string();
    for (char& c : root)
        if (c == '/') c = '\\';
    if (root.back() != '\\') root += '\\';
    return root;
}

TEST(BaseInCadhost, LoadsFromBinAndKnowsTheRoot)
{
    suite::CadhostResult r = suite::Cadhost().Load("base,basetestwriter").Script("K37_TSHOW\n").Run();
    ASSERT_EQ(r.status, 0) << r.out;
    // ShowBase prints the root and then a line break. Including that break in the search rejects a
    // path that merely begins with the expected root.
    EXPECT_NE(r.out.find("ROOT " + WindowsRoot() + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CMDECHO 0"), std::string::npos) << r.out;
    // LOADED is 1 when the host lists BASE.ARX among its loaded modules, asked from inside the
    // writer plug-in.
    EXPECT_NE(r.out.find("LOADED 1"), std::string::npos) << r.out;
}

TEST(BaseInCadhost, NewDrawingGetsCmdechoZero)
{
    // The writer's K37_TNEW puts CMDECHO at 1 first, so a 0 in the next listing cannot be a value
    // that was there all along.
    suite::CadhostResult r = suite::Cadhost().Load("base,basetestwriter").Script("K37_TNEW\nK37_TSHOW\n").Run();
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("CMDECHO 0"), std::string::npos) << r.out;
    // The control run: the same script without base has to show 1, or the check above would prove
    // nothing about base.
    suite::CadhostResult without = suite::Cadhost().Load("basetestwriter").Script("K37_TNEW\nK37_TSHOW\n").Run();
    EXPECT_NE(without.out.find("CMDECHO 1"), std::string::npos) << "without base: " << without.out;
}

TEST(BaseInCadhost, CommandsRunByLocalAndGlobalName)
{
    // Each command is called by its plain name and by the name with an underscore, in mixed case.
    // <esc> cancels the K37 commands at their prompts, and the exit status is the sole check.
    suite::CadhostResult r =
        suite::Cadhost()
            .Load("base")
            .Script("showmenu\n_showmenu\ndrag\n_DRAG\nK37_FXX\n<esc>\n_k37_fxx\n<esc>\nK37_SLTFXX\n<esc>\n"
                    "_K37_SLTFXX\n<esc>\n")
            .Run();
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(BaseInCadhost, RecordsAndSettingsPassBetweenPlugins)
{
    suite::CadhostResult r =
        suite::Cadhost().Load("base,basetestwriter,basetestreader").Script("K37_TWRITE\nK37_TREAD\n").Run();
    ASSERT_EQ(r.status, 0) << r.out;
    // 40000 does not fit a signed 16-bit field, whose top is 32767, so it reads back as -25536.
    // The 1 before it says the record was found.
    EXPECT_NE(r.out.find("PARCEL 1 -25536 R2"), std::string::npos) << r.out;
    // The three numbers are: record found, one id in the list, and that id is the layer table of
    // the working drawing.
    EXPECT_NE(r.out.find("BOUNDARY 1 1 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LANDUSE B1"), std::string::npos) << r.out;
}

TEST(BaseInCadhost, RecordsSurviveTheDrawingFile)
{
    std::string drawing = (suite::TestDir() / "records.dwg").string();
    suite::CadhostResult written =
        suite::Cadhost().Load("base,basetestwriter").Script("K37_TWRITE\n").Options("--save " + drawing).Run();
    ASSERT_EQ(written.status, 0) << written.out;
    // The writer is not loaded here, and the reader compares the stored id with the layer table of
    // the reopened drawing, so the reference must have survived the file as well as the numbers.
    suite::CadhostResult read =
        suite::Cadhost().Load("base,basetestreader").Script("K37_TREAD\n").Options("--open " + drawing).Run();
    ASSERT_EQ(read.status, 0) << read.out;
    EXPECT_NE(read.out.find("PARCEL 1 -25536 R2"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("BOUNDARY 1 1 1"), std::string::npos) << read.out;
}

TEST(BaseInCadhost, PluginLinkedAgainstBaseSeesConstructedSettingsWithoutIt)
{
    suite::CadhostResult r =
        suite::Cadhost().Load("basetestwriter,basetestreader").Script("K37_TSHOW\nK37_TREAD\n").Run();
    ASSERT_EQ(r.status, 0) << r.out;
    // The line break straight after the space means an empty root: base's code is linked in, but
    // its start-up has not run.
    EXPECT_NE(r.out.find("ROOT \n"), std::string::npos) << "base has not started: " << r.out;
    // R is what g_Optbook holds before a write. K37_TWRITE is not in the script, so neither B1 nor
    // a parcel record may appear.
    EXPECT_NE(r.out.find("LANDUSE R"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PARCEL 0"), std::string::npos) << r.out;
}

// Each drawing keeps its own parameters, and activating one re-reads them (a new one shows the defaults).
TEST(BaseInCadhost, SwitchingDrawingsRereadsTheirParameters)
{
    // Drawing 1 gets 2.5 and 3. Drawing 2 is made and shown untouched, giving 3.0 and 2, then gets
    // 7 and 5. Going back to 1 and then to 2 must show each drawing's own pair; the middle value,
    // the scale, is not set by the script and stays 1.
    suite::CadhostResult r = suite::Cadhost()
                                 .Load("base,baseutiltest")
                                 .Script("K37_TXSET\n2.5\n3\nK37_TXNEW\nK37_TXSHOW\nK37_TXSET\n7\n5\n"
                                         "K37_TXDOC\n1\nK37_TXSHOW\nK37_TXDOC\n2\nK37_TXSHOW\n")
                                 .Run();
    ASSERT_EQ(r.status, 0) << r.out;
    size_t fresh = r.out.find("XTCS 3.0 1 2");
    size_t first = r.out.find("XTCS 2.5 1 3");
    size_t second = r.out.find("XTCS 7 1 5");
    ASSERT_NE(fresh, std::string::npos) << r.out;
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_LT(fresh, first);
    EXPECT_LT(first, second);
}

TEST(BaseInCadhost, AConfiguredLayerIsCurrentForItsCommandOnly)
{
    std::ifstream file(BASE_CADHOST_DIR "/layer-guard.scr");
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened also reads as an empty string, so this stops the test before
    // cadhost runs an empty script.
    ASSERT_FALSE(script.empty());
    suite::CadhostResult r = suite::Cadhost().Load("base,baseutiltest").Script(script).Run();
    ASSERT_EQ(r.status, 0) << r.out;
    size_t before = r.out.find("CLAYER 用户");
    size_t drawn = r.out.find("DRAWN ON 道路红线");
    ASSERT_NE(before, std::string::npos) << r.out;
    ASSERT_NE(drawn, std::string::npos) << r.out;
    EXPECT_GT(drawn, before);
    EXPECT_NE(r.out.find("CLAYER 用户", drawn), std::string::npos) << r.out;
}

}  // namespace
