// The demo's plug-ins unloaded and loaded again within one run, and two drawings open in one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace {

const char* const kDemoLoad =
    "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,building,vertical,soilcalc,landform,green";
const char* const kModules[] = {"base",   "tinforge", "optbook",  "symbolchooser", "drawinglib", "streetnet", "tool",
                                "parcel", "building", "vertical", "soilcalc",      "landform",   "green"};

// cadhost on the installed root with the options as written; its output, and its status in status.
std::string RunCadhost(const std::string& options, int& status, const std::string& load = "",
                       const std::string& script = "")
{
    suite::Cadhost run;
    run.Load(load).Options(options);
    if (!script.empty()) run.Script(script);
    const suite::CadhostResult result = run.Run();
    status = result.status;
    return result.out;
}

// With the demo's drawing open every plug-in goes (a module others use is refused until they have gone),
// the drawing is saved with its objects as proxies, the plug-ins come back and the saved drawing opens
// with its objects whole: its DXF is the demo drawing's.
TEST(Modules, TheDemosPlugInsUnloadAndLoadAgainWithTheDrawingOpen)
{
    const auto dir = suite::TestDir();
    const std::string demo = (dir / "demo.dwg").string(), proxies = (dir / "proxies.dwg").string();
    int status = -1;
    std::string log = RunCadhost("--open " + (suite::SourceDir() / "samples" / "site.dxf").string() + " --script " +
                                     (suite::SourceDir() / "samples" / "demo.scr").string() + " --save " + demo,
                                 status, kDemoLoad);
    ASSERT_EQ(0, status) << log;
    log = RunCadhost("--open " + demo + " --dxf " + (dir / "demo.dxf").string(), status, kDemoLoad);
    ASSERT_EQ(0, status) << log;

    std::string script = "ARX\nU\nbase.arx\n";
    for (int i = std::size(kModules) - 1; i >= 0; --i) script += std::string("ARX\nU\n") + kModules[i] + "\n";
    script += "ARX\n?\nSAVEAS\n" + proxies + "\n";
    for (const char* m : kModules) script += std::string("ARX\nL\n") + m + "\n";
    script += "OPEN\n" + proxies + "\n";
    log = RunCadhost("--open " + demo + " --dxf " + (dir / "again.dxf").string(), status, kDemoLoad, script);
    ASSERT_EQ(0, status) << log;
    EXPECT_NE(std::string::npos, log.find("应用程序 \"base.arx\" 被 \"")) << log;
    EXPECT_NE(std::string::npos, log.find("已加载的应用程序:\n  (无)")) << log;
    EXPECT_NE(std::string::npos, log.find("green.arx 已加载。")) << log;
    EXPECT_EQ(suite::ReadDxf(dir / "demo.dxf"), suite::ReadDxf(dir / "again.dxf"));

    // Without the plug-ins the saved drawing holds proxies.
    log = RunCadhost("--open " + proxies + " --dxf " + (dir / "bare.dxf").string(), status);
    ASSERT_EQ(0, status) << log;
    EXPECT_NE(std::string::npos, suite::ReadDxf(dir / "bare.dxf").find("ACAD_PROXY"));
}

// NEW opens a second drawing beside the first; each gets a parcel of its own and is saved on its own.
TEST(Modules, TwoDrawingsInOneRunKeepTheirParcelsApart)
{
    const auto dir = suite::TestDir();
    const std::string load = "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel";
    auto parcel = [](const char* code, int x) {
        const std::string x0 = std::to_string(x), x1 = std::to_string(x + 100), xm = std::to_string(x + 50);
        return std::string("K37_DKSC\n<dialog set 578 ") + code + ">\n<dialog click 217>\n" + x0 + ",0\n" + x1 +
               ",0\n" + x1 + ",50\n" + x0 + ",50\nC\n" + xm + ",25\n";
    };
    const std::string a = (dir / "a.dwg").string(), b = (dir / "b.dwg").string();
    int status = -1;
    std::string log = RunCadhost("--dxf " + (dir / "last.dxf").string(), status, load,
                                 parcel("B1", 0) + "SAVEAS\n" + a + "\nNEW\n" + parcel("R2", 200) + "SAVEAS\n" + b +
                                     "\nOPEN\n" + a + "\n");
    ASSERT_EQ(0, status) << log;
    struct Row {
        std::string file;
        const char *has, *hasNot;
    };
    for (const Row& row : {Row{a, "\nB1\n", "\nR2\n"}, Row{b, "\nR2\n", "\nB1\n"}}) {
        const auto dxf = dir / "check.dxf";
        log = RunCadhost("--open " + row.file + " --dxf " + dxf.string(), status, load);
        ASSERT_EQ(0, status) << log;
        const std::string text = suite::ReadDxf(dxf);
        EXPECT_NE(std::string::npos, text.find(row.has)) << row.file;
        EXPECT_EQ(std::string::npos, text.find(row.hasNot)) << row.file;
    }
    // The outputs come from the drawing current at the end: the first, opened again.
    EXPECT_NE(std::string::npos, suite::ReadDxf(dir / "last.dxf").find("\nB1\n"));
}

}  // namespace
