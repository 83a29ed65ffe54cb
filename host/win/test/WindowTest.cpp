// Windows, messages, timers, focus, capture and synthesised input of the headless window model.
#include "WinTestSupport.h"
#include "win/hostonly/DialogScript.h"
#include "win/WinBase.h"
#include "win/WinControls.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace wintest;
using ::testing::ElementsAre;

namespace {

class Windows : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Comes after the base call, because destroying leftover windows there may itself write
        // log entries.
        Log().clear();
    }
};

LRESULT subclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The procedure that subclassProc replaced. It must be set before messages are passed on.
WNDPROC g_previous = nullptr;

LRESULT subclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Answered without calling the previous procedure, so the value 42 proves that the subclass
    // saw the message first.
    if (msg == WM_USER) return 42;
    return CallWindowProcW(g_previous, hwnd, msg, wp, lp);
}

TEST_F(Windows, CreationAndDestructionSendTheMessagesInThePlatformsOrder)
{
    HWND top = CreateLogWindow("top", WS_OVERLAPPED | WS_VISIBLE, 10, 20, 200, 100);
    HWND child = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, top, 7);
    // Size and move follow WM_CREATE, and the show message comes last. The parent hears of the
    // child after the child's WM_MOVE but before it is shown.
    EXPECT_THAT(Log(), ElementsAre("top:WM_NCCREATE", "top:WM_NCCALCSIZE", "top:WM_CREATE", "top:WM_SIZE 200,100",
                                   "top:WM_MOVE", "top:WM_SHOWWINDOW", "child:WM_NCCREATE", "child:WM_NCCALCSIZE",
                                   "child:WM_CREATE", "child:WM_SIZE 50,40", "child:WM_MOVE", "top:WM_PARENTNOTIFY",
                                   "child:WM_SHOWWINDOW"));
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_TRUE(IsChild(top, child));
    Log().clear();
    DestroyWindow(top);
    // WM_DESTROY goes from parent to child and WM_NCDESTROY from child to parent, so a parent
    // outlives its children until its own last message.
    EXPECT_THAT(LogOf({"WM_DESTROY", "WM_NCDESTROY"}),
                ElementsAre("top:WM_DESTROY", "child:WM_DESTROY", "child:WM_NCDESTROY", "top:WM_NCDESTROY"));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(Windows, ClassRegistrationRefusesADuplicateNameAndKeepsTheFirst)
{
    HWND h = CreateLogWindow("w", 0, 0, 0, 10, 10);  // registers "LogWindow"
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DefWindowProcW;
    // Differs from the registered name only in case. Class names are compared without case, so
    // this counts as a duplicate.
    wc.lpszClassName = L"logwindow";
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_FALSE(UnregisterClassW(L"LogWindow", nullptr));  // a window of the class still exists
    wchar_t name[32];
    GetClassNameW(h, name, 32);
    EXPECT_STREQ(name, L"LogWindow");
    // An unknown class gives a null handle and no window.
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, WindowDataSubclassingAndStyleChanges)
{
    HWND h = CreateLogWindow("w", WS_OVERLAPPED, 0, 0, 100, 100);
    // The call returns the previous value, which is 0 for a fresh window. Offset 8 must still read
    // 0 afterwards, as the two slots are separate.
    EXPECT_EQ(SetWindowLongPtrW(h, 0, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(h, 0), 1234);
    EXPECT_EQ(GetWindowLongPtrW(h, 8), 0);
    EXPECT_EQ(GetWindowLongPtrW(h, 16), 0);  // beyond the class's 16 bytes
    SetWindowLongPtrW(h, GWLP_USERDATA, 99);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 99);

    // The returned old procedure is saved at once, since subclassProc needs it for whatever it
    // does not answer itself.
    g_previous = (WNDPROC)SetWindowLongPtrW(h, GWLP_WNDPROC, (LONG_PTR)subclassProc);
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 42);
    Log().clear();
    SendMessageW(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(Log().size(), 1u);  // passed on to the original procedure

    Log().clear();
    // Changing the style sends just this pair; no size message follows from the new border.
    SetWindowLongPtrW(h, GWL_STYLE, WS_OVERLAPPED | WS_BORDER);
    EXPECT_THAT(Log(), ElementsAre("w:WM_STYLECHANGING", "w:WM_STYLECHANGED"));
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE), (LONG_PTR)(WS_OVERLAPPED | WS_BORDER));
}

