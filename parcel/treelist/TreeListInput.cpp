// Hit testing, mouse buttons (selection, check boxes, expand buttons, drag starts), mouse movement and the
// keyboard.
#include <algorithm>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The state image index sits in bits 12 to 15. With toggleBit its lowest bit is flipped, so 2
// becomes 3; otherwise 1 becomes 2 and any other index becomes 1.
void CycleCheck(S& s, uint32_t h, bool toggleBit)
{
    TreeListNode* n = s.Node(h);
    if (!n) return;
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = Item(h);
    item.stateMask = 0xF000;
    if (toggleBit)
        item.state = (n->state ^ 0x1000) & 0xF000;
    else
        item.state = ((n->state >> 12) & 0xF) == 1 ? 0x2000 : 0x1000;
    SetItem(s, &item);
}

// Selects every item from `from` to `to` in full tree order (hidden descendants included).
void SelectTreeRange(S& s, uint32_t from, uint32_t to, int column, UINT action)
{
    if (!s.Node(from) || !s.Node(to)) return;
    if (s.nodes[from]->row > s.nodes[to]->row) std::swap(from, to);
    for (uint32_t k = from; k; k = NextInTree(s, k, 0)) {
        // Only unselected items are toggled, so the walk adds to the selection and never removes
        // from it. The caret item is passed over.
        if (s.Node(k) && !(s.nodes[k]->state & TVIS_SELECTED) && k != s.caretItem)
            ToggleSelection(s, k, column, action);
        if (k == to) break;
    }
}

// Brings all descendants of h to the given selection state by toggling those that differ. The walk
// is bounded by h, and both h itself and the caret item stay as they are.
void SetSubtreeSelection(S& s, uint32_t h, bool selected, UINT action)
{
    TreeListNode* n = s.Node(h);
    if (!n || !n->firstChild) return;
    for (uint32_t k = n->firstChild; k; k = NextInTree(s, k, h))
        if (s.Node(k) && ((s.nodes[k]->state & TVIS_SELECTED) != 0) != selected && k != s.caretItem)
            ToggleSelection(s, k, 0, action);
}

// Shift range from the caret's row to the clicked row, with hidden subtrees following their item.
void SelectRowRange(S& s, uint32_t from, uint32_t to, int column, UINT action)
{
    if (!s.Node(from) || !s.Node(to) || !s.nodes[from]->row || !s.nodes[to]->row) return;
    // Stored rows count from 1 and 0 means the item has no row, so rows 3 and 7 become the indexes
    // 2 to 6.
    int a = (int)s.nodes[from]->row - 1, b = (int)s.nodes[to]->row - 1;
    if (a > b) std::swap(a, b);
    // The row count is read again on each pass, so the loop still ends in time if toggling
    // shortens the list.
    for (int r = a; r <= b && r < s.rowCount(); ++r) {
        uint32_t k = s.rows[r];
        if (k != s.anchorItem && !(s.nodes[k]->state & TVIS_SELECTED) && k != s.caretItem)
            ToggleSelection(s, k, column, action);
        // A collapsed item's descendants have no rows of their own and would be missed by this
        // loop, so they take over the item's state here.
        if (s.Node(k) && !(s.nodes[k]->state & TVIS_EXPANDED))
            SetSubtreeSelection(s, k, (s.nodes[k]->state & TVIS_SELECTED) != 0, action);
    }
}

void RepaintSelection(S& s, uint32_t h, int column)
{
    if (s.exStyle & TLX_FULLROWMARK)
        RepaintRow(s, h);
    else
        RepaintCell(s, h, column);
}

void ClearFocusOutline(S& s)
{
    if (s.focusItem && s.Node(s.focusItem)) {
        TreeListCell* c = s.AnyCell(s.focusItem, s.focusColumn);
        if (c) c->flags &= ~NF_FOCUSOUTLINE;
        RepaintCell(s, s.focusItem, s.focusColumn);
    }
    s.focusItem = 0;
    s.focusColumn = 0;
}

// Clearing the old outline first keeps the flag on one cell at a time. If the cell does not exist,
// no outline remains and focusItem stays 0.
void SetFocusOutline(S& s, uint32_t h, int column)
{
    ClearFocusOutline(s);
    TreeListCell* c = s.AnyCell(h, column);
    if (c) {
        c->flags |= NF_FOCUSOUTLINE;
        s.focusItem = h;
        s.focusColumn = column;
        RepaintCell(s, h, column);
    }
}

