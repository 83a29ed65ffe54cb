// Slope teeth, drainage arrows, ditches with their labels and schematic road cross sections drawn by cadhost
// scripts, read back from the DXF.
#include <gtest/gtest.h>

#include <algorithm>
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

// Groups stand among the objects of a DXF and not among its entities, so the count reads the
// OBJECTS section. The cast to int lets callers compare with plain literals without a signedness
// mismatch.
int Groups(const std::filesystem::path& dxf)
{
    return static_cast<int>(OfType(suite::DxfEntitiesOf(dxf, "OBJECTS"), "GROUP").size());
}

// One LINE of the drawing. The tests expect (x0, y0) to be the foot on the slope line and (x1, y1)
// the tip.
struct Tooth {
    double x0, y0, x1, y1;
};

// Takes each LINE of the drawing for a tooth, in file order. A script must therefore draw its base
// line with PLINE; a base drawn with LINE would be counted as a tooth.
std::vector<Tooth> Teeth(const std::filesystem::path& dxf)
{
    std::vector<Tooth> teeth;
    for (const DxfEntity& e : OfType(suite::DxfEntitiesOf(dxf), "LINE"))
        teeth.push_back({e.Numbers(10)[0], e.Numbers(20)[0], e.Numbers(11)[0], e.Numbers(21)[0]});
    return teeth;
}

// Enter at the spacing prompt gives the same teeth as a typed 4: they stand half a spacing apart,
// long ones of 5 alternating with short ones of 2.5. A base 10 long so gets five teeth, at x = 0,
// 2, 4, 6 and 8, and none at its end.
TEST(GradingInCadhost, SlopeTeethStandOnTheSidePointedTo)
{
    // The text in what is more than a label: a case with "drawn" in it runs without the PLINE in
    // front, because its own input draws the base line through option D.
    struct Case {
        const char* what;
        std::string input;
        double side;  // −1 right of the line (below), +1 left
    } cases[] = {
        {"right", "\n\n<pick 5,0>\n5,-5\n", -1},
        {"left", "\n\n<pick 5,0>\n5,5\n", 1},
        {"negative length, point right", "\n-5\n<pick 5,0>\n5,-5\n", 1},
        {"spacing 0 asked again, drawn on the spot", "0\n4\n\nD\n0,0\n10,0\n\n5,-5\n", -1},
    };
    const std::filesystem::path dir = suite::TestDir();
    for (const Case& c : cases) {
        // Starts as a failure, so that the zero asserted below has to come from the run itself.
        int status = -1;
        const std::string out =
            RunScript(std::string(c.what).find("drawn") != std::string::npos ? "K37_HP\n" + c.input
                                                                             : "PLINE\n0,0\n10,0\n\nK37_HP\n" + c.input,
                      status, "--dxf " + (dir / "a.dxf").string());
        ASSERT_EQ(0, status) << c.what << "\n" << out;
        const std::vector<Tooth> teeth = Teeth(dir / "a.dxf");
        // Has to stop the case on a wrong count, since the expected positions below depend on the
        // index.
        ASSERT_EQ(5u, teeth.size()) << c.what << "\n" << out;
        for (size_t i = 0; i < teeth.size(); ++i) {
            EXPECT_NEAR(2.0 * i, teeth[i].x0, 1e-9) << c.what;
            EXPECT_NEAR(0.0, teeth[i].y0, 1e-9) << c.what;
            EXPECT_NEAR(2.0 * i, teeth[i].x1, 1e-9) << c.what;
            // For the case "right", tooth 0 runs from (0,0) to (0,-5) and tooth 1 from (2,0) to
            // (2,-2.5). A length of -5 with the same point turns the side to +1.
            EXPECT_NEAR(c.side * (i % 2 == 0 ? 5.0 : 2.5), teeth[i].y1, 1e-9) << c.what;
        }
        // All five teeth of one command form a single group.
        EXPECT_EQ(1, Groups(dir / "a.dxf")) << c.what;
        for (const DxfEntity& e : OfType(suite::DxfEntitiesOf(dir / "a.dxf"), "LINE")) EXPECT_EQ("护坡", e.Text(8)) << c.what;
    }
}

