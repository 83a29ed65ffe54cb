// Keyboard focus, mouse capture, key state, the cursor, mouse tracking and synthesised input.
#include <map>

#include "win/hostonly/HeadlessWin.h"
#include "win/internal/WindowTable.h"

namespace hostwin {
namespace {

// One instance serves the whole process. The public calls and the synthesised input both work on
// it, so a simulated click and a later GetKeyState or GetCapture agree.
struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    POINT cursor;
    HCURSOR cursorShape = nullptr;
    // Indexed by virtual-key code, with the mouse buttons included as VK_LBUTTON and so on.
    bool keys[256] = {};
    // Flipped by each fresh press, not by auto-repeat; it supplies the low bit of GetKeyState.
    bool toggled[256] = {};
    HWND mouseWindow = nullptr;  // window the mouse was last over
    // TrackMouseEvent requests
    HWND leaveTrack = nullptr;
    HWND hoverTrack = nullptr;
    // Both hover times are in milliseconds: the wait asked for, and the tick count from which it
    // runs.
    DWORD hoverTime = 0;
    DWORD hoverSince = 0;
};

InputState& input()
{
    static InputState s;
    return s;
}

// Builds the wParam of mouse messages from the key table. Left button and Ctrl held together give
// MK_LBUTTON | MK_CONTROL, 0x0009.
WPARAM mouseKeys()
{
    InputState& s = input();
    WPARAM k = 0;
    if (s.keys[VK_LBUTTON]) k |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON]) k |= MK_RBUTTON;
    if (s.keys[VK_MBUTTON]) k |= MK_MBUTTON;
    if (s.keys[VK_SHIFT]) k |= MK_SHIFT;
    if (s.keys[VK_CONTROL]) k |= MK_CONTROL;
    return k;
}

}  // namespace

// Drops each reference to the window without sending messages, so that no later call reports
// focus, capture or tracking for a handle that is gone.
void ForgetWindowInInput(HWND hwnd)
{
    InputState& s = input();
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.mouseWindow == hwnd) s.mouseWindow = nullptr;
    if (s.leaveTrack == hwnd) s.leaveTrack = nullptr;
    if (s.hoverTrack == hwnd) s.hoverTrack = nullptr;
}

void CheckMouseHover(DWORD now)
{
    InputState& s = input();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 0x200, that is 512 ms.
    if (s.hoverTrack && now - s.hoverSince >= s.hoverTime) {
        HWND h = s.hoverTrack;
        // A request is good for one report. The window must call TrackMouseEvent again to get
        // another WM_MOUSEHOVER.
        s.hoverTrack = nullptr;
        POINT p = s.cursor;
        ScreenToClient(h, &p);
        PostMessageW(h, WM_MOUSEHOVER, mouseKeys(), MAKELPARAM(p.x, p.y));
    }
}

}  // namespace hostwin

using namespace hostwin;

HWND SetFocus(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.focus;
    // A dead handle leaves the focus where it is. Null is accepted and takes the focus away from
    // every window.
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    if (hwnd == old) return old;
    if (hwnd) {
        // The top-level window is activated before the focus moves, so its WM_ACTIVATE handlers
        // run while the old focus window is still recorded.
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root != s.active) SetActiveWindow(root);
    }
    // Stored before the messages go out, so handlers that call GetFocus already see the new
    // window.
    s.focus = hwnd;
    if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
    // The WM_KILLFOCUS handler may have destroyed the window or moved the focus again; WM_SETFOCUS
    // is sent only if neither has happened.
    if (hwnd && IsWindow(hwnd) && s.focus == hwnd) SendMessageW(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
    return old;
}

HWND GetFocus() { return input().focus; }

// Records the new window first, then tells the old one and the new one. An unknown handle, or the
// window already active, changes nothing and sends nothing.
HWND SetActiveWindow(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.active;
    if (hwnd == old || (hwnd && !IsWindow(hwnd))) return old;
    s.active = hwnd;
    if (old && IsWindow(old)) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, (LPARAM)hwnd);
    if (hwnd && IsWindow(hwnd)) SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, (LPARAM)old);
    return old;
}

