// Shrub outlines in cadhost: a spacing of 0 refused, an open curve refused, a picked square and a drawn
// triangle made wavy and double-hatched (常绿花灌木) with the typed scale, their boundaries gone; the hatch
// scale follows the drawing unit.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

using greentest::CountInDxf;

TEST(OutlinesInCadhost, ShrubsFromAPickedAndADrawnBoundaryDoubleHatched)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    int status = -1;
    const std::string out = greentest::Cadhost(
        "PLINE 0,0 20,0 20,20 0,20 C\nPLINE 40,0 50,0\n\n"
        "K37_GM\n<dialog expect 239>\n<dialog set 209 0>\n<dialog ok>\n<dialog set 209 2>\n<dialog select 252 2>\n"
        "<dialog ok>\n<pick 45,0>\n<pick 0,10>\n0.5\n\nD\n100,0\n120,0\n120,20\nC\n<esc>\n<esc>\n",
        "--dxf " + dxf, status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    EXPECT_NE(std::string::npos, out.find("请选择闭合多段线")) << out;
    EXPECT_NE(std::string::npos, out.find("输入填充比例<0.500>:")) << out;
    const std::string drawing = greentest::ReadFile(dxf);
    EXPECT_EQ(2, CountInDxf(drawing, "LWPOLYLINE", "灌木")) << out;
    EXPECT_EQ(4, CountInDxf(drawing, "HATCH", "灌木")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "0")) << "the open line stays, the boundaries go";
    EXPECT_NE(std::string::npos, drawing.find("\nVX-GREEN\n")) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n 41\n0.125\n")) << "the second hatch at a quarter of the scale";
}

TEST(OutlinesInCadhost, TheHatchScaleFollowsTheDrawingUnit)
{
    int status = -1;
    const std::string gm = "K37_GM\n<dialog ok>\nD\n0,0\n20000,0\n20000,20000\nC\n\n<esc>\n";
    const std::string out = greentest::Cadhost(
        "K37_XTCS\n<dialog select 256 1>\n<dialog ok>\n" + gm + "K37_XTCS\n<dialog select 256 0>\n<dialog ok>\n" + gm,
        "", status, suite::InstallRoot(), "base,optbook,symbolchooser,drawinglib,green");
    ASSERT_EQ(0, status) << out;
    const size_t millimetres = out.find("输入填充比例[回车继续..]<1000.000>:");
    ASSERT_NE(std::string::npos, millimetres) << out;
    EXPECT_NE(std::string::npos, out.find("输入填充比例[回车继续..]<1.000>:", millimetres)) << out;
}

}  // namespace
