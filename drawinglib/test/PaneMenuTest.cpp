// The folder tree's context menu by item kind, and its file commands: folders and drawings created and
// deleted below the user library only, with names that stay one path component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drawinglib/test/DrawinglibFixture.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/core/LibraryFolders.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryPane.h"
#include "sys/Utf8.h"
#include "win/WinMenu.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"

namespace fs = std::filesystem;

namespace {

// Right-clicks items of the folder tree with scripted answers and compares the offered ids, the
// files on disk and the tree items afterwards. SetUp creates the folders and drawings before the
// pane, because the tree is filled from disk. FindItem resolves a path of item texts,
// RightClickItem uses it to open the menu and run the queued answers, and the tests then check
// that disk and tree agree. The last test calls the name check directly and needs no pane.
drawinglib::CCoolTreeCtrl& Tree() { return *g_dockPane->m_dockDialog.GetTree(); }

// Descends one level per text, comparing siblings for an exact match: {图块库, 建筑图库} searches the
// roots first, then the children of 图块库. Returns null as soon as one text is missing, and also for
// an empty path.
HTREEITEM FindItem(const std::vector<std::wstring>& texts)
{
    HTREEITEM item = nullptr;
    for (const std::wstring& text : texts) {
        HTREEITEM child = item ? Tree().GetChildItem(item) : Tree().GetRootItem();
        while (child && Tree().GetItemText(child).str() != text) child = Tree().GetNextSiblingItem(child);
        if (!child) return nullptr;
        item = child;
    }
    return item;
}

// Right-clicks the item with the script's answers waiting; the ids the menu offered.
std::string RightClickItem(const std::vector<std::wstring>& texts, std::initializer_list<const wchar_t*> answers)
{
    // A missing item is reported and ends the helper before any answer is queued, so nothing is
    // left over for a later dialog.
    HTREEITEM item = FindItem(texts);
    EXPECT_NE(item, nullptr);
    if (!item) return "";
    // Expands collapsed parents and scrolls, as an item out of view has no rectangle to click.
    Tree().EnsureVisible(item);
    CRect r;
    Tree().GetItemRect(item, &r, TRUE);
    for (const wchar_t* answer : answers) win::DialogScript::Push(answer);
    // The rectangle covers the item's text alone, so two pixels in from its left edge at
    // mid-height hits the label.
    win::RightClick(Tree().m_hWnd, r.left + 2, (r.top + r.bottom) / 2);
    win::PumpMessages();
    std::string ids;
    for (const std::wstring& line : win::LastTrackedMenu())
        ids += (ids.empty() ? "" : " ") + hostsys::toUtf8(line.substr(0, line.find(L' ')));
    return ids;
}

class PaneMenuTest : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        WriteLibraryDrawing("图块库/建筑图库/公建图库.dwg", {L"学校"});
        WriteLibraryDrawing("用户图库/新用户图/用户图例.dwg", {L"图例"});
        WriteLibraryDrawing("用户图库/新用户图/abc.dwg", {L"甲"});
        MakeFolder("用户图库/新用户图/子目录");
        AsdkVOCreateDC();
        ASSERT_TRUE(g_dockPane);
    }
};

// Folder deletion, 32773, is offered for 子目录 but not for 用户图库 or 新用户图 above it. Of the two user
// drawings just abc can be deleted; 用户图例 offers nothing. The ids are compared in menu order.
TEST_F(PaneMenuTest, OffersWhatEachItemAllows)
{
    struct Case {
        std::vector<std::wstring> item;
        const char* offered;
    } cases[] = {
        {{L"图块库"}, "32782 32783"},
        {{L"图块库", L"建筑图库"}, "32782 32783"},
        {{L"图块库", L"建筑图库", L"公建图库"}, ""},
        {{L"用户图库"}, "32782 32783 32772 32774"},
        {{L"用户图库", L"新用户图"}, "32782 32783 32772 32774"},
        {{L"用户图库", L"新用户图", L"子目录"}, "32782 32783 32772 32773 32774"},
        {{L"用户图库", L"新用户图", L"用户图例"}, ""},
        {{L"用户图库", L"新用户图", L"abc"}, "32775"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightClickItem(c.item, {L"menu none"}), c.offered) << hostsys::toUtf8(c.item.back());
}

TEST_F(PaneMenuTest, NewFolderIsMadeAndBadNamesAreRefused)
{
    const fs::path user = LibraryFolder() / "用户图库" / "新用户图";
    // The answers run in order: choose the command, type the name into control 2076, confirm.
    RightClickItem({L"用户图库", L"新用户图"}, {L"menu 32772", L"set 2076 A", L"ok"});
    EXPECT_TRUE(fs::is_directory(user / "A"));
    EXPECT_NE(FindItem({L"用户图库", L"新用户图", L"A"}), nullptr);

    // Counting entries recursively catches a folder created anywhere below the library, not just
    // under 新用户图.
    const auto before = std::distance(fs::recursive_directory_iterator(LibraryFolder()), {});
    // Unlike the accepted name above, these are followed by a cancel, which closes a dialog still
    // open after the refusal.
    for (const wchar_t* name : {L"set 2076 ..\\..", L"set 2076 a\\b", L"set 2076 .", L"set 2076 a/b", L"set 2076 c:d"})
        RightClickItem({L"用户图库", L"新用户图"}, {L"menu 32772", name, L"ok", L"cancel"});
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(LibraryFolder()), {}), before) << "disk unchanged";
    EXPECT_FALSE(fs::exists(LibraryFolder() / "..\\.."));
}

