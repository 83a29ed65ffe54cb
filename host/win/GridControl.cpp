// The grid control "MFCGridCtrl": cells, fixed rows and columns, sizes, painting, the focus cell, the
// mouse and keys, and the in-place editor (an "Edit" child kept for the grid's life and shown per edit).
#include <algorithm>
#include <numeric>
#include <vector>

#include "win/GridCtrl.h"
#include "win/hostonly/CellLocator.h"
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Runs the grid control from one window procedure: gridProc sends table messages to tableMessage
// and turns mouse and key input into focus moves and edits. Each window has a GridState with the
// cells, sizes, scroll position and focus. Cell positions are not stored but worked out from the
// sizes whenever painting, hit testing or the editor needs them. An edit runs from beginEditing to
// endEditing, and GridState.editing tells whether one is open. Notifications run the parent's
// code, which may change or destroy the grid, so state that is needed afterwards is fetched again
// with stateOf.
const int kDefaultRowHeight = 20;
const int kDefaultColumnWidth = 60;

// CLR_DEFAULT lets paint choose the system colour. state holds what the caller set; the fixed and
// focused bits are worked out in getItem.
struct GridCell {
    std::wstring text;
    UINT format = GRIDCTRL_DEFAULT_FORMAT;
    COLORREF bk = CLR_DEFAULT, fg = CLR_DEFAULT;
    UINT state = 0;
    LPARAM param = 0;
};

// heights and widths define how many rows and columns there are, and cells must match them. Change
// the counts through resize, which keeps the three in step and pulls the focus and scroll position
// back into range.
struct GridState {
    std::vector<std::vector<GridCell>> cells;  // [row][column]
    std::vector<int> heights, widths;
    int fixedRows = 0, fixedColumns = 0;
    // Both are kept at or above the fixed counts, since fixed rows and columns don't scroll.
    int topRow = 0, leftColumn = 0;  // first scrollable row and column shown
    bool editable = true;
    CCellID focus;
    HWND editor = nullptr;
    CCellID editing;  // valid while the editor is shown

    int rows() const { return (int)heights.size(); }
    int columns() const { return (int)widths.size(); }
    bool has(int r, int c) const { return r >= 0 && c >= 0 && r < rows() && c < columns(); }
    // The header areas are an "or": a cell in a fixed row is fixed even in a scrollable column.
    bool fixed(int r, int c) const { return r < fixedRows || c < fixedColumns; }
};

GridState* stateOf(HWND hwnd) { return ControlState<GridState>(hwnd); }

void resize(GridState& s, int rows, int columns)
{
    // Rows and columns that remain keep their sizes and contents; added ones get the defaults. A
    // negative count is taken as 0.
    s.heights.resize(std::max(0, rows), kDefaultRowHeight);
    s.widths.resize(std::max(0, columns), kDefaultColumnWidth);
    s.cells.resize(s.heights.size());
    for (auto& row : s.cells) row.resize(s.widths.size());
    s.fixedRows = std::min(s.fixedRows, s.rows());
    s.fixedColumns = std::min(s.fixedColumns, s.columns());
    if (!s.has(s.focus.row, s.focus.col)) s.focus = CCellID();
    // The fixed counts must be clamped first, as they are the lower bound here. With 10 rows and 2
    // fixed, topRow stays within 2 to 9. When all rows are fixed, the inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    s.topRow = std::clamp(s.topRow, s.fixedRows, std::max(s.fixedRows, s.rows() - 1));
    s.leftColumn = std::clamp(s.leftColumn, s.fixedColumns, std::max(s.fixedColumns, s.columns() - 1));
}

// Offset of a row (or column) from the client's top (or left): fixed ones first, then the scrolled ones
// from the first shown; one scrolled out of view lies before the fixed band.
int offsetOf(const std::vector<int>& sizes, int fixed, int first, int index)
{
    if (index < fixed) return std::accumulate(sizes.begin(), sizes.begin() + index, 0);
    int at = std::accumulate(sizes.begin(), sizes.begin() + fixed, 0);
    if (index >= first) return at + std::accumulate(sizes.begin() + first, sizes.begin() + index, 0);
    return at - std::accumulate(sizes.begin() + index, sizes.begin() + first, 0);
}

