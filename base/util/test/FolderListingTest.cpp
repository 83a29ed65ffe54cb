/*
 * Checks the folder listings against a real directory tree built before each test. The tree mixes
 * extension spellings, an extension in mid-name, non-ASCII names and sub-folders, one of them
 * named like a drawing. Results are compared as sets, because the file system decides the order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "base/util/HostWrappers.h"
#include "testsupport/SuiteTest.h"

namespace {

namespace fs = std::filesystem;

// The folder in the platform's form, as module code passes it.
CString WindowsForm(const fs::path& folder)
{
    CString text(folder.u8string().c_str());
    text.Replace(_T('/'), _T('\\'));
    return text;
}

// Duplicates collapse here, so a test that cares about the number of entries has to ask the array
// itself.
std::set<std::wstring> Names(const CStringArray& names)
{
    std::set<std::wstring> set;
    for (int i = 0; i < names.GetSize(); ++i) set.insert(names[i].str());
    return set;
}

class FolderListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = suite::TestDir() / "listing";
        fs::create_directories(m_dir / fs::u8path("子目录"));
        // A folder whose name contains the extension shows that the file listing does not skip
        // folders.
        fs::create_directories(m_dir / "B.DWG.d");
        for (const char* file : {"a.dwg", "B.DWG", "c.Dwg", "x.dwg.bak", "bldg.dwg", "readme.txt", "总图.dwg"})
            std::ofstream(m_dir / fs::u8path(file)) << "x";
        std::ofstream(m_dir / fs::u8path("子目录") / "only.txt") << "x";
    }
    fs::path m_dir;
};

TEST_F(FolderListing, NamesWithTheExtensionInOneCaseLoseIt)
{
    CStringArray names;
    names.Add(_T("kept"));
    GetFileNameByDir(WindowsForm(m_dir), _T(".DwG"), names);
    EXPECT_EQ(names[0], _T("kept")) << "appended, never emptied";
    // "c.Dwg" is missing because mixed case matches neither ".DWG" nor ".dwg". "x.dwg.bak" and
    // "B.DWG.d" contain the extension but do not end in it, so they keep their full names.
    std::set<std::wstring> expected = {L"kept", L"a", L"B", L"x.dwg.bak", L"bldg", L"总图", L"B.DWG.d"};
    EXPECT_EQ(Names(names), expected);
}

TEST_F(FolderListing, BothExportedNamesListAlike)
{
    CStringArray first, second;
    // One call passes a trailing backslash and the other does not, so this also covers both folder
    // forms.
    GetFileNameByDir(WindowsForm(m_dir) + _T("\\"), _T(".dwg"), first);
    dist_file_getNameByDir(WindowsForm(m_dir), _T(".dwg"), second);
    EXPECT_EQ(Names(first), Names(second));
}

TEST_F(FolderListing, EmptyExtensionTakesEveryEntry)
{
    CStringArray names;
    GetFileNameByDir(WindowsForm(m_dir), _T(""), names);
    std::set<std::wstring> all = Names(names);
    // Seven files, two sub-folders, "." and ".." make 11.
    EXPECT_EQ(all.size(), 11u);
    EXPECT_TRUE(all.count(L".") && all.count(L"..") && all.count(L"readme.txt") && all.count(L"子目录"));
}

TEST_F(FolderListing, SubFoldersOnly)
{
    CStringArray names;
    GetSubDir(WindowsForm(m_dir), names);
    EXPECT_EQ(Names(names), (std::set<std::wstring>{L"子目录", L"B.DWG.d"}));

    // This folder holds only a file, and the missing folders after it must leave the same array
    // empty.
    CStringArray none;
    GetSubDir(WindowsForm(m_dir / fs::u8path("子目录")), none);
    EXPECT_EQ(none.GetSize(), 0);
    GetSubDir(WindowsForm(m_dir / "missing"), none);
    GetFileNameByDir(WindowsForm(m_dir / "missing"), _T(".dwg"), none);
    EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace
