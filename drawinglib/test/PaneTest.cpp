// The library pane through the calls other plug-ins use: creation, showing, selecting a library drawing or
// folder, the document reactor, the tree and the block list.
#include <gtest/gtest.h>

#include <functional>

#include "drawinglib/test/DrawinglibFixture.h"
#include "db/AcDbDatabase.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/ui/DocReactor.h"
#include "drawinglib/commands/InsertBlockCommand.h"
#include "drawinglib/module/InsertionState.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"
#include "ed/AcApDocManager.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using drawinglib::CDockDialog;

// Calls the exported pane functions and checks the pane's state through its tree, list and dialog
// fields. SetUp only writes library files; each test brings up the pane itself, by AsdkVOCreateDC
// or by SetADCPathName, which creates it when there is none. These accessors dereference
// g_dockPane, so they may be used only after that. Selecting a path moves the tree selection, and
// the list then follows the selected item.
CDockDialog& Dialog() { return g_dockPane->m_dockDialog; }
drawinglib::CCoolTreeCtrl& Tree() { return *Dialog().GetTree(); }
CListCtrl& List() { return Dialog().GetListView()->GetListCtrl(); }
// Gives an empty string when nothing is selected, which the tests use to tell "no item found" from
// a selected parent.
std::string SelectedText()
{
    HTREEITEM item = Tree().GetSelectedItem();
    return item ? hostsys::toUtf8(Tree().GetItemText(item).GetString()) : "";
}

class PaneTest : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        // Covers the listing's special cases: *U1 is an anonymous block and must not appear, while
        // -医院 is expected in the list as 医院, without the dash and in its original place.
        WriteLibraryDrawing("图块库/建筑图库/公建图库.dwg", {L"学校", L"-医院", L"*U1", L"商场"});
        WriteLibraryDrawing("图块库/建筑图库/住宅.dwg", {L"别墅"});
        WriteLibraryDrawing("图块库/平面树.dwg", {L"松"});
        WriteLibraryDrawing("用户图库/新用户图/用户图例.dwg", {L"图例"});
        MakeFolder("用户图库/空目录");
    }
};

TEST_F(PaneTest, CreatedShownHiddenAndTheDescriptionBarStartsHidden)
{
    // Holds only if no pane is left over from an earlier test, since g_dockPane is global.
    EXPECT_EQ(IsDockPaneCreate(), 0);
    ShowDockPane(1);  // nothing to show yet
    EXPECT_EQ(IsDockPaneCreate(), 0);
    AsdkVOCreateDC();
    ASSERT_EQ(IsDockPaneCreate(), 1);
    drawinglib::CDockPane* pane = g_dockPane;
    EXPECT_TRUE(pane->IsWindowVisible());
    CString title;
    pane->GetWindowText(title);
    EXPECT_EQ(title, CString(_T("图库中心")));
    drawinglib::CMainFrame* frame = Dialog().m_pFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsTreeBarShown(), 1);
    EXPECT_EQ(frame->IsPreviewBarShown(), 1);
    EXPECT_EQ(frame->IsDescriptionBarShown(), 0);
    // Hiding leaves the pane in existence, which is why the next creation call must return the
    // same pointer.
    ShowDockPane(0);
    EXPECT_FALSE(pane->IsWindowVisible());
    AsdkVOCreateDC();  // shows the same pane again
    EXPECT_EQ(g_dockPane, pane);
    EXPECT_TRUE(pane->IsWindowVisible());
    frame->ToggleDescriptionBar();
    EXPECT_EQ(frame->IsDescriptionBarShown(), 1);
    // Toggled twice, the bar must be back in its first state.
    frame->ToggleTreeBar();
    EXPECT_EQ(frame->IsTreeBarShown(), 0);
    frame->ToggleTreeBar();
    EXPECT_EQ(frame->IsTreeBarShown(), 1);
}

