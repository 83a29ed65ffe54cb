#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/SuiteTest.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs cadhost on the installation with these arguments, its input read from the file given.
Outcome runCadhost(const std::string& args, const std::string& input = "/dev/null") {
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + suite::InstallRoot().string() +
                      " " + args + " < " + input + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs cadhost with the test plug-in on a script written into the test's folder.
Outcome cadhost(const std::string& script, const std::string& extra = "") {
    auto dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    return runCadhost("--load edtestplugin --script " + (dir / "t.scr").string() + extra);
}

TEST(CadHost, RunsAPlugInsCommandsByBothNamesAndEchoesUtf8) {
    Outcome r = cadhost("k37_hello\n3,4\n; comment lines are skipped\n_K37_HELLO\n\nK37_HELLO\nExit\n");
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("命令: k37_hello")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("指定点或 [退出(E)]: 3,4"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 3,4"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 5000"));  // Enter at the point prompt
    EXPECT_NE(std::string::npos, r.out.find("HELLO keyword"));
}

TEST(CadHost, FailsWhenTheScriptCannotRunToItsEnd) {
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
        EXPECT_EQ(1, r.status) << row.script;
        EXPECT_NE(std::string::npos, r.out.find(row.message)) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("HELLO 2,2"));
    }
}

TEST(CadHost, ReportsAMissingPlugInWithItsPath) {
    Outcome r = runCadhost("--load nosuch");
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("bin/nosuch.arx")) << r.out;
}

TEST(CadHost, SavesRendersAndReopensItsDrawing) {
    auto dir = suite::TestDir();
    Outcome r = runCadhost("--save " + (dir / "a.dwg").string() + " --svg " + (dir / "a.svg").string() + " --png " +
                           (dir / "a.png").string());
    EXPECT_EQ(0, r.status) << r.out;
    for (const char* f : {"a.dwg", "a.svg", "a.png"}) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
    r = runCadhost("--load edtestplugin --open " + (dir / "a.dwg").string() + " --dxf " + (dir / "a.dxf").string());
    EXPECT_EQ(0, r.status) << r.out;
    r = runCadhost("--open " + (dir / "a.dxf").string() + " --save " + (dir / "c.dwg").string());
    EXPECT_EQ(0, r.status) << r.out;
    r = runCadhost("--open " + (dir / "a.dwg").string() + " --save " + (dir / "b.dwg").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "b.dwg"));
}

TEST(CadHost, RefusesABrokenDrawingAndAFailedSaveWithTheirPaths) {
    auto dir = suite::TestDir();
    std::ofstream(dir / "broken.dwg") << "not a drawing";
    Outcome r = runCadhost("--open " + (dir / "broken.dwg").string());
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("broken.dwg")) << r.out;
    r = runCadhost("--save /nonexistent/folder/x.dwg");
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("x.dwg")) << r.out;
}

TEST(CadHost, ReadsAScriptSavedInCodePage936) {
    auto dir = suite::TestDir();
    // "K37_HELLO" then a point, with a comment in GBK bytes ("注释").
    std::ofstream(dir / "gbk.scr", std::ios::binary) << "; \xd7\xa2\xca\xcd\nk37_hello\n1,2\n";
    Outcome r = runCadhost("--load edtestplugin --script " + (dir / "gbk.scr").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("HELLO 1,2")) << r.out;
}

TEST(CadHost, InteractiveModeReportsAMistakeAndReadsOn) {
    auto dir = suite::TestDir();
    std::ofstream(dir / "typed.txt") << "k37_hello\n4,5\nnosuch\nk37_hello\n6,7\n";
    Outcome r = runCadhost("--load edtestplugin --interactive", (dir / "typed.txt").string());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("HELLO 4,5"));
    EXPECT_NE(std::string::npos, r.out.find("未知命令“nosuch”"));
    EXPECT_NE(std::string::npos, r.out.find("HELLO 6,7")) << r.out;
}

}  // namespace
