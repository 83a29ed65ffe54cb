// The demo's plug-ins unloaded and loaded again within one run, and two drawings open in one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/testing/CadhostRun.h"

namespace {

const char* const kDemoLoad =
    "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,building,vertical,soilcalc,landform,green";
const char* const kModules[] = {"base",      "tinforge", "optbook", "symbolchooser", "drawinglib",
                                "streetnet", "tool",     "parcel",  "building",      "vertical",
                                "soilcalc",  "landform", "green"};

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string cadhostLine(const std::string& args)
{
    return "LSAN_OPTIONS=suppressions=" BASE_TESTING_DIR "/lsan.supp " +
           (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + suite::InstallRoot().string() + " " +
           args;
}

// With the demo's drawing open every plug-in goes (a module others use is refused until they have gone),
// the drawing is saved with its objects as proxies, the plug-ins come back and the saved drawing opens
// with its objects whole: its DXF is the demo drawing's.
TEST(Modules, TheDemosPlugInsUnloadAndLoadAgainWithTheDrawingOpen)
{
    const auto dir = suite::TestDir();
    const std::string demo = (dir / "demo.dwg").string(), proxies = (dir / "proxies.dwg").string();
    int status = -1;
    std::string log = RunShell(cadhostLine(std::string("--load ") + kDemoLoad + " --open " +
                                           (suite::SourceDir() / "samples" / "site.dxf").string() + " --script " +
                                           (suite::SourceDir() / "samples" / "demo.scr").string() + " --save " + demo),
                               status);
    ASSERT_EQ(0, status) << log;
    log = RunShell(cadhostLine(std::string("--load ") + kDemoLoad + " --open " + demo + " --dxf " +
                               (dir / "demo.dxf").string()),
                   status);
    ASSERT_EQ(0, status) << log;

    std::string script = "ARX\nU\nbase.arx\n";
    for (int i = std::size(kModules) - 1; i >= 0; --i) script += std::string("ARX\nU\n") + kModules[i] + "\n";
    script += "ARX\n?\nSAVEAS\n" + proxies + "\n";
    for (const char* m : kModules) script += std::string("ARX\nL\n") + m + "\n";
    script += "OPEN\n" + proxies + "\n";
    log = Cadhost(dir, kDemoLoad, script, "--open " + demo + " --dxf " + (dir / "again.dxf").string(), status);
    ASSERT_EQ(0, status) << log;
    EXPECT_NE(std::string::npos, log.find("应用程序 \"base.arx\" 被 \"")) << log;
    EXPECT_NE(std::string::npos, log.find("已加载的应用程序:\n  (无)")) << log;
    EXPECT_NE(std::string::npos, log.find("green.arx 已加载。")) << log;
    EXPECT_EQ(readFile(dir / "demo.dxf"), readFile(dir / "again.dxf"));

    // Without the plug-ins the saved drawing holds proxies.
    log = RunShell(cadhostLine("--open " + proxies + " --dxf " + (dir / "bare.dxf").string()), status);
    ASSERT_EQ(0, status) << log;
    EXPECT_NE(std::string::npos, readFile(dir / "bare.dxf").find("ACAD_PROXY"));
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
    std::string log = Cadhost(dir, load, parcel("B1", 0) + "SAVEAS\n" + a + "\nNEW\n" + parcel("R2", 200) + "SAVEAS\n" +
                                             b + "\nOPEN\n" + a + "\n",
                              "--dxf " + (dir / "last.dxf").string(), status);
    ASSERT_EQ(0, status) << log;
    struct Row {
        std::string file;
        const char *has, *hasNot;
    };
    for (const Row& row : {Row{a, "\nB1\n", "\nR2\n"}, Row{b, "\nR2\n", "\nB1\n"}}) {
        const auto dxf = dir / "check.dxf";
        log = RunShell(cadhostLine("--load " + load + " --open " + row.file + " --dxf " + dxf.string()), status);
        ASSERT_EQ(0, status) << log;
        const std::string text = readFile(dxf);
        EXPECT_NE(std::string::npos, text.find(row.has)) << row.file;
        EXPECT_EQ(std::string::npos, text.find(row.hasNot)) << row.file;
    }
    // The outputs come from the drawing current at the end: the first, opened again.
    EXPECT_NE(std::string::npos, readFile(dir / "last.dxf").find("\nB1\n"));
}

}  // namespace
