// Selection (single, multiple, single-expand), scrolling into view, navigation, item rectangles, the hot
// mark, the insert mark and cell colours.
#include <algorithm>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// A full row mark colours every column, so one cell would not be enough there.
void RepaintSelection(S& s, uint32_t h, int column)
{
    if (s.exStyle & TLX_FULLROWMARK)
        RepaintRow(s, h);
    else
        RepaintCell(s, h, column);
}

// Clears the bit and the count together, and only if the bit was set, so that selectedCount keeps
// matching the selected items. It neither notifies nor repaints.
void Deselect(S& s, uint32_t h)
{
    TreeListNode* n = s.Node(h);
    if (n && (n->state & TVIS_SELECTED)) {
        n->state &= ~TVIS_SELECTED;
        --s.selectedCount;
    }
}

// Lists the item first and its root last, so two paths share their common ancestors at the back.
void Path(S& s, uint32_t h, std::vector<uint32_t>& out)
{
    for (; h; h = s.nodes[h]->parent) out.push_back(h);
}

}  // namespace

// Next item in tree order, whether expanded or not: the first child, else the next sibling of the
// item or of its nearest ancestor that has one. Climbing ends at `stop`, which keeps a walk inside
// one subtree. If A holds B and D, and B holds C, then C leads to D, and D with stop A gives 0.
// The handle must be live.
uint32_t NextInTree(S& s, uint32_t h, uint32_t stop)
{
    TreeListNode* n = s.nodes[h];
    if (n->firstChild) return n->firstChild;
    while (h && h != stop && !s.Next(h)) h = s.nodes[h]->parent;
    return h && h != stop ? s.Next(h) : 0;
}

// Flips one item in a multiple selection without moving the caret. It returns 0 for the caret
// item, an unknown item or a refused change.
int ToggleSelection(S& s, uint32_t h, int column, UINT action)
{
    TreeListNode* n = s.Node(h);
    if (!n || h == s.caretItem) return 0;
    NMTREEVIEWW nm{};
    nm.action = action;
    FillNotifyItem(s, nm.itemOld, 0, 0, 0x801C);
    FillNotifyItem(s, nm.itemNew, h, column, 0x801C);
    // The parent is told the state the item is about to have.
    nm.itemNew.state ^= TVIS_SELECTED;
    if (Notify(s, TVN_SELCHANGINGW, &nm.hdr)) return 0;
    // Handlers may delete the item, so it is looked up again after each notification.
    if (!s.Node(h)) return 0;
    Notify(s, TVN_SELCHANGEDW, &nm.hdr);
    n = s.Node(h);
    if (!n) return 0;
    n->state ^= TVIS_SELECTED;
    if (n->state & TVIS_SELECTED)
        ++s.selectedCount;
    else
        --s.selectedCount;
    RepaintSelection(s, h, column);
    return 1;
}

