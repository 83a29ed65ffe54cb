// vertical run by cadhost from the installation tree: every command under both of its names, the library
// shortcuts, and the grade elevations read back from the DXF they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"
#include "vertical/test/cadhost/VerticalScript.h"

namespace {

using namespace verticaltest;
using suite::DxfEntity;
using suite::OfType;

const char* const kCommands[] = {
    "DPBG",   "K37_TJXT",   "K37_TJDQ", "K37_DGGZ",    "K37_DLXT",  "K37_LGZF",    "K37_LBGZ", "K37_PDXT", "K37_HCHT",
    "K37_HP", "DBPS",       "K37_SXFH", "K37_DRAWPSG", "K37_PSGBZ", "K37_PSGPDBZ", "K37_SNBG", "NUMTOBG",  "K37_ZDBZZH",
    "RDZHDY", "K37_SRBZZH", "K37_ZHSZ", "K37_DQBZZH",  "ROADBZ",    "ROADSX",      "RDSYHDM",
};

TEST(VerticalInCadhost, EveryCommandAnswersToBothNames)
{
    static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 25, "the whole command table");
    std::string script;
    // The commands that prompt are cancelled at their first prompt, those with a dialog there.
    const std::set<std::string> prompts = {"DPBG",       "K37_SNBG", "NUMTOBG", "RDZHDY",    "K37_ZDBZZH", "K37_SRBZZH",
                                           "K37_DQBZZH", "K37_HP",   "DBPS",    "K37_PSGBZ", "K37_PSGPDBZ"};
    const std::set<std::string> dialogs = {"K37_DRAWPSG", "RDSYHDM", "K37_ZHSZ"};
    for (const char* name : kCommands)
        for (const std::string prefix : {"", "_"})
            script += prefix + name + "\n" +
                      (prompts.count(name)   ? "<esc>\n"
                       : dialogs.count(name) ? "<dialog cancel>\n"
                                             : "");
    int status = -1;
    const std::string out = RunScript(script, status);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("未知命令")) << out;
    EXPECT_EQ(std::string::npos, out.find("no answer waiting")) << out;
}

TEST(VerticalInCadhost, LibraryShortcutsOpenThePaneAtTheirFolders)
{
    int status = -1;
    const std::string out = RunScript("K37_TJXT\n_K37_SXFH\nK37_HCHT\n", status);
    ASSERT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* text : {"命令: K37_TJXT", "当前显示:台阶", "命令: _K37_SXFH", "当前显示:竖向符", "命令: K37_HCHT",
                             "当前显示:花池花台"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
}

// Four typed spots on z = 10 + 0.01x (no surface yet: the first proposal is 10.00, then the last value),
// then a pick inside them takes its proposal from the surface they make.
const char* const kSpots = "DPBG\n\n0,0\n\n100,0\n11\n100,100\n\n0,100\n10\n50,50\n\n\n";

TEST(VerticalInCadhost, TypedElevationsShapeTheSurfaceOfTheNextPick)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const std::string out = RunScript(kSpots, status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    for (const char* text : {"标高值<10.00>:", "标高值<11.00>:", "标高值<10.50>:"})
        EXPECT_NE(std::string::npos, out.find(text)) << text << "\n" << out;
    int points = 0;
    bool middlePoint = false, middleSymbol = false;
    const std::vector<DxfEntity> entities = suite::DxfEntitiesOf(dir / "a.dxf");
    for (size_t i = 0; i < entities.size(); ++i) {
        const DxfEntity& e = entities[i];
        if (e.type == "POINT" && e.Get(8) == "设计地形离散点") {
            ++points;
            if (std::fabs(e.Number(10) - 50) < 1e-9 && std::fabs(e.Number(30) - 10.5) < 1e-9) middlePoint = true;
        }
        if (e.type == "INSERT" && e.Get(2) == "地坪标高标注" && std::fabs(e.Number(30) - 10.5) < 1e-9) {
            EXPECT_EQ("地坪标高", e.Get(8));
            ASSERT_LT(i + 1, entities.size());
            EXPECT_EQ("ATTRIB", entities[i + 1].type);
            EXPECT_EQ("10.500", entities[i + 1].Get(1));
            EXPECT_NEAR(3.0, entities[i + 1].Number(40), 1e-9);
            middleSymbol = true;
        }
    }
    EXPECT_EQ(5, points);
    EXPECT_TRUE(middlePoint);
    EXPECT_TRUE(middleSymbol);
}

TEST(VerticalInCadhost, DecimalsAndTextHeightShapeTheSymbol)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // Negative decimals and a height of zero are asked again; the circle form stays for the next run.
    const std::string out = RunScript("DPBG\nR\nN\n-1\n0\nH\n0\n6\n20,20\n12.3456\n\nDPBG\n\nN\n3\n30,30\n12.3456\n\n",
                                      status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("<R>:")) << out;
    std::vector<std::string> texts;
    const std::vector<DxfEntity> entities = suite::DxfEntitiesOf(dir / "a.dxf");
    for (size_t i = 0; i + 1 < entities.size(); ++i)
        if (entities[i].type == "INSERT" && entities[i].Get(2) == "地坪标高标注1") {
            EXPECT_NEAR(2.0, entities[i].Number(41), 1e-9);
            EXPECT_NEAR(6.0, entities[i + 1].Number(40), 1e-9);
            texts.push_back(entities[i + 1].Get(1));
        }
    EXPECT_EQ((std::vector<std::string>{"12", "12.346"}), texts) << out;
}

