// parcel run by cadhost from the installation tree: the load refused without base, the empty commands
// under both of their names, a site of parcels through the drawing file, the division symbols, and the
// indicator chain from traced parcels to the workbook and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

// Runs the host once with the given modules and returns its output. The exit status goes to the
// reference and is replaced on every call, so a test can reuse one variable but must check it
// before the next run.
std::string Cadhost(const std::string& load, const std::string& args, int& status)
{
    const suite::CadhostResult run = suite::Cadhost().Load(load).Options(args).Run();
    status = run.status;
    return run.out;
}

// base is named ahead of parcel, which is refused when it is loaded alone, as the first test
// shows.
const char* const kLoad = "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,parceltest";

std::vector<std::string> Lines(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // prefix "PARCEL " also takes in "PARCEL CHECK OK" but not an echoed "PARCELLIST"; callers
    // that want the parcels alone have to sort out the rest.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

TEST(ParcelInCadhost, WithoutBaseTheLoadIsRefused)
{
    const std::filesystem::path dir = suite::TestDir();
    // The temporary stream is closed at the end of the statement, so the script is completely
    // written before the host reads it. The command in it does nothing even with parcel loaded, so
    // the expected status 3 comes from the load.
    std::ofstream(dir / "t.scr") << "DKXXCX\n";
    int status = -1;
    const std::string out = Cadhost("parcel", "--script " + (dir / "t.scr").string(), status);
    EXPECT_EQ(3, status) << out;
}

TEST(ParcelInCadhost, TheEmptyCommandsAnswerToBothNames)
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << "DKXXCX\n_DKXXCX\nDKMJCX\n_DKMJCX\nmsqh\n_msqh\n";
    int status = -1;
    const std::string out = Cadhost(kLoad, "--script " + (dir / "t.scr").string(), status);
    ASSERT_EQ(0, status) << out;
    // The prompts must follow one another directly: a message about an unknown command, or any
    // output of the commands themselves, would stand between them and break the match.
    EXPECT_NE(std::string::npos, out.find("命令: DKXXCX\n命令: _DKXXCX\n命令: DKMJCX")) << out;
}

TEST(ParcelInCadhost, ASiteOfParcelsBetweenRoadsKeepsItsGraphThroughTheFiles)
{
    const std::filesystem::path dir = suite::TestDir();
    const std::string site = (suite::SourceDir() / "samples" / "site.dxf").string();
    const std::string script = PARCEL_CADHOST_DIR "/parcels.scr";
    int status = -1;
    // One run produces the drawing, the DXF file and the picture, so the checks below all look at
    // the same state of the site.
    const std::string out = Cadhost(kLoad,
                                    "--open " + site + " --script " + script + " --save " + (dir / "p.dwg").string() +
                                        " --dxf " + (dir / "p.dxf").string() + " --png " + (dir / "p.png").string(),
                                    status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("共成功关联了2个地块")) << out;
    EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(out, "PARCEL CHECK")) << out;
    const std::vector<std::string> parcels = Lines(out, "PARCEL ");
    std::vector<std::string> listed;
    // The prefix also matched the check's own lines. They are left out here so that the count of
    // six and the fills are tested on parcels alone.
    for (const std::string& line : parcels)
        if (line.rfind("PARCEL CHECK", 0) != 0 && line.rfind("PARCEL PROBLEM", 0) != 0) listed.push_back(line);
    ASSERT_EQ(6u, listed.size()) << out;
    for (const char* use : {" R2 ", " B1 ", " G1 ", " A1 "}) EXPECT_NE(std::string::npos, out.find(use)) << use;
    for (const std::string& line : listed) EXPECT_NE(std::string::npos, line.find("fills=2")) << line;

    // The drawing file gives the same graph back.
    std::ofstream(dir / "r.scr") << "PARCELCHECK\nPARCELLIST\n";
    for (const char* file : {"p.dwg"}) {
        const std::string again =
            Cadhost(kLoad, "--open " + (dir / file).string() + " --script " + (dir / "r.scr").string(), status);
        ASSERT_EQ(0, status) << again;
        EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(again, "PARCEL CHECK")) << again;
        std::vector<std::string> relisted;
        // Problem lines are not filtered out this time, so one would make the comparison below
        // fail. Whole lines are compared in their order, which means that a changed value or a
        // changed sequence is noticed too.
        for (const std::string& line : Lines(again, "PARCEL "))
            if (line.rfind("PARCEL CHECK", 0) != 0) relisted.push_back(line);
        EXPECT_EQ(listed, relisted) << file;
    }

    // The DXF file is read by ezdxf, a library independent of the host, and must need neither
    // errors reported nor repairs made.
    const std::string audit =
        suite::Shell("/usr/bin/python3 " + (suite::SourceDir() / "tool" / "test" / "ezdxf_check.py").string() + " " +
                         (dir / "p.dxf").string(),
                     status);
    ASSERT_EQ(0, status) << audit;
    EXPECT_NE(std::string::npos, audit.find("AUDIT errors=0 fixes=0")) << audit;
    // A rough test that a picture was written; its content is not compared.
    EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 1000u);
    // To keep the picture, set the variable to a path that does not exist yet: copy_file without
    // options throws when the target is there.
    if (const char* keep = std::getenv("PARCEL_KEEP_PNG")) std::filesystem::copy_file(dir / "p.png", keep);
}

