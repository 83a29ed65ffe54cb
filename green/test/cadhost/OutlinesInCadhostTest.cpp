// Forest and shrub outlines in cadhost. Forests: arc lengths of 0 and 1e400 refused, a species row added with its
// count, a picked square and a drawn scalloped outline hatched (常绿阔叶林), a toothed one left bare
// (落叶针叶林), each holding the species list. Shrubs: a spacing of 0 refused, an open curve refused, a picked square and a drawn
// triangle made wavy and double-hatched (常绿花灌木) with the typed scale, their boundaries gone; the hatch
// scale follows the drawing unit and is refused when not above 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

// A spacing of 0 leaves the dialog open for the 2 that follows. The first pick hits the open
// polyline and is refused, the second takes the square. 0.5 is typed as its hatch scale and Enter
// keeps it, then D draws the triangle.
TEST(OutlinesInCadhost, ShrubsFromAPickedAndADrawnBoundaryDoubleHatched)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("PLINE 0,0 20,0 20,20 0,20 C\nPLINE 40,0 50,0\n\n"
                    "K37_GM\n<dialog expect 239>\n<dialog set 209 0>\n<dialog ok>\n<dialog set 209 2>\n<dialog select "
                    "252 2>\n"
                    "<dialog ok>\n<pick 45,0>\n<pick 0,10>\n0.5\n\nD\n100,0\n120,0\n120,20\nC\n<esc>\n<esc>\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    EXPECT_NE(std::string::npos, out.find("请选择闭合多段线")) << out;
    // The prompt comes again with the typed 0.5 as its default, which shows that the value was
    // taken.
    EXPECT_NE(std::string::npos, out.find("输入填充比例<0.500>:")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_EQ(2, CountInDxf(drawing, "LWPOLYLINE", "灌木")) << out;
    // Two outlines with two hatches each.
    EXPECT_EQ(4, CountInDxf(drawing, "HATCH", "灌木")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "0")) << "the open line stays, the boundaries go";
    EXPECT_NE(std::string::npos, drawing.find("\nVX-GREEN\n")) << out;
    // Group code 41 is the hatch's pattern scale, and 0.5 / 4 = 0.125.
    EXPECT_NE(std::string::npos, drawing.find("\n 41\n0.125\n")) << "the second hatch at a quarter of the scale";
}

// The same shrub is drawn twice in one session, with the unit changed in between, so the offered
// scale has to follow the unit and not stay at its first value.
TEST(OutlinesInCadhost, TheHatchScaleFollowsTheDrawingUnit)
{
    const std::string gm = "K37_GM\n<dialog ok>\nD\n0,0\n20000,0\n20000,20000\nC\n\n<esc>\n";
    const auto [status, out] = suite::Cadhost()
                                   .Load("base,optbook,symbolchooser,drawinglib,green")
                                   .Script("K37_XTCS\n<dialog select 256 1>\n<dialog ok>\n" + gm +
                                           "K37_XTCS\n<dialog select 256 0>\n<dialog ok>\n" + gm)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    const size_t millimetres = out.find("输入填充比例[回车继续..]<1000.000>:");
    ASSERT_NE(std::string::npos, millimetres) << out;
    // The search starts at the millimetre prompt, so the default of 1 must come after the switch
    // back.
    EXPECT_NE(std::string::npos, out.find("输入填充比例[回车继续..]<1.000>:", millimetres)) << out;
}

// 0 and −1 are refused, the hatch and the scale kept for the next run.
TEST(OutlinesInCadhost, AHatchScaleNotAbove0IsRefused)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    // Shrubs and a forest each get 0 and -1 before Enter. The third run types no scale and so
    // shows what the earlier ones left behind.
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("K37_GM\n<dialog ok>\nD\n0,0\n20,0\n20,20\nC\n0\n-1\n\n<esc>\n"
                                           "K37_SL\n<dialog ok>\nD\n50,0\n<drag 54,0>\n<drag 58,0>\n<drag 58,4>\n<drag "
                                           "58,8>\n50,8\n0\n-1\n\n<esc>\n"
                                           "K37_GM\n<dialog ok>\nD\n100,0\n120,0\n120,20\nC\n\n<esc>\n")
                                   .Options("--dxf " + dxf)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    size_t refusals = 0;
    for (size_t at = out.find("填充比例必须大于0"); at != std::string::npos; at = out.find("填充比例必须大于0", at + 1))
        ++refusals;
    // Two refusals in each of the first two commands, none in the third.
    EXPECT_EQ(4u, refusals) << out;
    // The prompt shows the current scale in angle brackets, so either of these texts would mean
    // that a refused value had been stored.
    EXPECT_EQ(std::string::npos, out.find("<-1.000>")) << out;
    EXPECT_EQ(std::string::npos, out.find("<0.000>")) << out;
    // Holds for the hatches of all three runs: a refused scale reaches neither the hatch on screen
    // nor a later command.
    for (const suite::DxfEntity& entity : suite::DxfEntities(suite::ReadDxf(dxf)))
        if (entity.type == "HATCH") EXPECT_EQ(1.0, std::atof(entity.Get(41).c_str())) << out;
}

// The first command refuses two arc lengths in the open dialog, takes 4, adds a species row and
// sets its count to 12. It then makes two outlines, one picked and one drawn. The second command
// changes only the forest type and draws a third outline, without touching the species.
TEST(OutlinesInCadhost, ForestsPickedAndDrawnHatchedWhenEvergreenHoldingTheirSpecies)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("PLINE 0,0 20,0 20,20 0,20 C\n"
                    "K37_SL\n<dialog expect 232>\n<dialog set 251 0>\n<dialog ok>\n<dialog set 251 1e400>\n<dialog "
                    "ok>\n<dialog "
                    "set 251 4>\n<dialog click 274>\n"
                    "<dialog cell 1233 0 1 dblclick>\n<dialog type 0 12>\n<dialog key 0 enter>\n<dialog ok>\n<pick "
                    "0,10>\n2\n\n"
                    "D\n50,0\n<drag 54,0>\n<drag 58,0>\n<drag 58,4>\n<drag 58,8>\n50,8\n<esc>\n<esc>\n"
                    "K37_SL\n<dialog select 249 3>\n<dialog ok>\nD\n100,0\n<drag 104,0>\n<drag 108,0>\n<drag "
                    "108,4>\n100,6\n"
                    "<esc>\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    const size_t refused = out.find("弧长度必须大于0");
    ASSERT_NE(std::string::npos, refused) << out;
    // Searching from one past the first hit keeps a single message from being counted twice.
    EXPECT_NE(std::string::npos, out.find("弧长度必须大于0", refused + 1)) << "1e400 is refused too" << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_EQ(3, CountInDxf(drawing, "LWPOLYLINE", "树林")) << out;
    // Three outlines but two hatches: the one from the second command stays bare.
    EXPECT_EQ(2, CountInDxf(drawing, "HATCH", "树林")) << out;
    size_t lists = 0;
    for (size_t at = drawing.find("\n*.*:12\n"); at != std::string::npos; at = drawing.find("\n*.*:12\n", at + 1))
        ++lists;
    // The third list belongs to the second command, where no species was entered, so it also shows
    // that the rows are kept between runs.
    EXPECT_EQ(3u, lists) << "the species list on every outline";
}

}  // namespace
