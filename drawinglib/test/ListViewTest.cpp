// The list view of the pane: a click shows the block in the preview (camera from the current view, the
// description beside it) and hands it to the block-replacement command; the true-colour fills show
// nothing; the menus by what was hit; the view modes with their check marks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "drawinglib/test/DrawinglibFixture.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"
#include "ed/AcApDocManager.h"
#include "render/AcGsRender.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "sys/Utf8.h"
#include "testsupport/DbFixture.h"
#include "win/WinMenu.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

// Drives the pane's block list with simulated mouse clicks, then reads the outcome from the
// preview control, from g_Optbook and from the last menu recorded. SetUp writes the drawings first
// and then selects one through SetADCPathName, which also brings up the pane, so the accessors
// here can dereference g_dockPane without a check. A test that expects a menu pushes its answer to
// DialogScript before the click, since the menu comes up while the click is being handled.
drawinglib::CMyListView& View() { return *g_dockPane->m_dockDialog.GetListView(); }
CGsPreviewCtrl& Preview() { return *g_dockPane->m_dockDialog.GetPreview(); }

void ClickItem(int index, bool right = false)
{
    CListCtrl& list = View().GetListCtrl();
    list.EnsureVisible(index, FALSE);
    CRect r;
    // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(list.GetItemRect(index, &r, LVIR_ICON));
    if (right)
        win::RightClick(list.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    else
        win::Click(list.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    win::PumpMessages();
}

// Joins the ids of the last menu's top-level entries with spaces. Lines starting with '>', '-' or
// a blank are skipped, and an id is the text up to the first blank, so "32769 ..." yields "32769".
std::string MenuIds()
{
    std::string ids;
    for (const std::wstring& line : win::LastTrackedMenu())
        if (line[0] != L'>' && line[0] != L'-' && line[0] != L' ')
            ids += (ids.empty() ? "" : " ") + hostsys::toUtf8(line.substr(0, line.find(L' ')));
    return ids;
}

class ListViewTest : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        m_drawing = WriteLibraryDrawing("图块库/建筑图库/公建图库.dwg", {L"学校", L"医院"});
        // 学校 gets a comment and a second square beside it; 医院 has no comment.
        AcDbDatabase db(false, true);
        // The file is read back, changed and saved under the same path before the pane selects it,
        // so the list is built from the finished drawing.
        ASSERT_EQ(db.readDwgFile(m_drawing), Acad::eOk);
        AcDbBlockTable* table = nullptr;
        db.getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* school = nullptr;
        table->getAt(L"学校", school, AcDb::kForWrite);
        table->close();
        // The surrounding blanks are deliberate: the click test expects the description without
        // them.
        school->setComments(L"  六班小学  ");
        school->close();
        ASSERT_EQ(db.saveAs(m_drawing), Acad::eOk);
        WriteLibraryDrawing("图块库/填充库/真彩填充.dwg", {L"红"});
        SetADCPathName(L"Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库");
        ASSERT_EQ(View().GetListCtrl().GetItemCount(), 2);
    }
    CString m_drawing;
};

TEST_F(ListViewTest, AClickShowsTheBlockFramedAlongTheViewAndHandsItOver)
{
    ClickItem(0);
    CGsPreviewCtrl& preview = Preview();
    // Fatal, because the checks below dereference m_view.
    ASSERT_NE(preview.m_view, nullptr);
    EXPECT_EQ(preview.m_view->drawables().size(), 1u);
    // A 10 by 10 square at the origin seen from the plan view: centre (5, 5), up y, one unit off.
    EXPECT_NEAR(preview.m_view->target().x, 5, 1e-9);
    EXPECT_NEAR(preview.m_view->target().y, 5, 1e-9);
    EXPECT_NEAR(preview.m_view->position().z - preview.m_view->target().z, 1, 1e-9);
    EXPECT_NEAR(preview.m_view->upVector().y, 1, 1e-9);
    EXPECT_NEAR(preview.m_view->fieldWidth(), 10, 1e-9);
    EXPECT_NEAR(preview.m_view->fieldHeight(), 10, 1e-9);
    EXPECT_EQ(preview.m_view->projection(), AcGsView::kParallel);
    CString description;
    g_dockPane->m_dockDialog.GetDescription()->GetWindowText(description);
    EXPECT_EQ(description, CString(L"六班小学"));
    // The hand-over to the replacement command consists of two values: the drawing's full path and
    // the block's name.
    EXPECT_EQ(g_Optbook.libraryFolder, m_drawing);
    EXPECT_EQ(g_Optbook.libraryItem, CString(L"学校"));
    // The drawing is not open in the host here, so the preview holds a database of its own.
    EXPECT_TRUE(preview.m_ownsDb);
    const std::filesystem::path png = m_root / "preview.png";
    ASSERT_TRUE(acgsRenderViewPng(*preview.m_view, png.string(), 200, 200));
    EXPECT_GT(std::filesystem::file_size(png), 100u);

    ClickItem(1);
    g_dockPane->m_dockDialog.GetDescription()->GetWindowText(description);
    // A block without a comment gets this fixed text, so the first block's description does not
    // linger.
    EXPECT_EQ(description, CString(L"未找到图块说明"));
    EXPECT_EQ(g_Optbook.libraryItem, CString(L"医院"));
}

