// CWnd: attaching window objects to handles, the message-map dispatch, reflection and the default handlers.
#include "win/AfxWnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "win/AfxGdi.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

// State shared by the functions below, which link window handles to objects and track the messages
// in progress.
struct AfxState {
    // Objects tied to their window by creation or Attach. The map does not own them.
    std::map<HWND, CWnd*> permanent;
    // Wrappers made by FromHandle for windows with no object of their own. The map owns these.
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
    std::vector<MSG> current;  // messages being processed, innermost last
    // The object waiting for the next window to be created; AfxHookCreation claims it.
    CWnd* creating = nullptr;
    bool hooksInstalled = false;
};

AfxState& afx()
{
    static AfxState s;
    return s;
}

// Drops the wrapper for a window. The handle is cleared first so that ~CWnd finds no window to
// deal with.
void forgetTemporary(HWND hwnd)
{
    auto& t = afx().temporary;
    auto it = t.find(hwnd);
    if (it != t.end()) {
        it->second->m_hWnd = nullptr;
        t.erase(it);
    }
}

bool preTranslate(MSG& m)
{
    HWND root = GetAncestor(m.hwnd, GA_ROOT);
    return CWnd::WalkPreTranslateTree(root, &m) != FALSE;
}

}  // namespace

// Runs as the create hook for each new window and binds the waiting object to it. Doing this
// during creation lets the object receive messages before CreateWindowExW returns.
void AfxHookCreation(HWND hwnd)
{
    CWnd* wnd = afx().creating;
    if (!wnd || wnd->m_hWnd) return;
    // Cleared at once, so windows created from this object's own handlers do not bind to it as
    // well.
    afx().creating = nullptr;
    wnd->m_hWnd = hwnd;
    afx().permanent[hwnd] = wnd;
    // The procedure being replaced is kept, because DefWindowProc passes unhandled messages on to
    // it.
    wnd->m_pfnSuper = (WNDPROC)GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
}

// For windows created by code other than CWnd::CreateEx: wnd is bound to the next window created.
void AfxHookWindowCreate(CWnd* wnd)
{
    AfxInstallWindowHooks();
    afx().creating = wnd;
}

// Repeated calls do nothing, so any function that depends on the hooks can call it first.
void AfxInstallWindowHooks()
{
    if (afx().hooksInstalled) return;
    afx().hooksInstalled = true;
    win::SetCreateHook(AfxHookCreation);
    win::SetDestroyHook(forgetTemporary);
    win::SetPreTranslateHook(preTranslate);
}

// Window procedure of the windows bound to objects. It looks up the object, records the message
// and lets WindowProc handle it. A window whose object has been detached falls through to
// DefWindowProcW.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    // Default and ReflectLastMsg read the message from here. A handler can send further messages,
    // so they form a stack.
    afx().current.push_back(m);
    LRESULT r = wnd->WindowProc(message, wParam, lParam);
    afx().current.pop_back();
    if (message == WM_NCDESTROY) {
        // The window is gone: the object lets go of it and may delete itself (PostNcDestroy).
        auto& p = afx().permanent;
        auto it = p.find(hwnd);
        // Looked up again because a handler may have detached or deleted the object meanwhile. wnd
        // is compared as an address here and dereferenced only if it is still registered.
        if (it != p.end() && it->second == wnd) {
            p.erase(it);
            if (wnd->m_pfnSuper) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)wnd->m_pfnSuper);
            wnd->m_hWnd = nullptr;
            wnd->PostNcDestroy();
        }
    }
    return r;
}

