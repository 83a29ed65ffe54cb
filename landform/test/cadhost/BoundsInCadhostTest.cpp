// Steps that would make the work unbounded, refused quickly in cadhost held to 2 GB, and the smallest
// realistic ones still drawn, on a plane of 20 spots rising 3.3 … 14.3 over 100 × 100: contour intervals,
// spot spacings along the contours, grid spacings and the profile's step and scales.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace {

// cadhost held to 2 GB: its address space, or under the sanitizers (whose shadow memory takes terabytes of
// address space) its resident memory.
std::string Cadhost(const std::string& script, const std::filesystem::path& dxf, int& status)
{
    const std::filesystem::path dir = suite::TestDir();
    {
        std::ofstream file(dir / "plane.txt", std::ios::binary);
        for (int x = 0; x <= 100; x += 25)
            for (int y = 0; y <= 100; y += 33) file << x << "," << y << "," << 3.3 + 0.11 * x << "\r\n";
    }
    const suite::CadhostResult run =
        suite::Cadhost()
            .Load("base,optbook,landform")
            .Script("K37_insertzrlsd\n<dialog expect 2024>\n<dialog set 217 \"" + (dir / "plane.txt").string() +
                    "\">\n<dialog select 221 逗号分隔>\n<dialog ok>\n" + script)
            .Options("--dxf " + dxf.string())
            .Prefix(suite::MemoryLimit(2000))
            .Run();
    status = run.status;
    return run.out;
}

// Entities of the type on the layer in the entities section of a DXF written by cadhost.
int Count(const std::filesystem::path& dxf, const std::string& type, const std::string& layer)
{
    int n = 0;
    for (const suite::DxfEntity& entity : suite::OfType(suite::DxfEntitiesOf(dxf), type)) n += entity.Get(8) == layer;
    return n;
}

TEST(LandformBoundsInCadhost, ContourIntervalsAndSpotSpacings)
{
    const std::filesystem::path dxf = suite::TestDir() / "t.dxf";
    int status = -1;
    const std::string out = Cadhost("K37_LSDTOZRDGX\n1e-7\n1e-300\n0.01\nK37_lszrdgx\n0.1\n50\n", dxf, status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("等高距1e-007过小:所需数量超过上限1000000")) << out;
    EXPECT_NE(std::string::npos, out.find("等高距1e-300过小:所需数量超过上限1000000")) << out;
    // 0.01 from 3.31 on below 14.3 (by repeated addition): 1100 levels, one line across the plane each, 99 long.
    EXPECT_EQ(1100, Count(dxf, "POLYLINE", "原始地形等高线")) << out;
    EXPECT_NE(std::string::npos, out.find("离散间距0.1过小:所需数量超过上限1000000")) << out;
    EXPECT_GT(Count(dxf, "POINT", "原始地形离散点"), 20 + 1000) << out;
}

TEST(LandformBoundsInCadhost, GridSpacingsAndProfileSteps)
{
    const std::filesystem::path dxf = suite::TestDir() / "t.dxf";
    int status = -1;
    const std::string out =
        Cadhost("K37_DXQM\n<dialog check 2126>\n<dialog set 223 1e-4>\n<dialog set 2015 1e-4>\n<dialog set 2016 1>\n"
                "<dialog ok>\n"
                "K37_DXQM\n<dialog check 2126>\n<dialog set 223 1>\n<dialog set 2015 1>\n<dialog set 2016 1e400>\n"
                "<dialog ok>\n<dialog set 2016 1>\n<dialog ok>\n"
                "K37_DXPM\n0,50\n<drag 40,50>\n100,50\n\n1e-5\n0.5\n\n1e7\n"
                "K37_DXPM\n0,40\n<drag 40,40>\n100,40\n\n\n\n\n150,0\n",
                dxf, status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("横距和纵距0.0001过小:所需数量超过上限1000000")) << out;
    EXPECT_NE(std::string::npos, out.find("比例必须大于0")) << out;
    // Cells of 1 over 100 × 99.
    EXPECT_EQ(100 * 99, Count(dxf, "3DFACE", "地表三维模型")) << out;
    EXPECT_NE(std::string::npos, out.find("截取步长1e-005过小:所需数量超过上限1000000")) << out;
    EXPECT_NE(std::string::npos, out.find("竖向放大比例1e+007过大:所需数量超过上限1000000")) << out;
    // One frame; both section lines stay, the refused one alone.
    EXPECT_EQ(3, Count(dxf, "LWPOLYLINE", "地表剖面")) << out;
}

}  // namespace
