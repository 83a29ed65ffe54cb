// Docking: rows of the frame's dock bars, floating in mini frames, the docking drag, delayed show and the
// non-client area a window computes itself.
#include "WinTestSupport.h"
#include "win/afxext.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// A bar of a fixed size along its row.
class CFixedBar : public CControlBar {
public:
    CSize size{120, 30};
    BOOL Make(CWnd* parent, UINT id, LPCTSTR title)
    {
        m_dwStyle = CBRS_TOP;
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                        id);
    }
    CSize CalcFixedLayout(BOOL, BOOL horz) override { return horz ? size : CSize(size.cy, size.cx); }
};

class Docking : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"frame", WS_POPUP | WS_VISIBLE, 100, 100, 600,
                                   400, nullptr, nullptr));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(a.Make(&frame, 301, L"甲"));
        ASSERT_TRUE(b.Make(&frame, 302, L"乙"));
        a.EnableDocking(CBRS_ALIGN_ANY);
        b.EnableDocking(CBRS_ALIGN_ANY);
    }
    CDockBar& Side(UINT id) { return *dynamic_cast<CDockBar*>(frame.GetControlBar(id)); }
    static CRect Window(const CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    }
    CFrameWnd frame;
    CFixedBar a, b;
};

TEST_F(Docking, BarsShareARowWhenDockedBesideEachOtherAndStartOneOtherwise)
{
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP);
    CDockBar& top = Side(AFX_IDW_DOCKBAR_TOP);
    // Docked without a place, each bar starts a row of its own; rows overlap by two pixels.
    EXPECT_THAT(top.m_arrBars, ElementsAre(nullptr, &a, nullptr, &b, nullptr));
    EXPECT_EQ(a.m_pDockBar, &top);
    EXPECT_EQ(a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(::GetParent(b.m_hWnd), top.m_hWnd);
    EXPECT_EQ(Window(b).top, Window(a).top + 30 - 2);
    EXPECT_EQ(Window(b).left, Window(top).left - 2);
    EXPECT_EQ(Window(top).Height(), 2 * (30 - 2) - 2 + 2) << "rows from -2, the border facing the view";

    // Put beside the first, the second joins its row: the same top, where it was put.
    CRect beside = Window(a);
    beside.OffsetRect(200, 0);
    frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &beside);
    EXPECT_THAT(top.m_arrBars, ElementsAre(nullptr, &a, &b, nullptr));
    EXPECT_EQ(Window(a).top, Window(b).top);
    EXPECT_EQ(Window(b).left, beside.left);
    EXPECT_EQ(Window(top).Height(), 30 - 4 + 2);

    // At the left the bars stand across: their widths are the fixed bars' heights.
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_THAT(top.m_arrBars, ElementsAre(nullptr, &b, nullptr));
    EXPECT_EQ(Window(a).Width(), 30);
    EXPECT_EQ(Window(Side(AFX_IDW_DOCKBAR_LEFT)).top, Window(top).bottom);
}

TEST_F(Docking, AFloatedBarLivesInAMiniFrameAndDocksBack)
{
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_BOTTOM);
    frame.FloatControlBar(&a, CPoint(300, 250));
    EXPECT_TRUE(a.IsFloating());
    ASSERT_NE(a.m_pDockBar, nullptr);
    EXPECT_TRUE(a.m_pDockBar->m_bFloating);
    CWnd* mini = a.m_pDockBar->GetParent();
    ASSERT_NE(mini, nullptr);
    EXPECT_NE(dynamic_cast<CMiniDockFrameWnd*>(mini), nullptr);
    EXPECT_TRUE(mini->IsWindowVisible());
    CString title;
    mini->GetWindowText(title);
    EXPECT_EQ(title, CString(L"甲"));
    // The mini frame snaps around the bar: its client area is the bar.
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(120, 30));
    EXPECT_EQ(Window(*mini).TopLeft(), CPoint(300, 250));
    EXPECT_EQ(Window(Side(AFX_IDW_DOCKBAR_BOTTOM)).Height(), 0) << "the side it left is empty";

    // Hiding the bar hides its mini frame; showing it again shows both.
    frame.ShowControlBar(&a, FALSE, FALSE);
    EXPECT_FALSE(mini->IsWindowVisible());
    frame.ShowControlBar(&a, TRUE, FALSE);
    EXPECT_TRUE(mini->IsWindowVisible());

    // A double-click on the caption docks the bar back where it was.
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONDOWN, 30, 8);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONUP, 30, 8);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONDBLCLK, 30, 8);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONUP, 30, 8);
    EXPECT_FALSE(a.IsFloating());
    EXPECT_EQ(a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(mini->IsWindowVisible());
    EXPECT_EQ(Window(Side(AFX_IDW_DOCKBAR_BOTTOM)).Height(), 30 - 4 + 2);
}

