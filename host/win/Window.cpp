// Window classes and windows: creation, destruction, family, text, window data, geometry and state.
#include <algorithm>
#include <cwctype>

#include "win/hostonly/HeadlessWin.h"
#include "win/internal/WindowTable.h"

namespace hostwin {
namespace {

// Answers the Win32 window calls from two process-wide maps, one of classes and one of window
// records keyed by handle. Creation finds a class, stores a record, links it to its parent and
// then sends the creation messages; destruction sends its messages in two passes over the tree
// before the records go. A message can run a handler that destroys windows, so record pointers are
// looked up again by handle afterwards. Positions are kept relative to the parent's client area
// for children and to the screen for top-level windows, and insets separate window from client
// area.
struct Tables {
    // Shared pointers, because a window record holds its own reference to its class.
    std::map<std::wstring, std::shared_ptr<WindowClass>> classes;  // by lower-case name
    // Ordered by handle. Handles only grow, so walking the map gives creation order, which
    // WindowFromPoint relies on.
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;
    // Advances by 0x10 per window, so the first handles are 0x10010 and 0x10020. A destroyed
    // window's handle is not given out again.
    UINT_PTR nextHandle = 0x10010;
    ATOM nextAtom = 0xC000;
    bool builtInsRegistered = false;
};

// The static is built on first use, so the maps exist even when the first call comes during
// start-up of another static object.
Tables& tables()
{
    static Tables t;
    return t;
}

// May be empty; CreateWindowExW tests it before calling.
win::WindowHook& createHook()
{
    static win::WindowHook h;
    return h;
}

win::WindowHook& destroyHook()
{
    static win::WindowHook h;
    return h;
}

std::wstring lowerName(LPCWSTR name)
{
    std::wstring s = name ? name : L"";
    for (auto& c : s) c = (wchar_t)std::towlower(c);
    return s;
}

// Turns an integer passed in place of a string pointer into text, so 32770 becomes "#32770". Null
// also counts as an integer and becomes "#0", so it is not read as a string.
std::wstring className(LPCWSTR name)
{
    if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring((ULONG_PTR)name);
    return name;
}

}  // namespace

// The pointer is good only until the window's record is erased. After anything that sends a
// message, look the handle up again instead of keeping the pointer.
Window* FindWindowRecord(HWND hwnd)
{
    auto& w = tables().windows;
    auto it = w.find((UINT_PTR)hwnd);
    return it == w.end() ? nullptr : it->second.get();
}

// Returns a copy of the handles, so a caller may create or destroy windows while walking it, but
// must then check that each handle still exists.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    for (auto& [h, w] : tables().windows) out.push_back(w->hwnd);
    return out;
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR name)
{
    auto& t = tables();
    if (!t.builtInsRegistered) {
        // Set before the registration, because RegisterClassExW calls FindClass itself and would
        // otherwise start the built-in registration again without end.
        t.builtInsRegistered = true;
        RegisterBuiltInClasses();
    }
    auto it = t.classes.find(lowerName(className(name).c_str()));
    return it == t.classes.end() ? nullptr : it->second;
}

// Stored insets count only when a window procedure chose its own. Otherwise they are worked out
// from the styles on each call, so a style change shows at once.
RECT NonClientInsets(const Window& w) { return w.customInsets ? w.insets : StyleInsets(w); }

// Asks the window procedure for its client area through WM_NCCALCSIZE and stores the margins that
// result. SetWindowPos and CreateWindowExW call it before they send messages that depend on the
// client size.
void RecalcNonClient(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    NCCALCSIZE_PARAMS params;
    // The procedure receives the whole window rectangle and shrinks the first entry to the client
    // area; only that entry is read back.
    params.rgrc[0] = params.rgrc[1] = params.rgrc[2] = w->rect;
    SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, (LPARAM)&params);
    // The handler may have destroyed the window, which leaves the old pointer dangling.
    if (!(w = FindWindowRecord(hwnd))) return;
    const RECT& c = params.rgrc[0];
    // All four margins are measured inwards. A window of (10,10,210,110) with a client area of
    // (13,33,207,107) gives 3, 23, 3 and 3.
    RECT in{c.left - w->rect.left, c.top - w->rect.top, w->rect.right - c.right, w->rect.bottom - c.bottom};
    const RECT style = StyleInsets(*w);
    // Insets equal to the style's own are not treated as custom, so such a window keeps following
    // its style bits.
    w->customInsets =
        in.left != style.left || in.top != style.top || in.right != style.right || in.bottom != style.bottom;
    w->insets = in;
}

