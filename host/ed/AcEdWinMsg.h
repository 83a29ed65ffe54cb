#pragma once
// Window messages the host lets plug-ins see before it handles them, and the host's windows.
// A filter that answers non-zero consumes the message; filters run in the order they were added.
#include "win/WinDef.h"

typedef BOOL (*AcedFilterWinMsgFn)(MSG* pMsg);
typedef void (*AcedWatchWinMsgFn)(const MSG* pMsg);

bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn);
bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn);
bool acedRegisterWatchWinMsg(const AcedWatchWinMsgFn pfn);
bool acedRemoveWatchWinMsg(const AcedWatchWinMsgFn pfn);

// The host's main window and the drawing view of the current document.
HWND adsw_acadMainWnd();
HWND adsw_acadDocWnd();

// Passes the message to the watchers and then the filters; true when a filter consumed it.
bool hostFilterWinMsg(MSG& msg);
