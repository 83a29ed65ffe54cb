// K37_YXBS in cadhost: circles on a picked curve every spacing from half a spacing, nothing on a short curve,
// library trees on the side pointed at of a drawn line that does not remain, a spacing of 0 refused; the
// same library block on a second line and a block of the drawing taken with 当前.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

TEST(TreesAlongLineInCadhost, CirclesTreesAndTheRefusedSpacing)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("LINE 0,0 70,0\n\nLINE 0,20 3,20\n\n"
                    "K37_YXBS\n<dialog expect 2549>\n<dialog set 270 0>\n<dialog click 217>\n<pick 35,0>\n<pick "
                    "1,20>\n<esc>\n"
                    "K37_YXBS\n<dialog set 270 2>\n<dialog check 267>\n<dialog click 271>\n<dialog expect 2769>\n"
                    "<dialog select 59648 1>\n<dialog dblclick 59648 1>\n<dialog click 202>\n0,50\n70,50\n\n60,60\n"
                    "K37_YXBS\n<dialog set 209 0>\n<dialog ok>\n<dialog cancel>\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // Ten circles 3.5 … 66.5 on the 70-long line, none on the 3-long one; both lines stay, the copies go.
    EXPECT_EQ(10, CountInDxf(drawing, "CIRCLE", "平面树")) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n 10\n66.5\n")) << out;
    EXPECT_EQ(2 + 2, CountInDxf(drawing, "LINE", "0")) << out;  // the two lines and the two of the tree block
    // Ten trees 2 to the left of the drawn line, which is gone.
    EXPECT_EQ(10, CountInDxf(drawing, "INSERT", "平面树")) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n 20\n52.0")) << out;
    EXPECT_EQ(0, CountInDxf(drawing, "LWPOLYLINE", "平面树") + CountInDxf(drawing, "LWPOLYLINE", "0")) << out;
}

// A block the drawing has already: the library's block a second time, and the drawing's own block "A"
// (4 across) picked with 当前.
TEST(TreesAlongLineInCadhost, BlocksAlreadyInTheDrawingArePlanted)
{
    const std::filesystem::path drawing = suite::TestDir() / "own.dxf";
    std::ofstream(drawing, std::ios::binary)
        << "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nA\n 10\n100\n 20\n100\n 30\n0\n"
           "  0\nENDSEC\n  0\nEOF\n";
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("LINE 0,0 70,0\n\nLINE 0,20 70,20\n\nLINE 0,40 70,40\n\n"
                    "K37_YXBS\n<dialog set 270 0>\n<dialog check 267>\n<dialog click 271>\n<dialog expect 2769>\n"
                    "<dialog select 59648 1>\n<dialog dblclick 59648 1>\n<dialog click 217>\n<pick 35,0>\n<esc>\n"
                    "K37_YXBS\n<dialog click 217>\n<pick 35,20>\n<esc>\n"
                    "K37_YXBS\n<dialog click 272>\n<pick 102,100>\n<dialog click 217>\n<pick 35,40>\n<esc>\n")
            .Options("--open " + drawing.string() + " --dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    const std::string result = suite::ReadDxf(dxf);
    int library = 0, own = 0;
    for (const suite::DxfEntity& entity : suite::DxfEntities(result)) {
        if (entity.type != "INSERT" || entity.Get(8) != "平面树") continue;
        const double y = std::atof(entity.Get(20).c_str());
        if (entity.Get(2) == "A") {
            own += y == 40.0;
            EXPECT_DOUBLE_EQ(1.0, std::atof(entity.Get(41, "1").c_str())) << out;  // the picked 4 across
        } else {
            library += y == 0.0 || y == 20.0;
        }
    }
    EXPECT_EQ(20, library) << out;
    EXPECT_EQ(10, own) << out;
}

}  // namespace
