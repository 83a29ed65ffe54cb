// K37_FXX in cadhost with dialog actions: a line and a rectangle converted, a spline path drawn, saved,
// reopened with three analysis lines, rendered, and written to DXF for an outside reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/testing/CadhostRun.h"
#include "testsupport/SuiteTest.h"

namespace {

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(AnalysisLineInCadhost, ConvertedAndDrawnLinesSurviveTheDrawingFile)
{
    const std::filesystem::path dir = suite::TestDir();
    const std::string dwg = (dir / "a.dwg").string(), svg = (dir / "a.svg").string();
    int status = -1;
    std::string out = Cadhost(dir, "base",
                              "LINE\n0,0\n100,0\n\n"
                              "RECTANG\n0,20\n50,40\n"
                              "K37_FXX\n<dialog set 248 45>\nS\n<pick 50,0>\n<pick 0,30>\n\n<esc>\n"
                              "K37_FXX\n0,60\n30,60\n60,70\n\n",
                              "--save " + dwg + " --svg " + svg, status);
    ASSERT_EQ(0, status) << out;
    // The fills (colour 4, cyan) and shadows (colour 2, yellow) of the pattern.
    std::ifstream in(svg);
    std::stringstream picture;
    picture << in.rdbuf();
    EXPECT_NE(std::string::npos, picture.str().find("fill:rgb(0%,100%,100%)"));
    EXPECT_NE(std::string::npos, picture.str().find("fill:rgb(100%,100%,0%)"));

    const std::string dxf = (dir / "a.dxf").string();
    out = Cadhost(dir, "base", "", "--open " + dwg + " --dxf " + dxf, status);
    ASSERT_EQ(0, status) << out;
    const std::string check = RunShell("/usr/bin/python3 " ANALYSIS_TEST_HOST_SCRIPTS "/ezdxf_check.py " + dxf, status);
    ASSERT_EQ(0, status) << check;
    EXPECT_NE(std::string::npos, check.find("AUDIT errors=0")) << check;
    EXPECT_EQ(3u, Count(check, "VX_JGFXX")) << check;
    EXPECT_EQ(0u, Count(check, "\nLINE ")) << check;
}

}  // namespace
