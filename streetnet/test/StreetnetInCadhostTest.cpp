// streetnet loaded by cadhost after base, with a test plug-in that builds roads and a bay through its exports;
// the host's commands edit them, and the drawing goes out as the host's file, DXF and PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome RunCadhost(const std::string& args)
{
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " +
                      suite::InstallRoot().string() + " " + args + " </dev/null 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The lines the test plug-in's listing printed, in order.
std::vector<std::string> Listing(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ROAD ", 0) == 0 || line.rfind("BAY ", 0) == 0)
            lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

const std::string kLoad = "--load base,tinforge,streetnet,roadtest";

}  // namespace

TEST(StreetnetInCadhost, RefusesToLoadBeforeBase)
{
    Outcome r = RunCadhost("--load streetnet");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("不能得到当前的路径"), std::string::npos) << "refused silently: " << r.out;
    Outcome ok = RunCadhost("--load base,streetnet");
    EXPECT_EQ(ok.status, 0) << ok.out;
}

TEST(StreetnetInCadhost, RoadsAndBaySurviveEditingAndTheDrawingFile)
{
    const auto dir = suite::TestDir();
    const std::string script = (suite::SourceDir() / "streetnet" / "test" / "commands" / "roads.scr").string();
    const std::string dwg = (dir / "roads.dwg").string(), dxf = (dir / "roads.dxf").string(),
                      png = (dir / "roads.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + script + " --save " + dwg + " --dxf " + dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> before = Listing(made.out);
    ASSERT_EQ(before.size(), 5u) << made.out;
    EXPECT_TRUE(Has(before, "board=0 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,-20 100,-20")) << made.out;
    EXPECT_TRUE(Has(before, "board=1 lane=6 margin=1 radius=15 ext=1/0 bays=1 path= -20,50 100,50")) << made.out;
    EXPECT_TRUE(Has(before, "board=2 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,100 120,100")) << made.out;
    EXPECT_TRUE(Has(before, "board=3 lane=12 margin=1 radius=30 ext=0/0 bays=0 path= 0,150 200,150 100,250"))
        << made.out;
    EXPECT_TRUE(Has(before, "left=1 at=50,57 w=3")) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " +
                                  (suite::SourceDir() / "streetnet" / "test" / "commands" / "list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    std::vector<std::string> after = Listing(reopened.out);
    // The end extension is run-time state; everything else comes back as it was.
    EXPECT_EQ(after, before);

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " +
                            (suite::SourceDir() / "streetnet" / "test" / "ezdxf_roads.py").string() + " '" + dxf +
                            "' > '" + check + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(check).rdbuf();
    std::stringstream text;
    text << std::ifstream(check).rdbuf();
    const std::string s = text.str();
    EXPECT_NE(s.find("AUDIT errors=0"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_ROAD Zph_Road VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_CARGANG VOVOCarGang VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("ENTITY VX_ROAD"), std::string::npos) << s;
    EXPECT_NE(s.find("ENTITY VX_CARGANG"), std::string::npos) << s;
    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
