// Menus: item lists with ids, texts, states and sub-menus; pop-ups answered from the script.
#include "win/WinMenu.h"

#include <algorithm>
#include <map>
#include <memory>

#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"
#include "win/Resources.h"

namespace {

// Keeps menus in memory and answers pop-ups from a script instead of a user. Handles are plain
// numbers that lead through one table to the menu they stand for, and a sub-menu is a table entry
// of its own that its parent item refers to by handle. Functions working on a single item go
// through a shared lookup by position or command, while building from a template uses the same
// append call as outside callers. Showing a pop-up records its contents as text lines, takes the
// next scripted action and turns it into a returned id or a posted command.
struct MenuItem {
    UINT id = 0;
    std::wstring text;
    UINT flags = 0;
    // A non-null handle is what marks the item as a sub-menu; lookups and descriptions test this
    // field, not the MF_POPUP flag.
    HMENU popup = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
};

std::map<HMENU, std::unique_ptr<Menu>>& menus()
{
    static std::map<HMENU, std::unique_ptr<Menu>> m;
    return m;
}

std::vector<std::wstring>& lastTracked()
{
    static std::vector<std::wstring> l;
    return l;
}

// Returns null for an unknown or destroyed handle, which is how the calls below detect a bad menu.
Menu* find(HMENU h)
{
    auto it = menus().find(h);
    return it == menus().end() ? nullptr : it->second.get();
}

// Handles count up from 0x50010 in steps of 0x10, so the second menu gets 0x50020. Destroying a
// menu does not give its number back, so a stale handle does not come to mean a newer menu.
HMENU make(bool popup)
{
    static UINT_PTR next = 0x50010;
    HMENU h = (HMENU)next;
    next += 0x10;
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    menus()[h] = std::move(m);
    return h;
}

// The item a position or command names; by command the search goes into sub-menus, as the system's does.
MenuItem* locate(HMENU h, UINT item, UINT flags, Menu** owner = nullptr, size_t* index = nullptr)
{
    Menu* m = find(h);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        // The owner may be a nested sub-menu, so callers that insert or erase must use this pair
        // and not the menu they started from.
        if (owner) *owner = m;
        if (index) *index = item;
        return &m->items[item];
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // Sub-menu items and separators cannot be found by command. Their id is not a command, and
        // a separator's 0 would otherwise match a search for 0.
        if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner) *owner = m;
            if (index) *index = i;
            return &it;
        }
        if (it.popup)
            if (MenuItem* inner = locate(it.popup, item, flags, owner, index)) return inner;
    }
    return nullptr;
}

MenuItem makeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    MenuItem it;
    // MF_BYPOSITION says how the caller addressed the item and is no part of its state, so it is
    // not stored.
    it.flags = flags & ~(MF_BYPOSITION);
    if (flags & MF_POPUP)
        it.popup = (HMENU)idOrPopup;
    else
        it.id = (UINT)idOrPopup;
    // For separators, bitmaps and owner-drawn items the text argument need not point to a string,
    // so it is not read.
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) it.text = text;
    return it;
}

// Works depth first: a nested template becomes a finished menu before its handle is appended to
// the parent. An entry with id 0 and no text turns into a separator.
HMENU build(const std::vector<win::MenuItemTemplate>& items, bool popup)
{
    HMENU h = make(popup);
    for (const auto& t : items) {
        if (!t.popup.empty())
            AppendMenuW(h, MF_POPUP | t.flags, (UINT_PTR)build(t.popup, true), t.text.c_str());
        else if (t.id == 0 && t.text.empty())
            AppendMenuW(h, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(h, MF_STRING | t.flags, t.id, t.text.c_str());
    }
    return h;
}

// Writes one line per item, with sub-menu contents following their parent two spaces deeper. A
// grayed item with id 104 and text Paste gives "104 Paste (grayed)".
void describe(HMENU h, std::vector<std::wstring>& out, const std::wstring& indent)
{
    Menu* m = find(h);
    if (!m) return;
    for (const MenuItem& it : m->items) {
        std::wstring line;
        if (it.flags & MF_SEPARATOR)
            line = L"-";
        else if (it.popup)
            line = L"> " + it.text;
        else
            line = std::to_wstring(it.id) + L" " + it.text;
        if (it.flags & MF_GRAYED) line += L" (grayed)";
        if (it.flags & MF_CHECKED) line += L" (checked)";
        out.push_back(indent + line);
        if (it.popup) describe(it.popup, out, indent + L"  ");
    }
}

}  // namespace