HWND GetActiveWindow() { return input().active; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd), TRUE; }
HWND GetForegroundWindow() { return input().active; }
BOOL BringWindowToTop(HWND hwnd) { return IsWindow(hwnd); }
BOOL LockWindowUpdate(HWND) { return TRUE; }

HWND SetCapture(HWND hwnd)
{
    InputState& s = input();
    HWND old = s.capture;
    if (old == hwnd) return old;
    // A handle that is no window, null included, ends the capture.
    s.capture = IsWindow(hwnd) ? hwnd : nullptr;
    // The loser is told after the change, with the new holder in lParam. Taking the capture again
    // for the same window has returned above without a message.
    if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, (LPARAM)s.capture);
    return old;
}

BOOL ReleaseCapture()
{
    InputState& s = input();
    HWND old = s.capture;
    // Cleared before the message goes out, so a WM_CAPTURECHANGED handler that calls
    // ReleaseCapture again finds no holder and sends no second message.
    s.capture = nullptr;
    if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return input().capture; }

SHORT GetKeyState(int vk)
{
    if (vk < 0 || vk > 255) return 0;
    InputState& s = input();
    bool down = s.keys[vk];
    // The general Shift and Ctrl codes also count as down when just the left or right key is.
    if (vk == VK_SHIFT) down = down || s.keys[VK_LSHIFT] || s.keys[VK_RSHIFT];
    if (vk == VK_CONTROL) down = down || s.keys[VK_LCONTROL] || s.keys[VK_RCONTROL];
    // The high bit means down, the low bit toggled: a key held after its first press gives 0x8001.
    return (SHORT)((down ? 0x8000 : 0) | (s.toggled[vk] ? 1 : 0));
}

// Reads the same table as GetKeyState and masks off the toggle bit.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk) & (SHORT)0x8000; }

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) return FALSE;
    *point = input().cursor;
    return TRUE;
}

// Moves only the stored position: no mouse message results and the window last under the mouse
// stays the same.
BOOL SetCursorPos(int x, int y)
{
    input().cursor = POINT{x, y};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = input().cursorShape;
    input().cursorShape = cursor;
    return old;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT e)
{
    if (!e) return FALSE;
    InputState& s = input();
    // A cancel removes only requests that belong to the named window; another window's tracking
    // goes on.
    if (e->dwFlags & TME_CANCEL) {
        if ((e->dwFlags & TME_LEAVE) && s.leaveTrack == e->hwndTrack) s.leaveTrack = nullptr;
        if ((e->dwFlags & TME_HOVER) && s.hoverTrack == e->hwndTrack) s.hoverTrack = nullptr;
        return TRUE;
    }
    if (!IsWindow(e->hwndTrack)) return FALSE;
    POINT p = s.cursor;
    // The mouse counts as elsewhere only if both views agree: the window at the cursor position,
    // and the target of the last synthesised mouse event. The second keeps a window trackable that
    // got its events through the capture.
    if (WindowFromPoint(p) != e->hwndTrack && s.mouseWindow != e->hwndTrack) {
        // The mouse is elsewhere already: the leave report comes at once, as the system sends it.
        if (e->dwFlags & TME_LEAVE) PostMessageW(e->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    if (e->dwFlags & TME_LEAVE) s.leaveTrack = e->hwndTrack;
    if (e->dwFlags & TME_HOVER) {
        s.hoverTrack = e->hwndTrack;
        // HOVER_DEFAULT becomes 400 ms here. The wait starts now, and mouseTarget restarts it with
        // each mouse event.
        s.hoverTime = e->dwHoverTime == HOVER_DEFAULT ? 400 : e->dwHoverTime;
        s.hoverSince = GetTickCount();
    }
    return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
BOOL MessageBeep(UINT) { return TRUE; }

namespace win {
namespace {

// A child that answers HTTRANSPARENT (a static without SS_NOTIFY) lets a double-click through to the window
// beneath it, its parent.
HWND hitWindow(HWND hwnd, POINT screen)
{
    // Climbs one parent at a time and stops at the first window that is no child, has no parent or
    // gives another hit-test answer.
    while ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd) &&
           SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM((WORD)(short)screen.x, (WORD)(short)screen.y)) ==
               HTTRANSPARENT)
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Common first step of client mouse input: moves the cursor, picks the window that receives the
// event and settles leave and hover tracking. lParam comes back in the client coordinates of that
// receiver, which under capture may be another window than hwnd.
HWND mouseTarget(HWND hwnd, int x, int y, LPARAM& lParam)
{
    InputState& s = input();
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    s.cursor = p;
    HWND target = s.capture ? s.capture : hwnd;
    POINT c = p;
    ScreenToClient(target, &c);
    // The casts keep negative coordinates as 16-bit values, as happens when a captured mouse is
    // left of or above the window: -5 is packed as 0xFFFB.
    lParam = MAKELPARAM((WORD)(short)c.x, (WORD)(short)c.y);
    if (s.mouseWindow != target) {
        // Leaving fulfils the leave request, which is then used up, whereas a pending hover
        // request is dropped without a report.
        if (s.leaveTrack && s.leaveTrack != target) {
            PostMessageW(s.leaveTrack, WM_MOUSELEAVE, 0, 0);
            s.leaveTrack = nullptr;
        }
        if (s.hoverTrack && s.hoverTrack != target) s.hoverTrack = nullptr;
        s.mouseWindow = target;
    }
    // Any mouse event restarts the hover wait, even one at an unchanged position.
    s.hoverSince = GetTickCount();
    return target;
}

// 0 means that the message concerns no button; callers test for it before they touch the key
// table.
UINT buttonKey(UINT message)
{
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: return VK_LBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return VK_RBUTTON;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK: return VK_MBUTTON;
        default: return 0;
    }
}

// A double-click message counts as a press because it takes the place of the second button-down.
bool isDown(UINT m)
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
           m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
}

}  // namespace

