// The pane's sizing bars: the gripper area per dock side (none while floating), its painted lines and
// close button, the close button hiding the bar, its tracking, and the gripper repainted on a new title.
#include <gtest/gtest.h>

#include "drawinglib/test/DrawinglibFixture.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "drawinglib/ui/LibraryPane.h"
#include "win/hostonly/GdiRecord.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using drawinglib::CLibraryBar;

// Paints the gripper on an off-screen bitmap and returns the operations recorded for it, so a test
// can check strokes and glyph by index.
std::vector<win::GdiOp> Gripper(CLibraryBar& bar, const CRect& client)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, 200, 300);
    CBitmap* old = dc.SelectObject(&picture);
    bar.PaintGripper(&dc, client);
    dc.SelectObject(old);
    return win::BitmapLog((HBITMAP)picture.m_hObject);
}

// Builds the pane through its export and keeps its frame for the tests. A missing pane or frame is
// a fatal failure in SetUp, so the test body does not run on a null pointer.
class BarsTest : public DrawinglibTest {
protected:
    void SetUp() override
    {
        // Registers the resources the pane is built from, so it has to run before the pane is
        // created.
        DrawinglibTest::SetUp();
        AsdkVOCreateDC();
        ASSERT_TRUE(g_dockPane);
        m_frame = g_dockPane->m_dockDialog.m_pFrame;
        ASSERT_TRUE(m_frame);
    }
    drawinglib::CMainFrame* m_frame = nullptr;
};

TEST_F(BarsTest, GripperAreaPerDockSideAndNoneWhileFloating)
{
    drawinglib::CVOCoolBar1& tree = m_frame->m_treeBar;
    EXPECT_EQ(tree.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_LEFT);
    CRect rect(0, 0, 150, 260);
    tree.CalcClientArea(rect, AFX_IDW_DOCKBAR_LEFT);
    // A margin of 5 is taken from each side and 12 more from the top: 5 + 12 = 17, 150 - 5 = 145,
    // 260 - 5 = 255.
    EXPECT_EQ(rect, CRect(5, 17, 145, 255)) << "borders, then the gripper at the top";
    EXPECT_EQ(tree.m_closeButton.m_ptOrg, CPoint(133, 3));
    std::vector<win::GdiOp> ops = Gripper(tree, rect);
    ASSERT_EQ(ops.size(), 9u) << "two raised lines of four strokes, then the button's glyph";
    // The client top of 17 shrunk by one is 18, so the first line is expected at 6 and the second
    // at 9.
    EXPECT_EQ(ops[0].rect.top, 18 - 12) << "the top line sits 12 above the client top shrunk by one";
    EXPECT_EQ(ops[4].rect.top, ops[0].rect.top + 3);
    EXPECT_EQ(ops[8].text, L"r");

    // Docked along the top of its frame the tree bar's gripper runs down its left edge.
    tree.m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
    rect = CRect(0, 0, 150, 260);
    tree.CalcClientArea(rect, AFX_IDW_DOCKBAR_TOP);
    // The extra 12 moves from the top to the left: 5 + 12 = 17 across, and a plain 5 down.
    EXPECT_EQ(rect, CRect(17, 5, 145, 255));
    EXPECT_EQ(tree.m_closeButton.m_ptOrg, CPoint(3, 5));
    ops = Gripper(tree, rect);
    ASSERT_EQ(ops.size(), 9u);
    EXPECT_EQ(ops[4].rect.left, ops[0].rect.left + 3);

    tree.m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
    rect = CRect(0, 0, 150, 260);
    tree.CalcClientArea(rect, AFX_IDW_DOCKBAR_FLOAT);
    EXPECT_EQ(rect, CRect(3, 5, 147, 257)) << "the full client area";
    EXPECT_TRUE(Gripper(tree, rect).empty()) << "no gripper lines, no close button";
    // The test set the dock side by hand while the bar stayed where it was, so the real side is
    // put back before teardown.
    tree.m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
}

