// The earthwork commands run by cadhost on a script; the saved drawing reopened must hold the same entities
// and records, and the DXF must pass an outside reader's strict read and audit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "testsupport/SuiteTest.h"

namespace {

std::string RunShell(const std::string& cmd, int& status) { return suite::RunShell(cmd + " </dev/null 2>&1", status); }

std::string Cadhost(const std::string& args, int& status)
{
    const std::filesystem::path root = suite::InstallRoot();
    // Under the sanitizers the picture's fonts keep caches that are not ours to free.
    return RunShell("LSAN_OPTIONS=suppressions=" EARTHWORK_TEST_DIR "/lsan.supp " +
                        (root / "bin" / "cadhost").string() + " --root " + root.string() + " --load base,soilcalc " +
                        args,
                    status);
}

std::string Summary(const std::filesystem::path& dxf, int& status)
{
    return RunShell("/usr/bin/python3 " EARTHWORK_TEST_DIR "/earthwork_summary.py " + dxf.string(), status);
}

}  // namespace

TEST(EarthworkInCadhost, GridsSurviveTheDrawingFileAndTheDxf)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const std::string run =
        Cadhost(std::string("--script " EARTHWORK_TEST_DIR "/earthwork.scr --save ") + (dir / "a.dwg").string() +
                    " --dxf " + (dir / "a.dxf").string() + " --png " + (dir / "a.png").string(),
                status);
    ASSERT_EQ(status, 0) << run;
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 1000u);
    const std::string reopened =
        Cadhost("--open " + (dir / "a.dwg").string() + " --dxf " + (dir / "b.dxf").string(), status);
    ASSERT_EQ(status, 0) << reopened;

    const std::string first = Summary(dir / "a.dxf", status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_NE(first.find("AUDIT errors=0"), std::string::npos) << first;
    for (const char* line :
         {"LWPOLYLINE 土方区域 1", "xdata 土方区域 1", "xrecord 土方区域1 1", "xrecord 区域角点 1",
          "POINT 网格处理点 15", "INSERT 土方标注 14", "xrecord 网格数据 15", "corner 设计标高 12.50 1"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(Summary(dir / "b.dxf", status), first);
}

TEST(EarthworkInCadhost, CutAndFillOfPlanesAreTheAnalyticVolumesAfterReopening)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const std::string run =
        Cadhost(std::string("--script " EARTHWORK_TEST_DIR "/cutfill.scr --save ") + (dir / "c.dwg").string() +
                    " --dxf " + (dir / "c.dxf").string() + " --png " + (dir / "c.png").string(),
                status);
    ASSERT_EQ(status, 0) << run;
    EXPECT_NE(run.find("成功计算了24个标高点"), std::string::npos) << run;
    EXPECT_GT(std::filesystem::file_size(dir / "c.png"), 1000u);
    const std::string reopened =
        Cadhost("--open " + (dir / "c.dwg").string() + " --dxf " + (dir / "d.dxf").string(), status);
    ASSERT_EQ(status, 0) << reopened;

    const std::string first = Summary(dir / "c.dxf", status);
    ASSERT_EQ(status, 0) << first;
    // d = 1.1 − 0.02x over 100 × 60: fill 60 · 55²/100 = 1815, cut 60 · 45²/100 = 1215; the zero line x = 55
    // crosses three cells.
    for (const char* line : {"AUDIT errors=0", "region fill 1815.000 cut 1215.000", "LINE 土方零线 3",
                             "xrecord 填挖方 15", "text 360.00方 3", "text -5.00方 3"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(Summary(dir / "d.dxf", status), first);
}