// Applies a button press on an item to the selection, depending on Ctrl, Shift and the
// multi-select style. The caller must pass a valid handle, since the node is used without a check.
void SelectByMouse(S& s, UINT msg, uint32_t h, int column)
{
    bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
    bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    TreeListNode* n = s.nodes[h];
    bool selected = (n->state & TVIS_SELECTED) != 0;
    if (s.exStyle & TLX_MULTISELECT) {
        // A right press inside a multiple selection keeps it, so that a menu or drag can apply to
        // all selected items.
        if (!left && selected && s.selectedCount > 1) return;
        if (msg == WM_LBUTTONDOWN && !shift && !ctrl && selected && s.selectedCount > 0) {
            // Pressing an already selected item may be the start of a drag of the whole selection.
            // The decision waits: OnLButtonUp performs the click, while OnMouseMove drops it once
            // a drag begins.
            s.pendingClick = true;
            return;
        }
        if (ctrl) {
            s.anchorItem = h;
            // Remembers that the next range starts from this anchor, not from the caret.
            s.rangePending = true;
            if (left && selected) {
                // An item being deselected must not remain the caret. It is repainted while the
                // caret fields still name it.
                if (s.caretItem == h) {
                    RepaintSelection(s, h, column);
                    s.caretItem = 0;
                    s.caretColumn = 0;
                }
                ToggleSelection(s, h, column, TVC_BYMOUSE);
                // Descendants of a collapsed item cannot be seen, so they are deselected together
                // with it.
                if (s.Node(h) && !(s.nodes[h]->state & TVIS_EXPANDED)) SetSubtreeSelection(s, h, false, TVC_BYMOUSE);
                SetFocusOutline(s, h, column);
            } else {
                Select(s, h, column, TVC_BYMOUSE);
            }
            return;
        }
        if (shift && left) {
            // After a Ctrl+click the outlined item is the starting point, because deselecting by
            // Ctrl may have left no caret. If either end has no row, the press is handled as a
            // plain click below.
            uint32_t from = s.rangePending && s.focusItem ? s.focusItem : s.caretItem;
            if (s.Node(from) && s.nodes[from]->row && n->row) {
                if (s.selectedCount < 2) s.anchorItem = s.caretItem;
                if (s.rangePending) {
                    Select(s, h, column, TVC_BYMOUSE | 0x8000);
                    uint32_t a = s.anchorItem;
                    while (s.Node(a) && !s.nodes[a]->row) a = s.nodes[a]->parent;
                    // The anchor may lie in a collapsed branch, so the loop before this climbs to
                    // the nearest ancestor with a row. The range then follows tree order and
                    // includes hidden descendants.
                    if (s.Node(a)) SelectTreeRange(s, a, h, column, TVC_BYMOUSE);
                    s.rangePending = false;
                } else {
                    Select(s, h, column, TVC_BYMOUSE);
                    SelectRowRange(s, from, h, column, TVC_BYMOUSE);
                    SetFocusOutline(s, h, column);
                }
                Select(s, h, column, TVC_BYMOUSE);
                EnsureVisible(s, h, column);
                return;
            }
        }
    }
    ClearFocusOutline(s);
    Select(s, h, column, TVC_BYMOUSE | (ctrl ? 0 : 0x8000));
    if (s.Node(h)) EnsureVisible(s, h, column);
}

// A partially expanded item only loses its partial mark and stays open; in other states Expand
// does the switching.
void ToggleItem(S& s, uint32_t h)
{
    TreeListNode* n = s.Node(h);
    if (!n) return;
    if ((n->state & TVIS_EXPANDED) && (n->state & TVIS_EXPANDPARTIAL)) {
        n->state &= ~TVIS_EXPANDPARTIAL;
        RepaintRow(s, h);
    } else {
        Expand(s, h, false);
    }
}

}  // namespace

