// A building made in cadhost from a DrawD outline: saved, reopened, listed, exploded, written to DXF.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/testing/CadhostRun.h"
#include "testsupport/SuiteTest.h"

namespace {

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BuildingInCadhost, DrawnSavedReopenedListedExplodedAndExchanged)
{
    const std::filesystem::path dir = suite::TestDir();
    const std::string dwg = (dir / "b.dwg").string(), svg = (dir / "b.svg").string();
    int status = -1;
    std::string out = Cadhost(dir, "base,basebuildingtest", "K37_TBUILD\n0,0\n10,0\n10,20\n0,20\n\n",
                              "--save " + dwg + " --svg " + svg, status);
    ASSERT_EQ(0, status) << out;
    const size_t at = out.find("BUILDING ");
    ASSERT_NE(std::string::npos, at) << out;
    const std::string handle = out.substr(at + 9, out.find_first_of("\r\n", at) - at - 9);
    // Roof (colour 1, red) and shadow (colour 2, yellow) are filled areas.
    const std::string picture = Slurp(svg);
    EXPECT_NE(std::string::npos, picture.find("fill:rgb(100%,0%,0%)")) << picture.substr(0, 2000);
    EXPECT_NE(std::string::npos, picture.find("fill:rgb(100%,100%,0%)"));

    // Reopened (base unloaded at the end of the first run with the building in memory): every value back.
    const std::string dxf = (dir / "b.dxf").string();
    out = Cadhost(dir, "base,basebuildingtest", "LIST\n<handle " + handle + ">\n\nEXPLODE\n<handle " + handle + ">\n\n",
                  "--open " + dwg + " --dxf " + dxf, status);
    ASSERT_EQ(0, status) << out;
    for (const char* line : {"DXFNAME: VX_BUILDING", "层数: 6", "层高: 3.00", "女儿墙高: 1.00", "建筑类型: 住宅"})
        EXPECT_NE(std::string::npos, out.find(line)) << line << "\n" << out;
    const std::string check = RunShell("/usr/bin/python3 " BUILDING_TEST_HOST_SCRIPTS "/ezdxf_check.py " + dxf, status);
    ASSERT_EQ(0, status) << check;
    EXPECT_NE(std::string::npos, check.find("AUDIT errors=0")) << check;
    // The explode pieces: four shadows, the roof, the flat outline and the label.
    size_t hatches = 0;
    for (size_t p = check.find("HATCH SOLID"); p != std::string::npos; p = check.find("HATCH SOLID", p + 1)) ++hatches;
    EXPECT_EQ(5u, hatches) << check;
    EXPECT_NE(std::string::npos, check.find("LWPOLYLINE closed=1")) << check;
    EXPECT_NE(std::string::npos, check.find("TEXT 6F")) << check;
}

}  // namespace