namespace win {
// Returns a copy, so a pop-up tracked later does not change a list the caller already holds.
std::vector<std::wstring> LastTrackedMenu() { return lastTracked(); }
}  // namespace win

HMENU CreateMenu() { return make(false); }
HMENU CreatePopupMenu() { return make(true); }
BOOL IsMenu(HMENU h) { return find(h) != nullptr; }

BOOL DestroyMenu(HMENU h)
{
    Menu* m = find(h);
    if (!m) return FALSE;
    // The sub-menu handles are collected first because erasing the entry frees the item list.
    // Since the entry is gone before the recursion, a menu reached a second time is simply not
    // found.
    std::vector<HMENU> subs;
    for (auto& it : m->items)
        if (it.popup) subs.push_back(it.popup);
    menus().erase(h);
    for (HMENU s : subs) DestroyMenu(s);
    return TRUE;
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name)
{
    // Only numeric resource ids are supported; a name given as a string yields null.
    if (!IS_INTRESOURCE(name)) return nullptr;
    // The resource module is a shared setting, so it is switched just for the lookup and put back
    // whether or not the menu was found. A null module searches the current one.
    HINSTANCE saved = win::ResourceModule();
    if (module) win::SetResourceModule(module);
    const win::MenuTemplate* t = win::FindMenu((UINT)(ULONG_PTR)name);
    win::SetResourceModule(saved);
    return t ? build(t->items, false) : nullptr;
}

