// The tree view: items in a tree, expansion, selection with its notifications, hit tests, item rectangles,
// sorting, and the mouse and keyboard.
#include <algorithm>
#include <map>

#include "win/hostonly/DialogDriver.h"
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Implements the tree view's window procedure over one TreeState per window, in which a handle is
// a number that keys a map of items. Messages, mouse and keys arrive in treeProc and change the
// tree through selectItem, expand and deleteItem, which notify the parent along the way. Painting,
// hit tests and rectangles hold no layout of their own: they rebuild the list of visible rows from
// the expansion bits when needed and count from the first visible item. A parent's handler may
// change the tree or destroy the window during a notification, so handles are looked up again and
// the window is tested after several of these calls.
struct TvItem {
    HTREEITEM parent = nullptr;
    std::vector<HTREEITEM> children;
    std::wstring text;
    bool callbackText = false;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    LPARAM param = 0;
    int childrenFlag = 0;  // cChildren as set (I_CHILDRENCALLBACK or a count hint)
};

// State of one tree window. An item is listed once in its parent's children, or in roots when its
// parent is null, and that list's order is the display order.
struct TreeState {
    std::map<UINT_PTR, TvItem> items;
    std::vector<HTREEITEM> roots;
    // Counts up from 1, so a new handle is not null and the handle of a deleted item is not given
    // out again.
    UINT_PTR next = 1;
    HTREEITEM caret = nullptr;
    HTREEITEM dropHilite = nullptr;
    // Item drawn at the top of the window. Null, or an item that is not among the visible rows,
    // means the view starts at row 0; see topRow.
    HTREEITEM firstVisible = nullptr;
    HIMAGELIST normal = nullptr, stateImages = nullptr;
    int indent = 19;
    int itemHeight = 16;
    DWORD exStyle = 0;
    // CLR_DEFAULT in text makes paint use the system window text colour.
    COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, line = CLR_DEFAULT;
};

// Turns a handle into its item, or null for a null, deleted or unknown handle. Map nodes do not
// move, so the pointer survives inserts and the removal of other items, but not the removal of
// this one.
TvItem* item(TreeState& s, HTREEITEM h)
{
    auto it = s.items.find((UINT_PTR)h);
    return it == s.items.end() ? nullptr : &it->second;
}

// A null parent means the top level. A parent that is not null must exist, because the lookup
// result is used unchecked; callers that take a handle from a message test it first.
std::vector<HTREEITEM>& siblingsOf(TreeState& s, HTREEITEM parent)
{
    return parent ? item(s, parent)->children : s.roots;
}

bool expanded(TreeState& s, HTREEITEM h) { return item(s, h) && (item(s, h)->state & TVIS_EXPANDED); }

