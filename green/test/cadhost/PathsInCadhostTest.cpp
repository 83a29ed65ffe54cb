// Garden paths, water edges and hedges in cadhost: a leisure path with an arc and a smooth one crossing it,
// two curves made paths, gravel, stepping-stone and stepped paths, revetments along a line and from a point,
// a pond and a hedge with its hatch and statistics; the saved drawing reopened holds them and reads cleanly
// from outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

const char kScript[] = "K37_ZQXL\n0,0\nA\n20,10\n40,0\n60,0\n\n"
                       "K37_ZYXL\n30,-20\n<drag 30,0>\n30,0\n35,20\n\n"
                       "LINE 100,0 140,0\n\nLINE 120,-20 120,20\n\n"
                       "K37_DXBS\n2.5\n<pick 110,0>\n<pick 120,-10>\n\n"
                       "K37_SSL\n<dialog expect 224>\n<dialog set 212 碎石路>\n<dialog click 202>\n0,50\n20,50\n\n"
                       "K37_TBL\n<dialog expect 224>\n<dialog set 212 汀步>\n<dialog click 202>\n0,60\n20,60\n\n"
                       "K37_TJL\n<dialog expect 227>\n<dialog click 282>\n0,80\n30,80\n\n"
                       "LINE 50,50 70,50\n\n"
                       "K37_SMBA\nS\n<pick 60,50>\nY\n60,60\n70,65\n80,60\n\n"
                       "SSCT\n100,50\n110,50\n110,60\n100,50\n\n\n"
                       "K37_LLHZ\n<dialog expect 206>\n<dialog click 282>\n0,100\n30,100\n\n\n\n"
                       "LLTJ\nALL\n\n";

TEST(PathsInCadhost, PathsWaterEdgesAndHedgesSurviveTheDrawingFile)
{
    const std::string dwg = (suite::TestDir() / "paths.dwg").string(), dxf = (suite::TestDir() / "paths.dxf").string(),
                      png = (suite::TestDir() / "paths.png").string();
    const suite::CadhostResult saved =
        suite::Cadhost().Load(greentest::kLoad).Script(kScript).Options("--save " + dwg + " --png " + png).Run();
    std::string out = saved.out;
    ASSERT_EQ(0, saved.status) << out;
    EXPECT_NE(std::string::npos, out.find("绿篱统计数据为:1段有效绿篱: 总长度：30.000, 平均宽度:2.000, 总面积:60.000"))
        << out;
    const suite::CadhostResult reopened =
        suite::Cadhost().Load(greentest::kLoad).Script("").Options("--open " + dwg + " --dxf " + dxf).Run();
    out = reopened.out;
    ASSERT_EQ(0, reopened.status) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    // Gravel every 1.15 along 20, stepping stones likewise; four flights of 18 treads and 7 cut at 30.
    EXPECT_EQ(18, CountInDxf(drawing, "INSERT", "碎石路")) << out;
    EXPECT_EQ(18, CountInDxf(drawing, "INSERT", "汀步路")) << out;
    EXPECT_EQ(3 * 18 + 7, CountInDxf(drawing, "LINE", "台阶路")) << out;
    EXPECT_EQ(2, CountInDxf(drawing, "LWPOLYLINE", "台阶路")) << out;  // the edge lines
    EXPECT_LE(4, CountInDxf(drawing, "LWPOLYLINE", "水面泊岸") + CountInDxf(drawing, "SPLINE", "水面泊岸")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "POLYLINE", "池塘")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "绿篱")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "HATCH", "绿篱")) << out;
    EXPECT_NE(std::string::npos, drawing.find("绿篱数据")) << out;
    // The crossing curves left eight edges; the two drawn paths at least four.
    EXPECT_LE(12, CountInDxf(drawing, "LWPOLYLINE", "游憩小路") + CountInDxf(drawing, "LINE", "游憩小路") +
                      CountInDxf(drawing, "SPLINE", "游憩小路") + CountInDxf(drawing, "ARC", "游憩小路"))
        << out;
    EXPECT_LT(1000u, suite::ReadDxf(png).size());

    // Read strictly and audited from outside.
    const std::string check = (suite::TestDir() / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " GREEN_CADHOST_DIR "/ezdxf_plan.py '" + dxf + "' > '" + check + "' 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str())) << suite::ReadDxf(check);
    const std::string summary = suite::ReadDxf(check);
    EXPECT_NE(std::string::npos, summary.find("AUDIT errors=0")) << summary;
    EXPECT_NE(std::string::npos, summary.find("COUNT INSERT 碎石路 碎石路 18")) << summary;
    EXPECT_NE(std::string::npos, summary.find("COUNT HATCH 绿篱  1")) << summary;
}

}  // namespace