// Returns the item at a client position and describes the part that was hit in flagsOut, which may
// be null. Positions outside the row area give 0, with side and vertical flags combined where both
// apply.
uint32_t HitTest(S& s, POINT pt, UINT* flagsOut)
{
    UINT flags = 0;
    uint32_t h = 0;
    int x = pt.x, y = pt.y;
    if (x >= s.clientWidth) flags |= TVHT_TORIGHT;
    if (x < 0) flags |= TVHT_TOLEFT;
    if (y - s.headerHeight >= s.clientHeight) flags |= TVHT_BELOW;
    if (y < s.headerHeight) flags |= TVHT_ABOVE;
    // With a 20 pixel header, 18 pixel rows and top row 5, y = 60 gives 40 / 18 = 2 and so row 7.
    int row = s.rowHeight ? (y - s.headerHeight) / s.rowHeight + s.topRow : 0;
    if (!flags && row >= s.rowCount()) flags = TVHT_NOWHERE;
    if (flags) {
        if (flagsOut) *flagsOut = flags;
        return 0;
    }
    h = s.rows[row];
    TreeListNode* n = s.nodes[h];
    int cx = x + s.scrollX;
    // Without columns the tree part covers the whole width. scrollX is added because cx is
    // measured in scrolled content, not in the window.
    int right0 = s.columnCount ? s.columnX[1] : s.clientWidth + s.scrollX;
    if (cx < right0) {
        // Moves the origin to the item's own button slot. With indent 19, level 2 and no root
        // lines, cx = 30 gives 30 + 19 - 38 = 11, which is still inside the slot.
        int xp = cx + (s.rootLines ? 0 : s.indent) - s.indent * n->level;
        if (xp < s.indent) {
            // Shifts y so that the button's box covers 0 to 13 around the row's middle: in an 18
            // pixel row, offset 9 becomes 6.
            int yp = (y - s.headerHeight) % s.rowHeight - s.rowHeight / 2 + 6;
            if ((s.style & TVS_HASBUTTONS) && (n->flags & NF_BUTTON) && xp >= s.buttonCenter - 6 &&
                xp <= s.buttonCenter + 7 && yp >= 0 && yp <= 13)
                flags = TVHT_ONITEMBUTTON;
            else
                flags = TVHT_ONITEMINDENT;
        } else {
            // From here each part's width is subtracted in drawing order, state icon, then image,
            // then label. A negative rest means the point lies in the part just subtracted.
            xp -= s.indent + ((s.exStyle & TLX_GRIDLINES) ? 1 : 0);
            if (s.stateImages) xp -= s.stateImageWidth;
            if (s.stateImages && xp < 0)
                flags = TVHT_ONITEMSTATEICON;
            else {
                if (n->flags & NF_IMAGEDRAWN) xp -= s.imageWidth + ((s.exStyle & TLX_GRIDLINES) ? 1 : 0);
                if ((n->flags & NF_IMAGEDRAWN) && xp < 0)
                    flags = TVHT_ONITEMICON;
                else
                    flags = xp < n->textWidth + 5 ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
            }
        }
    } else if (cx < s.columnX[s.columnCount]) {
        // Finds the last column starting at or before cx. With starts at 100 and 180 for columns 1
        // and 2, cx = 200 gives column 2.
        int c = 1;
        while (c < s.columnCount - 1 && cx >= s.columnX[c + 1]) ++c;
        // The column number goes into the top byte of the flags, from where callers take it back
        // with TLHT_COLUMN.
        flags = (UINT)c << 24;
        int xp = cx - s.columnX[c];
        TreeListCell* cell = s.Cell(h, c);
        int d = cell && (cell->flags & NF_IMAGEDRAWN) ? s.imageWidth : 0;
        if (xp < d) {
            flags |= TLHT_ONSUBITEMICON;
        } else {
            flags |= TLHT_ONSUBITEMLABEL;
            int width = s.columnX[c + 1] - s.columnX[c];
            // A point beside the text counts as space, with 5 pixels of tolerance for left
            // alignment: text 40 wide without an image ends at 45. An empty cell remains a label
            // hit over its full width.
            if (cell && !cell->text.empty()) {
                int tw = cell->textWidth;
                bool outside;
                if (s.columnAlign[c] == 1)
                    outside = std::abs(xp - (width + d) / 2) > tw / 2 + 3;
                else if (s.columnAlign[c] == 2)
                    outside = xp < width - tw - 5;
                else
                    outside = xp - d >= tw + 5;
                if (outside) flags = (flags & ~TLHT_ONSUBITEMLABEL) | TLHT_ONSUBITEMSPACE;
            }
        }
    } else {
        // The row's item is still returned here, so callers must look at the flags and not only at
        // the handle.
        flags = TLHT_PASTCOLUMNS;
    }
    if (flagsOut) *flagsOut = flags;
    return h;
}

