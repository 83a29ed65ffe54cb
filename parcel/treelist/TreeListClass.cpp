// Class registration, the module-wide fonts and pen, the control's life cycle and its window procedure.
#include <algorithm>
#include <new>
#include <vector>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Runs a tree list window from class registration to destruction. The window procedure finds a
// control's state in the window's extra bytes and counts nested calls. Dispatch answers reads of
// single values directly and sends what touches items, columns or layout through LockedMessage,
// which holds the state's lock and leaves codes it does not know to ColumnMessage. Notifications
// give up the lock while the parent handles them, so the state may change, or the window be
// destroyed, before they return. The controls of a module share its fonts, pen and window list
// through one counted global object.
LRESULT CALLBACK TreeListWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The module-wide objects: fonts made on first need, the line pen, the count of live controls (-1 = none) and
// the windows that run this module's procedure.
struct ModuleObjects {
    HFONT font = nullptr, boldFont = nullptr;
    HPEN pen = nullptr;
    int refCount = -1;
    bool registered = false;  // this module registered the class with its own procedure
    // Tracked from WM_CREATE to WM_DESTROY: a control the class library subclassed no longer shows this
    // module's procedure in its window, yet runs it underneath.
    std::vector<HWND> windows;
    ModuleObjects()
    {
        // Touch the window model first, so that its tables outlive this object at unload.
        WNDCLASSEXW wc{};
        GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &wc);
        RegisterCellLocator(false);
    }
    ~ModuleObjects();
};
ModuleObjects g_module;

// When the module that registered the class goes away, its windows would go on running its unloaded
// procedure: they are destroyed while the code is still there, and the class is withdrawn so that the next
// module to show a tree list registers its own procedure.
ModuleObjects::~ModuleObjects()
{
    // Without a registration of its own the module has no class to withdraw, and the windows run
    // the procedure of whoever registered it.
    if (!registered) return;
    // Work on a copy: DestroyWindow sends WM_DESTROY, and OnDestroy erases the window from the
    // very list that would be iterated.
    const std::vector<HWND> own = windows;
    // Destroying one window also destroys its children, so a later handle in the copy may already
    // be gone.
    for (HWND h : own)
        if (IsWindow(h)) DestroyWindow(h);
    RegisterCellLocator(false);
    // Comes last, because Windows refuses to unregister a class while a window of it still exists.
    UnregisterClassW(TREELIST_CLASSNAME, nullptr);
}

// Counts one more live control. The count starts at -1, so the first control brings it to 0 and
// makes the pen; later ones find the pen ready. Each call needs one ReleaseRef, which OnDestroy
// makes.
void AddRef()
{
    if (++g_module.refCount == 0) {
        LOGBRUSH lb{BS_SOLID, GetSysColor(COLOR_BTNSHADOW), 0};
        g_module.pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
        // Should the alternating cosmetic pen not be created, a plain dotted black one takes its
        // place.
        if (!g_module.pen) g_module.pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    }
}

// Counts one control less. The last one brings the count from 0 back to -1, and the fonts and the
// pen are deleted.
void ReleaseRef()
{
    if (--g_module.refCount < 0) {
        // Each handle is also cleared, so that SharedFont and AddRef make new objects if another
        // control is created later.
        for (HGDIOBJ* o : {(HGDIOBJ*)&g_module.font, (HGDIOBJ*)&g_module.boldFont, (HGDIOBJ*)&g_module.pen}) {
            if (*o) DeleteObject(*o);
            *o = nullptr;
        }
    }
}

}  // namespace

// Gives the normal or bold font, made on first request from the system's icon title font with only
// the weight replaced. The module keeps ownership: callers must not delete the handle, and it ends
// with the last control. A failed creation is not remembered, so the next call tries again.
HFONT SharedFont(bool bold)
{
    HFONT& f = bold ? g_module.boldFont : g_module.font;
    if (!f) {
        LOGFONTW lf{};
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0);
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        f = CreateFontIndirectW(&lf);
    }
    return f;
}

// Null while no control is alive, since AddRef makes the pen and ReleaseRef deletes it.
HPEN SharedLinePen() { return g_module.pen; }

// The state pointer sits at offset 0 of the window's extra bytes. It is null before OnCreate has
// stored it and after OnDestroy has cleared it, so callers have to test the result.
TreeListState* StateOf(HWND hwnd) { return hwnd ? (TreeListState*)GetWindowLongPtrW(hwnd, 0) : nullptr; }

