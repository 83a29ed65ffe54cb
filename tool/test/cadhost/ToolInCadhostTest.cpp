// tool loaded by cadhost after base, streetnet and optbook, with a test plug-in that makes each annotation
// entity from typed values: the drawing file keeps every value, EXPLODE leaves the parts, DXF carries the
// markers (read strictly by ezdxf) and the pictures show the entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

const char* const kLoad = "base,tinforge,optbook,symbolchooser,streetnet,tool,tooltest";

std::string Commands(const char* script) { return std::string(TOOL_CADHOST_DIR "/K37_TLIST/") + script; }

// cadhost with tool and its test plug-in loaded, on the script, with the options after it.
suite::CadhostResult RunCadhost(const std::string& script, const std::string& options = "")
{
    return suite::Cadhost().Load(kLoad).ScriptFile(script).Options(options).Run();
}

// The listing lines by their first word and handle removed, in order.
std::vector<std::string> Listing(const std::string& out, std::map<std::string, std::string>* handles = nullptr)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        for (const char* kind : {"TEXT ", "DIM ", "AXIS ", "NOTE ", "TITLE ", "LEADER ", "OTHER "}) {
            if (line.rfind(kind, 0) != 0) continue;
            const size_t handleEnd = line.find(' ', std::strlen(kind));
            if (handles) (*handles)[kind] = line.substr(std::strlen(kind), handleEnd - std::strlen(kind));
            lines.push_back(std::string(kind) + line.substr(handleEnd + 1));
        }
    }
    return lines;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::vector<std::string>& lines, const std::string& line)
{
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
}

TEST(ToolInCadhost, AnnotationsSurviveTheDrawingFileExplodeAndDxf)
{
    const auto dir = suite::TestDir();
    const std::string dwg = (dir / "a.dwg").string(), dxf = (dir / "a.dxf").string(), svg = (dir / "a.svg").string();
    suite::CadhostResult made = RunCadhost(Commands("make.scr"), "--save " + dwg + " --dxf " + dxf + " --svg " + svg);
    ASSERT_EQ(0, made.status) << made.out;
    std::map<std::string, std::string> handles;
    const std::vector<std::string> before = Listing(made.out, &handles);
    const std::vector<std::string> expected = {
        "TEXT at=0,0 text=标注^C5^C mode=4 h=5 rot=0 mask=1 scale=1",
        "DIM first=0,-30 second=300,-30 text=0,-45 scale=1 unit=2 type=1 chain= 100,-30 200,-30",
        "AXIS start=0,50 end=100,50 scale=1",
        "NOTE first=150,0 second=160,20 third=200,20 textpt=201,32 type=0 h=3 scale=1 "
        "content=素土夯实?qel?C15垫层?qel?3:7灰土",
        "TITLE at=0,100 scaleat=",  // the scale text's place follows the measured title: a prefix
        "LEADER second=250,50 third=300,50 top=上文字 bottom=下文字 marker=1 toppt=300,50.9 starts= 230,30 240,20",
    };
    ASSERT_EQ(6u, before.size()) << made.out;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i == 4) {
            EXPECT_EQ(0u, before[i].rfind(expected[i], 0)) << before[i];
            EXPECT_NE(std::string::npos, before[i].find("title=总平面图 scaletext=1:500 scale=1 h=5 sh=3 show=1"))
                << before[i];
            continue;
        }
        EXPECT_EQ(expected[i], before[i]);
    }

    // Reopened: every value back.
    suite::CadhostResult reopened = RunCadhost(Commands("list.scr"), "--open " + dwg);
    ASSERT_EQ(0, reopened.status) << reopened.out;
    EXPECT_EQ(before, Listing(reopened.out));

    // EXPLODE leaves the parts.
    std::string script;
    for (const auto& [kind, handle] : handles) script += "EXPLODE\n<handle " + handle + ">\n\n";
    script += "K37_TLIST\n";
    const std::string explodeScript = (dir / "explode.scr").string();
    std::ofstream(explodeScript) << script;
    suite::CadhostResult exploded = RunCadhost(explodeScript, "--open " + dwg);
    ASSERT_EQ(0, exploded.status) << exploded.out;
    const std::vector<std::string> parts = Listing(exploded.out);
    EXPECT_EQ(3, Count(parts, "OTHER AcDbAlignedDimension")) << exploded.out;
    // Lines: five of the axis, the note's leader, three lines and connector, the leader's line, two leaders.
    EXPECT_EQ(5 + 5 + 3, Count(parts, "OTHER AcDbLine")) << exploded.out;
    // Texts: the masked text's two pieces; the note's three, the title's two and the leader's two masked texts.
    EXPECT_EQ(2, Count(parts, "OTHER AcDbText")) << exploded.out;
    EXPECT_EQ(3 + 2 + 2, int(std::count_if(parts.begin(), parts.end(),
                                           [](const std::string& l) { return l.rfind("TEXT ", 0) == 0; })))
        << exploded.out;
    EXPECT_EQ(1, Count(parts, "OTHER AcDbCircle")) << "the circled 5";
    EXPECT_EQ(2 + 2, Count(parts, "OTHER AcDbPolyline")) << "two underlines, two dots";
    EXPECT_EQ(0, Count(parts, "OTHER AcDbHatch")) << "no mask";

    // DXF: read strictly with a clean audit, the six classes and entities there.
    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " + (suite::SourceDir() / "tool" / "test" / "ezdxf_check.py").string() +
                            " '" + dxf + "' > '" + check + "' 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str())) << Slurp(check);
    const std::string s = Slurp(check);
    EXPECT_NE(std::string::npos, s.find("AUDIT errors=0")) << s;
    for (const char* line : {"CLASS VX_TEXT VOText VOMyElevDim", "CLASS VX_DIMENSION VODimension VOMyElevDim",
                             "CLASS VX_DCDIM AsdkDczEntity \"ASDKTOOLAPP\"", "ENTITY VX_TEXT", "ENTITY VX_DIMENSION",
                             "ENTITY VX_DCDIM", "ENTITY VX_MODUSDIM", "ENTITY VX_TMDIM", "ENTITY VX_YCDIM"})
        EXPECT_NE(std::string::npos, s.find(line)) << line << "\n" << s;
    // Read back from DXF: the entities are there with the defaults of their own fields.
    suite::CadhostResult fromDxf = RunCadhost(Commands("list.scr"), "--open " + dxf);
    ASSERT_EQ(0, fromDxf.status) << fromDxf.out;
    const std::vector<std::string> defaults = Listing(fromDxf.out);
    ASSERT_EQ(6u, defaults.size()) << fromDxf.out;
    EXPECT_EQ("AXIS start=0,0 end=0,0 scale=1", defaults[2]);

    // The picture shows the texts (as glyphs) and the mask, filled in the model background (black).
    const std::string picture = Slurp(svg);
    EXPECT_NE(std::string::npos, picture.find("glyph")) << picture.substr(0, 2000);
    EXPECT_NE(std::string::npos, picture.find("fill:rgb(0%,0%,0%)")) << picture.substr(0, 2000);
}