TEST_F(Docking, DraggingACaptionDocksTheBarAtTheSideItTouchesOrFloatsIt)
{
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame.FloatControlBar(&a, CPoint(300, 250));
    CWnd* mini = a.m_pDockBar->GetParent();
    // A press on the caption, moves, the release in the middle of the frame: it floats there.
    ASSERT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(330, 258)), HTCAPTION);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONDOWN, 30, 8);
    ASSERT_NE(::GetCapture(), nullptr);
    win::MouseAtWindow(mini->m_hWnd, WM_MOUSEMOVE, 40, 18);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONUP, 40, 18);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(a.IsFloating());
    EXPECT_EQ(Window(*a.m_pDockBar->GetParent()).TopLeft(), CPoint(310, 260)) << "the frame moved with the cursor";

    // Dragged over the frame's left side: docked there.
    mini = a.m_pDockBar->GetParent();
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONDOWN, 30, 8);
    win::MouseAtWindow(mini->m_hWnd, WM_MOUSEMOVE, 30 - 220, 8);
    win::MouseAtWindow(mini->m_hWnd, WM_LBUTTONUP, 30 - 220, 8);
    EXPECT_FALSE(a.IsFloating());
    EXPECT_EQ(a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_LEFT);

    // A right press during the drag cancels it.
    a.m_pDockContext->StartDrag(CPoint(110, 200));
    win::MouseButton(::GetCapture(), WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(a.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_LEFT);
}

TEST_F(Docking, ADelayedShowWaitsForTheNextTurnOfTheQueue)
{
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame.ShowControlBar(&a, FALSE, TRUE);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(a.IsVisible()) << "visible as the next layout will leave it";
    win::PumpMessages();
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_EQ(Window(Side(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
    frame.ShowControlBar(&a, TRUE, TRUE);
    win::PumpMessages();
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_EQ(Window(Side(AFX_IDW_DOCKBAR_TOP)).Height(), 28);
}

// A window whose non-client area is a 10-pixel band at the top.
LRESULT CALLBACK BandProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_NCCALCSIZE) {
        reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0].top += 10;
        return 0;
    }
    if (m == WM_NCPAINT) Log().push_back("WM_NCPAINT");
    return DefWindowProcW(h, m, w, l);
}

TEST_F(Docking, AWindowComputesItsOwnClientAreaAndPaintsTheRest)
{
    WNDCLASSW c{};
    c.lpfnWndProc = BandProc;
    c.lpszClassName = L"BandWindow";
    RegisterClassW(&c);
    HWND h = CreateWindowExW(0, L"BandWindow", L"", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr, nullptr,
                             nullptr);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.bottom, 40);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    EXPECT_EQ(origin.y, 20);
    // On the band a press is non-client: the window gets WM_NCLBUTTONDOWN with the hit code.
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(20, 15)), HTBORDER);
    Log().clear();
    InvalidateRect(h, nullptr, TRUE);
    win::PumpMessages();
    EXPECT_THAT(Log(), ElementsAre("WM_NCPAINT"));
    SetWindowPos(h, nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(h, &client);
    EXPECT_EQ(client.bottom, 70);
    DestroyWindow(h);
    UnregisterClassW(L"BandWindow", nullptr);
}

}  // namespace