void MouseMove(HWND hwnd, int x, int y) { MouseButton(hwnd, WM_MOUSEMOVE, x, y); }

void MouseButton(HWND hwnd, UINT message, int x, int y)
{
    if (!IsWindow(hwnd)) return;
    LPARAM lp;
    HWND target = mouseTarget(hwnd, x, y, lp);
    // Must come before mouseKeys() is read below: WM_LBUTTONDOWN then carries MK_LBUTTON and
    // WM_LBUTTONUP does not.
    if (UINT key = buttonKey(message)) input().keys[key] = isDown(message);
    if (message != WM_MOUSEMOVE) {
        SendMessageW(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(HTCLIENT, message));
        // The WM_SETCURSOR handler may have destroyed the target, hence the new check. The answer
        // to WM_MOUSEACTIVATE is not used, so the button message follows in any case.
        if (isDown(message) && IsWindow(target)) {
            HWND root = GetAncestor(target, GA_ROOT);
            SendMessageW(target, WM_MOUSEACTIVATE, (WPARAM)root, MAKELPARAM(HTCLIENT, message));
        }
    } else {
        SendMessageW(target, WM_SETCURSOR, (WPARAM)target, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    if (IsWindow(target)) PostMessageW(target, message, mouseKeys(), lp);
    // Messages are pumped before returning, so the caller can look at the effects at once.
    PumpMessages();
}

// x and y count from the window's outer top-left corner, frame included, unlike the client
// coordinates MouseButton takes.
void MouseAtWindow(HWND hwnd, UINT message, int x, int y)
{
    if (!IsWindow(hwnd)) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    POINT screen{window.left + x, window.top + y};
    LRESULT hit = HTCLIENT;
    // With the mouse captured there is no hit test: the event stays a client one and MouseButton
    // routes it to the capturing window.
    if (!GetCapture())
        hit = SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM((WORD)(short)screen.x, (WORD)(short)screen.y));
    if (hit == HTCLIENT) {
        POINT c = screen;
        ScreenToClient(hwnd, &c);
        MouseButton(hwnd, message, c.x, c.y);
        return;
    }
    InputState& s = input();
    // This path bypasses mouseTarget, so the cursor position and button state are updated here.
    s.cursor = screen;
    if (UINT key = buttonKey(message)) s.keys[key] = isDown(message);
    // A window whose class lacks CS_DBLCLKS gets a second press instead of a double-click.
    if (message == WM_LBUTTONDBLCLK && !(FindWindowRecord(hwnd)->cls->style & CS_DBLCLKS)) message = WM_LBUTTONDOWN;
    SendMessageW(hwnd, WM_SETCURSOR, (WPARAM)hwnd, MAKELPARAM(hit, message));
    if (!IsWindow(hwnd)) return;
    // The non-client messages sit at the client ones' places less 0x160 (WM_NCMOUSEMOVE 0xA0 ...).
    PostMessageW(hwnd, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, (WPARAM)hit,
                 MAKELPARAM((WORD)(short)screen.x, (WORD)(short)screen.y));
    PumpMessages();
}

// The queue is pumped after each half. If the press destroys the window, the release does nothing.
void Click(HWND hwnd, int x, int y)
{
    MouseButton(hwnd, WM_LBUTTONDOWN, x, y);
    MouseButton(hwnd, WM_LBUTTONUP, x, y);
}

void RightClick(HWND hwnd, int x, int y)
{
    MouseButton(hwnd, WM_RBUTTONDOWN, x, y);
    MouseButton(hwnd, WM_RBUTTONUP, x, y);
    if (IsWindow(hwnd)) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        // Sent directly after the button pair, with the point in screen coordinates.
        SendMessageW(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, MAKELPARAM(p.x, p.y));
        PumpMessages();
    }
}

