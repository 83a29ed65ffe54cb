// Sizing bars docked in a frame: two in one row share it, the edge between them moves both, a floated bar
// lives in a mini frame with its floating size and docks back into its row.
#include <gtest/gtest.h>

#include "symbolchooser/bars/SizingControlBar.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

CRect Window(const CWnd& w)
{
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

class RowBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::DestroyAllWindows();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"frame", WS_POPUP | WS_VISIBLE, 100, 100, 600,
                                     400, nullptr, nullptr));
        m_frame.EnableDocking(CBRS_ALIGN_ANY);
        for (auto* bar : {&m_a, &m_b}) {
            ASSERT_TRUE(bar->CreateBar(bar == &m_a ? L"甲" : L"乙", &m_frame, CSize(200, 80), TRUE,
                                       bar == &m_a ? 501 : 502, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
            bar->EnableDocking(CBRS_ALIGN_ANY);
        }
        m_frame.DockControlBar(&m_a, AFX_IDW_DOCKBAR_BOTTOM);
        CRect beside = Window(m_a);
        beside.OffsetRect(beside.Width(), 0);
        m_frame.DockControlBar(&m_b, AFX_IDW_DOCKBAR_BOTTOM, &beside);
        win::PumpMessages();
    }
    void TearDown() override { win::DestroyAllWindows(); }
    CDockBar& Bottom() { return *dynamic_cast<CDockBar*>(m_frame.GetControlBar(AFX_IDW_DOCKBAR_BOTTOM)); }
    // A press at window coordinates of a window, a move by (dx, dy), the release.
    static void Drag(HWND window, CPoint at, CSize by)
    {
        win::MouseAtWindow(window, WM_LBUTTONDOWN, at.x, at.y);
        win::MouseAtWindow(window, WM_MOUSEMOVE, at.x + by.cx, at.y + by.cy);
        win::MouseAtWindow(window, WM_LBUTTONUP, at.x + by.cx, at.y + by.cy);
    }
    CFrameWnd m_frame;
    CVOSizingControlBar m_a, m_b;
};

TEST_F(RowBars, TwoBarsShareTheirRowAndTheEdgeBetweenThemMovesBoth)
{
    std::vector<CVOSizingControlBar*> row;
    EXPECT_EQ(m_b.CollectRowBars(row), 1);
    ASSERT_EQ(row, (std::vector<CVOSizingControlBar*>{&m_a, &m_b}));
    int first, last, self;
    m_a.GetRowRange(first, last, self);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(self, 1);
    // The row's length (the frame's width + 2) is shared; neighbours overlap by two pixels.
    EXPECT_EQ(m_a.m_szHorz.cx + m_b.m_szHorz.cx - 4, 600 + 2);
    const CRect dock = Window(Bottom());
    EXPECT_EQ(Window(m_a).left, dock.left - 2);
    EXPECT_EQ(Window(m_b).left, Window(m_a).right - 2);
    EXPECT_EQ(Window(m_b).top, Window(m_a).top);
    // Edges: between the two, and the one facing the view.
    EXPECT_EQ(m_a.m_dwSCBStyle & SCBS_EDGEALL, (DWORD)(SCBS_EDGERIGHT | SCBS_EDGETOP));
    EXPECT_EQ(m_b.m_dwSCBStyle & SCBS_EDGEALL, (DWORD)(SCBS_EDGELEFT | SCBS_EDGETOP));

    // Dragging the edge between them: the first grows by what the second gives up.
    const CRect a = Window(m_a);
    const int widthA = m_a.m_szHorz.cx, widthB = m_b.m_szHorz.cx;
    ASSERT_EQ(m_a.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(a.right - 2, a.CenterPoint().y)), HTRIGHT);
    Drag(m_a.m_hWnd, CPoint(a.Width() - 2, a.Height() / 2), CSize(40, 0));
    EXPECT_FALSE(m_a.m_bTracking);
    EXPECT_EQ(m_a.m_szHorz.cx, widthA + 40);
    EXPECT_EQ(m_b.m_szHorz.cx, widthB - 40);
    EXPECT_EQ(Window(m_b).left, Window(m_a).right - 2) << "the row lined up again";
    EXPECT_EQ(Window(m_b).right, Window(Bottom()).right + 2);

    // Far past the second bar: it stops at its minimum.
    const CRect a2 = Window(m_a);
    Drag(m_a.m_hWnd, CPoint(a2.Width() - 2, a2.Height() / 2), CSize(2000, 0));
    EXPECT_EQ(m_b.m_szHorz.cx, m_b.m_szMinHorz.cx);

    // Across the row both bars take the new thickness.
    const CRect b = Window(m_b);
    Drag(m_b.m_hWnd, CPoint(b.Width() / 2, 2), CSize(0, -30));
    EXPECT_EQ(m_a.m_szHorz.cy, 110);
    EXPECT_EQ(m_b.m_szHorz.cy, 110);
    EXPECT_EQ(Window(m_a).Height(), 110);
}

