// Chainage definitions on chains of polylines and the labels along them, read back from the DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"
#include "vertical/test/cadhost/VerticalScript.h"

namespace {

using namespace verticaltest;
using suite::DxfEntity;
using suite::OfType;

// A label: its tick (first to second vertex, width) and its text (string, alignment point, rotation).
struct Label {
    double x0, y0, x1, y1, width;
    std::string text;
    double x, y, degrees;
};

// The labels on (道路, 道路标注) in drawing order; leaders (width 0) come back as labels without text.
std::vector<Label> Labels(const std::filesystem::path& dxf)
{
    std::vector<Label> labels;
    for (const DxfEntity& e : suite::DxfEntitiesOf(dxf)) {
        if (e.Text(8) != "道路标注") continue;
        if (e.type == "LWPOLYLINE")
            labels.push_back({std::stod(e.Text(10)), std::stod(e.Text(20)), std::stod(e.Text(10, 1)),
                              std::stod(e.Text(20, 1)), e.Text(43).empty() ? 0.0 : std::stod(e.Text(43)), "", 0, 0, 0});
        if (e.type == "TEXT" && !labels.empty()) {
            labels.back().text = e.Text(1);
            labels.back().x = std::stod(e.Text(11));
            labels.back().y = std::stod(e.Text(21));
            labels.back().degrees = e.Text(50).empty() ? 0.0 : std::stod(e.Text(50));
        }
    }
    return labels;
}

std::vector<std::string> Texts(const std::vector<Label>& labels)
{
    std::vector<std::string> texts;
    for (const Label& l : labels)
        if (!l.text.empty()) texts.push_back(l.text);
    return texts;
}

const char* const kOneLine = "PLINE\n0,0\n50,0\n\n";
// Three pieces, the middle one drawn against the others.
const char* const kThreePieces = "PLINE\n0,0\n20,0\n\nPLINE\n40,0\n20,0\n\nPLINE\n40,0\n50,0\n\n";
const char* const kPickThree = "RDZHDY\n<pick 10,0>\n<pick 30,0>\n<pick 45,0>\n\n";

TEST(ChainageInCadhost, AutomaticLabelsFollowTheDefinition)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> texts;
    } cases[] = {
        {"one line, start 0 at the first vertex",
         std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n\n\n",
         {"0+00", "+20", "+40", "+50"}},
        // Chainage grows towards the first vertex: the chainage at the first vertex is 50.
        {"start at the last vertex",
         std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n50,0\n\n\n",
         {"+40", "+20", "+50", "0+00"}},
        {"three pieces, the middle reversed",
         std::string(kThreePieces) + kPickThree + "0,0\n\n\n",
         {"0+00", "+20", "+40", "+50"}},
        {"start 20", std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n20\n\n", {"+40", "+60", "+20", "+70"}},
        {"start 5", std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n5\n\n", {"+20", "+40", "+5", "+55"}},
        {"start 105 decreasing",
         std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n105\nS\n",
         {"1+00", "+80", "+60", "+5", "+55"}},
    };
    const std::filesystem::path dir = suite::TestDir();
    for (const Case& c : cases) {
        int status = -1;
        const std::string out =
            RunScript(c.script + "K37_ZDBZZH\n<pick 10,0>\n", status, "--dxf " + (dir / "a.dxf").string());
        ASSERT_EQ(0, status) << c.what << "\n" << out;
        const std::vector<Label> labels = Labels(dir / "a.dxf");
        EXPECT_EQ(c.texts, Texts(labels)) << c.what << "\n" << out;
        // Placement 0 at scale 1: ticks 14 long and 0.2 wide, radial, centred on the line.
        for (const Label& l : labels) {
            EXPECT_NEAR(0.2, l.width, 1e-9) << c.what;
            EXPECT_NEAR(l.x0, l.x1, 1e-9) << c.what;
            EXPECT_NEAR(14.0, std::fabs(l.y1 - l.y0), 1e-9) << c.what;
            EXPECT_NEAR(0.0, l.y, 1e-9) << c.what;
        }
    }
}

TEST(ChainageInCadhost, ThePickingLoopRefusesWhatIsNoChain)
{
    int status = -1;
    // A repeated pick, a piece that only touches an earlier piece, a circle; Esc at the start chainage
    // writes nothing, so the labels find no definition.
    const std::string out =
        RunScript(std::string(kThreePieces) + "CIRCLE\n100,100\n5\nRDZHDY\n<pick 10,0>\n<pick 10,0>\n<pick 105,100>\n"
                                              "<pick 30,0>\n<pick 45,0>\n\n0,0\n<esc>\nK37_ZDBZZH\n<pick 10,0>\n"
                                              "RDZHDY\n<pick 10,0>\n<pick 45,0>\n<esc>\n",
                  status);
    ASSERT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* text :
         {"重复选择", "请选择多段线或自定义道路对象", "没有定义道路桩号:", "请连续选择多段线", "取消操作"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
}

TEST(ChainageInCadhost, TypedAndPickedLabels)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const std::string out = RunScript(std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n\n\n"
                                                              "K37_SRBZZH\n<pick 10,0>\n30\n60\n\n"
                                                              "K37_DQBZZH\n<pick 10,0>\n25,0\n30,10\n30,-20\n<esc>\n",
                                      status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* text : {"输入标注桩号<0.00><0.00-50.00>:", "输入错误", "输入标注桩号<60.00><0.00-50.00>:"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
    const std::vector<Label> labels = Labels(dir / "a.dxf");
    ASSERT_EQ(4u, labels.size()) << out;
    EXPECT_EQ("+30", labels[0].text);
    EXPECT_NEAR(30.0, labels[0].x, 1e-9);
    // On the line: no leader.
    EXPECT_EQ("+25", labels[1].text);
    EXPECT_NEAR(25.0, labels[1].x, 1e-9);
    // Beside it: the leader from the line down to 7 above the leader point, the upright label at that point.
    EXPECT_EQ("", labels[2].text);
    EXPECT_NEAR(0.0, labels[2].width, 1e-9);
    EXPECT_NEAR(-13.0, labels[2].y0, 1e-9);
    EXPECT_NEAR(0.0, labels[2].y1, 1e-9);
    EXPECT_EQ("+30", labels[3].text);
    EXPECT_NEAR(-20.0, labels[3].y, 1e-9);
    EXPECT_NEAR(90.0, labels[3].degrees, 1e-9);
    EXPECT_NEAR(-27.0, labels[3].y0, 1e-9);
    EXPECT_NEAR(-13.0, labels[3].y1, 1e-9);
}

TEST(ChainageInCadhost, TheSettingsDialogShapesTheNextLabels)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // Cancel keeps the defaults; OK after kilometre stakes, placement 2, prefix K and interval 25 stores them.
    const std::string changes = "<dialog expect 210>\n<dialog check 205>\n<dialog check 214>\n<dialog set 211 K>\n"
                                "<dialog set 210 25>\n";
    const std::string out = RunScript(std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n\n\nK37_ZHSZ\n" + changes +
                                          "<dialog cancel>\nK37_ZDBZZH\n<pick 10,0>\nK37_ZHSZ\n" + changes +
                                          "<dialog ok>\nK37_ZDBZZH\n<pick 10,0>\n",
                                      status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    const std::vector<Label> labels = Labels(dir / "a.dxf");
    EXPECT_EQ((std::vector<std::string>{"0+00", "+20", "+40", "+50", "K0+00", "K+25", "+50"}), Texts(labels)) << out;
    ASSERT_EQ(7u, labels.size());
    // Placement 2: ticks 5 long on the upper side, the texts at their free ends.
    for (size_t i = 4; i < labels.size(); ++i) {
        const Label& l = labels[i];
        EXPECT_NEAR(0.0, l.y0, 1e-9);
        EXPECT_NEAR(5.0, l.y1, 1e-9);
        EXPECT_NEAR(5.0, l.y, 1e-9);
    }
}

TEST(ChainageInCadhost, AnIntervalThatIsNoPositiveNumberDrawsNothing)
{
    const struct {
        const char* interval;
        const char* message;
    } cases[] = {
        {"abc", "桩号间距必须大于0"},
        {"nan", "桩号间距必须大于0"},
        {"inf", "桩号间距\"inf\"不是有效数值"},
        {"1e400", "桩号间距\"1e400\"不是有效数值"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path dir = suite::TestDir();
        int status = -1;
        const std::string out =
            RunScript(std::string(kOneLine) + "RDZHDY\n<pick 10,0>\n\n0,0\n\n\nK37_ZHSZ\n<dialog set 210 " +
                          c.interval + ">\n<dialog ok>\nK37_ZDBZZH\n<pick 10,0>\n",
                      status, "--dxf " + (dir / "a.dxf").string());
        ASSERT_EQ(0, status) << out;
        EXPECT_NE(std::string::npos, out.find(c.message)) << out;
        EXPECT_TRUE(Labels(dir / "a.dxf").empty()) << c.interval;
        // The joined line is gone too: only the polyline is left.
        int polylines = 0;
        for (const DxfEntity& e : suite::DxfEntitiesOf(dir / "a.dxf")) polylines += e.type == "LWPOLYLINE";
        EXPECT_EQ(1, polylines) << c.interval;
    }
}

TEST(ChainageInCadhost, PanelsSendTheirCommandNames)
{
    int status = -1;
    // A second ROADSX shows the same panel; its "道路标注" opens the labelling panel, whose "桩号标注设置"
    // runs the label settings.
    std::string out = RunScript("ROADSX\nROADSX\n<dialog expect 2316>\n<dialog click 219>\n<dialog done>\n"
                                "<dialog expect 2617>\n<dialog click 214>\n<dialog done>\n"
                                "<dialog expect 210>\n<dialog cancel>\n",
                                status);
    ASSERT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* text : {"命令: ROADSX", "命令: ROADSX", "命令: ROADBZ", "命令: RDZHSZ"}) {
        at = out.find(text, at);
        ASSERT_NE(std::string::npos, at) << text << "\n" << out;
    }
    EXPECT_EQ(std::string::npos, out.find("no answer waiting")) << out;
    // A name no module registers reaches the command line as it is.
    out = RunScript("ROADBZ\n<dialog expect 2617>\n<dialog click 219>\n<dialog done>\n", status);
    EXPECT_NE(std::string::npos, out.find("ROADWIDTH")) << out;
    EXPECT_NE(std::string::npos, out.find("未知命令")) << out;
}

}  // namespace