// A tool-bar button runs its own action; the buttons' update that follows runs none (the insert button, with
// no update handler, is only looked up).
TEST_F(PaneTest, EachToolBarButtonRunsItsOwnActionOnly)
{
    // The list needs items here: with an empty one the select-all check would compare 0 with 0 and
    // pass without the button doing anything.
    ASSERT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库")), 1);
    drawinglib::CMainFrame* frame = Dialog().m_pFrame;
    ASSERT_NE(frame, nullptr);
    CToolBarCtrl& bar = Dialog().m_toolBar.GetToolBarCtrl();
    // Converts the command id to the button's position on the bar, clicks its centre and pumps
    // messages, so that the button update that follows has run before the checks.
    auto click = [&](UINT id) {
        CRect r;
        ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(id), &r));
        win::Click(bar.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
        win::PumpMessages();
    };
    // A marker that starting an insertion overwrites. While it still reads "none", no click or
    // button update has begun one.
    g_curLibDwg = _T("none");
    // Each condition is the opposite of the bar's starting state: tree and preview begin shown,
    // the description hidden. The cases share one pane, so their effects add up.
    struct Case {
        UINT id;
        std::function<bool()> done;
    } cases[] = {{ID_TOGGLE_TREE, [&] { return frame->IsTreeBarShown() == 0; }},
                 {ID_TOGGLE_PREVIEW, [&] { return frame->IsPreviewBarShown() == 0; }},
                 {ID_TOGGLE_DESCRIPTION, [&] { return frame->IsDescriptionBarShown() == 1; }},
                 {ID_SELECT_ALL, [&] { return List().GetSelectedCount() == UINT(List().GetItemCount()); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        click(c.id);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(g_curLibDwg, CString(_T("none"))) << "no insertion started";
    }
    // Comes last because it replaces the marker the loop relies on.
    click(ID_INSERT_BLOCK);
    EXPECT_NE(g_curLibDwg, CString(_T("none")));
}

TEST_F(PaneTest, TreeHoldsBothRootsFoldersFirst)
{
    AsdkVOCreateDC();
    // Parentheses enclose an item's children. 住宅 precedes 公建图库 although SetUp writes it second, so
    // creation order does not decide; the empty folder is listed as well.
    EXPECT_EQ(TreeShape(Tree()), "图块库(建筑图库(住宅,公建图库),平面树),用户图库(新用户图(用户图例),空目录)")
        << "folders before drawings at every level";
}

TEST_F(PaneTest, SetADCPathNameSelectsAndListsTheDrawingThenReusesThePane)
{
    // The path names the drawing without its extension, and no pane exists yet, so this call also
    // has to create one.
    EXPECT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库")), 1);
    ASSERT_EQ(IsDockPaneCreate(), 1);
    drawinglib::CDockPane* pane = g_dockPane;
    EXPECT_EQ(SelectedText(), "公建图库");
    EXPECT_EQ(ListTexts(List()), "学校,医院,商场") << "anonymous blocks are no items; icon-less ones stay in place";
    // The section is the part of the path below 图库中心, with a leading backslash and the .dwg added;
    // m_curDrawing holds the full path in Windows form.
    EXPECT_EQ(Dialog().m_curSection, CString(_T("\\图块库\\建筑图库\\公建图库.dwg")));
    EXPECT_EQ(Dialog().m_curDrawing,
              CString(hostsys::windowsPath((LibraryFolder() / "图块库/建筑图库/公建图库.dwg").string()).c_str()));
    EXPECT_EQ(Tree().m_parentText, CString(_T("建筑图库")));

    EXPECT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\用户图库\\新用户图\\用户图例")), 1);
    EXPECT_EQ(g_dockPane, pane);
    EXPECT_EQ(SelectedText(), "用户图例");
    // The second drawing's blocks replace the first one's; they are not appended.
    EXPECT_EQ(ListTexts(List()), "图例");
}

TEST_F(PaneTest, SetADCPathNameWithAFolderSelectsItAndListsNothing)
{
    // A folder is a valid target: the result is 1 as for a drawing, but there are no blocks to
    // list.
    EXPECT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\图块库\\建筑图库")), 1);
    EXPECT_EQ(SelectedText(), "建筑图库");
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(PaneTest, PathsOutsideTheLibraryOrNamingNothingStopAtTheLastPartFound)
{
    // The result is 1 even though nothing matches, so a caller cannot tell from it whether the
    // path was found; the selection shows how far the search came.
    EXPECT_EQ(SetADCPathName(_T("Sys\\elsewhere\\公建图库")), 1);
    EXPECT_EQ(SelectedText(), "");
    // The search keeps the deepest match: 建筑图库 exists and 没有 does not, so the folder stays
    // selected and the list is empty.
    EXPECT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\图块库\\建筑图库\\没有")), 1);
    EXPECT_EQ(SelectedText(), "建筑图库");
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(PaneTest, ADrawingOpenInTheHostIsListedFromItsDocument)
{
    // Writes the same content as SetUp again, to obtain the path for opening the document.
    const CString path = WriteLibraryDrawing("图块库/平面树.dwg", {L"松"});
    ASSERT_EQ(acDocManager->appContextOpenDocument(path), Acad::eOk);
    // Added in memory and never saved, so 未存 can reach the list only through the open document's
    // database, not through the file.
    AddBlock(acDocManager->curDocument()->database(), L"未存", {});
    EXPECT_EQ(SetADCPathName(_T("Sys\\Customer\\图库中心\\图块库\\平面树")), 1);
    EXPECT_EQ(ListTexts(List()), "松,未存");
}

TEST_F(PaneTest, ClosingDownToOneDrawingRemovesThePane)
{
    // Must outlive both closings below, as the pane's removal is its reaction to them.
    AsdkDocManagerReactor reactor;
    ASSERT_EQ(acDocManager->appContextNewDocument(), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextNewDocument(), Acad::eOk);
    // One document exists from the start, so two new ones make three. The first closing leaves two
    // and keeps the pane, the second leaves one and removes it.
    ASSERT_EQ(acDocManager->documentCount(), 3);
    AsdkVOCreateDC();
    acDocManager->closeDocument(acDocManager->curDocument());
    EXPECT_EQ(IsDockPaneCreate(), 1) << "two drawings left";
    acDocManager->closeDocument(acDocManager->curDocument());
    EXPECT_EQ(IsDockPaneCreate(), 0);
    // One drawing is still open here, so it is the closing that removes the pane; a single drawing
    // does not prevent a new one.
    AsdkVOCreateDC();  // a later creation builds a new pane
    EXPECT_EQ(IsDockPaneCreate(), 1);
}

}  // namespace
