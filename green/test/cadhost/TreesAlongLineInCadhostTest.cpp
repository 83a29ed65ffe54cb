// K37_YXBS in cadhost: circles on a picked curve every spacing from half a spacing, nothing on a short curve,
// library trees on the side pointed at of a drawn line that does not remain, a spacing of 0 refused.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

using greentest::CountInDxf;

TEST(TreesAlongLineInCadhost, CirclesTreesAndTheRefusedSpacing)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    int status = -1;
    const std::string out = greentest::Cadhost(
        "LINE 0,0 70,0\n\nLINE 0,20 3,20\n\n"
        "K37_YXBS\n<dialog expect 2549>\n<dialog set 270 0>\n<dialog click 217>\n<pick 35,0>\n<pick 1,20>\n<esc>\n"
        "K37_YXBS\n<dialog set 270 2>\n<dialog check 267>\n<dialog click 271>\n<dialog expect 2769>\n"
        "<dialog select 59648 1>\n<dialog dblclick 59648 1>\n<dialog click 202>\n0,50\n70,50\n\n60,60\n"
        "K37_YXBS\n<dialog set 209 0>\n<dialog ok>\n<dialog cancel>\n",
        "--dxf " + dxf, status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    const std::string drawing = greentest::ReadFile(dxf);
    // Ten circles 3.5 … 66.5 on the 70-long line, none on the 3-long one; both lines stay, the copies go.
    EXPECT_EQ(10, CountInDxf(drawing, "CIRCLE", "平面树")) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n 10\n66.5\n")) << out;
    EXPECT_EQ(2 + 2, CountInDxf(drawing, "LINE", "0")) << out;  // the two lines and the two of the tree block
    // Ten trees 2 to the left of the drawn line, which is gone.
    EXPECT_EQ(10, CountInDxf(drawing, "INSERT", "平面树")) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n 20\n52.0")) << out;
    EXPECT_EQ(0, CountInDxf(drawing, "LWPOLYLINE", "平面树") + CountInDxf(drawing, "LWPOLYLINE", "0")) << out;
}

}  // namespace