TEST(GradingInCadhost, SlopeTeethOnArcsAndInMillimetres)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // A line along +X, then a half circle turning left about (20, 10): teeth on the right of the arc point
    // away from its centre.
    std::string out = RunScript("PLINE\n0,0\n20,0\nA\n20,20\n\nK37_HP\n\n\n<pick 30,10>\n40,10\n", status,
                                "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    int onArc = 0;
    for (const Tooth& t : Teeth(dir / "a.dxf")) {
        // Skips the teeth of the straight part and one at the joint x = 20. The tolerance keeps
        // rounding at the joint from letting that one through.
        if (t.x0 < 20 + 1e-9) continue;
        ++onArc;
        // Distances of foot and tip from the arc's centre (20, 10). The foot must lie on the
        // radius 10.
        const double r0 = std::hypot(t.x0 - 20, t.y0 - 10), r1 = std::hypot(t.x1 - 20, t.y1 - 10);
        EXPECT_NEAR(10.0, r0, 1e-6);
        // Even a short tooth of 2.5 pointing outwards ends more than 2 beyond the arc, at 12.5.
        // One pointing inwards would end at 7.5 and fail.
        EXPECT_GT(r1, r0 + 2);
    }
    // Without this the loop could pass having seen no tooth on the arc. The half circle is about
    // 31.4 long, which at 2 apart leaves room for some fifteen.
    EXPECT_LT(10, onArc) << out;
    // Once the unit is changed in the system parameters, the proposed spacing is 4000.00 instead
    // of 4. Esc leaves at that first prompt, as the text of the prompt is all that is needed.
    out = RunScript("K37_XTCS\n<dialog select 256 1>\n<dialog ok>\nK37_HP\n<esc>\n", status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("输入锯齿间距<4000.00>:")) << out;
}

TEST(GradingInCadhost, DrainageArrowsAreTwoGroupedArrows)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // A direction point on the position is asked again; only the direction counts.
    const std::string out =
        RunScript("DBPS\n0,0\n0,0\n5,0\nDBPS\n0,50\n100,50\n", status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("排水方向不能与位置重合")) << out;
    const std::vector<DxfEntity> arrows = OfType(suite::DxfEntitiesOf(dir / "a.dxf"), "LWPOLYLINE");
    // Two commands with two arrows each. The first command still gives a pair although its first
    // direction point was refused.
    ASSERT_EQ(4u, arrows.size());
    // The arrows lie 1 to either side of the picked position, the left one first: 1 and -1 about y
    // = 0, then 51 and 49 about y = 50. Their x values are the same in both runs, although one
    // direction point is 5 away and the other 100.
    const double ys[] = {1, -1, 51, 49};
    for (size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ((std::vector<double>{0, 7.5, 10}), arrows[i].Numbers(10));
        EXPECT_EQ((std::vector<double>{ys[i], ys[i], ys[i]}), arrows[i].Numbers(20));
        EXPECT_EQ("竖向详图", arrows[i].Text(8));
    }
    // The head narrows from 0.6 at 7.5.
    const std::vector<double> widths = arrows[0].Numbers(40);
    EXPECT_NE(widths.end(), std::find(widths.begin(), widths.end(), 0.6));
    // Each command groups its own pair, so four arrows make two groups.
    EXPECT_EQ(2, Groups(dir / "a.dxf"));
}

// A paved ditch of width 4 from (0,0) to (100,0).
const char* const kDitch = "K37_DRAWPSG\n<dialog expect 200>\n<dialog select 201 1>\n<dialog set 200 4.0>\n"
                           "<dialog ok>\n0,0\n100,0\n\n<dialog cancel>\n";

TEST(GradingInCadhost, DitchesGetTheirRecordLinetypeAndEdges)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // The second run shows the kind and width of the first; "abc" makes no edges.
    const std::string out =
        RunScript(std::string(kDitch) + "K37_DRAWPSG\n<dialog expect 200>\n<dialog set 200 abc>\n<dialog ok>\n"
                                        "0,50\n100,50\n\n<dialog cancel>\n",
                  status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    const std::vector<DxfEntity> all = suite::DxfEntitiesOf(dir / "a.dxf");
    // The entity type tells the parts of a ditch apart: centre lines are LWPOLYLINE, edges are
    // POLYLINE with separate VERTEX entities.
    const std::vector<DxfEntity> centres = OfType(all, "LWPOLYLINE");
    ASSERT_EQ(2u, centres.size()) << out;
    for (const DxfEntity& centre : centres) {
        EXPECT_EQ("排水沟中线", centre.Text(8));
        // Holds for both centre lines, although the second script never selects a kind: the choice
        // made in the first run is still in force.
        EXPECT_EQ("铺砌的排水沟", centre.Text(6));
        // Code 1001 names the application that owns the extended data, here the ditch record
        // attached to the centre line.
        EXPECT_EQ("排水沟", centre.Text(1001));
    }
    const std::vector<DxfEntity> edges = OfType(all, "POLYLINE");
    // Both edges belong to the first ditch. The width "abc" still gives a centre line, but no
    // edges.
    ASSERT_EQ(2u, edges.size()) << out;
    std::vector<double> ys;
    for (const DxfEntity& e : edges) EXPECT_EQ("排水沟边线", e.Text(8));
    for (const DxfEntity& v : OfType(all, "VERTEX")) ys.push_back(v.Numbers(20)[0]);
    // Half of width 4 on either side of y = 0. The left edge comes first with both its vertices,
    // then the right one.
    EXPECT_EQ((std::vector<double>{2, 2, -2, -2}), ys);
}

