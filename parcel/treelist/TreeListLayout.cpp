// Fonts and metrics, the row height, default colours, the check-box images, resizing, scroll bars,
// scrolling and the invalidation operations every other part uses.
#include <algorithm>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Works on all three channels at once: each drops to five bits, and seven parts of c plus one of h
// come to at most 31 * 8 = 248, so no channel carries into the next. A channel of 255 against 0
// gives 217.
COLORREF Blend78(COLORREF c, COLORREF h) { return ((c >> 3) & 0x1F1F1F) * 7 + ((h >> 3) & 0x1F1F1F); }

int SquaredDistance(COLORREF a, COLORREF b)
{
    int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

HFONT FontOf(S& s, UINT state) { return (state & TVIS_BOLD) ? s.boldFont : s.font; }

int MeasureText(S& s, HFONT font, const wchar_t* text, int length)
{
    if (!text || length <= 0) return 0;
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    return size.cx;
}

// Returns true only when the metrics were read again. The row height is not touched here, although
// UpdateRowHeight depends on fontHeight.
bool UpdateFonts(S& s)
{
    HFONT shared = SharedFont(false);
    if (!s.font) s.font = shared;
    // Only the shared font has a bold partner; with any other font, bold items are drawn and
    // measured in that same font.
    s.boldFont = s.font == shared ? SharedFont(true) : s.font;
    bool changed = false;
    // metricsFont remembers which font the metrics and cached widths belong to, so a call with the
    // same handle skips the costly part.
    if (s.font != s.metricsFont) {
        HDC dc = GetDC(s.hwnd);
        HGDIOBJ old = SelectObject(dc, s.font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(s.hwnd, dc);
        s.fontHeight = tm.tmHeight;
        s.underlineOffset = tm.tmAscent + 1;
        // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts, so the shift of -1
        // goes to the fixed-pitch ones.
        s.fixedPitchShift = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 0 : -1;
        s.metricsFont = s.font;
        // Widths measured in the former font no longer hold, so they go back to 0 in nodes and
        // cells alike; empty slots are passed over.
        for (TreeListNode* n : s.nodes)
            if (n) n->textWidth = 0;
        for (auto& table : s.cells)
            for (TreeListCell* c : table)
                if (c) c->textWidth = 0;
        changed = true;
    }
    s.ellipsisWidth = MeasureText(s, s.font, L"...", 3);
    s.ellipsisWidthBold = MeasureText(s, s.boldFont, L"...", 3);
    return changed;
}

// Counts the rows that fit whole and those that show at least in part. With 190 pixels under the
// header and rows of 20, pageRows is 9 and pageRowsPartial is (190 + 19) / 20 = 10.
void UpdatePageRows(S& s)
{
    s.rowsAreaHeight = std::max(0, s.clientHeight - s.headerHeight);
    // Keeps the divisions below from dividing by zero while no row height is set.
    int h = std::max(1, s.rowHeight);
    s.pageRows = (s.clientHeight - s.headerHeight) / h;
    s.pageRowsPartial = (s.clientHeight - s.headerHeight + h - 1) / h;
    // A header taller than the client area makes the difference negative; both counts then end at
    // 0.
    if (s.pageRows < 0) s.pageRows = 0;
    if (s.pageRowsPartial < 0) s.pageRowsPartial = 0;
}

void UpdateRowHeight(S& s)
{
    if (s.fixedHeight) return;
    // The tallest of state image, image and font decides, each with two pixels added, and 10 is
    // the least. A 13-pixel font beside 16-pixel images gives 18.
    int h = 10;
    if (s.stateImages) h = std::max(h, s.stateImageHeight + 2);
    h = std::max(h, s.imageHeight + 2);
    h = std::max(h, s.fontHeight + 2);
    if (s.exStyle & TLX_GRIDLINES) h += 1;
    if ((s.style & TVS_NONEVENHEIGHT) && (h & 1)) h += 1;
    // The page counts are derived from the row height and must follow it. The scroll bar is left
    // alone: UpdateVScroll compares pageRows with its last page and so notices the change when
    // next called.
    if (h != s.rowHeight) {
        s.rowHeight = h;
        UpdatePageRows(s);
        InvalidateRect(s.hwnd, nullptr, FALSE);
    }
}

// Fills in only the colours not set explicitly, so it can run again without losing those. The
// order matters: the even colour decides the odd one, and both go into the row marks.
void DefaultColors(S& s)
{
    COLORREF defaults[TLC_COUNT];
    defaults[TLC_BACKGROUND] = GetSysColor(COLOR_WINDOW);
    defaults[TLC_EVENROW] = GetSysColor(COLOR_WINDOW);
    COLORREF even = s.colorSet[TLC_EVENROW] ? s.colors[TLC_EVENROW] : defaults[TLC_EVENROW];
    defaults[TLC_ODDROW] = GetSysColor(COLOR_INFOBK);
    // A squared distance below 64 means less than 8 apart in a single channel, too close to tell
    // rows apart. The odd row then takes the even colour with 8 less blue: white gives (255, 255,
    // 247).
    if (SquaredDistance(defaults[TLC_ODDROW], even) < 64)
        defaults[TLC_ODDROW] = RGB(GetRValue(even), GetGValue(even), std::max(0, (int)GetBValue(even) - 8));
    COLORREF odd = s.colorSet[TLC_ODDROW] ? s.colors[TLC_ODDROW] : defaults[TLC_ODDROW];
    defaults[TLC_GRID] = GetSysColor(COLOR_BTNFACE);
    defaults[TLC_TEXT] = GetSysColor(COLOR_WINDOWTEXT);
    defaults[TLC_SIGN] = GetSysColor(COLOR_WINDOWTEXT);
    defaults[TLC_BUTTONFRAME] = GetSysColor(COLOR_BTNSHADOW);
    // A COLORREF keeps blue in its top colour byte, so this inverts blue alone: black text becomes
    // pure blue when hot.
    defaults[TLC_HOTTEXT] = GetSysColor(COLOR_WINDOWTEXT) ^ 0xFF0000;
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    defaults[TLC_ROWMARKODD] = Blend78(odd, highlight);
    defaults[TLC_ROWMARKEVEN] = Blend78(even, highlight);
    defaults[TLC_INSERTMARK] = GetSysColor(COLOR_INFOBK);
    for (int i = 0; i < TLC_COUNT; ++i)
        if (!s.colorSet[i]) s.colors[i] = defaults[i];
}

// Draws three 16-pixel cells side by side: the first stays blank, the second holds an empty box,
// the third a checked one. State image 0 means no image, so the boxes get indexes 1 and 2.
void BuildCheckBoxes(S& s)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 48, 16};
    // The highlight colour serves as the mask colour: ImageList_AddMasked makes the pixels of that
    // colour transparent, leaving only the boxes.
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(dc, &all, back);
    DeleteObject(back);
    RECT unchecked{17, 2, 30, 15}, checked{33, 2, 46, 15};
    DrawFrameControl(dc, &unchecked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
    DrawFrameControl(dc, &checked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
    // The bitmap has to leave the device context before the image list can read it and before it
    // can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 14);
    if (list) ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_HIGHLIGHT));
    // The image list keeps its own copy of the pixels, so the bitmap goes whether or not the list
    // was created.
    DeleteObject(bitmap);
    if (!list) return;
    s.stateImages = list;
    // Marks the list as the control's own, which is what lets DestroyOwnStateImages free it.
    s.ownStateImages = true;
    s.stateImageWidth = 16;
    s.stateImageHeight = 16;
    UpdateRowHeight(s);
}

