// Painting the rows: indentation, tree lines, expand buttons, images, labels with their decoration, the
// cells of further columns, grid lines; and the drag image of a cell.
#include <algorithm>
#include <string>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Paints a solid rectangle by drawing an empty string with ETO_OPAQUE, so no brush is made or
// freed. It leaves the DC's background colour changed, which does not show in later text because
// Run sets the TRANSPARENT background mode. Empty or crossed rectangles are dropped, as happens
// when column 0 is scrolled out and its right edge lies left of the content.
void Fill(HDC dc, const RECT& rc, COLORREF color)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

// LineTo leaves out the end point, so callers pass the coordinate one past the last pixel they
// want.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The old pen goes back into the DC before the new one is deleted, since GDI does not delete a
// selected pen.
void ColorLine(HDC dc, COLORREF color, int x1, int y1, int x2, int y2)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    Line(dc, x1, y1, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Weighted mean of two colours, taken per channel with integer division. With weights 1 and 2 and
// divisor 3, channels 255 and 200 give (255 + 400) / 3 = 218.
COLORREF Channels(COLORREF a, COLORREF b, int wa, int wb, int div)
{
    auto ch = [&](int x, int y) { return (x * wa + y * wb) / div; };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

struct PaintColors {
    COLORREF background, odd, even, grid;
};

// The text that fits in `width`: all of it, or its first characters and "...", or "..." alone.
std::wstring FitText(HDC dc, const wchar_t* text, int length, int textWidth, int width, int ellipsis, int maxMeasured)
{
    std::wstring t(text, length);
    if (textWidth <= width) return t;
    // The room left for characters once the dots and two spare pixels are taken off. With width
    // 50, dots of 9 and characters of 10 pixels, room is 39: three characters use 30, a fourth
    // would need 40, so three and the dots come back. Under 3 pixels of room the dots stand alone,
    // even if they are wider than the cell.
    int room = width - ellipsis - 2;
    if (room < 3) return L"...";
    // Caps the measuring calls for very long labels; characters past maxMeasured are cut off even
    // if there were room for them.
    int n = std::min(length, maxMeasured);
    int used = 0, k = 0;
    for (; k < n; ++k) {
        SIZE sz{};
        GetTextExtentPoint32W(dc, text + k, 1, &sz);
        if (used + sz.cx > room) break;
        used += sz.cx;
    }
    return t.substr(0, k) + L"...";
}

struct Painter {
    S& s;
    HDC dc;
    RECT update;
    PaintColors pc;
    // One clip region for each column, with the slot after the last column for the strip to its
    // right. A slot stays null where its column does not meet the update rectangle, and Run
    // deletes the others at its end.
    HRGN regions[kMaxColumns + 1] = {};
    // Widest row met in this paint, in unscrolled pixels; Run compares it with the stored width
    // afterwards.
    int contentWidth = 0;

    // Client area of a column; without columns, column 0 is the whole client. The last column gets
    // one extra pixel for its closing edge: with columnX 0, 100, 180 and scrollX 30, column 1
    // spans 70 to 151, and the strip to the right starts at 151.
    RECT ColumnSpan(int c) const
    {
        if (!s.columnCount) return RECT{0, 0, s.clientWidth, s.clientHeight};
        return RECT{s.columnX[c] - s.scrollX, 0, s.columnX[c + 1] - s.scrollX + (c + 1 == s.columnCount ? 1 : 0),
                    s.clientHeight};
    }

    // False means that nothing of the column needs painting, so the caller can skip fetching its
    // text and images too.
    bool Clip(int c)
    {
        if (!regions[c]) return false;
        SelectClipRgn(dc, regions[c]);
        return true;
    }

    // Draws the decorated or plain label in `area` (text box starting at area.left + 2).
    void Label(const wchar_t* text, int length, int textWidth, RECT area, UINT bits, int align, bool caretCell,
               COLORREF rowColor, COLORREF ownText, HFONT font, int ellipsis, int maxDecorated, int maxPlain)
    {
        bool focused = s.hasFocus && caretCell;
        // The low bits 0xB are TVIS_FOCUSED, TVIS_SELECTED and TVIS_DROPHILITED; the upper ones
        // are item flags, which the callers shift up by 16. The result picks the measuring cap,
        // the highlight branches and the shape of the text rectangle.
        bool decorated = (bits & 0x58000B) != 0;
        int width = area.right - area.left - 4;
        std::wstring shown = FitText(dc, text, length, textWidth, width, ellipsis, decorated ? maxDecorated : maxPlain);
        int shownWidth =
            shown.size() == (size_t)length ? textWidth : MeasureText(s, font, shown.c_str(), (int)shown.size());
        int left = area.left + 2;
        // Alignment 1 centres and 2 aligns right, but only for a label shown whole; a shortened
        // one starts at the left so that its beginning stays readable.
        if (shown.size() == (size_t)length && align == 1)
            left = area.left + (area.right - area.left - shownWidth) / 2;
        else if (shown.size() == (size_t)length && align == 2)
            left = area.right - 2 - shownWidth;
        int top = area.top + (area.bottom - area.top - s.fontHeight) / 2;
        RECT box{left - 2, top - 1, left + shownWidth + 2, top + s.fontHeight + 1};
        SelectObject(dc, font);
        COLORREF textColor;
        bool outline = false;
        // The order of the branches is the priority: the focused caret cell first, then a drop
        // target, then other selected cells, then the hot colour, then the item's own text colour.
        // Only the first also asks for the focus rectangle.
        if (decorated && (bits & TVIS_SELECTED) && caretCell && focused) {
            Fill(dc, box, GetSysColor(COLOR_HIGHLIGHT));
            textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
            outline = true;
        } else if (decorated && (bits & TVIS_DROPHILITED)) {
            Fill(dc, box, GetSysColor(COLOR_HIGHLIGHT));
            textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (decorated && (bits & TVIS_SELECTED) && (caretCell || s.selectedCount > 1)) {
            if (s.hasFocus) {
                Fill(dc, box, GetSysColor(COLOR_HIGHLIGHT));
                textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else {
                // With full row marking the row colour already shows the selection, so a control
                // without the focus adds no box of its own.
                if (!(s.exStyle & TLX_FULLROWMARK)) Fill(dc, box, GetSysColor(COLOR_MENU));
                textColor = s.colors[TLC_TEXT];
            }
        } else if (bits & (NF_HOT << 16)) {
            textColor = s.colors[TLC_HOTTEXT];
        } else if (bits & (NF_OWNTEXTCOLOR << 16)) {
            textColor = ownText;
        } else {
            textColor = s.colors[TLC_TEXT];
        }
        SetTextColor(dc, textColor);
        RECT tr{left + s.fixedPitchShift, top, left + shownWidth + 1, top + s.fontHeight};
        // A plain label may use the cell up to its right edge, while a decorated one is held to
        // the measured text so that it stays inside its box.
        if (!decorated) {
            tr = RECT{area.left + 2 + s.fixedPitchShift, top, area.right, top + s.fontHeight};
            if (align == 1 && shown.size() == (size_t)length)
                tr.left = left;
            else if (align == 2 && shown.size() == (size_t)length)
                tr.left = left;
        }
        DrawTextW(dc, shown.c_str(), (int)shown.size(), &tr, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        // Underlines hot and focused labels in the colour of their text; an empty label gets no
        // line.
        if ((bits & ((NF_HOT << 16) | TVIS_FOCUSED)) && !shown.empty())
            ColorLine(dc, textColor, left, top + s.underlineOffset, left + shownWidth, top + s.underlineOffset);
        if (outline || (bits & (NF_FOCUSOUTLINE << 16))) DrawFocusRect(dc, &box);
    }

    // The even mark colour is used only with alternating rows on; otherwise marked rows all get
    // the odd one. Run replaces the result when the control is disabled.
    COLORREF RowColor(int row, bool selected)
    {
        bool odd = (row & 1) != 0;
        if (selected && (s.exStyle & TLX_FULLROWMARK))
            return odd || !(s.exStyle & TLX_ALTROWCOLOR) ? s.colors[TLC_ROWMARKODD] : s.colors[TLC_ROWMARKEVEN];
        if (s.exStyle & (TLX_ALTROWCOLOR | TLX_GRIDLINES)) return odd ? pc.odd : pc.even;
        return pc.background;
    }

    void Column0(int row, int y, int bottom, uint32_t h, COLORREF rowColor, bool markRow)
    {
        // The question about children comes before the node is looked up, so the pointer used
        // below is taken after that call; if the item is gone by then, the column is left
        // unpainted.
        AskChildren(s, h);
        TreeListNode* n = s.Node(h);
        if (!n) return;
        RECT span = ColumnSpan(0);
        UINT bits = (n->state & 0xFFFF) | ((UINT)n->flags << 16);
        // Changes only the local copy: when the caret sits in another column, the label in column
        // 0 is not drawn as selected, though the item still is.
        if (s.caretColumn != 0 && h == s.caretItem) bits &= ~TVIS_SELECTED;
        int x = -s.scrollX;
        // Root items get an indent step of their own only with rootLines. At level 2 with
        // rootLines, an indent of 19 and no scrolling, there are 3 steps and the content starts at
        // x = 57.
        int indents = n->level + (s.rootLines ? 1 : 0);
        RECT indentRect{span.left, y, x + indents * s.indent, bottom};
        Fill(dc, indentRect, pc.background);
        bool lines = (s.style & TVS_HASLINES) != 0;
        HGDIOBJ oldPen = SelectObject(dc, SharedLinePen());
        if (lines) {
            // The parent's line stands one step left of this item's own, hence indents - 2. Going
            // up, each ancestor with a following sibling gets a line through the whole row; a last
            // child leaves its step blank.
            int k = indents - 2;
            for (uint32_t a = n->parent; a && k >= 0; a = s.nodes[a]->parent, --k)
                if (s.Next(a)) {
                    int lx = x + k * s.indent + s.buttonCenter;
                    // Starts on an odd y whatever the row's position: a row at 10 starts at 11,
                    // one at 11 stays there.
                    Line(dc, lx, y + ((y + 1) & 1), lx, bottom);
                }
        }
        int cx = x + (indents - 1) * s.indent + s.buttonCenter, cy = y + (bottom - y) / 2;
        if (indents > 0 && (s.style & (TVS_HASLINES | TVS_HASBUTTONS))) {
            if (lines) {
                // The line of a last sibling ends at the middle of the row, where the branch to
                // the label leaves it.
                Line(dc, cx, y, cx, s.Next(h) ? bottom : cy);
                Line(dc, cx, cy, x + indents * s.indent, cy);
            }
            if ((s.style & TVS_HASBUTTONS) && (n->flags & NF_BUTTON)) {
                // A 9 pixel frame around a 7 pixel inside, both centred on the lines. The
                // horizontal bar is always drawn; the vertical one that makes it a plus is left
                // out only for an item fully expanded, so a partly expanded one still shows plus.
                RECT frame{cx - 4, cy - 4, cx + 5, cy + 5}, inside{cx - 3, cy - 3, cx + 4, cy + 4};
                Fill(dc, frame, s.colors[TLC_BUTTONFRAME]);
                Fill(dc, inside, pc.background);
                Fill(dc, RECT{cx - 2, cy, cx + 3, cy + 1}, s.colors[TLC_SIGN]);
                if (!((n->state & TVIS_EXPANDED) && !(n->state & TVIS_EXPANDPARTIAL)))
                    Fill(dc, RECT{cx, cy - 2, cx + 1, cy + 3}, s.colors[TLC_SIGN]);
            }
        }
        SelectObject(dc, oldPen);
        x += indents * s.indent;
        if (s.exStyle & TLX_GRIDLINES) {
            ColorLine(dc, pc.grid, x, y, x, bottom);
            x += 1;
        }
        // A marked row hides the item's own background, so that the mark runs unbroken through the
        // columns.
        COLORREF back = !markRow && (n->flags & NF_OWNBKCOLOR) ? n->backColor : rowColor;
        Fill(dc, RECT{x, y, span.right, bottom}, back);
        if (s.stateImages) {
            // Bits 12 to 15 of the state hold the index. Index 0 draws nothing, but the width is
            // still taken, so labels line up with those of rows that have a state image.
            int index = (n->state >> 12) & 0xF;
            if (index)
                ImageList_Draw(s.stateImages, index, dc, x, y + (bottom - y - s.stateImageHeight) / 2, ILD_TRANSPARENT);
            x += s.stateImageWidth;
        }
        n->flags &= ~NF_IMAGEDRAWN;
        if (s.normalImages) {
            int image = CellImage(s, h, 0, (n->state & TVIS_SELECTED) != 0);
            n = s.nodes[h];
            // An image of -2 takes no room at all; other negative values draw nothing but keep the
            // space, so the label stays in line.
            if (image != -2) {
                // The overlay bits of the item state sit where the ILD_ overlay index is expected,
                // so they pass through without a shift. Cut items are drawn half blended.
                UINT style =
                    ILD_TRANSPARENT | (n->state & TVIS_OVERLAYMASK) | ((n->state & TVIS_CUT) ? ILD_BLEND50 : 0);
                if (image >= 0)
                    ImageList_Draw(s.normalImages, image, dc, x, y + (bottom - y - s.imageHeight) / 2, style);
                n->flags |= NF_IMAGEDRAWN;
                x += s.imageWidth;
            }
        }
        int length = 0;
        const wchar_t* text = CellText(s, h, 0, s.textBuffer1, &length);
        n = s.nodes[h];
        HFONT font = FontOf(s, n->state);
        // Callback text may differ at each paint and is measured every time. The item's own text
        // keeps its width in textWidth, where 0 with a non-empty label means not yet measured.
        int width = (n->callbackFlags & CB_TEXT) ? MeasureText(s, font, text, length) : n->textWidth;
        if (!(n->callbackFlags & CB_TEXT) && n->textWidth == 0 && length)
            width = n->textWidth = MeasureText(s, font, text, length);
        RECT area{x + 2, y, span.right, bottom};
        Label(text ? text : L"", length, width, area, bits, 0, h == s.caretItem && s.caretColumn == 0, back,
              n->textColor, font, (n->state & TVIS_BOLD) ? s.ellipsisWidthBold : s.ellipsisWidth, 509, 509);
        // Adding scrollX back makes the width independent of the scroll position: x = 40, scrollX
        // 30 and a text of 100 give 175.
        contentWidth = std::max(contentWidth, x + s.scrollX + width + 5);
        if (s.exStyle & TLX_GRIDLINES) ColorLine(dc, pc.grid, x - 1, bottom, span.right, bottom);
    }

    void Cell(int row, int y, int bottom, uint32_t h, int c, COLORREF rowColor, bool markRow)
    {
        RECT span = ColumnSpan(c);
        if (s.exStyle & TLX_GRIDLINES) {
            ColorLine(dc, pc.grid, span.left, y, span.left, bottom + 1);
            ColorLine(dc, pc.grid, span.left, bottom, span.right, bottom);
        }
        int left = span.left + ((s.exStyle & TLX_GRIDLINES) ? 1 : 0);
        TreeListCell* cell = s.Cell(h, c);
        // A cell that was never created has neither text nor colours, so the row colour is enough
        // and no cell is made by painting.
        if (!cell) {
            Fill(dc, RECT{left, y, span.right, bottom}, rowColor);
            return;
        }
        TreeListNode* n = s.nodes[h];
        // Of the item's state only the selected and the expansion bits (0xE2) count here; bold,
        // cut, drop highlight and the rest come from the cell itself.
        UINT bits = ((n->state & 0xE2) | cell->state) | ((UINT)cell->flags << 16);
        bool caretCell = h == s.caretItem && c == s.caretColumn;
        // Apart from the caret cell, a cell keeps the selected bit only when several items are
        // selected and single cells cannot be.
        if (!caretCell && !(s.selectedCount > 1 && (s.exStyle & TLX_CELLSELECT) == 0)) bits &= ~TVIS_SELECTED;
        COLORREF back = !markRow && (cell->flags & NF_OWNBKCOLOR) ? cell->backColor : rowColor;
        Fill(dc, RECT{left, y, span.right, bottom}, back);
        int x = left;
        cell->flags &= ~NF_IMAGEDRAWN;
        if (cell->image != -2 && s.normalImages) {
            int image = CellImage(s, h, c, false);
            cell = s.Cell(h, c);
            if (image >= 0)
                ImageList_Draw(s.normalImages, image, dc, x + 1, y + (bottom - y - s.imageHeight) / 2, ILD_TRANSPARENT);
            // Records that image space was taken; GetItemRect reads this flag to find where the
            // label begins. It is set even when the image index was negative and nothing was
            // drawn.
            cell->flags |= NF_IMAGEDRAWN;
            x += s.imageWidth + 1;
        }
        int length = 0;
        const wchar_t* text = CellText(s, h, c, s.textBuffer1, &length);
        cell = s.Cell(h, c);
        HFONT font = FontOf(s, cell->state);
        int width = (cell->callbackFlags & CB_TEXT) ? MeasureText(s, font, text, length) : cell->textWidth;
        if (!(cell->callbackFlags & CB_TEXT) && cell->textWidth == 0 && length)
            width = cell->textWidth = MeasureText(s, font, text, length);
        Label(text ? text : L"", length, width, RECT{x, y, span.right, bottom}, bits, s.columnAlign[c], caretCell, back,
              cell->textColor, font, (cell->state & TVIS_BOLD) ? s.ellipsisWidthBold : s.ellipsisWidth, 253, 256);
    }

    void Run()
    {
        HRGN paintRgn = CreateRectRgnIndirect(&update);
        int columns = std::max(1, s.columnCount);
        // Goes one past the last column for the strip on the right. Without columns that strip is
        // empty, does not intersect and leaves its slot null.
        for (int c = 0; c <= columns; ++c) {
            RECT span = c < columns ? ColumnSpan(c)
                                    : RECT{s.columnCount ? s.columnX[s.columnCount] - s.scrollX + 1 : s.clientWidth, 0,
                                           s.clientWidth, s.clientHeight};
            RECT part;
            if (IntersectRect(&part, &span, &update)) regions[c] = CreateRectRgnIndirect(&part);
        }
        if (s.enabled) {
            pc.background = s.colors[TLC_BACKGROUND];
            bool alt = (s.exStyle & (TLX_GRIDLINES | TLX_ALTROWCOLOR)) != 0;
            pc.odd = alt ? s.colors[TLC_ODDROW] : pc.background;
            pc.even = alt ? s.colors[TLC_EVENROW] : pc.background;
            pc.grid = s.colors[TLC_GRID];
        } else {
            pc.background = GetSysColor(COLOR_SCROLLBAR);
            // Disabled colours are mixed from system colours: the grid is one third window colour,
            // and odd rows lie halfway between grid and background.
            pc.grid = Channels(GetSysColor(COLOR_WINDOW), pc.background, 1, 2, 3);
            pc.odd = Channels(pc.grid, pc.background, 1, 1, 2);
            pc.even = pc.background;
        }
        HGDIOBJ oldFont = SelectObject(dc, s.font);
        HGDIOBJ oldPen = SelectObject(dc, SharedLinePen());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, s.colors[TLC_TEXT]);
        int drawn = 0;
        int y = s.headerHeight;
        // Bounded by pageRowsPartial, so a row cut off at the bottom is painted too. A missing
        // item still moves y on and leaves its place in the layout.
        for (int row = s.topRow; row < s.rowCount() && drawn < s.pageRowsPartial; ++row, ++drawn, y += s.rowHeight) {
            uint32_t h = s.rows[row];
            if (!s.Node(h)) continue;
            // Leaves the last pixel of the row free for the grid line.
            int bottom = y + s.rowHeight - ((s.exStyle & TLX_GRIDLINES) ? 1 : 0);
            bool markRow = (s.nodes[h]->state & TVIS_SELECTED) && (s.exStyle & TLX_FULLROWMARK);
            COLORREF rowColor = RowColor(row, (s.nodes[h]->state & TVIS_SELECTED) != 0);
            if (!s.enabled) rowColor = (row & 1) ? pc.odd : pc.even;
            if (Clip(0)) Column0(row, y, bottom, h, rowColor, markRow);
            // The item is looked up again before each further column, because the calls made while
            // painting the previous one could have removed it.
            for (int c = 1; c < s.columnCount && s.Node(h); ++c) {
                if (s.columnX[c] - s.scrollX > s.clientWidth) break;
                if (Clip(c)) Cell(row, y, bottom, h, c, rowColor, markRow);
            }
            if (s.columnCount && Clip(columns))
                Fill(dc, RECT{s.columnX[s.columnCount] - s.scrollX + 1, y, s.clientWidth, y + s.rowHeight}, rowColor);
        }
        // Back to the whole update area, as the space below the last row crosses the columns.
        // SelectClipRgn works with a copy, so paintRgn is still ours to delete.
        SelectClipRgn(dc, paintRgn);
        Fill(dc, RECT{0, y, s.clientWidth, s.clientHeight}, pc.background);
        SelectClipRgn(dc, nullptr);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldFont);
        // Only drawn rows count, so the stored width follows what is in view. With columns it is
        // at least the first column's width, and the scroll range is left alone because the
        // columns determine it.
        if (drawn && s.columnCount) contentWidth = std::max(contentWidth, s.columnX[1]);
        if (drawn && contentWidth != s.contentWidth) {
            s.contentWidth = contentWidth;
            if (!s.columnCount) UpdateHScroll(s);
        }
        DeleteObject(paintRgn);
        for (HRGN r : regions)
            if (r) DeleteObject(r);
    }
};

}  // namespace

// The Painter lives for one call, so regions and measured width start afresh at each paint.
void Paint(S& s, HDC dc, const RECT& update)
{
    Painter p{s, dc, update};
    p.Run();
}

// Returns a new image list that the caller must destroy, or null for an unknown item or column.
// Column 0 is accepted even when the control has no columns.
HIMAGELIST CreateDragImage(S& s, uint32_t h, int column)
{
    if (!s.Node(h) || (column != 0 && column >= s.columnCount) || column < 0) return nullptr;
    int length = 0;
    const wchar_t* text = CellText(s, h, column, s.textBuffer1, &length);
    TreeListCell* cell = s.AnyCell(h, column);
    int image = cell ? CellImage(s, h, column, false) : -2;
    cell = s.AnyCell(h, column);
    std::wstring label = cell ? std::wstring(text ? text : L"", length) : L"????";
    HFONT font = FontOf(s, cell ? cell->state : 0);
    int textWidth = cell ? (cell->textWidth ? cell->textWidth : MeasureText(s, font, label.c_str(), (int)label.size()))
                         : 4 * s.fontHeight;
    int height = std::min(32, std::max(s.fontHeight, image >= 0 && s.normalImages ? s.imageHeight : 0));
    bool withImage = s.normalImages && image >= 0;
    // Image, a gap of 2 and the text, cut at 240 pixels: text 100 with a 16 pixel image gives 118,
    // text 230 gives 240 instead of 248.
    int width = std::min(240, textWidth + (withImage ? s.imageWidth + 2 : 0));
    // Background that AddMasked turns transparent. Pixels of exactly this colour in the text or
    // the image would vanish as well.
    const COLORREF key = 0x5B4D7B;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    Fill(mem, RECT{0, 0, width, height}, key);
    if (withImage) ImageList_Draw(s.normalImages, image, mem, 0, 0, ILD_TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, s.colors[TLC_TEXT]);
    RECT tr{withImage ? s.imageWidth + 2 : 0, 0, width, height};
    DrawTextW(mem, label.c_str(), (int)label.size(), &tr, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    SelectObject(mem, oldFont);
    // The bitmap has to be out of the memory DC before the image list reads it.
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 0);
    // The list takes a copy of the pixels, so the bitmap is deleted whether or not the list could
    // be made.
    if (list) ImageList_AddMasked(list, bitmap, key);
    DeleteObject(bitmap);
    return list;
}

}  // namespace treelist
