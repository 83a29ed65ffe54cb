// Steps that would make the work unbounded, refused quickly in cadhost held to 2 GB, the user's curves kept;
// the smallest realistic steps still drawn. Non-finite field values refused.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

// Entities of the type on the layer in the drawing's entities section.
int CountInDxf(const std::string& dxf, const std::string& type, const std::string& layer)
{
    int n = 0;
    // Group code 8 holds the layer name; each entity adds 1 when both type and layer match,
    // otherwise 0.
    for (const suite::DxfEntity& entity : suite::DxfEntities(dxf)) n += entity.type == type && entity.Get(8) == layer;
    return n;
}

// Runs the script under the memory limit, returns the host's output and hands the saved drawing
// back through the parameter.
std::string RunLimited(const std::string& script, std::string& drawing)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script(script)
                                   .Options("--dxf " + dxf)
                                   .Prefix(suite::MemoryLimit(2000))
                                   .Run();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The caller's checks therefore still run after a bad exit status.
    EXPECT_EQ(0, status) << out;
    drawing = suite::ReadDxf(dxf);
    return out;
}

// The first run tries three bad inputs in one dialog: a spacing and then an offset beyond the
// range of a double, and a spacing of 1e-5, which on the 70 long line means 7 million steps. Only
// the last gets as far as picking the line. The second run draws at 0.1.
TEST(BoundsInCadhost, TreesAlongALine)
{
    std::string drawing;
    const std::string out =
        RunLimited("LINE 0,0 70,0\n\n"
                   "K37_YXBS\n<dialog set 270 0>\n<dialog set 209 1e400>\n<dialog click 217>\n"
                   "<dialog set 209 0.1>\n<dialog set 270 1e400>\n<dialog click 217>\n"
                   "<dialog set 270 0>\n<dialog set 209 1e-5>\n<dialog click 217>\n<pick 35,0>\n<esc>\n"
                   "K37_YXBS\n<dialog set 209 0.1>\n<dialog click 217>\n<pick 35,0>\n<esc>\n",
                   drawing);
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    EXPECT_NE(std::string::npos, out.find("偏移和直径必须是有限的数")) << out;
    EXPECT_NE(std::string::npos, out.find("间距1e-005过小:所需数量超过上限1000000")) << out;
    // 70 / 0.1 = 700, so the refused run has left no circle behind.
    EXPECT_EQ(700, CountInDxf(drawing, "CIRCLE", "平面树")) << out;
}

// On 12.5 units a spacing of 1e-5 gives 1.25 million steps, just over the limit. The width 1e200
// is finite and is refused only once the line is picked, while 1e400 is refused in the dialog,
// which the script then has to cancel before the next command. The last run, on the second line,
// is the one that draws.
TEST(BoundsInCadhost, HedgesKeepTheirLineWhenRefused)
{
    std::string drawing;
    const std::string out =
        RunLimited("LINE 0,0 12.5,0\n\n"
                   "K37_LLHZ\n<dialog set 209 1e-5>\n<dialog set 210 1>\n<dialog click 299>\n<pick 5,0>\n"
                   "K37_LLHZ\n<dialog set 209 0.5>\n<dialog set 210 1e200>\n<dialog click 299>\n<pick 5,0>\n"
                   "K37_LLHZ\n<dialog set 209 0.5>\n<dialog set 210 1e400>\n<dialog click 299>\n<dialog cancel>\n"
                   "LINE 0,20 12.5,20\n\n"
                   "K37_LLHZ\n<dialog set 209 0.05>\n<dialog set 210 1>\n<dialog click 299>\n<pick 5,20>\n\n<esc>\n",
                   drawing);
    EXPECT_NE(std::string::npos, out.find("间距1e-005过小:所需数量超过上限1000000")) << out;
    EXPECT_NE(std::string::npos, out.find("绿篱宽度1e+200不能沿此线绘制")) << out;
    EXPECT_NE(std::string::npos, out.find("间距和宽度必须大于0")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LINE", "0")) << "the refused hedges' line stays, the drawn one's goes";
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "绿篱")) << out;
}

// 1e400 is refused with the dialog still open, so 1e-5 can be typed into it. That value is refused
// only after the pick, as it needs the boundary's length: 80 around the square makes 8 million
// steps. The second square at 0.05 needs about 1600 and is drawn.
TEST(BoundsInCadhost, ShrubsKeepTheirBoundaryWhenRefused)
{
    std::string drawing;
    const std::string out =
        RunLimited("PLINE 0,0 20,0 20,20 0,20 C\nPLINE 40,0 60,0 60,20 40,20 C\n"
                   "K37_GM\n<dialog set 209 1e400>\n<dialog ok>\n<dialog set 209 1e-5>\n<dialog ok>\n"
                   "<pick 0,10>\n"
                   "K37_GM\n<dialog set 209 0.05>\n<dialog ok>\n<pick 40,10>\n\n<esc>\n",
                   drawing);
    EXPECT_NE(std::string::npos, out.find("间距必须大于0")) << out;
    EXPECT_NE(std::string::npos, out.find("插补间距1e-005过小:所需数量超过上限1000000")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "0")) << "the refused boundary stays";
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "灌木")) << out;
}

// The gravel path is bounded by the sum of width and spacing: 1e-6 + 0 along 20 units would be 20
// million steps. The stepped path at the end is drawn between typed points, so it adds no centre
// line to the count on layer 0.
TEST(BoundsInCadhost, GravelAndSteppedPaths)
{
    std::string drawing;
    const std::string out = RunLimited(
        "PLINE 0,0 20,0\n\n"
        "K37_SSL\n<dialog set 212 碎石路>\n<dialog set 210 1e-6>\n<dialog set 209 0>\n<dialog ok>\n<pick 10,0>\n"
        "K37_SSL\n<dialog set 212 碎石路>\n<dialog set 210 1e400>\n<dialog ok>\n<dialog cancel>\n"
        "K37_TJL\n<dialog set 224 200000>\n<dialog set 225 0>\n<dialog click 282>\n<dialog set 224 18>\n"
        "<dialog click 282>\n<dialog set 225 1e400>\n<dialog click 282>\n<dialog cancel>\n"
        "K37_TJL\n<dialog set 223 2>\n<dialog set 224 200000>\n<dialog set 225 0.3>\n<dialog set 226 1>\n"
        "<dialog click 282>\n0,40\n30,40\n\n",
        drawing);
    EXPECT_NE(std::string::npos, out.find("宽度与间距之和1e-006过小:所需数量超过上限1000000")) << out;
    EXPECT_NE(std::string::npos, out.find("宽度与间距之和必须大于0")) << out;
    EXPECT_NE(std::string::npos, out.find("踏步宽度必须大于0")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LWPOLYLINE", "0")) << "the refused gravel path's line stays" << out;
    // From 1 on, 0.3 apart up to 30: 97 treads in one flight.
    EXPECT_EQ(97, CountInDxf(drawing, "LINE", "台阶路")) << out;
}

// A centre line the stepped path cannot be offset along stays.
TEST(BoundsInCadhost, ASteppedPathsLineWithoutEdgesStays)
{
    std::string drawing;
    // Both ends are the same point, so the line has no direction to offset across.
    const std::string out = RunLimited("LINE 5,5 5,5\n\nK37_TJL\n<dialog ok>\n<pick 5,5>\n", drawing);
    EXPECT_NE(std::string::npos, out.find("道路宽度3不能沿此线绘制")) << out;
    EXPECT_EQ(1, CountInDxf(drawing, "LINE", "0")) << out;
}

}  // namespace
