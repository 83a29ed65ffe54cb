// Columns: the header control, inserting and deleting columns with their cell tables, automatic widths,
// the column edges and the header's notifications.
#include <algorithm>
#include <new>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Keeps the header control, the cell tables and the column edges in step as columns come, go and
// change width. The header is the source of the widths: code here sets them there, and
// RebuildColumnEdges then reads the item rectangles back into columnX, which layout and
// invalidation use. Column 0's texts and colours live in the nodes and column c's in cells[c - 1],
// so inserting or deleting at the front moves data between the two. The lock is held on entry and
// released only around calls that send messages back to the control.
int HeaderWidth(S& s, int column)
{
    HDITEMW hd{};
    hd.mask = HDI_WIDTH;
    return s.headerWnd && SendMessageW(s.headerWnd, HDM_GETITEMW, column, (LPARAM)&hd) ? hd.cxy : 0;
}

void SetHeaderWidth(S& s, int column, int width)
{
    HDITEMW hd{};
    hd.mask = HDI_WIDTH;
    hd.cxy = width;
    SendMessageW(s.headerWnd, HDM_SETITEMW, column, (LPARAM)&hd);
}

// Width by the stored edges, valid only after RebuildColumnEdges. Since each edge lies one pixel
// before the header item's right side, header widths 100 and 50 give edges 0, 99, 149 and so
// measured widths 99 and 50.
int MeasuredWidth(S& s, int column) { return s.columnX[column + 1] - s.columnX[column]; }

// Moves what a cell shows (text, image, colours, font bits) from one cell to another, leaving `from`
// empty; the row's own bits (selection, expansion, buttons) stay with the node.
void MoveCellData(TreeListCell& from, TreeListCell& to)
{
    // These masks divide what travels with the cell from what stays with the row. On both sides
    // only the masked bits are touched, so a node keeps its row bits whether it is giving or
    // receiving.
    const uint32_t cellState = TVIS_FOCUSED | TVIS_DROPHILITED | TVIS_BOLD;
    const uint8_t cellFlags = NF_IMAGEDRAWN | NF_HOT | NF_OWNTEXTCOLOR | NF_OWNBKCOLOR | NF_FOCUSOUTLINE;
    const uint8_t cellCallbacks = CB_TEXT | CB_IMAGE;
    to.text.swap(from.text);
    from.text.clear();
    to.image = from.image;
    from.image = -2;
    to.textWidth = from.textWidth;
    from.textWidth = 0;
    to.state = (to.state & ~cellState) | (from.state & cellState);
    from.state &= ~cellState;
    to.callbackFlags = (uint8_t)((to.callbackFlags & ~cellCallbacks) | (from.callbackFlags & cellCallbacks));
    from.callbackFlags &= (uint8_t)~cellCallbacks;
    to.flags = (uint8_t)((to.flags & ~cellFlags) | (from.flags & cellFlags));
    from.flags &= (uint8_t)~cellFlags;
    // The colours left behind in `from` need no reset, as the flags marking them as its own were
    // cleared above.
    to.textColor = from.textColor;
    to.backColor = from.backColor;
}

// Makes the header when the first column is inserted. On failure it returns false before any
// layout value has changed.
bool CreateHeader(S& s)
{
    int height = GetSystemMetrics(SM_CYHSCROLL);
    // The header starts left of the window by the scroll offset and is wider by the same amount,
    // so its right end stays put: with scrollX 30 and a client width of 300 it starts at -30, is
    // 329 wide and ends at 299.
    s.headerWnd = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, -s.scrollX, 0,
                                  s.clientWidth + s.scrollX - 1, height, s.hwnd, (HMENU)(UINT_PTR)TREELIST_HEADER_ID,
                                  nullptr, nullptr);
    if (!s.headerWnd) return false;
    SendMessageW(s.headerWnd, WM_SETFONT, (WPARAM)SharedFont(false), 0);
    if (s.normalImages) SendMessageW(s.headerWnd, HDM_SETIMAGELIST, 0, (LPARAM)s.normalImages);
    // Set before the updates below, which lay out the rows in the space under the header.
    s.headerHeight = height;
    UpdatePageRows(s);
    UpdateRowHeight(s);
    RepaintRows(s);
    return true;
}

