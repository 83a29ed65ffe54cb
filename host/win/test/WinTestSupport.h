#pragma once
// What the window-model tests share: a clean window model per test and a logging window class.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/hostonly/HeadlessWin.h"
#include "win/WinGdi.h"

namespace wintest {

// Destroys every window before and after each test, so that tests do not see each other's windows.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { win::DestroyAllWindows(); }
    void TearDown() override { win::DestroyAllWindows(); }
};

// A window class "LogWindow" whose procedure appends "<hwnd tag>:<message>" to Log() and then defers to
// DefWindowProc; Tag() names a window for the log.
std::vector<std::string>& Log();
void Tag(HWND hwnd, const std::string& name);
HWND CreateLogWindow(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
                     int id = 0);
// The log filtered to the messages named (e.g. {"WM_SIZE", "WM_TIMER"}).
std::vector<std::string> LogOf(const std::vector<std::string>& messages);

}  // namespace wintest
