// building run by cadhost from the installation tree: refused without base, every command under both of
// its names, and the generation dialog's buildings saved, reopened, exchanged as DXF and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

const std::string kDxfCheck = "/usr/bin/python3 " BUILDING_CADHOST_DIR "/ezdxf_check.py ";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each command with what answers its prompts (nothing for the ones that ask for nothing).
const struct {
    const char* name;
    const char* answers;
} kCommands[] = {
    {"PMJZZSW", ""},
    {"DIMLAYERNUM", "<esc>\n"},
    {"DRAWMD", "<esc>\n"},
    {"K37_GJTK", ""},
    {"QTTK", ""},
    {"K37_YHZZ", ""},
    {"K37_ZZTK", ""},
    {"K37_ZZXT", ""},
    {"KZJZ", ""},
    {"JZHATCH", "<esc>\n"},
    {"K37_FMGTK", ""},
    {"K37_PMFJ", ""},
    {"K37_PMCZ", ""},
    {"K37_PMLD", ""},
    {"PMLJF", ""},
    {"TYCYD", ""},
    {"K37_HBZK", ""},
    {"K37_WBZK", ""},
    {"JZTLZB", ""},
    {"JZYILBG", ""},
    {"TESTPLINE", "<esc>\n"},
    {"BZWD", "<esc>\n"},
    {"BZYT", ""},
    {"BZCH", "<dialog cancel>\n"},
    {"VOSLOPWD", "<esc>\n"},
    {"JZTCKG", "<dialog cancel>\n"},
    {"K37_JZBH", "<dialog cancel>\n"},
    {"K37_HZFMG", "<dialog cancel>\n"},
    {"JZYLB", ""},
    {"K37_CK", "<dialog cancel>\n"},
    {"HZCYG", "<dialog cancel>\n"},
    {"HZWQ", "<dialog cancel>\n"},
    {"HZTTWQ", "<dialog cancel>\n"},
    {"HZDTQ", "<dialog cancel>\n"},
    {"K37_DTQ", "<dialog cancel>\n"},
    {"WQKM", "<dialog cancel>\n"},
    {"K37_DC", "<dialog cancel>\n"},
    {"HZFHT", "<esc>\n"},
    {"K37_HZLB", "<esc>\n"},
    {"K37_ZBZTK", ""},
    {"K37_YDCTK", ""},
    {"K37_SSTK", ""},
    {"K37_HZZL", "<dialog cancel>\n"},
    {"K37_HZHJ", "<dialog cancel>\n"},
    {"JZWIDTH", "<esc>\n"},
    {"K37_tcw", "<esc>\n"},
    {"K37_SCJZ", ""},
    {"JZSC", ""},
    {"K37_XGCS", "<esc>\n"},
    {"K37_XGLX", "<dialog cancel>\n"},
    {"K37_JJZB", "<esc>\n"},
    {"K37_ZKJZ", ""},
    {"K37_CXS", "<dialog cancel>\n"},
    {"K37_YHTK", ""},
};

TEST(BuildingInCadhost, RefusedWithoutBaseSilently)
{
    const suite::CadhostResult alone = suite::Cadhost().Load("building").Script("_K37_SCJZ\n").Run();
    EXPECT_EQ(3, alone.status) << alone.out;
    // Only the host speaks: nothing of the module's own.
    EXPECT_EQ(std::string::npos, alone.out.find("建筑")) << alone.out;
    EXPECT_EQ(3, suite::Cadhost().Load("building,base").Script("_K37_SCJZ\n").Run().status);
}

TEST(BuildingInCadhost, EveryCommandAnswersToBothNames)
{
    static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 54, "the whole command table");
    std::string script;
    for (const auto& c : kCommands)
        for (const std::string prefix : {"", "_"}) script += prefix + c.name + "\n" + c.answers;
    const suite::CadhostResult run = suite::Cadhost().Load("base,drawinglib,building").Script(script).Run();
    EXPECT_EQ(0, run.status) << run.out;
}

