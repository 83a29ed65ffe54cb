// K37_LHTJ in cadhost: the seven printed lines, the table only with a point and some green.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

TEST(AreaStatisticsInCadhost, LinesAlwaysAndATableOnlyWithGreenAndAPoint)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("K37_LHTJ\n0,0\n-LAYER\nM\n草坪\n\nRECTANG 0,0 10,10\nK37_LHTJ\n\n"
                                           "K37_LHTJ\n20,20\n")
                                   .Options("--dxf " + dxf)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    const std::string empty = "绿篱面积：0.00\n草坪面积：0.00\n树林面积：0.00\n灌木面积：0.00\n花面积：0.00\n"
                              "竹从面积：0.00\n平面树面积：0.00";
    EXPECT_NE(std::string::npos, out.find(empty)) << out;
    EXPECT_NE(std::string::npos, out.find("草坪面积：100.00\n树林面积：0.00")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // One table: the one after the point, with the lawn at 100 % and the rest at 0.
    size_t titles = 0;
    for (size_t at = drawing.find("\n绿化统计表\n"); at != std::string::npos;
         at = drawing.find("\n绿化统计表\n", at + 1))
        ++titles;
    EXPECT_EQ(1u, titles) << out;
    size_t hundreds = 0;
    for (size_t at = drawing.find("\n100.00\n"); at != std::string::npos; at = drawing.find("\n100.00\n", at + 1))
        ++hundreds;
    EXPECT_EQ(2u, hundreds);
    // The table lies on the current layer.
    EXPECT_EQ(0, suite::CountInDxf(drawing, "TEXT", "面积统计表"));
    EXPECT_GT(suite::CountInDxf(drawing, "TEXT", "草坪"), 20);
}

}  // namespace
