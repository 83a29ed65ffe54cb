#pragma once
// The host's side of the headless window model: the message pump, the session clock and synthesised input.
// Plug-in code never calls these; the program (cadhost), the dialog driver and tests do.
#include <functional>
#include <vector>

#include "win/hostonly/GdiRecord.h"
#include "win/WinGdi.h"
#include "win/WinUser.h"

namespace win {

// Dispatches posted messages (through the pre-translate hook and TranslateMessage) and pending paints until
// nothing is left. Returns the number of messages dispatched.
int PumpMessages();

// The session clock in milliseconds (GetTickCount). Advancing it fires every timer that falls due, in due
// order, and mouse-hover reports, pumping the queue after each.
DWORD ClockNow();
void AdvanceClock(DWORD milliseconds);

// Called for each posted message before it is translated and dispatched; true consumes it. The class
// library installs its PreTranslateMessage walk and the dialog keyboard handling here.
using PreTranslateHook = std::function<bool(MSG&)>;
void SetPreTranslateHook(PreTranslateHook hook);

// Synthesised mouse input at client coordinates of a window: the cursor moves there, the message is posted to
// the window (or the capture window, in its coordinates) and the queue pumped. Button messages keep the key
// state of the buttons; MK_ flags come from the key state.
void MouseMove(HWND hwnd, int x, int y);
void MouseButton(HWND hwnd, UINT message, int x, int y);
void Click(HWND hwnd, int x, int y);        // left down and up
void RightClick(HWND hwnd, int x, int y);   // right down and up
void DoubleClick(HWND hwnd, int x, int y);  // down, up, double click (with CS_DBLCLKS) and up
// A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN ...) at window coordinates (from the window rectangle's
// top-left), hit-tested through WM_NCHITTEST as the system does: on the client area (or while a window has
// the capture) it is the client message, elsewhere its non-client form with the hit code and screen point.
void MouseAtWindow(HWND hwnd, UINT message, int x, int y);
void MouseWheel(HWND hwnd, int x, int y, int delta);  // to the focus window, as the system sends it

// Synthesised keyboard input to the focus window: key down (translated into a character where the key makes
// one) and key up, pumping after each. SetKeyDown holds a modifier such as VK_CONTROL or VK_SHIFT.
void Key(UINT virtualKey);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void TypeText(const wchar_t* text);
void SetKeyDown(int virtualKey, bool down);

// Windows without a parent (top-level and pop-up), in creation order.
std::vector<HWND> TopLevelWindows();
// Destroys every window; the session ends this way and tests use it to start clean.
void DestroyAllWindows();

// Called for every window as soon as its handle exists (before WM_NCCREATE), and after its WM_NCDESTROY;
// the class library attaches and detaches its window objects here.
using WindowHook = std::function<void(HWND)>;
void SetCreateHook(WindowHook hook);
void SetDestroyHook(WindowHook hook);

// Paint operations recorded on a window's DCs since the log was last cleared.
std::vector<GdiOp>& PaintLog(HWND hwnd);
// Operations drawn into a bitmap through memory DCs, and its pixels (0x00BBGGRR) where the raster keeps them.
std::vector<GdiOp>& BitmapLog(HBITMAP bitmap);
// Marks a GDI object as a stock object: DeleteObject leaves it alone.
HGDIOBJ MakeStockObject(HGDIOBJ obj);
// The deterministic text model: width of one character and of a text in a font of the given LOGFONT.
int CharWidth(const LOGFONTW& font, wchar_t ch);
int TextWidth(const LOGFONTW& font, const wchar_t* text, int count);

}  // namespace win