TEST(GradingInCadhost, ANegativeWidthExchangesTheSidesAndAClosedLineGivesClosingEdges)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // Width −4 on a line drawn west to east: the edges at ±2 all the same. A closed square: each edge's ends
    // meet, the edges themselves open.
    const std::string out =
        RunScript("K37_DRAWPSG\n<dialog expect 200>\n<dialog set 200 -4>\n<dialog ok>\n0,0\n100,0\n\n"
                  "<dialog set 200 4>\n<dialog ok>\n0,50\n40,50\n40,90\n0,90\nC\n"
                  "<dialog cancel>\n",
                  status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    const std::vector<DxfEntity> all = suite::DxfEntitiesOf(dir / "a.dxf");
    // One list of points for each POLYLINE, in file order: the two edges of the straight ditch,
    // then the two of the square.
    std::vector<std::vector<std::pair<double, double>>> edges;
    for (const DxfEntity& e : all) {
        if (e.type == "POLYLINE") {
            edges.emplace_back();
            // Bit 1 of code 70 marks a closed polyline. A missing code counts as 0, which means
            // open.
            EXPECT_EQ(0, e.Numbers(70).empty() ? 0 : static_cast<int>(e.Numbers(70)[0]) & 1);
        }
        // A VERTEX carries no reference to its edge here, so it goes to the last POLYLINE read.
        // This relies on the file order.
        if (e.type == "VERTEX" && !edges.empty()) edges.back().push_back({e.Numbers(10)[0], e.Numbers(20)[0]});
    }
    ASSERT_EQ(4u, edges.size()) << out;
    // Side 1 (left) at a negative half width lies on the right.
    EXPECT_NEAR(-2.0, edges[0][0].second, 1e-9);
    // With a positive width the first edge would be the one at +2. The order of the two edges is
    // what shows the exchange.
    EXPECT_NEAR(2.0, edges[1][0].second, 1e-9);
    for (int i = 2; i < 4; ++i) {
        // With a single vertex front and back would be the same point and the comparison below
        // would prove nothing; with none they could not be read.
        ASSERT_LE(2u, edges[i].size());
        EXPECT_NEAR(edges[i].front().first, edges[i].back().first, 1e-9);
        EXPECT_NEAR(edges[i].front().second, edges[i].back().second, 1e-9);
    }
}