// K37_FGFH with the scale field set to the text, the first symbol inserted at the points given as script
// lines; the INSERT lines of the drawing written (name, layer, scales) and the run's output.
std::vector<std::string> DivisionSymbolsInserted(const std::string& scale, const std::string& points, std::string& out)
{
    const std::filesystem::path dir = suite::TestDir();
    // The points are typed after the click that starts the insertion, so they have to end with
    // <esc> before <dialog ok> can reach the dialog again. They are empty when the scale is
    // expected to be refused and no insertion starts.
    std::ofstream(dir / "t.scr") << "K37_FGFH\n<dialog expect 2841>\n<dialog set 218 " << scale
                                 << ">\n<dialog select 559 1>\n<dialog click 558>\n"
                                 << points << "<dialog ok>\n";
    int status = -1;
    out = Cadhost(kLoad, "--script " + (dir / "t.scr").string() + " --dxf " + (dir / "s.dxf").string(), status);
    // A fatal ASSERT needs a function returning void, so a failure here is recorded and the
    // function carries on to return its lines.
    EXPECT_EQ(0, status) << out;
    // The small script prints one line for each INSERT in model space, which lets the result be
    // checked from the written file instead of the host's own output.
    std::ofstream(dir / "inserts.py")
        << "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\nfor e in d.modelspace().query('INSERT'):\n"
           "    print('INSERT', e.dxf.name, e.dxf.layer, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale)\n";
    const std::string inserts =
        suite::Shell("/usr/bin/python3 " + (dir / "inserts.py").string() + " " + (dir / "s.dxf").string(), status);
    EXPECT_EQ(0, status) << inserts;
    return Lines(inserts, "INSERT ");
}

TEST(ParcelInCadhost, DivisionSymbolsWithPicturesAreListedAndInsertedAgainAndAgain)
{
    std::string out;
    const std::vector<std::string> lines = DivisionSymbolsInserted("2.0", "10,10\n30,10\n50,10\n<esc>\n", out);
    ASSERT_EQ(3u, lines.size()) << out;
    // Three points before <esc> give three inserts from a single click. The scale entered applies
    // to x and y, while z stays 1.
    for (const std::string& line : lines) EXPECT_EQ("INSERT 分割方向 分规符号 2.0 2.0 1", line) << out;
}

TEST(ParcelInCadhost, ADivisionSymbolScaleThatIsNoFiniteNumberIsRefused)
{
    std::string out;
    // The largest double is about 1.8e308, so 1e400 is well-formed as text but has no finite
    // value. Nothing may be inserted, and the message has to quote the text as it was typed.
    EXPECT_TRUE(DivisionSymbolsInserted("1e400", "", out).empty()) << out;
    EXPECT_NE(std::string::npos, out.find("比例不是有效的数值: 1e400")) << out;
}

// The script with @DIR@ replaced by the test's folder.
std::filesystem::path Script(const std::string& name, const std::filesystem::path& dir)
{
    std::ifstream in(PARCEL_CADHOST_DIR "/" + name);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search restarts at the beginning after each replacement, so the folder's path must not
    // contain "@DIR@" itself or the loop would not end. The 5 is the length of the marker.
    for (size_t at; (at = script.find("@DIR@")) != std::string::npos;) script.replace(at, 5, dir.string());
    const std::filesystem::path path = dir / name;
    std::ofstream(path) << script;
    return path;
}