TEST(BuildingInCadhost, LibraryShortcutsOpenThePaneAtTheirFolders)
{
    const suite::CadhostResult run =
        suite::Cadhost().Load("base,drawinglib,building").Script("K37_GJTK\nK37_YHTK\nK37_YHTK\n_K37_SSTK\n").Run();
    ASSERT_EQ(0, run.status) << run.out;
    const std::string& out = run.out;
    const size_t gjtk = out.find("命令: K37_GJTK\n当前显示:公建图库");
    EXPECT_NE(std::string::npos, gjtk) << out;
    // The user legend shortcut says nothing.
    const size_t yhtk = out.find("命令: K37_YHTK\n命令: K37_YHTK\n命令: _K37_SSTK\n当前显示:构筑设施");
    EXPECT_NE(std::string::npos, yhtk) << out;
}

TEST(BuildingInCadhost, GeneratedBuildingsSurviveTheDrawingFileAndTheDxf)
{
    const std::filesystem::path dir = suite::TestDir();
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load("base,drawinglib,building")
                                         .ScriptFile(BUILDING_CADHOST_DIR "/buildings.scr")
                                         .Options("--save " + (dir / "a.dwg").string() + " --dxf " +
                                                  (dir / "a.dxf").string() + " --png " + (dir / "a.png").string())
                                         .Run();
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 1000u);

    // Reopened, the buildings list their values.
    const suite::CadhostResult listed = suite::Cadhost()
                                            .Load("base,building")
                                            .Script("LIST\nall\n\n")
                                            .Options("--open " + (dir / "a.dwg").string())
                                            .Run();
    ASSERT_EQ(0, listed.status) << listed.out;
    for (const char* line : {"层数: 8", "层数: 12", "层高: 3.00", "建筑类型: 住宅", "图层: 建筑轮廓线"})
        EXPECT_NE(std::string::npos, listed.out.find(line)) << line << "\n" << listed.out;

    int status = -1;
    const std::string dxf = suite::Shell(kDxfCheck + (dir / "a.dxf").string(), status);
    ASSERT_EQ(0, status) << dxf;
    for (const char* line : {"AUDIT errors=0", "VX_BUILDING 建筑轮廓线 2", "VX_BUILDING 0 1", "HATCH 建筑填充 1",
                             "LWPOLYLINE 建筑门洞 1", "LWPOLYLINE 0 4", "INSERT 建筑图例 3", "POLYLINE 建筑图例 3",
                             "LWPOLYLINE 经济指标表 68", "CIRCLE 建筑轮廓线 1"})
        EXPECT_NE(std::string::npos, dxf.find(line)) << line << "\n" << dxf;
    // The fill's boundary is gone.
    EXPECT_EQ(std::string::npos, dxf.find("LWPOLYLINE 建筑填充")) << dxf;
}