// The annotation commands on a small site: a row of five points dimensioned and edited, texts split,
// merged, written along a line and replaced, the four map symbols. The drawing reopens the same, ezdxf
// reads the DXF strictly with a clean audit, and the picture is written.
TEST(ToolInCadhost, DimensionsTextsAndMapSymbolsOnASite)
{
    const auto dir = suite::TestDir();
    const std::string dwg = (dir / "s.dwg").string(), dxf = (dir / "s.dxf").string(), png = (dir / "s.png").string(),
                      again = (dir / "again.dxf").string();
    const std::string script = TOOL_CADHOST_DIR "/K37_LXBZ/site.scr";
    suite::CadhostResult made = RunCadhost(script, "--save " + dwg + " --dxf " + dxf + " --png " + png);
    ASSERT_EQ(0, made.status) << made.out;
    EXPECT_NE(std::string::npos, made.out.find("替换完毕")) << made.out;
    EXPECT_GT(Slurp(png).size(), 100u);

    // Only plain entities are left: the drawing reopens without any plug-in, the same to the byte.
    const suite::CadhostResult plain = suite::Cadhost().Options("--open " + dwg + " --dxf " + again).Run();
    ASSERT_EQ(0, plain.status) << plain.out;
    EXPECT_TRUE(Slurp(dxf) == Slurp(again)) << "the drawing reopens the same";

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " + (suite::SourceDir() / "tool" / "test" / "ezdxf_check.py").string() +
                            " '" + dxf + "' > '" + check + "' 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str())) << Slurp(check);
    const std::string s = Slurp(check);
    EXPECT_NE(std::string::npos, s.find("AUDIT errors=0 fixes=0")) << s;
    std::istringstream lines(s);
    std::map<std::string, int> entities;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ENTITY ", 0) == 0) ++entities[line.substr(7)];
    // 0-10, 10-15, 15-20 and 20-50 after the merge and the break.
    EXPECT_EQ(4, entities["DIMENSION"]) << s;
    // Two characters of the split, the merged text, four characters along the line.
    EXPECT_EQ(2 + 1 + 4, entities["TEXT"]) << s;
    EXPECT_EQ(4, entities["INSERT"]) << s;
}

// The toolbar's image strip is part of the installation: one 16 by 16 cell for each of the 14 buttons.
TEST(ToolInCadhost, ToolbarImagesAreInstalled)
{
    const std::string bmp = Slurp((suite::InstallRoot() / "Sys" / "dhwz.bmp").string());
    ASSERT_GE(bmp.size(), 54u);
    auto le = [&bmp](size_t at) {
        return unsigned(std::uint8_t(bmp[at])) | unsigned(std::uint8_t(bmp[at + 1])) << 8 |
               unsigned(std::uint8_t(bmp[at + 2])) << 16 | unsigned(std::uint8_t(bmp[at + 3])) << 24;
    };
    EXPECT_EQ("BM", bmp.substr(0, 2));
    EXPECT_EQ(14u * 16, le(18));
    EXPECT_EQ(16u, le(22));
}

}  // namespace
