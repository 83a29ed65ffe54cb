// Tree labels in cadhost on three trees of block A (circles of radius 2 at x = 0, 10, 20) and one of B at
// x = 30, all on 平面树: chains with the mode dialog, their undo and Enter, single labels on either side of
// the tree with the height edited while dragging, and a root without the label-style drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "GreenCadhost.h"

namespace {

const char kTrees[] = "  0\nSECTION\n  2\nBLOCKS\n"
                      "  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                      "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n  0\nENDBLK\n  8\n0\n"
                      "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                      "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
                      "  0\nSECTION\n  2\nENTITIES\n"
                      "  0\nINSERT\n  8\n平面树\n  2\nA\n 10\n0\n 20\n0\n 30\n0\n"
                      "  0\nINSERT\n  8\n平面树\n  2\nA\n 10\n10\n 20\n0\n 30\n0\n"
                      "  0\nINSERT\n  8\n平面树\n  2\nA\n 10\n20\n 20\n0\n 30\n0\n"
                      "  0\nINSERT\n  8\n平面树\n  2\nB\n 10\n30\n 20\n0\n 30\n0\n"
                      "  0\nENDSEC\n  0\nEOF\n";

using Entity = suite::DxfEntity;
using suite::DxfEntities;

// The entities of the type on the label layer.
std::vector<Entity> Labels(const std::vector<Entity>& entities, const std::string& type)
{
    std::vector<Entity> found;
    for (const Entity& e : entities)
        if (e.type == type && e.Get(8) == "树木标注") found.push_back(e);
    return found;
}

std::vector<Entity> RunOnTrees(const std::string& script, std::string& out,
                               const std::filesystem::path& root = suite::InstallRoot())
{
    const std::filesystem::path trees = suite::TestDir() / "trees.dxf";
    std::ofstream(trees, std::ios::binary) << kTrees;
    const std::filesystem::path dxf = suite::TestDir() / "t.dxf";
    std::filesystem::remove(dxf);
    const suite::CadhostResult run = suite::Cadhost()
                                         .Root(root)
                                         .Load(greentest::kLoad)
                                         .Script(script)
                                         .Options("--open " + trees.string() + " --dxf " + dxf.string())
                                         .Run();
    out = run.out;
    EXPECT_EQ(0, run.status) << out;
    return DxfEntities(suite::ReadDxf(dxf));
}

double Real(const Entity& e, int code) { return std::atof(e.Get(code, "0").c_str()); }

TEST(TreeLabelsInCadhost, ChainOfThreeWithCrossesIsLabelledAndGrouped)
{
    std::string out;
    // K37_CLBZ's dialog switched to the chain with crosses restarts the chain; then B's tree, a tree already
    // chained, a third tree undone and taken again, Enter and the label point.
    const std::vector<Entity> drawing = RunOnTrees("K37_CLBZ\n<dialog check 268>\n<dialog check 291>\n<dialog done>\n"
                                                   "<pick 2,0>\n<pick 12,0>\n<pick 32,0>\n<pick 12,0>\n<pick 22,0>\nU\n"
                                                   "<pick 22,0>\n\n<drag 25,10>\n25,10\n",
                                                   out);
    EXPECT_NE(std::string::npos, out.find("没有经过改点的块名为(A)的块")) << out;
    EXPECT_NE(std::string::npos, out.find("该块已被选中")) << out;
    EXPECT_NE(std::string::npos, out.find("指定插入点[回退(U)]<回车标注>:U\n共选中了2颗树")) << out;
    const std::vector<Entity> texts = Labels(drawing, "MTEXT"), lines = Labels(drawing, "LINE");
    const std::vector<Entity> chains = Labels(drawing, "LWPOLYLINE"), leaders = Labels(drawing, "LEADER");
    ASSERT_EQ(1u, texts.size()) << out;
    EXPECT_EQ("A(3)", texts[0].Get(1));
    ASSERT_EQ(1u, chains.size()) << out;
    EXPECT_EQ(3, chains[0].Count(10));
    EXPECT_EQ("", chains[0].Get(62)) << "colour by layer";
    EXPECT_EQ(6u, lines.size()) << out;
    EXPECT_TRUE(Labels(drawing, "CIRCLE").empty()) << "marks left";
    ASSERT_EQ(1u, leaders.size());
    EXPECT_EQ("树种标注", leaders[0].Get(3));
    // The leader starts at the last tree.
    EXPECT_NEAR(20.0, Real(leaders[0], 10), 1e-9);
    // The group holds the polyline and the six crosses.
    int grouped = 0;
    for (const Entity& object : DxfEntities(suite::ReadDxf(suite::TestDir() / "t.dxf"), "OBJECTS"))
        if (object.type == "GROUP") grouped += object.Count(340);
    EXPECT_EQ(7, grouped) << out;
}

TEST(TreeLabelsInCadhost, ChainsEndedEarlyLeaveNothing)
{
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"Enter after the first tree", "K37_CLBZ\n<pick 2,0>\n\n"},
        {"undone back to one, Enter", "K37_CLBZ\n<pick 2,0>\n<pick 12,0>\nU\n\n"},
        {"label cancelled", "K37_CLBZ\n<pick 2,0>\n<pick 12,0>\n\n<drag 5,5>\n<esc>\n"},
        {"cancelled at the prompt", "K37_CLBZ\n<pick 2,0>\n<pick 12,0>\n<esc>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        const std::vector<Entity> drawing = RunOnTrees(c.script, out);
        for (const char* type : {"LWPOLYLINE", "CIRCLE", "MTEXT", "LEADER", "LINE"})
            EXPECT_TRUE(Labels(drawing, type).empty()) << type << "\n" << out;
        EXPECT_EQ(4u, drawing.size()) << out;
    }
}

