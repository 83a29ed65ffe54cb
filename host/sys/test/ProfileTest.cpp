/*
 * Runs the profile (INI) functions on real files and compares both the answers and the exact bytes
 * left on disk. Tests write a file with writeBytes, call the functions through a Windows-form name
 * that differs from the disk name in case and slashes, and read the result back with get or
 * readBytes. Text without a byte order mark is in code page 936, which ansi produces. Reported
 * problems collect in a shared list, so takeProblems is called first wherever a later count
 * matters. The cache test also needs settle between writing a file and first reading it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "sys/Encoding.h"
#include "sys/hostonly/Problems.h"
#include "sys/Profile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

using namespace hostsys;

namespace {

std::string readBytes(const std::filesystem::path& p)
{
    // Binary mode keeps CR LF pairs and byte order marks as they are. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    // Rewrites an existing file in place, so it keeps its identity on disk. The temporary stream
    // closes here, and the bytes are there for the next call.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ansi(const std::wstring& text)
{
    std::string out;
    // A character outside the code page fails the test here, so a wrong expectation is not
    // mistaken for a wrong result.
    EXPECT_TRUE(toCodePage936(text, out));
    return out;
}

struct ProfileTest : ::testing::Test {
    std::filesystem::path file = suite::TestDir() / "Sys" / "LayerConfig.ini";
    // Written as module code does: backslashes, a doubled one, other letter case.
    std::wstring winName = windowsPath(suite::TestDir().string()) + L"\\\\sys\\layerconfig.INI";

    std::wstring get(const wchar_t* section, const wchar_t* key, DWORD size = 256, const wchar_t* def = L"")
    {
        // The extra cell keeps buffer[n] in range even if the call returns the full size, and the
        // # filling then shows that no terminator was written at that place.
        std::vector<wchar_t> buffer(size + 1, L'#');
        DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, winName.c_str());
        EXPECT_EQ(buffer[n], 0);
        return std::wstring(buffer.data(), n);
    }
};

TEST_F(ProfileTest, ReadsWithThePlatformsMatchingTrimmingAndCutting)
{
    // Longer than the 256 cells get offers by default, so reading it gives the first 255
    // characters and a NUL.
    std::wstring longValue(300, L'长');
    writeBytes(file, ansi(L"; 图层标准\r\n[系统]\r\nITEM=道路 地块\r\n\r\n[道路]\r\n  道路中线 =  中线  1  0.300  "
                          L"CENTER 0 0 0 0  \r\n"
                          L"quoted=\"a b \"\r\nlong=" +
                          longValue + L"\r\nnum=-12abc\r\n[Empty]\r\n"));
    // Blanks around a value are trimmed before the cut: with 5 cells the result is 中线 and its two
    // inner blanks, which stay although they now end the text. Quotes are removed but protect the
    // blank inside them. The default is passed with trailing blanks and comes back without them.
    struct Case {
        const wchar_t *section, *key;
        DWORD size;
        std::wstring expected;
    } cases[] = {
        {L"系统", L"item", 256, L"道路 地块"}, {L"道路", L"道路中线", 256, L"中线  1  0.300  CENTER 0 0 0 0"},
        {L"道路", L"QUOTED", 256, L"a b "},    {L"道路", L"long", 256, longValue.substr(0, 255)},
        {L"道路", L"道路中线", 5, L"中线  "},  {L"道路", L"missing", 256, L"default"},
        {L"无此节", L"ITEM", 256, L"default"}, {L"Empty", L"ITEM", 256, L"default"},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.section, c.key, c.size, L"default  "), c.expected) << toUtf8(c.key);
    // Parsing stops at the first character that is not a digit, and the negative number wraps into
    // the unsigned result.
    EXPECT_EQ(GetPrivateProfileInt(L"道路", L"num", 7, winName.c_str()), static_cast<UINT>(-12));
    EXPECT_EQ(GetPrivateProfileInt(L"道路", L"none", 7, winName.c_str()), 7u);

    wchar_t list[64];
    DWORD n = GetPrivateProfileSectionNames(list, 64, winName.c_str());
    // The count takes in the NUL after each name but not the one that ends the list: 3 + 3 + 6 =
    // 12.
    EXPECT_EQ(std::wstring(list, n), std::wstring(L"系统\0道路\0Empty\0", 12));
    // A null key asks for the section's key names. Of the 8 cells, 道路中线 and its NUL take 5, which
    // leaves one for the first letter of quoted before the two closing NULs.
    n = GetPrivateProfileString(L"道路", nullptr, L"", list, 8, winName.c_str());
    EXPECT_EQ(n, 6u);  // cut lists end in two NULs and give size - 2
    EXPECT_EQ(std::wstring(list, 8), std::wstring(L"道路中线\0q\0\0", 8));
    n = GetPrivateProfileSection(L"系统", list, 64, winName.c_str());
    EXPECT_EQ(std::wstring(list, n), std::wstring(L"ITEM=道路 地块\0", 11));

    char narrow[16];
    std::string path = toUtf8(winName);
    // Sizes of the narrow call are in UTF-8 bytes: 道路 takes 6 and the blank 1, and the 1 byte left
    // cannot hold the 3 of 地, so 7 are returned.
    DWORD bytes = GetPrivateProfileStringA("系统", "ITEM", "", narrow, 9, path.c_str());
    EXPECT_EQ(std::string(narrow, bytes), "道路 ");  // 8 bytes would split 地, so the cut stops before it
}

TEST_F(ProfileTest, WritingReplacesOneValueInPlaceAndKeepsEveryOtherByte)
{
    // The last line has no line break, so a section added at the end must first finish that line.
    std::string before = ansi(L"; 注释 comment\r\n[道路]\r\nA = 1\r\nB=2\r\n\r\n[地块]\r\nC=3");
    writeBytes(file, before);
    // The key is found as A, and only the text after "= " changes; the key's spelling and the
    // blanks around the sign stay.
    ASSERT_TRUE(WritePrivateProfileString(L"道路", L"a", L"新值  x", winName.c_str()));
    EXPECT_EQ(readBytes(file), ansi(L"; 注释 comment\r\n[道路]\r\nA = 新值  x\r\nB=2\r\n\r\n[地块]\r\nC=3"));
    // The new key goes after the section's last entry and before the blank line that parts it from
    // the next section.
    ASSERT_TRUE(WritePrivateProfileString(L"道路", L"D", L"4", winName.c_str()));
    ASSERT_TRUE(WritePrivateProfileString(L"新节", L"E", L"5", winName.c_str()));
    // A null value removes the key's whole line.
    ASSERT_TRUE(WritePrivateProfileString(L"道路", L"B", nullptr, winName.c_str()));
    EXPECT_EQ(readBytes(file),
              ansi(L"; 注释 comment\r\n[道路]\r\nA = 新值  x\r\nD=4\r\n\r\n[地块]\r\nC=3\r\n[新节]\r\nE=5\r\n"));
    // A null key removes the header with all its entries, but the blank line above the header
    // belongs to the section before and stays.
    ASSERT_TRUE(WritePrivateProfileString(L"地块", nullptr, nullptr, winName.c_str()));
    EXPECT_EQ(readBytes(file), ansi(L"; 注释 comment\r\n[道路]\r\nA = 新值  x\r\nD=4\r\n\r\n[新节]\r\nE=5\r\n"));
}

TEST_F(ProfileTest, CreatesTheFileAndKeepsAUnicodeFilesEncoding)
{
    EXPECT_FALSE(WritePrivateProfileString(L"System", L"SoftName", L"规划", winName.c_str()));  // no folder
    takeProblems();
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(WritePrivateProfileString(L"System", L"SoftName", L"规划", winName.c_str()));
    auto created = file.parent_path() / "layerconfig.INI";  // a new file takes the name as written
    EXPECT_EQ(readBytes(created), ansi(L"[System]\r\nSoftName=规划\r\n"));
    // Left in place, this file would match the requested name ignoring case, side by side with the
    // LayerConfig.ini written in the loop.
    std::filesystem::remove(created);

    struct Case {
        TextEncoding encoding;
    } cases[] = {{TextEncoding::Utf16LE}, {TextEncoding::Utf16BE}, {TextEncoding::Utf8Bom}};
    for (const Case& c : cases) {
        std::string body;
        // The encoded body comes without its mark, which is why the mark is put in front
        // separately here and in the expected bytes.
        encodeAs(L"[S]\nK=旧\n", c.encoding, body);
        writeBytes(file, byteOrderMark(c.encoding) + body);
        // The second character lies above U+FFFF, so it takes a surrogate pair in UTF-16 and four
        // bytes in UTF-8.
        ASSERT_TRUE(WritePrivateProfileString(L"s", L"k", L"㎡\U0001F600", winName.c_str()));
        // The added line must end in a bare LF as the file's other lines do, not in CR LF.
        ASSERT_TRUE(WritePrivateProfileString(L"s", L"n", L"1", winName.c_str()));
        std::string expected;
        encodeAs(L"[S]\nK=㎡\U0001F600\nn=1\n", c.encoding, expected);
        EXPECT_EQ(readBytes(file), byteOrderMark(c.encoding) + expected);
        EXPECT_EQ(get(L"S", L"K"), L"㎡\U0001F600");
    }
}

TEST_F(ProfileTest, BadInputIsReportedAndLosesNothing)
{
    std::string before = ansi(L"[道路]\r\n这一行没有等号\r\nA=1\r\n[坏节\r\nB=2\r\n");
    writeBytes(file, before);
    takeProblems();
    EXPECT_EQ(get(L"道路", L"A"), L"1");
    EXPECT_EQ(get(L"坏节", L"B"), L"");
    EXPECT_EQ(get(L"道路", L"B"), L"");  // keys below a broken header belong to no section
    auto problems = takeProblems();
    ASSERT_EQ(problems.size(), 2u);  // each damaged line once, however often the file is read
    EXPECT_NE(problems[0].find(L"LayerConfig.ini 第 2 行"), std::wstring::npos);
    EXPECT_NE(problems[1].find(L"第 4 行"), std::wstring::npos);

    // A value the file's code page cannot hold leaves the file as it was.
    EXPECT_FALSE(WritePrivateProfileString(L"道路", L"A", L"\U0001F600", winName.c_str()));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(takeProblems().size(), 1u);
    // So does a read-only file.
    ::chmod(file.c_str(), 0444);
    // The new value could be encoded, so only the file's mode stands in the way of this write.
    EXPECT_FALSE(WritePrivateProfileString(L"道路", L"A", L"2", winName.c_str()));
    EXPECT_EQ(readBytes(file), before);
    takeProblems();
}

// Waits until the file's last change lies in an earlier tick of the kernel's coarse clock, so that the
// next read is one the profile cache keeps (a copy read in the tick of a change is not kept).
void settle(const std::filesystem::path& p)
{
    struct stat st;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    for (int i = 0; i < 1000; ++i) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        // The change time is used because setting the modification time does not put it back.
        // Equal times still count as the same tick, so the clock must be strictly later, first by
        // seconds and then by nanoseconds.
        if (now.tv_sec > st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the coarse clock did not pass the file's change time";
}

TEST_F(ProfileTest, AnswersFreshlyWhenTheFileChangesBehindTheCopyItKeeps)
{
    namespace fs = std::filesystem;
    // The edits that swap A for another digit keep the byte count, so the size alone cannot give
    // them away.
    const std::string original = ansi(L"[道路]\r\nA=1\r\nB=22\r\n[地块]\r\nC=3\r\n");
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::wstring a, b, names;  // A and B of 道路 (default "-"), the section names
    } cases[] = {
        {"same size, new modification time",
         [&] {
             auto stamp = fs::last_write_time(file);
             writeBytes(file, ansi(L"[道路]\r\nA=7\r\nB=22\r\n[地块]\r\nC=3\r\n"));
             fs::last_write_time(file, stamp + std::chrono::seconds(1));
         },
         L"7", L"22", std::wstring(L"道路\0地块\0", 6)},
        {"same size, modification time put back",
         [&] {
             auto stamp = fs::last_write_time(file);
             writeBytes(file, ansi(L"[道路]\r\nA=8\r\nB=22\r\n[地块]\r\nC=3\r\n"));
             // Size, modification time and file identity now all match the kept copy; the change
             // time still moves, as this call itself updates it.
             fs::last_write_time(file, stamp);
         },
         L"8", L"22", std::wstring(L"道路\0地块\0", 6)},
        {"same size and time, another file renamed over it",
         [&] {
             auto stamp = fs::last_write_time(file);
             fs::path other = file.parent_path() / "other.ini";
             writeBytes(other, ansi(L"[道路]\r\nA=9\r\nB=22\r\n[地块]\r\nC=3\r\n"));
             fs::last_write_time(other, stamp);
             // The path now leads to a different file of equal size and modification time, so a
             // check of those two alone would answer with the old A.
             fs::rename(other, file);
         },
         L"9", L"22", std::wstring(L"道路\0地块\0", 6)},
        {"value rewritten by the host",
         [&] { ASSERT_TRUE(WritePrivateProfileString(L"道路", L"b", L"33", winName.c_str())); }, L"1", L"33",
         std::wstring(L"道路\0地块\0", 6)},
        {"key deleted by the host",
         [&] { ASSERT_TRUE(WritePrivateProfileStringA("道路", "A", nullptr, toUtf8(winName).c_str())); }, L"-", L"22",
         std::wstring(L"道路\0地块\0", 6)},
        {"section deleted by the host",
         [&] { ASSERT_TRUE(WritePrivateProfileString(L"地块", nullptr, nullptr, winName.c_str())); }, L"1", L"22",
         std::wstring(L"道路\0", 3)},
        {"file deleted", [&] { fs::remove(file); }, L"-", L"-", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the original. The order matters: write, settle, read so that
        // a copy is kept, and only then edit; without the kept copy the edit would prove nothing.
        writeBytes(file, original);
        settle(file);
        EXPECT_EQ(get(L"道路", L"A"), L"1");  // read once into the cache
        c.edit();
        EXPECT_EQ(get(L"道路", L"A", 256, L"-"), c.a);
        EXPECT_EQ(get(L"道路", L"B", 256, L"-"), c.b);
        // The default -1 comes back as the largest UINT when the key is gone, as after the file is
        // deleted.
        EXPECT_EQ(GetPrivateProfileInt(L"道路", L"b", -1, winName.c_str()),
                  c.b == L"-" ? UINT(-1) : UINT(std::stoi(c.b)));
        wchar_t list[64];
        DWORD n = GetPrivateProfileSectionNames(list, 64, winName.c_str());
        EXPECT_EQ(std::wstring(list, n), c.names);
    }

    // A file that was missing when first asked for is read once it appears.
    fs::remove(file);
    // That the file is missing must not be remembered as an answer, or the read after it appears
    // would still give the default.
    EXPECT_EQ(get(L"道路", L"A", 256, L"-"), L"-");
    writeBytes(file, original);
    EXPECT_EQ(get(L"道路", L"A", 256, L"-"), L"1");
    EXPECT_TRUE(takeProblems().empty());
}

}  // namespace