// Moves the caret and selects the item; h = 0 leaves no caret. Returns 0 when refused, 1 when done
// or already so, and 2 when the single-expand step ran as well.
int Select(S& s, uint32_t h, int column, UINT action)
{
    if ((column != 0 && column >= s.columnCount) || column < 0 || (h && !s.Node(h))) return 0;
    bool multi = (s.exStyle & TLX_MULTISELECT) != 0;
    // Nothing to do, and nobody is notified. With several items selected in multiple mode the call
    // goes on, since the others may have to be dropped.
    if (h == s.caretItem && column == s.caretColumn && (s.selectedCount <= 1 || !multi) &&
        (!h || (s.nodes[h]->state & TVIS_SELECTED)))
        return 1;
    // Bit 0x8000 asks for the other selections to be dropped; it is masked off before the action
    // is reported. With 3, 5 and 9 selected and the caret on 5, the walk toggles 9, then 3, and
    // stops at a count of 1. A refusal ends the walk but not the selection of the new item.
    if (multi && (action & 0x8000) && s.selectedCount > 1) {
        for (uint32_t k = s.maxHandle; k >= 1 && s.selectedCount > 1; --k)
            if (k != s.caretItem && s.Node(k) && (s.nodes[k]->state & TVIS_SELECTED))
                if (!ToggleSelection(s, k, 0, action & 0x7FFF)) break;
    }
    uint32_t old = s.caretItem;
    int oldColumn = s.caretColumn;
    // In multiple mode without 0x8000 the old item stays selected, so it is not reported as losing
    // the selection.
    bool reportOld = !multi || (action & 0x8000);
    NMTREEVIEWW nm{};
    nm.action = action & 0x7FFF;
    FillNotifyItem(s, nm.itemOld, reportOld ? old : 0, reportOld ? oldColumn : 0, 0x801C);
    FillNotifyItem(s, nm.itemNew, h, column, 0x801C);
    if (h) nm.itemNew.state |= TVIS_SELECTED;
    if (Notify(s, TVN_SELCHANGINGW, &nm.hdr)) return 0;
    if (h && !s.Node(h)) return 0;
    // Read again, as the handler may have moved the caret or deleted its item.
    old = s.Node(s.caretItem) ? s.caretItem : 0;
    if (old) {
        RepaintSelection(s, old, s.caretColumn);
        if (reportOld) Deselect(s, old);
    }
    if (h) {
        // The caret can only stand on a cell that exists, so one is created if needed.
        if (column > 0) s.CellOrCreate(h, column);
        TreeListNode* n = s.nodes[h];
        // An item already selected must not be counted twice.
        if (!(n->state & TVIS_SELECTED)) {
            n->state |= TVIS_SELECTED;
            ++s.selectedCount;
        }
    }
    s.caretItem = h;
    s.caretColumn = h ? column : 0;
    if (h) RepaintSelection(s, h, column);
    Notify(s, TVN_SELCHANGEDW, &nm.hdr);
    if (!(s.style & TVS_SINGLEEXPAND)) {
        if ((s.style & TVS_SHOWSELALWAYS) && s.caretItem) EnsureVisible(s, s.caretItem, s.caretColumn);
        return 1;
    }
    NMTREEVIEWW se{};
    FillNotifyItem(s, se.itemOld, old, 0, 0x1C);
    FillNotifyItem(s, se.itemNew, h, 0, 0x1C);
    LRESULT answer = Notify(s, TVN_SINGLEEXPAND, &se.hdr);
    std::vector<uint32_t> oldPath, newPath;
    if (s.Node(old)) Path(s, old, oldPath);
    if (s.Node(h)) Path(s, h, newPath);
    // Strip the common ancestors.
    while (!oldPath.empty() && !newPath.empty() && oldPath.back() == newPath.back()) {
        // Shared ancestors stay as they are. Going from Root/A/B to Root/C leaves B and A to
        // collapse and C to expand.
        oldPath.pop_back();
        newPath.pop_back();
    }
    // Bit 1 of the answer keeps the old branch open, bit 2 keeps the new one closed. The old
    // branch closes from the item upwards, the new one opens from the top down; each handle is
    // checked again because Expand may have led to deletions.
    if (!(answer & 1))
        for (uint32_t k : oldPath)
            if (s.Node(k) && (s.nodes[k]->state & TVIS_EXPANDED) && s.nodes[k]->firstChild) Expand(s, k, false);
    if (!(answer & 2))
        for (auto it = newPath.rbegin(); it != newPath.rend(); ++it)
            if (s.Node(*it) && !(s.nodes[*it]->state & TVIS_EXPANDED) && s.nodes[*it]->firstChild)
                Expand(s, *it, false);
    if ((s.style & TVS_SHOWSELALWAYS) && s.caretItem) EnsureVisible(s, s.caretItem, s.caretColumn);
    return 2;
}