TEST(TreeLabelsInCadhost, SingleLabelsAlignBySideAndFollowTheEditedHeight)
{
    std::string out;
    // Right of the first tree at the plotted height 3; left of the second after 6 is typed while dragging
    // (the next sample takes it); then K37_SZBZ in mode 0 labels B's tree.
    const std::vector<Entity> drawing = RunOnTrees("K37_DKBZ\n<pick 2,0>\n<drag 6,6>\n6,6\n"
                                                   "<pick 12,0>\n<drag 6,5>\n<dialog set 288 6>\n<drag 5,5>\n5,5\n\n"
                                                   "K37_SZBZ\n<pick 32,0>\n<drag 40,5>\n40,5\n\n",
                                                   out);
    const std::vector<Entity> texts = Labels(drawing, "MTEXT");
    ASSERT_EQ(3u, texts.size()) << out;
    EXPECT_EQ("A", texts[0].Get(1));
    EXPECT_EQ(7, std::atoi(texts[0].Get(71).c_str())) << "bottom left";
    EXPECT_NEAR(3.0, Real(texts[0], 40), 1e-9);
    EXPECT_NEAR(7.5, Real(texts[0], 20), 1e-9);
    EXPECT_EQ(9, std::atoi(texts[1].Get(71).c_str())) << "bottom right";
    EXPECT_NEAR(6.0, Real(texts[1], 40), 1e-9);
    EXPECT_NEAR(5.0, Real(texts[1], 10), 1e-9);
    EXPECT_EQ("B", texts[2].Get(1));
    EXPECT_EQ(3u, Labels(drawing, "LEADER").size()) << out;
    // Single labels start at the pick point, not the tree's centre.
    EXPECT_NEAR(2.0, Real(Labels(drawing, "LEADER")[0], 10), 1e-9);
}

TEST(TreeLabelsInCadhost, WithoutTheLabelStyleDrawingNothingIsDrawn)
{
    const std::filesystem::path root = suite::PrivateRoot();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Sys"))
        if (entry.path().filename() == "标注样式.dwg") std::filesystem::remove(entry.path());
    for (const char* command : {"K37_DKBZ", "K37_CLBZ", "K37_SZBZ"}) {
        SCOPED_TRACE(command);
        std::string out;
        const std::vector<Entity> drawing = RunOnTrees(std::string(command) + "\n", out, root);
        EXPECT_NE(std::string::npos, out.find("没有找到标注样式")) << out;
        EXPECT_EQ(4u, drawing.size()) << out;
    }
}

// A plotted height of 1e400 typed while dragging leaves the last one in use, and the next command refuses it.
TEST(TreeLabelsInCadhost, AHeightThatIsNoFiniteNumberIsNotUsed)
{
    std::string out;
    const std::vector<Entity> drawing = RunOnTrees("K37_DKBZ\n<pick 2,0>\n<drag 6,5>\n<dialog set 288 1e400>\n"
                                                   "<drag 5,5>\n5,5\n\nK37_SZBZ\n",
                                                   out);
    const std::vector<Entity> texts = Labels(drawing, "MTEXT");
    ASSERT_EQ(1u, texts.size()) << out;
    EXPECT_NEAR(3.0, Real(texts[0], 40), 1e-9);
    EXPECT_NE(std::string::npos, out.find("出图字高必须是有限的数")) << out;
}

}  // namespace