BOOL AppendMenuW(HMENU h, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    Menu* m = find(h);
    if (!m) return FALSE;
    m->items.push_back(makeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenuW(HMENU h, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    Menu* m = find(h);
    if (!m) return FALSE;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end is clamped, so (UINT)-1 appends.
        at = std::min<size_t>(position, m->items.size());
    } else {
        Menu* owner = nullptr;
        size_t index = 0;
        // By command, the new item goes in front of the named one, in whichever sub-menu holds it.
        // If the command is not found, the item is added at the end of the top-level menu.
        if (!locate(h, position, MF_BYCOMMAND, &owner, &index)) return AppendMenuW(h, flags, idOrPopup, text);
        owner->items.insert(owner->items.begin() + index, makeItem(flags, idOrPopup, text));
        return TRUE;
    }
    m->items.insert(m->items.begin() + at, makeItem(flags, idOrPopup, text));
    return TRUE;
}

// The item is replaced as a whole, so a check mark or grayed state is lost unless the new flags
// repeat it.
BOOL ModifyMenuW(HMENU h, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    MenuItem* it = locate(h, position, flags);
    if (!it) return FALSE;
    *it = makeItem(flags, idOrPopup, text);
    return TRUE;
}

// Takes out the item only; a sub-menu it referred to stays in the table and its handle remains
// usable, unlike with DeleteMenu.
BOOL RemoveMenu(HMENU h, UINT position, UINT flags)
{
    Menu* owner = nullptr;
    size_t index = 0;
    if (!locate(h, position, flags, &owner, &index)) return FALSE;
    owner->items.erase(owner->items.begin() + index);
    return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT position, UINT flags)
{
    Menu* owner = nullptr;
    size_t index = 0;
    MenuItem* it = locate(h, position, flags, &owner, &index);
    if (!it) return FALSE;
    // Read before the erase, after which the item pointer is no longer valid.
    HMENU popup = it->popup;
    owner->items.erase(owner->items.begin() + index);
    if (popup) DestroyMenu(popup);
    return TRUE;
}

HMENU GetSubMenu(HMENU h, int position)
{
    Menu* m = find(h);
    if (!m || position < 0 || position >= (int)m->items.size()) return nullptr;
    return m->items[position].popup;
}

int GetMenuItemCount(HMENU h)
{
    Menu* m = find(h);
    return m ? (int)m->items.size() : -1;
}

UINT GetMenuItemID(HMENU h, int position)
{
    Menu* m = find(h);
    if (!m || position < 0 || position >= (int)m->items.size()) return (UINT)-1;
    const MenuItem& it = m->items[position];
    // Sub-menus answer -1, the same as a bad position, and separators answer 0.
    return it.popup ? (UINT)-1 : (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

int GetMenuStringW(HMENU h, UINT item, LPWSTR buffer, int maxCount, UINT flags)
{
    MenuItem* it = locate(h, item, flags);
    if (!it) return 0;
    // Without a usable buffer the full text length is returned, so a caller can size its buffer
    // first and add one for the terminator.
    if (!buffer || maxCount <= 0) return (int)it->text.size();
    // One place is kept for the terminator: with maxCount 5, "Open file" is cut to "Open" and 4 is
    // returned.
    int n = std::min<int>(maxCount - 1, (int)it->text.size());
    std::copy_n(it->text.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

UINT GetMenuState(HMENU h, UINT item, UINT flags)
{
    MenuItem* it = locate(h, item, flags);
    if (!it) return (UINT)-1;
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
    // For a sub-menu the item count is placed above the low byte, so three items add 0x300.
    if (it->popup) state |= (UINT)GetMenuItemCount(it->popup) << 8;
    return state;
}

UINT EnableMenuItem(HMENU h, UINT item, UINT enable)
{
    MenuItem* it = locate(h, item, enable & MF_BYPOSITION);
    if (!it) return (UINT)-1;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together; MF_ENABLED is zero, so passing neither bit enables the
    // item.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU h, UINT item, UINT check)
{
    MenuItem* it = locate(h, item, check & MF_BYPOSITION);
    if (!it) return (DWORD)-1;
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL SetMenuDefaultItem(HMENU h, UINT item, UINT byPosition)
{
    MenuItem* it = locate(h, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it) return FALSE;
    it->flags |= MF_DEFAULT;
    return TRUE;
}

// GetMenu and SetMenu share this property name; the window's menu is found only while both use the
// same one.
HMENU GetMenu(HWND hwnd) { return (HMENU)GetPropW(hwnd, L"#menu"); }
BOOL SetMenu(HWND hwnd, HMENU menu) { return SetPropW(hwnd, L"#menu", menu); }
BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd); }

BOOL TrackPopupMenuEx(HMENU h, UINT flags, int, int, HWND owner, void*)
{
    if (!find(h)) return FALSE;
    // Sent before the list is recorded, so that changes the owner makes to its items here show up
    // in the description and in the choice below.
    if (owner && !(flags & TPM_NONOTIFY)) SendMessageW(owner, WM_INITMENUPOPUP, (WPARAM)h, 0);
    lastTracked().clear();
    describe(h, lastTracked(), L"");
    std::wstring action;
    std::vector<std::wstring> words;
    if (win::DialogScript::Next(action)) {
        words = win::SplitAction(action);
        if (words.empty() || words[0] != L"menu") {
            // An action meant for something else goes back to the front, keeping the script in
            // order for its next reader. This pop-up then counts as unanswered.
            win::DialogScript::PushFront(action);
            words.clear();
        }
    }
    if (words.size() < 2) {
        win::Report(L"popup menu: no answer waiting; dismissed");
        return 0;
    }
    // A scripted "none" is a deliberate dismissal and is not reported, unlike a missing answer.
    if (words[1] == L"none") return 0;
    UINT id = (UINT)std::wcstoul(words[1].c_str(), nullptr, 10);
    MenuItem* it = locate(h, id, MF_BYCOMMAND);
    // Grayed or disabled items cannot be chosen, just as a user could not click them; a script
    // naming one is reported as a fault.
    if (!it || (it->flags & (MF_GRAYED | MF_DISABLED))) {
        win::ReportFault(L"popup menu: no enabled item " + words[1] + L"; dismissed");
        return 0;
    }
    if (flags & TPM_RETURNCMD) return (BOOL)id;
    // Posted, not sent, so the owner handles the command only once the queue is pumped, after this
    // call has returned.
    if (owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(h, flags, x, y, owner, nullptr);
}