// Finds the width that fits the widest entry in the rows list, using text widths already measured.
// Column 0 also needs room for its indentation: text 60, indent 19, level 2 and a 16-pixel image
// need 60 + 38 + 8 + 16 = 122. With no rows the result for other columns is 0, which the caller
// takes as "leave the width alone".
int BestWidth(S& s, int column)
{
    int best = 0;
    for (uint32_t h : s.rows) {
        TreeListNode* n = s.nodes[h];
        int w;
        if (column == 0) {
            w = n->textWidth + s.indent * n->level + 8 + ((n->flags & NF_IMAGEDRAWN) ? s.imageWidth : 0);
        } else {
            TreeListCell* c = s.Cell(h, column);
            w = c ? c->textWidth + 8 + ((c->flags & NF_IMAGEDRAWN) ? s.imageWidth : 0) : 8;
        }
        best = std::max(best, w);
    }
    // Added once, not per row, because these extras are the same for every row of column 0.
    if (column == 0) {
        if (s.exStyle & TLX_GRIDLINES) best += 1;
        if (s.rootLines) best += s.indent;
        if (s.stateImages) best += s.stateImageWidth;
    }
    return best;
}

void AfterWidthChange(S& s)
{
    RebuildColumnEdges(s);
    UpdateHScroll(s);
}

}  // namespace

// Reads the edges back from the header and invalidates the rows from the first moved edge on. It
// has to run after any width change or the rows are drawn at the old positions.
void RebuildColumnEdges(S& s)
{
    int old[kMaxColumns + 2];
    std::copy(std::begin(s.columnX), std::end(s.columnX), old);
    s.columnX[0] = 0;
    for (int c = 0; c < s.columnCount; ++c) {
        RECT r{};
        SendMessageW(s.headerWnd, HDM_GETITEMRECT, c, (LPARAM)&r);
        s.columnX[c + 1] = r.right - 1;
    }
    // One edge beyond the last column marks the end of the client area, so the space right of the
    // columns counts as a stretch of its own.
    s.columnX[s.columnCount + 1] = s.clientWidth;
    for (int c = 0; c <= s.columnCount + 1; ++c) {
        // The first difference is enough, since everything to its right is repainted too. The area
        // starts at the edge before it, because the cell ending there changes width: edges 0, 99,
        // 149 becoming 0, 119, 169 repaint from 0. Edges do not include scrolling, so scrollX is
        // taken off.
        if (old[c] != s.columnX[c]) {
            int x = std::min(old[c], s.columnX[c]) - s.scrollX;
            if (c > 0) x = std::min(x, s.columnX[c - 1] - s.scrollX);
            RECT rc{std::max(0, x), s.headerHeight, s.clientWidth, s.clientHeight};
            InvalidateRect(s.hwnd, &rc, FALSE);
            break;
        }
    }
}