const CRuntimeClass* CWnd::GetThisClass()
{
    static const CRuntimeClass rc = {"CWnd", (int)sizeof(CWnd), nullptr, &CCmdTarget::GetThisClass};
    return &rc;
}
const CRuntimeClass* CWnd::GetRuntimeClass() const { return GetThisClass(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Derived parts are already gone at this point, so virtual calls made while the window is
    // destroyed reach the CWnd versions. A class that handles its own destruction messages has to
    // destroy its window earlier.
    if (m_hWnd) {
        HWND h = m_hWnd;
        // Only the registered owner destroys the window; a temporary wrapper leaves it alone.
        if (afx().permanent.count(h) && afx().permanent[h] == this) {
            // Destroying the window while its object goes: the system would keep a window whose object is gone.
            ::DestroyWindow(h);
            // Needed for windows bound with Attach alone: their messages do not pass through
            // AfxWndProc, which would otherwise remove the entry.
            afx().permanent.erase(h);
        }
        m_hWnd = nullptr;
    }
}

HWND CWnd::SafeHandle(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

// A pure lookup that creates no wrapper, so null means that no object is attached.
CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& p = afx().permanent;
    auto it = p.find(hwnd);
    return it == p.end() ? nullptr : it->second;
}

// Returns the attached object or else a temporary wrapper, made on first request and reused. The
// map owns the wrapper and drops it when the window is destroyed or another object attaches, so
// callers must not delete it or keep it for long.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd)) return w;
    AfxInstallWindowHooks();
    auto& t = afx().temporary;
    auto& slot = t[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

// Binds the object to an existing window without touching its window procedure, so messages do not
// reach the object's handlers; SubclassWindow adds that. Fails if the object has a window, the
// handle is dead or the window already has an object.
BOOL CWnd::Attach(HWND hwnd)
{
    if (m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
    AfxInstallWindowHooks();
    // A temporary wrapper must not remain beside the permanent object.
    forgetTemporary(hwnd);
    m_hWnd = hwnd;
    afx().permanent[hwnd] = this;
    return TRUE;
}

// Leaves the window procedure as it is. For a subclassed window use UnsubclassWindow, which puts
// the old procedure back first.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h) afx().permanent.erase(h);
    m_hWnd = nullptr;
    return h;
}

// Attaches before switching procedures, so AfxWndProc finds the object from its first message on.
// PreSubclassWindow runs in between, with m_hWnd already valid.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    m_pfnSuper = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND h = parent ? ::GetDlgItem(parent->m_hWnd, (int)id) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Has to come before Detach, which clears m_hWnd.
    if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// Supplies a default class when none was named. An override may change any field of cs, and
// returning FALSE makes CreateEx give up.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// Lets PreCreateWindow adjust the parameters, marks this object as waiting and creates the window;
// the binding itself happens in AfxHookCreation during the call.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd) return FALSE;
    AfxInstallWindowHooks();
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = (LONG)style;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) return FALSE;
    // Set only after PreCreateWindow, so a window made inside an override does not claim this
    // object.
    afx().creating = this;
    HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                               cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
    // Still set if creation failed before the hook ran. Left in place, it would bind this object
    // to the next unrelated window.
    if (afx().creating == this) afx().creating = nullptr;
    return h != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& r, CWnd* parent,
                    UINT id, LPVOID param)
{
    // Turns edges into position and size: (10, 20, 110, 70) becomes x 10, y 20, width 100, height
    // 50. For a child window the menu argument carries the control id.
    return CreateEx(exStyle, className, windowName, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& r, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    // WS_CHILD is always added, and context travels as the creation parameter.
    return CreateEx(0, className, windowName, style | WS_CHILD, r, parent, id, context);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Grows a client rectangle to the window rectangle for the present styles, counting no menu bar.
void CWnd::CalcWindowRect(LPRECT rect, UINT) { ::AdjustWindowRectEx(rect, GetStyle(), FALSE, GetExStyle()); }

// Offers a message to the target window's object and then to its parents, up to and including
// stop. Windows without a permanent object are passed over, and the first TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(msg)) return TRUE;
        if (h == stop) break;
    }
    return FALSE;
}

// The message map gets the first chance; what it leaves goes to the window's previous procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, so arguments a handler has changed are not seen. Outside of
// message processing it returns 0.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
}

// The pointer leads into the message stack and holds only until another message is pushed or
// popped.
const MSG* CWnd::GetCurrentMessage() { return afx().current.empty() ? nullptr : &afx().current.back(); }

// Sends a message to its handler and returns TRUE if it was dealt with. Commands and notifications
// have routes of their own; other messages are looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    // The separate colour messages share one WM_CTLCOLOR entry. The control type goes in through
    // *result as the distance from the first message: 0 for WM_CTLCOLORMSGBOX, 6 for
    // WM_CTLCOLORSTATIC.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        if (const AFX_MSGMAP_ENTRY* e = FindEntry(WM_CTLCOLOR, 0, 0)) {
            *result = (LRESULT)(message - WM_CTLCOLORMSGBOX);
            return e->handler(this, wParam, lParam, result);
        }
        return FALSE;
    }
    // The window's own entry comes first; owner-draw messages are reflected to the control only
    // without one.
    if (const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0, 0)) return e->handler(this, wParam, lParam, result);
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        // WM_DRAWITEM carries the control's handle, whereas WM_MEASUREITEM gives just its id, so
        // the child has to be looked up.
        HWND child = message == WM_DRAWITEM ? ((LPDRAWITEMSTRUCT)lParam)->hwndItem : ::GetDlgItem(m_hWnd, (int)wParam);
        LRESULT r = 0;
        if (child && ReflectLastMsg(child, &r)) {
            *result = TRUE;
            return TRUE;
        }
    }
    if (message == WM_NCDESTROY) {
        OnNcDestroy();
        return TRUE;
    }
    return FALSE;
}

// A control's notification is offered to the control's own object first and stops there if
// handled. What remains is routed by id and code through OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = (HWND)lParam;
    if (control) {
        LRESULT r = 0;
        if (ReflectLastMsg(control, &r)) return TRUE;
    } else {
        // Without a control this is a menu or accelerator command. Accelerators set the high word
        // to 1, so the code is replaced to make both arrive alike.
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = (NMHDR*)lParam;
    if (!hdr) return FALSE;
    // The sending control comes before the parent's map, as with commands.
    if (hdr->hwndFrom && ReflectLastMsg(hdr->hwndFrom, result)) return TRUE;
    if (const AFX_MSGMAP_ENTRY* e = FindEntry(WM_NOTIFY, hdr->code, (UINT)hdr->idFrom))
        return e->handler(this, (WPARAM)hdr->idFrom, lParam, result);
    (void)wParam;
    return FALSE;
}