TEST_F(BarsTest, TheCloseButtonTracksTheMouseAndHidesTheBar)
{
    drawinglib::CVOCoolBar2& preview = m_frame->GetChildFrame()->m_previewBar;
    CRect rect(0, 0, 100, 140);
    // Called because it also places the close button, whose origin the point below is built from.
    preview.CalcClientArea(rect, AFX_IDW_DOCKBAR_BOTTOM);
    CRect window;
    preview.GetWindowRect(&window);
    // Six pixels in from the button's corner, in screen coordinates as the hit test and the cursor
    // use them.
    const CPoint onButton = window.TopLeft() + preview.m_closeButton.m_ptOrg + CPoint(6, 6);
    EXPECT_EQ(preview.HitTest(onButton), (UINT)HTCLOSE);
    EXPECT_EQ(preview.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)), HTCLOSE);

    SetCursorPos(onButton.x, onButton.y);
    // The button's state is polled from the cursor position and the mouse key, so the test sets
    // those and calls this in place of sending mouse moves.
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bHot, 1);
    EXPECT_EQ(preview.m_closeButton.m_bPushed, 0);
    win::SetKeyDown(VK_LBUTTON, true);
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bPushed, 1);
    // Hot and pushed exclude each other: pressing turns the first off.
    EXPECT_EQ(preview.m_closeButton.m_bHot, 0);
    win::SetKeyDown(VK_LBUTTON, false);
    SetCursorPos(window.left - 50, window.top - 50);
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bHot + preview.m_closeButton.m_bPushed, 0) << "flat off the button";

    ASSERT_TRUE(m_frame->IsPreviewBarShown());
    // The release alone over the close button hides the bar; no press has to come before it.
    preview.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(onButton.x, onButton.y));
    EXPECT_FALSE(m_frame->IsPreviewBarShown());
    m_frame->TogglePreviewBar();
    EXPECT_TRUE(m_frame->IsPreviewBarShown()) << "the toggle brings it back";
}

int g_ncPaints = 0;
// The bar's own procedure, kept in a global because a window procedure has no place for captured
// state.
WNDPROC g_barProc = nullptr;

// Counts WM_NCPAINT and hands each message on, so the bar behaves as it did before.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT) ++g_ncPaints;
    return CallWindowProcW(g_barProc, hwnd, message, wParam, lParam);
}

TEST_F(BarsTest, ANewTitleRepaintsTheGripperAndCloseLeavesTheBar)
{
    drawinglib::CVOCoolBar1& tree = m_frame->m_treeBar;
    g_barProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    // Cleared after the procedure is swapped, so that only repaints caused by the new title are
    // counted.
    g_ncPaints = 0;
    tree.SetWindowText(_T("目录"));
    EXPECT_EQ(g_ncPaints, 1) << "WM_NCPAINT went to the bar";
    // The bar outlives this test's counting, so its own procedure is restored before further
    // messages reach it.
    SetWindowLongPtrW(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
    // Default handling of WM_CLOSE would destroy the window; the bar has to survive it.
    tree.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(tree.m_hWnd));
}

}  // namespace

namespace {

// A press on the bar's edge (screen point), moves of the cursor to the given screen x, the release.
void DragEdge(CWnd& bar, UINT hit, CPoint from, std::initializer_list<int> xs)
{
    // The press is a non-client message and carries screen coordinates, while the moves below
    // carry client ones.
    bar.SendMessage(WM_NCLBUTTONDOWN, hit, MAKELPARAM(from.x, from.y));
    for (int x : xs) {
        CPoint client(x, from.y);
        // Converted anew for each move, so the result stays right if the bar's window shifts
        // during the drag.
        bar.ScreenToClient(&client);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    bar.SendMessage(WM_LBUTTONUP, 0, 0);
    // The frame lays out again at the queue's next turn.
    win::PumpMessages();
}

TEST_F(BarsTest, ADockedBarIsResizedByTheEdgeFacingTheView)
{
    drawinglib::CVOCoolBar1& tree = m_frame->m_treeBar;
    CRect window;
    tree.GetWindowRect(&window);
    // Two pixels inside the right edge, which is the strip that answers HTRIGHT.
    const CPoint edge(window.right - 2, window.CenterPoint().y);
    EXPECT_EQ(tree.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
    EXPECT_EQ(tree.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 20, edge.y)), HTCLIENT)
        << "a bar docked at the left has no left edge";

    const int width = tree.m_szVert.cx;
    DragEdge(tree, HTRIGHT, edge, {edge.x + 10, edge.x + 30});
    // Moves count from the press point and do not add up: 10 and then 30 widen the bar by 30, not
    // 40.
    EXPECT_EQ(tree.m_szVert.cx, width + 30);
    EXPECT_FALSE(tree.m_bTracking);
    // The release must also give the mouse capture back.
    EXPECT_NE(::GetCapture(), tree.m_hWnd);
    tree.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), width + 30) << "the frame laid out again";

    // Never thinner than the minimum, never wider than the frame's free room less 2.
    DragEdge(tree, HTRIGHT, CPoint(window.right - 2, edge.y), {window.right - 2000});
    EXPECT_EQ(tree.m_szVert.cx, tree.m_szMinVert.cx);
    // The drag changed the bar's width, so the edge is read again before the next press.
    tree.GetWindowRect(&window);
    CRect free;
    // reposQuery only works out the room left between the bars and moves nothing.
    m_frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &free);
    // Saved before the drag, which changes it. With a thickness of 60 and 200 of free width the
    // limit would be 60 + 200 - 2 = 258.
    const int thickness = tree.m_szVert.cx;
    DragEdge(tree, HTRIGHT, CPoint(window.right - 2, edge.y), {window.right + 5000});
    EXPECT_EQ(tree.m_szVert.cx, thickness + free.Width() - 2);
}

}  // namespace