TEST(VerticalInCadhost, PlanesGiveTheirEquationOrRefuse)
{
    int status = -1;
    // One point, both directions along one line: no plane. Three points: the plane z = 10 + 0.01x.
    const std::string out = RunScript("DPBG\n\nO\n0,0\n10\n0,0\n10,0\n0.1\n20,0\n30,0\n0.2\n"
                                      "S\n0,0\n10\n100,0\n11\n0,100\n10\n50,50\n\n\n\n",
                                      status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("没有符合要求的平面")) << out;
    EXPECT_NE(std::string::npos, out.find("标高值<10.50>:")) << out;
}

TEST(VerticalInCadhost, FewerThanThreeSpotsGiveWayToTheContours)
{
    int status = -1;
    // Contours at 10 (length 20: samples 0, 10 and its end 20) and 20 (length 20.0005: samples 0, 10, 20, the
    // end too close to the last); two spot heights at 100 that the contours replace. At (10, 50) the surface
    // between the contours is 15.
    const std::string out = RunScript("-LAYER\nM\n设计等高线\n\nLINE\n0,0,10\n20,0,10\n\nLINE\n0,100,20\n"
                                      "20.0005,100,20\n\n-LAYER\nM\n设计地形离散点\n\nPOINT\n10,40,100\nPOINT\n"
                                      "10,60,100\nDPBG\n\n10,50\n\n<esc>\n",
                                      status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("标高值<15.00>:")) << out;
}

// The floor symbols of a DXF: block name, insertion point, scale and the attribute that follows.
struct FloorSymbol {
    std::string block, text;
    double x, y, z, scale, height, alignX, alignY;
    int horizontal;
};

std::vector<FloorSymbol> FloorSymbols(const std::filesystem::path& dxf)
{
    std::vector<FloorSymbol> symbols;
    const std::vector<DxfEntity> entities = suite::DxfEntitiesOf(dxf);
    for (size_t i = 0; i + 1 < entities.size(); ++i) {
        const DxfEntity& e = entities[i];
        if (e.type != "INSERT" || entities[i + 1].type != "ATTRIB") continue;
        const DxfEntity& a = entities[i + 1];
        symbols.push_back({e.Get(2), a.Get(1), e.Number(10), e.Number(20), e.Number(30), e.Number(41),
                           a.Number(40), a.Number(11), a.Number(21), static_cast<int>(a.Number(72))});
        EXPECT_EQ("地坪标高", e.Get(8));
    }
    return symbols;
}