TEST_F(Windows, ClientAreaAndCoordinatesFollowTheFrame)
{
    // Frame widths come off both sides. A 1-pixel border leaves 200 - 2 = 198, the caption case
    // 100 - 6 - 19 = 75 in height, a 4-pixel sizing frame 192 and a 2-pixel client edge 196. A
    // scroll bar takes 17 pixels off one side, giving 183 and 83.
    struct Case {
        DWORD style;
        DWORD exStyle;
        LONG clientW, clientH;
    } cases[] = {
        {WS_POPUP, 0, 200, 100},
        {WS_POPUP | WS_BORDER, 0, 198, 98},
        {WS_POPUP | WS_CAPTION, 0, 194, 75},  // 3-pixel dialog frame and a 19-pixel caption
        {WS_POPUP | WS_THICKFRAME, 0, 192, 92},
        {WS_POPUP, WS_EX_CLIENTEDGE, 196, 96},
        {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 183, 83},
    };
    for (const Case& c : cases) {
        HWND h =
            CreateWindowExW(c.exStyle, L"LogWindow", L"", c.style, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        // Creation fails if no earlier test has registered the class; this call registers it. That
        // can happen on the first case only, which has no extended style to lose.
        if (!h) h = CreateLogWindow("x", c.style, 0, 0, 200, 100);
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_EQ(rc.right, c.clientW) << std::hex << c.style;
        EXPECT_EQ(rc.bottom, c.clientH) << std::hex << c.style;
        DestroyWindow(h);
    }
    HWND top = CreateLogWindow("top", WS_POPUP | WS_BORDER, 100, 50, 300, 200);
    HWND child = CreateLogWindow("child", WS_CHILD, 10, 20, 50, 50, top, 1);
    POINT p{1, 2};
    ClientToScreen(child, &p);
    // Adds the parent's position, its 1-pixel border, the child's offset and the point itself: 112
    // across and 73 down.
    EXPECT_EQ(p.x, 100 + 1 + 10 + 1);
    EXPECT_EQ(p.y, 50 + 1 + 20 + 2);
    // Goes back through the parent's client origin at 101,51, which leaves 11,22.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    RECT wr;
    GetWindowRect(child, &wr);
    // The child has no frame, so its corner is 100 + 1 + 10 across and 50 + 1 + 20 down.
    EXPECT_EQ(wr.left, 111);
    EXPECT_EQ(wr.top, 71);
    Log().clear();
    MoveWindow(child, 0, 0, 80, 30, TRUE);
    EXPECT_THAT(LogOf({"WM_SIZE"}), ElementsAre("child:WM_SIZE 80,30"));
}

TEST_F(Windows, SentMessagesRunAtOncePostedOnesWhenTheHostPumps)
{
    HWND h = CreateLogWindow("w", WS_POPUP, 0, 0, 10, 10);
    Log().clear();
    // Posted first but logged last: it waits in the queue while the sent message runs inside its
    // call.
    PostMessageW(h, WM_USER, 1, 0);
    SendMessageW(h, WM_COMMAND, 2, 0);
    EXPECT_THAT(Log(), ElementsAre("w:WM_COMMAND"));
    MSG m;
    // Looking without removing leaves the message queued, so the pump still delivers it and
    // returns a count of 1.
    EXPECT_TRUE(PeekMessageW(&m, h, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_EQ(win::PumpMessages(), 1);
    EXPECT_THAT(Log(), ElementsAre("w:WM_COMMAND", "w:WM_USER"));

    PostMessageW(h, WM_CHAR, 'a', 0);
    PostMessageW(h, WM_USER, 0, 0);
    // The character is taken out of the queue before the pump runs, so the window procedure never
    // sees it.
    EXPECT_TRUE(PeekMessageW(&m, h, WM_CHAR, WM_CHAR, PM_REMOVE));  // a handler removing a pending character
    Log().clear();
    win::PumpMessages();
    EXPECT_THAT(Log(), ElementsAre("w:WM_USER"));

    PostMessageW(h, WM_USER, 0, 0);
    DestroyWindow(h);
    EXPECT_EQ(win::PumpMessages(), 0);  // messages of a destroyed window go with it
}

TEST_F(Windows, TimersFireOnTheSessionClockInDueOrder)
{
    HWND h = CreateLogWindow("w", WS_POPUP, 0, 0, 10, 10);
    Log().clear();
    DWORD start = win::ClockNow();
    SetTimer(h, 14610, 500, nullptr);
    SetTimer(h, 2, 1500, nullptr);
    // One millisecond short of the first period, which pins down the exact moment of firing.
    win::AdvanceClock(499);
    EXPECT_TRUE(LogOf({"WM_TIMER"}).empty());
    win::AdvanceClock(1);
    EXPECT_THAT(LogOf({"WM_TIMER"}), ElementsAre("w:WM_TIMER 14610"));
    // The clock now stands at 1500. Timer 14610 has fired at 500, 1000 and 1500 and timer 2 at
    // 1500; where both are due at once, 14610 comes first.
    win::AdvanceClock(1000);
    EXPECT_THAT(LogOf({"WM_TIMER"}),
                ElementsAre("w:WM_TIMER 14610", "w:WM_TIMER 14610", "w:WM_TIMER 14610", "w:WM_TIMER 2"));
    EXPECT_EQ(GetTickCount(), start + 1500);
    EXPECT_TRUE(KillTimer(h, 14610));
    // The timer is already gone, so a second kill reports failure.
    EXPECT_FALSE(KillTimer(h, 14610));
    Log().clear();
    // Timer 2 fires again at 3000, and the killed timer adds nothing.
    win::AdvanceClock(1500);
    EXPECT_THAT(LogOf({"WM_TIMER"}), ElementsAre("w:WM_TIMER 2"));
    SetTimer(h, 2, 100, nullptr);  // resetting a timer restarts its period
    Log().clear();
    // A single entry after 100 shows that setting the same id replaced the 1500 period.
    win::AdvanceClock(100);
    EXPECT_THAT(LogOf({"WM_TIMER"}), ElementsAre("w:WM_TIMER 2"));
}

// A global counter, because a timer procedure gets no pointer through which to reach the test's
// locals.
int g_timerCalls = 0;
void timerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_timerCalls; }

TEST_F(Windows, ThreadTimersCallTheirProcedure)
{
    g_timerCalls = 0;
    // Without a window the id passed in is not used. The returned id is the one that KillTimer
    // needs.
    UINT_PTR id = SetTimer(nullptr, 0, 50, timerProc);
    EXPECT_NE(id, 0u);
    // With a period of 50 the timer is due at 50 and 100, so 120 gives two calls.
    win::AdvanceClock(120);
    EXPECT_EQ(g_timerCalls, 2);
    KillTimer(nullptr, id);
}

TEST_F(Windows, FocusAndCaptureReportTheirChanges)
{
    HWND top = CreateLogWindow("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND a = CreateLogWindow("a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    HWND b = CreateLogWindow("b", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top, 2);
    Log().clear();
    SetFocus(a);
    SetFocus(b);
    // The old window loses the focus before the new one receives it.
    EXPECT_THAT(LogOf({"WM_SETFOCUS", "WM_KILLFOCUS"}),
                ElementsAre("a:WM_SETFOCUS", "a:WM_KILLFOCUS", "b:WM_SETFOCUS"));
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);  // a disabled window loses the focus
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(b));

    Log().clear();
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    // Window b starts 20 pixels to the right of a, so 3,4 in b is 23,4 in a.
    win::MouseMove(b, 3, 4);  // captured: the move goes to a, in a's coordinates
    EXPECT_THAT(LogOf({"WM_MOUSEMOVE"}), ElementsAre("a:WM_MOUSEMOVE 23,4"));
    ReleaseCapture();
    EXPECT_THAT(LogOf({"WM_CAPTURECHANGED"}), ElementsAre("a:WM_CAPTURECHANGED"));
    // Only the parent is hidden, but a window counts as visible only while its ancestors are
    // visible too.
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(Windows, APictureWithoutNotifyPassesADoubleClickToItsParent)
{
    HWND top = CreateLogWindow("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Without SS_NOTIFY a static control lets the mouse through to its parent. The picture sits at
    // 10,10, so 5,6 in it becomes 15,16 in the parent.
    HWND picture = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 10, 10, 30, 20, top, (HMENU)5,
                                   nullptr, nullptr);
    HWND notifying = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 50, 10, 30, 20, top,
                                     (HMENU)6, nullptr, nullptr);
    Log().clear();
    win::DoubleClick(picture, 5, 6);
    EXPECT_THAT(LogOf({"WM_LBUTTONDBLCLK"}), ElementsAre("top:WM_LBUTTONDBLCLK 15,16"));
    Log().clear();
    win::DoubleClick(notifying, 5, 6);
    // The control with SS_NOTIFY keeps the click. It is not a logging window, so neither mouse
    // message appears in the log.
    EXPECT_TRUE(LogOf({"WM_LBUTTONDBLCLK", "WM_LBUTTONDOWN"}).empty());
}

TEST_F(Windows, SynthesisedMouseAndKeyboardInput)
{
    HWND top = CreateLogWindow("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Log().clear();
    win::DoubleClick(top, 5, 6);
    // The second press arrives as a double-click message in place of a button-down, and it has its
    // own button-up.
    EXPECT_THAT(LogOf({"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK"}),
                ElementsAre("top:WM_LBUTTONDOWN 5,6", "top:WM_LBUTTONUP 5,6", "top:WM_LBUTTONDBLCLK 5,6",
                            "top:WM_LBUTTONUP 5,6"));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 5);
    // The high bit means the key is down; after the last button-up it must be clear.
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);

    SetFocus(top);
    Log().clear();
    // Sets the key state without sending a message, so no entry for Shift is expected. With it
    // down, A produces character 65, the capital letter.
    win::SetKeyDown(VK_SHIFT, true);
    win::Key('A');
    win::SetKeyDown(VK_SHIFT, false);
    win::Key(VK_RETURN);
    EXPECT_THAT(LogOf({"WM_KEYDOWN", "WM_CHAR", "WM_KEYUP"}),
                ElementsAre("top:WM_KEYDOWN 65", "top:WM_CHAR 65", "top:WM_KEYUP", "top:WM_KEYDOWN 13",
                            "top:WM_CHAR 13", "top:WM_KEYUP"));
}

