// The library chooser's tree of folders and drawings, its preselected path and drawing paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "symbolchooser/core/LibraryTree.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

namespace {

using symbolchooser::LibraryNode;

// Writes a tree as one line, so a whole scan can be compared with one string. A folder gets a
// slash, children follow in brackets with a blank between them, and a node without children gets
// no brackets: folder A with drawings x and y becomes "A/(x y)".
std::string Shape(const LibraryNode& node)
{
    std::string text = hostsys::toUtf8(node.text.GetString()) + (node.drawing ? "" : "/");
    if (node.children.empty()) return text;
    text += "(";
    for (size_t i = 0; i < node.children.size(); ++i) text += (i ? " " : "") + Shape(node.children[i]);
    return text + ")";
}

TEST(LibraryTree, FoldersThenDrawingsWithoutFollowingLoops)
{
    auto root = suite::TestDir() / "平面树";
    std::filesystem::create_directories(root / "A");
    std::filesystem::create_directories(root / "B");
    // Opening a stream is enough to create the file; the drawings stay empty, as the scan goes by
    // their names.
    std::ofstream(root / "A" / "x.dwg");
    std::ofstream(root / "A" / "y.DWG");
    std::ofstream(root / "A" / "notes.txt");
    std::ofstream(root / "已命名树.dwg");
    // The link leads back to the top, so a scan that followed it would go round in circles. B is
    // expected without children, so the link is not listed either.
    std::filesystem::create_directory_symlink(root, root / "B" / "back");
    LibraryNode top =
        symbolchooser::ScanLibraryTree(CString(hostsys::windowsPath(root.string()).c_str()), _T("平面树"));
    EXPECT_EQ(Shape(top), "平面树/(A/(x y) B/ 已命名树)");
    // A folder that does not exist gives the top node alone, not an error.
    EXPECT_EQ(Shape(symbolchooser::ScanLibraryTree(_T("C:\\nowhere"), _T("平面树"))), "平面树/");
}

// Two backslashes in a row enclose an empty part, and the blank before b is kept, which makes
// three parts. A text of blanks alone counts as empty.
TEST(LibraryTree, SplitPathKeepsEmptyPartsAndBlanks)
{
    EXPECT_TRUE(symbolchooser::SplitPath(_T("  ")).empty());
    EXPECT_TRUE(symbolchooser::SplitPath(_T("")).empty());
    std::vector<CString> parts = symbolchooser::SplitPath(_T("A\\\\ b"));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], CString(_T("A")));
    EXPECT_EQ(parts[1], CString(_T("")));
    EXPECT_EQ(parts[2], CString(_T(" b")));
}

// The path below the branch is split into its parts and a ".dwg" in either case is taken off the
// last one, so all three tails give the same two parts.
TEST(LibraryTree, PreselectWithOrWithoutItsExtension)
{
    const CString root = _T("C:\\S\\");
    const CString branch = _T("C:\\S\\Sys\\Customer\\图库中心\\图块库\\平面树");
    for (const wchar_t* tail : {L"\\A\\已命名树", L"\\A\\已命名树.dwg", L"\\A\\已命名树.DWG"}) {
        std::vector<CString> parts = symbolchooser::PreselectParts(root, _T("平面树"), branch + tail);
        ASSERT_EQ(parts.size(), 2u) << hostsys::toUtf8(tail);
        EXPECT_EQ(parts[1], CString(_T("已命名树")));
    }
    // No parts come back for a path outside the branch, for a branch name that does not match the
    // path, or for an empty path.
    EXPECT_TRUE(symbolchooser::PreselectParts(root, _T("平面树"), _T("D:\\other\\x.dwg")).empty());
    EXPECT_TRUE(symbolchooser::PreselectParts(root, _T("建筑图库"), branch + _T("\\x")).empty());
    EXPECT_TRUE(symbolchooser::PreselectParts(root, _T("平面树"), _T("")).empty());
    // The way back: the parts are joined below the library folder under the root and the extension
    // is added again.
    EXPECT_EQ(symbolchooser::DrawingPathOf(root, {_T("平面树"), _T("A"), _T("y")}),
              CString(_T("C:\\S\\Sys\\Customer\\图库中心\\图块库\\平面树\\A\\y.dwg")));
}

}  // namespace
