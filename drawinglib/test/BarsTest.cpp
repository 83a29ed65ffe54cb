// The pane's sizing bars: the gripper area per dock side (none while floating), its painted lines and
// close button, the close button hiding the bar, its tracking, and the gripper repainted on a new title.
#include <gtest/gtest.h>

#include "DrawinglibFixture.h"
#include "drawinglib/DrawinglibExports.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "drawinglib/ui/LibraryPane.h"
#include "win/hostonly/GdiRecord.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using drawinglib::CLibraryBar;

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

class BarsTest : public DrawinglibTest {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(rect, CRect(5, 17, 145, 255)) << "borders, then the gripper at the top";
    EXPECT_EQ(tree.m_closeButton.m_ptOrg, CPoint(133, 3));
    std::vector<win::GdiOp> ops = Gripper(tree, rect);
    ASSERT_EQ(ops.size(), 9u) << "two raised lines of four strokes, then the button's glyph";
    EXPECT_EQ(ops[0].rect.top, 18 - 12) << "the top line sits 12 above the client top shrunk by one";
    EXPECT_EQ(ops[4].rect.top, ops[0].rect.top + 3);
    EXPECT_EQ(ops[8].text, L"r");

    // Docked along the top of its frame the tree bar's gripper runs down its left edge.
    tree.m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
    rect = CRect(0, 0, 150, 260);
    tree.CalcClientArea(rect, AFX_IDW_DOCKBAR_TOP);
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
    tree.m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
}

TEST_F(BarsTest, TheCloseButtonTracksTheMouseAndHidesTheBar)
{
    drawinglib::CVOCoolBar2& preview = m_frame->GetChildFrame()->m_previewBar;
    CRect rect(0, 0, 100, 140);
    preview.CalcClientArea(rect, AFX_IDW_DOCKBAR_BOTTOM);
    CRect window;
    preview.GetWindowRect(&window);
    const CPoint onButton = window.TopLeft() + preview.m_closeButton.m_ptOrg + CPoint(6, 6);
    EXPECT_EQ(preview.HitTest(onButton), (UINT)HTCLOSE);
    EXPECT_EQ(preview.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)), HTCLOSE);

    SetCursorPos(onButton.x, onButton.y);
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bHot, 1);
    EXPECT_EQ(preview.m_closeButton.m_bPushed, 0);
    win::SetKeyDown(VK_LBUTTON, true);
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bPushed, 1);
    EXPECT_EQ(preview.m_closeButton.m_bHot, 0);
    win::SetKeyDown(VK_LBUTTON, false);
    SetCursorPos(window.left - 50, window.top - 50);
    preview.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_EQ(preview.m_closeButton.m_bHot + preview.m_closeButton.m_bPushed, 0) << "flat off the button";

    ASSERT_TRUE(m_frame->IsPreviewBarShown());
    preview.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(onButton.x, onButton.y));
    EXPECT_FALSE(m_frame->IsPreviewBarShown());
    m_frame->TogglePreviewBar();
    EXPECT_TRUE(m_frame->IsPreviewBarShown()) << "the toggle brings it back";
}

int g_ncPaints = 0;
WNDPROC g_barProc = nullptr;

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
    g_ncPaints = 0;
    tree.SetWindowText(_T("目录"));
    EXPECT_EQ(g_ncPaints, 1) << "WM_NCPAINT went to the bar";
    SetWindowLongPtrW(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
    tree.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(tree.m_hWnd));
}

}  // namespace