// A list that is not marked as own is left in place, since someone else owns it. The row height
// keeps its value until UpdateRowHeight runs.
void DestroyOwnStateImages(S& s)
{
    if (s.ownStateImages && s.stateImages) {
        ImageList_Destroy(s.stateImages);
        s.stateImages = nullptr;
        s.stateImageWidth = s.stateImageHeight = 0;
    }
    s.ownStateImages = false;
}

// ---- Invalidation ----

static bool RowOnPage(S& s, uint32_t h, int* y)
{
    TreeListNode* n = s.Node(h);
    // Rows are numbered from 1 in the node, and 0 means the node has no shown row. topRow counts
    // from 0, hence the extra 1 below: row 6 with topRow 3 is at place 2 on the page.
    if (!n || !n->row) return false;
    int k = (int)n->row - 1 - s.topRow;
    // Uses the partial count so that a row cut off by the bottom edge is still repainted.
    if (k < 0 || k >= s.pageRowsPartial) return false;
    *y = s.headerHeight + k * s.rowHeight;
    return true;
}

void RepaintCell(S& s, uint32_t h, int column)
{
    int y;
    if (!RowOnPage(s, h, &y)) return;
    RECT rc{0, y, s.clientWidth, y + s.rowHeight};
    // With columns present, column must be below columnCount, since the next entry of columnX
    // gives the right edge. One more pixel is included beyond that edge.
    if (s.columnCount) {
        rc.left = s.columnX[column] - s.scrollX;
        rc.right = s.columnX[column + 1] - s.scrollX + 1;
    }
    InvalidateRect(s.hwnd, &rc, FALSE);
}

