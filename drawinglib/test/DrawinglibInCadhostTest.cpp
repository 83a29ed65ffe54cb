// The pane's exports called by a plug-in linked against drawinglib, run by cadhost over the installed
// library; a plug-in that refuses to load without base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

// What one run leaves behind: its exit status, and standard output and error merged into one text.
struct CadhostResult {
    int status = -1;
    std::string out;
};

// Runs cadhost as a process of its own on a script written to the test's folder. An empty root
// stands for the installed tree; a test that changes files passes its own copy.
CadhostResult Cadhost(const std::string& load, const std::string& script, std::string root = "")
{
    auto dir = suite::TestDir();
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the process starts.
    std::ofstream(dir / "t.scr") << script;
    if (root.empty()) root = suite::InstallRoot().string();
    CadhostResult run;
    // Input comes from /dev/null, so a prompt the script does not answer meets end of file and
    // cannot wait for a terminal.
    run.out = suite::RunShell(suite::InstallRoot().string() + "/bin/cadhost --root " + root + " --load " + load +
                                  " --script " + (dir / "t.scr").string() + " </dev/null 2>&1",
                              run.status);
    return run;
}

TEST(DrawinglibInCadhost, ExportsCreateShowAndSelect)
{
    CadhostResult run =
        Cadhost("base,drawinglib,drawinglibtest", "K37_TDCSTATE\n"
                                                  "K37_TDCSHOW 1\n"
                                                  "K37_TDCSTATE\n"
                                                  "CREATEDC\n"
                                                  "K37_TDCSTATE\n"
                                                  "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
                                                  "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\平面树\n"
                                                  "K37_TDCSHOW 0\n"
                                                  "K37_TDCSTATE\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t first = run.out.find("PANE 0");
    const size_t created = run.out.find("PANE 1");
    ASSERT_NE(created, std::string::npos) << run.out;
    // If "PANE 0" is missing, first is npos, the largest value, and this check fails as well.
    EXPECT_LT(first, created);
    // The search starts at the first "PANE 1", so it also covers the state printed after
    // K37_TDCSHOW 0.
    EXPECT_EQ(run.out.find("PANE 0", created), std::string::npos) << "hiding keeps the pane";
    EXPECT_NE(run.out.find("SETADCPATHNAME 1"), std::string::npos) << run.out;
}

// Every file of the tree with its contents, below the folder.
std::map<std::string, std::string> Contents(const fs::path& folder, const std::string& skip)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        // The skip text is looked for in the whole path, so everything below a folder of that name
        // is left out at any depth.
        if (!entry.is_regular_file() || path.find(skip) != std::string::npos) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        // Keyed by path, so comparing two maps shows added, removed and changed files. Empty
        // folders do not appear in it.
        files[path] = bytes.str();
    }
    return files;
}

// On a copy of the installed tree: folders and drawings made and deleted below 用户图库 through the
// tree's menu, a block clicked in a library drawing; everything outside 用户图库 left as it was.
TEST(DrawinglibInCadhost, TheUserLibraryIsEditedAndTheRestLeftAlone)
{
    const fs::path root = suite::TestDir() / "root";
    fs::create_directories(root);
    // Sys is copied because the script edits it, and the installed tree must stay as it is for
    // other tests; bin is only linked.
    fs::copy(suite::InstallRoot() / "Sys", root / "Sys", fs::copy_options::recursive);
    fs::create_directory_symlink(suite::InstallRoot() / "bin", root / "bin");
    const fs::path user = root / "Sys" / "Customer" / "图库中心" / "用户图库" / "新用户图";
    // Taken before the run, with the same skip text as the comparison at the end, so the two maps
    // cover the same files.
    const auto before = Contents(root / "Sys", "用户图库");
    // Rows: 0 图块库, 1 用户图库, 2 新用户图, 3 用户图例, then what is made below 新用户图.
    CadhostResult run =
        Cadhost("base,drawinglib,drawinglibtest",
                "K37_TDCPATH\nSys\\Customer\\图库中心\\用户图库\\新用户图\\用户图例\n"
                "<dialog expect 200>\n"
                "<dialog cell 10001 2 0 rclick>\n<dialog menu 32772>\n<dialog set 2076 A>\n<dialog ok>\n"
                "<dialog cell 10001 2 0 rclick>\n<dialog menu 32772>\n<dialog set 2076 B>\n<dialog ok>\n"
                "<dialog cell 10001 4 0 rclick>\n<dialog menu 32773>\n<dialog answer 1>\n"
                "<dialog cell 10001 2 0 rclick>\n<dialog menu 32774>\n<dialog set 2076 新图>\n<dialog ok>\n"
                "<dialog cell 10001 2 0 rclick>\n<dialog menu 32774>\n<dialog set 2076 旧图>\n<dialog ok>\n"
                "<dialog cell 10001 6 0 rclick>\n<dialog menu 32775>\n<dialog answer 1>\n"
                "<dialog done>\n"
                "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
                "<dialog expect 200>\n"
                "<dialog cell 59648/59648/59648/59648 0 0 click>\n"
                "<dialog done>\n"
                "K37_TDCSTATE\n",
                root.string());
    // The script's rows depend on what exists at each step. A is made at row 4 and B at row 5;
    // deleting row 4 removes A and moves B up. The drawings 新图 and 旧图 then take rows 5 and 6, and
    // deleting row 6 removes 旧图.
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(fs::exists(user / "A")) << run.out;
    // B still being there shows that the deletion took the chosen row and not its neighbour.
    EXPECT_TRUE(fs::is_directory(user / "B")) << run.out;
    EXPECT_TRUE(fs::exists(user / "新图.dwg")) << run.out;
    EXPECT_FALSE(fs::exists(user / "旧图.dwg")) << run.out;
    // The click on the first list item must have chosen the block 亭子 and the drawing that holds
    // it.
    EXPECT_NE(run.out.find("PANE 1 [亭子] [Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库.dwg]"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(Contents(root / "Sys", "用户图库") == before) << "the library outside 用户图库 is untouched";
}

TEST(DrawinglibInCadhost, RefusesToLoadWithoutBase)
{
    // The script is empty, so the load itself is what decides the exit status.
    CadhostResult run = Cadhost("drawinglib", "");
    EXPECT_EQ(run.status, 3) << run.out;
}

}  // namespace