TEST_F(ListViewTest, ADrawingOpenInTheHostIsBorrowedNeverFreed)
{
    // Opened after SetUp has filled the list, so the click has to find the document's database
    // rather than read the file again.
    ASSERT_EQ(acDocManager->appContextOpenDocument(m_drawing), Acad::eOk);
    AcDbDatabase* open = acDocManager->curDocument()->database();
    ClickItem(0);
    EXPECT_EQ(Preview().m_libraryDb, open);
    EXPECT_FALSE(Preview().m_ownsDb);
    // Releasing must clear the pointer without deleting the database; the block table read below
    // would fail on a freed one.
    Preview().ReleaseLibraryDrawing();
    EXPECT_EQ(Preview().m_libraryDb, nullptr);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(open->getBlockTable(table, AcDb::kForRead), Acad::eOk) << "the document's database lives on";
    table->close();
}

TEST_F(ListViewTest, TheTrueColourFillsShowNothing)
{
    SetADCPathName(L"Sys\\Customer\\图库中心\\图块库\\填充库\\真彩填充");
    // A marker value: if the click handed over a block, it would be overwritten.
    g_Optbook.libraryItem = L"before";
    ClickItem(0);
    EXPECT_EQ(Preview().m_view, nullptr);
    EXPECT_EQ(g_Optbook.libraryItem, CString(L"before"));
}

TEST_F(ListViewTest, MenusByWhatWasHitAndTheViewModesCarryTheirMark)
{
    // Answers the coming menu without choosing a command, so that just its entries are checked.
    win::DialogScript::Push(L"menu none");
    win::RightClick(View().GetListCtrl().m_hWnd, 5, 290);  // below the items
    win::PumpMessages();
    EXPECT_EQ(MenuIds(), "32769 32795 36780 32770 32771 32776 32777 32778 32779 207") << "no 32796 without selection";

    View().SelectAllItems();
    win::DialogScript::Push(L"menu 32778");
    win::RightClick(View().GetListCtrl().m_hWnd, 5, 290);
    win::PumpMessages();
    // The view mode sits in the style's type bits; the mask removes the unrelated style flags
    // before the comparison.
    EXPECT_EQ(View().GetStyle() & LVS_TYPEMASK, (DWORD)LVS_LIST);
    EXPECT_NE(MenuIds().find("32796"), std::string::npos);

    win::DialogScript::Push(L"menu none");
    ClickItem(1, true);
    EXPECT_EQ(MenuIds(), "32780 32781 32768 32794 32771 32782 32796 207");
    bool listChecked = false;
    // The mode entry 32788 is not among the ids MenuIds returns, so the raw lines are searched for
    // it and its check mark.
    for (const std::wstring& line : win::LastTrackedMenu())
        if (line.find(L"32788") != std::wstring::npos) listChecked = line.find(L"(checked)") != std::wstring::npos;
    EXPECT_TRUE(listChecked) << "the submenu's mode item shows the list mode";
    // A right click also makes the item under the cursor the current block.
    EXPECT_EQ(View().m_currentBlock, CString(L"医院"));
}

}  // namespace