void PaintNonClient(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (w && w->customInsets && IsWindowVisible(hwnd)) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

// Works out the margins from the styles alone. One frame width, taken from the first matching
// frame style, applies to all four sides; edge styles add to it, then the caption widens the top
// and scroll bars the right and bottom.
RECT StyleInsets(const Window& w)
{
    RECT r;
    int frame = 0;
    if ((w.style & WS_THICKFRAME) != 0)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) != 0 || (w.exStyle & WS_EX_DLGMODALFRAME) != 0)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if ((w.style & WS_BORDER) != 0)
        frame = GetSystemMetrics(SM_CXBORDER);
    if ((w.exStyle & WS_EX_CLIENTEDGE) != 0) frame += GetSystemMetrics(SM_CXEDGE);
    if ((w.exStyle & WS_EX_STATICEDGE) != 0) frame += GetSystemMetrics(SM_CXBORDER);
    r.left = r.top = r.right = r.bottom = frame;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. A plain nonzero
    // test would give a caption to a window that has only a border.
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if ((w.style & WS_VSCROLL) != 0) r.right += GetSystemMetrics(SM_CXVSCROLL);
    if ((w.style & WS_HSCROLL) != 0) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

// Adds up positions and insets along the chain of parents. A child at (10,20) without insets,
// inside a top-level window at (100,100) with insets of 3 left and 23 top, has its client origin
// at (113,143).
POINT ClientOriginOnScreen(const Window& w)
{
    RECT in = NonClientInsets(w);
    POINT p{w.rect.left + in.left, w.rect.top + in.top};
    // A window without WS_CHILD already has screen coordinates, so the climb stops there even if a
    // parent is set.
    if ((w.style & WS_CHILD) != 0 && w.parent) {
        if (Window* parent = FindWindowRecord(w.parent)) {
            POINT o = ClientOriginOnScreen(*parent);
            p.x += o.x;
            p.y += o.y;
        }
    }
    return p;
}

namespace {

// WM_SIZE carries the client size and WM_MOVE the client origin in the window's own coordinate
// space, not the outer rectangle.
void sendSizeAndMove(Window& w)
{
    // Copied out first, because the reference is dead once a handler destroys the window, and the
    // handle is still needed for the check.
    HWND h = w.hwnd;
    RECT rc;
    GetClientRect(h, &rc);
    SendMessageW(h, WM_SIZE,
                 w.minimized   ? SIZE_MINIMIZED
                 : w.maximized ? SIZE_MAXIMIZED
                               : SIZE_RESTORED,
                 MAKELPARAM(rc.right, rc.bottom));
    if (!IsWindow(h)) return;
    RECT in = NonClientInsets(w);
    SendMessageW(h, WM_MOVE, 0, MAKELPARAM(w.rect.left + in.left, w.rect.top + in.top));
}

void destroyTree(HWND hwnd);

// First pass of destruction: WM_DESTROY goes to the parent before its children, while the records
// in the tree are still there to be queried.
void sendDestroy(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    w = FindWindowRecord(hwnd);
    if (!w) return;
    // A copy, since handlers may change the child list during the walk.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) sendDestroy(c);
}

// Second pass: children are freed before their parent, so a window gets WM_NCDESTROY after its
// children have had theirs. The record leaves the table at the end.
void sendNcDestroyAndFree(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    // The copy is essential here: each freed child removes itself from this very list.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) sendNcDestroyAndFree(c);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // Runs while the record still exists, so the hook can still query the window by its handle.
    if (destroyHook()) destroyHook()(hwnd);
    w = FindWindowRecord(hwnd);
    if (!w) return;
    ForgetWindowInQueue(hwnd);
    ForgetWindowInInput(hwnd);
    if (w->parent) {
        if (Window* p = FindWindowRecord(w->parent)) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
        }
    }
    // Balances the increment in CreateWindowExW; UnregisterClassW refuses a class while this count
    // is above zero.
    w->cls->windowCount--;
    tables().windows.erase((UINT_PTR)hwnd);
}