TEST(BuildingInCadhost, SiteElementsKeepTheirRecordsAndGroups)
{
    const std::filesystem::path dir = suite::TestDir();
    const std::string drawing = (dir / "a.dwg").string();
    const suite::CadhostResult run =
        suite::Cadhost()
            .Load("base,drawinglib,building,buildingtestplugin")
            .ScriptFile(BUILDING_CADHOST_DIR "/site.scr")
            .Options("--save " + drawing + " --dxf " + (dir / "a.dxf").string() + " --png " + (dir / "a.png").string())
            .Run();
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 1000u);
    EXPECT_NE(std::string::npos, run.out.find("WALKWAY w=7 h=2 verts=3")) << run.out;

    // Seen from the south-west the roofs and the body rise up the page: another picture than the plan's.
    const suite::CadhostResult iso = suite::Cadhost()
                                         .Load("base,drawinglib,building,buildingtestplugin")
                                         .Script("-VIEW\nSWISO\n")
                                         .Options("--open " + drawing + " --svg " + (dir / "iso.svg").string() +
                                                  " --png " + (dir / "iso.png").string())
                                         .Run();
    ASSERT_EQ(0, iso.status) << iso.out;
    const suite::CadhostResult plan = suite::Cadhost()
                                          .Load("base,drawinglib,building,buildingtestplugin")
                                          .Options("--open " + drawing + " --svg " + (dir / "plan.svg").string())
                                          .Run();
    ASSERT_EQ(0, plan.status) << plan.out;
    EXPECT_GT(std::filesystem::file_size(dir / "iso.png"), 1000u);
    EXPECT_NE(ReadFile(dir / "iso.svg"), ReadFile(dir / "plan.svg"));

    // The walkway reopens with its widths; without building's class it stays a proxy that goes back into
    // the drawing file as it was read, and is a walkway again once building is loaded.
    const auto list = [](const std::string& load, const std::string& options) {
        return suite::Cadhost().Load(load).Script("AISLELIST\n").Options(options).Run();
    };
    const suite::CadhostResult reopened = list("base,building,buildingtestplugin", "--open " + drawing);
    ASSERT_EQ(0, reopened.status) << reopened.out;
    EXPECT_NE(std::string::npos, reopened.out.find("WALKWAY w=7 h=2 verts=3")) << reopened.out;
    const suite::CadhostResult alone =
        list("base,buildingtestplugin", "--open " + drawing + " --save " + (dir / "p.dwg").string());
    ASSERT_EQ(0, alone.status) << alone.out;
    EXPECT_NE(std::string::npos, alone.out.find("PROXY AdistAisle")) << alone.out;
    EXPECT_EQ(std::string::npos, alone.out.find("WALKWAY")) << alone.out;
    const suite::CadhostResult back = list("base,building,buildingtestplugin", "--open " + (dir / "p.dwg").string());
    ASSERT_EQ(0, back.status) << back.out;
    EXPECT_NE(std::string::npos, back.out.find("WALKWAY w=7 h=2 verts=3")) << back.out;

    // Reopened, the see-through wall is still a wall: a gate is cut into it.
    const suite::CadhostResult gate =
        suite::Cadhost()
            .Load("base,building")
            .Script("WQKM\n<dialog click 2052>\n<pick 3,20>\n15,20\n20,20\n<dialog cancel>\n")
            .Options("--open " + drawing)
            .Run();
    ASSERT_EQ(0, gate.status) << gate.out;
    EXPECT_NE(std::string::npos, gate.out.find("指定第二点:20,20")) << gate.out;
    EXPECT_EQ(std::string::npos, gate.out.find("选择的不是围墙实体")) << gate.out;

    int status = -1;
    const std::string dxf = suite::Shell(kDxfCheck + (dir / "a.dxf").string(), status);
    ASSERT_EQ(0, status) << dxf;
    // Four walls and the two pieces of the gated one (31 polylines with elements, posts, fire wall, fence,
    // pits, tank, yards and the sub-polyline), corner lines and diagonals; the gated wall's group went with it;
    // seven stalls along the 35-long line drawn on the parking layer; the sloped roof's four planes and
    // borders and its drawn ridge on the roof layer (the rectangle it covers is the 32nd plain polyline); the
    // rose's 32 spokes, two polygons and label, the colonnade's six columns and five grid lines, the pergola's
    // four beams, four closing lines and 33 slats; rose and colonnade add a group each; the walkway, whose
    // polyline went into it; the flat roof's slab (eight faces beside the sloped roof's four) and parapet;
    // the body with its two cut openings and two panes (eight faces each), the two windows, and the two
    // recorded rectangles (34 plain polylines).
    for (const char* line : {"AUDIT errors=0",
                             "LINE 0 7",
                             "LWPOLYLINE 0 34",
                             "GROUPS 11",
                             "LINETYPE 篱笆",
                             "LINE 停车位 7",
                             "LWPOLYLINE 停车位 1",
                             "3DFACE 三维屋顶 12",
                             "POLYLINE 三维屋顶 4",
                             "LWPOLYLINE 三维屋顶 2",
                             "LINE 风玫瑰 32",
                             "LWPOLYLINE 风玫瑰 2",
                             "TEXT 风玫瑰 1",
                             "LWPOLYLINE 柱廊 6",
                             "LINE 柱廊 5",
                             "LWPOLYLINE 花架 37",
                             "LINE 花架 4",
                             "VX_AISLE 0 1",
                             "CLASS VX_AISLE AdistAisle Building",
                             "3DFACE 三维建筑 40",
                             "LWPOLYLINE 建筑窗户 2"})
        EXPECT_NE(std::string::npos, dxf.find(line)) << line << "\n" << dxf;
}

}  // namespace