std::string Outside(const std::string& what, const std::filesystem::path& file, int& status,
                    const std::string& more = "")
{
    // The first argument selects what the helper script does with the file. The parts are joined
    // by spaces without quotes, so more can carry several arguments: "6 3 G1" arrives as three.
    return suite::Shell(
        "/usr/bin/python3 " PARCEL_CADHOST_DIR "/indicators.py " + what + " " + file.string() + " " + more, status);
}

TEST(ParcelInCadhost, PointParcelsBetweenRoadsAreBoundedByTheirEdgesAndCornerArcs)
{
    // Roads of the default section (5 to each side, sidewalk corners of radius 4) on centre lines
    // x = 100, 250 and y = 200, 300: the block is 140 x 90 less its four rounded corners.
    const std::filesystem::path dir = suite::TestDir();
    // Four lines become the road axes, picked at points on them outside the block. The point
    // 175,250 given to pointslt is the middle of the block, which runs from x 105 to 245 and from
    // y 205 to 295.
    std::ofstream(dir / "t.scr") << "LINE\n100,150\n100,350\n\nLINE\n250,150\n250,350\n\nLINE\n50,200\n300,200\n\n"
                                    "LINE\n50,300\n300,300\n\nK37_DLSC\n<dialog ok>\n<pick 100,160>\n<pick 250,160>\n"
                                    "<pick 60,200>\n<pick 60,300>\n\npointslt\nALL\n\n175,250\n\nPARCELLIST\n";
    int status = -1;
    const std::string out =
        Cadhost(kLoad, "--script " + (dir / "t.scr").string() + " --dxf " + (dir / "t.dxf").string(), status);
    ASSERT_EQ(0, status) << out;
    const std::vector<std::string> parcels = Lines(out, "PARCEL ");
    ASSERT_EQ(1u, parcels.size()) << out;
    // The block's area is 12586.265, or 1.2586 hectares, which is shown with two decimals as 1.26.
    EXPECT_NE(std::string::npos, parcels[0].find(" 1.26 ")) << parcels[0];
    const std::string outlines = Outside("outlines", dir / "t.dxf", status);
    ASSERT_EQ(0, status) << outlines;
    // The area is 140 x 90 = 12600 less four corners of 16 - 4π, about 3.434 each, giving
    // 12586.265. The third number of a vertex is the bulge, the tangent of a quarter of the arc's
    // angle: tan(22.5°) = 0.414 for a right-angled corner, and 0 for a straight edge.
    EXPECT_EQ(std::vector<std::string>{"OUTLINE 12586.265 245,291,0.414 241,295,0 109,295,0.414 105,291,0 "
                                       "105,209,0.414 109,205,0 241,205,0.414 245,209,0"},
              Lines(outlines, "OUTLINE "))
        << outlines;
}

// A drawing with one drawn parcel saved as the file, then reopened to run the script; the second run's output.
std::string RunOnASavedParcel(const std::filesystem::path& drawing, const std::string& script)
{
    // Both scripts are written beside the drawing, so its path has to lie in the test's folder.
    const std::filesystem::path dir = drawing.parent_path();
    // Draws a square of 100 by 100, closed with C, and gives a point inside it. The drawing is
    // then opened by a second run, which knows the parcel only from the file.
    std::ofstream(dir / "a.scr") << "draw\n0,0\n100,0\n100,100\n0,100\nC\n50,50\n";
    int status = -1;
    const std::string made =
        Cadhost(kLoad, "--script " + (dir / "a.scr").string() + " --save " + drawing.string(), status);
    EXPECT_EQ(0, status) << made;
    std::ofstream(dir / "b.scr") << script;
    const std::string out =
        Cadhost(kLoad, "--open " + drawing.string() + " --script " + (dir / "b.scr").string(), status);
    EXPECT_EQ(0, status) << out;
    return out;
}