// Scrolls as little as needed to show the item. Returns 1 if it already had a row, 0 if ancestors
// had to be expanded first or it could not be shown.
LRESULT EnsureVisible(S& s, uint32_t h, int column)
{
    TreeListNode* n = s.Node(h);
    if (!n) return 0;
    LRESULT result = 1;
    // Rows are stored from 1, and 0 means that the item lies under a collapsed ancestor. The
    // ancestors are collected before the first Expand, so the walk does not depend on a tree that
    // changes under it.
    if (!n->row) {
        result = 0;
        std::vector<uint32_t> ancestors;
        for (uint32_t a = n->parent; a; a = s.nodes[a]->parent) ancestors.push_back(a);
        for (uint32_t a : ancestors) {
            if (!s.Node(a)) return 0;
            if (!(s.nodes[a]->state & TVIS_EXPANDED) && Expand(s, a, false) != 0) return 0;
        }
        n = s.Node(h);
        if (!n || !n->row) return 0;
    }
    int r = (int)n->row - 1;
    int top = s.topRow;
    // Column -2 asks for the item on the top row instead of the smallest scroll.
    if (column == -2) {
        SetTopRow(s, r);
        return result;
    }
    if (r < top)
        top = r;
    else if (r >= top + s.pageRows) {
        // Puts the item on the last full row: with 10 rows to a page, row 20 gives a top of 11.
        top = r + 1 - s.pageRows;
        int limit = s.rowCount() - s.pageRows + 1;
        if (top > limit) top = limit;
        if (top < 0) top = 0;
    }
    SetTopRow(s, top);
    if (column >= 0 && column < s.columnCount) {
        int L = s.columnX[column], R = s.columnX[column + 1], W = s.clientWidth, X = s.scrollX;
        // A column right of the view is brought to the left edge; one cut off at the right moves
        // in just far enough. With L = 150, R = 250, W = 200 and X = 0, x becomes 50. The minimum
        // with L lets the left edge win when a column is wider than the window.
        int x = L > X + W ? L : X;
        if (x >= R) x = L;
        if (R > x + W) x = R - W;
        int last = s.columnX[s.columnCount] - W / 2;
        x = std::min({x, L, last});
        if (x < 0) x = 0;
        SetScrollX(s, x);
    }
    return result;
}

LRESULT GetNextItem(S& s, UINT code, uint32_t h)
{
    bool root = h == kRoot;
    TreeListNode* n = root ? nullptr : s.Node(h);
    // Rows outside the list answer 0, so the cases below need no bounds check of their own.
    auto rowItem = [&](int r) -> LRESULT { return r >= 0 && r < s.rowCount() ? s.rows[r] : 0; };
    switch (code) {
        case TVGN_ROOT: return s.firstRoot;
        case TVGN_NEXT: return n ? s.Next(h) : 0;
        case TVGN_PREVIOUS: return n ? s.Prev(h) : 0;
        case TVGN_PARENT: return n ? n->parent : 0;
        case TVGN_CHILD: return root || h == 0 ? s.firstRoot : n ? n->firstChild : 0;
        case TVGN_FIRSTVISIBLE: return rowItem(s.topRow);
        case TVGN_NEXTVISIBLE: {
            if (root) return rowItem(s.topRow);
            if (!n || !n->row) return 0;
            int r = (int)n->row - 1;
            // Only steps between full rows of the page count: with topRow 5 and 10 rows, rows 5 to
            // 13 have a next one and row 14 answers 0.
            return s.topRow <= r && r + 1 < s.topRow + s.pageRows ? rowItem(r + 1) : 0;
        }
        case TVGN_PREVIOUSVISIBLE: {
            if (!n || !n->row) return 0;
            int r = (int)n->row - 1;
            return s.topRow < r && r < s.topRow + s.pageRows ? rowItem(r - 1) : 0;
        }
        case TVGN_DROPHILITE: return s.hotItem;
        case TVGN_CARET: return s.caretItem;
        // The last row of the whole list, which may be far below the window.
        case TVGN_LASTVISIBLE: return rowItem(s.rowCount() - 1);
        case TLGN_HOTCOLUMN: return s.hotColumn;
        case TLGN_CARETCOLUMN: return s.caretColumn;
        case TLGN_NEXTSELECTED:
        case TLGN_NEXTSELECTEDCHILD: {
            uint32_t stop = 0, k;
            // The child variant stays inside the subtree of h, or covers the whole tree for the
            // root; the plain one runs from behind h to the end of the tree. Both also find
            // selected items under collapsed parents.
            if (code == TLGN_NEXTSELECTEDCHILD) {
                if (root)
                    k = s.firstRoot;
                else if (!n || !n->firstChild)
                    return 0;
                else {
                    stop = h;
                    k = n->firstChild;
                }
                for (; k; k = NextInTree(s, k, stop))
                    if (s.nodes[k]->state & TVIS_SELECTED) return k;
                return 0;
            }
            if (root) {
                k = s.firstRoot;
            } else {
                if (!n) return 0;
                k = NextInTree(s, h, 0);
            }
            for (; k; k = NextInTree(s, k, 0))
                if (s.nodes[k]->state & TVIS_SELECTED) return k;
            return 0;
        }
        case TLGN_FOCUS: return s.focusItem ? s.focusItem : s.caretItem;
        case TLGN_FOCUSCOLUMN: return s.focusItem ? s.focusColumn : s.caretColumn;
        default: return 0;
    }
}

