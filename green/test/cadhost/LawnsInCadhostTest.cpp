// The lawn dialog in cadhost: a lawn from lines around an island with its loops erased, a lawn in a picked
// closed curve with a drawn hole, an open curve refused, the sparsest slider position in a millimetre drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

TEST(LawnsInCadhost, LinesAroundAnIslandGiveAnOuterLawnAndTheLoopsGo)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    // The island's points would lie inside 20..30; DXF points read back through the island test below.
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("RECTANG 0,0 50,50\nRECTANG 20,20 30,30\n"
                                           "K37_TCCP\n<dialog expect 200>\n<dialog check 206>\n<dialog click 200>\n"
                                           "<pick 0,25>\n<pick 20,25>\n\n<pick 10,25>\n")
                                   .Options("--dxf " + dxf)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("BOUNDARY 已创建 2 个多段线")) << out;
    EXPECT_NE(std::string::npos, out.find("..正在删除内部点")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_GT(CountInDxf(drawing, "POINT", "草坪"), 100) << out;
    // Both loops erased; the two rectangles stay.
    EXPECT_EQ(0, CountInDxf(drawing, "LWPOLYLINE", "草坪")) << out;
    EXPECT_EQ(2, CountInDxf(drawing, "LWPOLYLINE", "0")) << out;
    // No point inside the island: each POINT's x (10) and y (20) inside 20..30 together.
    for (size_t at = drawing.find("\nPOINT\n"); at != std::string::npos; at = drawing.find("\nPOINT\n", at + 1)) {
        const size_t x = drawing.find("\n 10\n", at), y = drawing.find("\n 20\n", at);
        const double px = std::stod(drawing.substr(x + 5)), py = std::stod(drawing.substr(y + 5));
        EXPECT_FALSE(px > 20 && px < 30 && py > 20 && py < 30) << px << "," << py;
    }
}

TEST(LawnsInCadhost, AnOpenCurveIsRefusedAndAClosedOneTakesTheLawnLayer)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("PLINE 0,-10 40,-10 40,-20\n\nRECTANG 0,0 40,40\n"
                    "K37_TCCP\n<dialog check 205>\n<dialog click 201>\n<pick 20,-10>\n<pick 0,20>\n2\n"
                    "10,10\n20,10\n20,20\n10,20\nC\n\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("请选择闭合曲线\n选择边界")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // The picked outline moved to the lawn layer; the drawn hole stays where it was drawn.
    EXPECT_EQ(2, CountInDxf(drawing, "LWPOLYLINE", "草坪")) << out;
    EXPECT_GT(CountInDxf(drawing, "POINT", "草坪"), 50) << out;
}

TEST(LawnsInCadhost, TheSparsestPositionInAMillimetreDrawingStartsEighteenMetresIn)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    // The system parameters switch the drawing to millimetres; the slider goes to its end (密 … 疏).
    const auto [status, out] =
        suite::Cadhost()
            .Load("base,optbook,symbolchooser,drawinglib,green")
            .Script("K37_XTCS\n<dialog expect 203>\n<dialog select 256 1>\n<dialog ok>\nRECTANG 0,0 100000,100000\n"
                    "K37_TCCP\n<dialog expect 200>\n<dialog key 204 end>\n<dialog click 201>\n<pick 0,50000>\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // Rings 18000 and 18000 + 19000 in: a handful of points, none nearer the edge than the first ring (each
    // is a ring sample shifted up and to the right); in metres or at another position there would be
    // hundreds or thousands.
    const int points = CountInDxf(drawing, "POINT", "草坪");
    EXPECT_GT(points, 10) << out;
    EXPECT_LT(points, 30) << out;
    double nearest = 1e9;
    for (size_t at = drawing.find("\nPOINT\n"); at != std::string::npos; at = drawing.find("\nPOINT\n", at + 1)) {
        const size_t x = drawing.find("\n 10\n", at), y = drawing.find("\n 20\n", at);
        nearest = std::min({nearest, std::stod(drawing.substr(x + 5)), std::stod(drawing.substr(y + 5))});
    }
    EXPECT_NEAR(18000.0, nearest, 1e-6) << out;
}

}  // namespace