// Indexes the sizes directly, so callers check has() first. The rectangle of a cell that is
// scrolled out can overlap the fixed band, which is why cellShown is asked separately.
RECT cellRect(const GridState& s, int r, int c)
{
    int x = offsetOf(s.widths, s.fixedColumns, s.leftColumn, c);
    int y = offsetOf(s.heights, s.fixedRows, s.topRow, r);
    return RECT{x, y, x + s.widths[c], y + s.heights[r]};
}

bool cellShown(const GridState& s, int r, int c)
{
    return (r < s.fixedRows || r >= s.topRow) && (c < s.fixedColumns || c >= s.leftColumn);
}

// Scrolls so that the cell lies inside the client area as far as the sizes allow.
void ensureVisible(HWND hwnd, GridState& s, int r, int c)
{
    if (!s.has(r, c)) return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (r >= s.fixedRows) {
        // Scrolling back puts the row first. Otherwise the loop moves forward one row at a time
        // until the bottom edge fits, and stops at the row itself, so a cell taller than the
        // window shows from its top.
        if (r < s.topRow) s.topRow = r;
        while (s.topRow < r && cellRect(s, r, c).bottom > client.bottom) ++s.topRow;
    }
    if (c >= s.fixedColumns) {
        if (c < s.leftColumn) s.leftColumn = c;
        while (s.leftColumn < c && cellRect(s, r, c).right > client.right) ++s.leftColumn;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns the parent's answer; the editing calls read a negative one as a refusal. A GridState
// pointer or reference held across this call may be stale afterwards.
LRESULT notify(HWND hwnd, UINT code, CCellID cell)
{
    NM_GRIDVIEW nm{};
    nm.iRow = cell.row;
    nm.iColumn = cell.col;
    return NotifyParent(hwnd, nm.hdr, code);
}

void setFocusCell(HWND hwnd, GridState& s, CCellID cell)
{
    // Leaving early for the current cell keeps GVN_SELCHANGED to real changes. Fixed and
    // nonexistent cells can't take the focus.
    if (!s.has(cell.row, cell.col) || s.fixed(cell.row, cell.col) || cell == s.focus) return;
    s.focus = cell;
    ensureVisible(hwnd, s, cell.row, cell.col);
    // Comes last, after the focus is stored: the parent can already read the new cell, and s is
    // not touched once its code has run.
    notify(hwnd, GVN_SELCHANGED, cell);
}

bool cellEditable(const GridState& s, int r, int c)
{
    return s.editable && s.has(r, c) && !s.fixed(r, c) && !(s.cells[r][c].state & GVIS_READONLY);
}

// Hides the editor; with store, the parent may refuse the text (a negative answer), else the cell takes it.
void endEditing(HWND hwnd, bool store)
{
    GridState* s = stateOf(hwnd);
    // This test makes a second call harmless, which matters because the editor losing the focus
    // leads back here.
    if (!s || !s->editing.IsValid()) return;
    CCellID cell = s->editing;
    s->editing = CCellID();  // first: taking the focus back ends the editor's focus again
    std::wstring text = WindowText(s->editor);
    // The focus is taken back only if the editor still has it, so an edit ended by moving to
    // another window does not pull the user back.
    if (GetFocus() == s->editor) SetFocus(hwnd);
    ShowWindow(s->editor, SW_HIDE);
    // The parent is asked before the text is stored, so during the notification the cell still
    // reads as the old text. Its code may also remove the cell or the grid, hence the new lookup.
    if (store && notify(hwnd, GVN_ENDLABELEDIT, cell) >= 0) {
        s = stateOf(hwnd);
        if (s && s->has(cell.row, cell.col)) s->cells[cell.row][cell.col].text = text;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
}

// Moves the focus cell by a key, staying among the scrollable cells.
void moveFocus(HWND hwnd, GridState& s, UINT vk)
{
    // With no focus yet, whatever key arrives goes to the first scrollable cell, if there is one.
    if (!s.focus.IsValid()) {
        if (s.rows() > s.fixedRows && s.columns() > s.fixedColumns)
            setFocusCell(hwnd, s, CCellID(s.fixedRows, s.fixedColumns));
        return;
    }
    // Moves stop at the edges without wrapping. A key that changes nothing, or is not handled
    // here, leaves the cell equal to the focus, and setFocusCell then does nothing.
    CCellID to = s.focus;
    if (vk == VK_UP) to.row = std::max(s.fixedRows, to.row - 1);
    if (vk == VK_DOWN) to.row = std::min(s.rows() - 1, to.row + 1);
    if (vk == VK_LEFT) to.col = std::max(s.fixedColumns, to.col - 1);
    if (vk == VK_RIGHT) to.col = std::min(s.columns() - 1, to.col + 1);
    if (vk == VK_HOME) to.col = s.fixedColumns;
    if (vk == VK_END) to.col = s.columns() - 1;
    setFocusCell(hwnd, s, to);
}

LRESULT CALLBACK editorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // editorOf keeps the edit control's own procedure in the window's user data; messages not
    // handled here go on to it.
    WNDPROC previous = (WNDPROC)GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    HWND grid = GetParent(hwnd);
    switch (msg) {
        // Without this a dialog would take Enter, Escape and Tab for itself before the editor saw
        // them.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wp == VK_RETURN || wp == VK_ESCAPE || wp == VK_TAB || wp == VK_UP || wp == VK_DOWN) {
                // Escape drops the text and the other keys store it. Left and right are not in
                // this list because they move the caret within the text.
                endEditing(grid, wp != VK_ESCAPE);
                GridState* s = stateOf(grid);
                // Tab moves to the right and Shift+Tab to the left; up and down keep their
                // meaning. The state was fetched again because storing the text notified the
                // parent.
                if (s && wp != VK_RETURN && wp != VK_ESCAPE)
                    moveFocus(grid, *s, wp == VK_TAB ? (GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT) : (UINT)wp);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wp == L'\r' || wp == 27 || wp == L'\t') return 0;  // handled as keys above
            break;
        case WM_KILLFOCUS: {
            // The edit control finishes its own focus handling before endEditing hides it. Leaving
            // the editor in this way stores the text.
            LRESULT r = CallWindowProcW(previous, hwnd, msg, wp, lp);
            endEditing(grid, true);
            return r;
        }
        default: break;
    }
    return CallWindowProcW(previous, hwnd, msg, wp, lp);
}

// Creates the child on the first edit, hidden and without size, and reuses it afterwards.
// beginEditing places and shows it.
HWND editorOf(HWND hwnd, GridState& s)
{
    if (!s.editor) {
        s.editor = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd,
                                   (HMENU)(UINT_PTR)GRIDCTRL_EDITOR_ID, nullptr, nullptr);
        WNDPROC previous = (WNDPROC)SetWindowLongPtrW(s.editor, GWLP_WNDPROC, (LONG_PTR)editorProc);
        SetWindowLongPtrW(s.editor, GWLP_USERDATA, (LONG_PTR)previous);
    }
    return s.editor;
}