// Marks the whole subtree before any destruction message goes out. A handler that calls
// DestroyWindow on one of these windows then returns from destroyTree at once instead of
// destroying it twice.
void markDestroying(Window& w)
{
    w.destroying = true;
    for (HWND c : w.children)
        if (Window* cw = FindWindowRecord(c)) markDestroying(*cw);
}

void destroyTree(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->destroying) return;
    // Owned pop-ups go first, as the window manager destroys them before their owner.
    for (HWND other : AllWindows()) {
        // The handle list is a snapshot, and destroying one owned window may have removed others
        // in it, so each is looked up before use.
        Window* o = FindWindowRecord(other);
        if (o && o->owner == hwnd && !o->destroying) destroyTree(other);
    }
    // Destroying the owned windows ran handlers, which may have removed this window too.
    w = FindWindowRecord(hwnd);
    if (!w) return;
    markDestroying(*w);
    HWND focus = GetFocus();
    // Focus leaves the tree before it goes: a child hands it to its parent, and a top-level window
    // clears it.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus((w->style & WS_CHILD) ? w->parent : nullptr);
    HWND capture = GetCapture();
    if (capture && (capture == hwnd || IsChild(hwnd, capture))) ReleaseCapture();
    // The parent hears about it before the child gets WM_DESTROY, with the message in the low word
    // and the child's id in the high word.
    if (w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, (WORD)w->id), (LPARAM)hwnd);
    // The two passes must stay in this order: all WM_DESTROY messages go out first, and only then
    // does the freeing begin.
    sendDestroy(hwnd);
    sendNcDestroyAndFree(hwnd);
}

}  // namespace
}  // namespace hostwin

using namespace hostwin;

// Returns 0 for a null structure, a missing name or procedure, or a name already taken. Names are
// compared in lower case and without regard to the instance, so "Edit" and "EDIT" collide.
ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    FindClass(L"");  // built-ins first, so that a module cannot take their names
    auto& t = tables();
    std::wstring key = lowerName(className(wc->lpszClassName).c_str());
    if (t.classes.count(key)) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = className(wc->lpszClassName);
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // Negative sizes count as zero, which keeps the range checks on the extra bytes meaningful.
    c->clsExtra = std::max(0, wc->cbClsExtra);
    c->wndExtra = std::max(0, wc->cbWndExtra);
    c->extra.assign(c->clsExtra, 0);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->iconSmall = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
    t.classes[key] = c;
    return t.nextAtom++;
}

// Null is caught here because the fields are copied first; the other checks are left to
// RegisterClassExW.
ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc) return 0;
    WNDCLASSEXW ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExW(&ex);
}

// Fails while a window of the class exists. The instance is ignored, as classes are looked up by
// name alone.
BOOL UnregisterClassW(LPCWSTR name, HINSTANCE)
{
    auto c = FindClass(name);
    if (!c || c->windowCount > 0) return FALSE;
    tables().classes.erase(lowerName(className(name).c_str()));
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR name, WNDCLASSEXW* wc)
{
    auto c = FindClass(name);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtra;
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hIconSm = c->iconSmall;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    // Points into the class record rather than to a copy, so the caller must not use it once the
    // class is gone.
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

// Named values have negative indexes; zero and above are byte offsets into the class's extra
// bytes. An index outside both gives 0.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    switch (index) {
        case GCLP_HCURSOR: return (ULONG_PTR)c.cursor;
        case GCLP_HBRBACKGROUND: return (ULONG_PTR)c.background;
        case GCLP_HICON: return (ULONG_PTR)c.icon;
        case GCL_STYLE: return c.style;
        default:
            // The whole value must fit. With 16 extra bytes and an 8-byte LONG_PTR, offset 8 is
            // the last one accepted, since 9 + 8 is 17.
            if (index >= 0 && index + (int)sizeof(LONG_PTR) <= c.clsExtra) {
                LONG_PTR v;
                // Copied as bytes, because the offset need not be aligned for a LONG_PTR.
                std::copy_n(c.extra.data() + index, sizeof v, (BYTE*)&v);
                return v;
            }
            return 0;
    }
}