TEST(GradingInCadhost, DitchBottomAndSlopeLabels)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    // Bottom labels: one at Q (100, 50), one left at Esc; slope labels 2 then Enter on a ditch drawn east to
    // west; a pick beside every ditch ends the command.
    const std::string out =
        RunScript(std::string(kDitch) + "K37_PSGBZ\n50,0\n100,50\n\n60,0\n80,30\n<esc>\n"
                                        "K37_DRAWPSG\n<dialog expect 200>\n<dialog ok>\n100,-50\n0,-50\n\n"
                                        "<dialog cancel>\nK37_PSGPDBZ\n50,-50\n2\n30,-50\n\n70,70\n",
                  status, "--dxf " + (dir / "a.dxf").string());
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("没有选中排水沟中线")) << out;
    const std::vector<DxfEntity> all = suite::DxfEntitiesOf(dir / "a.dxf");
    const std::vector<DxfEntity> lines = OfType(all, "LINE");
    // Both lines belong to the finished bottom label. The label left at Esc adds none, and neither
    // do the slope labels.
    ASSERT_EQ(2u, lines.size()) << out;
    // The second line is the shelf under the text, running 20 to the right from Q.
    EXPECT_EQ((std::vector<double>{100}), lines[1].Numbers(10));
    EXPECT_EQ((std::vector<double>{120}), lines[1].Numbers(11));
    const std::vector<DxfEntity> texts = OfType(all, "TEXT");
    ASSERT_EQ(3u, texts.size()) << out;
    EXPECT_EQ("0.00", texts[0].Text(1));
    // The text is aligned to the middle of the shelf, x = (100 + 120) / 2 = 110, and 3 above it.
    EXPECT_EQ((std::vector<double>{110}), texts[0].Numbers(11));
    EXPECT_EQ((std::vector<double>{53}), texts[0].Numbers(21));
    // The first slope label has the typed 2, the second takes it over on Enter. Both are turned by
    // 180 degrees because the ditch was drawn from east to west.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ("2.00%", texts[i].Text(1));
        EXPECT_NEAR(180.0, texts[i].Numbers(50)[0], 1e-9);
        EXPECT_EQ("排水沟标注", texts[i].Text(8));
    }
    // Three labels were placed, yet the drawing holds one group.
    EXPECT_EQ(1, Groups(dir / "a.dxf"));
}

// Road edges along y = 0 and y = 20; sections picked at (0,0), (0,20) with the surface side (−5,10).
const char* const kEdges = "PLINE\n-50,0\n50,0\n\nPLINE\n-50,20\n50,20\n\n";

// Double-clicks a picture and makes one section from its three points; Esc then ends the picking.
// The dialog is open again afterwards, so the caller has to add a cancel, and the edges of kEdges
// must have been drawn before.
std::string Section(int picture)
{
    return "<dialog dblclick " + std::to_string(picture) + ">\n0,0\n0,20\n-5,10\n<esc>\n";
}

TEST(GradingInCadhost, SchematicSectionsByType)
{
    // The field ends counts the wide polylines expected besides the surface line, which are the
    // hooks at its two ends. For picture 221 the line is skewed by 20 degrees: over a height of 20
    // its far end moves to x = -7.28.
    struct Case {
        int picture;
        std::vector<double> xs, ys;  // the surface line
        size_t ends;
    } cases[] = {
        {215, {0, 0}, {0, 20}, 0},
        {218, {0, -5, 0}, {0, 10, 20}, 0},
        {221, {0, -20 * std::tan(20 * M_PI / 180)}, {0, 20}, 0},
        {216, {0, 0}, {0, 20}, 2},
    };
    const std::filesystem::path dir = suite::TestDir();
    for (const Case& c : cases) {
        int status = -1;
        const std::string out = RunScript(std::string(kEdges) + "RDSYHDM\n" + Section(c.picture) + "<dialog cancel>\n",
                                          status, "--dxf " + (dir / "a.dxf").string());
        ASSERT_EQ(0, status) << c.picture << "\n" << out;
        std::vector<DxfEntity> lines;
        // The road edges are LWPOLYLINE entities too, so the layer has to pick out the section.
        for (const DxfEntity& e : OfType(suite::DxfEntitiesOf(dir / "a.dxf"), "LWPOLYLINE"))
            if (e.Text(8) == "道路横断面") lines.push_back(e);
        std::vector<DxfEntity> wide, ticks;
        // Code 43 is the constant width of a polyline. The surface line and the hooks have one; a
        // polyline with none or with 0 counts as a tick.
        for (const DxfEntity& e : lines) (e.Numbers(43).empty() || e.Numbers(43)[0] == 0 ? ticks : wide).push_back(e);
        ASSERT_EQ(1 + c.ends, wide.size()) << c.picture << "\n" << out;
        // Relies on the surface line being written before the hooks.
        const std::vector<double> xs = wide[0].Numbers(10), ys = wide[0].Numbers(20);
        ASSERT_EQ(c.xs.size(), xs.size()) << c.picture;
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(c.xs[i], xs[i], 1e-3) << c.picture;
            EXPECT_NEAR(c.ys[i], ys[i], 1e-3) << c.picture;
        }
        EXPECT_NEAR(0.7, wide[0].Numbers(43)[0], 1e-9);
        if (c.picture == 215) {
            // One tick at every whole y from 1 to 19, with none at the two ends. They reach 1.8
            // towards +x, away from the surface side picked at x = -5.
            ASSERT_EQ(19u, ticks.size());
            for (size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_EQ((std::vector<double>{0, 1.8}), ticks[i].Numbers(10));
                // Adding 1.0 makes the value a double; an integer sum from i would be a narrowing
                // conversion inside the braces.
                EXPECT_EQ((std::vector<double>{i + 1.0, i + 1.0}), ticks[i].Numbers(20));
            }
        }
        if (c.ends == 2) {
            // Each hook goes 2.5 across to the surface side and then 5 along, away from the
            // section: down from y = 0 at one end, up from y = 20 at the other.
            EXPECT_EQ((std::vector<double>{0, -2.5, -2.5}), wide[1].Numbers(10));
            EXPECT_EQ((std::vector<double>{0, 0, -5}), wide[1].Numbers(20));
            EXPECT_EQ((std::vector<double>{0, -2.5, -2.5}), wide[2].Numbers(10));
            EXPECT_EQ((std::vector<double>{20, 20, 25}), wide[2].Numbers(20));
        }
    }
}