// Starts editing a cell: with its text selected, or with a typed character replacing it.
bool beginEditing(HWND hwnd, int r, int c, wchar_t typed = 0)
{
    GridState* s = stateOf(hwnd);
    if (!s || !cellEditable(*s, r, c)) return false;
    // Asking again for the cell being edited keeps what has been typed so far.
    if (s->editing == CCellID(r, c)) return true;
    // An edit open in another cell is stored first. That notifies the parent, so both the state
    // and the cell are checked again.
    endEditing(hwnd, true);
    if (!(s = stateOf(hwnd)) || !cellEditable(*s, r, c)) return false;
    setFocusCell(hwnd, *s, CCellID(r, c));
    // The parent may refuse the edit with a negative answer. It may also have made the cell
    // read-only or removed it, so the cell is tested once more.
    if (notify(hwnd, GVN_BEGINLABELEDIT, CCellID(r, c)) < 0 || !(s = stateOf(hwnd)) || !cellEditable(*s, r, c))
        return false;
    // Scrolling has to come before cellRect, or the editor would be placed where the cell used to
    // be.
    ensureVisible(hwnd, *s, r, c);
    HWND editor = editorOf(hwnd, *s);
    std::wstring text = typed ? std::wstring(1, typed) : s->cells[r][c].text;
    RECT rc = cellRect(*s, r, c);
    SendMessageW(editor, WM_SETFONT, (WPARAM)ControlFont(hwnd), 0);
    SetWindowTextW(editor, text.c_str());
    SetWindowPos(editor, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    // Marks the edit as open before the editor can receive input; without it endEditing would
    // return at once and the text would be lost.
    s->editing = CCellID(r, c);
    SetFocus(editor);
    // After a typed character the caret goes behind it, so that typing continues. Otherwise the
    // whole text is selected and the next key replaces it.
    if (typed)
        SendMessageW(editor, EM_SETSEL, text.size(), (LPARAM)text.size());
    else
        SendMessageW(editor, EM_SETSEL, 0, -1);
    return true;
}

CCellID hitTest(HWND hwnd, GridState& s, LPARAM lp)
{
    // The casts to short keep negative coordinates, which would otherwise become large positive
    // ones.
    POINT p{(short)LOWORD(lp), (short)HIWORD(lp)};
    for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.columns(); ++c) {
            // A scrolled-out cell may have a rectangle over the fixed band and would take clicks
            // meant for the header.
            if (!cellShown(s, r, c)) continue;
            RECT rc = cellRect(s, r, c);
            if (PtInRect(&rc, p)) return CCellID(r, c);
        }
    return CCellID();
}