// Offers the message being processed to the child's object. It takes the message from the stack,
// so it works only during dispatch, and only for children with a permanent object.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* c = FromHandlePermanent(child);
    const MSG* m = GetCurrentMessage();
    if (!c || !m) return FALSE;
    LRESULT local = 0;
    return c->OnChildNotify(m->message, m->wParam, m->lParam, result ? result : &local);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks up reflected messages under numbers shifted by WM_REFLECT_BASE, which keeps them apart
// from messages the control receives directly. Other kinds return FALSE; a control that draws
// itself overrides OnChildNotify.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (const AFX_MSGMAP_ENTRY* e = FindEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0))
            return e->handler(this, wParam, lParam, result);
    } else if (message == WM_NOTIFY) {
        auto* hdr = (NMHDR*)lParam;
        if (const AFX_MSGMAP_ENTRY* e = FindEntry(WM_REFLECT_BASE + WM_NOTIFY, hdr->code, 0))
            return e->handler(this, wParam, lParam, result);
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ::SendMessageW(c, message, wParam, lParam);
        // The handler may have destroyed the child, so it is checked before descending.
        if (deep && ::IsWindow(c)) FromHandle(c)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// Searches depth first: a child is compared before its own children, and those before the next
// sibling. With onlyPermanent set, a matching window without an object is skipped, but its
// children are still searched.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id) {
            CWnd* w = onlyPermanent ? FromHandlePermanent(c) : FromHandle(c);
            if (w) return w;
        }
        if (CWnd* w = FromHandle(c)->GetDescendantWindow(id, onlyPermanent)) return w;
    }
    return nullptr;
}

void CWnd::GetWindowText(CString& text) const
{
    int n = GetWindowTextLength();
    // One extra character for the terminating null, which the resize then cuts off.
    std::wstring s(n + 1, L'\0');
    ::GetWindowTextW(m_hWnd, s.data(), n + 1);
    s.resize(n);
    text = CString(s);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control gives an empty text and 0.
    text.Empty();
    if (CWnd* c = GetDlgItem(id)) c->GetWindowText(text);
    return text.GetLength();
}

// Checks the ids from first to last inclusive; 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int first, int last) const
{
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
}

// Treats the rectangle as two points: left and top lie directly before right and bottom in memory.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::ScreenToClient(LPRECT r) const
{
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    CRect me;
    GetWindowRect(&me);
    CPoint at;
    if (GetStyle() & WS_CHILD) {
        CRect pc;
        ::GetClientRect(::GetParent(m_hWnd), &pc);
        // A child's position is relative to its parent's client area, so no origin is added.
        at = CPoint((pc.Width() - me.Width()) / 2, (pc.Height() - me.Height()) / 2);
    } else {
        // Centres over the alternate window or else the owner; with neither, over the work area.
        HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        CRect area;
        if (over)
            ::GetWindowRect(over, &area);
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        // Screen coordinates need the area's origin: an area from 100 to 900 and a window 200 wide
        // give 100 + (800 - 200) / 2 = 400.
        at = CPoint(area.left + (area.Width() - me.Width()) / 2, area.top + (area.Height() - me.Height()) / 2);
    }
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags)
{
    return ::RedrawWindow(m_hWnd, r, rgn ? (HRGN)rgn->m_hObject : nullptr, flags);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc) return 0;
    HDC h = dc->m_hDC;
    int r = ::ReleaseDC(m_hWnd, h);
    // Clears the handle so the wrapper no longer refers to the released context.
    dc->m_hDC = nullptr;
    return r;
}

// Removes bits, then adds bits, so a bit in both ends up set: 0x5 without 0x1 plus 0x8 gives 0xC.
// FALSE means that nothing changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD old = GetStyle(), now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)(LONG)now);
    // Lets flags such as SWP_FRAMECHANGED take effect without moving, sizing or activating the
    // window.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    DWORD old = GetExStyle(), now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (LONG_PTR)(LONG)now);
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// The window uses the font without copying it, so font must live as long as the window shows it.
// Null selects the system font.
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, (WPARAM)(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)SendMessage(WM_GETFONT, 0, 0)); }

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    // Only the mask is set here; the other fields go in as the caller left them.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

// The default handlers from here on ignore their arguments and let Default pass on the message
// being processed. An override calls its base version to get the window's normal behaviour, before
// or after its own work.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
// Gives the control's object the chance to draw itself before the default processing.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    if (!dis || !ReflectLastMsg(dis->hwndItem)) Default();
}
// Does not reflect; OnWndMsg does that for a class without its own WM_MEASUREITEM entry.
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
