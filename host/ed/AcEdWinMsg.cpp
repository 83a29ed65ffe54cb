#include "ed/AcEdWinMsg.h"

#include <algorithm>
#include <vector>

#include "win/WinUser.h"

namespace {

std::vector<AcedFilterWinMsgFn>& filters() {
    static std::vector<AcedFilterWinMsgFn> list;
    return list;
}

std::vector<AcedWatchWinMsgFn>& watchers() {
    static std::vector<AcedWatchWinMsgFn> list;
    return list;
}

template <typename T>
bool addOnce(std::vector<T>& list, T fn) {
    if (!fn || std::find(list.begin(), list.end(), fn) != list.end()) return false;
    list.push_back(fn);
    return true;
}

template <typename T>
bool removeOne(std::vector<T>& list, T fn) {
    auto it = std::find(list.begin(), list.end(), fn);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

LRESULT hostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND makeWindow(const wchar_t* title, HWND parent) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = hostWindowProc;
        wc.lpszClassName = L"HostDrawingWindow";
        RegisterClassExW(&wc);
        registered = true;
    }
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return CreateWindowExW(0, L"HostDrawingWindow", title, style, 0, 0, 1600, 900, parent, nullptr, nullptr, nullptr);
}

}  // namespace

bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn) { return addOnce(filters(), pfn); }

bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn) { return removeOne(filters(), pfn); }

bool acedRegisterWatchWinMsg(const AcedWatchWinMsgFn pfn) { return addOnce(watchers(), pfn); }

bool acedRemoveWatchWinMsg(const AcedWatchWinMsgFn pfn) { return removeOne(watchers(), pfn); }

HWND adsw_acadMainWnd() {
    static HWND main = nullptr;
    if (!main || !IsWindow(main)) main = makeWindow(L"cadhost", nullptr);
    return main;
}

HWND adsw_acadDocWnd() {
    static HWND view = nullptr;
    if (!view || !IsWindow(view)) view = makeWindow(L"Drawing", adsw_acadMainWnd());
    return view;
}

bool hostFilterWinMsg(MSG& msg) {
    std::vector<AcedWatchWinMsgFn> watch = watchers();
    for (AcedWatchWinMsgFn fn : watch) fn(&msg);
    std::vector<AcedFilterWinMsgFn> list = filters();  // a filter may remove itself
    for (AcedFilterWinMsgFn fn : list)
        if (std::find(filters().begin(), filters().end(), fn) != filters().end() && fn(&msg)) return true;
    return false;
}
