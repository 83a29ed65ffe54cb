/*
 * Wraps a menu handle in an owning object and forwards menu operations to the global functions.
 * Creation and loading go through Attach, which fills m_hMenu once, and the destructor destroys a
 * menu that is still attached. Items are addressed by command id or by position, depending on the
 * MF_BYCOMMAND or MF_BYPOSITION flag passed along.
 */
#pragma once
// CMenu over the model's menus.
#include "win/AfxCore.h"
#include "win/WinMenu.h"

class CWnd;

class CMenu : public CObject {
public:
    HMENU m_hMenu = nullptr;
    CMenu() = default;
    ~CMenu() override { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu);
    // Refuses a null handle, so a failed create or load returns FALSE, and refuses to replace a
    // menu already held.
    BOOL Attach(HMENU menu)
    {
        if (m_hMenu || !menu) return FALSE;
        m_hMenu = menu;
        return TRUE;
    }
    // Needed when something else takes over the menu, such as a window it is set on; otherwise the
    // destructor would destroy it there.
    HMENU Detach()
    {
        HMENU h = m_hMenu;
        m_hMenu = nullptr;
        return h;
    }
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id) { return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id))); }
    // Detaches first, so the object is empty even when the global call fails. Submenus are
    // destroyed along with their parent.
    BOOL DestroyMenu() { return m_hMenu ? ::DestroyMenu(Detach()) : FALSE; }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr)
    {
        return ::AppendMenuW(m_hMenu, flags, id, text);
    }
    // The new item goes in before the one that position names.
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr)
    {
        return ::InsertMenuW(m_hMenu, position, flags, id, text);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, position, flags, id, text);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    // Returns the previous state, or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
    UINT CheckMenuItem(UINT item, UINT check) { return (UINT)::CheckMenuItem(m_hMenu, item, check); }
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    // An item that opens a submenu has no command id and yields 0xFFFFFFFF.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    // max counts characters including the terminating null.
    int GetMenuString(UINT item, LPTSTR buffer, int max, UINT flags) const
    {
        return ::GetMenuStringW(m_hMenu, item, buffer, max, flags);
    }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
