#pragma once
// The window manager's own records: registered classes and live windows, keyed by handle.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/hostonly/GdiRecord.h"
#include "win/WinUser.h"

namespace hostwin {

struct WindowClass {
    std::wstring name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    std::vector<BYTE> extra;
    int windowCount = 0;
};

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool enabled = true;
};

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // child windows only
    HWND owner = nullptr;        // pop-up and top-level windows only
    std::vector<HWND> children;  // in z order, topmost first
    RECT rect;                   // window rectangle: parent's client coordinates for a child, else screen
    std::wstring text;
    LONG_PTR id = 0;
    std::vector<BYTE> extra;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    std::map<std::wstring, HANDLE> props;
    RECT update;
    bool updatePending = false;
    bool erasePending = false;
    bool redrawOff = false;
    bool destroying = false;
    bool minimized = false;
    bool maximized = false;
    ScrollBarState scroll[2];
    std::vector<win::GdiOp> paintLog;
    // Insets a WM_NCCALCSIZE handler answered where they differ from those of the styles.
    bool customInsets = false;
    RECT insets{0, 0, 0, 0};
};

// The live window of a handle, or null.
Window* FindWindowRecord(HWND hwnd);
// All live windows in creation order.
std::vector<HWND> AllWindows();
// The class of a name (case-insensitive), registering the built-in control classes on first use.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name);
// Non-client insets of a window: those its WM_NCCALCSIZE answered, else those of its styles.
RECT NonClientInsets(const Window& w);
// The insets of the styles alone (frame, caption, edges and visible scroll bars): DefWindowProc's answer.
RECT StyleInsets(const Window& w);
// Asks the window for its client area (WM_NCCALCSIZE), as at creation and when its size or frame changes.
void RecalcNonClient(HWND hwnd);
// Sends WM_NCPAINT to a visible window whose non-client area is its own.
void PaintNonClient(HWND hwnd);
// The client origin of a window in screen coordinates.
POINT ClientOriginOnScreen(const Window& w);
// Called by the window table when a window is gone for good, so that queues, timers and input let go of it.
void ForgetWindowInQueue(HWND hwnd);
void ForgetWindowInInput(HWND hwnd);
// The built-in control classes ("EDIT", "BUTTON", ...), registered once.
void RegisterBuiltInClasses();

}  // namespace hostwin