TEST(VerticalInCadhost, IndoorElevationsProposeFromTheFloorSymbolsAndTheLastValue)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // No surface: 0.00 first, then the last value, also in the next run. Three symbols then make the plane
    // z = 10 + 0.01x; with elevUseZ the picked z wins.
    const std::string out = RunScript("K37_SNBG\n0,0\n10\n100,0\n11\n<esc>\nK37_SNBG\n0,100\n10\n<esc>\n"
                                      "K37_SNBG\nP\n3\n20,20\n\nZ\n1\n30,30,7\n\n<esc>\n",
                                      status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* text : {"没有找到到设计离散点或设计等高线", "输入高度值<0.00>:", "输入高度值<10.00>:",
                             "没有找到到设计离散点或设计等高线", "输入高度值<11.00>:", "输入小数点后位数<2>:",
                             "输入高度值<10.20>:", "缺省值是否使用Z坐标[0-否 1-是]<0>:", "输入高度值<7.00>:"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
    // The third run has its surface.
    EXPECT_EQ(std::string::npos, out.find("没有找到到", out.find("<11.00>"))) << out;
    const std::vector<FloorSymbol> symbols = FloorSymbols(dir / "a.dxf");
    ASSERT_EQ(5u, symbols.size());
    const std::vector<std::string> texts = {"10.00", "11.00", "10.00", "10.200", "7.000"};
    for (size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ("室内标高", symbols[i].block);
        EXPECT_EQ(texts[i], symbols[i].text);
        // Drawn for height 1 at the default text height 3: the attribute centred at the scaled alignment.
        EXPECT_NEAR(3.0, symbols[i].scale, 1e-9);
        EXPECT_NEAR(3.0, symbols[i].height, 1e-9);
        EXPECT_EQ(1, symbols[i].horizontal);
        EXPECT_NEAR(symbols[i].x + 6.0, symbols[i].alignX, 1e-9);
        EXPECT_NEAR(symbols[i].y + 3.3, symbols[i].alignY, 1e-9);
    }
    EXPECT_NEAR(7.0, symbols[4].z, 1e-9);
    // The symbols carry no design spot heights.
    for (const DxfEntity& e : suite::DxfEntitiesOf(dir / "a.dxf")) EXPECT_NE("POINT", e.type);
}

TEST(VerticalInCadhost, IndoorSymbolsFollowTheDrawingScale)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // The drawing scale 500 set in the system parameters. A height of zero or less is asked again.
    const std::string out =
        RunScript("K37_XTCS\n<dialog set 218 500>\n<dialog ok>\nK37_SNBG\nH\n-1\n0\n3\n0,0\n5\n<esc>\n", status,
                  "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    const std::vector<FloorSymbol> symbols = FloorSymbols(dir / "a.dxf");
    ASSERT_EQ(1u, symbols.size()) << out;
    EXPECT_NEAR(1500.0, symbols[0].scale, 1e-9);
    EXPECT_NEAR(1500.0, symbols[0].height, 1e-9);
    EXPECT_EQ("5.00", symbols[0].text);
}

TEST(VerticalInCadhost, NumbersBecomeOutdoorElevationsAndSpotHeights)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // Texts "12.5", "13" and "abc"; negative decimals and a zero height are asked again; a second run goes
    // straight to the selection on Enter.
    const std::string out = RunScript("TEXT\n10,20\n2\n0\n12.5\n\nTEXT\n30,40\n2\n0\n13\n\nTEXT\n50,60\n2\n0\nabc\n\n"
                                      "NUMTOBG\nP\n-2\n2\nH\n0\n3\n\nW\n0,0\n100,100\n\nNUMTOBG\n\n<esc>\n",
                                      status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("输入小数点后位数<2>:")) << out;
    const std::vector<FloorSymbol> symbols = FloorSymbols(dir / "a.dxf");
    ASSERT_EQ(2u, symbols.size()) << out;
    EXPECT_EQ("室外标高", symbols[0].block);
    EXPECT_EQ("12.50", symbols[0].text);
    EXPECT_NEAR(10.0, symbols[0].x, 1e-9);
    EXPECT_NEAR(20.0, symbols[0].y, 1e-9);
    EXPECT_NEAR(3.0, symbols[0].scale, 1e-9);
    EXPECT_EQ("13.00", symbols[1].text);
    std::vector<double> spots;
    int texts = 0;
    for (const DxfEntity& e : suite::DxfEntitiesOf(dir / "a.dxf")) {
        if (e.type == "POINT") {
            EXPECT_EQ("设计地形离散点", e.Get(8));
            spots.push_back(e.Number(30));
        }
        texts += e.type == "TEXT";
    }
    EXPECT_EQ((std::vector<double>{12.5, 13.0}), spots);
    EXPECT_EQ(3, texts);
}

TEST(VerticalInCadhost, TheDetailFoldersHoldLibraryDrawings)
{
    const std::filesystem::path details =
        suite::InstallRoot() / "Sys" / "Customer" / "图库中心" / "图块库" / "竖向详图";
    for (const char* folder :
         {"台阶", "台阶挡墙", "地沟", "道路详图", "路构造缝", "路边构造", "坡道详图", "花池花台", "竖向符"}) {
        int drawings = 0;
        for (const auto& entry : std::filesystem::directory_iterator(details / folder))
            drawings += entry.path().extension() == ".dwg";
        EXPECT_LT(0, drawings) << folder;
    }
}

}  // namespace
