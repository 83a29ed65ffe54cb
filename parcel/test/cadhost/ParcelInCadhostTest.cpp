// parcel run by cadhost from the installation tree: the load refused without base, the empty commands
// under both of their names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace {

std::string Cadhost(const std::string& load, const std::string& args, int& status)
{
    const std::filesystem::path root = suite::InstallRoot();
    return suite::RunShell((root / "bin" / "cadhost").string() + " --root " + root.string() + " --load " + load + " " +
                               args + " </dev/null 2>&1",
                           status);
}

const char* const kLoad = "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,parceltest";

std::vector<std::string> Lines(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

TEST(ParcelInCadhost, WithoutBaseTheLoadIsRefused)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "DKXXCX\n";
    int status = -1;
    const std::string out = Cadhost("parcel", "--script " + (dir / "t.scr").string(), status);
    EXPECT_EQ(3, status) << out;
}

TEST(ParcelInCadhost, TheEmptyCommandsAnswerToBothNames)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "DKXXCX\n_DKXXCX\nDKMJCX\n_DKMJCX\nmsqh\n_msqh\n";
    int status = -1;
    const std::string out = Cadhost(kLoad, "--script " + (dir / "t.scr").string(), status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("命令: DKXXCX\n命令: _DKXXCX\n命令: DKMJCX")) << out;
}

TEST(ParcelInCadhost, ASiteOfParcelsBetweenRoadsKeepsItsGraphThroughTheFiles)
{
    const std::filesystem::path dir = suite::TestDir();
    const std::string site = (suite::SourceDir() / "samples" / "site.dxf").string();
    const std::string script = PARCEL_TEST_DIR "/../commands/site/parcels.scr";
    int status = -1;
    const std::string out = Cadhost(kLoad,
                                    "--open " + site + " --script " + script + " --save " + (dir / "p.dwg").string() +
                                        " --dxf " + (dir / "p.dxf").string() + " --png " + (dir / "p.png").string(),
                                    status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("共成功关联了2个地块")) << out;
    EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(out, "PARCEL CHECK")) << out;
    const std::vector<std::string> parcels = Lines(out, "PARCEL ");
    std::vector<std::string> listed;
    for (const std::string& line : parcels)
        if (line.rfind("PARCEL CHECK", 0) != 0 && line.rfind("PARCEL PROBLEM", 0) != 0) listed.push_back(line);
    ASSERT_EQ(6u, listed.size()) << out;
    for (const char* use : {" R2 ", " B1 ", " G1 ", " A1 "}) EXPECT_NE(std::string::npos, out.find(use)) << use;
    for (const std::string& line : listed) EXPECT_NE(std::string::npos, line.find("fills=2")) << line;

    // The drawing file gives the same graph back.
    std::ofstream(dir / "r.scr") << "PARCELCHECK\nPARCELLIST\n";
    for (const char* file : {"p.dwg"}) {
        const std::string again =
            Cadhost(kLoad, "--open " + (dir / file).string() + " --script " + (dir / "r.scr").string(), status);
        ASSERT_EQ(0, status) << again;
        EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(again, "PARCEL CHECK")) << again;
        std::vector<std::string> relisted;
        for (const std::string& line : Lines(again, "PARCEL "))
            if (line.rfind("PARCEL CHECK", 0) != 0) relisted.push_back(line);
        EXPECT_EQ(listed, relisted) << file;
    }

    const std::string audit =
        suite::RunShell("/usr/bin/python3 " + (suite::SourceDir() / "tool" / "test" / "ezdxf_check.py").string() + " " +
                            (dir / "p.dxf").string() + " 2>&1",
                        status);
    ASSERT_EQ(0, status) << audit;
    EXPECT_NE(std::string::npos, audit.find("AUDIT errors=0 fixes=0")) << audit;
    EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 1000u);
    if (const char* keep = std::getenv("PARCEL_KEEP_PNG")) std::filesystem::copy_file(dir / "p.png", keep);
}

TEST(ParcelInCadhost, DivisionSymbolsWithPicturesAreListedAndInsertedAgainAndAgain)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "K37_FGFH\n<dialog expect 2841>\n<dialog set 218 2.0>\n<dialog select 559 1>\n"
                                    "<dialog click 558>\n10,10\n30,10\n50,10\n<esc>\n<dialog ok>\n";
    int status = -1;
    const std::string out =
        Cadhost(kLoad, "--script " + (dir / "t.scr").string() + " --dxf " + (dir / "s.dxf").string(), status);
    ASSERT_EQ(0, status) << out;
    std::ofstream(dir / "inserts.py")
        << "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\nfor e in d.modelspace().query('INSERT'):\n"
           "    print('INSERT', e.dxf.name, e.dxf.layer, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale)\n";
    const std::string inserts = suite::RunShell(
        "/usr/bin/python3 " + (dir / "inserts.py").string() + " " + (dir / "s.dxf").string() + " 2>&1", status);
    ASSERT_EQ(0, status) << inserts;
    const std::vector<std::string> lines = Lines(inserts, "INSERT ");
    ASSERT_EQ(3u, lines.size()) << inserts << out;
    for (const std::string& line : lines) EXPECT_EQ("INSERT 分割方向 分规符号 2.0 2.0 1", line) << out;
}

}  // namespace
