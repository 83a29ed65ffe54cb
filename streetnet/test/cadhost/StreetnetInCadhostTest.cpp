// streetnet loaded by cadhost after base, with a test plug-in that builds roads and a bay through its exports;
// the host's commands edit them, and the drawing goes out as the host's file, DXF and PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/CadhostRunner.h"
#include "testsupport/DrawingImage.h"
#include "testsupport/DxfEntities.h"
#include "testsupport/SuiteTest.h"

namespace {

using Outcome = suite::CadhostResult;

Outcome RunCadhost(const std::string& args, const std::filesystem::path& root = suite::InstallRoot())
{
    return suite::Cadhost().Root(root).Options(args).Run();
}

// The lines the test plug-in's listing printed, in order.
std::vector<std::string> Listing(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ROAD ", 0) == 0 || line.rfind("BAY ", 0) == 0) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

const std::string kLoad = "--load base,tinforge,optbook,symbolchooser,streetnet,roadtest";

// The drawing with its first road record raised to version 3: the version item (kind UInt16, value 2) is
// followed by the left red-line cache's owner (a soft pointer); the image's checksum is made anew.
std::string WithNewerRoad(const std::string& file, size_t& at)
{
    std::string image = suite::PlainDrawingImage(file);
    at = image.find(std::string("\x06\x02\x00\x18", 4), 24);
    if (at == std::string::npos) return {};
    image[at + 1] = 3;
    return suite::WithImageCrc(image);
}

}  // namespace

TEST(StreetnetInCadhost, RefusesToLoadBeforeBase)
{
    Outcome r = RunCadhost("--load streetnet");
    EXPECT_EQ(r.status, 3) << "a plug-in that did not load: " << r.out;
    EXPECT_EQ(r.out.find("不能得到当前的路径"), std::string::npos) << "refused without a message of its own: " << r.out;
    Outcome ok = RunCadhost("--load base,streetnet");
    EXPECT_EQ(ok.status, 0) << ok.out;
}

TEST(StreetnetInCadhost, RoadsAndBaySurviveEditingAndTheDrawingFile)
{
    const auto dir = suite::TestDir();
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "roads.scr").string();
    const std::string dwg = (dir / "roads.dwg").string(), dxf = (dir / "roads.dxf").string(),
                      png = (dir / "roads.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + script + " --save " + dwg + " --dxf " + dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> before = Listing(made.out);
    ASSERT_EQ(before.size(), 5u) << made.out;
    EXPECT_TRUE(Has(before, "board=0 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,-20 100,-20")) << made.out;
    // The extension is recorded during EXTEND and cleared when the command ends.
    EXPECT_TRUE(Has(before, "board=1 lane=6 margin=1 radius=15 ext=0/0 bays=1 path= -20,50 100,50")) << made.out;
    EXPECT_TRUE(Has(before, "board=2 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,100 120,100")) << made.out;
    EXPECT_TRUE(Has(before, "board=3 lane=12 margin=1 radius=30 ext=0/0 bays=0 path= 0,150 200,150 100,250"))
        << made.out;
    EXPECT_TRUE(Has(before, "left=1 at=50,57 w=3")) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " +
                                  (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    std::vector<std::string> after = Listing(reopened.out);
    EXPECT_EQ(after, before);

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " +
                            (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_roads.py").string() + " '" + dxf +
                            "' > '" + check + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(check).rdbuf();
    std::stringstream text;
    text << std::ifstream(check).rdbuf();
    const std::string s = text.str();
    EXPECT_NE(s.find("AUDIT errors=0"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_ROAD Zph_Road VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_CARGANG VOVOCarGang VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("ENTITY VX_ROAD"), std::string::npos) << s;
    EXPECT_NE(s.find("ENTITY VX_CARGANG"), std::string::npos) << s;

    // A record of a newer version stays a proxy and goes back into the file unchanged.
    size_t at = 0;
    const std::string newer = WithNewerRoad(suite::ReadDxf(dwg), at);
    ASSERT_FALSE(newer.empty());
    const std::string newerPath = (dir / "newer.dwg").string(), againPath = (dir / "again.dwg").string();
    std::ofstream(newerPath, std::ios::binary) << newer;
    Outcome proxied = RunCadhost(kLoad + " --open " + newerPath + " --script " +
                                 (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "list.scr").string() +
                                 " --save " + againPath);
    ASSERT_EQ(proxied.status, 0) << proxied.out;
    after = Listing(proxied.out);
    EXPECT_EQ(after.size(), before.size() - 1) << proxied.out;
    const std::string record = newer.substr(at, 300);
    EXPECT_NE(suite::PlainDrawingImage(suite::ReadDxf(againPath)).find(record), std::string::npos)
        << "the proxy's data is written back as read";

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

namespace {

// The listed roads by their path: handle and the four links (start-left, start-right, end-left, end-right).
struct Listed {
    std::string handle;
    std::vector<std::string> links;
};

std::map<std::string, Listed> RoadsByPath(const std::vector<std::string>& lines)
{
    std::map<std::string, Listed> roads;
    for (const std::string& line : lines) {
        if (line.rfind("ROAD ", 0) != 0) continue;
        const size_t path = line.find(" path= "), links = line.find(" links=");
        if (path == std::string::npos || links == std::string::npos) continue;
        Listed r;
        r.handle = line.substr(5, line.find(' ', 5) - 5);
        std::istringstream in(line.substr(links + 7));
        for (std::string one; std::getline(in, one, ',');) r.links.push_back(one);
        roads[line.substr(path + 7, links - path - 7)] = r;
    }
    return roads;
}

// ezdxf's strict reading of the DXF (audit, classes, entities, edge types) into the report; false when it fails.
bool EzdxfReport(const std::string& dxf, const std::string& out, std::string& report)
{
    const std::string cmd = "/usr/bin/python3 " +
                            (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_roads.py").string() + " '" + dxf +
                            "' > '" + out + "' 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    report = suite::ReadDxf(out);
    return ok;
}

std::vector<std::string> LinesStarting(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(StreetnetInCadhost, LinkedNetworkDrawsCornersJointsAndTheSameAfterReopening)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "network.dwg").string(), png = (dir / "network.png").string(),
                      dxf = (dir / "exploded.dxf").string();
    Outcome made =
        RunCadhost(kLoad + " --script " + (commands / "network.scr").string() + " --save " + dwg + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    std::map<std::string, Listed> roads = RoadsByPath(Listing(made.out));
    ASSERT_EQ(roads.size(), 8u) << made.out;
    const std::string w = "-150,0 0,0", e = "0,0 150,0", s = "0,-150 0,0", n = "0,0 0,150", ne = "150,0 290,60",
                      t1 = "290,60 290,200", t2 = "290,-80 290,60", f = "-150,-300 -50,-300";
    auto h = [&](const std::string& path) { return roads[path].handle; };
    // Around the cross counter-clockwise: east, north, west, south; each left corner links the next road.
    const struct {
        std::string road;
        std::vector<std::string> links;
    } expected[] = {
        {w, {"-", "-", h(s), h(n)}},    {e, {h(n), h(s), h(ne), h(ne)}},  {n, {h(w), h(e), "-", "-"}},
        {s, {"-", "-", h(e), h(w)}},    {ne, {h(e), h(e), h(t2), h(t1)}}, {t1, {h(ne), h(t2), "-", "-"}},
        {t2, {"-", "-", h(t1), h(ne)}}, {f, {"-", "-", "-", "-"}},
    };
    for (const auto& c : expected) EXPECT_EQ(roads[c.road].links, c.links) << c.road << "\n" << made.out;

    // Fillets at the corners, the joint's concentric arcs, the bay's gap, the opening and the fills.
    const std::vector<std::string> pieces = LinesStarting(made.out, "PIECES ");
    auto piecesOf = [&](const std::string& path) {
        for (const std::string& line : pieces)
            if (line.rfind("PIECES " + h(path) + " ", 0) == 0) return line;
        return std::string();
    };
    EXPECT_NE(piecesOf(w).find(" 34:1"), std::string::npos) << piecesOf(w);  // left kerb's end arc at the cross
    EXPECT_NE(piecesOf(w).find(" 56:1"), std::string::npos) << piecesOf(w);
    EXPECT_NE(piecesOf(w).find(" 3:2"), std::string::npos) << piecesOf(w);   // the bay cuts the left kerb in two
    EXPECT_NE(piecesOf(e).find(" 45:1"), std::string::npos) << piecesOf(e);  // the joint's centre-line arc
    // The belt: two lines with their caps, cut in two by the opening (the joint road on without one: 5 pieces).
    EXPECT_NE(piecesOf(e).find(" 8:8"), std::string::npos) << piecesOf(e);
    EXPECT_NE(piecesOf(ne).find(" 8:5"), std::string::npos) << piecesOf(ne);
    EXPECT_NE(piecesOf(n).find(" 9:1"), std::string::npos) << piecesOf(n);
    EXPECT_NE(piecesOf(n).find(" 10:2"), std::string::npos) << piecesOf(n);
    EXPECT_NE(made.out.find("AREA road=1800.000 carriageway=1400.000"), std::string::npos) << made.out;

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    // Reopened, the network has the same links and draws the same pieces; exploded, the pieces keep their types.
    Outcome again =
        RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "explode.scr").string() + " --dxf " + dxf);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(Listing(again.out), Listing(made.out));
    EXPECT_EQ(LinesStarting(again.out, "PIECES "), pieces);
    std::string report;
    ASSERT_TRUE(EzdxfReport(dxf, (dir / "exploded.txt").string(), report)) << report;
    EXPECT_NE(report.find("AUDIT errors=0"), std::string::npos) << report;
    EXPECT_EQ(report.find("ENTITY VX_ROAD"), std::string::npos) << report;
    for (const char* edge : {"EDGE LWPOLYLINE 3", "EDGE LWPOLYLINE 34", "EDGE LWPOLYLINE 45", "EDGE LWPOLYLINE 8",
                             "EDGE HATCH 9", "EDGE HATCH 10"})
        EXPECT_NE(report.find(edge), std::string::npos) << edge << "\n" << report;
}

TEST(StreetnetInCadhost, HostEditsKeepTheNetworkConsistent)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "edits.dwg").string(), dxf = (dir / "edits.dxf").string(),
                      png = (dir / "edits.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + (commands / "edits.scr").string() + " --save " + dwg + " --dxf " +
                              dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    // No edit left a road drawn while a neighbour did not answer its link.
    EXPECT_EQ(made.out.find("在倒圆角时出现异常情况"), std::string::npos) << made.out;
    // The oracle after linking and after each of MOVE, EXTEND, BREAK, TRIM, ERASE and GRIP_STRETCH, with the
    // roads the splits made.
    const std::vector<std::string> checks = LinesStarting(made.out, "NETWORK ");
    const std::vector<std::string> expected = {"NETWORK OK roads=29", "NETWORK OK roads=30", "NETWORK OK roads=32",
                                               "NETWORK OK roads=33", "NETWORK OK roads=33", "NETWORK OK roads=32",
                                               "NETWORK OK roads=33"};
    EXPECT_EQ(checks, expected) << made.out;
    // Trees on both sides of two 200-long roads, continued along half of each corner arc.
    EXPECT_EQ(LinesStarting(made.out, "TREES "), (std::vector<std::string>{"TREES 48", "TREES 95"})) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "check.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_EQ(LinesStarting(reopened.out, "NETWORK "), std::vector<std::string>{"NETWORK OK roads=33"});
    EXPECT_EQ(Listing(reopened.out), Listing(made.out));

    std::string report;
    ASSERT_TRUE(EzdxfReport(dxf, (dir / "edits.txt").string(), report)) << report;
    EXPECT_NE(report.find("AUDIT errors=0"), std::string::npos) << report;
    EXPECT_NE(report.find("ENTITY INSERT"), std::string::npos) << report;
    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Centre lines of a three by three street grid become a linked network: each street is cut at the two
// streets it crosses, the duplicate goes, nine four-way nodes and twelve free ends; the network survives the
// drawing file.
TEST(StreetnetInCadhost, CentreLinesBecomeALinkedGridOfRoads)
{
    const auto dir = suite::TestDir();
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "generate.scr").string();
    const std::string dwg = (dir / "grid.dwg").string(), png = (dir / "grid.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + script + " --save " + dwg + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_NE(made.out.find("共消除了1根重线"), std::string::npos) << made.out;
    // The roads drawn while the breaking and linking rewrite their neighbours do not complain.
    EXPECT_EQ(made.out.find("在倒圆角时出现异常情况"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("NETWORK OK roads=24"), std::string::npos) << made.out;
    const std::vector<std::string> roads = Listing(made.out);
    ASSERT_EQ(roads.size(), 24u) << made.out;
    int bothEndsLinked = 0, oneEndFree = 0;
    for (const std::string& line : roads) {
        const std::string links = line.substr(line.find("links=") + 6);
        const size_t free = size_t(std::count(links.begin(), links.end(), '-'));
        EXPECT_NE(line.find("board=0 lane=3 margin=0"), std::string::npos) << line;
        if (free == 0) ++bothEndsLinked;
        if (free == 2) ++oneEndFree;
    }
    // 12 pieces between crossings; 12 outer pieces, each with a free end.
    EXPECT_EQ(bothEndsLinked, 12) << made.out;
    EXPECT_EQ(oneEndFree, 12) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " +
                                  (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "check.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_NE(reopened.out.find("NETWORK OK roads=24"), std::string::npos) << reopened.out;
    EXPECT_EQ(Listing(reopened.out), roads);
}

// The same grid measured and exploded: six 260-long strips 10 wide less the nine crossing squares, plus at each
// of the 36 corners the fillet of the sidewalk edges (radius 6 - 2 = 4): 14700 + 36 * 16 * (1 - pi / 4). In the
// DXF every straight kerb line and sidewalk edge ends on a corner arc or at one of the twelve free ends.
TEST(StreetnetInCadhost, GeneratedGridMeasuresAndExplodesWithEveryCornerTrimmed)
{
    const auto dir = suite::TestDir();
    // K37_DLZK explodes every road first; the host's EXPLODE erases each road before it explodes the next.
    for (const std::string name : {"areas", "grid-explode"}) {
        SCOPED_TRACE(name);
        const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / (name + ".scr")).string();
        const std::string dxf = (dir / (name + ".dxf")).string();
        Outcome made = RunCadhost(kLoad + " --script " + script + " --dxf " + dxf);
        ASSERT_EQ(made.status, 0) << made.out;
        EXPECT_EQ(made.out.find("在倒圆角时出现异常情况"), std::string::npos) << made.out;
        if (name == "areas") {
            EXPECT_NE(made.out.find("道路总长度为1560.000m,总面积为14823.611m^2"), std::string::npos) << made.out;
        }
        const std::string out = (dir / (name + ".txt")).string();
        const std::string cmd = "/usr/bin/python3 " +
                                (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_corners.py").string() + " '" + dxf +
                                "' 5 -30,0 -30,100 -30,200 230,0 230,100 230,200 0,-30 100,-30 200,-30 0,230 "
                                "100,230 200,230 > '" +
                                out + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << suite::ReadDxf(out);
        EXPECT_NE(suite::ReadDxf(out).find("SIDELINES 96 loose=0"), std::string::npos) << suite::ReadDxf(out);
    }
}

// ERASE of a linked road, K37_DLHB of three linked pieces picked middle first and K37_DLSC of a polyline with a
// piece under the node tolerance (each of its ends linked at its own node only) leave a sound network and never
// a road drawn against a neighbour that does not answer (also when the erased roads become proxies at unload).
TEST(StreetnetInCadhost, EditsOfSeveralRoadsLinksDrawOnlyConsistentNetworks)
{
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "relink.scr").string();
    Outcome made = RunCadhost(kLoad + " --script " + script);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(made.out.find("在倒圆角时出现异常情况"), std::string::npos) << made.out;
    EXPECT_EQ(LinesStarting(made.out, "NETWORK "),
              (std::vector<std::string>{"NETWORK OK roads=23", "NETWORK OK roads=24", "NETWORK OK roads=29"}));
    EXPECT_TRUE(Has(Listing(made.out), "path= 0,1000 300,1000 links=-,-,-,-")) << made.out;
}

// The dialogs write the radius workbook and the template list, so this run has a root of its own: the installed
// files copied, the plug-ins linked.
TEST(StreetnetInCadhost, ADozenCentreLinesThroughTheRadiusTableAndARecalledTemplate)
{
    namespace fs = std::filesystem;
    const fs::path dir = suite::TestDir(), root = dir / "root";
    fs::remove_all(root);
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(suite::InstallRoot())) {
        if (entry.path().filename() == "bin")
            fs::create_directory_symlink(entry.path(), root / "bin");
        else
            fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
    }
    const std::string script = (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "dialogs.scr").string();
    const std::string dwg = (dir / "dialogs.dwg").string(), png = (dir / "dialogs.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + script + " --save " + dwg + " --png " + png, root);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_NE(made.out.find("共消除了1根重线"), std::string::npos) << made.out;
    EXPECT_EQ(made.out.find("在倒圆角时出现异常情况"), std::string::npos) << made.out;
    // The grid's 2k(k+1) = 40 roads, the curved street, the crossing split into four, the merged pair.
    EXPECT_NE(made.out.find("NETWORK OK roads=46"), std::string::npos) << made.out;
    const std::vector<std::string> roads = Listing(made.out);
    ASSERT_EQ(roads.size(), 46u) << made.out;
    int recalled = 0;
    for (const std::string& line : roads) recalled += line.find("board=0 lane=4 margin=0") != std::string::npos;
    EXPECT_EQ(recalled, 41) << made.out;
    EXPECT_TRUE(Has(roads, "path= 700,200 900,200") || Has(roads, "path= 900,200 700,200")) << made.out;
    const std::string boards = suite::ReadDxf((root / "Sys" / "Customer" / "道路" / "RoadBoard.xml").string());
    EXPECT_NE(boards.find("12.0=2.0+8+2.0(0.0+0.0)"), std::string::npos) << boards;
    EXPECT_NE(suite::ReadDxf((root / "Sys" / "Customer" / "道路" / "RoadConfig.xls").string()),
              suite::ReadDxf((suite::InstallRoot() / "Sys" / "Customer" / "道路" / "RoadConfig.xls").string()));
    EXPECT_GT(fs::file_size(png), 0u);

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " +
                                      (std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / "check.scr").string(),
                                  root);
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_NE(reopened.out.find("NETWORK OK roads=46"), std::string::npos) << reopened.out;
    EXPECT_EQ(Listing(reopened.out), roads);
}

namespace {

// The lines the test plug-in's label listing printed, in order.
std::vector<std::string> Labels(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("NAME ", 0) == 0 || line.rfind("COORD ", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

// Road names over two roads (no road id) and along one road that is then stretched (its name follows), a
// junction label with the colon set through the settings dialog and one dragged label with the colon kept;
// the drawing reopens with the same labels and its DXF reads strictly.
TEST(StreetnetInCadhost, RoadNamesAndCoordinateLabelsFollowAndSurvive)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "labels.dwg").string(), dxf = (dir / "labels.dxf").string(),
                      png = (dir / "labels.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + (commands / "labels.scr").string() + " --save " + dwg + " --dxf " +
                              dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> labels = Labels(made.out);
    const std::vector<std::string> expected = {
        "NAME 中山路 road=0 chars=3 path= 180,0 100,0 20,0",      "NAME 北京路 road=1 chars=3 path= 100,10 100,90",
        "NAME 中山路 road=0 chars=3 path= 180,0 100,0 20,0",      "NAME 北京路 road=1 chars=3 path= 104,8 136,72",
        "COORD X:0.00 Y:100.00 at=100,0 text=122.5,22.5 angle=0", "COORD X:0.00 Y:200.00 at=200,0 text=220,30 angle=0",
    };
    EXPECT_EQ(labels, expected) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "labels-list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_EQ(Labels(reopened.out), std::vector<std::string>(expected.begin() + 2, expected.end()));

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " +
                            (std::filesystem::path(STREETNET_CADHOST_DIR) / "ezdxf_roads.py").string() + " '" + dxf +
                            "' > '" + check + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(check).rdbuf();
    const std::string s = suite::ReadDxf(check);
    EXPECT_NE(s.find("AUDIT errors=0"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_ROADNAME VORoadName VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("CLASS VX_COORD VOZph_Coord VOMyElevDim"), std::string::npos) << s;
    EXPECT_NE(s.find("ENTITY VX_ROADNAME"), std::string::npos) << s;

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

namespace {

std::vector<std::string> LinesStarting(const std::string& out, std::initializer_list<const char*> heads)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        for (const char* head : heads)
            if (line.rfind(head, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

// Bus bays on the side of the pick (flipped once and back), trees from the library along a road, a named
// section symbol and one on every road, a section line with its break mark; the drawing reopens the same.
TEST(StreetnetInCadhost, RoadToolsPlaceBaysTreesAndSectionMarks)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "tools.dwg").string(), png = (dir / "tools.png").string();
    Outcome made =
        RunCadhost(kLoad + " --script " + (commands / "tools.scr").string() + " --save " + dwg + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> bays = LinesStarting(made.out, {"BAY "});
    ASSERT_EQ(bays.size(), 6u) << made.out;
    // The bays name the road by its handle.
    const std::vector<std::string> roads = LinesStarting(made.out, {"ROAD "});
    ASSERT_FALSE(roads.empty()) << made.out;
    const std::string road = roads.front().substr(5, roads.front().find(' ', 5) - 5);
    EXPECT_NE(roads.front().find(" board=0 lane=3 margin=0 radius=15 ext=0/0 bays=2"), std::string::npos)
        << roads.front();
    for (int i : {0, 1, 4, 5}) EXPECT_NE(bays[i].find("road=" + road + " left=1"), std::string::npos) << bays[i];
    for (int i : {2, 3}) EXPECT_NE(bays[i].find("road=" + road + " left=0"), std::string::npos) << bays[i];

    const std::vector<std::string> marks = LinesStarting(made.out, {"SYMBOL ", "SECTIONLINE ", "COUNT "});
    const std::vector<std::string> expected = {
        "SYMBOL B flag=1 height=4.5 rotation=360",
        "SYMBOL B flag=0 height=4.5 rotation=360",
        "SYMBOL A flag=1 height=4.5 rotation=270",
        "SYMBOL A flag=0 height=4.5 rotation=270",
        "SYMBOL A flag=1 height=4.5 rotation=270",
        "SYMBOL A flag=0 height=4.5 rotation=270",
        "SYMBOL A flag=1 height=4.5 rotation=360",
        "SYMBOL A flag=0 height=4.5 rotation=360",
        "SYMBOL A flag=1 height=4.5 rotation=360",
        "SYMBOL A flag=0 height=4.5 rotation=360",
        "SECTIONLINE 0,300 47.375,300 50,304.2 50,295.8 52.625,300 100,300",
        "COUNT INSERT 20",
        "COUNT LWPOLYLINE 11",
        "COUNT TEXT 10",
        "COUNT VX_CARGANG 2",
        "COUNT VX_ROAD 4",
    };
    EXPECT_EQ(marks, expected) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "tools-list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_EQ(LinesStarting(reopened.out, {"SYMBOL ", "SECTIONLINE ", "COUNT "}), expected);
    EXPECT_EQ(LinesStarting(reopened.out, {"BAY "}), std::vector<std::string>(bays.end() - 2, bays.end()));

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

namespace {

// The installation with the drawings the named files under Sys/Customer left out (bin and the rest linked).
std::filesystem::path RootWithout(const std::filesystem::path& dir, std::initializer_list<const char*> missing)
{
    namespace fs = std::filesystem;
    const fs::path root = dir / "root";
    fs::remove_all(root);
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(suite::InstallRoot()))
        if (entry.path().filename() != "Sys")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    suite::CopyInstalledSys(root / "Sys");
    for (const char* file : missing) fs::remove(root / "Sys" / "Customer" / fs::u8path(file));
    return root;
}

Outcome RunCadhostIn(const std::filesystem::path& root, const std::string& script)
{
    return suite::Cadhost().Root(root).ScriptFile(std::filesystem::path(STREETNET_CADHOST_DIR) / "commands" / script)
        .Options(kLoad)
        .Run();
}

}  // namespace

TEST(StreetnetInCadhost, CornerRadiiAndBandWidthsGetDimensionsInTheDeliveredStyles)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "dimensions.dwg").string(), dxf = (dir / "dimensions.dxf").string();
    Outcome made =
        RunCadhost(kLoad + " --script " + (commands / "dimensions.scr").string() + " --save " + dwg + " --dxf " + dxf);
    ASSERT_EQ(made.status, 0) << made.out;
    // OSMODE comes back after the all-corners run; the level of the last run stays the next default.
    EXPECT_EQ(LinesStarting(made.out, {"OSMODE "}), (std::vector<std::string>{"OSMODE 16388", "OSMODE 16388"}));
    EXPECT_NE(made.out.find("<2>:"), std::string::npos) << made.out;
    const std::vector<std::string> parts = LinesStarting(made.out, {"RADIUS ", "ALIGNED "});
    // ARCDIM's text is 3.5 high: the scale makes it 3 (text height × drawing scale).
    const std::string radius = " scale=0.857143 dec=0/0 block=1";
    const std::string width = " scale=0.8571 dec=1/1 text='' block=1";
    const std::vector<std::string> expected = {
        // K37_BJBZ A: the four corners of the cross once each, text halfway to the arc, the west road's two
        // first.
        "RADIUS 半径标注 ARCDIM 6 centre=91,-9 chord=95.2426,-4.75736 text=93.1213,-6.87868" + radius,
        "RADIUS 半径标注 ARCDIM 6 centre=91,9 chord=95.2426,4.75736 text=93.1213,6.87868" + radius,
        "RADIUS 半径标注 ARCDIM 6 centre=109,9 chord=104.757,4.75736 text=106.879,6.87868" + radius,
        "RADIUS 半径标注 ARCDIM 6 centre=109,-9 chord=104.757,-4.75736 text=106.879,-6.87868" + radius,
        // The picked corner.
        "RADIUS 半径标注 ARCDIM 6 centre=91,9 chord=95.2426,4.75736 text=93.1213,6.87868" + radius,
        // Level 0: the whole width between the sidewalk edges.
        "ALIGNED 尺寸标注 _ZPH_ARCH 10 from=50,5 to=50,-5 line=50,0" + width,
        // Level 2 on the four-board road: the median, then outwards on the left, then on the right.
        "ALIGNED 尺寸标注 _ZPH_ARCH 2 from=60,301 to=60,299 line=60,300" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 6 from=60,301 to=60,307 line=60,304" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 2 from=60,307 to=60,309 line=60,308" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 6 from=60,309 to=60,315 line=60,312" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 2 from=60,315 to=60,317 line=60,316" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 6 from=60,299 to=60,293 line=60,296" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 2 from=60,293 to=60,291 line=60,292" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 6 from=60,291 to=60,285 line=60,288" + width,
        "ALIGNED 尺寸标注 _ZPH_ARCH 2 from=60,285 to=60,283 line=60,284" + width,
    };
    EXPECT_EQ(parts, expected) << made.out;

    Outcome reopened =
        RunCadhost(kLoad + " --open " + dwg + " --script " + (commands / "dimensions-list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_EQ(LinesStarting(reopened.out, {"RADIUS ", "ALIGNED "}), expected);

    // The inserted style drawing brought its styles; every dimension has its drawing block.
    std::string report;
    ASSERT_TRUE(EzdxfReport(dxf, (dir / "ezdxf.txt").string(), report)) << report;
    EXPECT_NE(report.find("AUDIT errors=0"), std::string::npos) << report;
    for (const char* line :
         {"DIMSTYLE ARCDIM", "DIMSTYLE _ZPH_ARCH", "DIM ARCDIM 6.0 parts=", "DIM _ZPH_ARCH 10.0 parts="})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(report.find("parts=-1"), std::string::npos) << report;
    EXPECT_EQ(report.find("parts=0"), std::string::npos) << report;
}

TEST(StreetnetInCadhost, SectionsAtSymbolsStackOncePerNameAndFollowTheDrag)
{
    const auto dir = suite::TestDir();
    const auto commands = std::filesystem::path(STREETNET_CADHOST_DIR) / "commands";
    const std::string dwg = (dir / "sections.dwg").string(), dxf = (dir / "sections.dxf").string();
    Outcome made =
        RunCadhost(kLoad + " --script " + (commands / "sections.scr").string() + " --save " + dwg + " --dxf " + dxf);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> parts = LinesStarting(made.out, {"PROFILE ", "INSERT ", "ALIGNED ", "TITLE "});
    // B, C and D once each (the second B is a duplicate), 60 apart, dragged 100 down; the cancelled second run
    // leaves nothing; then K37_DHDM's E.
    ASSERT_EQ(parts.size(), 10u + 10u + 19u + 10u) << made.out;
    const std::string dim = " scale=0.8571 dec=1/1 text=";
    const std::vector<std::string> oneBoard = {
        "PROFILE 道路横断面 width=1.2 0,-100 8,-100 8,-101.5 20,-100 32,-101.5 32,-100 40,-100",
        "INSERT 道路横断面 道路树 at=0,-100 scale=3,3",
        "INSERT 道路横断面 道路树 at=40,-100 scale=3,3",
        "INSERT 道路横断面 路灯1 at=8,-100 scale=3,3",
        "INSERT 道路横断面 路灯1 at=32,-100 scale=-3,3",
        "ALIGNED 道路横断面 _ZPH_ARCH 8 from=0,-100 to=8,-100 line=4,-112" + dim + "'2.0' block=1",
        "ALIGNED 道路横断面 _ZPH_ARCH 24 from=8,-100 to=32,-100 line=20,-112" + dim + "'6.0' block=1",
        "ALIGNED 道路横断面 _ZPH_ARCH 8 from=32,-100 to=40,-100 line=36,-112" + dim + "'2.0' block=1",
        "ALIGNED 道路横断面 _ZPH_ARCH 40 from=0,-100 to=40,-100 line=20,-118" + dim + "'10.0' block=1",
        "TITLE 道路横断面 'B-B 道路横断面' at=20,-120.4 height=3",
    };
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.begin() + 10), oneBoard);
    EXPECT_EQ(parts[10], "PROFILE 道路横断面 width=1.2 0,-160 8,-160 8,-161.5 20,-160 32,-161.5 32,-160 40,-160");
    EXPECT_EQ(parts[19], "TITLE 道路横断面 'C-C 道路横断面' at=20,-180.4 height=3");
    // Four boards: 20 vertices, slow lanes flat at the kerb drop, trees and the mirrored separator lamps.
    EXPECT_EQ(parts[20], "PROFILE 道路横断面 width=1.2 0,-220 8,-220 8,-221.5 32,-221.5 32,-220 40,-220 40,-221.5 "
                         "52,-220 64,-221.5 64,-220 72,-220 72,-221.5 84,-220 96,-221.5 96,-220 104,-220 104,-221.5 "
                         "128,-221.5 128,-220 136,-220");
    const std::vector<std::string> blocks = {
        "INSERT 道路横断面 道路树 at=8,-220 scale=3,3",   "INSERT 道路横断面 道路树 at=68,-220 scale=3,3",
        "INSERT 道路横断面 道路树 at=128,-220 scale=3,3", "INSERT 道路横断面 道路树 at=136,-220 scale=3,3",
        "INSERT 道路横断面 道路树 at=0,-220 scale=3,3",   "INSERT 道路横断面 路灯 at=36,-220 scale=-3,3",
        "INSERT 道路横断面 路灯 at=100,-220 scale=-3,3",
    };
    EXPECT_EQ(std::vector<std::string>(parts.begin() + 21, parts.begin() + 28), blocks);
    std::vector<std::string> texts;
    for (auto it = parts.begin() + 28; it != parts.begin() + 38; ++it) texts.push_back(it->substr(it->find("text=")));
    const std::string b = " block=1";
    EXPECT_EQ(texts, (std::vector<std::string>{"text='2.0'" + b, "text='6.0'" + b, "text='2.0'" + b, "text='6.0'" + b,
                                               "text='2.0'" + b, "text='6.0'" + b, "text='2.0'" + b, "text='6.0'" + b,
                                               "text='2.0'" + b, "text='34.0'" + b}));
    EXPECT_EQ(parts[38], "TITLE 道路横断面 'D-D 道路横断面' at=68,-240.4 height=3");
    // The dialog's one-board defaults (2/3/3/2) at the user origin, dragged to (300,0).
    EXPECT_EQ(parts[39], "PROFILE 道路横断面 width=1.2 300,0 308,0 308,-1.5 320,0 332,-1.5 332,0 340,0");
    EXPECT_EQ(parts[47], "ALIGNED 道路横断面 _ZPH_ARCH 40 from=300,0 to=340,0 line=320,-18" + dim + "'10.0' block=1");
    EXPECT_EQ(parts[48], "TITLE 道路横断面 'E-E 道路横断面' at=320,-20.4 height=3");

    std::string report;
    ASSERT_TRUE(EzdxfReport(dxf, (dir / "ezdxf.txt").string(), report)) << report;
    EXPECT_NE(report.find("AUDIT errors=0"), std::string::npos) << report;
    EXPECT_NE(report.find("DIM _ZPH_ARCH 40.0 parts="), std::string::npos) << report;
    EXPECT_EQ(report.find("parts=-1"), std::string::npos) << report;
}

TEST(StreetnetInCadhost, DimensionsAndSectionsWithoutTheInstallationDrawingsDrawNothing)
{
    const auto dir = suite::TestDir();
    Outcome styles = RunCadhostIn(RootWithout(dir, {"标注/标注样式.dwg"}), "missing.scr");
    ASSERT_EQ(styles.status, 0) << styles.out;
    size_t messages = 0;
    for (size_t at = styles.out.find("没有找到标注样式"); at != std::string::npos;
         at = styles.out.find("没有找到标注样式", at + 1))
        ++messages;
    EXPECT_EQ(messages, 3u) << styles.out;
    EXPECT_EQ(LinesStarting(styles.out, {"OSMODE "}), (std::vector<std::string>{"OSMODE 16388", "OSMODE 16388"}));
    EXPECT_EQ(styles.out.find("COUNT DIMENSION"), std::string::npos) << styles.out;

    Outcome sections = RunCadhostIn(RootWithout(dir, {"道路/横断面.dwg"}), "missing-blocks.scr");
    ASSERT_EQ(sections.status, 0) << sections.out;
    EXPECT_NE(sections.out.find("没有找到\"道路树\"内部块定义"), std::string::npos) << sections.out;
    EXPECT_EQ(sections.out.find("COUNT INSERT"), std::string::npos) << sections.out;
    EXPECT_EQ(sections.out.find("COUNT DIMENSION"), std::string::npos) << sections.out;
}