// Changes the class record itself, so other windows of the class see the new value. The old value
// is read before the write; an index that is not accepted changes nothing and returns 0.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    ULONG_PTR old = GetClassLongPtrW(hwnd, index);
    WindowClass& c = *w->cls;
    switch (index) {
        case GCLP_HCURSOR: c.cursor = (HCURSOR)value; break;
        case GCLP_HBRBACKGROUND: c.background = (HBRUSH)value; break;
        case GCLP_HICON: c.icon = (HICON)value; break;
        case GCL_STYLE: c.style = (UINT)value; break;
        default:
            if (index >= 0 && index + (int)sizeof(LONG_PTR) <= c.clsExtra)
                std::copy_n((const BYTE*)&value, sizeof value, c.extra.data() + index);
            else
                return 0;
    }
    return old;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    // Leaves room for the terminator: a buffer of 5 receives "Butt" from "Button", and 4 is
    // returned.
    int n = std::min<int>(maxCount - 1, (int)w->cls->name.size());
    std::copy_n(w->cls->name.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

// The record is stored and linked to its parent before the first message, so the procedure can use
// the handle from WM_NCCREATE on. Null comes back if the class is unknown, a child has no live
// parent, a handler refuses, or the window is destroyed on the way.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR clsName, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    auto cls = FindClass(clsName);
    if (!cls) return nullptr;
    if ((style & WS_CHILD) && !FindWindowRecord(parent)) return nullptr;
    auto& t = tables();
    auto rec = std::make_unique<Window>();
    HWND hwnd = (HWND)t.nextHandle;
    t.nextHandle += 0x10;
    rec->hwnd = hwnd;
    rec->cls = cls;
    // Copied per window, so replacing the procedure of one window leaves its class and other
    // windows alone.
    rec->proc = cls->proc;
    rec->style = style;
    rec->exStyle = exStyle;
    // The same argument is a control id for a child and a menu for other windows, and the parent
    // likewise becomes either parent or owner.
    if (style & WS_CHILD) {
        rec->parent = parent;
        rec->id = (LONG_PTR)menuOrId;
    } else {
        // Ownership goes to the top of the given window's tree, so passing a button inside a
        // dialog makes the dialog the owner.
        rec->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        rec->menu = menuOrId;
    }
    // A default x also overrides y, and a default width also overrides height, whatever the caller
    // passed for them.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = 400;
        height = 300;
    }
    rec->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    rec->instance = instance;
    rec->extra.assign(cls->wndExtra, 0);
    Window* w = rec.get();
    t.windows[(UINT_PTR)hwnd] = std::move(rec);
    cls->windowCount++;
    if (w->parent) FindWindowRecord(parent)->children.push_back(hwnd);
    // Runs before WM_NCCREATE, with the record in the table but no message sent yet.
    if (createHook()) createHook()(hwnd);

    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = (LONG)style;
    cs.lpszName = windowName;
    cs.lpszClass = clsName;
    cs.dwExStyle = exStyle;
    // A zero answer cancels creation. The handler may also have destroyed the window itself;
    // DestroyWindow then just returns FALSE.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, (LPARAM)&cs) || !IsWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Placed before WM_CREATE, so a handler that asks for the client size there already gets the
    // custom margins.
    RecalcNonClient(hwnd);
    if (!IsWindow(hwnd)) return nullptr;
    if (SendMessageW(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1 || !IsWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    w = FindWindowRecord(hwnd);
    sendSizeAndMove(*w);
    if (!IsWindow(hwnd)) return nullptr;
    w = FindWindowRecord(hwnd);
    if (w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, (WORD)w->id), (LPARAM)hwnd);
    // The style is read again rather than taken from the argument, because a handler may have
    // shown or hidden the window meanwhile.
    if (IsWindow(hwnd) && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) {
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// While a window is already being destroyed, a further call returns TRUE and does nothing, since
// the record still exists but is marked.
BOOL DestroyWindow(HWND hwnd)
{
    if (!FindWindowRecord(hwnd)) return FALSE;
    destroyTree(hwnd);
    return TRUE;
}

// Stays true during WM_DESTROY and WM_NCDESTROY, and turns false once the record is erased.
BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC: return (LONG_PTR)w->proc;
        case GWLP_HINSTANCE: return (LONG_PTR)w->instance;
        case GWLP_HWNDPARENT: return (LONG_PTR)(w->parent ? w->parent : w->owner);
        case GWLP_USERDATA: return w->userData;
        case GWLP_ID: return w->id;
        // Goes through the 32-bit LONG, so a style with the top bit set, such as WS_POPUP, comes
        // back negative where LONG_PTR is 64 bits wide.
        case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
        case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
        default:
            // Same rule as for class bytes: the full LONG_PTR must lie inside the extra bytes
            // reserved by the class.
            if (index >= 0 && index + (int)sizeof(LONG_PTR) <= (int)w->extra.size()) {
                LONG_PTR v;
                std::copy_n(w->extra.data() + index, sizeof v, (BYTE*)&v);
                return v;
            }
            return 0;
    }
}