void paint(HWND hwnd, GridState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH background = PrepareControlDc(hwnd, dc, WM_CTLCOLOREDIT);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, background);
    // Text is drawn over the cell's fill without painting a background of its own.
    SetBkMode(dc, TRANSPARENT);
    HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
    // Scrolled cells first, so that the fixed bands cover what scrolled under them.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < s.rows(); ++r)
            for (int c = 0; c < s.columns(); ++c) {
                // Pass 0 takes the scrollable cells and pass 1 the fixed ones; scrolled-out cells
                // are left out of both.
                if (s.fixed(r, c) != (pass == 1) || !cellShown(s, r, c)) continue;
                RECT rc = cellRect(s, r, c);
                if (rc.left >= client.right || rc.top >= client.bottom) continue;
                const GridCell& cell = s.cells[r][c];
                COLORREF bk = cell.bk != CLR_DEFAULT ? cell.bk
                              : s.fixed(r, c)        ? GetSysColor(COLOR_BTNFACE)
                                                     : GetSysColor(COLOR_WINDOW);
                // The focus cell is highlighted only while the grid itself has the keyboard focus,
                // and then in place of the cell's own colour. This is why gridProc repaints on
                // focus changes.
                if (!s.fixed(r, c) && s.focus == CCellID(r, c) && GetFocus() == hwnd) bk = GetSysColor(COLOR_HIGHLIGHT);
                HBRUSH fill = CreateSolidBrush(bk);
                FillRect(dc, &rc, fill);
                // One brush is made per painted cell, so it must be freed here or each repaint
                // would leave brushes behind.
                DeleteObject(fill);
                FrameRect(dc, &rc, line);
                SetTextColor(dc, cell.fg != CLR_DEFAULT ? cell.fg : GetSysColor(COLOR_WINDOWTEXT));
                RECT tr{rc.left + 2, rc.top + 1, rc.right - 2, rc.bottom - 1};
                if (!cell.text.empty()) DrawTextW(dc, cell.text.c_str(), (int)cell.text.size(), &tr, cell.format);
            }
    EndPaint(hwnd, &ps);
}

LRESULT setItem(GridState& s, const GV_ITEM* item)
{
    if (!item || !s.has(item->row, item->col)) return FALSE;
    GridCell& c = s.cells[item->row][item->col];
    // The mask selects the fields to write; those left out keep their values.
    if (item->mask & GVIF_TEXT) c.text = item->strText.str();
    if (item->mask & GVIF_FORMAT) c.format = item->nFormat;
    if (item->mask & GVIF_BKCLR) c.bk = item->crBkClr;
    if (item->mask & GVIF_FGCLR) c.fg = item->crFgClr;
    if (item->mask & GVIF_STATE) c.state = item->nState;
    if (item->mask & GVIF_PARAM) c.param = item->lParam;
    return TRUE;
}

