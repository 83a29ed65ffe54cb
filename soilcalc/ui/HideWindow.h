#pragma once
// A window hidden while work in another program runs: hidden when made, shown again (normal show) by the
// next call.
#include "win/WinUser.h"

class CHideWindow {
public:
    explicit CHideWindow(HWND window);
    void operator()();

private:
    HWND m_window;
    bool m_hidden = true;
};