BOOL GetItemRect(S& s, WPARAM flags, RECT* rect)
{
    if (!rect) return FALSE;
    uint32_t h;
    // As with TVM_GETITEMRECT, the caller passes the item handle in the first bytes of the
    // rectangle, so it must be read before anything is written there.
    std::memcpy(&h, rect, sizeof h);
    TreeListNode* n = s.Node(h);
    if (!n || !n->row || (int)n->row - 1 - s.topRow >= s.pageRowsPartial || (int)n->row - 1 < s.topRow) {
        SetRectEmpty(rect);
        return FALSE;
    }
    int row = (int)n->row - 1;
    rect->top = s.headerHeight + (row - s.topRow) * s.rowHeight;
    rect->bottom = rect->top + s.rowHeight;
    int low = flags & 0xFF;
    int column = 0;
    if (low == TLR_CELL || low == TLR_CELLLABEL) {
        // The column comes in the top byte of the flags; one out of range falls back to column 0.
        column = (int)((flags >> 24) & 0xFF);
        if (column >= s.columnCount) column = 0;
        rect->left = (s.columnCount ? s.columnX[column] : 0) - s.scrollX;
        rect->right = (s.columnCount ? s.columnX[column + 1] : s.clientWidth) - s.scrollX;
    } else {
        rect->left = -s.scrollX;
        rect->right = s.clientWidth;
    }
    if (flags & 1) {
        if (column > 0) {
            TreeListCell* c = s.Cell(h, column);
            // Relies on the flag set by the last paint of the cell, so the label starts after the
            // image only if space was taken for one.
            if (c && (c->flags & NF_IMAGEDRAWN)) rect->left += s.imageWidth;
        } else {
            rect->left += LabelLeft(s, h);
        }
        // In a narrow column the image can reach past the right edge; the rectangle then becomes
        // empty, not crossed.
        if (rect->left > rect->right) rect->left = rect->right;
    }
    return TRUE;
}

// At most one cell is hot: the old one loses its flag and is repainted before the new one gets it.
// An unknown item or column clears the mark and returns 0, while h = 0 clears it and returns 1.
LRESULT SetHotCell(S& s, uint32_t h, int column)
{
    if (!(s.exStyle & TLX_CELLSELECT)) column = 0;
    auto clear = [&]() {
        TreeListCell* c = s.Node(s.hotItem) ? s.AnyCell(s.hotItem, s.hotColumn) : nullptr;
        if (c) {
            c->flags &= ~NF_HOT;
            RepaintCell(s, s.hotItem, s.hotColumn);
        }
        s.hotItem = 0;
        s.hotColumn = 0;
    };
    if ((column != 0 && column >= s.columnCount) || (h && !s.Node(h))) {
        clear();
        return 0;
    }
    if (h == s.hotItem && column == s.hotColumn) return 1;
    clear();
    if (h) {
        TreeListCell* c = s.AnyCell(h, column);
        if (!c) return 0;
        c->flags |= NF_HOT;
        s.hotItem = h;
        s.hotColumn = column;
        RepaintCell(s, h, column);
    }
    return 1;
}

