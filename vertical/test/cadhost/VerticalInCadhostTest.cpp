// vertical run by cadhost from the installation tree: every command under both of its names, the library
// shortcuts, and the grade elevations read back from the DXF they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace {

const char* const kLoad = "base,symbolchooser,drawinglib,vertical";

std::string Cadhost(const std::string& args, int& status)
{
    const std::filesystem::path root = suite::InstallRoot();
    // Under the sanitizers the picture's fonts keep caches that are not ours to free.
    return suite::RunShell("LSAN_OPTIONS=suppressions=" VERTICAL_TEST_DIR "/lsan.supp " +
                               (root / "bin" / "cadhost").string() + " --root " + root.string() + " --load " + kLoad +
                               " " + args + " </dev/null 2>&1",
                           status);
}

std::string RunScript(const std::string& script, int& status, const std::string& more = "")
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    return Cadhost("--script " + (dir / "t.scr").string() + " " + more, status);
}

// One entity of the DXF's ENTITIES section: its type and group values (the last of each code).
struct DxfEntity {
    std::string type;
    std::map<int, std::string> values;
    double Number(int code) const
    {
        auto it = values.find(code);
        return it == values.end() ? 0.0 : std::stod(it->second);
    }
};

std::vector<DxfEntity> ReadEntities(const std::filesystem::path& dxf)
{
    std::ifstream in(dxf);
    std::vector<DxfEntity> entities;
    std::string code, value;
    bool inEntities = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::stoi(code);
        if (group == 2 && value == "ENTITIES") inEntities = true;
        if (!inEntities) continue;
        if (group == 0) {
            if (value == "ENDSEC") break;
            entities.push_back({value, {}});
        } else if (!entities.empty()) {
            entities.back().values[group] = value;
        }
    }
    return entities;
}

const char* const kCommands[] = {
    "DPBG",   "K37_TJXT",   "K37_TJDQ", "K37_DGGZ",    "K37_DLXT",  "K37_LGZF",    "K37_LBGZ", "K37_PDXT", "K37_HCHT",
    "K37_HP", "DBPS",       "K37_SXFH", "K37_DRAWPSG", "K37_PSGBZ", "K37_PSGPDBZ", "K37_SNBG", "NUMTOBG",  "K37_ZDBZZH",
    "RDZHDY", "K37_SRBZZH", "K37_ZHSZ", "K37_DQBZZH",  "ROADBZ",    "ROADSX",      "RDSYHDM",
};

TEST(VerticalInCadhost, EveryCommandAnswersToBothNames)
{
    static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == 25, "the whole command table");
    std::string script;
    // DPBG is cancelled at its first prompt.
    for (const char* name : kCommands)
        for (const std::string prefix : {"", "_"})
            script += prefix + name + "\n" + (std::string(name) == "DPBG" ? "<esc>\n" : "");
    int status = -1;
    const std::string out = RunScript(script, status);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("未知命令")) << out;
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
    const std::vector<DxfEntity> entities = ReadEntities(dir / "a.dxf");
    for (size_t i = 0; i < entities.size(); ++i) {
        const DxfEntity& e = entities[i];
        if (e.type == "POINT" && e.values.at(8) == "设计地形离散点") {
            ++points;
            if (std::fabs(e.Number(10) - 50) < 1e-9 && std::fabs(e.Number(30) - 10.5) < 1e-9) middlePoint = true;
        }
        if (e.type == "INSERT" && e.values.at(2) == "地坪标高标注" && std::fabs(e.Number(30) - 10.5) < 1e-9) {
            EXPECT_EQ("地坪标高", e.values.at(8));
            ASSERT_LT(i + 1, entities.size());
            EXPECT_EQ("ATTRIB", entities[i + 1].type);
            EXPECT_EQ("10.500", entities[i + 1].values.at(1));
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
    const std::vector<DxfEntity> entities = ReadEntities(dir / "a.dxf");
    for (size_t i = 0; i + 1 < entities.size(); ++i)
        if (entities[i].type == "INSERT" && entities[i].values.at(2) == "地坪标高标注1") {
            EXPECT_NEAR(2.0, entities[i].Number(41), 1e-9);
            EXPECT_NEAR(6.0, entities[i + 1].Number(40), 1e-9);
            texts.push_back(entities[i + 1].values.at(1));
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

}  // namespace
