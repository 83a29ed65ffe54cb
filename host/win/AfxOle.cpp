// OLE drag and drop answered from the script.
#include "win/afxole.h"

#include <cstring>
#include <cwchar>

#include "win/AdUiDockControlBar.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Maps windows to their drop targets. The pointers are not owned; Revoke takes a target out. Being
// a local static, the map exists from the first use on, whatever the order of static construction.
std::map<HWND, COleDropTarget*>& registered()
{
    static std::map<HWND, COleDropTarget*> r;
    return r;
}

// The single target that, while set, receives drops instead of the registered windows. Returned by
// reference so callers can assign it.
COleDropTarget*& overrideTarget()
{
    static COleDropTarget* t = nullptr;
    return t;
}

}  // namespace

// Hands out one id per name. formats[name] inserts a zero entry before size() is read, so the
// first name gets 0xC001 and the second 0xC002. A known name returns its earlier id; a null or
// empty one returns 0.
UINT RegisterClipboardFormatW(LPCWSTR name)
{
    static std::map<std::wstring, UINT> formats;
    if (!name || !*name) return 0;
    auto& id = formats[name];
    if (!id) id = 0xC000 + (UINT)formats.size();
    return id;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (!IsDataAvailable(format)) return nullptr;
    // The caller owns what it gets: a copy, as the system hands one out.
    HGLOBAL src = m_data->at(format);
    SIZE_T n = GlobalSize(src);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(copy), GlobalLock(src), n);
    GlobalUnlock(copy);
    GlobalUnlock(src);
    return copy;
}

// Revokes first, so a target serves one window at a time. A different target already registered
// for the window is replaced.
BOOL COleDropTarget::Register(CWnd* wnd)
{
    if (!wnd || !wnd->m_hWnd) return FALSE;
    Revoke();
    m_hWnd = wnd->m_hWnd;
    registered()[m_hWnd] = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd) {
        auto it = registered().find(m_hWnd);
        // Another target may have taken over the window since, and its entry must stay.
        if (it != registered().end() && it->second == this) registered().erase(it);
    }
    m_hWnd = nullptr;
    if (overrideTarget() == this) overrideTarget() = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
// -1 means not handled and makes DoDragDrop fall back to OnDrop.
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return (DROPEFFECT)-1; }
void COleDropTarget::OnDragLeave(CWnd*) {}

// Takes ownership of memory. The block it replaces is freed, unless it is the same handle, which
// would otherwise be stored already freed.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL memory)
{
    auto it = m_data.find(format);
    if (it != m_data.end() && it->second != memory) GlobalFree(it->second);
    m_data[format] = memory;
}

void COleDataSource::Empty()
{
    for (auto& [f, h] : m_data) GlobalFree(h);
    m_data.clear();
}

// Plays a whole drag in one call: takes the scripted drop point, finds a target, then runs enter,
// over and drop on it. The words "drop" and "120,45" mean a drop at screen point (120, 45).
DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, COleDropSource*)
{
    std::wstring action;
    std::vector<std::wstring> w;
    if (win::DialogScript::Next(action)) {
        w = win::SplitAction(action);
        if (w.empty() || w[0] != L"drop") {
            // An action meant for some other consumer goes back to the front, so the script keeps
            // its order.
            win::DialogScript::PushFront(action);
            w.clear();
        }
    }
    if (w.size() < 2) {
        win::Report(L"drag: no drop waiting; cancelled");
        return DROPEFFECT_NONE;
    }
    int x = 0, y = 0;
    if (w[1] == L"cancel" || std::swscanf(w[1].c_str(), L"%d,%d", &x, &y) != 2) return DROPEFFECT_NONE;
    POINT screen{x, y};
    COleDataObject data;
    data.Attach(&m_data);
    COleDropTarget* target = overrideTarget();
    CWnd* wnd = nullptr;
    CPoint at(screen);
    if (target) {
        // The host's override gets the drawing view and the screen point.
        wnd = acedGetAcadDwgView();
    } else {
        // Climbs from the window under the point through its parents; the nearest registered one
        // wins.
        for (HWND h = WindowFromPoint(screen); h && !target; h = GetParent(h)) {
            auto it = registered().find(h);
            if (it != registered().end()) {
                target = it->second;
                wnd = CWnd::FromHandle(h);
            }
        }
        if (!target) return DROPEFFECT_NONE;
        // A registered target gets the point in its own window's client coordinates.
        ScreenToClient(wnd->m_hWnd, &at);
    }
    DWORD keys = 0;
    DROPEFFECT effect = target->OnDragEnter(wnd, &data, keys, at) & effects;
    // The answer from OnDragOver replaces the one from OnDragEnter. Masking with effects drops
    // whatever the source does not permit.
    effect = target->OnDragOver(wnd, &data, keys, at) & effects;
    if (effect == DROPEFFECT_NONE) {
        target->OnDragLeave(wnd);
        return DROPEFFECT_NONE;
    }
    DROPEFFECT ex = target->OnDropEx(wnd, &data, effect, effects, at);
    // An answer from OnDropEx is final and is returned as it stands, without masking.
    if (ex != (DROPEFFECT)-1) return ex;
    return target->OnDrop(wnd, &data, effect, at) ? effect : DROPEFFECT_NONE;
}

bool acedStartOverrideDropTarget(COleDropTarget* target)
{
    // A second override is refused until the first has been ended.
    if (!target || overrideTarget()) return false;
    overrideTarget() = target;
    return true;
}

bool acedEndOverrideDropTarget(COleDropTarget* target)
{
    if (overrideTarget() != target) return false;
    overrideTarget() = nullptr;
    return true;
}
