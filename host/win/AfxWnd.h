/*
 * Wraps a window handle in a C++ object that works in two directions. Calls go out through inline
 * methods that hand m_hWnd to Win32 functions and turn a returned HWND into a CWnd through
 * FromHandle. Messages come in through WindowProc and OnWndMsg to the handlers declared near the
 * end, while m_pfnSuper keeps the procedure that default processing falls back on. An object
 * therefore needs a handle, from creation, Attach or subclassing, before its window methods are of
 * use. The free functions at the bottom tie an object to a window that is still being created.
 */
#pragma once
// CWnd: the class library's window object. A CWnd is attached to a window handle; its WindowProc runs the
// message maps and falls back to the window's original procedure (a control's class procedure, the default
// dialog procedure or DefWindowProc).
#include <vector>

#include "win/AfxCore.h"

class CDC;
class CFont;
class CMenu;
class CScrollBar;
class CRgn;
struct CCreateContext;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    // Null until a window is attached. The inline wrappers pass it on without a check, and some
    // Win32 calls give a null handle a meaning of its own: InvalidateRect, for example, then
    // repaints all windows.
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;
    // Copying is ruled out because two objects would then hold the same handle and the same saved
    // procedure, and detaching or destroying one would leave the other stale.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Safe on a null object, as module code calls GetDlgItem(id)->GetSafeHwnd().
    operator HWND() const { return SafeHandle(this); }
    HWND GetSafeHwnd() const { return SafeHandle(this); }
    // Static, so the object arrives as an ordinary argument that can be compared with null.
    static HWND SafeHandle(const CWnd* wnd);
    // The window object of a handle: the attached one, or a temporary one that lives until the window is
    // destroyed.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    // Win32 reads the menu argument of a child window (WS_CHILD) as its control id, hence the name
    // idOrMenu. The overload below takes a CWnd parent and a plain UINT id instead.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // The structure comes by non-const reference, so what an override changes in it is seen by the
    // caller.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow() {}
    // The base version is empty, so it does not delete the object. A heap-allocated window class
    // that should vanish with its window has to do that in its own override.
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void CalcWindowRect(LPRECT rect, UINT adjustType = 0);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether the message was handled, and the message's own result travels
    // through the pointer. The two are kept apart because zero is a valid result of a handled
    // message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification the parent passes back to the control (reflection): answers whether it was handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    // The message being processed passed to the original procedure.
    LRESULT Default();
    static const MSG* GetCurrentMessage();
    // Walks from the window up to (not including) the top window, asking PreTranslateMessage.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // The leading :: is needed here and in the other wrappers: inside the class the
        // unqualified name finds the member first. The call returns after the target has processed
        // the message, so lParam may point to a local variable.
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // Posting returns before the message is processed, so a pointer in wParam or lParam must
        // outlive this call.
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    // Hands out the raw handle without going through FromHandle, so no temporary window object is
    // involved. Writes null if there is no such child.
    void GetDlgItem(int id, HWND* out) const { *out = ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Returns the previous id. Zero can mean either that the old id was 0 or that the call failed.
    int SetDlgCtrlID(int id) { return (int)::SetWindowLongPtrW(m_hWnd, GWLP_ID, id); }
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    void SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
    // maxCount includes the terminating null, while the returned length does not: a buffer of 8
    // receives at most 7 characters, and longer text is cut.
    int GetWindowText(LPTSTR buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const
    {
        return (int)::GetDlgItemTextW(m_hWnd, id, buffer, maxCount);
    }
    int GetDlgItemText(int id, CString& text) const;
    // value is unsigned even for signed display: -1 arrives as 0xFFFFFFFF and is shown as "-1"
    // with isSigned, but as "4294967295" without it.
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    // Returns 0 both for the text "0" and for text that is not a number. Pass translated when the
    // difference matters.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    // Works on the id range first to last, not on WS_GROUP: it checks one button and clears the
    // others in the range, so the ids of a group should be consecutive.
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    int GetCheckedRadioButton(int first, int last) const;
    // A null control becomes a null handle, which makes Win32 start from the edge of the dialog
    // instead of from a given control.
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
    }
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
    }

    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
    void MoveWindow(LPCRECT r, BOOL repaint = TRUE)
    {
        // Win32 wants a size, not the far corner: {10, 20, 110, 70} becomes position 10, 20 with
        // width 100 and height 50.
        MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
    }
    // A null after is the same value as HWND_TOP, so it raises the window to the top of the Z
    // order unless flags contains SWP_NOZORDER.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
    }
    // The result is in screen coordinates, whereas GetClientRect is relative to the client area,
    // with left and top at 0. Convert before mixing the two.
    void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
    void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const;
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const;
    // A null target stands for the desktop, so the points come out in screen coordinates.
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
    {
        ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
    }
    // Treats the rectangle as two points, (left, top) and (right, bottom), hence the count of 2.
    // With the client origin at screen position 100, 50 and a null target, {0, 0, 20, 10} becomes
    // {100, 50, 120, 60}.
    void MapWindowPoints(CWnd* to, LPRECT r) const
    {
        ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, (LPPOINT)r, 2);
    }
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // The result is the former visibility, not success: zero means the window was hidden before.
    BOOL ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    // Returns nonzero if the window was disabled before the call, so the result is not a success
    // flag either.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // A null parent makes the desktop the new parent. The returned window is the previous parent.
    CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
    CWnd* GetOwner() const
    {
        // A child window has no owner, so the lookup falls back to its parent; an owned popup or
        // dialog yields its owner directly.
        return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER) : ::GetParent(m_hWnd));
    }
    // GA_ROOT follows the chain of parents and not of owners, so an owned dialog yields itself,
    // not the window that owns it.
    CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
    class CFrameWnd* GetParentFrame() const;
    // True for indirect descendants too, and false for a null argument or for the window itself.
    BOOL IsChild(const CWnd* w) const { return w && ::IsChild(m_hWnd, w->m_hWnd); }
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    CWnd* GetNextWindow(UINT cmd = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    // Takes client coordinates, unlike WindowFromPoint below, which takes screen coordinates. A
    // point in the client area that no child covers yields this window itself.
    CWnd* ChildWindowFromPoint(POINT p) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, p)); }
    static CWnd* WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }

    // Marks the whole client area for repainting but draws nothing yet: WM_PAINT comes later, or
    // at once through UpdateWindow.
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
    void ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // The default flags include RDW_UPDATENOW, so the window is painted before the call returns,
    // unlike with Invalidate.
    BOOL RedrawWindow(LPCRECT r = nullptr, CRgn* rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Turning drawing back on does not show what changed in the meantime; follow it with
    // Invalidate.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw, 0); }
    CDC* GetDC();
    CDC* GetWindowDC();
    // Give back what GetDC or GetWindowDC returned here, once drawing is finished.
    int ReleaseDC(CDC* dc);
    // Without proc the timer arrives as WM_TIMER. Using an id already running on this window
    // replaces that timer instead of adding one.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    // Returns the icon that was set before. WM_SETICON destroys neither icon, so both remain the
    // caller's to manage.
    HICON SetIcon(HICON icon, BOOL big)
    {
        return (HICON)SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, (LPARAM)icon);
    }
    HICON GetIcon(BOOL big) const { return (HICON)SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0); }
    // After a successful call the system owns the region: the caller must not use or delete rgn
    // again.
    int SetWindowRgn(HRGN rgn, BOOL redraw) { return ::SetWindowRgn(m_hWnd, rgn, redraw); }
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE)
    {
        return ::SetScrollInfo(m_hWnd, bar, info, redraw) != 0 || info;
    }
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    // Moves the scroll box and returns its old position; scrolling the window's contents is a
    // separate step.
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
    }
    void ShowScrollBar(UINT bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, (int)bar, show); }
    void DragAcceptFiles(BOOL = TRUE) {}
    // Lays the control bars with ids in [first, last] along the client edges (or, with reposQuery, only
    // answers in rectParam the client area they leave free) and gives the rest to the child leftOver.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault, LPRECT rectParam = nullptr,
                        LPCRECT rectClient = nullptr, BOOL stretch = TRUE);

    // Message handlers with the default processing.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    // These handlers are not virtual. A derived class declares its own with the same name, reaches
    // it through its message map, and calls the CWnd version explicitly when it also wants the
    // default processing.
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnLButtonUp(UINT flags, CPoint p);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnRButtonDown(UINT flags, CPoint p);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnMButtonDown(UINT flags, CPoint p);
    afx_msg void OnMButtonUp(UINT flags, CPoint p);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnMouseHover(UINT flags, CPoint p);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint p);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnWindowPosChanged(WINDOWPOS* wp);
    afx_msg void OnWindowPosChanging(WINDOWPOS* wp);
    afx_msg LRESULT OnNcHitTest(CPoint p);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    afx_msg void OnStyleChanged(int type, LPSTYLESTRUCT ss);

protected:
    WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before it was attached
    DECLARE_MESSAGE_MAP()

private:
    // Friendship gives these two free functions access to the protected m_pfnSuper.
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend void AfxHookCreation(HWND);
};

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next window created is attached to wnd as soon as its handle exists (before WM_NCCREATE).
void AfxHookWindowCreate(CWnd* wnd);
// Installs the class library into the window model (creation and destruction hooks, the pre-translate walk);
// done once, by the first CWnd that attaches.
void AfxInstallWindowHooks();