void DoubleClick(HWND hwnd, int x, int y)
{
    if (!IsWindow(hwnd)) return;
    // The double-click goes through a child that answers HTTRANSPARENT to the window beneath it.
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    if (!GetCapture()) {
        hwnd = hitWindow(hwnd, p);
        ScreenToClient(hwnd, &p);
        x = p.x;
        y = p.y;
    }
    Click(hwnd, x, y);
    if (!IsWindow(hwnd)) return;
    // The first click may have set the capture, so the class style is taken from the window that
    // will really receive the second press.
    HWND target = GetCapture() ? GetCapture() : hwnd;
    bool dbl = (FindWindowRecord(target)->cls->style & CS_DBLCLKS) != 0;
    MouseButton(hwnd, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, x, y);
    MouseButton(hwnd, WM_LBUTTONUP, x, y);
}

void MouseWheel(HWND hwnd, int x, int y, int delta)
{
    if (!IsWindow(hwnd)) return;
    LPARAM lp;
    // Called for its effect on the cursor and on tracking. Its lParam is not used, because
    // WM_MOUSEWHEEL carries screen coordinates.
    mouseTarget(hwnd, x, y, lp);
    POINT p = input().cursor;
    // The wheel goes to the window with the focus, not to the one under the cursor; hwnd gets it
    // only when nothing has the focus.
    HWND target = GetFocus() ? GetFocus() : hwnd;
    PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeys(), (WORD)(short)delta), MAKELPARAM(p.x, p.y));
    PumpMessages();
}

void KeyDown(UINT vk)
{
    InputState& s = input();
    bool repeat = s.keys[vk & 0xFF];
    s.keys[vk & 0xFF] = true;
    if (!repeat) s.toggled[vk & 0xFF] = !s.toggled[vk & 0xFF];
    // Bit 30 of lParam says that the key was down already, so calling KeyDown twice without KeyUp
    // looks like auto-repeat. The low word is a repeat count of 1.
    if (HWND f = GetFocus()) PostMessageW(f, WM_KEYDOWN, vk, repeat ? 0x40000001 : 1);
    PumpMessages();
}

void KeyUp(UINT vk)
{
    input().keys[vk & 0xFF] = false;
    // Bits 30 and 31 mark a key that was down and is being released. The key table is updated even
    // when no window has the focus.
    if (HWND f = GetFocus()) PostMessageW(f, WM_KEYUP, vk, (LPARAM)0xC0000001);
    PumpMessages();
}

void Key(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void TypeText(const wchar_t* text)
{
    for (; text && *text; ++text) {
        // The focus is read anew for each character, so text follows it if a handler moves it
        // midway. Only WM_CHAR is posted; the key table stays as it was.
        if (HWND f = GetFocus()) PostMessageW(f, WM_CHAR, *text, 1);
        PumpMessages();
    }
}

// Sets the state without any message or toggle. Holding VK_CONTROL this way around a Click makes
// its messages carry MK_CONTROL.
void SetKeyDown(int vk, bool down) { input().keys[vk & 0xFF] = down; }

}  // namespace win