void RepaintRow(S& s, uint32_t h)
{
    int y;
    if (!RowOnPage(s, h, &y)) return;
    RECT rc{0, y, s.clientWidth, y + s.rowHeight};
    InvalidateRect(s.hwnd, &rc, FALSE);
}

void RepaintFromRow(S& s, int row)
{
    // A row above the page counts as the first one on it, so the whole page is repainted. The area
    // reaches the client's bottom, covering the space that removed rows leave.
    int k = std::max(row - s.topRow, 0);
    if (k >= s.pageRowsPartial) return;
    RECT rc{0, s.headerHeight + k * s.rowHeight, s.clientWidth, s.clientHeight};
    InvalidateRect(s.hwnd, &rc, FALSE);
}

void RepaintRows(S& s)
{
    RECT rc{0, s.headerHeight, s.clientWidth, s.clientHeight};
    InvalidateRect(s.hwnd, &rc, FALSE);
}

void MoveHeader(S& s)
{
    if (!s.headerWnd) return;
    HWND header = s.headerWnd;
    // The header is shifted left by the scroll offset and widened by as much, so its right edge
    // stays put: width 300 and offset 40 give x -40, width 339 and an edge at 299.
    int x = -s.scrollX, w = s.clientWidth + s.scrollX - 1, h = s.headerHeight;
    // MoveWindow sends messages before it returns, so the lock is given up around it and the
    // arguments are taken beforehand. Callers must expect the state to have changed afterwards.
    s.lock.Release();
    MoveWindow(header, x, 0, w, h, TRUE);
    s.lock.Acquire();
}

// ---- Scroll bars ----

void UpdateHScroll(S& s)
{
    int range = s.columnCount ? s.columnX[s.columnCount] - 1 : s.contentWidth;
    if ((s.style & TVS_NOSCROLL) || (s.exStyle & TLX_NOHSCROLL)) range = 0;
    if (range == s.hRange && s.clientWidth == s.hPage) return;
    // Stored before the lock is released, so that a call arriving during SetScrollInfo with the
    // same range and page returns at once.
    s.hRange = range;
    s.hPage = s.clientWidth;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = range;
    si.nPage = (UINT)std::max(0, s.clientWidth);
    si.nPos = s.scrollX;
    HWND hwnd = s.hwnd;
    s.lock.Release();
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    s.lock.Acquire();
    // Once everything fits, an offset left from a narrower view would hide the left part, so it
    // goes back to 0 and the header follows.
    if ((int)si.nPage >= range && s.scrollX != 0) {
        s.scrollX = 0;
        RepaintRows(s);
        MoveHeader(s);
    }
}

void UpdateVScroll(S& s)
{
    int range = (s.style & TVS_NOSCROLL) ? 0 : s.rowCount();
    if (range == s.vRange && s.pageRows == s.vPage) return;
    s.vRange = range;
    s.vPage = s.pageRows;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = range;
    si.nPage = (UINT)std::max(0, s.pageRows);
    si.nPos = s.topRow;
    HWND hwnd = s.hwnd;
    s.lock.Release();
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    s.lock.Acquire();
    if (s.pageRows >= range && s.topRow != 0) {
        s.topRow = 0;
        RepaintRows(s);
    }
}

// Equals the last position a bar with maximum rowCount and page pageRows can reach. With 100 rows
// and a page of 10 it is 91, which leaves one empty row below the last.
int MaxTopRow(S& s) { return std::max(0, s.rowCount() - s.pageRows + 1); }

int MaxScrollX(S& s)
{
    // With columns the limit is the total width less the client's, halved twice with rounding: 500
    // and 301 give 200. Without columns only half the client width is taken off, giving 350.
    int limit = s.columnCount ? s.columnX[s.columnCount] - s.clientWidth / 2 - s.clientWidth / 2
                              : s.contentWidth - s.clientWidth / 2;
    return std::max(0, limit);
}

// Takes any value and clamps it, so callers may pass a plain sum or difference. The result tells
// whether the position moved.
bool SetTopRow(S& s, int top)
{
    top = std::max(0, std::min(top, MaxTopRow(s)));
    if (top == s.topRow) return false;
    s.topRow = top;
    SetScrollPos(s.hwnd, SB_VERT, top, TRUE);
    RepaintRows(s);
    return true;
}

