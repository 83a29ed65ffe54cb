// The pane's exports called by a plug-in linked against drawinglib, run by cadhost over the installed
// library; a plug-in that refuses to load without base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

TEST(DrawinglibInCadhost, ExportsCreateShowAndSelect)
{
    suite::CadhostResult run = suite::Cadhost()
                                   .Load("base,drawinglib,drawinglibtest")
                                   .Script("K37_TDCSTATE\n"
                                           "K37_TDCSHOW 1\n"
                                           "K37_TDCSTATE\n"
                                           "CREATEDC\n"
                                           "K37_TDCSTATE\n"
                                           "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
                                           "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\平面树\n"
                                           "K37_TDCSHOW 0\n"
                                           "K37_TDCSTATE\n")
                                   .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t first = run.out.find("PANE 0");
    const size_t created = run.out.find("PANE 1");
    ASSERT_NE(created, std::string::npos) << run.out;
    EXPECT_LT(first, created);
    EXPECT_EQ(run.out.find("PANE 0", created), std::string::npos) << "hiding keeps the pane";
    EXPECT_NE(run.out.find("SETADCPATHNAME 1"), std::string::npos) << run.out;
}

// Every file of the tree with its contents, below the folder.
std::map<std::string, std::string> Contents(const fs::path& folder, const std::string& skip)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || path.find(skip) != std::string::npos) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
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
    suite::CopyInstalledSys(root / "Sys");
    fs::create_directory_symlink(suite::InstallRoot() / "bin", root / "bin");
    const fs::path user = root / "Sys" / "Customer" / "图库中心" / "用户图库" / "新用户图";
    const auto before = Contents(root / "Sys", "用户图库");
    // Rows: 0 图块库, 1 用户图库, 2 新用户图, 3 用户图例, then what is made below 新用户图.
    suite::CadhostResult run =
        suite::Cadhost()
            .Root(root)
            .Load("base,drawinglib,drawinglibtest")
            .Script("K37_TDCPATH\nSys\\Customer\\图库中心\\用户图库\\新用户图\\用户图例\n"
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
                    "K37_TDCSTATE\n")
            .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(fs::exists(user / "A")) << run.out;
    EXPECT_TRUE(fs::is_directory(user / "B")) << run.out;
    EXPECT_TRUE(fs::exists(user / "新图.dwg")) << run.out;
    EXPECT_FALSE(fs::exists(user / "旧图.dwg")) << run.out;
    EXPECT_NE(run.out.find("PANE 1 [亭子] [Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库.dwg]"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(Contents(root / "Sys", "用户图库") == before) << "the library outside 用户图库 is untouched";
}

// The list view's pane path (two frames, each with a splitter, share the pane id).
const char* const kList = "59648/59648/59648/59648";

// On a copy of the installed tree: a block inserted twice by double-click and DRAWBLK (angle, mirror), a
// hatch and a colour fill dropped into two squares, a block renamed and one deleted, the previews made
// again, and a reference replaced by the renamed block through K37_TKTH1.
TEST(DrawinglibInCadhost, BlocksAreInsertedDroppedEditedAndReplaced)
{
    const fs::path root = suite::TestDir() / "root";
    fs::create_directories(root);
    suite::CopyInstalledSys(root / "Sys");
    fs::create_directory_symlink(suite::InstallRoot() / "bin", root / "bin");
    const fs::path dir = suite::TestDir();
    const std::string list = kList;
    // With the view 900 units high around (800, 450) a pixel is a unit: world (x, y) is pixel (x, 900 - y).
    const std::string script =
        "LINE 0,0 100,0 100,100 0,100 C\n"
        "LINE 200,0 300,0 300,100 200,100 C\n"
        "ZOOM C 800,450 900\n"
        "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
        "<dialog expect 200>\n<dialog cell " +
        list +
        " 0 0 dblclick>\n<dialog done>\n"
        "R\n30\n<drag 400,50>\nS\n<drag 410,50>\n410,50\n<drag 450,50>\n450,50\n<esc>\n"
        "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\填充库\\填充图案\n"
        "<dialog expect 200>\n<dialog cell " +
        list +
        " 0 0 drag>\n<dialog drop 50,850>\n<dialog done>\n"
        "\n"
        "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\填充库\\真彩填充\n"
        "<dialog expect 200>\n<dialog cell " +
        list +
        " 1 0 drag>\n<dialog drop 250,850>\n<dialog done>\n"
        "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
        "<dialog expect 200>\n"
        "<dialog cell " +
        list +
        " 0 0 rclick>\n<dialog menu 32768>\n<dialog set 2706 新亭子>\n<dialog ok>\n"
        "<dialog cell " +
        list +
        " 1 0 rclick>\n<dialog menu 32794>\n<dialog answer 1>\n"
        "<dialog cell " +
        list +
        " 0 0 rclick>\n<dialog menu 32771>\n"
        // Closing the library drawing again leaves one drawing, which removes the pane: it is opened anew.
        "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
        "<dialog expect 200>\n<dialog cell " +
        list +
        " 0 0 click>\n<dialog click 32785>\n<dialog done>\n"
        "<pick 447.4,51.5>\n\n\n";
    const suite::CadhostResult run =
        suite::Cadhost()
            .Root(root)
            .Load("base,tinforge,optbook,symbolchooser,streetnet,tool,drawinglib,drawinglibtest")
            .In(dir)
            .Script(script)
            .Options("--dxf " + (dir / "out.dxf").string() + " --png " + (dir / "out.png").string())
            .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("取消了快插入操作"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Opened a document synchronously"), std::string::npos) << run.out;

    int checked = -1;
    const std::string dxf =
        suite::Shell("/usr/bin/python3 " + (suite::SourceDir() / "symbolchooser/test/cadhost/ezdxf_check.py").string() +
                         " " + (dir / "out.dxf").string(),
                     checked);
    ASSERT_EQ(checked, 0) << dxf;
    EXPECT_NE(dxf.find("AUDIT errors=0"), std::string::npos) << dxf;
    EXPECT_NE(dxf.find("INSERT 亭子 at 410,50,0 scale 1,-1,1 rotation 150"), std::string::npos) << dxf << run.out;
    EXPECT_NE(dxf.find("INSERT 新亭子 at 450,50,0"), std::string::npos) << dxf << run.out;
    EXPECT_EQ(dxf.find("INSERT 亭子 at 450"), std::string::npos) << "replaced: " << dxf;
    size_t hatches = 0;
    for (size_t at = dxf.find("HATCH"); at != std::string::npos; at = dxf.find("HATCH", at + 1)) ++hatches;
    EXPECT_EQ(hatches, 2u) << dxf << run.out;
    EXPECT_GT(fs::file_size(dir / "out.png"), 1000u);

    // The library drawing reopens with the renamed block, without the deleted one, with every icon.
    AcDbDatabase library(false, true);
    const fs::path drawing = root / "Sys" / "Customer" / "图库中心" / "图块库" / "建筑图库" / "公建图库.dwg";
    ASSERT_EQ(library.readDwgFile(hostsys::windowsPath(drawing.string()).c_str()), Acad::eOk);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(library.getBlockTable(table, AcDb::kForRead), Acad::eOk);
    std::string names;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbBlockTableRecord* block = nullptr;
        it->getRecord(block, AcDb::kForRead);
        const ACHAR* name = nullptr;
        block->getName(name);
        if (name[0] != L'*') {
            names += (names.empty() ? "" : ",") + hostsys::toUtf8(name);
            AcDbBlockTableRecord::PreviewIcon icon;
            block->getPreviewIcon(icon);
            EXPECT_FALSE(icon.isEmpty()) << hostsys::toUtf8(name);
        }
        block->close();
    }
    delete it;
    table->close();
    EXPECT_EQ(names, "新亭子,变电站");
}

TEST(DrawinglibInCadhost, RefusesToLoadWithoutBase)
{
    const suite::CadhostResult run = suite::Cadhost().Load("drawinglib").Script("").Run();
    EXPECT_EQ(run.status, 3) << run.out;
}

}  // namespace
