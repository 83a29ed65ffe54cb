// The coordinate grid, the coordinate relation and the companion program, run by cadhost scripts.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "optbook/test/cadhost/TestRoot.h"

namespace {

// Each case types its answers into K37_ZBWG and then lists the drawing with K37_TOENTS. The
// leading empty line stands where the next test picks a border, so two typed corners follow, then
// the spacing and the kind of grid. In the first case the empty spacing gives 100: 12 verticals
// from x -200 to 900 and 7 horizontals from y 200 to 800 make 19, with none on the far edges at
// 1000 and 900. A label starting with Y carries the drawing's x, one starting with X its y.
TEST(CoordinateGrid, LinesOrCrossesAtTheGridValuesWithTheirLabels)
{
    struct Case {
        const char* what;
        std::string input;
        // A cross is two lines, so 8 lines stand for the 4 crosses at x and y 300 and 400; the
        // labels count one per grid value and direction.
        int lines, texts;
        // Fragments looked for anywhere in the output, in no set order. A spacing of 0.001 on
        // sides of 300 means 300000 steps each way, far over the point limit. The 1e-8 case has
        // about 100 steps a side, so it is the comparison with coordinates of 1e9 that refuses it.
        std::vector<const char*> expected;
    } cases[] = {
        {"line grid on typed corners",
         "\n-250,120\n1000,900\n\nL\n",
         19,
         19,
         {"LINE -200,120 -200,900 坐标网格", "LINE -250,800 1000,800 坐标网格", "TEXT Y-200 -200,120 3 1 3 坐标网格",
          "TEXT X200 -250,200 3 2 3 坐标网格", "TEXT Y900 900,120"}},
        {"cross grid",
         "\n200,200\n500,500\n100\n\n",
         8,
         4,
         {"LINE 295,300 305,300 坐标网格", "LINE 300,295 300,305 坐标网格", "TEXT Y300 300,200", "TEXT X400 200,400"}},
        {"corner at the origin", "\n\n250,150\n\nL\n", 5, 5, {"LINE 0,0 0,150", "TEXT X100 0,100"}},
        {"spacing refused then taken",
         "\n200,200\n500,500\n0\n-5\n0.001\n100\n\n",
         8,
         4,
         {"坐标间距必须大于0", "网格点超过1000000个"}},
        {"spacing too small against the coordinates",
         "\n1000000000,1000000000\n1000000000.000001,1000000000.000001\n1e-8\n<esc>\n",
         0,
         0,
         {"坐标间距 1e-008 小于坐标值的 1e-9 倍"}},
        {"cancel at the spacing", "\n200,200\n500,500\n<esc>\n", 0, 0, {}},
    };
    for (const Case& c : cases) {
        TestRoot root;
        suite::CadhostResult r = root.Run("K37_ZBWG\n" + c.input + "K37_TOENTS\n");
        // The newline in front keeps PLINE rows out of the count.
        EXPECT_EQ(Count(r.out, "\nLINE "), c.lines) << c.what << "\n" << r.out;
        EXPECT_EQ(Count(r.out, "\nTEXT "), c.texts) << c.what << "\n" << r.out;
        for (const char* line : c.expected)
            EXPECT_NE(r.out.find(line), std::string::npos) << c.what << ": " << line << "\n" << r.out;
    }
}

// The pick lies on the left side of the rectangle, and the corners come from that border instead
// of typed points. The expected text height of 1500 is 3 times the 500 entered in the dialog.
TEST(CoordinateGrid, APickedBorderGivesTheRegionAndTheSettingsTheHeightAndSpacing)
{
    TestRoot root;
    suite::CadhostResult r =
        root.Run("K37_XTCS\n<dialog set 218 500>\n<dialog select 256 1>\n<dialog set 218 500>\n<dialog ok>\n"
                 "RECTANG 0,0 250000,150000\nK37_ZBWG\n<pick 0,75000>\n\n\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("输入坐标间距<100000.00>:"), std::string::npos) << r.out;
    suite::CadhostResult shown = root.Run("K37_XTCS\n<dialog set 218 500>\n<dialog ok>\nRECTANG 0,0 250,150\nK37_ZBWG\n"
                                          "<pick 0,75>\n100\n\nK37_TOENTS\n");
    ASSERT_EQ(shown.status, 0) << shown.out;
    EXPECT_NE(shown.out.find("TEXT Y100 100,0 1500 1 3 坐标网格"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("TEXT X0 0,0 1500 2 3"), std::string::npos) << shown.out;
}

TEST(CoordinateRelation, TheDialogRunsWithPicksAndLeavesTheDrawingAlone)
{
    TestRoot root;
    suite::CadhostResult r =
        root.Run("K37_COORDINATE\n<dialog expect 1202>\n<dialog click 1204>\n100,200\n<dialog ok>\n"
                 "K37_COORDINATE\n<dialog cancel>\nK37_TOENTS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("选择施工坐标点"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nLINE "), std::string::npos) << r.out;
}

// Waits for the stub program to leave its file (it runs as a process of its own).
std::string WaitForFile(const std::filesystem::path& path)
{
    // Gives up after 200 waits of 50 ms, about 10 seconds; a file that never appears then reads as
    // an empty string, and the comparison fails instead of the test hanging.
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(CompanionProgram, StartsTheNamedProgramBelowTheRootWithS)
{
    TestRoot root;
    const std::filesystem::path stub = root.Path() / "bin" / "PlanViewer";
    // The stub writes its arguments relative to its own folder, so viewer.txt turns up in the root
    // just when the copy in bin was started. The temporary stream closes at the end of the
    // statement, before the program is run.
    std::ofstream(stub) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/../viewer.txt\"\n";
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    suite::CadhostResult r = root.Run("K37_GHRUN\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(WaitForFile(root.Path() / "viewer.txt"), "s\n") << r.out;
}

TEST(CompanionProgram, RefusesNamesOutsideTheRootAndReportsWhatDoesNotStart)
{
    // In the second case the first ".." cancels bin and the next one leaves the root, so a check
    // on the first folder alone would not catch it.
    struct Case {
        const char* config;
        const char* message;
    } cases[] = {
        {"[System]\nSoftName=..\\x\n", "不在安装目录下"},
        {"[System]\nSoftName=bin\\..\\..\\x\n", "不在安装目录下"},
        {"[System]\nSoftName=\\usr\\bin\\x\n", "不在安装目录下"},
        {"[System]\n", "没有辅助程序的名称"},
        {"[System]\nSoftName=bin\\NoSuchViewer\n", "不能启动辅助程序"},
    };
    for (const Case& c : cases) {
        TestRoot root;
        root.WriteGbk("Sys/StartConfig.ini", c.config);
        suite::CadhostResult r = root.Run("K37_GHRUN\n");
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.config << "\n" << r.out;
    }
}

}  // namespace