bool SetScrollX(S& s, int x)
{
    x = std::max(0, std::min(x, MaxScrollX(s)));
    if (x == s.scrollX) return false;
    s.scrollX = x;
    SetScrollPos(s.hwnd, SB_HORZ, x, TRUE);
    RepaintRows(s);
    MoveHeader(s);
    return true;
}

LRESULT OnScroll(S& s, UINT msg, WPARAM wParam)
{
    int code = LOWORD(wParam);
    int thumb = (short)HIWORD(wParam);
    if (msg == WM_MOUSEWHEEL) {
        // A wheel turn with a button, Shift or Ctrl held is not used for scrolling; 0 reports
        // that, against 1 for a turn acted on.
        if (LOWORD(wParam) & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON)) return 0;
        // A standard notch is 120, so it moves two rows; turning away from the user is positive
        // and lowers topRow.
        SetTopRow(s, s.topRow - GET_WHEEL_DELTA_WPARAM(wParam) / 60);
        return 1;
    }
    if (msg == WM_VSCROLL) {
        // One row less than a page keeps a line of context in view, and at least 1 keeps paging
        // moving in a very low window.
        int page = std::max(1, s.pageRows - 1);
        switch (code) {
            case SB_LINEUP: SetTopRow(s, s.topRow - 1); break;
            case SB_LINEDOWN: SetTopRow(s, s.topRow + 1); break;
            case SB_PAGEUP: SetTopRow(s, s.topRow - page); break;
            case SB_PAGEDOWN: SetTopRow(s, s.topRow + page); break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: SetTopRow(s, thumb); break;
            default: break;
        }
        return 0;
    }
    switch (code) {
        case SB_LINELEFT: SetScrollX(s, s.scrollX - 16); break;
        case SB_LINERIGHT: SetScrollX(s, s.scrollX + 16); break;
        case SB_PAGELEFT: SetScrollX(s, s.scrollX - s.clientWidth); break;
        case SB_PAGERIGHT: SetScrollX(s, s.scrollX + s.clientWidth); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetScrollX(s, thumb); break;
        default: break;
    }
    return 0;
}

void OnSize(S& s, int width, int height)
{
    bool widthsChanged = false;
    if (width != s.clientWidth) {
        int delta = width - s.clientWidth;
        int old = s.clientWidth;
        // The new width is stored first because the header and scroll bar calls below read it from
        // the state; the old one lives on in `old` and `delta`.
        s.clientWidth = width;
        if (s.columnCount && s.autoWidthColumns) widthsChanged = ResizeAutoColumns(s, delta);
        if (width > old) {
            RECT strip{old, 0, width, s.clientHeight};
            InvalidateRect(s.hwnd, &strip, FALSE);
        }
        // The entry after the last column's right edge holds the client width. Without columns
        // that is entry 1.
        s.columnX[s.columnCount ? s.columnCount + 1 : 1] = width;
        if (!s.columnCount) s.columnX[1] = width;
        MoveHeader(s);
        // Comes after the columns are resized, since the range is taken from their right edge.
        UpdateHScroll(s);
    }
    if (height != s.clientHeight) {
        if (height > s.clientHeight) {
            RECT strip{0, s.clientHeight, s.clientWidth, height};
            InvalidateRect(s.hwnd, &strip, FALSE);
        }
        s.clientHeight = height;
        UpdatePageRows(s);
        UpdateVScroll(s);
    }
    if (widthsChanged && s.headerWnd) {
        HWND header = s.headerWnd;
        // RDW_UPDATENOW paints the header before the call returns, so the lock must be free for
        // that time.
        s.lock.Release();
        RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        s.lock.Acquire();
    }
}

// Adds up what stands left of the label, without subtracting scrollX. The handle must belong to an
// existing node. With root lines, indent 19, level 2 and 16-pixel state images it gives 19 + 38 +
// 16 = 73 before the style corrections.
int LabelLeft(S& s, uint32_t h)
{
    TreeListNode* n = s.nodes[h];
    int x = (s.rootLines ? s.indent : 0) + s.indent * n->level;
    if (s.stateImages) x += s.stateImageWidth;
    if (!(s.style & TVS_HASLINES)) x -= 1;
    if (s.exStyle & TLX_GRIDLINES) x += 1 + ((n->flags & NF_IMAGEDRAWN) ? 2 : 0);
    if (n->flags & NF_IMAGEDRAWN) x += s.imageWidth;
    return x;
}

}  // namespace treelist
