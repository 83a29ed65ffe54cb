/*
 * Keeps two process-wide callback lists, one that only observes window messages and one that may
 * consume them. Registration and removal go through shared list helpers, and hostFilterWinMsg
 * walks a copy of each list for every message, watchers first. Two accessors give the window
 * handles of the frame and the drawing view.
 */
#include "ed/AcEdWinMsg.h"

#include <algorithm>
#include <vector>

#include "win/AdUiDockControlBar.h"
#include "win/WinUser.h"

namespace {

std::vector<AcedFilterWinMsgFn>& filters()
{
    static std::vector<AcedFilterWinMsgFn> list;
    return list;
}

std::vector<AcedWatchWinMsgFn>& watchers()
{
    static std::vector<AcedWatchWinMsgFn> list;
    return list;
}

template <typename T>
bool addOnce(std::vector<T>& list, T fn)
{
    // Refusing duplicates keeps each callback in the list at most once, so removeOne can stop at
    // the first match.
    if (!fn || std::find(list.begin(), list.end(), fn) != list.end()) return false;
    list.push_back(fn);
    return true;
}

template <typename T>
bool removeOne(std::vector<T>& list, T fn)
{
    auto it = std::find(list.begin(), list.end(), fn);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn) { return addOnce(filters(), pfn); }

bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn) { return removeOne(filters(), pfn); }

bool acedRegisterWatchWinMsg(const AcedWatchWinMsgFn pfn) { return addOnce(watchers(), pfn); }

bool acedRemoveWatchWinMsg(const AcedWatchWinMsgFn pfn) { return removeOne(watchers(), pfn); }

// The host's frame and drawing view are the window model's (acedGetAcadFrame, acedGetAcadDwgView).
HWND adsw_acadMainWnd() { return acedGetAcadFrame()->m_hWnd; }

HWND adsw_acadDocWnd() { return acedGetAcadDwgView()->m_hWnd; }

bool hostFilterWinMsg(MSG& msg)
{
    std::vector<AcedWatchWinMsgFn> watch = watchers();
    for (AcedWatchWinMsgFn fn : watch) fn(&msg);
    // The copy is taken after the watchers ran, so a filter added by a watcher sees this same
    // message; one added by a filter waits for the next.
    std::vector<AcedFilterWinMsgFn> list = filters();  // a filter may remove itself
    for (AcedFilterWinMsgFn fn : list)
        if (std::find(filters().begin(), filters().end(), fn) != filters().end() && fn(&msg)) return true;
    return false;
}
