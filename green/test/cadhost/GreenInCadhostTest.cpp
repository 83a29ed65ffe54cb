// green run by cadhost from the installation tree: every command under both of its names, the "YL"
// commands silent, and the library shortcuts opening the pane at their folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GreenCadhost.h"

namespace {

const char* const kCommands[] = {
    "K37_SZCS",   "K37_SZZH", "K37_LHTJ", "K37_ZQXL", "K37_DXBS", "LLTJ",     "K37_YXBS", "K37_QYBS", "K37_ZC",
    "K37_FLOWER", "K37_GM",   "K37_SL",   "K37_SYTC", "K37_CLBZ", "K37_DKBZ", "K37_SZBZ", "K37_SZDY", "FWSS",
    "JWJD",       "K37_PMS",  "K37_SZTJ", "K37_TJL",  "K37_TBL",  "K37_SSL",  "K37_DZCP", "K37_LLHZ", "SSCT",
    "K37_SMBA",   "K37_ZYXL", "K37_TCCP", "K37_DXSF", "K37_DKSF", "K37_SZSF", "K37_SZTH", "YLLMR",    "YLLMC",
    "YLLMD",      "YLLMS",    "YLLHT",    "YLPMCTK",  "YLPMD",    "YLPMSTK",  "YLXPTK",   "YLHTTK",
};

TEST(GreenInCadhost, EveryCommandAnswersToBothNames)
{
    static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 44, "the whole command table");
    std::string script;
    for (const char* name : kCommands)
        // Esc answers the first prompt of the commands that ask.
        for (const std::string prefix : {"", "_"}) script += prefix + name + "\n<esc>\n";
    const auto [status, out] = suite::Cadhost().Load(greentest::kLoad).Script(script).Run();
    EXPECT_EQ(0, status) << out;
    // A name the host does not know would be reported.
    EXPECT_EQ(std::string::npos, out.find("未知命令")) << out;
}

TEST(GreenInCadhost, TheYlCommandsSayNothing)
{
    const auto [status, out] = suite::Cadhost().Load(greentest::kLoad).Script("YLLMR\n_YLHTTK\nYLPMD\n").Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("命令: YLLMR\n命令: _YLHTTK\n命令: YLPMD")) << out;
}

TEST(GreenInCadhost, LibraryShortcutsOpenThePaneAtTheirFolders)
{
    // The first opens the pane, the others switch its folder.
    const auto [status, out] = suite::Cadhost().Load(greentest::kLoad).Script("K37_PMS\nJWJD\n_FWSS\nK37_PMS\n").Run();
    ASSERT_EQ(0, status) << out;
    // Each line after its command, in order (the pane may say more of its own in between).
    size_t at = 0;
    for (const char* text : {"命令: K37_PMS", "当前显示:已命名树", "命令: JWJD", "当前显示:景点景物", "命令: _FWSS",
                             "当前显示:服务设施", "命令: K37_PMS", "当前显示:已命名树"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
}

}  // namespace