// The visible rows, top to bottom.
std::vector<HTREEITEM> rows(TreeState& s)
{
    // Walks the tree depth first with its own stack; an entry holds a child list and the index of
    // the next child to visit. With roots A and B, and A expanded over A1, the result is A, A1, B.
    std::vector<HTREEITEM> out;
    std::vector<std::pair<const std::vector<HTREEITEM>*, size_t>> stack{{&s.roots, 0}};
    while (!stack.empty()) {
        auto& [list, i] = stack.back();
        if (i >= list->size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before the push below, since push_back may reallocate the stack and
        // leave the references list and i dangling.
        HTREEITEM h = (*list)[i++];
        out.push_back(h);
        if (expanded(s, h) && !item(s, h)->children.empty()) stack.push_back({&item(s, h)->children, 0});
    }
    return out;
}

// Counts the ancestors: 0 for a top-level item, 1 for its child. An unknown handle also gives 0.
int level(TreeState& s, HTREEITEM h)
{
    int l = 0;
    for (TvItem* i = item(s, h); i && i->parent; i = item(s, i->parent)) ++l;
    return l;
}

// Index in r of the row at the top of the window. It falls back to 0 when the first visible item
// is unset or hidden under a collapsed parent.
int topRow(TreeState& s, const std::vector<HTREEITEM>& r)
{
    auto it = std::find(r.begin(), r.end(), s.firstVisible);
    return it == r.end() ? 0 : (int)(it - r.begin());
}

// True when top-level items are shifted right by one indent to make room for lines or buttons.
// TVS_LINESATROOT alone does not do it; lines or buttons must be on as well.
bool rootLines(HWND hwnd)
{
    LONG_PTR st = GetWindowLongPtrW(hwnd, GWL_STYLE);
    return (st & TVS_LINESATROOT) && (st & (TVS_HASLINES | TVS_HASBUTTONS));
}

// Rectangle of an item in client coordinates: the full row, or just the label when textOnly is
// set. An item under a collapsed parent gives an empty rectangle.
RECT itemRect(HWND hwnd, TreeState& s, HTREEITEM h, bool textOnly)
{
    auto r = rows(s);
    auto it = std::find(r.begin(), r.end(), h);
    if (it == r.end()) return RECT{};
    // Rows above the top one get negative numbers: with the height at 16, row -2 spans -32 to -16.
    int row = (int)(it - r.begin()) - topRow(s, r);
    RECT rc;
    GetClientRect(hwnd, &rc);
    RECT out{0, row * s.itemHeight, rc.right, (row + 1) * s.itemHeight};
    if (!textOnly) return out;
    // With an indent of 19 and root lines on, a level 1 item starts at (1 + 1) * 19 = 38. A 16
    // pixel wide image then moves the label to 38 + 16 + 3 = 57.
    int x = (level(s, h) + (rootLines(hwnd) ? 1 : 0)) * s.indent;
    if (s.normal) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(s.normal, &cx, &cy);
        x += cx + 3;
    }
    HDC dc = GetDC(hwnd);
    // The text has to be measured in the control's own font, or the label width used by hit tests
    // and the highlight would not fit the drawn text.
    SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE sz;
    TvItem* i = item(s, h);
    GetTextExtentPoint32W(dc, i->text.c_str(), (int)i->text.size(), &sz);
    ReleaseDC(hwnd, dc);
    // The 4 extra pixels leave room for the 2 pixel inset at which paint starts the text.
    return RECT{x, out.top, x + sz.cx + 4, out.bottom};
}

// Copies an item into a notification structure. The mask is passed on but does not limit what is
// written, and an unknown or null handle gives zeros. The text pointer is left alone, so a caller
// that wants text sets it afterwards.
void fill(TVITEMW& t, TreeState& s, HTREEITEM h, UINT mask)
{
    TvItem* i = item(s, h);
    t.mask = mask;
    t.hItem = h;
    t.state = i ? i->state : 0;
    t.stateMask = (UINT)-1;
    t.lParam = i ? i->param : 0;
    t.iImage = i ? i->image : 0;
    t.iSelectedImage = i ? i->selectedImage : 0;
    t.cChildren = i ? (int)i->children.size() : 0;
}