// Inserts a column and returns its index, or -1 on failure. The header item comes first and the
// tables second, so that a failure can still be undone; the column count, marks and widths follow
// once nothing can fail any more.
LRESULT InsertColumn(S& s, int index, const LVCOLUMNW* col)
{
    if (!col) return -1;
    if (!s.headerWnd && !CreateHeader(s)) return -1;
    if (s.columnCount >= kMaxColumns) return -1;
    // Out-of-range positions are moved to the nearest end: -5 becomes 0 and 99 becomes an append.
    index = std::max(0, std::min(index, s.columnCount));
    int available = s.clientWidth, autoCount = 0;
    for (int c = 0; c < s.columnCount; ++c) {
        if (s.autoWidth[c])
            ++autoCount;
        else
            available -= MeasuredWidth(s, c);
    }
    HDITEMW hd{};
    int align = 0;
    if (col->mask & LVCF_FMT) {
        hd.mask |= HDI_FORMAT;
        hd.fmt = col->fmt;
        // Values 1 and 2 of the format's low bits are stored swapped, so 1 (right) becomes 2 and 2
        // (centre) becomes 1; anything else is 0.
        align = (col->fmt & 3) == 1 ? 2 : (col->fmt & 3) == 2 ? 1 : 0;
    }
    if (col->mask & LVCF_IMAGE) {
        hd.mask |= HDI_IMAGE;
        hd.iImage = col->iImage;
    }
    if (col->mask & LVCF_TEXT) {
        hd.mask |= HDI_TEXT;
        hd.pszText = col->pszText;
        hd.cchTextMax = col->cchTextMax;
    }
    // A column given without a width becomes automatic and shares the space the fixed columns
    // leave.
    bool automatic = !(col->mask & LVCF_WIDTH);
    int share = 0, rest = 0;
    hd.mask |= HDI_WIDTH;
    if (!automatic) {
        hd.cxy = col->cx;
        if (autoCount) {
            share = std::max(16, available / autoCount);
            rest = available % autoCount;
        }
    } else {
        // With 301 pixels free and one automatic column present, share is 301 / 2 = 150 and rest
        // 1: the new column gets 150 and the old one 151. No share falls below 16.
        share = std::max(16, available / (autoCount + 1));
        rest = available % (autoCount + 1);
        hd.cxy = share;
    }
    if (SendMessageW(s.headerWnd, HDM_INSERTITEMW, index, (LPARAM)&hd) < 0) return -1;
    if (s.columnCount > 0) {
        // Cell data of column 0 lives in the nodes, so a new table goes in at max(index - 1, 0).
        int pos = std::max(index - 1, 0);
        try {
            // Allocated before any table moves, so running out of memory leaves the tables
            // untouched and only the header item has to be taken back.
            std::vector<TreeListCell*> table(s.maxHandle + 1, nullptr);
            // Swapping from the top down moves each table one place up and brings the unused last
            // one to pos. Inserting at 2 among three columns gives pos 1: column 2's table goes
            // from cells[1] to cells[2], and the new table takes cells[1].
            for (int c = kMaxColumns - 2; c > pos; --c) s.cells[c].swap(s.cells[c - 1]);
            for (TreeListCell* cell : s.cells[pos]) delete cell;
            s.cells[pos].swap(table);
        } catch (const std::bad_alloc&) {
            SendMessageW(s.headerWnd, HDM_DELETEITEM, index, 0);
            return -1;
        }
        // A column inserted before column 0: the nodes' cell data moves on with its column.
        if (index == 0) {
            s.sortedValid = false;  // the child order keeps the keys of the nodes' texts
            for (uint32_t h = 1; h <= s.maxHandle; ++h) {
                if (!s.nodes[h]) continue;
                TreeListCell* cell = new (std::nothrow) TreeListCell;
                if (!cell) continue;
                MoveCellData(*s.nodes[h], *cell);
                cell->state |= s.nodes[h]->state & 0x11;
                s.cells[0][h] = cell;
            }
        }
    }
    // Runs downwards so that each entry is copied before it is overwritten.
    for (int c = kMaxColumns - 1; c > index; --c) {
        s.columnAlign[c] = s.columnAlign[c - 1];
        s.autoWidth[c] = s.autoWidth[c - 1];
    }
    s.columnAlign[index] = align;
    s.autoWidth[index] = automatic;
    ++s.columnCount;
    s.autoWidthColumns += automatic ? 1 : 0;
    // Marks at or behind the new column move one to the right: column 2 becomes 3 when inserting
    // at 1. Column 0 is left out, as it also stands for "none"; the block below deals with it.
    for (int* c : {&s.caretColumn, &s.hotColumn, &s.focusColumn, &s.editColumn})
        if (*c && *c >= index) ++*c;
    // Column 0's data went on into column 1: its hot mark, focus outline and editing go with it.
    if (index == 0 && s.columnCount > 1) {
        if (s.hotItem && s.hotColumn == 0) s.hotColumn = 1;
        if (s.focusItem && s.focusColumn == 0) s.focusColumn = 1;
        if (s.editItem && s.editColumn == 0) s.editColumn = 1;
    }
    // Existing automatic columns share what the fixed columns leave.
    int lastAuto = -1;
    // The last of the older automatic columns takes the division's remainder; the new column
    // already got its width at insertion.
    for (int c = 0; c < s.columnCount; ++c)
        if (s.autoWidth[c] && c != index) lastAuto = c;
    for (int c = 0; c < s.columnCount; ++c)
        if (s.autoWidth[c] && c != index) SetHeaderWidth(s, c, share + (c == lastAuto ? rest : 0));
    RebuildColumnEdges(s);
    RepaintRows(s);
    UpdateHScroll(s);
    // The insertion mark is shown through the cells' own background colour, so the marked row
    // needs a coloured cell in the new column as well.
    if (s.insertMarkItem && index > 0) {
        TreeListCell* cell = s.CellOrCreate(s.insertMarkItem, index);
        if (cell) {
            cell->backColor = s.colors[TLC_INSERTMARK];
            cell->flags |= NF_OWNBKCOLOR;
        }
    }
    return index;
}

