// K37_FXX in cadhost with dialog actions: a line and a rectangle converted, a spline path drawn, saved,
// reopened with three analysis lines, rendered, and written to DXF for an outside reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "testsupport/CadhostRunner.h"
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
    suite::CadhostResult run = suite::Cadhost()
                                   .Load("base")
                                   .In(dir)
                                   .Script("LINE\n0,0\n100,0\n\n"
                                           "RECTANG\n0,20\n50,40\n"
                                           "K37_FXX\n<dialog set 248 45>\nS\n<pick 50,0>\n<pick 0,30>\n\n<esc>\n"
                                           "K37_FXX\n0,60\n30,60\n60,70\n\n")
                                   .Options("--save " + dwg + " --svg " + svg)
                                   .Run();
    ASSERT_EQ(0, run.status) << run.out;
    // The fills (colour 4, cyan) and shadows (colour 2, yellow) of the pattern.
    std::ifstream in(svg);
    std::stringstream picture;
    picture << in.rdbuf();
    EXPECT_NE(std::string::npos, picture.str().find("fill:rgb(0%,100%,100%)"));
    EXPECT_NE(std::string::npos, picture.str().find("fill:rgb(100%,100%,0%)"));

    const std::string dxf = (dir / "a.dxf").string();
    run = suite::Cadhost().Load("base").In(dir).Script("").Options("--open " + dwg + " --dxf " + dxf).Run();
    ASSERT_EQ(0, run.status) << run.out;
    int status = -1;
    const std::string check = suite::Shell("/usr/bin/python3 " HOST_DXF_TEST_DIR "/ezdxf_check.py " + dxf, status);
    ASSERT_EQ(0, status) << check;
    EXPECT_NE(std::string::npos, check.find("AUDIT errors=0")) << check;
    EXPECT_EQ(3u, Count(check, "VX_JGFXX")) << check;
    EXPECT_EQ(0u, Count(check, "\nLINE ")) << check;
}

}  // namespace