// Handles single and double presses of both buttons: it takes the focus, acts on the part that was
// hit and then sends the matching click notification.
void OnButtonDown(S& s, UINT msg, WPARAM keys, POINT pt)
{
    if (!s.enabled) return;
    if (!s.hasFocus) {
        // The focus change can run other handlers, so the lock is released and the hit test comes
        // afterwards, on the tree as it then is.
        s.lock.Release();
        SetFocus(s.hwnd);
        s.lock.Acquire();
    }
    UINT flags = 0;
    uint32_t h = HitTest(s, pt, &flags);
    bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    bool dbl = msg == WM_LBUTTONDBLCLK;
    int column = 0;
    if (h) {
        bool multi = (s.exStyle & TLX_MULTISELECT) != 0;
        if (flags & TVHT_ONITEMBUTTON) {
            if (left) ToggleItem(s, h);
        } else if (flags & TVHT_ONITEMSTATEICON) {
            if ((s.style & TVS_CHECKBOXES) && left) {
                CycleCheck(s, h, (s.exStyle & TLX_TOGGLESTATEBIT) != 0);
                // Changing the state may have led to the item's removal, so the notification is
                // sent only if it still exists.
                if (s.Node(h)) {
                    NMTREEVIEWW nm{};
                    FillNotifyItem(s, nm.itemOld, 0, 0, 0);
                    FillNotifyItem(s, nm.itemNew, h, 0, 0x1D);
                    nm.itemNew.pszText = const_cast<wchar_t*>(s.nodes[h]->text.c_str());
                    nm.itemNew.cchTextMax = (int)s.nodes[h]->text.size();
                    nm.ptDrag = pt;
                    Notify(s, TLN_CHECKCLICK, &nm.hdr);
                }
            }
        } else if ((flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) || (multi && (flags & TVHT_ONITEMRIGHT)) ||
                   (flags & (TLHT_ONSUBITEMICON | TLHT_ONSUBITEMLABEL)) || (multi && (flags & TLHT_ONSUBITEMSPACE))) {
            bool cell = (flags & (TLHT_ONSUBITEMICON | TLHT_ONSUBITEMLABEL | TLHT_ONSUBITEMSPACE)) != 0;
            // Without cell selection every press selects column 0. The column really hit is kept
            // apart in editColumn for the double-click.
            column = cell && (s.exStyle & TLX_CELLSELECT) ? (int)TLHT_COLUMN(flags) : 0;
            if (!(s.style & TVS_DISABLEDRAGDROP) && (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)) {
                // This only arms a drag, with 1 for the left button and 2 for the right.
                // OnMouseMove starts it if the button is still down.
                s.dragButton = left ? 1 : 2;
                s.dragItem = h;
                s.dragColumn = column;
            }
            SelectByMouse(s, msg, h, column);
            int editColumn = cell ? (int)TLHT_COLUMN(flags) : 0;
            if (dbl && s.Node(h)) {
                // StartAutoEdit works on the caret item, so SelectByMouse has to run first.
                // Passing VK_RETURN avoids its limits for typed keys.
                if (s.autoEdit[editColumn].mode & TLE_DBLCLICK)
                    StartAutoEdit(s, editColumn, VK_RETURN);
                else
                    ToggleItem(s, h);
            }
        }
    }
    UINT code = msg == WM_LBUTTONDOWN     ? NM_CLICK
                : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK
                : msg == WM_RBUTTONDOWN   ? NM_RCLICK
                                          : NM_RDBLCLK;
    NMTREEVIEWW nm{};
    FillNotifyItem(s, nm.itemOld, 0, 0, 0);
    // The click is reported for empty areas too, then with item 0, as it is when the item
    // disappeared during the handling above.
    FillNotifyItem(s, nm.itemNew, s.Node(h) ? h : 0, column, 0x401C);
    if (!s.Node(h)) nm.itemNew.stateMask = 0;
    nm.ptDrag = pt;
    Notify(s, code, &nm.hdr);
}

