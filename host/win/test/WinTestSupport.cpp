/*
 * Records the messages that test windows receive, as text that a test can compare with an expected
 * list. CreateLogWindow registers the window class on first use and makes a window; the window
 * procedure then appends an entry for each message it does not filter out, and LogOf picks entries
 * by message name. The log and the table of window names are function-local statics shared by the
 * whole process, so a test has to clear the log before the part it wants to check. Creation
 * messages arrive before the window has a name, and CreateLogWindow adds it to those entries
 * afterwards.
 */
#include "WinTestSupport.h"

#include <map>

namespace wintest {
namespace {

// Looking up a handle without a tag inserts an empty one. Entries logged during creation therefore
// start with a colon, which is how CreateLogWindow finds them.
std::map<HWND, std::string>& tags()
{
    static std::map<HWND, std::string> t;
    return t;
}

std::string messageName(UINT m)
{
    static const std::map<UINT, const char*> names = {{WM_NCCREATE, "WM_NCCREATE"},
                                                      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
                                                      {WM_CREATE, "WM_CREATE"},
                                                      {WM_DESTROY, "WM_DESTROY"},
                                                      {WM_NCDESTROY, "WM_NCDESTROY"},
                                                      {WM_SIZE, "WM_SIZE"},
                                                      {WM_MOVE, "WM_MOVE"},
                                                      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
                                                      {WM_SETFOCUS, "WM_SETFOCUS"},
                                                      {WM_KILLFOCUS, "WM_KILLFOCUS"},
                                                      {WM_ENABLE, "WM_ENABLE"},
                                                      {WM_PAINT, "WM_PAINT"},
                                                      {WM_ERASEBKGND, "WM_ERASEBKGND"},
                                                      {WM_TIMER, "WM_TIMER"},
                                                      {WM_KEYDOWN, "WM_KEYDOWN"},
                                                      {WM_KEYUP, "WM_KEYUP"},
                                                      {WM_CHAR, "WM_CHAR"},
                                                      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
                                                      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
                                                      {WM_LBUTTONUP, "WM_LBUTTONUP"},
                                                      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
                                                      {WM_MOUSEHOVER, "WM_MOUSEHOVER"},
                                                      {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
                                                      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
                                                      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
                                                      {WM_STYLECHANGED, "WM_STYLECHANGED"},
                                                      {WM_STYLECHANGING, "WM_STYLECHANGING"},
                                                      {WM_USER, "WM_USER"},
                                                      {WM_COMMAND, "WM_COMMAND"},
                                                      {WM_NOTIFY, "WM_NOTIFY"},
                                                      {WM_ACTIVATE, "WM_ACTIVATE"},
                                                      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
                                                      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
                                                      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}};
    auto it = names.find(m);
    return it == names.end() ? "0x" + std::to_string(m) : it->second;
}

// An entry is the tag, a colon, the message name and, for some messages, a space and its values.
// LogOf depends on this layout.
LRESULT logProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // These are left out of the log so that expected lists need not mention them; they still get
    // their default handling below.
    if (msg != WM_SETCURSOR && msg != WM_MOUSEACTIVATE && msg != WM_GETTEXT && msg != WM_GETTEXTLENGTH &&
        msg != WM_SETTEXT && msg != WM_NCHITTEST) {
        std::string entry = tags()[hwnd] + ":" + messageName(msg);
        // The two halves of lParam are the client size for WM_SIZE and the client position for the
        // mouse messages, as in "top:WM_SIZE 200,100". The macros keep the sign, so positions left
        // of or above the window come out negative.
        if (msg == WM_SIZE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE ||
            msg == WM_LBUTTONDBLCLK)
            entry += " " + std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp));
        // wParam holds the timer id, the virtual key or the character. WM_KEYUP is not listed
        // here, so its entries carry no number.
        if (msg == WM_TIMER || msg == WM_KEYDOWN || msg == WM_CHAR) entry += " " + std::to_string(wp);
        Log().push_back(entry);
    }
    // BeginPaint marks the window as painted; without it the pump would find it invalid again. It
    // also sends WM_ERASEBKGND, which is why that entry follows WM_PAINT in the log.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{0, 0, 10, 10};
        FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

// Returned by reference, so callers can clear it or edit its entries.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void Tag(HWND hwnd, const std::string& name) { tags()[hwnd] = name; }

HWND CreateLogWindow(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent, int id)
{
    static bool registered = false;
    // The class stays registered for the rest of the process. A failed registration leaves the
    // flag false, and the next call tries again.
    if (!registered) {
        WNDCLASSEXW wc;
        // Without this style a second click would arrive as another WM_LBUTTONDOWN and not as
        // WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = logProc;
        // Room for two pointer-sized values, at offsets 0 and 8; a test reads offset 16 as the
        // first one out of range.
        wc.cbWndExtra = 16;
        wc.lpszClassName = L"LogWindow";
        registered = RegisterClassExW(&wc) != 0;
    }
    // The tag must exist before WM_NCCREATE arrives; the next handle is not known yet, so tag afterwards
    // and name the creation messages by the empty tag.
    HWND h = CreateWindowExW(0, L"LogWindow", L"", style, x, y, cx, cy, parent, (HMENU)(INT_PTR)id, nullptr, nullptr);
    Tag(h, name);
    // Turns ":WM_CREATE" into "child:WM_CREATE". Entries of windows already tagged, such as the
    // parent's WM_PARENTNOTIFY among them, do not start with a colon and stay as they are.
    for (auto& e : Log())
        if (e.rfind(":", 0) == 0) e = name + e;
    return h;
}

std::vector<std::string> LogOf(const std::vector<std::string>& messages)
{
    std::vector<std::string> out;
    for (const auto& e : Log()) {
        // Cuts "top:WM_SIZE 200,100" down to "WM_SIZE" for the comparison, while the full entry is
        // returned. The first colon ends the tag, so a tag must not contain one.
        std::string m = e.substr(e.find(':') + 1);
        m = m.substr(0, m.find(' '));
        for (const auto& want : messages)
            if (m == want) out.push_back(e);
    }
    return out;
}

}  // namespace wintest