TEST_F(RowBars, MinimumsThatDoNotFitBreakTheRow)
{
    m_a.m_szMinHorz.cx = 400;
    m_b.m_szMinHorz.cx = 400;
    m_frame.RecalcLayout();
    win::PumpMessages();
    EXPECT_EQ(Bottom().m_arrBars, (std::vector<void*>{nullptr, &m_a, nullptr, &m_b, nullptr}));
    EXPECT_LT(Window(m_a).top, Window(m_b).top) << "two rows";
    EXPECT_EQ(m_a.m_dwSCBStyle & SCBS_EDGEALL, (DWORD)SCBS_EDGETOP);
}

TEST_F(RowBars, AFloatedBarLivesInAMiniFrameAndDocksBackIntoItsRow)
{
    m_a.m_szFloat = CSize(150, 120);
    m_a.m_pDockContext->ToggleDocking();
    win::PumpMessages();
    ASSERT_TRUE(m_a.IsFloatingBar());
    auto* mini = dynamic_cast<CMiniDockFrameWnd*>(m_a.GetParentFrame());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(Window(m_a).Size(), CSize(150, 120));
    EXPECT_FALSE(mini->GetStyle() & MFS_4THICKFRAME) << "the bar lets the mini frame size from its corners";
    EXPECT_EQ(m_a.EdgeHitTest(Window(m_a).CenterPoint()), (UINT)HTCLIENT);
    EXPECT_EQ(m_a.m_dwSCBStyle & SCBS_EDGEALL, 0u);
    // The one left takes the whole row.
    EXPECT_EQ(m_b.m_szHorz.cx - 2, 600 + 2);
    // A new title is the mini frame's caption.
    m_a.SetWindowText(L"丙");
    win::PumpMessages();
    CString caption;
    mini->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"丙"));

    // The bottom-right corner of the mini frame resizes the bar's floating size: pressed a pixel inside, the
    // frame's corner comes to the cursor.
    const CRect frame = Window(*mini);
    Drag(mini->m_hWnd, CPoint(frame.Width() - 1, frame.Height() - 1), CSize(20, 10));
    EXPECT_EQ(m_a.m_szFloat, CSize(150 + 19, 120 + 9));
    EXPECT_EQ(Window(m_a).Size(), m_a.m_szFloat);
    EXPECT_EQ(Window(*mini).BottomRight(), frame.BottomRight() + CSize(19, 9));

    // Docked back where it was: beside the other in the row.
    m_a.m_pDockContext->ToggleDocking();
    win::PumpMessages();
    EXPECT_FALSE(m_a.IsFloatingBar());
    EXPECT_EQ(m_a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(Bottom().m_arrBars, (std::vector<void*>{nullptr, &m_a, &m_b, nullptr}));
    EXPECT_EQ(Window(m_b).left, Window(m_a).right - 2);
}

TEST_F(RowBars, APressInsideADockedBarDragsItToAnotherSide)
{
    const CRect a = Window(m_a);
    const CRect frame = Window(m_frame);
    // Up to the frame's top edge: docked at the top, alone in its row there.
    Drag(m_a.m_hWnd, CPoint(20, 20), CSize(0, frame.top - a.top - 10));
    win::PumpMessages();
    EXPECT_EQ(m_a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_TOP);
    std::vector<CVOSizingControlBar*> row;
    EXPECT_EQ(m_a.CollectRowBars(row), 0);
    EXPECT_EQ(row.size(), 1u);
    EXPECT_EQ(m_b.CollectRowBars(row), 0);
    EXPECT_EQ(row.size(), 1u);
    // Into the middle of the frame, touching no side: floating there.
    Drag(m_a.m_hWnd, CPoint(20, 20), CSize(200, 100));
    EXPECT_TRUE(m_a.IsFloatingBar());
}

}  // namespace
