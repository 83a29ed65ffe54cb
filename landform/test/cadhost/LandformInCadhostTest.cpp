// landform in cadhost with base and optbook: a point file of paraboloid spot heights read through a
// shipped template, contours traced at interval 5, the drawing saved and reopened, the DXF read strictly
// by an outside reader with a clean audit, and the picture drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

constexpr const char* kLoad = "base,optbook,landform";

std::string Summary(const std::filesystem::path& dxf, const char* script, int& status)
{
    return suite::Shell(std::string("/usr/bin/python3 " LANDFORM_CADHOST_DIR "/") + script + " " + dxf.string(),
                        status);
}

// terrain.scr in the folder run on a new drawing, saved as a.dwg, a.dxf and a.png, then a.dwg reopened
// and written as b.dxf; status 0 when both runs succeeded and the picture was drawn.
std::string RunSavedAndReopened(const std::filesystem::path& dir, int& status)
{
    const suite::CadhostResult saved = suite::Cadhost()
                                           .Load(kLoad)
                                           .ScriptFile(dir / "terrain.scr")
                                           .Options("--save " + (dir / "a.dwg").string() + " --dxf " +
                                                    (dir / "a.dxf").string() + " --png " + (dir / "a.png").string())
                                           .Run();
    status = saved.status;
    std::string out = saved.out;
    if (status != 0) return out;
    const suite::CadhostResult reopened =
        suite::Cadhost()
            .Load(kLoad)
            .Options("--open " + (dir / "a.dwg").string() + " --dxf " + (dir / "b.dxf").string())
            .Run();
    status = reopened.status;
    out += reopened.out;
    if (status == 0 && std::filesystem::file_size(dir / "a.png") <= 1000u) status = -1;
    return out;
}

}  // namespace

TEST(LandformInCadhost, PointFileToContoursSurvivesTheDrawingFileAndTheDxf)
{
    const std::filesystem::path dir = suite::TestDir();
    {
        // z = 100 − r²/50 every 2 m on 101 × 101 points, comma separated.
        std::ofstream file(dir / "survey.txt", std::ios::binary);
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 100; ++j) {
                const double x = -100 + 2 * i, y = -100 + 2 * j;
                file << x << "," << y << "," << 100 - (x * x + y * y) / 50 << "\r\n";
            }
    }
    {
        std::ofstream script(dir / "terrain.scr", std::ios::binary);
        script << "K37_insertzrlsd\n<dialog expect 2024>\n<dialog set 217 \"" << (dir / "survey.txt").string()
               << "\">\n<dialog select 221 逗号分隔>\n<dialog ok>\nK37_LSDTOZRDGX\n5\nZOOM\nE\n";
    }
    int status = -1;
    const std::string run = RunSavedAndReopened(dir, status);
    ASSERT_EQ(status, 0) << run;

    const std::string first = Summary(dir / "a.dxf", "landform_summary.py", status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_NE(first.find("AUDIT errors=0"), std::string::npos) << first;
    // From −300 in the corners to 100 at the top: levels −295 … 95; the 40 from −100 up are whole rings,
    // the lower ones four arcs each in the corners.
    for (const char* line : {"POINT 原始地形离散点 10201", "POLYLINE 原始地形等高线 196", "levels -295..95 step 5",
                             "rings 40", "within the interpolation bound: yes", "spline within a metre: yes"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(Summary(dir / "b.dxf", "landform_summary.py", status), first);
}

// The terrain drawn and corrected on a small survey with an outlier: two contours by hand given rising
// elevations along a fence, labelled, one edited, spots measured along them, the outlier corrected in the
// checking dialog, then the net, a grid surface rescaled and a profile by the line jig.
TEST(LandformInCadhost, ContoursLabelsProfileAndACorrectedOutlierSurviveTheDxf)
{
    const std::filesystem::path dir = suite::TestDir();
    {
        std::ofstream file(dir / "survey.txt", std::ios::binary);
        for (int x = 0; x <= 100; x += 20)
            for (int y = 0; y <= 100; y += 20) file << x << "," << y << "," << 10 + x / 10.0 + y / 20.0 << "\r\n";
        file << "50,50,500\r\n";
    }
    {
        std::ofstream script(dir / "terrain.scr", std::ios::binary);
        script << "K37_insertzrlsd\n<dialog expect 2024>\n<dialog set 217 \"" << (dir / "survey.txt").string()
               << "\">\n<dialog select 221 逗号分隔>\n<dialog ok>\n"
                  "K37_HZZRDGX\n10,30\n50,35\n90,30\n\n\n10,70\n50,75\n90,70\n\n\n\n"
                  "K37_GROUPZRDGX\n50,10\n50,90\n\n"
                  "K37_bzzrdgx\nL\n<pick 50,35>\n<pick 50,75>\n\n"
                  "K37_xgsczrdgx\n<pick 10,70>\n15\n\n"
                  "K37_lszrdgx\n20\n"
                  "K37_xgjszrlsd\n<dialog expect 2205>\n<dialog click 208>\nALL\n\n<dialog set 2012 100>\n"
                  "<dialog click 207>\n15\n<dialog cancel>\n"
                  "K37_DRAWSJW\n"
                  "K37_DXQM\n<dialog expect 2027>\n<dialog check 2126>\n<dialog set 223 25>\n<dialog set 2015 25>\n"
                  "<dialog set 2016 1>\n<dialog ok>\nK37_QMBL\n2\n"
                  "K37_DXPM\n0,50\n<drag 40,50>\n100,50\n\n\n\n\n150,0\n"
                  "ZOOM\nE\n";
    }
    int status = -1;
    const std::string run = RunSavedAndReopened(dir, status);
    ASSERT_EQ(status, 0) << run;
    const std::string first = Summary(dir / "a.dxf", "terrain_summary.py", status);
    ASSERT_EQ(status, 0) << first;
    for (const char* line : {"AUDIT errors=0", "POLYLINE 原始地形等高线 2", "TEXT 原始地形等高线标注 2",
                             "labels 10.000 15.000", "highest spot 25.000", "LWPOLYLINE 地表剖面 2", "groups 2"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first << run;
    EXPECT_NE(first.find("3DFACE 地表三维模型"), std::string::npos) << first;
    EXPECT_NE(first.find("POLYLINE 等高线三角网"), std::string::npos) << first;
    EXPECT_EQ(Summary(dir / "b.dxf", "terrain_summary.py", status), first);
}
