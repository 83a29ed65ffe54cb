// A building made in cadhost from a DrawD outline: saved, reopened, listed, exploded, written to DXF.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "testsupport/CadhostRunner.h"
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
    suite::CadhostResult run = suite::Cadhost()
                                   .Load("base,basebuildingtest")
                                   .In(dir)
                                   .Script("K37_TBUILD\n0,0\n10,0\n10,20\n0,20\n\n")
                                   .Options("--save " + dwg + " --svg " + svg)
                                   .Run();
    ASSERT_EQ(0, run.status) << run.out;
    const size_t at = run.out.find("BUILDING ");
    ASSERT_NE(std::string::npos, at) << run.out;
    const std::string handle = run.out.substr(at + 9, run.out.find_first_of("\r\n", at) - at - 9);
    // Roof (colour 1, red) and shadow (colour 2, yellow) are filled areas.
    const std::string picture = Slurp(svg);
    EXPECT_NE(std::string::npos, picture.find("fill:rgb(100%,0%,0%)")) << picture.substr(0, 2000);
    EXPECT_NE(std::string::npos, picture.find("fill:rgb(100%,100%,0%)"));

    // Reopened (base unloaded at the end of the first run with the building in memory): every value back.
    const std::string dxf = (dir / "b.dxf").string();
    run = suite::Cadhost()
              .Load("base,basebuildingtest")
              .In(dir)
              .Script("LIST\n<handle " + handle + ">\n\nEXPLODE\n<handle " + handle + ">\n\n")
              .Options("--open " + dwg + " --dxf " + dxf)
              .Run();
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* line : {"DXFNAME: VX_BUILDING", "层数: 6", "层高: 3.00", "女儿墙高: 1.00", "建筑类型: 住宅"})
        EXPECT_NE(std::string::npos, run.out.find(line)) << line << "\n" << run.out;
    int status = -1;
    const std::string check = suite::Shell("/usr/bin/python3 " HOST_DXF_TEST_DIR "/ezdxf_check.py " + dxf, status);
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
