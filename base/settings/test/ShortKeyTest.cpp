// The command-alias file and its menu descriptions: what the reader makes of the lines, and the writer's
// in-place rewrite.
#include <gtest/gtest.h>

#include "base/settings/test/StartedBase.h"
#include "testsupport/SuiteTest.h"

using settingstest::Gbk;
using settingstest::ReadFile;
using settingstest::WinPath;
using settingstest::WriteFile;
namespace fs = std::filesystem;

namespace {

// Starts base over a root that holds the description file sd.kxn but no alias file yet. The tests
// that need acad.pgp write it with AliasFile and then work on a CDistOptbook of their own.
class ShortKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lines probe the matching of commands to descriptions. The lower-case "line" must
        // serve LINE, "LINE1" must not be taken for it, and blanks around the CIRCLE line do no
        // harm. Blanks between the bracket and COPY leave that command without a description.
        WriteFile(root_ / "Sys" / "sd.kxn",
                  Gbk(L"[直线]line\r\n[多段线]PLINE\r\n[其他]LINE1\r\n  [圆]CIRCLE  \r\n[圈]  COPY\r\n"));
        started_ = std::make_unique<settingstest::StartedBase>(root_);
    }
    void TearDown() override { started_.reset(); }

    CString AliasFile(const std::wstring& text)
    {
        WriteFile(root_ / "Sys" / "acad.pgp", Gbk(text));
        return WinPath(root_ / "Sys" / "acad.pgp");
    }
    std::string AliasBytes() { return ReadFile(root_ / "Sys" / "acad.pgp"); }

    fs::path root_ = suite::TestDir();
    std::unique_ptr<settingstest::StartedBase> started_;
};

TEST_F(ShortKey, ReaderGroupsAliasesAndDescriptions)
{
    CDistOptbook book;
    // Traced through the reader: the first L line has no group yet and is dropped, and the single
    // semicolon is a comment. The header loses its blanks and becomes "绘图命令". Of the lines after
    // it, "pl,*pline" is stored in upper case and the one with a tab is skipped, leaving LINE,
    // PLINE, CIRCLE and COPY.
    book.ReadShortKey(
        AliasFile(L"L, *LINE\r\n; 注释\r\n ;;绘图 命令\r\nL, *LINE\r\npl,*pline\r\nc,\t*CIRCLE\r\nC,*CIRCLE\r\n"
                  L"CO,*COPY\r\n;;修改\r\n"));
    ASSERT_EQ(book.shortcutGroups.GetSize(), 2);
    const CShortCutKeyGroup& draw = book.shortcutGroups[0];
    EXPECT_EQ(draw.groupName, _T("绘图命令"));
    ASSERT_EQ(draw.commands.GetSize(), 4) << "the line before the first group and the tab line are no aliases";
    const wchar_t* const rows[][3] = {
        {L"LINE", L"L", L"直线"}, {L"PLINE", L"PL", L"多段线"}, {L"CIRCLE", L"C", L"圆"}, {L"COPY", L"CO", L""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draw.commands[i], rows[i][0]);
        EXPECT_EQ(draw.aliases[i], rows[i][1]);
        EXPECT_EQ(draw.descriptions[i], rows[i][2]) << rows[i][0];
    }
    // A header with no alias lines below it still makes a group.
    EXPECT_EQ(book.shortcutGroups[1].commands.GetSize(), 0);

    book.ReadShortKey(WinPath(root_ / "Sys" / "acad.pgp"));
    EXPECT_EQ(book.shortcutGroups.GetSize(), 4) << "reading again appends";
    book.ReadShortKey(WinPath(root_ / "Sys" / "missing.pgp"));
    EXPECT_EQ(book.shortcutGroups.GetSize(), 4);
}

TEST_F(ShortKey, WriterReplacesTheLineOfEachCommandOnly)
{
    // LINETYPE stands before LINE and begins with the same letters, so a writer that searched by
    // prefix would change the wrong line.
    CString path = AliasFile(L"; 别名\r\n;;绘图\r\nLT, *LINETYPE\r\nL,  *LINE  \r\nc, *circle\r\nCO,*COPY\r\n");
    CDistOptbook book;
    book.ReadShortKey(path);
    ASSERT_EQ(book.shortcutGroups.GetSize(), 1);
    CShortCutKeyGroup& group = book.shortcutGroups[0];
    ASSERT_EQ(group.commands.GetSize(), 4);
    // The blanks around the new alias are trimmed before it is written. The rewritten line also
    // gets the writer's own spacing and loses the trailing blanks it had in the file.
    group.aliases[1] = _T(" DL ");
    group.aliases[3] = _T("C,O");  // would break the file's next reading
    book.WriteShortKey(path);
    // Only the edited alias's line is written anew; the others keep their bytes.
    EXPECT_EQ(AliasBytes(), Gbk(L"; 别名\r\n;;绘图\r\nLT, *LINETYPE\r\nDL,        *LINE\r\nc, *circle\r\nCO,*COPY\r\n"));
}

TEST_F(ShortKey, UnchangedFileWrittenBackIsTheSameBytes)
{
    // The comment, the blank lines and the group headers are not aliases, yet they have to come
    // through the rewrite too.
    std::wstring text = L"; 命令别名\r\n\r\n;;绘图命令\r\nL,        *LINE\r\nPL,        *PLINE\r\n\r\n;;修改命令\r\nE, "
                        L"       *ERASE\r\n";
    AliasFile(text);
    CDistOptbook book;
    book.ReadShortKey(WinPath(root_ / "Sys" / "acad.pgp"));
    book.WriteShortKey(CString());  // the standard file below the root
    EXPECT_EQ(AliasBytes(), Gbk(text));
}

TEST_F(ShortKey, MissingFileIsNotCreated)
{
    CDistOptbook book;
    // One group is present, so the call is not made on an empty list; the file must still not
    // appear.
    book.shortcutGroups.SetSize(1);
    book.WriteShortKey(WinPath(root_ / "Sys" / "none.pgp"));
    EXPECT_FALSE(fs::exists(root_ / "Sys" / "none.pgp"));
}

}  // namespace