TEST_F(PaneMenuTest, NewDrawingNeverReplacesAnExistingOne)
{
    const fs::path user = LibraryFolder() / "用户图库" / "新用户图";
    const auto size = fs::file_size(user / "abc.dwg");
    // Abc differs from abc in case alone. It must count as taken even where the file system would
    // keep both names, so neither a changed size nor a second file may appear.
    RightClickItem({L"用户图库", L"新用户图"}, {L"menu 32774", L"set 2076 Abc", L"ok"});
    EXPECT_EQ(fs::file_size(user / "abc.dwg"), size);
    EXPECT_FALSE(fs::exists(user / "Abc.dwg"));
    // An unused name goes through, which shows that the refusal above came from the name and not
    // from the command.
    RightClickItem({L"用户图库", L"新用户图"}, {L"menu 32774", L"set 2076 新图", L"ok"});
    EXPECT_TRUE(fs::exists(user / "新图.dwg"));
    EXPECT_NE(FindItem({L"用户图库", L"新用户图", L"新图"}), nullptr);
}

TEST_F(PaneMenuTest, DeletesReachEverythingInsideButNothingOutside)
{
    const fs::path folder = LibraryFolder() / "用户图库" / "新用户图" / "子目录";
    std::ofstream(folder / "只读.txt") << "x";
    // A read-only file inside must not stop the folder's deletion.
    fs::permissions(folder / "只读.txt", fs::perms::owner_read);
    fs::create_directories(m_root / "outside");
    std::ofstream(m_root / "outside" / "keep.txt") << "keep";
    // A deletion that followed this link would remove keep.txt, which lies outside the library.
    fs::create_directory_symlink(m_root / "outside", folder / "link");
    // The tree was filled in SetUp, before these entries existed, so it is emptied and filled
    // again to match the disk.
    Tree().DeleteAllItems();
    drawinglib::FillLibraryTree(g_dockPane->m_dockDialog);

    RightClickItem({L"用户图库", L"新用户图", L"子目录"}, {L"menu 32773", L"answer 1"});
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(m_root / "outside" / "keep.txt")) << "the link's target is untouched";
    EXPECT_EQ(FindItem({L"用户图库", L"新用户图", L"子目录"}), nullptr);

    RightClickItem({L"用户图库", L"新用户图", L"abc"}, {L"menu 32775", L"answer 1"});
    EXPECT_FALSE(fs::exists(LibraryFolder() / "用户图库" / "新用户图" / "abc.dwg"));
    EXPECT_EQ(FindItem({L"用户图库", L"新用户图", L"abc"}), nullptr);
}

TEST_F(PaneMenuTest, AFailedDeleteKeepsTheItem)
{
    // A folder named like a drawing is listed as one but cannot be deleted as a file.
    const fs::path odd = LibraryFolder() / "用户图库" / "新用户图" / "odd.dwg";
    // The subfolder keeps odd.dwg from being empty; fs::remove, for one, deletes an empty
    // directory as readily as a file.
    fs::create_directories(odd / "inside");
    Tree().DeleteAllItems();
    drawinglib::FillLibraryTree(g_dockPane->m_dockDialog);
    RightClickItem({L"用户图库", L"新用户图", L"odd"}, {L"menu 32775", L"answer 1"});
    EXPECT_TRUE(fs::exists(odd / "inside"));
    // The item may go only when the file has gone, otherwise the tree would hide something still
    // on disk.
    EXPECT_NE(FindItem({L"用户图库", L"新用户图", L"odd"}), nullptr);
}

TEST(LibraryFolderNames, OnlyPlainComponentsPass)
{
    for (const wchar_t* bad :
         {L"", L"  ", L".", L"..", L"a\\b", L"a/b", L"c:", L"a*", L"a?", L"a\"", L"a<", L"a>", L"a|", L"a\tb"})
        EXPECT_FALSE(drawinglib::IsValidItemName(bad)) << hostsys::toUtf8(bad);
    // Dots are refused only when they make up the whole name: "..a" and "a.b" pass, ".." does not.
    // Inner blanks are accepted too, while a name of blanks alone is not.
    for (const wchar_t* good : {L"A", L"新建 目录", L"a.b", L"..a"}) EXPECT_TRUE(drawinglib::IsValidItemName(good));
}

}  // namespace