// Returns the former value, or 0 if the window or index is not accepted. Since the former value
// can itself be 0, the result alone does not show failure.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
        case GWLP_WNDPROC: w->proc = (WNDPROC)value; break;
        case GWLP_HINSTANCE: w->instance = (HINSTANCE)value; break;
        case GWLP_HWNDPARENT: w->owner = (HWND)value; break;
        case GWLP_USERDATA: w->userData = value; break;
        case GWLP_ID: w->id = value; break;
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            STYLESTRUCT ss;
            ss.styleOld = (DWORD)old;
            ss.styleNew = (DWORD)value;
            // The handler may edit styleNew, and the edited value is what gets stored.
            SendMessageW(hwnd, WM_STYLECHANGING, (WPARAM)index, (LPARAM)&ss);
            if (!(w = FindWindowRecord(hwnd))) return old;
            (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
            // Sent after the store, so the handler sees the new style when it asks. Custom insets
            // are not measured again here; that takes SetWindowPos with SWP_FRAMECHANGED.
            SendMessageW(hwnd, WM_STYLECHANGED, (WPARAM)index, (LPARAM)&ss);
            break;
        }
        default:
            if (index >= 0 && index + (int)sizeof(LONG_PTR) <= (int)w->extra.size())
                std::copy_n((const BYTE*)&value, sizeof value, w->extra.data() + index);
            else
                return 0;
    }
    return old;
}

// Names go through className, so integer names work too. Unlike class names they are
// case-sensitive.
BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !name) return FALSE;
    w->props[className(name)] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(className(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
    // Fetched before the erase, as the caller gets back the value that was removed, or null if
    // there was none.
    HANDLE h = GetPropW(hwnd, name);
    if (Window* w = FindWindowRecord(hwnd); w && name) w->props.erase(className(name));
    return h;
}

HWND GetParent(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

// Keeps both sides of the link in step: the window leaves its old parent's list and goes to the
// end of the new one. Neither the style nor the rectangle is converted, and an unknown new parent
// leaves the window with none.
HWND SetParent(HWND child, HWND newParent)
{
    Window* w = FindWindowRecord(child);
    if (!w) return nullptr;
    HWND old = w->parent;
    if (old)
        if (Window* p = FindWindowRecord(old)) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), child), c.end());
        }
    w->parent = FindWindowRecord(newParent) ? newParent : nullptr;
    if (w->parent) FindWindowRecord(newParent)->children.push_back(child);
    return old;
}

