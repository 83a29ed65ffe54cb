// The earthwork commands run by cadhost on a script; the saved drawing reopened must hold the same entities
// and records, and the DXF must pass an outside reader's strict read and audit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

const char* const kLoad = "base,soilcalc";

// The drawing reopened and written again as DXF.
suite::CadhostResult Reopen(const std::filesystem::path& dwg, const std::filesystem::path& dxf)
{
    return suite::Cadhost().Load(kLoad).Options("--open " + dwg.string() + " --dxf " + dxf.string()).Run();
}

std::string Summary(const std::filesystem::path& dxf, int& status)
{
    return suite::Shell("/usr/bin/python3 " SOILCALC_CADHOST_DIR "/earthwork_summary.py " + dxf.string(), status);
}

}  // namespace

TEST(EarthworkInCadhost, GridsSurviveTheDrawingFileAndTheDxf)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load(kLoad)
                                         .ScriptFile(SOILCALC_CADHOST_DIR "/earthwork.scr")
                                         .Options("--save " + (dir / "a.dwg").string() + " --dxf " +
                                                  (dir / "a.dxf").string() + " --png " + (dir / "a.png").string())
                                         .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 1000u);
    const suite::CadhostResult reopened = Reopen(dir / "a.dwg", dir / "b.dxf");
    ASSERT_EQ(reopened.status, 0) << reopened.out;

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
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load(kLoad)
                                         .ScriptFile(SOILCALC_CADHOST_DIR "/cutfill.scr")
                                         .Options("--save " + (dir / "c.dwg").string() + " --dxf " +
                                                  (dir / "c.dxf").string() + " --png " + (dir / "c.png").string())
                                         .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("成功计算了24个标高点"), std::string::npos) << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "c.png"), 1000u);
    const suite::CadhostResult reopened = Reopen(dir / "c.dwg", dir / "d.dxf");
    ASSERT_EQ(reopened.status, 0) << reopened.out;

    const std::string first = Summary(dir / "c.dxf", status);
    ASSERT_EQ(status, 0) << first;
    // d = 1.1 − 0.02x over 100 × 60: fill 60 · 55²/100 = 1815, cut 60 · 45²/100 = 1215; the zero line x = 55
    // crosses three cells.
    for (const char* line : {"AUDIT errors=0", "region fill 1815.000 cut 1215.000", "LINE 土方零线 3",
                             "xrecord 填挖方 15", "text 360.00方 3", "text -5.00方 3"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(Summary(dir / "d.dxf", status), first);
}

TEST(EarthworkInCadhost, SectionsGoToTheWorkbookAndComeBack)
{
    const std::filesystem::path dir = suite::TestDir();
    // The script names the workbook in the test's folder.
    std::ifstream in(SOILCALC_CADHOST_DIR "/sections.scr", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (size_t at; (at = script.find("@DIR@")) != std::string::npos;) script.replace(at, 5, dir.string());
    std::ofstream(dir / "sections.scr", std::ios::binary) << script;
    int status = -1;
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load("base,soilcalc,soilcalctest")
                                         .ScriptFile(dir / "sections.scr")
                                         .Options("--save " + (dir / "s.dwg").string() + " --dxf " +
                                                  (dir / "s.dxf").string() + " --png " + (dir / "s.png").string())
                                         .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line : {"总共有5条断面", "saved sections.xls"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "s.png"), 1000u);
    const suite::CadhostResult reopened = Reopen(dir / "s.dwg", dir / "t.dxf");
    ASSERT_EQ(reopened.status, 0) << reopened.out;

    const std::string first = Summary(dir / "s.dxf", status);
    ASSERT_EQ(status, 0) << first;
    // Five sections across the axis (the re-imported ones in place of the laid ones) with 13 samples each and
    // their records on the region and the axis; five section drawings (frame, two ground lines, legend block)
    // with the profile's frame and lines; the grid surfaces; the strip, summary and section tables.
    for (const char* line :
         {"AUDIT errors=0", "INSERT 断面标高点 65", "INSERT 土方断面 5", "LWPOLYLINE 土方断面 19", "xrecord Qmdm 2",
          "xrecord 区域断面标注 7", "3DFACE 土方网格曲面 30", "TEXT 土方统计表 78"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(Summary(dir / "t.dxf", status), first);
    const std::string rows = suite::Shell("/usr/bin/python3 -c \"import xlrd, sys; s = xlrd.open_workbook(sys.argv[1])"
                                          ".sheet_by_name('dm'); print('rows', s.nrows, s.cell_value(2, 1))\" " +
                                              (dir / "sections.xls").string(),
                                          status);
    ASSERT_EQ(status, 0) << rows;
    EXPECT_NE(rows.find("rows 6 40.0"), std::string::npos) << rows;
}

TEST(EarthworkInCadhost, SlopesTerracesAndAllocationSurviveTheDrawingFile)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load(kLoad)
                                         .ScriptFile(SOILCALC_CADHOST_DIR "/planning.scr")
                                         .Options("--save " + (dir / "p.dwg").string() + " --dxf " +
                                                  (dir / "p.dxf").string() + " --png " + (dir / "p.png").string())
                                         .Run();
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line : {"最终优化平面方程", "整个区域的平均标高为", "_nwiso"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 1000u);
    const suite::CadhostResult reopened = Reopen(dir / "p.dwg", dir / "q.dxf");
    ASSERT_EQ(reopened.status, 0) << reopened.out;

    const std::string first = Summary(dir / "p.dxf", status);
    ASSERT_EQ(status, 0) << first;
    // Two levels and the final slope from the six corner blocks of the lower edge: 15 faces, the outline and
    // its label kept in the region's record; two terraces, a scarp with its record, an allocation region with
    // its label, an arrow with its two texts, extreme points, and no zero lines left.
    for (const char* line :
         {"AUDIT errors=0", "3DFACE 土方网格曲面 15", "LWPOLYLINE 土方边坡 1", "TEXT 土方边坡 1", "xrecord 边坡数据 1",
          "LWPOLYLINE 梯田边界 2", "LWPOLYLINE 陡坎边界 1", "xrecord 陡坎 1", "TEXT 调配区域 1",
          "xrecord 土方调配注文字 1", "LWPOLYLINE 调配标注 1", "TEXT 调配标注 2", "CIRCLE 极限点"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(first.find("土方零线"), std::string::npos) << first;
    EXPECT_EQ(Summary(dir / "q.dxf", status), first);
}
