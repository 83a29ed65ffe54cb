// Every road tool run by one cadhost script on a cross made from centre lines: names, a coordinate label, a bus
// bay, street trees, section symbols, corner-radius and width dimensions and the cross sections; the drawing
// reopens with the same, its DXF reads strictly with the entities on their layers, and the picture is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/CadhostRunner.h"
#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace {

using Outcome = suite::CadhostResult;

const std::string kLoad = "--load base,tinforge,optbook,symbolchooser,streetnet,roadtest";
// The drawn parts the test plug-in lists (K37_TPARTS), in drawing order.
const std::initializer_list<const char*> kParts = {"RADIUS ", "ALIGNED ", "INSERT ", "PROFILE ", "TITLE "};

Outcome RunCadhost(const std::string& args) { return suite::Cadhost().Options(args).Run(); }

std::vector<std::string> LinesStarting(const std::string& out, std::initializer_list<const char*> heads)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        for (const char* head : heads)
            if (line.rfind(head, 0) == 0) lines.push_back(line);
    return lines;
}

// Model-space entities of an ASCII DXF counted by "type layer" (those with a layer).
std::map<std::string, int> EntitiesOnLayers(const std::string& dxf)
{
    std::map<std::string, int> counts;
    for (const suite::DxfEntity& e : suite::DxfEntities(dxf))
        if (e.Count(8)) ++counts[e.type + " " + e.Get(8)];
    return counts;
}

}  // namespace

TEST(RoadToolsInCadhost, EveryRoadToolOnOneDrawingSurvivesTheFileAndTheDxf)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "roadtools.dwg").string(), dxf = (dir / "roadtools.dxf").string(),
                      png = (dir / "roadtools.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + (commands / "roadtools.scr").string() + " --save " + dwg +
                              " --dxf " + dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> drawn = LinesStarting(made.out, kParts);
    const std::vector<std::string> kinds = LinesStarting(made.out, {"SYMBOL ", "COUNT "});
    const std::vector<std::string> expectedKinds = {
        "SYMBOL B flag=1 height=4.5 rotation=360",
        "SYMBOL B flag=0 height=4.5 rotation=360",
        "SYMBOL C flag=1 height=4.5 rotation=270",
        "SYMBOL C flag=0 height=4.5 rotation=270",
        "COUNT DIMENSION 24",
        "COUNT INSERT 28",
        "COUNT LWPOLYLINE 6",
        "COUNT TEXT 6",
        "COUNT VX_CARGANG 1",
        "COUNT VX_COORD 1",
        "COUNT VX_ROAD 4",
        "COUNT VX_ROADNAME 1",
    };
    EXPECT_EQ(kinds, expectedKinds) << made.out;
    // Twenty trees along the east road, the four corners once each, lane and sidewalk widths (6, 2, 2) at
    // every road's middle, and the sections B and C dragged to (0,-150), 60 apart.
    auto count = [&](const std::string& head) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    };
    EXPECT_EQ(count("INSERT 平面树 香樟 "), 20) << made.out;
    EXPECT_EQ(count("RADIUS 半径标注 ARCDIM 6 "), 4) << made.out;
    EXPECT_EQ(count("ALIGNED 尺寸标注 _ZPH_ARCH 6 "), 4) << made.out;
    EXPECT_EQ(count("ALIGNED 尺寸标注 _ZPH_ARCH 2 "), 8) << made.out;
    for (const char* line :
         {"ALIGNED 尺寸标注 _ZPH_ARCH 6 from=75,3 to=75,-3 line=75,0 scale=0.8571 dec=1/1 text='' block=1",
          "ALIGNED 尺寸标注 _ZPH_ARCH 6 from=97,75 to=103,75 line=100,75 scale=0.8571 dec=1/1 text='' block=1",
          "PROFILE 道路横断面 width=1.2 0,-150 8,-150 8,-151.5 20,-150 32,-151.5 32,-150 40,-150",
          "TITLE 道路横断面 'B-B 道路横断面' at=20,-170.4 height=3",
          "TITLE 道路横断面 'C-C 道路横断面' at=20,-230.4 height=3",
          "ALIGNED 道路横断面 _ZPH_ARCH 40 from=0,-210 to=40,-210 line=20,-228 scale=0.8571 dec=1/1 "
          "text='10.0' block=1"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << line << "\n" << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "roadtools-list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_EQ(LinesStarting(reopened.out, kParts), drawn);
    EXPECT_EQ(LinesStarting(reopened.out, {"SYMBOL ", "COUNT "}), expectedKinds);

    const std::map<std::string, int> expectedLayers = {
        {"DIMENSION 半径标注", 4},   {"DIMENSION 尺寸标注", 12}, {"DIMENSION 道路横断面", 8},  {"INSERT 平面树", 20},
        {"INSERT 道路横断面", 8},    {"LWPOLYLINE 断面符号", 4}, {"LWPOLYLINE 道路横断面", 2}, {"TEXT 断面符号", 4},
        {"TEXT 道路横断面", 2},      {"VX_CARGANG 道路车港", 1}, {"VX_COORD 坐标标注", 1},     {"VX_ROAD 道路中线", 4},
        {"VX_ROADNAME 道路名称", 1},
    };
    EXPECT_EQ(EntitiesOnLayers(suite::ReadDxf(dxf)), expectedLayers);

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " +
                            (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_roads.py").string() + " '" + dxf +
                            "' > '" + check + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string report = suite::ReadDxf(check);
    ASSERT_EQ(rc, 0) << report;
    EXPECT_NE(report.find("AUDIT errors=0"), std::string::npos) << report;
    for (const char* line : {"DIMSTYLE ARCDIM", "DIMSTYLE _ZPH_ARCH", "ENTITY VX_ROADNAME", "ENTITY VX_COORD",
                             "ENTITY VX_CARGANG", "DIM ARCDIM 6.0 parts=", "DIM _ZPH_ARCH 40.0 parts="})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(report.find("parts=-1"), std::string::npos) << report;
    EXPECT_EQ(report.find("parts=0"), std::string::npos) << report;

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// A tree spacing that would place more trees than one run may (10⁵) is refused at once, under a memory limit;
// the smallest realistic spacing is taken.
TEST(RoadToolsInCadhost, TreeSpacingIsBoundedByTheTreesItWouldPlace)
{
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "trees-bound.scr").string();
    const Outcome made = suite::Cadhost().Prefix(suite::MemoryLimit(4000)).ScriptFile(script).Options(kLoad).Run();
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_NE(made.out.find("使树木超过100000棵,未布置"), std::string::npos) << made.out;
    EXPECT_EQ(LinesStarting(made.out, {"COUNT INSERT"}), std::vector<std::string>{"COUNT INSERT 800"}) << made.out;
}