// GA_PARENT gives the direct parent; other flags climb while the window has both WS_CHILD and a
// parent.
HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    if (flags == GA_PARENT) return w->parent;
    while (w->parent && (w->style & WS_CHILD)) w = FindWindowRecord(w->parent);
    return w->hwnd;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    // Siblings are the parent's children in stacking order, front of the list on top, or the
    // windows without a parent in creation order.
    std::vector<HWND> siblings;
    if (Window* p = FindWindowRecord(w->parent))
        siblings = p->children;
    else
        for (HWND h : AllWindows())
            if (!FindWindowRecord(h)->parent) siblings.push_back(h);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (cmd) {
        case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
        case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
        // Both tests are needed: the first covers a window not in the list, the second the last
        // sibling, which has no next.
        case GW_HWNDNEXT: return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV: return (it == siblings.begin() || it == siblings.end()) ? nullptr : *(it - 1);
        default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) { return hwnd ? GetWindow(hwnd, GW_CHILD) : nullptr; }

HWND GetDesktopWindow() { return nullptr; }

// True at any depth below the parent, but not for the window itself, which is why callers also
// compare the two handles. The climb ends at the first window without WS_CHILD.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    while (w && (w->style & WS_CHILD) && w->parent) {
        if (w->parent == parent) return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

// Looks at direct children only; with duplicate ids the one nearest the front of the list wins.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = FindWindowRecord(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children)
        if (Window* cw = FindWindowRecord(c); cw && (int)cw->id == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w && (w->style & WS_CHILD) ? (int)w->id : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageW(c, msg, wParam, lParam) : 0;
}

// Takes client coordinates and looks at direct children only, hidden ones included. A point
// outside the client area gives null, and one that hits no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    Window* w = FindWindowRecord(parent);
    if (!w) return nullptr;
    RECT rc;
    GetClientRect(parent, &rc);
    if (!PtInRect(&rc, pt)) return nullptr;
    for (HWND c : w->children)
        if (Window* cw = FindWindowRecord(c); cw && PtInRect(&cw->rect, pt)) return c;
    return parent;
}

HWND WindowFromPoint(POINT screen)
{
    // The topmost visible window under the point: the last created top-level window wins, then its children.
    std::vector<HWND> all = AllWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (w->parent || !(w->style & WS_VISIBLE) || !PtInRect(&w->rect, screen)) continue;
        HWND found = *it;
        // Goes one level deeper per round: the screen point is converted to the client area of the
        // window found so far, and the first visible child containing it is next. With no such
        // child, the current window is the answer.
        for (;;) {
            POINT p = screen;
            ScreenToClient(found, &p);
            Window* fw = FindWindowRecord(found);
            HWND next = nullptr;
            for (HWND c : fw->children) {
                Window* cw = FindWindowRecord(c);
                if ((cw->style & WS_VISIBLE) && PtInRect(&cw->rect, p)) {
                    next = c;
                    break;
                }
            }
            if (!next) return found;
            found = next;
        }
    }
    return nullptr;
}

// Visits a child, then its descendants, then the next child. The copied list and the IsWindow test
// let the callback destroy windows during the walk.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* w = FindWindowRecord(parent);
    if (!w || !proc) return FALSE;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        if (!IsWindow(c)) continue;
        if (!proc(c, lParam)) return FALSE;
        // FALSE also comes back when the callback has destroyed this child, so it ends the walk
        // only if the child still exists and has children.
        if (!EnumChildWindows(c, proc, lParam) && IsWindow(c) && FindWindowRecord(c)->children.size()) return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) return FALSE;
    for (HWND h : win::TopLevelWindows())
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