// Finds the cell of item h in column c and makes it if there is none yet. Column 0 has no cell,
// its data being in the node, so c must be at least 1 and column 1 is found in cells[0]. Neither c
// nor h is checked here, and h must belong to an existing node. Returns null when memory runs out.
TreeListCell* TreeListState::CellOrCreate(uint32_t h, int c)
{
    TreeListCell*& cell = cells[c - 1][h];
    if (!cell) {
        cell = new (std::nothrow) TreeListCell;
        // A new cell starts with the node's 0x11 bits, because EffectiveState takes these from the
        // cell and not from the node for columns above 0.
        if (cell) cell->state = nodes[h]->state & 0x11;
    }
    return cell;
}

// ---- Notifications ----

LRESULT Notify(S& s, UINT code, NMHDR* hdr)
{
    // The sender fields are filled in here for every notification, so callers set only the part
    // that follows the header.
    hdr->hwndFrom = s.hwnd;
    hdr->idFrom = (UINT_PTR)GetDlgCtrlID(s.hwnd);
    hdr->code = code;
    // After WM_DESTROY the parent hears nothing more; callers get 0, as if it had not handled the
    // notification.
    if (s.destroyed) return 0;
    HWND parent = GetParent(s.hwnd);
    // The caller must hold the lock. It is released for the send because the parent may answer
    // with messages to this control that take it themselves. Anything read before the call can be
    // stale afterwards, so handles and nodes have to be looked up again. The state itself survives
    // even if the parent destroys the window, as the procedure's depth count delays its release.
    s.lock.Release();
    LRESULT r = parent ? SendMessageW(parent, WM_NOTIFY, hdr->idFrom, (LPARAM)hdr) : 0;
    s.lock.Acquire();
    return r;
}

LRESULT NotifyPlain(S& s, UINT code)
{
    NMHDR hdr{};
    return Notify(s, code, &hdr);
}

// Combines row and cell state for one column. Column 0 is the node's state as it stands. For other
// columns the 0xE2 bits come from the node and the rest from the cell: node 0x33 with cell 0x01
// gives 0x22 | 0x01 = 0x23, and without a cell 0x22. An unknown item gives 0.
UINT EffectiveState(S& s, uint32_t h, int column)
{
    TreeListNode* n = s.Node(h);
    if (!n) return 0;
    if (column == 0) return n->state;
    TreeListCell* c = s.Cell(h, column);
    return (n->state & 0xE2) | (c ? c->state : 0);
}

// Describes one item of a notification. The text is not copied but marked as a callback, and a
// handle without a node yields state and lParam 0, so "no item" can be passed as the old or new
// side.
void FillNotifyItem(S& s, TVITEMW& item, uint32_t h, int column, UINT mask)
{
    item.mask = mask;
    item.hItem = Item(h);
    item.stateMask = 0xFFFFFFFF;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.cchTextMax = -1;
    item.iImage = -1;
    // cChildren carries the column number here, not a count of children.
    item.cChildren = column;
    TreeListNode* n = s.Node(h);
    item.state = n ? EffectiveState(s, h, column) : 0;
    item.lParam = n ? n->lParam : 0;
}

// Sends a tree notification with an old and a new cell and returns the parent's answer; what that
// answer means is up to the caller.
LRESULT NotifyTree(S& s, UINT code, UINT action, uint32_t oldItem, int oldColumn, UINT oldMask, uint32_t newItem,
                   int newColumn, UINT newMask, POINT pt)
{
    NMTREEVIEWW nm{};
    nm.action = action;
    FillNotifyItem(s, nm.itemOld, oldItem, oldColumn, oldMask);
    FillNotifyItem(s, nm.itemNew, newItem, newColumn, newMask);
    nm.ptDrag = pt;
    return Notify(s, code, &nm.hdr);
}

// ---- Life cycle ----