// Deletes a column and returns 1, or 0 for an index that does not exist. Marks on the column are
// cleared first, while its number and cells are still valid.
LRESULT DeleteColumn(S& s, int column)
{
    if (column < 0 || column >= s.columnCount) return 0;
    // Column 0's data is replaced by column 1's when column 0 goes: what marked it goes too (the caret stays
    // with the row).
    if (column > 0 && s.caretColumn == column) s.caretColumn = 0;
    if (s.editItem && s.editColumn == column) EndEdit(s, false);
    if (s.focusItem && s.focusColumn == column) {
        s.focusItem = 0;
        s.focusColumn = 0;
    }
    if (s.hotItem && s.hotColumn == column) SetHotCell(s, 0, 0);
    // Measured before the header item goes, because the stored edges still use the old numbering.
    int available = s.clientWidth;
    for (int c = 0; c < s.columnCount; ++c)
        if (c != column && !s.autoWidth[c]) available -= MeasuredWidth(s, c);
    SendMessageW(s.headerWnd, HDM_DELETEITEM, column, 0);
    bool wasAuto = s.autoWidth[column];
    --s.columnCount;
    if (s.columnCount > 0) {
        int pos = std::max(column - 1, 0);
        // Column 0 goes: column 1's cells become the nodes' data.
        if (column == 0) {
            s.sortedValid = false;  // the child order keeps the keys of the nodes' texts
            for (uint32_t h = 1; h <= s.maxHandle; ++h)
                if (s.nodes[h]) {
                    // A row without a cell in column 1 hands over an empty one, so that the old
                    // column 0 text does not stay in the node.
                    TreeListCell empty;
                    MoveCellData(s.cells[0][h] ? *s.cells[0][h] : empty, *s.nodes[h]);
                }
        }
        for (TreeListCell* cell : s.cells[pos]) delete cell;
        for (int c = pos; c < kMaxColumns - 2; ++c) s.cells[c].swap(s.cells[c + 1]);
        // After the swaps the last table holds the pointers just deleted; filling it with nulls
        // keeps them from being used or deleted again.
        s.cells[kMaxColumns - 2].assign(s.maxHandle + 1, nullptr);
    }
    if (wasAuto) --s.autoWidthColumns;
    for (int c = column; c < kMaxColumns - 1; ++c) {
        s.columnAlign[c] = s.columnAlign[c + 1];
        s.autoWidth[c] = s.autoWidth[c + 1];
    }
    s.columnAlign[kMaxColumns - 1] = 0;
    s.autoWidth[kMaxColumns - 1] = false;
    // Marks right of the deleted column follow their column one place to the left; with column 0
    // gone, a caret in column 1 lands in column 0.
    for (int* c : {&s.caretColumn, &s.hotColumn, &s.focusColumn, &s.editColumn})
        if (*c > column) --*c;
    int remaining = 0;
    for (int c = 0; c < s.columnCount; ++c) remaining += s.autoWidth[c] ? 1 : 0;
    for (int c = 0; c < s.columnCount; ++c) {
        if (!s.autoWidth[c]) continue;
        // Dividing what is left by the columns still to come uses up the remainder: 301 pixels for
        // two columns give 150 and then 151.
        int w = available / remaining;
        SetHeaderWidth(s, c, w);
        available -= w;
        --remaining;
    }
    // Without columns the header goes too and the rows get its space back, with column 0 across
    // the whole client width as after creation.
    if (s.columnCount == 0) {
        DestroyWindow(s.headerWnd);
        s.headerWnd = nullptr;
        s.headerHeight = 0;
        UpdatePageRows(s);
        UpdateRowHeight(s);
        s.columnX[0] = 0;
        s.columnX[1] = s.clientWidth;
        InvalidateRect(s.hwnd, nullptr, FALSE);
    } else {
        RebuildColumnEdges(s);
    }
    RepaintRows(s);
    UpdateHScroll(s);
    return 1;
}

// Spreads a change in width over the automatic columns and returns whether there was anything to
// spread. Each column takes its part of what remains, so 10 over three columns becomes 3, 3 and 4.
bool ResizeAutoColumns(S& s, int delta)
{
    if (!s.autoWidthColumns || !delta || !s.headerWnd) return false;
    int left = s.autoWidthColumns;
    for (int c = 0; c < s.columnCount && left > 0; ++c) {
        if (!s.autoWidth[c]) continue;
        // From the header's own width, so that repeated resizing does not drift by a pixel each time.
        int w = HeaderWidth(s, c);
        int header = w + delta / left;
        if (header < 16) header = 16;
        SetHeaderWidth(s, c, header);
        // Only the change really made is subtracted, so what the minimum of 16 held back goes to
        // the next columns: -30 over widths 20 and 100 gives 16 and 74.
        delta -= header - w;
        --left;
    }
    RebuildColumnEdges(s);
    return true;
}