// The text goes through WM_SETTEXT, so the window procedure decides what to do with it. Null is
// sent as an empty string.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd)) return FALSE;
    return (BOOL)SendMessageW(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : L""));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    if (!IsWindow(hwnd) || !buffer || maxCount <= 0) return 0;
    return (int)SendMessageW(hwnd, WM_GETTEXT, (WPARAM)maxCount, (LPARAM)buffer);
}

int GetWindowTextLengthW(HWND hwnd) { return IsWindow(hwnd) ? (int)SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0) : 0; }

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control yields an empty string rather than an untouched buffer; GetDlgItemInt
        // needs this, as its buffer starts uninitialised.
        if (buffer && maxCount > 0) buffer[0] = 0;
        return 0;
    }
    return (UINT)GetWindowTextW(c, buffer, maxCount);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The bits 0xFFFFFFFF become "-1" when signed and "4294967295" when unsigned.
    std::wstring s = isSigned ? std::to_wstring((int)value) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, s.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    wchar_t buf[64];
    GetDlgItemTextW(dialog, id, buf, 64);
    wchar_t* end = nullptr;
    long long v = std::wcstoll(buf, &end, 10);
    // At least one digit must have been read, and an unsigned request refuses a negative number.
    // Trailing spaces are then skipped, so "42  " gives 42 while "42x" fails.
    bool ok = end != buf && (isSigned || v >= 0);
    while (ok && *end == L' ') ++end;
    ok = ok && *end == 0;
    // Needed to tell a real 0 from a failed conversion, which also returns 0.
    if (translated) *translated = ok;
    return ok ? (UINT)v : 0;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Builds the wanted position, lets the window change it, stores it, then reports only if something
