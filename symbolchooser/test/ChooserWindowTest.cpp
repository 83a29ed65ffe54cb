// The library chooser's window: its tree bar beside the block list, the preview and description bars
// below it, the tool bar's toggles and view menu, the close buttons; the clicked block shown as a copy of
// its own on black, framed along the current view, and rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "symbolchooser/test/SymbolchooserFixture.h"
#include "render/AcGsRender.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/ui/ChooserFrames.h"
#include "symbolchooser/ui/DockDialog.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/GdiRecord.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

// The list view below the two frames and their splitters (all panes carry the first pane's id).
const wchar_t* const kList = L"59648/59648/59648/59648";

// Opens the chooser on a library of one drawing with two blocks before each test and takes it down
// again afterwards. SetUp stops at a fatal assertion if the window or a frame is missing, so the
// test bodies use m_pFrame and m_child without checking them.
class ChooserWindow : public SymbolchooserTest {
protected:
    void SetUp() override
    {
        // The base goes first: it registers the dialog resources and points the module folder at
        // m_root/bin, and both must be in place before Create.
        SymbolchooserTest::SetUp();
        m_resources.emplace();
        const auto branch = m_root / "Sys" / "Customer" / "图库中心" / "图块库" / "平面树";
        std::filesystem::create_directories(branch);
        m_drawing = WriteLibrary("Sys/Customer/图库中心/图块库/平面树/树.dwg", {{L"松", true}, {L"柏", true}});
        m_dialog.m_caption = L"平面树";
        m_dialog.m_rootFolder = CString(hostsys::windowsPath(branch.string()).c_str());
        // Given without its extension, while m_drawing ends in ".dwg"; the first test expects the
        // dialog to arrive at that full path.
        m_dialog.m_preselect = m_dialog.m_rootFolder + L"\\树";
        // The pane pictures of the installation, beside the plug-in.
        std::filesystem::create_directories(m_root / "bin" / "BMP");
        // The copies must be there before Create, because the panes already hold their pictures
        // when a test begins. Overwriting keeps copy_file from failing on a picture that is
        // already in the folder.
        for (const char* name : {"SHVO.bmp", "SHVO1.bmp"})
            std::filesystem::copy_file(suite::InstallRoot() / "bin" / "BMP" / name, m_root / "bin" / "BMP" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_dialog.Create(symbolchooser::IDD_DOCKDIALOG));
        m_dialog.ShowWindow(SW_SHOW);
        ASSERT_NE(m_dialog.m_pFrame, nullptr);
        m_child = m_dialog.m_pFrame->GetChildFrame();
        ASSERT_NE(m_child, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when there may be no window to
        // destroy. The window goes first, then the resources, then the base, the reverse of how
        // they were set up.
        if (m_dialog.GetSafeHwnd()) m_dialog.DestroyWindow();
        m_resources.reset();
        SymbolchooserTest::TearDown();
    }
    // Gives a window's rectangle in the dialog's client coordinates, so that bars with different
    // parents can be compared with each other.
    CRect WindowRect(const CWnd& window) const
    {
        CRect r;
        window.GetWindowRect(&r);
        m_dialog.ScreenToClient(&r);
        return r;
    }
    // Reads the state the tool bar control holds at that moment. The tests call OnUpdateCmdUI
    // first, so that this state has caught up with the bars.
    bool ButtonChecked(UINT id) { return m_dialog.m_toolBar.GetToolBarCtrl().IsButtonChecked(id) != FALSE; }
    bool ButtonEnabled(UINT id) { return m_dialog.m_toolBar.GetToolBarCtrl().IsButtonEnabled(id) != FALSE; }

    // Optional so that it can be made after the base SetUp and dropped before the base TearDown,
    // which a plain member could not do.
    std::optional<symbolchooser::ResourceScope> m_resources;
    symbolchooser::CDockDialog m_dialog;
    // Belongs to the main frame and is fetched after Create; it is not deleted here.
    symbolchooser::CChildFrame* m_child = nullptr;
    CString m_drawing;
};

// Checks the layout just after opening: ids, docking sides, visibility, captions, then the order
// of the panes by their rectangles.
TEST_F(ChooserWindow, BarsStandAroundTheListAndTheDescriptionOpensHidden)
{
    symbolchooser::CMainFrame& frame = *m_dialog.m_pFrame;
    EXPECT_EQ(frame.m_treeBar.GetDlgCtrlID(), 10002);
    // The preview and description bars share one id, so an id lookup cannot tell them apart and
    // the tests reach them through their members.
    EXPECT_EQ(m_child->m_previewBar.GetDlgCtrlID(), 10004);
    EXPECT_EQ(m_child->m_descriptionBar.GetDlgCtrlID(), 10004);
    EXPECT_TRUE(frame.m_treeBar.IsDockedVertically());
    EXPECT_TRUE(m_child->m_previewBar.IsDockedHorizontally());
    EXPECT_TRUE(frame.m_treeBar.IsWindowVisible());
    EXPECT_TRUE(m_child->m_previewBar.IsWindowVisible());
    EXPECT_FALSE(m_child->m_descriptionBar.IsWindowVisible());
    EXPECT_EQ(frame.m_treeBar.m_caption.m_text, CString(L"文件列表"));
    EXPECT_EQ(m_child->m_previewBar.m_caption.m_text, CString(L"图块预览"));
    // The frame starts below the tool bar, the tree at its left, the list right of it, the preview below
    // (a docked row starts two pixels outside its dock bar, as rows overlap their neighbours).
    const CRect tree = WindowRect(frame.m_treeBar);
    const CRect list = WindowRect(*m_dialog.GetList());
    const CRect preview = WindowRect(m_child->m_previewBar);
    // The 2 is the overlap described above: with a tool bar ending at 30, a tree bar starting at
    // 28 still passes and one at 27 fails.
    EXPECT_GE(tree.top + 2, WindowRect(m_dialog.m_toolBar).bottom);
    EXPECT_LE(tree.right, list.left + 2);
    EXPECT_LE(list.bottom, preview.top + 2);
    // The comparisons above would also hold for an empty rectangle, so the list must have a real
    // size as well.
    EXPECT_GT(list.Width(), 0);
    EXPECT_GT(list.Height(), 0);
    // The preselected drawing's blocks are listed.
    EXPECT_EQ(m_dialog.m_drawingPath, m_drawing);
    // The two blocks that SetUp wrote into the drawing.
    EXPECT_EQ(m_dialog.GetList()->GetItemCount(), 2);
}

// Repaints both panes and compares the recorded drawing operations, in order, with the expected
// layers.
TEST_F(ChooserWindow, TheTreeIsDrawnOverItsPictureAndTheListBesideItsOwn)
{
    symbolchooser::CCoolTreeCtrl& tree = m_dialog.m_pFrame->m_treeBar.m_tree;
    symbolchooser::CMyListView* view = m_child->GetListView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(tree.m_background.m_hObject, nullptr) << "SHVO1.bmp";
    ASSERT_NE(view->m_background.m_hObject, nullptr) << "SHVO.bmp";
    // A missing picture gives 0 and a loaded one 1. The failing name is tried first, so the last
    // load before the painting is the tree's own picture.
    EXPECT_EQ(tree.LoadBackgroundBitmap(L"none.bmp"), 0);
    EXPECT_EQ(tree.LoadBackgroundBitmap(L"SHVO1.bmp"), 1);
    BITMAP picture;
    // The expected copy size is taken from the loaded bitmap, so the check does not depend on the
    // size of the installed picture.
    view->m_background.GetBitmap(&picture);

    // The logs are emptied before the panes are invalidated, so what is read below comes from this
    // repaint and not from the opening of the window.
    win::PaintLog(tree.m_hWnd).clear();
    win::PaintLog(view->m_hWnd).clear();
    tree.Invalidate();
    view->Invalidate();
    // Invalidate only marks the area; the painting happens when the messages are delivered here.
    win::PumpMessages();
    // The tree: its picture tiled over the window, then its own drawing laid in through a mask.
    const std::vector<std::string> treeOps = win::DescribeAll(win::PaintLog(tree.m_hWnd));
    CRect client;
    tree.GetClientRect(&client);
    const std::string size = std::to_string(client.Width()) + "," + std::to_string(client.Height());
    ASSERT_EQ(treeOps.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the description, such as the brush, open.
    EXPECT_EQ(treeOps[0].rfind("FillRect 0,0," + size, 0), 0u) << treeOps[0];
    EXPECT_NE(treeOps[0].find(" pattern"), std::string::npos);
    // Both copies cover the whole client area and differ in the raster operation. Their order
    // matters, because the second works on what the first left.
    EXPECT_EQ(treeOps[1], "BitBlt 0,0," + size + " from 0,0 rop=0x8800c6");
    EXPECT_EQ(treeOps[2], "BitBlt 0,0," + size + " from 0,0 rop=0xee0086");
    // The list: white, its picture at its own size at the top-left corner, then the items, no fill over it.
    const std::vector<std::string> listOps = win::DescribeAll(win::PaintLog(view->m_hWnd));
    // At least two, since the number of operations that draw the items is not fixed; the first two
    // are the background.
    ASSERT_GE(listOps.size(), 2u);
    EXPECT_EQ(listOps[0].rfind("FillRect 0,0,", 0), 0u);
    EXPECT_NE(listOps[0].find("#ffffff"), std::string::npos);
    EXPECT_EQ(listOps[1], "BitBlt 0,0," + std::to_string(picture.bmWidth) + "," + std::to_string(picture.bmHeight) +
                              " from 0,0 rop=0xcc0020");
    // A later fill from the top-left corner would wipe out the picture, so none of the item
    // operations may start that way.
    for (size_t i = 2; i < listOps.size(); ++i) EXPECT_NE(listOps[i].rfind("FillRect 0,0,", 0), 0u) << listOps[i];
}

// Clicks the three toggles in turn and checks that each bar changes and that the buttons report
// the new state.
TEST_F(ChooserWindow, ToolBarTogglesTheBarsAndFollowsThem)
{
    // Brings the button states up to date; without it the reads below could see the state from
    // before the last change.
    m_dialog.m_toolBar.OnUpdateCmdUI(nullptr, TRUE);
    EXPECT_FALSE(ButtonEnabled(symbolchooser::ID_FIRST_BUTTON));
    EXPECT_FALSE(ButtonEnabled(symbolchooser::ID_SECOND_BUTTON));
    EXPECT_TRUE(ButtonEnabled(symbolchooser::ID_TOGGLE_TREE));
    EXPECT_TRUE(ButtonEnabled(symbolchooser::IDC_VIEW_MENU));
    EXPECT_TRUE(ButtonChecked(symbolchooser::ID_TOGGLE_PREVIEW));
    EXPECT_FALSE(ButtonChecked(symbolchooser::ID_TOGGLE_DESCRIPTION));
    // The description bar starts hidden and the other two start visible, so both directions are
    // exercised. The tree comes last and ends hidden, which the check after the loop relies on.
    const struct {
        UINT command;
        CWnd* bar;
    } toggles[] = {{symbolchooser::ID_TOGGLE_DESCRIPTION, &m_child->m_descriptionBar},
                   {symbolchooser::ID_TOGGLE_PREVIEW, &m_child->m_previewBar},
                   {symbolchooser::ID_TOGGLE_TREE, &m_dialog.m_pFrame->m_treeBar}};
    for (const auto& toggle : toggles) {
        // Taken before the click, so the bar and its button must both end up opposite to it: for
        // the description, shown is false, and afterwards the bar is visible and the button
        // checked.
        const bool shown = toggle.bar->IsWindowVisible() != FALSE;
        ASSERT_TRUE(win::ApplyDialogAction(m_dialog, {L"click", std::to_wstring(toggle.command)}));
        EXPECT_NE(toggle.bar->IsWindowVisible() != FALSE, shown) << toggle.command;
        m_dialog.m_toolBar.OnUpdateCmdUI(nullptr, TRUE);
        // For the tree only the visibility of the bar is checked, not the state of its button.
        if (toggle.command != symbolchooser::ID_TOGGLE_TREE) {
            EXPECT_NE(ButtonChecked(toggle.command), shown);
        }
    }
    // With the tree bar gone the list takes the frame's left edge.
    EXPECT_LE(WindowRect(*m_dialog.GetList()).left, WindowRect(*m_dialog.m_pFrame).left + 2);
}

// Closes the preview bar with the mouse messages its caption button answers to, then brings it
// back through the tool bar.
TEST_F(ChooserWindow, CloseButtonHidesItsBar)
{
    symbolchooser::CVOCoolBar2& bar = m_child->m_previewBar;
    CRect window;
    bar.GetWindowRect(&window);
    // The button's rectangle is relative to the bar's window, and adding the window's corner gives
    // the screen position that WM_NCHITTEST expects.
    const CPoint button = bar.m_closeButton.GetRect().CenterPoint() + window.TopLeft();
    ASSERT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(button.x, button.y)), HTCLOSE);
    // The caption itself is client area, not the button.
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 8, button.y)), HTCLIENT);
    // The bar closes on the button's release with the hit code as wParam; no press has to come
    // before it.
    bar.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(button.x, button.y));
    EXPECT_FALSE(bar.IsWindowVisible());
    // The toggle shows the bar again after it was closed by its own button, so both ways act on
    // the same visibility.
    ASSERT_TRUE(win::ApplyDialogAction(m_dialog, {L"click", std::to_wstring(symbolchooser::ID_TOGGLE_PREVIEW)}));
    EXPECT_TRUE(bar.IsWindowVisible());
}

