/*
 * Creates the command-line window on first request, as a child of the host's frame, and hands out
 * the same one until its handle dies.
 */
#include "ed/AcEdCommandLine.h"

#include "win/AdUiDockControlBar.h"
#include "win/afxwin.h"

namespace {

class CommandLineWnd : public CWnd {
protected:
    afx_msg void OnChar(UINT, UINT, UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandLineWnd, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

}  // namespace

CWnd* acedGetAcadDockCmdLine()
{
    static CommandLineWnd* window = nullptr;
    if (window && ::IsWindow(window->m_hWnd)) return window;
    CWnd* frame = acedGetAcadFrame();
    if (!frame) return nullptr;
    // The old object can outlive its window handle, so it is freed here; on the first call the
    // pointer is null and delete does nothing.
    delete window;
    window = new CommandLineWnd;
    if (!window->Create(nullptr, L"命令行", WS_CHILD, CRect(0, 0, 400, 40), frame, 0xE81E)) {
        delete window;
        window = nullptr;
    }
    return window;
}
