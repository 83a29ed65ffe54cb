// A whole planting plan by one cadhost script on a private installation tree (planting_plan.scr): the
// species library edited, a lawn around an island, library trees in an outline, flowers, a row along a drawn
// line, the species table, shadows and the greened areas. The saved drawing is reopened and must hold it
// all; its DXF reads strictly with a clean audit, the library is rewritten in GB2312 and the picture made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GreenCadhost.h"
#include "sys/Encoding.h"
#include "sys/Utf8.h"

namespace {

using suite::CountInDxf;

TEST(PlantingPlanInCadhost, TheReopenedDrawingHoldsThePlan)
{
    namespace fs = std::filesystem;
    const fs::path root = suite::PrivateRoot();
    const fs::path dir = suite::TestDir();
    std::string script = suite::ReadDxf(fs::path(GREEN_CADHOST_DIR) / "planting_plan.scr");
    const std::string marker = "@PLAN_TREES@";
    script.replace(script.find(marker), marker.size(),
                   (root / "Sys/Customer/图库中心/图块库/平面树/已命名树.dwg").string());
    const auto [status, out] = suite::Cadhost()
                                   .Root(root)
                                   .Load(greentest::kLoad)
                                   .Script(script)
                                   .Options("--save " + (dir / "plan.dwg").string() + " --dxf " +
                                            (dir / "plan.dxf").string() + " --png " + (dir / "plan.png").string())
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_GT(fs::file_size(dir / "plan.png"), 1000u);
    const std::string library = suite::ReadDxf(root / "Sys/Customer/szconfig.xml");
    EXPECT_EQ(0u, library.find("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    EXPECT_NE(std::string::npos, hostsys::toUtf8(hostsys::fromCodePage936(library)).find("块名=\"桂花树\""));

    // Reopened: the same entities where the commands put them.
    const auto [reopened, again] =
        suite::Cadhost()
            .Root(root)
            .Load(greentest::kLoad)
            .Script("")
            .Options("--open " + (dir / "plan.dwg").string() + " --dxf " + (dir / "again.dxf").string())
            .Run();
    ASSERT_EQ(0, reopened) << again;
    const std::string drawing = suite::ReadDxf(dir / "again.dxf");
    EXPECT_GT(CountInDxf(drawing, "POINT", "草坪"), 100);
    EXPECT_EQ(11 + 4, CountInDxf(drawing, "INSERT", "花"));  // the 银杏 of the outline and the flower symbols
    EXPECT_EQ(10, CountInDxf(drawing, "CIRCLE", "平面树"));  // the row along the drawn line
    EXPECT_EQ(11, CountInDxf(drawing, "INSERT", "树木阴影"));
    EXPECT_NE(std::string::npos, drawing.find("\n树种统计表\n"));
    EXPECT_NE(std::string::npos, drawing.find("\n绿化统计表\n"));

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " GREEN_CADHOST_DIR "/ezdxf_plan.py '" + (dir / "plan.dxf").string() +
                            "' > '" + check + "' 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str())) << suite::ReadDxf(check);
    const std::string summary = suite::ReadDxf(check);
    EXPECT_NE(std::string::npos, summary.find("AUDIT errors=0")) << summary;
    EXPECT_NE(std::string::npos, summary.find("COUNT INSERT 树木阴影 树影 11")) << summary;
}

}  // namespace
