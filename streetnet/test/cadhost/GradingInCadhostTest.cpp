// The grading commands end to end in cadhost: on a generated network with design spot heights, elevations at
// every road end, slopes along every road, raised elevations, scaled slope labels, a new road path, hatching,
// the length and area report, a road widened by a double-click, and the explosion; the drawing reopens the same and outside readers take the DXF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

std::string Cadhost(const std::string& args, int& status)
{
    const suite::CadhostResult r =
        suite::Cadhost().Load("base,tinforge,optbook,symbolchooser,streetnet").Options(args).Run();
    status = r.status;
    return r.out;
}

std::string Outside(const std::string& dxf)
{
    int status = -1;
    const std::string out = suite::RunShell(
        "/usr/bin/python3 " + (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_grading.py").string() + " '" + dxf +
            "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

TEST(GradingInCadhost, ElevationsAndSlopesOnAGeneratedNetworkSurviveTheDrawingFile)
{
    const auto dir = suite::TestDir();
    const std::string dwg = (dir / "grading.dwg").string(), dxf = (dir / "grading.dxf").string(),
                      png = (dir / "grading.png").string();
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "grading.scr").string();
    int status = -1;
    const std::string out =
        Cadhost("--script " + script + " --save " + dwg + " --dxf " + dxf + " --png " + png, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("道路总长度为401.980m"), std::string::npos) << out;
    EXPECT_EQ(out.find("在倒圆角时出现异常情况"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::file_size(png) > 0);
    const std::string outside = Outside(dxf);
    EXPECT_NE(outside.find("AUDIT errors=0"), std::string::npos) << outside;
    // Four road ends and the crossing labelled once, one slope per road, the report text.
    EXPECT_NE(outside.find("COUNT INSERT 室外标高 5"), std::string::npos) << outside;
    EXPECT_NE(outside.find("COUNT INSERT 箭头 4"), std::string::npos) << outside;
    EXPECT_NE(outside.find("COUNT TEXT 5"), std::string::npos) << outside;
    EXPECT_EQ(outside.find("VX_ROAD"), std::string::npos) << outside;
    // The double-clicked west road: kerbs at 5 and sidewalk edges at 7 from its centre line.
    EXPECT_NE(outside.find("FLAT 43.000 45.000 50.000 55.000 57.000"), std::string::npos) << outside;
    // The plane z = 10 + (x + 10)/220 + 2(y + 60)/220 gives 11.50 at the crossing, raised by 0.5.
    EXPECT_NE(outside.find("ATTRIB 室外标高 标高 12.00"), std::string::npos) << outside;

    const std::string again = (dir / "again.dxf").string();
    const std::string reopened = Cadhost("--open " + dwg + " --dxf " + again, status);
    ASSERT_EQ(status, 0) << reopened;
    EXPECT_EQ(Outside(again), outside);
}

}  // namespace
