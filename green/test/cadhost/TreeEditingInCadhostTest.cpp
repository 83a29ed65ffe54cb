// Species naming, shadows, replacement and scaling in cadhost on a drawing of three tree blocks: A (4 across)
// twice, once on another layer and turned, B (6 across) once at scale 2, C (2 across, holding the text 桂花)
// once on layer 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GreenCadhost.h"

namespace {

using Groups = std::map<int, std::string>;

const char kTrees[] =
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1.5\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\nC\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n"
    "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n0.5\n  1\n桂花\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nINSERT\n  8\n平面树\n  2\nA\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nINSERT\n  8\nother\n  2\nA\n 10\n20\n 20\n0\n 30\n0\n 50\n30\n"
    "  0\nINSERT\n  8\n平面树\n  2\nB\n 10\n40\n 20\n0\n 30\n0\n 41\n2\n 42\n2\n 43\n2\n"
    "  0\nINSERT\n  8\n0\n  2\nC\n 10\n60\n 20\n0\n 30\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// The group codes and values of every INSERT of the entities section of a DXF (the first of each code).
std::vector<Groups> Inserts(const std::string& dxf)
{
    std::vector<Groups> inserts;
    for (const suite::DxfEntity& entity : suite::DxfEntities(dxf)) {
        if (entity.type != "INSERT") continue;
        inserts.emplace_back();
        for (const auto& group : entity.groups) inserts.back().emplace(group.first, group.second);
    }
    return inserts;
}

double Real(const Groups& groups, int code, double otherwise)
{
    const auto it = groups.find(code);
    return it == groups.end() ? otherwise : std::atof(it->second.c_str());
}

std::string RunOnTrees(const std::string& script, std::string& out)
{
    const std::filesystem::path trees = suite::TestDir() / "trees.dxf";
    std::ofstream(trees, std::ios::binary) << kTrees;
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load(greentest::kLoad)
                                         .Script(script)
                                         .Options("--open " + trees.string() + " --dxf " + dxf)
                                         .Run();
    out = run.out;
    EXPECT_EQ(0, run.status) << out;
    return suite::ReadDxf(dxf);
}

TEST(TreeEditingInCadhost, ShadowsSpanTheTreesHeightTurnedByTheAngle)
{
    std::string out;
    // The angle 90, B's tree by selection, then every A on the plan-tree layer by a pick.
    const std::string drawing = RunOnTrees("K37_SYTC\nA\n90\nS\n<pick 43,0>\n\nB\n<pick 2,0>\n<esc>\n", out);
    EXPECT_NE(std::string::npos, out.find("当前阴影角度为90.00")) << out;
    std::vector<Groups> shadows;
    for (const Groups& insert : Inserts(drawing))
        if (insert.at(8) == "树木阴影") shadows.push_back(insert);
    ASSERT_EQ(2u, shadows.size()) << out;
    EXPECT_EQ("40", shadows[0].at(10).substr(0, 2));
    EXPECT_EQ("0", shadows[1].at(10).substr(0, 1));
    for (const Groups& shadow : shadows) {
        EXPECT_EQ("树影", shadow.at(2));
        EXPECT_NEAR(90.0, Real(shadow, 50, 0.0), 1e-9);
    }
    // B's tree is 6 high, A's 4: their shadows' scales keep that ratio.
    EXPECT_NEAR(1.5, Real(shadows[0], 41, 1.0) / Real(shadows[1], 41, 1.0), 1e-9);
}

TEST(TreeEditingInCadhost, ReplacedTreesTakeTheSamplesScaleAndNoRotation)
{
    struct Case {
        const char* way;
        int replaced;  // references of A that became B
    };
    for (const Case& c : {Case{"S", 1}, Case{"", 2}}) {
        SCOPED_TRACE(c.way);
        std::string out;
        const std::string drawing = RunOnTrees(std::string("K37_SZTH\n<pick 2,0>\n<pick 43,0>\n") + c.way + "\n", out);
        int a = 0, b = 0;
        for (const Groups& insert : Inserts(drawing)) {
            if (insert.at(2) == "A") ++a;
            if (insert.at(2) != "B") continue;
            ++b;
            EXPECT_EQ("平面树", insert.at(8));
            EXPECT_NEAR(2.0, Real(insert, 41, 1.0), 1e-9);
            EXPECT_NEAR(0.0, Real(insert, 50, 0.0), 1e-9);
        }
        EXPECT_EQ(2 - c.replaced, a) << out;
        EXPECT_EQ(1 + c.replaced, b) << out;
    }
}

TEST(TreeEditingInCadhost, ScalingDraggedForTheSpeciesAndToADiameterThroughTheDialog)
{
    std::string out;
    // A dragged from radius 2 to 4 scales both A trees by 2; 多选 from the waiting pick starts K37_DXSF, where
    // diameters of 0 and 1e400 are refused; a diameter of 9 typed while it selects gives B that width.
    const std::string drawing = RunOnTrees("K37_DKSF\n<pick 2,0>\n<drag 3,0>\n4,0\n"
                                           "K37_SZSF\n<dialog check 267>\n<dialog set 298 0>\n<dialog done>\n"
                                           "<pick 24,0>\n\n"
                                           "K37_SZSF\n<dialog set 298 1e400>\n<dialog done>\n<pick 24,0>\n\n"
                                           "K37_SZSF\n<dialog set 298 9>\n<dialog done>\n<pick 43,0>\n\n",
                                           out);
    const size_t refused = out.find("树直径必须大于0");
    ASSERT_NE(std::string::npos, refused) << out;
    EXPECT_NE(std::string::npos, out.find("树直径必须大于0", refused + 1)) << "1e400 is refused too" << out;
    const std::vector<Groups> inserts = Inserts(drawing);
    ASSERT_EQ(4u, inserts.size()) << out;  // the dragged reference is gone
    for (const Groups& tree : inserts) {
        const double expected = tree.at(2) == "A" ? 2.0 : tree.at(2) == "B" ? 3.0 : 1.0;  // B: 2 × 9 / 6
        EXPECT_NEAR(expected, Real(tree, 41, 1.0), 1e-9) << tree.at(10);
        EXPECT_NEAR(expected, Real(tree, 42, 1.0), 1e-9) << tree.at(10);
    }
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TreeEditingInCadhost, BlocksConvertedToPlanTreesAndSpeciesRenamedInTheList)
{
    std::string out;
    // A and B by their block names, C by its text, an empty unified name refused; then A renamed in the list,
    // the refused characters left out.
    const std::string drawing = RunOnTrees("K37_SZZH\n<pick 2,0>\n<pick 43,0>\n\n<dialog expect 250>\n<dialog ok>\n"
                                           "K37_SZZH\n<pick 61,0>\n\n<dialog check 268>\n<dialog ok>\n"
                                           "K37_SZZH\n<pick 61,0>\n\n<dialog check 266>\n<dialog ok>\n<dialog cancel>\n"
                                           "K37_SZDY\n<pick 2,0>\n\n<dialog expect 229>\n<dialog cell 234 0 1 click>\n"
                                           "<dialog type 0 香*樟|>\n<dialog key 0 enter>\n<dialog ok>\n",
                                           out);
    EXPECT_NE(std::string::npos, out.find("名称不能为空")) << out;
    // Every reference of the converted blocks, the unselected A too, lies on the plan-tree layer.
    for (const Groups& tree : Inserts(drawing)) EXPECT_EQ("平面树", tree.at(8)) << tree.at(2);
    EXPECT_EQ(1u, Occurrences(drawing, "\n香樟\n")) << out;
    EXPECT_EQ(2u, Occurrences(drawing, "\n桂花\n")) << out;          // the block's text and C's species name
    EXPECT_EQ(1u, Occurrences(drawing, "\n1000\n  1\nB\n")) << out;  // the species field of the record
}

}  // namespace