TEST(ParcelInCadhost, ASavedDrawingWithoutALinkedWorkbookExportsBesideItself)
{
    const std::filesystem::path dir = suite::TestDir();
    // The blank line answers the command's prompt with Enter. With no workbook linked, the name
    // comes from the drawing: site.dwg gives site.xls in the same folder.
    const std::string out = RunOnASavedParcel(dir / "site.dwg", "K37_ZBDC\n\n<workbooks save>\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "site.xls")) << out;
}

TEST(ParcelInCadhost, ADamagedWorkbookIsNamedOnceOnALineOfItsOwn)
{
    const std::filesystem::path dir = suite::TestDir();
    // The workbook shares the drawing's base name, so the command finds it beside bad.dwg without
    // a link. Its content is no workbook, which makes the read fail.
    std::ofstream(dir / "bad.xls") << "garbage!";
    const std::string out = RunOnASavedParcel(dir / "bad.dwg", "K37_ZBDL\n");
    const std::string named = (dir / "bad.xls").string() + ": ";
    const size_t at = out.find(named);
    ASSERT_NE(std::string::npos, at) << out;
    // Searching on from one character past the first hit finds a second message if there is one.
    EXPECT_EQ(std::string::npos, out.find(named, at + 1)) << out;
    // The path must come straight after the line break that ends the echoed command, which shows
    // that the message starts its own line.
    EXPECT_NE(std::string::npos, out.find("命令: K37_ZBDL\n" + named)) << out;
}

TEST(ParcelInCadhost, DoubleClicksReachTheirOwnEditorsWithStreetnetAndToolLoaded)
{
    const std::filesystem::path dir = suite::TestDir();
    int status = -1;
    const std::string out = Cadhost(
        kLoad, "--script " + Script("doubleclicks.scr", dir).string() + " --dxf " + (dir / "d.dxf").string(), status);
    ASSERT_EQ(0, status) << out;
    // Either phrase fails the test, even though the run itself ended with status 0.
    for (const char* wrong : {"no answer waiting", "opened while the script answers"})
        EXPECT_EQ(std::string::npos, out.find(wrong)) << out;
    EXPECT_NE(std::string::npos, out.find("输入新标注值[回车-复原值]")) << out;
    EXPECT_NE(std::string::npos, out.find("命令: K37_OBJEDIT\n选择要编辑的物体")) << "nothing handed over by the line";
    EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(out, "PARCEL CHECK")) << out;
    const std::string drawing = Outside("dxf", dir / "d.dxf", status);
    ASSERT_EQ(0, status) << drawing;
    // In a dimension's text, <> stands for the measured value, so the edited dimension must end up
    // showing its own measurement and not a typed one.
    EXPECT_EQ(std::vector<std::string>{"DIMENSION L=<>"}, Lines(drawing, "DIMENSION ")) << drawing;
}