// Has to list the same codes as the switch in OnHeaderNotify. Dispatch drops all others before
// taking the lock, so a code added only there would never arrive.
bool HeaderNotifyActedOn(UINT code)
{
    switch (code) {
        case HDN_ITEMCLICKW:
        case HDN_ITEMDBLCLICKW:
        case HDN_DIVIDERDBLCLICKW:
        case HDN_TRACKW:
        case HDN_ENDTRACKW: return true;
        default: return false;
    }
}

LRESULT OnHeaderNotify(S& s, NMHEADERW* nm)
{
    switch (nm->hdr.code) {
        case HDN_ITEMCLICKW:
        case HDN_ITEMDBLCLICKW: {
            // Passed on to the control's parent as a copy, because Notify overwrites the sender
            // fields and the header's own structure should stay as it is.
            NMHEADERW copy = *nm;
            return Notify(s, nm->hdr.code, &copy.hdr);
        }
        case HDN_DIVIDERDBLCLICKW: {
            int w = BestWidth(s, nm->iItem);
            if (!w) return 0;
            SetHeaderWidth(s, nm->iItem, w);
            AfterWidthChange(s);
            RepaintRows(s);
            if (!s.hasFocus) {
                // SetFocus sends WM_SETFOCUS at once, and Dispatch takes the lock for it; holding
                // the lock here would make the control wait for itself.
                s.lock.Release();
                SetFocus(s.hwnd);
                s.lock.Acquire();
            }
            return 0;
        }
        case HDN_TRACKW:
        case HDN_ENDTRACKW:
            // The width is applied during tracking as well, so the rows follow the divider while
            // it is dragged.
            if (nm->pitem && (nm->pitem->mask & HDI_WIDTH)) SetHeaderWidth(s, nm->iItem, nm->pitem->cxy);
            AfterWidthChange(s);
            RepaintRows(s);
            if (nm->hdr.code == HDN_ENDTRACKW && !s.hasFocus) {
                s.lock.Release();
                SetFocus(s.hwnd);
                s.lock.Acquire();
            }
            return 0;
        default: return 0;
    }
}

// Handles the column messages that LockedMessage passes on. -0x7FFF reports an unknown message, on
// which Dispatch falls back to the default procedure.
LRESULT ColumnMessage(S& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int column = (int)wParam;
    switch (msg) {
        case TLM_INSERTCOLUMN: return InsertColumn(s, column, (const LVCOLUMNW*)lParam);
        case TLM_DELETECOLUMN: return DeleteColumn(s, column);
        case TLM_GETCOLUMNWIDTH: return s.headerWnd ? HeaderWidth(s, column) : 0;
        case TLM_SETCOLUMNWIDTH: {
            if (!s.headerWnd) return 0;
            HDITEMW hd{};
            hd.mask = HDI_WIDTH;
            hd.cxy = (int)lParam;
            return SendMessageW(s.headerWnd, HDM_SETITEMW, column, (LPARAM)&hd);
        }
        case TLM_GETCOLUMN:
        case TLM_SETCOLUMN: {
            LVCOLUMNW* lv = (LVCOLUMNW*)lParam;
            if (!s.headerWnd || !lv) return 0;
            HDITEMW hd{};
            if (lv->mask & LVCF_FMT) hd.mask |= HDI_FORMAT;
            if (lv->mask & LVCF_IMAGE) hd.mask |= HDI_IMAGE;
            if (lv->mask & LVCF_WIDTH) hd.mask |= HDI_WIDTH;
            if (lv->mask & LVCF_TEXT) hd.mask |= HDI_TEXT;
            // Reading uses the caller's buffer: the header writes the text straight into pszText,
            // up to cchTextMax characters.
            hd.pszText = lv->pszText;
            hd.cchTextMax = lv->cchTextMax;
            if (msg == TLM_SETCOLUMN) {
                hd.fmt = lv->fmt;
                hd.iImage = lv->iImage;
                hd.cxy = lv->cx;
                return SendMessageW(s.headerWnd, HDM_SETITEMW, column, (LPARAM)&hd);
            }
            LRESULT r = SendMessageW(s.headerWnd, HDM_GETITEMW, column, (LPARAM)&hd);
            lv->mask = 0x17;
            lv->fmt = hd.fmt;
            lv->iImage = hd.iImage;
            lv->cx = hd.cxy;
            lv->pszText = hd.pszText;
            lv->cchTextMax = hd.cchTextMax;
            return r;
        }
        default: return -0x7FFF;
    }
}

}  // namespace treelist