namespace {

// Builds the state for a new window. What can fail comes first and undoes itself, because after -1
// no state is attached to the window and OnDestroy will not run for it. From AddRef onwards there
// is no failing return, so the shared count stays balanced.
LRESULT OnCreate(HWND hwnd)
{
    TreeListState* s = new (std::nothrow) TreeListState;
    if (!s) return -1;
    try {
        // Slot 0 is taken by a null entry, which keeps handle 0 free to mean "no item"; real
        // handles start at 1.
        s->nodes.assign(1, nullptr);
        s->siblings.assign(1, {});
        s->rows.reserve(1);
    } catch (const std::bad_alloc&) {
        delete s;
        return -1;
    }
    // An initial count of 1 means the lock starts out free.
    s->lock.semaphore = CreateSemaphoreW(nullptr, 1, 0x70000000, nullptr);
    if (!s->lock.semaphore) {
        delete s;
        return -1;
    }
    try {
        g_module.windows.push_back(hwnd);
    } catch (const std::bad_alloc&) {
        CloseHandle(s->lock.semaphore);
        delete s;
        return -1;
    }
    AddRef();
    s->hwnd = hwnd;
    // From here on messages reach Dispatch, including those that the creation of the tool tip or
    // the layout calls below send to this window.
    SetWindowLongPtrW(hwnd, 0, (LONG_PTR)s);
    s->style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    s->enabled = IsWindowEnabled(hwnd) != FALSE;
    // Lines at the root need TVS_LINESATROOT together with buttons or lines; OnStyleChanged
    // repeats this rule.
    s->rootLines = (s->style & (TVS_HASBUTTONS | TVS_HASLINES)) && (s->style & TVS_LINESATROOT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    s->clientWidth = rc.right;
    s->clientHeight = rc.bottom;
    s->rowsAreaHeight = rc.bottom;
    // Without columns the single column 0 spans the client area; DeleteColumn returns to the same
    // edges when the last column goes.
    s->columnX[1] = s->clientWidth;
    LockGuard lock(*s);
    if (!(s->style & TVS_NOTOOLTIPS)) CreateToolTip(*s);
    UpdateFonts(*s);
    UpdateRowHeight(*s);
    UpdatePageRows(*s);
    DefaultColors(*s);
    UpdateVScroll(*s);
    if (s->style & TVS_CHECKBOXES) BuildCheckBoxes(*s);
    return 0;
}

// Takes down what the control owns but not the state itself: callers further up the stack may
// still be using it, so it is only marked as destroyed and the window procedure frees it.
void OnDestroy(HWND hwnd)
{
    TreeListState* s = StateOf(hwnd);
    if (!s) return;
    {
        // The guard has its own block so that the lock is free again before the state can be
        // released along with its semaphore.
        LockGuard lock(*s);
        DeleteAllItems(*s, false);
        // The handles are checked first, since a child window may already have been destroyed by
        // someone else.
        for (HWND* w : {&s->editWnd, &s->headerWnd, &s->toolTipWnd}) {
            if (*w && IsWindow(*w)) DestroyWindow(*w);
            *w = nullptr;
        }
        DestroyOwnStateImages(*s);
        // The cells are separate allocations held by plain pointers, so dropping the tables alone
        // would leak them.
        for (auto& table : s->cells)
            for (TreeListCell*& c : table) {
                delete c;
                c = nullptr;
            }
    }
    // Later messages, such as WM_NCDESTROY, now find no state and go to DefWindowProcW.
    SetWindowLongPtrW(hwnd, 0, 0);
    s->destroyed = true;
    // The window leaves the list before the module's destructor could try to destroy it a second
    // time.
    std::vector<HWND>& own = g_module.windows;
    own.erase(std::remove(own.begin(), own.end(), hwnd), own.end());
    ReleaseRef();
}

// Must run with no call of the procedure still active for this window and no LockGuard alive,
// because the semaphore is closed here.
void FreeState(TreeListState* s)
{
    CloseHandle(s->lock.semaphore);
    delete s;
}

// Repaints only as much as the focus change affects: all rows with a multiple selection, the caret
// row with full-row marking, otherwise the caret cell. The parent is notified even if the flag
// already had this value.
void OnFocus(S& s, bool gained)
{
    if (s.hasFocus != gained) {
        s.hasFocus = gained;
        if (s.selectedCount > 1)
            RepaintRows(s);
        else if (s.exStyle & TLX_FULLROWMARK)
            RepaintRow(s, s.caretItem);
        else
            RepaintCell(s, s.caretItem, s.caretColumn);
    }
    NotifyPlain(s, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

// Adopts the new window style and updates whatever depends on the changed bits. Extended window
// styles are ignored; the control's own extended styles arrive through SetExtendedStyle.
void OnStyleChanged(S& s, WPARAM which, const STYLESTRUCT* ss)
{
    if (which != (WPARAM)GWL_STYLE || !ss) return;
    DWORD old = s.style;
    s.style = ss->styleNew;
    // Exclusive or leaves just the bits that differ, so parts whose style stayed the same are not
    // rebuilt.
    DWORD changed = old ^ s.style;
    if (changed & (TVS_CHECKBOXES | TVS_NONEVENHEIGHT)) {
        if (s.style & TVS_CHECKBOXES) {
            // An existing state image list, perhaps one set by the application, is kept in
            // preference to the built-in check boxes.
            if (!s.stateImages) BuildCheckBoxes(s);
        } else {
            DestroyOwnStateImages(s);
        }
        UpdateRowHeight(s);
        UpdateVScroll(s);
    }
    if (changed & 0x0347) {
        s.rootLines = (s.style & (TVS_HASBUTTONS | TVS_HASLINES)) && (s.style & TVS_LINESATROOT);
        RepaintRows(s);
    }
    if (changed & TVS_NOSCROLL) {
        // The remembered ranges are reset to -1 before both scroll bars are worked out again.
        s.hRange = s.vRange = -1;
        UpdateHScroll(s);
        UpdateVScroll(s);
    }
    if (changed & TVS_NOTOOLTIPS) {
        if (!(s.style & TVS_NOTOOLTIPS)) {
            if (!s.toolTipWnd) CreateToolTip(s);
        } else {
            // The tool tip window is only hidden, and used again if the style is taken away later.
            HideTip(s);
        }
    }
}

// Sets a fixed row height and returns the previous one; -1 goes back to the height worked out by
// UpdateRowHeight.
LRESULT SetItemHeight(S& s, int height)
{
    int previous = s.rowHeight;
    if (height == -1) {
        s.fixedHeight = false;
        UpdateRowHeight(s);
        UpdateVScroll(s);
        return previous;
    }
    // Rounds odd heights down unless TLX_ODDHEIGHT allows them, then clamps to 1..256: 21 becomes
    // 20, 300 becomes 256, and 1 first becomes 0 and then 1 again. A row height of 0 can therefore
    // not be set here.
    if ((height & 1) && !(s.exStyle & TLX_ODDHEIGHT)) --height;
    height = height < 1 ? 1 : height > 256 ? 256 : height;
    if (height != s.rowHeight) {
        s.rowHeight = height;
        s.fixedHeight = true;
        UpdatePageRows(s);
        UpdateVScroll(s);
        RepaintRows(s);
    }
    return previous;
}

// Sets one colour, or gives it up again with -1, and returns the value shown before. An index out
// of range changes nothing and returns 0xFFFFFFFF.
LRESULT SetColor(S& s, int index, COLORREF color)
{
    if (index < 0 || index >= TLC_COUNT) return (LRESULT)0xFFFFFFFF;
    COLORREF previous = s.colors[index];
    if (color == (COLORREF)-1) {
        s.colorSet[index] = false;
    } else {
        s.colors[index] = color;
        s.colorSet[index] = true;
    }
    DefaultColors(s);
    // Compared after DefaultColors, so the rows are repainted only if the colour in use really
    // differs.
    if (s.colors[index] != previous) RepaintRows(s);
    return previous;
}

// Replaces the state or normal image list, takes over its icon size and returns the previous list.
// Other list kinds return 0. Lists set here stay the caller's property.
LRESULT SetImageList(S& s, WPARAM which, HIMAGELIST list)
{
    HIMAGELIST previous;
    int cx = 0, cy = 0;
    if (list) ImageList_GetIconSize(list, &cx, &cy);
    if (which == TVSIL_STATE) {
        previous = s.stateImages;
        // A state list the control made itself is destroyed here, so null is returned rather than
        // a dead handle. If the caller passes that same list back in, it is kept, and ownership
        // goes to the caller.
        if (s.ownStateImages && previous && previous != list) {
            ImageList_Destroy(previous);
            previous = nullptr;
        }
        s.ownStateImages = false;
        s.stateImages = list;
        s.stateImageWidth = list ? cx : 0;
        s.stateImageHeight = list ? cy : 0;
    } else if (which == TVSIL_NORMAL) {
        previous = s.normalImages;
        s.normalImages = list;
        s.imageWidth = list ? cx : 0;
        s.imageHeight = list ? cy : 0;
        if (s.headerWnd) SendMessageW(s.headerWnd, HDM_SETIMAGELIST, 0, (LPARAM)list);
    } else {
        return 0;
    }
    // An automatic row height may depend on the image size and is worked out again; a fixed one
    // only needs new painting.
    if (!s.fixedHeight) {
        UpdateRowHeight(s);
        UpdateVScroll(s);
    } else {
        RepaintRows(s);
    }
    return (LRESULT)previous;
}

// Changes the control's extended styles and returns the new value, not the old one.
LRESULT SetExtendedStyle(S& s, DWORD mask, DWORD bits)
{
    DWORD old = s.exStyle;
    // With a mask only the masked bits change: old 5, mask 4 and bits 0 give 1. A mask of 0
    // replaces the whole value.
    s.exStyle = mask ? (bits & mask) | (old & ~mask) : bits;
    DWORD changed = old ^ s.exStyle;
    if (changed & TLX_NOHSCROLL) {
        s.hRange = -1;
        UpdateHScroll(s);
    }
    if (changed & TLX_GRIDLINES) {
        UpdateRowHeight(s);
        UpdateVScroll(s);
    }
    if (changed & 0xE1000) RepaintRows(s);
    // Once cells can no longer be selected one by one, a caret in another column moves back to
    // column 0 of its row.
    if ((changed & TLX_CELLSELECT) && !(s.exStyle & TLX_CELLSELECT) && s.caretItem && s.caretColumn)
        Select(s, s.caretItem, 0, 0);
    return s.exStyle;
}

// Sets the number of extra bytes per item. It can change only while the list is empty, so that one
// size holds for all items; otherwise 0 is returned.
LRESULT SetItemDataSize(S& s, LPARAM size)
{
    // The unsigned cast makes a negative size huge, so this one test refuses it too.
    if ((ULONG_PTR)size > 0x1000000) return -1;
    if (s.itemCount) return 0;
    s.userDataSize = (uint32_t)size;
    return size;
}

// Messages that change or read the item store, columns, colours or layout; they run under the lock.
LRESULT LockedMessage(S& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LockGuard lock(s);
    switch (msg) {
        case WM_SIZE: OnSize(s, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
        case WM_SETFONT:
            s.font = (HFONT)wParam;
            if (UpdateFonts(s)) {
                UpdateRowHeight(s);
                RepaintRows(s);
            }
            return 0;
        case WM_SYSCOLORCHANGE:
            if (s.headerWnd) SendMessageW(s.headerWnd, WM_SYSCOLORCHANGE, wParam, lParam);
            DefaultColors(s);
            RepaintRows(s);
            return 0;
        case WM_STYLECHANGED: OnStyleChanged(s, wParam, (const STYLESTRUCT*)lParam); return 0;
        case WM_KEYDOWN: OnKeyDown(s, (UINT)wParam, lParam); return 0;
        case WM_COMMAND: OnEditorCommand(s, wParam); return 0;
        case WM_TIMER:
            if (wParam == TREELIST_TIPTIMER) OnTipTimer(s);
            return 0;
        // Coordinates go through short to keep their sign: with the mouse captured, positions left
        // of or above the window are negative.
        case WM_MOUSEMOVE: OnMouseMove(s, wParam, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            OnButtonDown(s, msg, wParam, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
            return 0;
        case WM_LBUTTONUP: OnLButtonUp(s, wParam, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}); return 0;
        case WM_RBUTTONUP:
            if (s.dragButton == 2) s.dragButton = 0;
            return 0;
        case WM_NOTIFY: {
            NMHDR* hdr = (NMHDR*)lParam;
            // The test for a non-null header keeps a notification with a null sender from matching
            // while there is no header.
            if (hdr && hdr->hwndFrom == s.headerWnd && s.headerWnd) return OnHeaderNotify(s, (NMHEADERW*)lParam);
            if (hdr && hdr->hwndFrom == s.toolTipWnd && hdr->code == TTN_GETDISPINFOW) {
                ((NMTTDISPINFOW*)lParam)->lpszText = s.tipText;
                // Window and font are copied first, since the state may change once the lock is
                // released for the send.
                HWND tip = s.toolTipWnd;
                HFONT font = s.tipFont;
                s.lock.Release();
                SendMessageW(tip, WM_SETFONT, (WPARAM)font, 0);
                s.lock.Acquire();
            }
            return 0;
        }
        case TVM_DELETEITEM: return DeleteItem(s, Handle((HTREEITEM)lParam));
        case TVM_EXPAND: return ExpandMessage(s, wParam, Handle((HTREEITEM)lParam));
        case TVM_GETITEMRECT: return GetItemRect(s, wParam, (RECT*)lParam);
        case TVM_SETINDENT: {
            int previous = s.indent;
            // The indent is kept within 5..64; the message returns the previous value.
            int v = (int)wParam < 5 ? 5 : (int)wParam > 64 ? 64 : (int)wParam;
            if (v != s.indent) {
                s.indent = v;
                RepaintRows(s);
            }
            return previous;
        }
        case TVM_SETIMAGELIST: return SetImageList(s, wParam, (HIMAGELIST)lParam);
        case TVM_GETNEXTITEM: return GetNextItem(s, (UINT)wParam, Handle((HTREEITEM)lParam));
        case TVM_SELECTITEM: {
            uint32_t h = Handle((HTREEITEM)lParam);
            switch (wParam) {
                case TVGN_CARET: return Select(s, h, 0, 0x8000) ? 1 : 0;
                case TVGN_DROPHILITE: return SetHotCell(s, h, 0);
                case TVGN_FIRSTVISIBLE: EnsureVisible(s, h, -2); return 0;
                default: return 0;
            }
        }
        case TVM_HITTEST: {
            TVHITTESTINFO* hit = (TVHITTESTINFO*)lParam;
            if (!hit) return 0;
            hit->hItem = Item(HitTest(s, hit->pt, &hit->flags));
            return (LRESULT)hit->hItem;
        }
        case TVM_CREATEDRAGIMAGE: return (LRESULT)CreateDragImage(s, Handle((HTREEITEM)lParam), (int)wParam);
        case TVM_SORTCHILDREN: return SortChildren(s, Handle((HTREEITEM)lParam), wParam != 0, 0, 0);
        case TVM_SORTCHILDRENCB: {
            const TVSORTCB* cb = (const TVSORTCB*)lParam;
            return cb ? SortChildren(s, Handle(cb->hParent), wParam != 0, 1, lParam) : 0;
        }
        case TLM_ORDERCHILDRENEX: {
            const TVSORTEX* cb = (const TVSORTEX*)lParam;
            return cb ? SortChildren(s, Handle(cb->hParent), wParam != 0, 2, lParam) : 0;
        }
        case TVM_ENSUREVISIBLE: return EnsureVisible(s, Handle((HTREEITEM)lParam), (int)wParam);
        case TVM_SETINSERTMARK: return SetInsertMark(s, Handle((HTREEITEM)lParam), wParam != 0);
        // A -1 that arrives as the 16-bit value 0xFFFF is recognised too, so both forms restore
        // the automatic height.
        case TVM_SETITEMHEIGHT: return SetItemHeight(s, (int)(short)LOWORD(wParam) == -1 ? -1 : (int)wParam);
        case TVM_SETBKCOLOR: return SetColor(s, (int)wParam, (COLORREF)lParam);
        case TVM_SETTEXTCOLOR: return SetColor(s, TLC_TEXT, (COLORREF)lParam);
        case TVM_SETLINECOLOR: return SetColor(s, TLC_SIGN, (COLORREF)lParam);
        case TVM_SETINSERTMARKCOLOR: return SetColor(s, TLC_INSERTMARK, (COLORREF)lParam);
        case TVM_GETITEMSTATE: {
            TreeListNode* n = s.Node(Handle((HTREEITEM)wParam));
            return n ? n->state : 0;
        }
        case TVM_SETEXTENDEDSTYLE: return SetExtendedStyle(s, (DWORD)wParam, (DWORD)lParam);
        case TVM_INSERTITEMW: return (LRESULT)InsertItem(s, (const TVINSERTSTRUCTW*)lParam);
        case TVM_GETITEMW: return GetItem(s, (TVITEMW*)lParam);
        case TVM_SETITEMW: return SetItem(s, (TVITEMW*)lParam);
        case TVM_EDITLABELW: return (LRESULT)EditLabel(s, wParam, Handle((HTREEITEM)lParam));
        case TLM_SETCOLUMNIMAGEBASE:
            // The image base is accepted only for an existing column whose automatic editing mode
            // is already set.
            if ((int)wParam >= s.columnCount || (int)wParam < 0 || !s.autoEdit[wParam].mode) return 0;
            s.autoEdit[wParam].imageBase = (int)lParam;
            return 1;
        case TLM_SETCOLUMNAUTOEDIT: return SetColumnAutoEdit(s, wParam, lParam);
        case TLM_GETITEMDATA: {
            TreeListNode* n = s.Node(Handle((HTREEITEM)lParam));
            return n && s.userDataSize ? (LRESULT)n->userData() : 0;
        }
        case TLM_SETITEMDATASIZE: return SetItemDataSize(s, lParam);
        case TLM_GETROWOFITEM: {
            TreeListNode* n = s.Node(Handle((HTREEITEM)lParam));
            // Rows are stored counting from 1 and reported from 0, so a node with row 0 gives -1,
            // the same as an unknown item.
            return n ? (LRESULT)n->row - 1 : -1;
        }
        case TLM_GETITEMOFROW: return lParam >= 0 && lParam < s.rowCount() ? (LRESULT)s.rows[(size_t)lParam] : 0;
        case TLM_GETTEXTCOLOR:
        case TLM_GETBKCOLOR: return GetCellColor(s, Handle((HTREEITEM)wParam), (int)lParam, msg == TLM_GETBKCOLOR);
        case TLM_SETTEXTCOLOR:
        case TLM_SETBKCOLOR: return SetCellColor(s, wParam, (COLORREF)lParam, msg == TLM_SETBKCOLOR);
        case TLM_SETHOTCELL:
            // Without TLX_CELLSELECT the column is ignored and column 0 used, here and for
            // TLM_SELECTCELL.
            return SetHotCell(s, Handle((HTREEITEM)lParam), (s.exStyle & TLX_CELLSELECT) ? (int)wParam : 0);
        case TLM_SELECTCELL:
            return Select(s, Handle((HTREEITEM)lParam), (s.exStyle & TLX_CELLSELECT) ? (int)wParam : 0, 0x8000) ? 1 : 0;
        default: return ColumnMessage(s, msg, wParam, lParam);
    }
}

LRESULT Dispatch(S& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK TreeListWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) return OnCreate(hwnd);
    TreeListState* s = StateOf(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wParam, lParam);
    ++s->depth;
    LRESULT r = Dispatch(*s, hwnd, msg, wParam, lParam);
    // Only the outermost call may free the state. If the parent destroys the control while
    // handling a notification, WM_DESTROY runs at depth 2 and leaves depth 1; the interrupted call
    // then finishes with a valid state and frees it at 0.
    if (--s->depth == 0 && s->destroyed) FreeState(s);
    return r;
}

LRESULT Dispatch(S& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        case WM_DESTROY: OnDestroy(hwnd); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            LockGuard lock(s);
            OnFocus(s, msg == WM_SETFOCUS);
            return 0;
        }
        case WM_ENABLE: {
            LockGuard lock(s);
            if (s.enabled != (wParam != 0)) {
                s.enabled = wParam != 0;
                RepaintRows(s);
                if (!s.enabled) HideTip(s);
            }
            return 0;
        }
        case WM_PAINT: {
            LockGuard lock(s);
            // A device context in wParam asks for the whole client area to be drawn into it; no
            // BeginPaint is involved then.
            if (wParam) {
                RECT rc{0, 0, s.clientWidth, s.clientHeight};
                Paint(s, (HDC)wParam, rc);
            } else {
                PAINTSTRUCT ps{};
                HDC dc = BeginPaint(hwnd, &ps);
                RECT rc = ps.rcPaint;
                if (IsRectEmpty(&rc)) rc = RECT{0, 0, s.clientWidth, s.clientHeight};
                Paint(s, dc, rc);
                EndPaint(hwnd, &ps);
            }
            return 0;
        }
        case WM_GETDLGCODE: {
            const MSG* m = (const MSG*)lParam;
            // Claims the Return key from the dialog manager, which would otherwise press the
            // default button.
            if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) return DLGC_WANTALLKEYS;
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        }
        case WM_KEYUP: DefWindowProcW(hwnd, msg, wParam, lParam); return 1;
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_MOUSEWHEEL: {
            LockGuard lock(s);
            return OnScroll(s, msg, wParam);
        }
        // Reads of single values go without the lock.
        case TVM_GETCOUNT: return s.itemCount;
        case TVM_GETINDENT: return s.indent;
        case TVM_GETIMAGELIST:
            return wParam == TVSIL_NORMAL  ? (LRESULT)s.normalImages
                   : wParam == TVSIL_STATE ? (LRESULT)s.stateImages
                                           : 0;
        case TVM_GETEDITCONTROL: return (LRESULT)s.editWnd;
        case TVM_GETVISIBLECOUNT: return s.rowHeight ? (s.clientHeight - s.headerHeight) / s.rowHeight : 0;
        // Swaps the tool tip window and hands back the old one, which the control then no longer
        // destroys; the new one is destroyed in OnDestroy.
        case TVM_SETTOOLTIPS: {
            HWND previous = s.toolTipWnd;
            s.toolTipWnd = (HWND)wParam;
            return (LRESULT)previous;
        }
        case TVM_GETTOOLTIPS: return (LRESULT)s.toolTipWnd;
        case TVM_GETITEMHEIGHT: return s.rowHeight;
        // wParam is unsigned, so one comparison also covers negative indices.
        case TVM_GETBKCOLOR: return wParam < TLC_COUNT ? (LRESULT)s.colors[wParam] : (LRESULT)0xFFFFFFFF;
        case TVM_GETTEXTCOLOR: return s.colors[TLC_TEXT];
        case TVM_GETLINECOLOR: return s.colors[TLC_SIGN];
        case TVM_GETINSERTMARKCOLOR: return s.colors[TLC_INSERTMARK];
        case TVM_GETEXTENDEDSTYLE: return s.exStyle;
        case TLM_GETITEMDATASIZE: return s.userDataSize;
        case TLM_GETROWCOUNT: return s.rowCount();
        case TLM_GETCOLUMNCOUNT: return s.columnCount;
        case TLM_GETHEADER: return (LRESULT)s.headerWnd;
        case WM_NOTIFY: {
            // The header answers the control's own HDM_SETITEM (sent under the lock) at once with HDN_ITEMCHANGING
            // and HDN_ITEMCHANGED: the notifications the control does not act on need no lock.
            const NMHDR* hdr = (const NMHDR*)lParam;
            if (hdr && s.headerWnd && hdr->hwndFrom == s.headerWnd && !HeaderNotifyActedOn(hdr->code)) return 0;
            return LockedMessage(s, msg, wParam, lParam);
        }
        case WM_SIZE:
        case WM_SETFONT:
        case WM_SYSCOLORCHANGE:
        case WM_STYLECHANGED:
        case WM_KEYDOWN:
        case WM_COMMAND:
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return LockedMessage(s, msg, wParam, lParam);
        default:
            // The tree view's own range and the TLM_ range go to the locked handler. The ANSI
            // variants and TVM_ENDEDITLABELNOW are left to DefWindowProcW.
            if ((msg >= TV_FIRST && msg <= TVM_EDITLABELW && msg != TVM_ENDEDITLABELNOW && msg != TVM_INSERTITEMA &&
                 msg != TVM_GETITEMA && msg != TVM_SETITEMA && msg != TVM_EDITLABELA) ||
                (msg >= TLM_SETCOLUMNIMAGEBASE && msg <= TLM_GETHEADER)) {
                LRESULT r = LockedMessage(s, msg, wParam, lParam);
                // -0x7FFF is ColumnMessage's sign for "not handled"; only then does the message go
                // on to the default procedure.
                if (r != -0x7FFF) return r;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// Returns 1 if the class is available afterwards, whether registered now or earlier, and 0 on
// failure. Repeated calls do no harm.
int RegisterTreeListClass()
{
    WNDCLASSEXW existing{};
    // A class that already exists is used as it is, and registered stays false, so this module
    // will not withdraw it at unload.
    if (GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &existing)) return 1;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TreeListWndProc;
    // Room for the state pointer at offset 0, enough for a 64-bit one.
    wc.cbWndExtra = 8;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = TREELIST_CLASSNAME;
    if (!RegisterClassExW(&wc)) return 0;
    g_module.registered = true;
    RegisterCellLocator(true);
    return 1;
}

}  // namespace treelist

int RegisterTreeListClass() { return treelist::RegisterTreeListClass(); }
