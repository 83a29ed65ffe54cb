// Run-time classes, command targets and their maps, command UI, and the global helpers.
#include "win/AfxWnd.h"

#include <map>

#include "win/Resources.h"

// Compares descriptor addresses, not names, while walking from this class towards the root, so it
// relies on there being one descriptor per class. A class counts as derived from itself, and a
// null base gives false because the walk ends before a null is compared.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CObject::GetThisClass()
{
    static const CRuntimeClass rc = {"CObject", (int)sizeof(CObject), nullptr, nullptr};
    return &rc;
}
const CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

const CRuntimeClass* CCmdTarget::GetThisClass()
{
    // The base is linked by function pointer, so its descriptor is built when a walk first asks
    // for it and static initialisation order does not matter.
    static const CRuntimeClass rc = {"CCmdTarget", (int)sizeof(CCmdTarget), nullptr, &CObject::GetThisClass};
    return &rc;
}
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return GetThisClass(); }

void AfxThrowUserException() { throw CUserException(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // A null handler ends an entry list and a null base getter ends the chain; FindEntry stops on
    // exactly these.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const
{
    // The first match ends the search, so a derived class's entry hides a base entry for the same
    // key. Both id bounds are inclusive: an entry for 100 to 110 takes 105 and 110 but not 111.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->handler; ++e)
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, (UINT)nCode, nID);
    if (!e) return FALSE;
    if (auto* info = static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo)) {
        info->pTarget = this;
        info->handler = e->handler;
        return TRUE;
    }
    LRESULT r = 0;
    // The id travels in the low word, where range handlers read it back. The LRESULT is dropped
    // and the handler's own BOOL is the answer.
    return e->handler(this, MAKEWPARAM(nID, nCode), (LPARAM)pExtra, &r);
}

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
    if (m_pOther) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, (WPARAM)check, 0);
}

void CCmdUI::SetText(LPCTSTR text)
{
    m_strText = text;
    if (m_pOther) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // Whether a command handler exists, without running it.
        AFX_CMDHANDLERINFO info;
        // With id 100 in an ON_COMMAND entry but no update handler, the query succeeds and the
        // item is enabled; with neither, it is disabled.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info) ? TRUE : FALSE);
    }
    return handled;
}

HINSTANCE AfxGetResourceHandle() { return win::ResourceModule(); }
void AfxSetResourceHandle(HINSTANCE module) { win::SetResourceModule(module); }
HINSTANCE AfxGetInstanceHandle() { return nullptr; }

namespace {
CWnd*& mainWnd()
{
    static CWnd* w = nullptr;
    return w;
}
}  // namespace

CWnd* AfxGetMainWnd() { return mainWnd(); }
void AfxSetMainWnd(CWnd* wnd) { mainWnd() = wnd; }

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One class per combination, named after its values as the class library names them.
    static std::map<std::wstring, std::wstring> names;
    wchar_t name[96];
    swprintf(name, 96, L"Afx:%x:%lx:%lx:%lx", classStyle, (unsigned long)(UINT_PTR)cursor,
             (unsigned long)(UINT_PTR)background, (unsigned long)(UINT_PTR)icon);
    // operator[] adds an empty string for a new name, and that emptiness is what marks the class
    // as not yet registered.
    auto& stored = names[name];
    if (stored.empty()) {
        stored = name;
        WNDCLASSEXW wc;
        wc.style = classStyle;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = stored.c_str();
        RegisterClassExW(&wc);
    }
    // Map nodes stay put and none is erased here, so the pointer remains valid for later callers.
    return stored.c_str();
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    HWND owner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    return MessageBoxW(owner, text, L"", type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT)
{
    CString text;
    AfxLoadString(idPrompt, text);
    return AfxMessageBox(text, type, 0);
}

BOOL AfxLoadString(UINT id, CString& out)
{
    std::wstring s;
    if (!win::FindString(id, s)) {
        out.Empty();
        return FALSE;
    }
    out = CString(s);
    return TRUE;
}

BOOL CString::LoadString(UINT id) { return AfxLoadString(id, *this); }

CString AfxFormatText(LPCTSTR format, LPCTSTR arg1, LPCTSTR arg2)
{
    CString out = format;
    // A null arg1 erases %1, but a null arg2 leaves %2 standing: "%1 of %2" with "3" and null
    // gives "3 of %2".
    out.Replace(L"%1", arg1 ? arg1 : L"");
    if (arg2) out.Replace(L"%2", arg2);
    return out;
}

void AfxFormatString1(CString& out, UINT idFormat, LPCTSTR arg1)
{
    // The text is built apart from out, which is written last, so arg1 may point into out's old
    // text.
    CString f;
    AfxLoadString(idFormat, f);
    out = AfxFormatText(f, arg1);
}

void AfxFormatString2(CString& out, UINT idFormat, LPCTSTR arg1, LPCTSTR arg2)
{
    CString f;
    AfxLoadString(idFormat, f);
    out = AfxFormatText(f, arg1, arg2);
}