LRESULT getItem(const GridState& s, GV_ITEM* item)
{
    if (!item || !s.has(item->row, item->col)) return FALSE;
    const GridCell& c = s.cells[item->row][item->col];
    if (item->mask & GVIF_TEXT) item->strText = c.text.c_str();
    if (item->mask & GVIF_FORMAT) item->nFormat = c.format;
    if (item->mask & GVIF_BKCLR) item->crBkClr = c.bk;
    if (item->mask & GVIF_FGCLR) item->crFgClr = c.fg;
    if (item->mask & GVIF_STATE) {
        // The fixed and focused bits are computed at the time of reading, so they follow later
        // changes of the bands or the focus.
        item->nState = c.state | (s.fixed(item->row, item->col) ? GVIS_FIXED : 0) |
                       (s.focus == CCellID(item->row, item->col) ? GVIS_FOCUSED : 0);
    }
    if (item->mask & GVIF_PARAM) item->lParam = c.param;
    return TRUE;
}

// Messages that change the table or read it.
LRESULT tableMessage(HWND hwnd, GridState& s, UINT msg, WPARAM wp, LPARAM lp)
{
    int n = (int)wp;
    switch (msg) {
        case GVM_SETROWCOUNT:
        case GVM_SETCOLUMNCOUNT:
        case GVM_SETFIXEDROWCOUNT:
        case GVM_SETFIXEDCOLUMNCOUNT:
        case GVM_DELETEALLITEMS:
            if (n < 0) return FALSE;
            // An open edit is dropped without storing, because its cell may be gone or become
            // fixed after the change.
            endEditing(hwnd, false);
            if (msg == GVM_SETROWCOUNT) resize(s, n, s.columns());
            if (msg == GVM_SETCOLUMNCOUNT) resize(s, s.rows(), n);
            // More fixed rows or columns than there are adds the missing ones.
            if (msg == GVM_SETFIXEDROWCOUNT) {
                // Rows must be added first, since resize cuts fixedRows down to the existing
                // count. With 3 rows and 5 fixed ones asked for, the table grows to 5 and then all
                // 5 are fixed.
                resize(s, std::max(n, s.rows()), s.columns());
                s.fixedRows = n;
            }
            if (msg == GVM_SETFIXEDCOLUMNCOUNT) {
                resize(s, s.rows(), std::max(n, s.columns()));
                s.fixedColumns = n;
            }
            if (msg == GVM_DELETEALLITEMS) {
                s.fixedRows = s.fixedColumns = 0;
                resize(s, 0, 0);
            }
            resize(s, s.rows(), s.columns());  // clamps the focus and the scrolled position to the new bands
            // resize only checks that the focus cell exists; one that has just become part of a
            // fixed band loses the focus here.
            if (s.focus.IsValid() && s.fixed(s.focus.row, s.focus.col)) s.focus = CCellID();
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case GVM_GETCOUNTS: return n == 0 ? s.rows() : n == 1 ? s.columns() : n == 2 ? s.fixedRows : s.fixedColumns;
        case GVM_SETITEM: InvalidateRect(hwnd, nullptr, TRUE); return setItem(s, (const GV_ITEM*)lp);
        case GVM_GETITEM: return getItem(s, (GV_ITEM*)lp);
        case GVM_SETROWHEIGHT:
        case GVM_SETCOLUMNWIDTH: {
            std::vector<int>& sizes = msg == GVM_SETROWHEIGHT ? s.heights : s.widths;
            // A size of 0 is accepted and hides the row or column.
            if (n < 0 || n >= (int)sizes.size() || lp < 0) return FALSE;
            sizes[n] = (int)lp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case GVM_GETROWHEIGHT: return n >= 0 && n < s.rows() ? s.heights[n] : -1;
        case GVM_GETCOLUMNWIDTH: return n >= 0 && n < s.columns() ? s.widths[n] : -1;
        case GVM_SETEDITABLE:
            s.editable = wp != 0;
            // Turning editing off also ends an open edit and discards its text.
            if (!s.editable) endEditing(hwnd, false);
            return 0;
        case GVM_ISEDITABLE: return s.editable;
        case GVM_SETFOCUSCELL: setFocusCell(hwnd, s, CCellID(n, (int)lp)); return 0;
        case GVM_GETFOCUSCELL: *(CCellID*)lp = s.focus; return TRUE;
        case GVM_EDITCELL: return beginEditing(hwnd, n, (int)lp);
        case GVM_ENDEDITING: endEditing(hwnd, wp != 0); return 0;
        case GVM_ENSUREVISIBLE: ensureVisible(hwnd, s, n, (int)lp); return 0;
        // The row comes in wParam and the column in the left field of the caller's rectangle,
        // which is then overwritten with the result. A scrolled-out cell returns FALSE and leaves
        // the rectangle as it was.
        case GVM_GETCELLRECT: {
            RECT* r = (RECT*)lp;
            if (!r || !s.has(n, r->left) || !cellShown(s, n, r->left)) return FALSE;
            *r = cellRect(s, n, r->left);
            return TRUE;
        }
        default: return 0;
    }
}

LRESULT CALLBACK gridProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The state is created and freed here. WM_NCCREATE must return TRUE, or the window would not
    // be created.
    if (ControlLifetime<GridState>(hwnd, msg)) return msg == WM_NCCREATE ? TRUE : 0;
    GridState* s = stateOf(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg >= GVM_FIRST && msg <= GVM_ENSUREVISIBLE) return tableMessage(hwnd, *s, msg, wp, lp);
    switch (msg) {
        case WM_LBUTTONDOWN: {
            // Must be read before SetFocus below makes it true in every case.
            bool hadFocus = GetFocus() == hwnd;
            SetFocus(hwnd);  // ends an edit in progress
            if (!(s = stateOf(hwnd))) return 0;
            CCellID at = hitTest(hwnd, *s, lp);
            if (!at.IsValid()) return 0;
            // A click on the focus cell starts an edit only if the grid already had the focus. The
            // click that brings the focus to the grid, or ends an edit, just selects.
            if (hadFocus && at == s->focus)
                beginEditing(hwnd, at.row, at.col);
            else
                setFocusCell(hwnd, *s, at);
            if (IsWindow(hwnd)) notify(hwnd, NM_CLICK, at);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            CCellID at = hitTest(hwnd, *s, lp);
            if (!at.IsValid()) return 0;
            notify(hwnd, NM_DBLCLK, at);
            // The parent may have destroyed the window during the notification. beginEditing
            // fetches the state itself, so s is not used again.
            if (IsWindow(hwnd)) beginEditing(hwnd, at.row, at.col);
            return 0;
        }
        case WM_RBUTTONDOWN: {
            CCellID at = hitTest(hwnd, *s, lp);
            if (at.IsValid()) notify(hwnd, NM_RCLICK, at);
            return 0;
        }
        case WM_KEYDOWN:
            if (wp == VK_F2 && s->focus.IsValid()) {
                beginEditing(hwnd, s->focus.row, s->focus.col);
                return 0;
            }
            moveFocus(hwnd, *s, (UINT)wp);
            return 0;
        case WM_CHAR:
            // A printable character starts an edit and replaces the cell's text; control
            // characters such as Enter or Escape are dropped.
            if (wp >= L' ' && s->focus.IsValid()) beginEditing(hwnd, s->focus.row, s->focus.col, (wchar_t)wp);
            return 0;
        case WM_MOUSEWHEEL: {
            // One notch up is 120 and gives -3, so three rows back. A movement of less than a
            // notch rounds to 0.
            int steps = -GET_WHEEL_DELTA_WPARAM(wp) / 120 * 3;
            s->topRow = std::clamp(s->topRow + steps, s->fixedRows, std::max(s->fixedRows, s->rows() - 1));
            endEditing(hwnd, true);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        // Asks a dialog for arrows and characters but not for Tab, which still moves between
        // controls while no edit is open.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paint(hwnd, *s); return 0;
        // Claims the background is done, since paint fills the whole client area; erasing first
        // would add flicker.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Registers a callback that turns a row and column into the client point at the middle of the
// cell. It scrolls the cell into view before measuring, so calling it can change the scroll
// position.
struct RegisterLocator {
    RegisterLocator()
    {
        win::RegisterCellLocator(GRIDCTRL_CLASSNAME, [](HWND h, int row, int col, POINT* p) {
            GridState* s = stateOf(h);
            if (!s || !s->has(row, col)) return false;
            ensureVisible(h, *s, row, col);
            RECT r = cellRect(*s, row, col);
            *p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            return true;
        });
    }
};

}  // namespace

WNDPROC GridProc()
{
    // The local static runs the registration on the first call and not again, however often the
    // procedure is asked for.
    static RegisterLocator once;
    return gridProc;
}

}  // namespace hostwin