TEST_F(Windows, TrackedMouseReportsHoverAfterItsTimeAndLeaveWhenTheMouseGoes)
{
    HWND top = CreateLogWindow("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND a = CreateLogWindow("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
    // The mouse has to be over the window before tracking starts, as leaving is reported only for
    // a window that it was in.
    win::MouseMove(a, 10, 10);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_HOVER | TME_LEAVE;
    tme.hwndTrack = a;
    // A hover time of 1 ms lets a single step of the clock trigger the hover message.
    tme.dwHoverTime = 1;
    TrackMouseEvent(&tme);
    Log().clear();
    win::AdvanceClock(1);
    EXPECT_THAT(LogOf({"WM_MOUSEHOVER", "WM_MOUSELEAVE"}), ElementsAre("a:WM_MOUSEHOVER"));
    // The point 80,80 lies outside the 50 by 50 child, so the mouse leaves it and the leave
    // message follows.
    win::MouseMove(top, 80, 80);
    EXPECT_THAT(LogOf({"WM_MOUSEHOVER", "WM_MOUSELEAVE"}), ElementsAre("a:WM_MOUSEHOVER", "a:WM_MOUSELEAVE"));
}

TEST_F(Windows, ScrollBarsAppearWithARangeAndShrinkTheClientArea)
{
    HWND h = CreateLogWindow("w", WS_POPUP, 0, 0, 200, 100);
    SCROLLINFO si;
    // With a range of 0 to 99 and a page of 10, the last position is 99 - 10 + 1 = 90, and the
    // requested 95 is cut to that.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 95;
    Log().clear();
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 90);  // the position stops at max - page + 1
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    // Showing the bar narrows the client area to 200 - 17 = 183, and the window is told by one
    // WM_SIZE.
    EXPECT_THAT(LogOf({"WM_SIZE"}), ElementsAre("w:WM_SIZE 183,100"));
    si.fMask = SIF_RANGE | SIF_PAGE;
    // The range 0 to 5 now fits within a page of 10, so there is nothing to scroll and the bar
    // goes away.
    si.nMax = 5;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 200);
    // With this flag a bar that is not needed stays in place, disabled, and the style bit remains
    // set.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_NE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(Windows, InvalidatedWindowsArePaintedOnceByThePump)
{
    HWND h = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Uses up the paint due from showing the new window, so the log below holds only the requested
    // one.
    win::PumpMessages();
    Log().clear();
    RECT r{0, 0, 5, 5};
    InvalidateRect(h, &r, TRUE);
    // Both requests merge into one paint. The erase asked for by the first is kept although the
    // second does not ask for it.
    InvalidateRect(h, nullptr, FALSE);
    win::PumpMessages();
    EXPECT_THAT(LogOf({"WM_PAINT", "WM_ERASEBKGND"}), ElementsAre("w:WM_PAINT", "w:WM_ERASEBKGND"));
    Log().clear();
    // The window procedure validated the area during the first pump, so there is nothing left to
    // paint.
    win::PumpMessages();
    EXPECT_TRUE(Log().empty());
    ShowWindow(h, SW_HIDE);
    InvalidateRect(h, nullptr, TRUE);
    win::PumpMessages();
    EXPECT_TRUE(LogOf({"WM_PAINT"}).empty());  // hidden windows wait for being shown
}