// really changed. MoveWindow and the visibility part of ShowWindow both end up here.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    // Parts the caller does not want changed are filled with current values, so the handler sees a
    // full position and the later comparison finds no difference.
    wp.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
    wp.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
    wp.cx = (flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(0, cx);
    wp.cy = (flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(0, cy);
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
    // Compared after the message, using the handler's edits, so a call that changes nothing sends
    // no WM_WINDOWPOSCHANGED.
    bool moved = wp.x != w->rect.left || wp.y != w->rect.top;
    bool sized = wp.cx != w->rect.right - w->rect.left || wp.cy != w->rect.bottom - w->rect.top;
    w->rect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    if (!(flags & SWP_NOZORDER) && w->parent) {
        Window* p = FindWindowRecord(w->parent);
        auto& c = p->children;
        // HWND_TOP is null, so a null insertAfter without SWP_NOZORDER moves the child to the
        // front of the list. A handle of another window leaves the order alone.
        if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) {
            c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
            if (insertAfter == HWND_TOP)
                c.insert(c.begin(), hwnd);
            else
                c.push_back(hwnd);
        }
    }
    bool showChange = false;
    // Only the style bit changes here; WM_SHOWWINDOW is sent by ShowWindow before it calls this.
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        showChange = true;
    }
    if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        showChange = true;
    }
    // The changing handler may add SWP_FRAMECHANGED.
    flags = (flags & ~SWP_FRAMECHANGED) | (wp.flags & SWP_FRAMECHANGED);
    if (sized || (flags & SWP_FRAMECHANGED)) {
        // Done before WM_WINDOWPOSCHANGED, so its handler already finds the new client size.
        RecalcNonClient(hwnd);
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
    }
    if (moved || sized || showChange || (flags & SWP_FRAMECHANGED)) {
        if (!moved) wp.flags |= SWP_NOMOVE;
        // A frame change does not add SWP_NOSIZE, because the client area can differ even when the
        // outer size is the same.
        if (!sized && !(flags & SWP_FRAMECHANGED)) wp.flags |= SWP_NOSIZE;
        SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
        if (!(flags & SWP_NOREDRAW) && IsWindow(hwnd)) {
            InvalidateRect(hwnd, nullptr, TRUE);
            // The parent is repainted as well when a child moves, resizes, appears or disappears,
            // since that can uncover part of the parent.
            if (HWND parent = GetParent(hwnd);
                parent && (showChange || moved || sized) && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
                InvalidateRect(parent, nullptr, TRUE);
        }
    }
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    if ((w->style & WS_CHILD) && w->parent) {
        Window* p = FindWindowRecord(w->parent);
        POINT o = ClientOriginOnScreen(*p);
        OffsetRect(rect, o.x, o.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !rect) return FALSE;
    RECT in = NonClientInsets(*w);
    rect->left = rect->top = 0;
    // Never below zero, even if the margins exceed the window. A 200 by 100 window with insets 3,
    // 23, 3 and 3 has a client area of 194 by 74.
    rect->right = std::max<LONG>(0, w->rect.right - w->rect.left - in.left - in.right);
    rect->bottom = std::max<LONG>(0, w->rect.bottom - w->rect.top - in.top - in.bottom);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOriginOnScreen(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOriginOnScreen(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null window stands for the screen, with origin (0,0). Client origins of (103,123) and (50,60)
// shift each point by 53 and 63, which are also returned in the low and high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from) ClientToScreen(from, &a);
    if (to) ClientToScreen(to, &b);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG((WORD)dx, (WORD)dy);
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect) return FALSE;
    // A temporary record outside the table, holding only the styles, so the same inset rules apply
    // as for real windows. With insets 3, 23, 3 and 3, a client area of (0,0,194,74) grows to
    // (-3,-23,197,77).
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    RECT in = NonClientInsets(probe);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded. Minimising and
// maximising set flags only and leave the rectangle as it is.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = cmdShow != SW_HIDE;
    bool sizeChange = false;
    if (cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_SHOWMINNOACTIVE) {
        sizeChange = !w->minimized;
        w->minimized = true;
        w->maximized = false;
    } else if (cmdShow == SW_MAXIMIZE) {
        sizeChange = !w->maximized;
        w->maximized = true;
        w->minimized = false;
    } else if (cmdShow == SW_RESTORE || cmdShow == SW_SHOWNORMAL) {
        sizeChange = w->minimized || w->maximized;
        w->minimized = w->maximized = false;
    }
    if (show != wasVisible) {
        // Sent while the visible bit still has its old value; SetWindowPos changes the bit
        // afterwards.
        SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
        if (!(w = FindWindowRecord(hwnd))) return wasVisible;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        if (!show) {
            HWND focus = GetFocus();
            // A hidden window must not keep the focus, nor may its descendants: a child passes it
            // to its parent, a top-level window clears it.
            if (focus && (focus == hwnd || IsChild(hwnd, focus)))
                SetFocus((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr);
        }
    } else if (sizeChange) {
        sendSizeAndMove(*w);
    }
    return wasVisible;
}

// A child counts as visible only if its ancestors up to the first non-child window are visible
// too.
BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD) || !w->parent) return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing is sent when the state already matches. Enabling an enabled window compares false
    // with false and returns FALSE.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) {
        HWND focus = GetFocus();
        // Taken away before WM_ENABLE goes out, also when a descendant holds the focus.
        if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled;
}

// Checks the window's own bit only; a disabled parent does not make its children report disabled.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w && w->maximized;
}

namespace win {

// Replaces the former hook; there is one at a time.
void SetCreateHook(WindowHook hook) { createHook() = std::move(hook); }
void SetDestroyHook(WindowHook hook) { destroyHook() = std::move(hook); }

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND h : AllWindows())
        if (!FindWindowRecord(h)->parent) out.push_back(h);
    return out;
}

void DestroyAllWindows()
{
    // Walks a copy. A window already destroyed along with its owner is no longer in the table, and
    // DestroyWindow skips it.
    for (HWND h : TopLevelWindows()) DestroyWindow(h);
}

// Returns the window's own log by reference, so it must not be held beyond the window's life.
// Unknown handles share one spare log, emptied on each such call so that earlier entries do not
// show up.
std::vector<GdiOp>& PaintLog(HWND hwnd)
{
    static std::vector<GdiOp> none;
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        none.clear();
        return none;
    }
    return w->paintLog;
}

}  // namespace win
