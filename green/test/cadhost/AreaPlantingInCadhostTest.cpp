// K37_QYBS, K37_FLOWER and K37_ZC in cadhost: species chosen in the dialog (kept for the next run), outlines
// picked or drawn, densities refused, replaced and accepted, and what the drawing keeps.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

std::string Library() { return (suite::InstallRoot() / "Sys/Customer/图库中心/图块库/平面树/已命名树.dwg").string(); }

TEST(AreaPlantingInCadhost, TreesOfTheChosenSpeciesFillTheOutlineAndTheListIsKept)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("RECTANG 0,0 40,40\n"
                    "K37_QYBS\n<dialog expect 260>\n<dialog set 403 \"" +
                    Library() +
                    "[***]银杏\">\n<dialog click 314>\n"
                    "<dialog click 314>\n<dialog set 403 nosuch>\n<dialog click 314>\n<dialog set 403 "
                    "\"\">\n<dialog click 314>\n"
                    "<dialog ok>\n<pick 0,20>\n0\n-5\nabc\n1e400\n0.001\n8\n\n"
                    // The list comes back from the dialog data; the outline is drawn this time.
                    "K37_QYBS\n<dialog ok>\nD\n100,0\n140,0\n140,40\n100,40\nC\n<esc>\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("该树种已经存在")) << out;
    EXPECT_NE(std::string::npos, out.find("树种名不能为空")) << out;
    // 0, −5, "abc" and 1e400 are refused with the reason, 0.001 (10⁹ trees) with the bound, each asked again;
    // 8 redraws; Enter (and Esc) keep the picture.
    for (const char* answer : {"0", "-5", "abc", "1e400"})
        EXPECT_NE(std::string::npos, out.find(std::string("<8.00>:") + answer + "\n密度必须大于0\n")) << answer << out;
    EXPECT_NE(std::string::npos, out.find("<8.00>:0.001\n密度0.001过小:所需数量超过上限1000000\n")) << out;
    EXPECT_NE(std::string::npos,
              out.find("输入树密度(m)(最好大于树的直径)<8.00>:8\n输入树密度(m)(最好大于树的直径)<8.00>:\n"))
        << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // Two outlines of 40 × 40 at density 8: 11 trees each, on the flower layer; no ring is left.
    EXPECT_EQ(22, CountInDxf(drawing, "INSERT", "花")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "花")) << out;  // the drawn outline
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "0")) << out;
}

TEST(AreaPlantingInCadhost, NoUsableSpeciesPlantsNothing)
{
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("K37_QYBS\n<dialog set 403 nosuch>\n<dialog click 314>\n<dialog ok>\n")
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("插入块失败")) << out;
}

TEST(AreaPlantingInCadhost, ACrownThatIsNoFiniteNumberLeavesItsRowOut)
{
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("K37_QYBS\n<dialog set 403 \"" + Library() +
                                           "[***]银杏\">\n<dialog click 314>\n<dialog cell 2345 0 1 dblclick>\n"
                                           "<dialog type 0 1e400>\n<dialog key 0 enter>\n<dialog ok>\n")
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("银杏的块大小不是有限的数")) << out;
    EXPECT_NE(std::string::npos, out.find("插入块失败")) << out;
}

TEST(AreaPlantingInCadhost, FlowersAndBambooFillTheirLayersAndAskAgainForAnOutline)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("LINE 0,-5 40,-5\n\nRECTANG 0,0 40,40\nRECTANG 50,0 90,40\n"
                                           "K37_FLOWER\n<pick 20,-5>\n<pick 0,20>\n4\n\n"
                                           "K37_ZC\n<pick 50,20>\n\n")
                                   .Options("--dxf " + dxf)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("选择闭合多段线[绘制(D)]:\n选择闭合多段线[绘制(D)]:")) << out;
    EXPECT_NE(std::string::npos, out.find("输入密度(1-5)<3.00>:4\n输入密度(1-5)<4.00>:")) << out;
    EXPECT_NE(std::string::npos, out.find("选择边界[绘制(D)]:\n输入密度(1-5)<3.00>")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_GT(CountInDxf(drawing, "POINT", "花") + CountInDxf(drawing, "INSERT", "花"), 20) << out;
    EXPECT_GT(CountInDxf(drawing, "POINT", "竹") + CountInDxf(drawing, "INSERT", "竹"), 20) << out;
    EXPECT_NE(std::string::npos, drawing.find("\n花1\n")) << "the flower symbol came from the library";
    EXPECT_NE(std::string::npos, drawing.find("\n竹子\n"));
}

}  // namespace