TEST_F(Windows, FixedSystemValues)
{
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    NONCLIENTMETRICSW ncm;
    ncm.cbSize = 500;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &ncm, 0));
    LOGFONTW lf;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
    // A negative height is the character height in pixels: 9 points at 96 dots per inch make 12,
    // as the MulDiv line below works out.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(MulDiv(9, 96, 72), 12);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);  // rounds half away from zero
}

}  // namespace

namespace {

// Left behind on purpose; run only by the test below, in a process of its own.
TEST(FaultProbe, DISABLED_LeavesAWaitThatCanNeverEnd)
{
    // The count starts at 0 and nothing here releases the semaphore. The window model records a
    // fault for the wait and does not block on it.
    HANDLE lock = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    WaitForSingleObject(lock, INFINITE);
    CloseHandle(lock);
}

TEST(Kernel, AWindowModelFaultFailsTheTestThatLeftIt)
{
    // The probe has to fail, so it runs in a second process of this same executable, and the
    // failure does not count against this run.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter limits the child to the probe, which keeps it from starting this test again.
    // Error output is merged in so that the search below sees it.
    const std::string cmd = "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=FaultProbe.* 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Called after the output has been read to its end, so the child is not held up by a full
    // pipe.
    const int status = pclose(p);
    // The child has to end normally with a failure code; being killed by a signal would not count.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << out;
    EXPECT_NE(out.find("left a fault: window-model faults: a wait on a semaphore that no one can release failed"),
              std::string::npos)
        << out;
}

TEST(Kernel, SemaphoresCountAndNeverWaitForever)
{
    HANDLE lock = CreateSemaphoreW(nullptr, 1, 0x70000000, nullptr);
    ASSERT_NE(lock, nullptr);
    // Takes the one available count and leaves 0, so the waits that follow find nothing.
    EXPECT_EQ(WaitForSingleObject(lock, INFINITE), (DWORD)WAIT_OBJECT_0);
    // A wait with a limit simply times out and leaves no fault; the infinite wait below fails and
    // does.
    EXPECT_EQ(WaitForSingleObject(lock, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(lock, INFINITE), (DWORD)WAIT_FAILED);
    win::TakeOutput();
    // Taking the fault checks its text and also removes it, without which this test would fail
    // like the probe above.
    EXPECT_EQ(win::TakeFaults(), std::vector<std::wstring>{L"a wait on a semaphore that no one can release failed"});
    // Starts at a value the call cannot report, so the 0 below shows that it was written.
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(lock, 1, &previous));
    EXPECT_EQ(previous, 0);
    // The count is 1 again, and adding the whole maximum would exceed it by one. The release is
    // refused.
    EXPECT_FALSE(ReleaseSemaphore(lock, 0x70000000, nullptr));  // beyond the maximum
    EXPECT_TRUE(CloseHandle(lock));
    // The handle went with the first close, so a second one fails.
    EXPECT_FALSE(CloseHandle(lock));
    // Both calls return the new value: -1 goes up to 0 and back down to -1.
    LONG count = -1;
    EXPECT_EQ(InterlockedIncrement(&count), 0);
    EXPECT_EQ(InterlockedDecrement(&count), -1);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40);
    // Movable memory has to be locked to get a pointer. Byte 39 is the last of the 40, so the zero
    // fill is checked at the far end.
    auto* bytes = (unsigned char*)GlobalLock(mem);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[39], 0);
    EXPECT_EQ(GlobalSize(mem), 40u);
    GlobalUnlock(mem);
    // A null result means that the block was freed; on failure the handle itself comes back.
    EXPECT_EQ(GlobalFree(mem), nullptr);
}

}  // namespace
