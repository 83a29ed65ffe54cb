// streetnet loaded by cadhost after base, with a test plug-in that builds roads and a bay through its exports;
// the host's commands edit them, and the drawing goes out as the host's file, DXF and PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace {

// Runs cadhost as a child process and judges it by its exit status, its printed text and the files
// it writes. Listing cuts the ROAD and BAY lines out of the output, so that a drawing can be
// compared before and after it has been through a file. The long test depends on its order: the
// first run writes the drawing, DXF and PNG that all later steps read. For the last run the
// drawing's bytes are patched to give one road a newer version, with the checksum renewed to
// match.
struct Outcome {
    // Stays -1 until a run has set it, so an outcome that was never filled in cannot pass for exit
    // status 0.
    int status = -1;
    std::string out;
};

// The shell splits args into options, so a path in it must not contain spaces. Input comes from
// /dev/null, so a command that prompts meets the end of input and does not wait, and error output
// is merged into out.
Outcome RunCadhost(const std::string& args)
{
    std::string cmd = (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + suite::InstallRoot().string() +
                      " " + args + " </dev/null 2>&1";
    Outcome r;
    r.out = suite::RunShell(cmd, r.status);
    return r;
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

// The order counts: base comes first because streetnet refuses to load without it.
const std::string kLoad = "--load base,tinforge,optbook,symbolchooser,streetnet,roadtest";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bitwise CRC-32 with the reflected polynomial, all ones at the start and a final inversion. The
// range from, size must lie inside data, as nothing checks it.
std::uint32_t Crc32(const std::string& data, size_t from, size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < from + size; ++i) {
        c ^= std::uint8_t(data[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The drawing file with its first road record raised to version 3: the version item (kind UInt16, value 2)
// is followed by the left red-line cache's owner (a soft pointer); the body's checksum is made anew.
std::string WithNewerRoad(std::string file, size_t& at)
{
    const size_t header = 24;
    // The length 4 is given because the pattern holds a zero byte, which would otherwise end the
    // string. The search starts behind the header, so header bytes cannot match.
    at = file.find(std::string("\x06\x02\x00\x18", 4), header);
    // Without a match the result is empty, which the caller asserts against before it uses at.
    if (at == std::string::npos) return {};
    // This is the low byte of the little-endian value, so 02 00 becomes 03 00 and the file keeps
    // its length.
    file[at + 1] = 3;
    // The sum covers everything between the 24-byte header and the last four bytes, which hold the
    // sum itself: in a file of 1000 bytes, the 972 from offset 24 to 995.
    const std::uint32_t crc = Crc32(file, header, file.size() - header - 4);
    std::memcpy(&file[file.size() - 4], &crc, 4);
    return file;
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
    const std::string script = (suite::SourceDir() / "streetnet" / "test" / "commands" / "roads.scr").string();
    const std::string dwg = (dir / "roads.dwg").string(), dxf = (dir / "roads.dxf").string(),
                      png = (dir / "roads.png").string();
    Outcome made = RunCadhost(kLoad + " --script " + script + " --save " + dwg + " --dxf " + dxf + " --png " + png);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> before = Listing(made.out);
    // Four roads and one bay.
    ASSERT_EQ(before.size(), 5u) << made.out;
    EXPECT_TRUE(Has(before, "board=0 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,-20 100,-20")) << made.out;
    EXPECT_TRUE(Has(before, "board=1 lane=6 margin=1 radius=15 ext=1/0 bays=1 path= -20,50 100,50")) << made.out;
    EXPECT_TRUE(Has(before, "board=2 lane=6 margin=1 radius=15 ext=0/0 bays=0 path= 0,100 120,100")) << made.out;
    EXPECT_TRUE(Has(before, "board=3 lane=12 margin=1 radius=30 ext=0/0 bays=0 path= 0,150 200,150 100,250"))
        << made.out;
    EXPECT_TRUE(Has(before, "left=1 at=50,57 w=3")) << made.out;

    Outcome reopened = RunCadhost(kLoad + " --open " + dwg + " --script " +
                                  (suite::SourceDir() / "streetnet" / "test" / "commands" / "list.scr").string());
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    std::vector<std::string> after = Listing(reopened.out);
    // The end extension is run-time state; everything else comes back as it was.
    EXPECT_EQ(after, before);

    const std::string check = (dir / "ezdxf.txt").string();
    const std::string cmd = "/usr/bin/python3 " +
                            (suite::SourceDir() / "streetnet" / "test" / "ezdxf_roads.py").string() + " '" + dxf +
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
    const std::string newer = WithNewerRoad(ReadFile(dwg), at);
    ASSERT_FALSE(newer.empty());
    const std::string newerPath = (dir / "newer.dwg").string(), againPath = (dir / "again.dwg").string();
    std::ofstream(newerPath, std::ios::binary) << newer;
    Outcome proxied = RunCadhost(kLoad + " --open " + newerPath + " --script " +
                                 (suite::SourceDir() / "streetnet" / "test" / "commands" / "list.scr").string() +
                                 " --save " + againPath);
    ASSERT_EQ(proxied.status, 0) << proxied.out;
    after = Listing(proxied.out);
    // The patched road is now a proxy and prints no line, so exactly one line is missing.
    EXPECT_EQ(after.size(), before.size() - 1) << proxied.out;
    // The sample starts at the version item and so includes the changed byte: finding it in the
    // saved file shows that the 3 was kept. substr shortens it if the file ends sooner.
    const std::string record = newer.substr(at, 300);
    EXPECT_NE(ReadFile(againPath).find(record), std::string::npos) << "the proxy's data is written back as read";

    std::ifstream picture(png, std::ios::binary);
    char magic[4] = {};
    picture.read(magic, 4);
    // A PNG file starts with one non-text byte followed by these three letters, so the comparison
    // skips the first.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