TEST(ParcelInCadhost, TheIndicatorChainFromTracedParcelsToTheWorkbookAndBack)
{
    const std::filesystem::path dir = suite::TestDir();
    // The site copied beside the test's files: the saved drawing's workbook is written beside it.
    std::filesystem::copy_file(suite::SourceDir() / "samples" / "site.dxf", dir / "site.dxf");
    const std::string site = (dir / "site.dxf").string();
    int status = -1;
    const std::string out = Cadhost(kLoad,
                                    "--open " + site + " --script " + Script("indicators.scr", dir).string() +
                                        " --save " + (dir / "p.dwg").string() + " --dxf " + (dir / "p.dxf").string() +
                                        " --png " + (dir / "p.png").string(),
                                    status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(out, "PARCEL CHECK")) << out;

    // Codes along the line: north-west, south-west, south-east, north-east; areas updated in hectares.
    const std::string drawing = Outside("dxf", dir / "p.dxf", status);
    ASSERT_EQ(0, status) << drawing;
    std::vector<std::string> labels, rowsOfTable;
    // Label lines ending in " zbtjb" are the rows of the statistics table, the others are the
    // parcels' labels. The size test comes first because size() - 6 is unsigned and would wrap on
    // a shorter line.
    for (const std::string& line : Lines(drawing, "LABEL "))
        (line.size() > 6 && line.compare(line.size() - 6, 6, " zbtjb") == 0 ? rowsOfTable : labels).push_back(line);
    ASSERT_EQ(4u, labels.size()) << drawing << out;
    EXPECT_EQ(4u, rowsOfTable.size()) << drawing;
    const char* const uses[] = {"A-01 R2 ", "A-02 R2 ", "A-03 G1 ", "A-04 B1 "};
    // Index i stands for the same parcel in both lists, so the order of the printed lines matters.
    // find() returning 0 means that the line starts with the text.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(0u, labels[i].find(std::string("LABEL ") + uses[i])) << labels[i];
        EXPECT_EQ(0u, rowsOfTable[i].find(std::string("LABEL ") + uses[i])) << "the statistics row has the new code";
    }
    for (const char* block : {"BLOCK zbtjbbt 1", "BLOCK zbtjb 4"})
        EXPECT_NE(std::string::npos, drawing.find(block)) << block << "\n" << drawing;
    EXPECT_EQ(std::string::npos, drawing.find("BLOCK 用地平衡表")) << "the balance table is exploded";
    EXPECT_NE(std::string::npos, drawing.find("TEXT 100.00\n")) << drawing;

    // The saved workbook: the title, the header and one row per label by handle, in code order.
    const std::string book = Outside("xls", dir / "site.xls", status);
    ASSERT_EQ(0, status) << book;
    const std::vector<std::string> rows = Lines(book, "ROW ");
    // Title, header and four labels make six rows, and the indexes used below depend on that many
    // being there.
    ASSERT_GE(rows.size(), 6u) << book;
    EXPECT_EQ(0u, rows[1].find("ROW 2 句柄|地块编码|用地性质|")) << rows[1];
    for (size_t i = 0; i < 4; ++i) {
        std::istringstream fields(labels[i]);
        std::string word, handle;
        // Reads at most six words and keeps the last one, which is the handle. The workbook's rows
        // count from 1 and the vector from 0, so label i = 0 is rows[2], printed as "ROW 3
        // <handle>|A-01".
        for (int k = 0; k < 6 && fields >> word; ++k) handle = word;  // LABEL code use area ratio handle
        EXPECT_EQ(0u, rows[2 + i].find("ROW " + std::to_string(3 + i) + " " + handle + "|A-0" + std::to_string(i + 1)))
            << rows[2 + i];
    }

    // The drawing file gives the same parcels back; a land use changed in the workbook comes in with its fill.
    const std::string edited = Outside("set", dir / "site.xls", status, "6 3 G1");  // A-04's land use
    ASSERT_EQ(0, status) << edited;
    const std::string again =
        Cadhost(kLoad,
                "--open " + (dir / "p.dwg").string() + " --script " + Script("indicators-back.scr", dir).string() +
                    " --dxf " + (dir / "q.dxf").string(),
                status);
    ASSERT_EQ(0, status) << again;
    EXPECT_EQ(std::vector<std::string>{"PARCEL CHECK OK"}, Lines(again, "PARCEL CHECK")) << again;
    // Lines are paired by position, which needs equal counts. Exactly one may differ, and it must
    // show B1 before and G1 after, so an import that also altered another parcel would fail.
    const std::vector<std::string> before = Lines(out, "PARCEL "), after = Lines(again, "PARCEL ");
    ASSERT_EQ(before.size(), after.size()) << again;
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            ++changed;
            EXPECT_NE(std::string::npos, before[i].find(" B1 ")) << before[i];
            EXPECT_NE(std::string::npos, after[i].find(" G1 ")) << after[i];
        }
    EXPECT_EQ(1, changed) << again;

    // Strict reads; the reopened drawing's plot-style dictionary is the host drawing file's, so only its errors count.
    for (const char* file : {"p.dxf", "q.dxf"}) {
        const std::string audit =
            suite::Shell("/usr/bin/python3 " + (suite::SourceDir() / "tool" / "test" / "ezdxf_check.py").string() +
                             " " + (dir / file).string(),
                         status);
        ASSERT_EQ(0, status) << audit;
        // The std::string makes this a comparison of text; comparing file with a literal directly
        // would compare two addresses.
        EXPECT_NE(std::string::npos,
                  audit.find(file == std::string("p.dxf") ? "AUDIT errors=0 fixes=0" : "AUDIT errors=0"))
            << file << "\n"
            << audit;
    }
    EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 1000u);
}

}  // namespace