// At drawing scale 2 (set in the system parameters dialog) every size of the section doubles: the surface
// line 1.4 wide, a tick every 2 of length 3.6, hooks 5 across and 10 along.
TEST(GradingInCadhost, SchematicSectionsAtDrawingScaleTwo)
{
    const std::filesystem::path dir = suite::TestDir();
    for (int picture : {215, 216}) {
        int status = -1;
        const std::string out = RunScript("K37_XTCS\n<dialog set 218 2>\n<dialog ok>\n" + std::string(kEdges) +
                                              "RDSYHDM\n" + Section(picture) + "<dialog cancel>\n",
                                          status, "--dxf " + (dir / "a.dxf").string());
        ASSERT_EQ(0, status) << picture << "\n" << out;
        std::vector<DxfEntity> wide, ticks;
        for (const DxfEntity& e : OfType(suite::DxfEntitiesOf(dir / "a.dxf"), "LWPOLYLINE"))
            if (e.Text(8) == "道路横断面") (e.Numbers(43).empty() || e.Numbers(43)[0] == 0 ? ticks : wide).push_back(e);
        ASSERT_EQ(picture == 216 ? 3u : 1u, wide.size()) << picture << "\n" << out;
        // The surface line still joins the two picked points; the scale changes its width and not
        // its length.
        EXPECT_EQ((std::vector<double>{0, 0}), wide[0].Numbers(10));
        EXPECT_EQ((std::vector<double>{0, 20}), wide[0].Numbers(20));
        for (const DxfEntity& e : wide) EXPECT_NEAR(1.4, e.Numbers(43)[0], 1e-9) << picture;
        // At a distance of 2 the ticks stand at y = 2, 4 up to 18, which makes 20 / 2 - 1 = 9.
        ASSERT_EQ(9u, ticks.size()) << picture;
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ((std::vector<double>{0, 3.6}), ticks[i].Numbers(10)) << picture;
            EXPECT_EQ((std::vector<double>{2.0 * (i + 1), 2.0 * (i + 1)}), ticks[i].Numbers(20)) << picture;
        }
        if (picture == 216) {
            EXPECT_EQ((std::vector<double>{0, -5, -5}), wide[1].Numbers(10));
            EXPECT_EQ((std::vector<double>{0, 0, -10}), wide[1].Numbers(20));
            EXPECT_EQ((std::vector<double>{0, -5, -5}), wide[2].Numbers(10));
            EXPECT_EQ((std::vector<double>{20, 20, 30}), wide[2].Numbers(20));
        }
    }
}

// The pick at (0, 100) is far from both edges, which lie at y = 0 and y = 20. No drawing is
// written, as the messages alone decide.
TEST(GradingInCadhost, SectionPicksThatFindNoEdge)
{
    int status = -1;
    // Empty space ends the loop and the dialog comes back; the blank picture does nothing.
    const std::string out = RunScript(std::string(kEdges) + "RDSYHDM\n<dialog dblclick 215>\n0,100\n"
                                                            "<dialog dblclick 223>\n<dialog cancel>\n",
                                      status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("没有选中道路边线")) << out;
    size_t prompts = 0;
    // Counts how often the script was asked for a road edge. The one prompt belongs to picture
    // 215; a second would mean that picture 223 had started a section.
    for (size_t at = out.find("点取路边线"); at != std::string::npos; at = out.find("点取路边线", at + 1)) ++prompts;
    EXPECT_EQ(1u, prompts) << out;
}

}  // namespace
