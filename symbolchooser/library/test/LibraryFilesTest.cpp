// The library's locations, item kinds, dwglib.ini and the colour list.
#include <gtest/gtest.h>

#include <fstream>

#include "symbolchooser/library/ColorIndex.h"
#include "symbolchooser/library/DwgLibIni.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

namespace {

// The library paths are derived from the global module folder, so it is set for each test and
// emptied afterwards to keep the value out of other tests.
class ModuleFolder : public ::testing::Test {
protected:
    void SetUp() override { g_moduleFolder = _T("C:\\A\\B"); }
    void TearDown() override { g_moduleFolder.Empty(); }
};

// The last folder is dropped and the backslash kept: C:\A\B gives C:\A\. LibraryRoot also ends in
// a backslash, but BlockLibraryRoot does not, so callers that append a name must add one there.
// The icons alone are looked for below the plugin folder itself.
TEST_F(ModuleFolder, InstallRootIsTheParentOfThePluginFolder)
{
    EXPECT_EQ(GetInstallRoot(), CString(_T("C:\\A\\")));
    EXPECT_EQ(LibraryRoot(), CString(_T("C:\\A\\Sys\\Customer\\图库中心\\")));
    EXPECT_EQ(BlockLibraryRoot(), CString(_T("C:\\A\\Sys\\Customer\\图库中心\\图块库")));
    EXPECT_EQ(DwgLibIniPath(), CString(_T("C:\\A\\Sys\\Customer\\图库中心\\dwglib.ini")));
    EXPECT_EQ(ColorListPath(), CString(_T("C:\\A\\Sys\\Customer\\图库中心\\填充库\\颜色索引.txt")));
    EXPECT_EQ(FolderIconsPath(), CString(_T("C:\\A\\B\\BMP\\FileType16X16.bmp")));
}

// The section keeps the backslash that ends the library root, so it starts with one. A path
// outside the root is used whole.
TEST_F(ModuleFolder, SectionIsThePathBelowTheLibraryRoot)
{
    EXPECT_EQ(DwgLibSection(_T("C:\\A\\Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库.dwg")),
              CString(_T("\\图块库\\建筑图库\\公建图库.dwg")));
    EXPECT_EQ(DwgLibSection(_T("D:\\other\\x.dwg")), CString(_T("D:\\other\\x.dwg")));
}

// Folders and drawings have separate protected names: 用户图例 is protected as a drawing but not as a
// folder. Below the user library means strictly below, so the library folder itself does not
// count.
TEST_F(ModuleFolder, ProtectedNamesAndTheUserLibrary)
{
    EXPECT_TRUE(IsProtectedFolder(_T("新用户图")));
    EXPECT_TRUE(IsProtectedDrawing(_T("用户图例")));
    EXPECT_FALSE(IsProtectedFolder(_T("用户图例")));
    EXPECT_TRUE(IsBelowUserLibrary(_T("C:\\A\\Sys\\Customer\\图库中心\\用户图库\\新用户图")));
    EXPECT_FALSE(IsBelowUserLibrary(_T("C:\\A\\Sys\\Customer\\图库中心\\用户图库")));
    EXPECT_FALSE(IsBelowUserLibrary(_T("C:\\A\\Sys\\Customer\\图库中心\\图块库\\平面树")));
}

// The extension is accepted all in lower or all in upper case but not mixed. A block name is
// refused when it is empty or has a star anywhere, not just in front. Hatch folders match by the
// full name, and a colour fill drawing needs the right folder as well as the right title.
TEST(LibraryItems, DrawingsBlocksAndHatchFolders)
{
    EXPECT_TRUE(IsLibraryDrawingFile(_T("公建图库.dwg")));
    EXPECT_TRUE(IsLibraryDrawingFile(_T("A.DWG")));
    EXPECT_FALSE(IsLibraryDrawingFile(_T("a.Dwg")));
    EXPECT_FALSE(IsLibraryDrawingFile(_T("notes.txt")));
    EXPECT_EQ(LibraryDrawingTitle(_T("公建图库.dwg")), CString(_T("公建图库")));
    EXPECT_EQ(LibraryDrawingTitle(_T("A.DWG")), CString(_T("A")));
    for (const wchar_t* name : {L"*Model_Space", L"*U2", L"a*b", L""})
        EXPECT_FALSE(IsLibraryBlockName(name)) << hostsys::toUtf8(name);
    EXPECT_TRUE(IsLibraryBlockName(_T("车辆1")));
    EXPECT_TRUE(IsHatchFolder(_T("填充库")));
    EXPECT_FALSE(IsHatchFolder(_T("填充库2")));
    EXPECT_TRUE(IsColorFillDrawing(_T("填充库"), _T("真彩填充")));
    EXPECT_FALSE(IsColorFillDrawing(_T("其它"), _T("真彩填充")));
}

// Two or four parts give all zeros rather than the parts that could be read, and blanks around the
// commas are ignored.
TEST(DwgLibIni, ValuesOfExactlyThreeParts)
{
    struct Case {
        const wchar_t* value;
        InsertionSettings expected;
    };
    for (const Case& c : std::initializer_list<Case>{{L"1,0", {0, 0, 0}},
                                                     {L"1 , 1 , 0", {1, 1, 0}},
                                                     {L"0,1,1", {0, 1, 1}},
                                                     {L"1,1,1,1", {0, 0, 0}},
                                                     {L"", {0, 0, 0}}})
        EXPECT_TRUE(ParseInsertionSettings(c.value) == c.expected) << hostsys::toUtf8(c.value);
}

TEST(DwgLibIni, WrittenAndReadBackAndMissingFile)
{
    auto dir = suite::TestDir();
    std::filesystem::create_directories(dir / "bin");
    // The install root is the parent of the module folder, so bin makes the test directory itself
    // the root.
    g_moduleFolder = CString(hostsys::windowsPath((dir / "bin").string()).c_str());
    CString drawing = LibraryRoot() + _T("图块库\\建筑图库\\公建图库.dwg");
    // Read before the folder exists: a missing file gives the default settings, as does a block
    // without an entry further down.
    EXPECT_TRUE(ReadInsertionSettings(drawing, _T("亭子")) == InsertionSettings());
    std::filesystem::create_directories(dir / "Sys" / "Customer" / "图库中心");
    WriteInsertionSettings(drawing, _T("亭子"), {1, 0, 1});
    EXPECT_TRUE(ReadInsertionSettings(drawing, _T("亭子")) == (InsertionSettings{1, 0, 1}));
    EXPECT_TRUE(ReadInsertionSettings(drawing, _T("别的")) == InsertionSettings());
    // Emptied by hand, since this test does not use the ModuleFolder fixture.
    g_moduleFolder.Empty();
}

// A UTF-16LE file, with or without its mark.
void WriteUtf16(const std::filesystem::path& path, const std::wstring& text, bool mark)
{
    // Binary mode keeps the stream from adding a byte at each line feed, which would shift the
    // two-byte units after it.
    std::ofstream out(path, std::ios::binary);
    if (mark) out << '\xFF' << '\xFE';
    // Low byte first: 红, U+7EA2, is written as A2 7E.
    for (wchar_t c : text) out << char(c & 0xFF) << char((c >> 8) & 0xFF);
}

// 深红 stands first and ends in 红, so a plain search for 红 would stop there and give 139 instead of
// 255. The lines also vary the blanks around the numbers, and the last has no line end.
TEST(ColorIndex, NamesTakeTheirOwnLines)
{
    auto dir = suite::TestDir();
    for (bool mark : {true, false}) {
        auto path = dir / (mark ? "marked.txt" : "plain.txt");
        WriteUtf16(path, L"深红  139,0,0\r\n红   255 , 0 ,  0\r\n蓝 0,0,255", mark);
        CString file(hostsys::windowsPath(path.string()).c_str());
        int r = -1, g = -1, b = -1;
        ASSERT_EQ(ReadColorIndex(file, _T("红"), r, g, b), 1);
        EXPECT_EQ(r, 255);
        EXPECT_EQ(g, 0);
        EXPECT_EQ(b, 0);
        ASSERT_EQ(ReadColorIndex(file, _T("深红"), r, g, b), 1);
        EXPECT_EQ(r, 139);
        ASSERT_EQ(ReadColorIndex(file, _T("蓝"), r, g, b), 1);
        EXPECT_EQ(b, 255);
    }
}

// The outputs start at 7, 8 and 9, values that no line holds, so any write by a failed lookup
// would show.
TEST(ColorIndex, MissingNameOrFileLeavesTheOutputs)
{
    auto dir = suite::TestDir();
    WriteUtf16(dir / "c.txt", L"绿色 0,255,0\n黄 255,255\n", true);
    CString file(hostsys::windowsPath((dir / "c.txt").string()).c_str());
    int r = 7, g = 8, b = 9;
    EXPECT_EQ(ReadColorIndex(file, _T("绿"), r, g, b), 0);  // a longer name only
    EXPECT_EQ(ReadColorIndex(file, _T("黄"), r, g, b), 0);  // two numbers
    EXPECT_EQ(ReadColorIndex(file + _T("x"), _T("绿色"), r, g, b), 0);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 9);
}

}  // namespace
