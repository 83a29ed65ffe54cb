/*
 * Runs the installed cadhost as a child process and judges it from outside, by its exit status,
 * its printed text and the files it leaves. Tests build a command line and pass it to a helper
 * that runs it in a shell with both output streams merged; a second helper first writes a script
 * and adds the test plug-in. The statuses expected here are 0 for success, 2 for a refused command
 * line, 3 for a plug-in, 4 for a drawing, 5 for a script and 6 for an output. Many tests feed the
 * files of one run to the next, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/SuiteTest.h"

namespace {

// The status starts at -1, which no exit status equals, so a run that never reported one cannot
// pass for success.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs cadhost on the installation with these arguments, its input read from the file given.
Outcome runCadhost(const std::string& args, const std::string& input = "/dev/null")
{
    // The default input, /dev/null, is not a terminal, so without --script or --interactive
    // cadhost takes it as an empty piped script and ends instead of waiting for typing. Paths go
    // into the shell command unquoted, so they must hold no spaces.
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + suite::InstallRoot().string() +
                      " " + args + " < " + input + " 2>&1";
    Outcome r;
    r.out = suite::RunShell(cmd, r.status);
    return r;
}

// Runs cadhost with the test plug-in on a script written into the test's folder.
Outcome cadhost(const std::string& script, const std::string& extra = "")
{
    // A second call in the same test overwrites t.scr. The extra arguments are appended directly
    // after its path and so must begin with a space.
    auto dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    return runCadhost("--load edtestplugin --script " + (dir / "t.scr").string() + extra);
}

TEST(CadHost, RunsAPlugInsCommandsByBothNamesAndEchoesUtf8)
{
    // Three runs of one command, each answering its point prompt differently: a point, an empty
    // line and the keyword Exit. The empty line after _K37_HELLO is therefore input, not spacing,
    // and removing it would shift every later answer.
    Outcome r = cadhost("k37_hello\n3,4\n; comment lines are skipped\n_K37_HELLO\n\nK37_HELLO\nExit\n");
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("命令: k37_hello")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("指定点或 [退出(E)]: 3,4"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 3,4"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 5000"));  // Enter at the point prompt
    EXPECT_NE(std::string::npos, r.out.find("HELLO keyword"));
}

// The drawing a run starts with, like one it opens, is announced to the plug-ins' document reactors.
TEST(CadHost, TheStartDrawingIsAnnouncedLikeAnOpenedOne)
{
    const std::string opened = (suite::TestDir() / "opened.dxf").string();
    // Makes the drawing that the second round opens; the first round, with no extra arguments,
    // uses the start drawing.
    ASSERT_EQ(0, cadhost("", " --dxf " + opened).status);
    for (const std::string& extra : {std::string(), " --open " + opened}) {
        Outcome r = cadhost("K37_CREATED\n", extra);
        EXPECT_EQ(0, r.status) << r.out;
        EXPECT_NE(std::string::npos, r.out.find("CREATED yes")) << extra << "\n" << r.out;
    }
}

// A script fails both when it ends too early and when a line in it is wrong. In the second row the
// point 1,1 is taken, the unknown command stops the run, and so HELLO 2,2 must not appear.
TEST(CadHost, FailsWhenTheScriptCannotRunToItsEnd)
{
    struct Row {
        const char* script;
        const char* message;
    };
    const Row rows[] = {
        {"k37_hello\n", "a prompt was left without input"},
        {"k37_hello\n1,1\nno_such_command\nk37_hello\n2,2\n", "unknown command \"no_such_command\""},
    };
    for (const Row& row : rows) {
        Outcome r = cadhost(row.script);
        EXPECT_EQ(5, r.status) << row.script;
        EXPECT_NE(std::string::npos, r.out.find(row.message)) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("HELLO 2,2"));
    }
}

TEST(CadHost, ReportsAMissingPlugInWithItsPath)
{
    Outcome r = runCadhost("--load nosuch");
    EXPECT_EQ(3, r.status);
    // The bare name given to --load has become a file name with the .arx extension under the
    // installation's bin folder, and the message shows that path.
    EXPECT_NE(std::string::npos, r.out.find("bin/nosuch.arx")) << r.out;
}

TEST(CadHost, SavesRendersAndReopensItsDrawing)
{
    auto dir = suite::TestDir();
    Outcome r = runCadhost("--save " + (dir / "a.dwg").string() + " --svg " + (dir / "a.svg").string() + " --png " +
                           (dir / "a.png").string());
    EXPECT_EQ(0, r.status) << r.out;
    for (const char* f : {"a.dwg", "a.svg", "a.png"}) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
    // The saved drawing goes through both formats: a.dwg to a.dxf, a.dxf to c.dwg, and a.dwg
    // straight to b.dwg. Each run reads what an earlier one wrote, so a file that was written but
    // cannot be read back shows up as a failed status.
    r = runCadhost("--load edtestplugin --open " + (dir / "a.dwg").string() + " --dxf " + (dir / "a.dxf").string());
    EXPECT_EQ(0, r.status) << r.out;
    r = runCadhost("--open " + (dir / "a.dxf").string() + " --save " + (dir / "c.dwg").string());
    EXPECT_EQ(0, r.status) << r.out;
    r = runCadhost("--open " + (dir / "a.dwg").string() + " --save " + (dir / "b.dwg").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "b.dwg"));
}

TEST(CadHost, RefusesABrokenDrawingAndAFailedSaveWithTheirPaths)
{
    auto dir = suite::TestDir();
    std::ofstream(dir / "broken.dwg") << "not a drawing";
    Outcome r = runCadhost("--open " + (dir / "broken.dwg").string());
    // An unreadable drawing and an unwritable output have different statuses, 4 and 6, so a caller
    // can tell which end failed.
    EXPECT_EQ(4, r.status);
    EXPECT_NE(std::string::npos, r.out.find("broken.dwg")) << r.out;
    r = runCadhost("--save /nonexistent/folder/x.dwg");
    EXPECT_EQ(6, r.status);
    EXPECT_NE(std::string::npos, r.out.find("x.dwg")) << r.out;
}

std::string readFile(const std::filesystem::path& p)
{
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string, so a deleted file also differs from its earlier contents.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A run that fails anywhere writes no output: the input written back onto itself stays byte for byte.
TEST(CadHost, AFailedRunWritesNothing)
{
    auto dir = suite::TestDir();
    const std::string dxf = (dir / "site.dxf").string(), dwg = (dir / "site.dwg").string();
    ASSERT_EQ(0, runCadhost("--save " + dwg + " --dxf " + dxf).status);
    std::ofstream(dir / "bad.dxf")
        << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1,5\n 20\n0\n  0\nENDSEC\n  0\nEOF\n";
    std::ofstream(dir / "fails.scr") << "k37_hello\n";
    // Taken before any failing run, since the rows name these same files as outputs.
    const std::string before = readFile(dxf), bad = readFile(dir / "bad.dxf");
    struct Row {
        std::string args;
        int status;
        const char* message;
    };
    // One row for each stage that can fail: drawing, plug-in, script and command line. The third
    // asks for three outputs at once, so a single one written before the script had finished would
    // be caught.
    const Row rows[] = {
        {"--open " + (dir / "bad.dxf").string() + " --dxf " + (dir / "bad.dxf").string(), 4, "第 8 行"},
        {"--load nosuch --open " + dxf + " --dxf " + dxf, 3, "nosuch.arx"},
        {"--load edtestplugin --open " + dxf + " --script " + (dir / "fails.scr").string() + " --dxf " + dxf +
             " --save " + dwg + " --svg " + (dir / "x.svg").string(),
         5, "第 1 行"},
        {"--open " + dxf + " --bogus", 2, "unknown option"},
    };
    for (const Row& row : rows) {
        Outcome r = runCadhost(row.args);
        EXPECT_EQ(row.status, r.status) << row.args << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find(row.message)) << r.out;
        EXPECT_EQ(before, readFile(dxf)) << row.args;
        EXPECT_EQ(bad, readFile(dir / "bad.dxf"));
        EXPECT_FALSE(std::filesystem::exists(dir / "x.svg"));
    }
}

TEST(CadHost, ANewUserGetsHelpAVersionAndAFileOpenedByName)
{
    Outcome r = runCadhost("--help");
    EXPECT_EQ(0, r.status);
    for (const char* option : {"--root", "--load", "--open", "--script", "--save", "--dxf", "--svg", "--png",
                               "--interactive", "--version", "<pick x,y>", "Exit status"})
        EXPECT_NE(std::string::npos, r.out.find(option)) << option;
    r = runCadhost("--version");
    EXPECT_EQ(0, r.status);
    // Position 0 means that the version text comes first, with no banner or warning before it.
    EXPECT_EQ(0u, r.out.find("cadhost ")) << r.out;

    // cadhost FILE opens FILE, and a script piped in without --script runs.
    auto dir = suite::TestDir();
    const std::string dxf = (dir / "a.dxf").string();
    ASSERT_EQ(0, runCadhost("--dxf " + dxf).status);
    std::ofstream(dir / "piped.scr") << "k37_hello\n8,9\n";
    r = runCadhost("--load edtestplugin " + dxf + " --save " + (dir / "a.dwg").string(), (dir / "piped.scr").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("HELLO 8,9")) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "a.dwg"));
    std::ofstream(dir / "late.scr") << "; two good lines, then one no prompt takes\nk37_hello\n1,1\n<pick 3,3>\n";
    r = runCadhost("--load edtestplugin " + dxf, (dir / "late.scr").string());
    EXPECT_EQ(5, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("第 4 行")) << r.out;
}

// The comment's bytes are not valid UTF-8, because CA opens a two-byte sequence and CD cannot
// continue it. The script must still be read, and the command after the comment must still run.
TEST(CadHost, ReadsAScriptSavedInCodePage936)
{
    auto dir = suite::TestDir();
    // "K37_HELLO" then a point, with a comment in GBK bytes ("注释").
    std::ofstream(dir / "gbk.scr", std::ios::binary) << "; \xd7\xa2\xca\xcd\nk37_hello\n1,2\n";
    Outcome r = runCadhost("--load edtestplugin --script " + (dir / "gbk.scr").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("HELLO 1,2")) << r.out;
}

// The same kind of mistake that ends a script with status 5 is only reported here, and the command
// after it still runs. The status stays 0, and the end of the input file ends the session.
TEST(CadHost, InteractiveModeReportsAMistakeAndReadsOn)
{
    auto dir = suite::TestDir();
    std::ofstream(dir / "typed.txt") << "k37_hello\n4,5\nnosuch\nk37_hello\n6,7\n";
    Outcome r = runCadhost("--load edtestplugin --interactive", (dir / "typed.txt").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("HELLO 4,5"));
    EXPECT_NE(std::string::npos, r.out.find("未知命令“nosuch”"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 6,7")) << r.out;
}

// APPLOAD as its dialog: a module loaded by name, a module another one links against kept, the other unloaded.
TEST(CadHost, ApploadLoadsAndUnloadsModulesAsADialog)
{
    // The dialog loads edtestdependent, then tries to unload edtestplugin, which is refused
    // because the new module uses it. K37_DEPENDENT then proves that both still work. Last, ARX
    // unloads the dependent module and lists what is left, so edtestplugin.arx stands alone in the
    // list. The refusal does not fail the script.
    Outcome r = cadhost("APPLOAD\n<dialog set 1001 edtestdependent>\n<dialog click 1003>\n"
                        "<dialog select 1002 edtestplugin.arx>\n<dialog click 1004>\n<dialog ok>\nK37_DEPENDENT\n"
                        "ARX\nU\nedtestdependent\nARX\n?\n");
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("edtestdependent.arx 已加载。")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("应用程序 \"edtestplugin.arx\" 被 \"edtestdependent.arx\" 使用, 不能卸载。"))
        << r.out;
    EXPECT_NE(std::string::npos, r.out.find("DEPENDENT 42")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("已加载的应用程序:\n  edtestplugin.arx\n")) << r.out;
}

// Outputs land all together or not at all, at the paths as given; a temporary left by a killed save goes at
// the next save beside it, one of a live process stays; failures are told in the host's language.
TEST(CadHost, OutputsLandTogetherAtThePathsGivenAndLeaveNoTemporary)
{
    namespace fs = std::filesystem;
    auto dir = suite::TestDir();
    const std::string dwg = (dir / "plan.dwg").string();
    ASSERT_EQ(0, runCadhost("--save " + dwg).status);
    const std::string before = readFile(dir / "plan.dwg");

    // The first output could be written and the second could not. The unchanged plan.dwg shows
    // that the good one was held back too.
    Outcome r = runCadhost("--load edtestplugin --script /dev/null --save " + dwg + " --dxf /nonexistent/x.dxf");
    EXPECT_EQ(6, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"/nonexistent/x.dxf\" 无法写出: 文件夹不存在")) << r.out;
    EXPECT_EQ(before, readFile(dir / "plan.dwg"));
    r = runCadhost("--save " + dwg + " --png /nonexistent/x.png");
    EXPECT_EQ(6, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"/nonexistent/x.png\" 无法写出: 文件夹不存在")) << r.out;
    EXPECT_EQ(before, readFile(dir / "plan.dwg"));

    // Differs from the requested EW16.dxf only in case. Both must exist afterwards, which needs a
    // case-sensitive file system.
    std::ofstream(dir / "ew16.dxf") << "the user's";
    // A child that exits at once and is waited for supplies a process number that no longer
    // belongs to a running process.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    // The number after .tmp is the process that owns the temporary: the dead child for one, this
    // running test for the other.
    const std::string stale = ".plan.dwg.tmp" + std::to_string(dead) + "-1",
                      live = ".plan.dwg.tmp" + std::to_string(getpid()) + "-1";
    std::ofstream(dir / stale) << "killed";
    std::ofstream(dir / live) << "running";
    r = runCadhost("--save " + dwg + " --dxf " + (dir / "EW16.dxf").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ("the user's", readFile(dir / "ew16.dxf"));
    EXPECT_TRUE(fs::exists(dir / "EW16.dxf"));
    EXPECT_FALSE(fs::exists(dir / stale));
    EXPECT_TRUE(fs::exists(dir / live));
    // The live temporary was this test's own, so it goes before the check that no dot file is
    // left.
    fs::remove(dir / live);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE('.', entry.path().filename().string()[0]) << entry.path() << " is left";
    // Saving over an existing plan.dwg leaves a backup beside it.
    EXPECT_TRUE(fs::exists(dir / "plan.bak"));
}

// The pictures' size, window and background as asked; a size or window that cannot be is refused.
TEST(CadHost, PicturesTakeTheirSizeWindowAndBackground)
{
    auto dir = suite::TestDir();
    // The empty line after the two points ends the LINE command, which would otherwise go on
    // asking for points.
    std::ofstream(dir / "d.scr") << "LINE 0,0 100,50\n\n";
    const std::string png = (dir / "a.png").string();
    Outcome r = runCadhost("--script " + (dir / "d.scr").string() + " --png " + png +
                           " --size 300x200 --window 0,0,10,10 --background black");
    ASSERT_EQ(0, r.status) << r.out;
    const std::string bytes = readFile(png);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type.
    // Width therefore starts at byte 16 and height at byte 20, both big-endian, and the two reads
    // end at byte 24.
    ASSERT_GT(bytes.size(), 24u);
    auto be32 = [&](size_t at) {
        // The cast to uint8_t comes first because char may be signed: a byte of 0x80 or more would
        // otherwise spread its sign over the higher bits.
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(300u, be32(16));
    EXPECT_EQ(200u, be32(20));
    // Covers a zero width, a size beyond the limit, missing numbers, a window with no width, a
    // value that is not a number and an unknown background name. All are command-line errors,
    // hence status 2.
    for (const char* bad : {"--size 0x10", "--size 20000x10", "--size 10", "--window 0,0,0,5", "--window 1,2,3",
                            "--window 0,0,nan,5", "--background grey"}) {
        r = runCadhost(std::string(bad) + " --png " + png);
        EXPECT_EQ(2, r.status) << bad;
    }
}

}  // namespace