// The insert mark is a real item with an empty label and its own background, so it takes up a row.
// The previous mark is deleted first; h = 0 does only that and returns its result. While the
// control is busy, no item is inserted or deleted.
LRESULT SetInsertMark(S& s, uint32_t h, bool after)
{
    LRESULT removed = 0;
    if (s.insertMarkItem) {
        if (s.busy) return 0;
        removed = DeleteItem(s, s.insertMarkItem);
        s.insertMarkItem = 0;
    }
    if (!h) return removed;
    TreeListNode* n = s.Node(h);
    if (!n || s.busy) return 0;
    TVINSERTSTRUCTW ins;
    ins.hParent = n->parent ? Item(n->parent) : TVI_ROOT;
    // A mark before h goes after its previous sibling, or to the front when h is the first child.
    ins.hInsertAfter = after ? Item(h) : s.Prev(h) ? Item(s.Prev(h)) : TVI_FIRST;
    ins.itemex.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_TEXT;
    ins.itemex.iImage = ins.itemex.iSelectedImage = -2;
    ins.itemex.pszText = const_cast<wchar_t*>(L"");
    uint32_t mark = InsertItem(s, &ins);
    if (!mark) return 0;
    for (int c = 0; c < s.columnCount; ++c) {
        TreeListCell* cell = c ? s.CellOrCreate(mark, c) : s.nodes[mark];
        if (cell) {
            cell->backColor = s.colors[TLC_INSERTMARK];
            cell->flags |= NF_OWNBKCOLOR;
        }
    }
    // The loop above does not run without columns, so the item itself is coloured here.
    s.nodes[mark]->backColor = s.colors[TLC_INSERTMARK];
    s.nodes[mark]->flags |= NF_OWNBKCOLOR;
    s.insertMarkItem = mark;
    return mark;
}

LRESULT SetCellColor(S& s, WPARAM cell, COLORREF color, bool background)
{
    // Handle in the low 24 bits, column in the top 8: 0x02000005 is column 2 of item 5.
    uint32_t h = (uint32_t)(cell & 0xFFFFFF);
    int column = (int)((cell >> 24) & 0xFF);
    if (!s.Node(h) || (column != 0 && column >= s.columnCount)) return -1;
    TreeListCell* c = column ? s.CellOrCreate(h, column) : s.nodes[h];
    if (!c) return -1;
    uint8_t flag = background ? NF_OWNBKCOLOR : NF_OWNTEXTCOLOR;
    COLORREF& own = background ? c->backColor : c->textColor;
    // The old colour is read before `own`, a reference into the cell, is overwritten. -1 stands
    // for no colour of its own, and passing -1 takes the colour away again.
    LRESULT previous = (c->flags & flag) ? (LRESULT)own : -1;
    if (color == (COLORREF)-1) {
        c->flags &= ~flag;
    } else {
        own = color;
        c->flags |= flag;
    }
    LRESULT now = (c->flags & flag) ? (LRESULT)own : -1;
    if (now != previous) RepaintCell(s, h, column);
    return previous;
}

// Answers -1 for a bad item or column, for a cell that does not exist and for one without its own
// colour.
LRESULT GetCellColor(S& s, uint32_t h, int column, bool background)
{
    if (!s.Node(h) || (column != 0 && column >= s.columnCount) || column < 0) return -1;
    TreeListCell* c = s.AnyCell(h, column);
    uint8_t flag = background ? NF_OWNBKCOLOR : NF_OWNTEXTCOLOR;
    if (!c || !(c->flags & flag)) return -1;
    return background ? c->backColor : c->textColor;
}

}  // namespace treelist