// Opens the view menu by a click on the arrow and lets a queued answer choose the entry.
TEST_F(ChooserWindow, ViewMenuBehindTheDropDownArrowSetsTheListStyle)
{
    CToolBarCtrl& bar = m_dialog.m_toolBar.GetToolBarCtrl();
    CRect button;
    // GetItemRect takes a position in the bar and not a command id, hence the conversion.
    bar.GetItemRect(bar.CommandToIndex(symbolchooser::IDC_VIEW_MENU), &button);
    // Queued before the click, because the menu asks for its answer while the click and the
    // messages after it are handled.
    win::DialogScript::Push(L"menu 32779");
    // Two pixels inside the right edge, so that the click lands on the arrow and not on the main
    // part of the button.
    win::Click(bar.m_hWnd, button.right - 2, button.CenterPoint().y);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // The mask keeps the bits for the view type; other style bits of the list may be set and would
    // spoil a plain comparison.
    EXPECT_EQ(m_dialog.GetList()->GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    // Nothing left in the queue shows that the menu did open and took the answer.
    EXPECT_EQ(win::DialogScript::Pending(), 0u);
}

TEST_F(ChooserWindow, TheClickedBlockIsShownAndRendered)
{
    // The list is addressed by its path of ids through the nested frames, since one id alone would
    // not single it out.
    ASSERT_TRUE(win::ApplyDialogAction(m_dialog, {L"cell", kList, L"1", L"0"}));
    CGsPreviewCtrl& preview = *m_dialog.GetPreview();
    ASSERT_NE(preview.m_view, nullptr);
    EXPECT_EQ(preview.m_view->drawables().size(), 1u);
    EXPECT_EQ(preview.m_device->backgroundColor(), 0u);
    EXPECT_TRUE(preview.m_ownsDb) << "a copy of the block, never the file's drawing";
    EXPECT_EQ(preview.m_shownDrawing, m_drawing);
    // The block is a 10 by 10 square with a corner at the origin, so its middle is x = 5 and the
    // fitted field is 10 wide.
    EXPECT_NEAR(preview.m_view->target().x, 5, 1e-9);
    EXPECT_NEAR(preview.m_view->fieldWidth(), 10, 1e-9);
    CString description;
    m_dialog.GetDescription()->GetWindowText(description);
    // The test library comes without descriptions, so the pane shows the text for a missing one
    // and does not stay empty.
    EXPECT_EQ(description, CString(L"未找到图块说明"));
    const auto png = m_root / "chooser-preview.png";
    ASSERT_TRUE(acgsRenderViewPng(*preview.m_view, png.string(), 120, 120));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
}

}  // namespace
