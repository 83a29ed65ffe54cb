// Sent and posted messages, the queue the host pumps, timers and mouse hover on the session clock.
#include <algorithm>
#include <deque>

#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"
#include "win/internal/WindowTable.h"

namespace hostwin {
namespace {

// Delivers window messages and timers on a simulated clock that moves only when AdvanceClock is
// called. Sent messages run the window procedure at once, while posted ones wait in a single queue
// until PumpMessages takes them out, translates keys and dispatches them. AdvanceClock steps from
// one due timer to the next, posts a WM_TIMER for it and pumps before looking for another, so
// handlers see the time at which their timer was due. The queue, timers and clock live in one
// shared object.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
    unsigned long long order = 0;  // creation order breaks ties of the same due time
};

struct Queue {
    std::deque<MSG> posted;
    std::vector<Timer> timers;
    unsigned long long timerOrder = 0;
    // Starts at 1 because SetTimer returns the id for timers without a window, and 0 there means
    // failure.
    UINT_PTR nextThreadTimerId = 1;
    DWORD now = 0;
    win::PreTranslateHook preTranslate;
    int pumpDepth = 0;
};

Queue& queue()
{
    static Queue q;
    return q;
}

// Longest run of one pump; a window that reposts forever is reported instead of hanging the session.
const int kPumpLimit = 1000000;

// A null window accepts every message; otherwise the window and its children match. The range
// includes both ends, and 0 to 0 means no range at all.
bool inFilter(const MSG& m, HWND hwnd, UINT lo, UINT hi)
{
    if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

}  // namespace

// Removes both waiting messages and timers for exactly this handle; those of child windows are
// left alone. Iterators into either container are invalid afterwards.
void ForgetWindowInQueue(HWND hwnd)
{
    Queue& q = queue();
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                   q.posted.end());
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   q.timers.end());
}

void PaintPendingWindows();
void CheckMouseHover(DWORD now);

}  // namespace hostwin

using namespace hostwin;

// Bypasses the queue: the procedure has finished when this returns. An unknown window or one
// without a procedure gives 0.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and makes a message for no window, as PostQuitMessage needs; a
    // handle that is not a window is refused.
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = queue().now;
    GetCursorPos(&m.pt);
    queue().posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) { PostMessageW(nullptr, WM_QUIT, (WPARAM)exitCode, 0); }

// Looks only at what is already posted, oldest match first, and leaves the message in place unless
// PM_REMOVE is given. It neither paints nor raises timers.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT removeFlags)
{
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!inFilter(*it, hwnd, lo, hi)) continue;
        if (msg) *msg = *it;
        if (removeFlags & PM_REMOVE) posted.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    UINT vk = (UINT)msg->wParam;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    wchar_t ch = 0;
    // Letter key codes equal the capital letters. For the C key, Ctrl gives 67 - 65 + 1 = 3, Shift
    // gives 'C' and no modifier gives 'c'.
    if (vk >= 'A' && vk <= 'Z')
        ch = ctrl ? (wchar_t)(vk - 'A' + 1) : shift ? (wchar_t)vk : (wchar_t)(vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9' && !ctrl)
        ch = (wchar_t)vk;
    else if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB || vk == VK_SPACE)
        ch = (wchar_t)vk;
    if (!ch) return FALSE;
    PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg->lParam);
    // A character posted after others already waiting would arrive late; keep it next, as the system does.
    auto& posted = queue().posted;
    MSG m = posted.back();
    posted.pop_back();
    posted.push_front(m);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg) return 0;
    // A timer set with a callback carries it in lParam and goes straight there, so it works
    // without a window and skips the window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        ((TIMERPROC)msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, queue().now);
        return 0;
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    Queue& q = queue();
    if (hwnd && !IsWindow(hwnd)) return 0;
    if (!hwnd && id == 0) id = q.nextThreadTimerId++;
    // The minimum also keeps AdvanceClock finite: an interval of 0 would leave a timer due at the
    // same moment forever.
    elapse = std::max<UINT>(elapse, 10);  // the system's shortest timer
    auto it =
        std::find_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.elapse = elapse;
    t.proc = proc;
    t.due = q.now + elapse;
    t.order = q.timerOrder++;
    // Setting an existing window and id pair again restarts that timer with the new interval
    // instead of adding a second one.
    if (it != q.timers.end())
        *it = t;
    else
        q.timers.push_back(t);
    // Window timers return 1 rather than their id, since an id of 0 is valid there and would look
    // like failure.
    return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    Queue& q = queue();
    auto it =
        std::find_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q.timers.end()) return FALSE;
    q.timers.erase(it);
    auto& posted = q.posted;
    // Ticks already waiting are dropped too, so none arrives after the timer has been killed.
    posted.erase(
        std::remove_if(posted.begin(), posted.end(),
                       [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
        posted.end());
    return TRUE;
}

DWORD GetTickCount() { return queue().now; }

namespace win {

void SetPreTranslateHook(PreTranslateHook hook) { queue().preTranslate = std::move(hook); }

// Returns how many messages were taken from the queue, including quit messages and those the hook
// consumed.
int PumpMessages()
{
    Queue& q = queue();
    int count = 0;
    q.pumpDepth++;
    for (;;) {
        if (count >= kPumpLimit) {
            ReportFault(L"the message queue never ran empty; " + std::to_wstring(q.posted.size()) +
                        L" messages dropped");
            q.posted.clear();
            break;
        }
        if (!q.posted.empty()) {
            // Copied and removed before dispatch, because a handler may post, purge a window's
            // messages or pump again, any of which changes the queue.
            MSG m = q.posted.front();
            q.posted.pop_front();
            ++count;
            // A quit message does not end the pump; messages behind it are still delivered.
            if (m.message == WM_QUIT) continue;
            // A hook returning true has consumed the message, so it is neither translated nor
            // dispatched.
            if (q.preTranslate && q.preTranslate(m)) continue;
            TranslateMessage(&m);
            DispatchMessageW(&m);
            continue;
        }
        // Painting waits until no messages are left. It may cause new posts, so the queue is
        // checked again before leaving.
        PaintPendingWindows();
        if (q.posted.empty()) break;
    }
    q.pumpDepth--;
    return count;
}

DWORD ClockNow() { return queue().now; }

// Timers due exactly at the target still fire. From 0, advancing 100 with timers of 30 and 50
// gives ticks at 30, 50, 60, 90 and 100.
void AdvanceClock(DWORD milliseconds)
{
    Queue& q = queue();
    const DWORD target = q.now + milliseconds;
    // Messages already waiting are handled at the old time, before the clock moves.
    PumpMessages();
    for (;;) {
        auto next = q.timers.end();
        for (auto it = q.timers.begin(); it != q.timers.end(); ++it)
            if (it->due <= target &&
                (next == q.timers.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == q.timers.end()) {
            q.now = target;
            CheckMouseHover(q.now);
            PumpMessages();
            break;
        }
        q.now = std::max(q.now, next->due);
        CheckMouseHover(q.now);
        // The timer is copied and rescheduled before pumping, since its handler may set or kill
        // timers and invalidate the iterator. Counting from the old due time keeps the period
        // steady.
        Timer t = *next;
        next->due += next->elapse;
        MSG m;
        m.hwnd = t.hwnd;
        m.message = WM_TIMER;
        m.wParam = t.id;
        m.lParam = (LPARAM)t.proc;
        m.time = q.now;
        q.posted.push_back(m);
        PumpMessages();
    }
}

}  // namespace win