void OnLButtonUp(S& s, WPARAM keys, POINT pt)
{
    if (s.dragButton == 1) s.dragButton = 0;
    if (s.pendingClick) {
        s.pendingClick = false;
        UINT flags = 0;
        // Hit testing is repeated at the release point, so the item under the pointer now is the
        // one that gets selected.
        uint32_t h = HitTest(s, pt, &flags);
        if (h) {
            bool cell = (flags & (TLHT_ONSUBITEMICON | TLHT_ONSUBITEMLABEL | TLHT_ONSUBITEMSPACE)) != 0;
            int column = cell && (s.exStyle & TLX_CELLSELECT) ? (int)TLHT_COLUMN(flags) : 0;
            ClearFocusOutline(s);
            Select(s, h, column, TVC_BYMOUSE | 0x8000);
            if (s.Node(h)) EnsureVisible(s, h, column);
        }
    }
}

void OnMouseMove(S& s, WPARAM keys, POINT pt)
{
    if (!s.enabled) return;
    if (!(s.style & TVS_NOTOOLTIPS)) UpdateTip(s, pt);
    if (s.style & TVS_TRACKSELECT) {
        UINT flags = 0;
        uint32_t h = HitTest(s, pt, &flags);
        if (h && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
            SetHotCell(s, h, 0);
        else if (h && (flags & (TLHT_ONSUBITEMICON | TLHT_ONSUBITEMLABEL)))
            SetHotCell(s, h, (int)TLHT_COLUMN(flags));
    }
    // The armed button must also be down according to this message, so a release that happened
    // outside the window does not start a drag later.
    bool held = (s.dragButton == 1 && (keys & MK_LBUTTON)) || (s.dragButton == 2 && (keys & MK_RBUTTON));
    if (held && s.Node(s.dragItem)) {
        uint32_t h = s.dragItem;
        int button = s.dragButton;
        // Disarmed before the notification so that one press starts one drag. Dropping
        // pendingClick keeps the later release from reducing the dragged selection to one item.
        s.dragButton = 0;
        s.pendingClick = false;
        NMTREEVIEWW nm{};
        nm.action = (s.nodes[h]->state & TVIS_EXPANDED) ? 1 : 2;
        FillNotifyItem(s, nm.itemOld, 0, 0, 0);
        FillNotifyItem(s, nm.itemNew, h, s.dragColumn, 0x401C);
        nm.ptDrag = pt;
        Notify(s, button == 1 ? TVN_BEGINDRAGW : TVN_BEGINRDRAGW, &nm.hdr);
    }
}

// Without Ctrl, or with Ctrl and Shift together, keys move the selection; with Ctrl alone they
// scroll the view. Enter is handled apart and returns without sending TVN_KEYDOWN.
void OnKeyDown(S& s, UINT key, LPARAM data)
{
    if (!s.enabled) return;
    if (!s.hasFocus) {
        s.lock.Release();
        SetFocus(s.hwnd);
        s.lock.Acquire();
    }
    bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
    NMTVKEYDOWN kd{};
    kd.wVKey = (WORD)key;
    kd.flags = (UINT)data;
    if (key == VK_RETURN) {
        Notify(s, NM_RETURN, &kd.hdr);
        if (s.autoEdit[s.caretColumn].mode) StartAutoEdit(s, s.caretColumn, VK_RETURN);
        return;
    }
    if (!ctrl || shift) {
        int row = 0, column = 0;
        uint32_t current = s.caretItem;
        if (!s.Node(current)) {
            // Without a caret the outlined item is the starting point, replaced by its nearest
            // ancestor with a row if it is hidden.
            current = s.focusItem;
            while (s.Node(current) && !s.nodes[current]->row) current = s.nodes[current]->parent;
        }
        if (s.Node(current) && s.nodes[current]->row) {
            row = (int)s.nodes[current]->row - 1;
            column = current == s.caretItem ? s.caretColumn : s.focusColumn;
        } else {
            current = 0;
        }
        int newRow = row, newColumn = column;
        bool cellMoves = (s.exStyle & TLX_CELLSELECT) && s.columnCount > 1;
        // A page moves one row less than is visible, so 10 visible rows give a step of 9 and one
        // row stays in view for orientation.
        int page = std::max(1, s.pageRows - 1);
        TreeListNode* n = s.Node(current);
        switch (key) {
            case VK_UP: --newRow; break;
            case VK_DOWN: ++newRow; break;
            case VK_PRIOR: newRow -= page; break;
            case VK_NEXT: newRow += page; break;
            case VK_HOME: newRow = 0; break;
            case VK_END: newRow = s.rowCount() - 1; break;
            case VK_BACK: newRow = n && n->parent ? (int)s.nodes[n->parent]->row - 1 : 0; break;
            case VK_LEFT:
                // With cell selection Left changes the column. Otherwise it first collapses an
                // open item and only moves to the parent when there is nothing to collapse; Right
                // mirrors this with expanding and the next row.
                if (cellMoves)
                    --newColumn;
                else if (n && (n->state & TVIS_EXPANDED) && n->firstChild && (n->flags & NF_BUTTON))
                    Expand(s, current, false);
                else if (n && n->parent)
                    newRow = (int)s.nodes[n->parent]->row - 1;
                break;
            case VK_RIGHT:
                if (cellMoves)
                    ++newColumn;
                else if (n && !(n->state & TVIS_EXPANDED) && (n->flags & NF_BUTTON))
                    Expand(s, current, false);
                else if (n && (n->state & TVIS_EXPANDED))
                    ++newRow;
                break;
            case VK_SPACE:
                if (column == 0 && (s.style & TVS_CHECKBOXES) && s.Node(s.caretItem)) CycleCheck(s, s.caretItem, false);
                break;
            default: break;
        }
        // Keeps the target inside the list. With no rows this yields 0, which is not a valid
        // index, so the row count is tested before s.rows is read.
        newRow = std::max(0, std::min(newRow, s.rowCount() - 1));
        newColumn = (s.exStyle & TLX_CELLSELECT) ? std::max(0, std::min(newColumn, s.columnCount - 1)) : 0;
        // Without a current item even an unchanged position selects something. The list of keys
        // stops other keys, such as letters, from doing so.
        if (s.rowCount() && (newRow != row || newColumn != column || !current) &&
            (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END ||
             key == VK_BACK || key == VK_LEFT || key == VK_RIGHT)) {
            uint32_t target = s.rows[newRow];
            uint32_t old = s.caretItem;
            // While fewer than two items are selected the anchor follows the old caret, ready to
            // be the fixed end of a later range.
            if (s.selectedCount < 2)
                s.anchorItem = old;
            else
                ClearFocusOutline(s);
            bool multi = (s.exStyle & TLX_MULTISELECT) != 0;
            if (s.rangePending && multi) {
                Select(s, target, newColumn, 0x8002);
                if (s.Node(s.anchorItem)) SelectTreeRange(s, s.anchorItem, target, newColumn, TVC_BYKEYBOARD);
                s.rangePending = false;
            } else {
                Select(s, target, newColumn, TVC_BYKEYBOARD | (shift && multi ? 0 : 0x8000));
                // The range runs from the caret before the move to the target. The old item is
                // checked because Select may have led to its removal.
                if (shift && multi && s.Node(old)) SelectRowRange(s, old, target, newColumn, TVC_BYKEYBOARD);
            }
            if (s.Node(target)) EnsureVisible(s, target, newColumn);
        }
    } else {
        switch (key) {
            case VK_UP: SetTopRow(s, s.topRow - 1); break;
            case VK_DOWN: SetTopRow(s, s.topRow + 1); break;
            case VK_PRIOR: SetTopRow(s, s.topRow - s.pageRows); break;
            case VK_NEXT: SetTopRow(s, s.topRow + s.pageRows); break;
            case VK_HOME: SetTopRow(s, 0); break;
            case VK_END: SetTopRow(s, MaxTopRow(s)); break;
            case VK_LEFT: SetScrollX(s, s.scrollX - 16); break;
            case VK_RIGHT: SetScrollX(s, s.scrollX + 16); break;
            case VK_SPACE:
                if (s.Node(s.caretItem) && (s.nodes[s.caretItem]->flags & NF_BUTTON)) Expand(s, s.caretItem, false);
                break;
            default: break;
        }
    }
    // The parent hears of the key after the control has acted on it, so a handler already sees the
    // new caret.
    Notify(s, TVN_KEYDOWN, &kd.hdr);
    // Read after the notification, so the caret's present column decides. Ctrl combinations never
    // open an editor here, and StartAutoEdit sorts out the remaining keys.
    if (!ctrl && s.autoEdit[s.caretColumn].mode) StartAutoEdit(s, s.caretColumn, key);
}

}  // namespace treelist