// Sends a tree notification and returns the parent's answer, which callers treat as a veto when it
// is not zero. Either item may be null. Deletion passes its item as the old one, expansion as the
// new one; action carries a TVC_ or TVE_ code.
LRESULT notifyTree(HWND hwnd, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, POINT at = {})
{
    TreeState* s = ControlState<TreeState>(hwnd);
    NMTREEVIEWW nm;
    nm.action = action;
    fill(nm.itemOld, *s, oldItem, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    fill(nm.itemNew, *s, newItem, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    nm.ptDrag = at;
    return NotifyParent(hwnd, nm.hdr, code);
}

// Moves the caret to h, or clears it when h is null. Returns false if h is unknown, the parent
// refuses, or the window is gone after the first notification.
bool selectItem(HWND hwnd, TreeState& s, HTREEITEM h, UINT action)
{
    if (h && !item(s, h)) return false;
    // Selecting the current item again succeeds without notifying the parent.
    if (h == s.caret) return true;
    if (notifyTree(hwnd, TVN_SELCHANGINGW, action, s.caret, h)) return false;
    // The handler may have destroyed the window, and s with it, so this test must come before s is
    // used again.
    if (!IsWindow(hwnd)) return false;
    HTREEITEM old = s.caret;
    if (TvItem* o = item(s, old)) o->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
    s.caret = h;
    if (TvItem* n = item(s, h)) {
        n->state |= TVIS_SELECTED | TVIS_FOCUSED;
        // Opens the ancestors by setting their state bit directly, so no TVN_ITEMEXPANDING or
        // TVN_ITEMEXPANDED is sent for them and the parent cannot refuse.
        for (HTREEITEM p = n->parent; p; p = item(s, p)->parent)
            item(s, p)->state |= TVIS_EXPANDED;  // selecting shows the item
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyTree(hwnd, TVN_SELCHANGEDW, action, old, h);
    return true;
}

// Opens, closes or toggles an item, asking the parent before the change and telling it afterwards.
bool expand(HWND hwnd, TreeState& s, HTREEITEM h, UINT code)
{
    TvItem* i = item(s, h);
    if (!i) return false;
    // Keeps the two low bits, which hold collapse (1), expand (2) or toggle (3), and drops the
    // modifier flags above them.
    UINT op = code & 3;
    bool open = i->state & TVIS_EXPANDED;
    bool want = op == TVE_TOGGLE ? !open : op == TVE_EXPAND;
    // Nothing to change, so no notification goes out; the result just says whether the item has
    // children.
    if (want == open) return i->children.empty() ? false : true;
    // An item without children may still expand if its hint is positive or I_CHILDRENCALLBACK,
    // which lets the parent insert the children while it handles TVN_ITEMEXPANDING. The callback
    // value is negative, hence its separate test.
    if (i->children.empty() && i->childrenFlag != I_CHILDRENCALLBACK && i->childrenFlag <= 0) return false;
    if (notifyTree(hwnd, TVN_ITEMEXPANDINGW, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, h)) return false;
    // Fetched again because the handler may have deleted the item.
    if (!(i = item(s, h))) return false;
    if (want)
        i->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        i->state &= ~TVIS_EXPANDED;
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyTree(hwnd, TVN_ITEMEXPANDEDW, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, h);
    return true;
}

// Removes an item and its subtree, children first, with one TVN_DELETEITEM per item sent while
// that item can still be looked up. It does not repaint; callers invalidate the window if needed.
void deleteItem(HWND hwnd, TreeState& s, HTREEITEM h)
{
    TvItem* i = item(s, h);
    if (!i) return;
    // A copy is needed because each nested call erases its item from i->children.
    std::vector<HTREEITEM> kids = i->children;
    for (HTREEITEM k : kids) deleteItem(hwnd, s, k);
    notifyTree(hwnd, TVN_DELETEITEMW, 0, h, nullptr);
    // The handler may have deleted this item itself, in which case there is nothing left to
    // unlink.
    i = item(s, h);
    if (!i) return;
    auto& sib = siblingsOf(s, i->parent);
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    // Clears the stored references so that none of them keeps a removed handle. The caret is
    // dropped without a selection notification.
    if (s.caret == h) s.caret = nullptr;
    if (s.firstVisible == h) s.firstVisible = nullptr;
    if (s.dropHilite == h) s.dropHilite = nullptr;
    s.items.erase((UINT_PTR)h);
}

// Answers TVM_GETNEXTITEM and also drives the arrow keys. Codes such as TVGN_ROOT and TVGN_CARET
// ignore h; the relative ones return null when there is no such neighbour.
HTREEITEM next(TreeState& s, HTREEITEM h, UINT code)
{
    TvItem* i = item(s, h);
    auto r = rows(s);
    auto pos = std::find(r.begin(), r.end(), h);
    switch (code) {
        case TVGN_ROOT: return s.roots.empty() ? nullptr : s.roots.front();
        case TVGN_CARET: return s.caret;
        case TVGN_DROPHILITE: return s.dropHilite;
        case TVGN_FIRSTVISIBLE:
            return r.empty() ? nullptr : (s.firstVisible && item(s, s.firstVisible) ? s.firstVisible : r.front());
        // The last row of the expanded tree, even if it lies below the window's bottom edge.
        case TVGN_LASTVISIBLE: return r.empty() ? nullptr : r.back();
        case TVGN_CHILD:
            // A null handle or TVI_ROOT stands for the invisible root, whose first child is the
            // first top-level item.
            if (!h || h == TVI_ROOT) return s.roots.empty() ? nullptr : s.roots.front();
            return i && !i->children.empty() ? i->children.front() : nullptr;
        case TVGN_PARENT: return i ? i->parent : nullptr;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!i) return nullptr;
            auto& sib = siblingsOf(s, i->parent);
            auto it = std::find(sib.begin(), sib.end(), h);
            if (code == TVGN_NEXT) return it + 1 < sib.end() ? *(it + 1) : nullptr;
            return it > sib.begin() ? *(it - 1) : nullptr;
        }
        // These two step through the visible rows, so they cross levels, unlike TVGN_NEXT and
        // TVGN_PREVIOUS, which stay among siblings. An item hidden under a collapsed parent has no
        // neighbour here.
        case TVGN_NEXTVISIBLE: return pos != r.end() && pos + 1 != r.end() ? *(pos + 1) : nullptr;
        case TVGN_PREVIOUSVISIBLE: return pos != r.end() && pos != r.begin() ? *(pos - 1) : nullptr;
        default: return nullptr;
    }
}

// Finds the row under p from its y, then the part of the row from its x. The vertical area below
// the last row or above the client area gives null and TVHT_NOWHERE.
HTREEITEM hit(HWND hwnd, TreeState& s, POINT p, UINT* flags)
{
    auto r = rows(s);
    // Negative y is handled apart because integer division rounds toward zero: -5 / 16 is 0 and
    // would count as the top row.
    int row = p.y >= 0 ? p.y / s.itemHeight + topRow(s, r) : -1;
    if (row < 0 || row >= (int)r.size()) {
        *flags = TVHT_NOWHERE;
        return nullptr;
    }
    HTREEITEM h = r[row];
    RECT text = itemRect(hwnd, s, h, true);
    // The button occupies the last indent step before this edge. With an edge at 38 and an indent
    // of 19, x from 19 to 37 is the button if the style has buttons and the item has children;
    // otherwise it is plain indent.
    int indentEnd = (level(s, h) + (rootLines(hwnd) ? 1 : 0)) * s.indent;
    if (p.x >= text.left && p.x < text.right)
        *flags = TVHT_ONITEMLABEL;
    else if (p.x < indentEnd && p.x >= indentEnd - s.indent && (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_HASBUTTONS) &&
             !item(s, h)->children.empty())
        *flags = TVHT_ONITEMBUTTON;
    else if (p.x < indentEnd)
        *flags = TVHT_ONITEMINDENT;
    else if (p.x < text.left)
        *flags = TVHT_ONITEMICON;
    else
        *flags = TVHT_ONITEMRIGHT;
    return h;
}

void paint(HWND hwnd, TreeState& s, HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = BeginViewPaint(hwnd, ps, given, s.bk, WM_CTLCOLOREDIT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    auto r = rows(s);
    // Starts at the top row and stops at the first one that begins below the client area, so rows
    // out of view are not drawn.
    for (int k = topRow(s, r); k < (int)r.size(); ++k) {
        HTREEITEM h = r[k];
        TvItem* i = item(s, h);
        RECT t = itemRect(hwnd, s, h, true);
        if (t.top >= rc.bottom) break;
        if (s.normal) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(s.normal, &cx, &cy);
            // Steps back by the same width plus 3 that itemRect added for the image; the two must
            // change together.
            ImageList_Draw(s.normal, h == s.caret ? i->selectedImage : i->image, dc, t.left - cx - 3, t.top,
                           ILD_TRANSPARENT);
        }
        // Without focus the selection is shown only under TVS_SHOWSELALWAYS, and then in the grey
        // button face colour with the normal text colour.
        bool sel = h == s.caret && (GetFocus() == hwnd || (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_SHOWSELALWAYS));
        if (sel) FillRect(dc, &t, GetSysColorBrush(GetFocus() == hwnd ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(dc, sel && GetFocus() == hwnd ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                         : s.text == CLR_DEFAULT   ? GetSysColor(COLOR_WINDOWTEXT)
                                                   : s.text);
        RECT tt = t;
        tt.left += 2;
        DrawTextW(dc, i->text.c_str(), -1, &tt, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    EndViewPaint(hwnd, ps, given);
}

// Shared by the four button messages. A left click first acts on the item, then reports to the
// parent; a double click reports first and toggles the item only if the parent answers 0.
void mouse(HWND hwnd, TreeState& s, LPARAM lp, UINT code)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    UINT flags;
    HTREEITEM h = hit(hwnd, s, p, &flags);
    if (code == NM_CLICK || code == NM_RCLICK) SetFocus(hwnd);
    if (code == NM_CLICK && h) {
        if (flags == TVHT_ONITEMBUTTON)
            expand(hwnd, s, h, TVE_TOGGLE);
        else
            selectItem(hwnd, s, h, TVC_BYMOUSE);
    }
    NMHDR hdr;
    // The window test follows the notification because a handler may close the window. If it only
    // deleted the item, expand finds no such handle and does nothing.
    if (!NotifyParent(hwnd, hdr, code) && code == NM_DBLCLK && h && IsWindow(hwnd) && flags != TVHT_ONITEMBUTTON)
        expand(hwnd, s, h, TVE_TOGGLE);
}

LRESULT CALLBACK treeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCDESTROY) {
        // The items are deleted before the lifetime call for this message, while the state is
        // still reachable, so the parent gets TVN_DELETEITEM for each and can release what it
        // attached.
        if (TreeState* s = ControlState<TreeState>(hwnd)) {
            // Copied because deleteItem erases from s->roots during the loop.
            std::vector<HTREEITEM> roots = s->roots;
            for (HTREEITEM r : roots) deleteItem(hwnd, *s, r);
        }
        ControlLifetime<TreeState>(hwnd, msg);
        return 0;
    }
    ControlLifetime<TreeState>(hwnd, msg);
    TreeState* s = ControlState<TreeState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case TVM_INSERTITEMW: {
            auto* in = (TVINSERTSTRUCTW*)lp;
            if (!in) return 0;
            HTREEITEM parent = in->hParent == TVI_ROOT ? nullptr : in->hParent;
            if (parent && !item(*s, parent)) return 0;
            HTREEITEM h = (HTREEITEM)(s->next++);
            TvItem it;
            it.parent = parent;
            const TVITEMW& t = in->item;
            if (t.mask & TVIF_TEXT) {
                it.callbackText = t.pszText == LPSTR_TEXTCALLBACKW;
                if (!it.callbackText && t.pszText) it.text = t.pszText;
            }
            if (t.mask & TVIF_IMAGE) it.image = t.iImage;
            if (t.mask & TVIF_SELECTEDIMAGE) it.selectedImage = t.iSelectedImage;
            if (t.mask & TVIF_PARAM) it.param = t.lParam;
            // The selection bits are stripped so that an insert cannot mark an item selected while
            // the caret is elsewhere; selection goes through selectItem.
            if (t.mask & TVIF_STATE) it.state = t.state & t.stateMask & ~(TVIS_SELECTED | TVIS_FOCUSED);
            if (t.mask & TVIF_CHILDREN) it.childrenFlag = t.cChildren;
            auto& sib = siblingsOf(*s, parent);
            size_t at = sib.size();
            if (in->hInsertAfter == TVI_FIRST)
                at = 0;
            else if (in->hInsertAfter == TVI_SORT) {
                at = 0;
                while (at < sib.size() && item(*s, sib[at])->text <= it.text) ++at;
            } else if (in->hInsertAfter != TVI_LAST) {
                auto pos = std::find(sib.begin(), sib.end(), in->hInsertAfter);
                // Inserts right behind the given sibling. A handle that is not among these
                // siblings leaves at on the end of the list.
                if (pos != sib.end()) at = pos - sib.begin() + 1;
            }
            s->items[(UINT_PTR)h] = it;
            siblingsOf(*s, parent).insert(siblingsOf(*s, parent).begin() + at, h);
            InvalidateRect(hwnd, nullptr, TRUE);
            return (LRESULT)h;
        }
        case TVM_DELETEITEM: {
            HTREEITEM h = (HTREEITEM)lp;
            if (h == TVI_ROOT || !h) {
                std::vector<HTREEITEM> roots = s->roots;
                for (HTREEITEM r : roots) deleteItem(hwnd, *s, r);
                InvalidateRect(hwnd, nullptr, TRUE);
                return TRUE;
            }
            if (!item(*s, h)) return FALSE;
            // Must be read before the deletion, which clears the caret. The parent item takes over
            // the selection only if the deleted item itself held it, not one of its descendants.
            bool wasCaret = s->caret == h;
            HTREEITEM parent = item(*s, h)->parent;
            deleteItem(hwnd, *s, h);
            if (wasCaret && parent && item(*s, parent)) selectItem(hwnd, *s, parent, TVC_UNKNOWN);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TVM_EXPAND: return expand(hwnd, *s, (HTREEITEM)lp, (UINT)wp);
        case TVM_GETITEMRECT: {
            auto* r = (RECT*)lp;
            if (!r) return FALSE;
            // The caller passes the item handle in the first bytes of the RECT that receives the
            // result, so it has to be read before the rectangle is written.
            HTREEITEM h = *(HTREEITEM*)lp;
            if (!item(*s, h)) return FALSE;
            auto vis = rows(*s);
            if (std::find(vis.begin(), vis.end(), h) == vis.end()) return FALSE;
            *r = itemRect(hwnd, *s, h, wp != 0);
            return TRUE;
        }
        case TVM_GETCOUNT: return (LRESULT)s->items.size();
        case TVM_GETINDENT: return s->indent;
        case TVM_SETINDENT:
            s->indent = std::max(0, (int)wp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TVM_GETIMAGELIST: return (LRESULT)(wp == TVSIL_STATE ? s->stateImages : s->normal);
        case TVM_SETIMAGELIST: {
            HIMAGELIST& slot = wp == TVSIL_STATE ? s->stateImages : s->normal;
            HIMAGELIST old = slot;
            slot = (HIMAGELIST)lp;
            int cx = 0, cy = 0;
            // A normal image list can raise the row height but not lower it: 32 pixel icons turn
            // 16 into 32, and removing the list later leaves 32.
            if (wp == TVSIL_NORMAL && slot && ImageList_GetIconSize(slot, &cx, &cy))
                s->itemHeight = std::max(s->itemHeight, cy);
            InvalidateRect(hwnd, nullptr, TRUE);
            return (LRESULT)old;
        }
        case TVM_GETNEXTITEM: return (LRESULT)next(*s, (HTREEITEM)lp, (UINT)wp);
        case TVM_SELECTITEM:
            if (wp == TVGN_CARET) return selectItem(hwnd, *s, (HTREEITEM)lp, TVC_UNKNOWN);
            if (wp == TVGN_DROPHILITE) {
                s->dropHilite = (HTREEITEM)lp;
                InvalidateRect(hwnd, nullptr, TRUE);
                return TRUE;
            }
            if (wp == TVGN_FIRSTVISIBLE) {
                s->firstVisible = (HTREEITEM)lp;
                InvalidateRect(hwnd, nullptr, TRUE);
                return TRUE;
            }
            return FALSE;
        case TVM_GETITEMW: {
            auto* t = (TVITEMW*)lp;
            TvItem* i = t ? item(*s, t->hItem) : nullptr;
            if (!i) return FALSE;
            if (t->mask & TVIF_TEXT) {
                std::wstring text = i->text;
                // The text is not stored for such an item; the parent supplies it on request. It
                // may fill buf or point pszText at its own string, so the pointer is read back
                // after the call.
                if (i->callbackText) {
                    NMTVDISPINFOW di;
                    wchar_t buf[260] = {};
                    fill(di.item, *s, t->hItem, TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM);
                    di.item.pszText = buf;
                    di.item.cchTextMax = 260;
                    NotifyParent(hwnd, di.hdr, TVN_GETDISPINFOW);
                    text = di.item.pszText ? di.item.pszText : L"";
                }
                CopyOut(text, (WPARAM)t->cchTextMax, (LPARAM)t->pszText);
            }
            if (t->mask & TVIF_IMAGE) t->iImage = i->image;
            if (t->mask & TVIF_SELECTEDIMAGE) t->iSelectedImage = i->selectedImage;
            if (t->mask & TVIF_PARAM) t->lParam = i->param;
            if (t->mask & TVIF_STATE) t->state = i->state & t->stateMask;
            // Reports 1 for real children or a positive hint, otherwise 0; the callback hint is
            // negative and therefore gives 0 for an empty item.
            if (t->mask & TVIF_CHILDREN) t->cChildren = i->children.empty() ? (i->childrenFlag > 0 ? 1 : 0) : 1;
            return TRUE;
        }
        case TVM_SETITEMW: {
            auto* t = (TVITEMW*)lp;
            TvItem* i = t ? item(*s, t->hItem) : nullptr;
            if (!i) return FALSE;
            if (t->mask & TVIF_TEXT) {
                i->callbackText = t->pszText == LPSTR_TEXTCALLBACKW;
                i->text = !i->callbackText && t->pszText ? t->pszText : L"";
            }
            if (t->mask & TVIF_IMAGE) i->image = t->iImage;
            if (t->mask & TVIF_SELECTEDIMAGE) i->selectedImage = t->iSelectedImage;
            if (t->mask & TVIF_PARAM) i->param = t->lParam;
            // Changes just the bits named in stateMask: with TVIS_EXPANDED as the mask and a state
            // of 0, the item collapses and its other bits stay.
            if (t->mask & TVIF_STATE) i->state = (i->state & ~t->stateMask) | (t->state & t->stateMask);
            if (t->mask & TVIF_CHILDREN) i->childrenFlag = t->cChildren;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TVM_GETITEMSTATE: {
            TvItem* i = item(*s, (HTREEITEM)wp);
            return i ? i->state & (UINT)lp : 0;
        }
        case TVM_GETVISIBLECOUNT: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Counts whole rows: a client height of 100 with rows of 16 gives 6.
            return rc.bottom / std::max(1, s->itemHeight);
        }
        case TVM_HITTEST: {
            auto* ht = (TVHITTESTINFO*)lp;
            if (!ht) return 0;
            ht->hItem = hit(hwnd, *s, ht->pt, &ht->flags);
            return (LRESULT)ht->hItem;
        }
        // Expands the collapsed ancestors from the nearest one upward, through expand, so the
        // parent is notified. The result is FALSE when an ancestor had to be expanded.
        case TVM_ENSUREVISIBLE: {
            TvItem* i = item(*s, (HTREEITEM)lp);
            if (!i) return FALSE;
            bool expandedAny = false;
            for (HTREEITEM p = i->parent; p; p = item(*s, p)->parent)
                if (!expanded(*s, p)) {
                    expand(hwnd, *s, p, TVE_EXPAND);
                    expandedAny = true;
                }
            return !expandedAny;
        }
        case TVM_SORTCHILDREN:
        case TVM_SORTCHILDRENCB: {
            // The two messages use lp differently: a plain sort passes the parent handle itself, a
            // callback sort a pointer to a TVSORTCB that contains it.
            HTREEITEM parent = msg == TVM_SORTCHILDREN ? (HTREEITEM)lp : ((TVSORTCB*)lp)->hParent;
            parent = parent == TVI_ROOT ? nullptr : parent;
            if (parent && !item(*s, parent)) return FALSE;
            auto& sib = siblingsOf(*s, parent);
            if (msg == TVM_SORTCHILDREN)
                std::stable_sort(sib.begin(), sib.end(),
                                 [&](HTREEITEM a, HTREEITEM b) { return item(*s, a)->text < item(*s, b)->text; });
            else {
                auto* cb = (TVSORTCB*)lp;
                std::stable_sort(sib.begin(), sib.end(), [&](HTREEITEM a, HTREEITEM b) {
                    // The caller's function gets the two items' param values, not their handles; a
                    // negative result puts a first.
                    return cb->lpfnCompare(item(*s, a)->param, item(*s, b)->param, cb->lParam) < 0;
                });
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TVM_SETITEMHEIGHT: {
            int old = s->itemHeight;
            // -1 restores the default of 16. Other values are kept at 1 or more, since hit divides
            // by the height.
            s->itemHeight = (int)(short)wp == -1 ? 16 : std::max(1, (int)wp);
            return old;
        }
        case TVM_GETITEMHEIGHT: return s->itemHeight;
        case TVM_SETBKCOLOR: {
            COLORREF o = s->bk;
            s->bk = (COLORREF)lp;
            return o;
        }
        case TVM_GETBKCOLOR: return s->bk;
        case TVM_SETTEXTCOLOR: {
            COLORREF o = s->text;
            s->text = (COLORREF)lp;
            return o;
        }
        case TVM_GETTEXTCOLOR: return s->text;
        case TVM_SETLINECOLOR: {
            COLORREF o = s->line;
            s->line = (COLORREF)lp;
            return o;
        }
        case TVM_GETLINECOLOR: return s->line;
        case TVM_SETEXTENDEDSTYLE: {
            // A zero mask means that lp replaces the whole style; otherwise bits outside the mask
            // keep their value.
            DWORD mask = wp ? (DWORD)wp : 0xFFFFFFFF;
            s->exStyle = (s->exStyle & ~mask) | ((DWORD)lp & mask);
            return 0;
        }
        case TVM_GETEXTENDEDSTYLE: return s->exStyle;
        case TVM_GETEDITCONTROL: return 0;
        case TVM_EDITLABELW: return 0;
        case WM_LBUTTONDOWN: mouse(hwnd, *s, lp, NM_CLICK); return 0;
        case WM_LBUTTONDBLCLK: mouse(hwnd, *s, lp, NM_DBLCLK); return 0;
        case WM_RBUTTONDOWN: mouse(hwnd, *s, lp, NM_RCLICK); return 0;
        case WM_RBUTTONDBLCLK: mouse(hwnd, *s, lp, NM_RDBLCLK); return 0;
        case WM_KEYDOWN: {
            NMTVKEYDOWN kd;
            kd.wVKey = (WORD)wp;
            // Return is reported as NM_RETURN in place of TVN_KEYDOWN. The parent hears of the key
            // before the tree acts on it, so the caret is read afterwards.
            NotifyParent(hwnd, kd.hdr, wp == VK_RETURN ? NM_RETURN : TVN_KEYDOWN);
            if (!IsWindow(hwnd)) return 0;
            HTREEITEM c = s->caret;
            HTREEITEM target = nullptr;
            if (wp == VK_DOWN)
                target = c ? next(*s, c, TVGN_NEXTVISIBLE) : next(*s, nullptr, TVGN_ROOT);
            else if (wp == VK_UP)
                target = c ? next(*s, c, TVGN_PREVIOUSVISIBLE) : nullptr;
            else if (wp == VK_RIGHT && c) {
                // Right opens a closed item first and moves to its first child on the next press.
                if (!expanded(*s, c))
                    expand(hwnd, *s, c, TVE_EXPAND);
                else
                    target = next(*s, c, TVGN_CHILD);
            } else if (wp == VK_LEFT && c) {
                // Left closes an open item, and on a closed one moves to its parent; a top-level
                // item has none, so the selection stays.
                if (expanded(*s, c))
                    expand(hwnd, *s, c, TVE_COLLAPSE);
                else
                    target = item(*s, c)->parent;
            }
            if (target) selectItem(hwnd, *s, target, TVC_BYKEYBOARD);
            return 0;
        }
        case WM_SETFOCUS: {
            NMHDR h;
            NotifyParent(hwnd, h, NM_SETFOCUS);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR h;
            NotifyParent(hwnd, h, NM_KILLFOCUS);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        // Asks the dialog to leave arrow keys and characters to the tree instead of using them for
        // navigation.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paint(hwnd, *s, (HDC)wp); return 0;
        case WM_ERASEBKGND: return 0;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Its constructor registers how to find a click point for a numbered row of this window class.
struct RegisterLocator {
    RegisterLocator()
    {
        // A row is a visible row from the top; the click lands on the item's text.
        win::RegisterCellLocator(L"SysTreeView32", [](HWND h, int row, int, POINT* p) {
            TreeState* s = ControlState<TreeState>(h);
            if (!s) return false;
            auto r = rows(*s);
            // Row 0 is the row at the top of the window, so with the top at index 3, row 2 is
            // index 5. Negative rows and rows past the end are refused.
            int k = row + topRow(*s, r);
            if (row < 0 || k >= (int)r.size()) return false;
            RECT t = itemRect(h, *s, r[k], true);
            *p = POINT{t.left + 2, (t.top + t.bottom) / 2};
            return true;
        });
    }
};

}  // namespace

WNDPROC TreeViewProc()
{
    // A function-local static, so the locator is registered on the first call and not again.
    static RegisterLocator once;
    return treeProc;
}

}  // namespace hostwin
