// The list view: items with sub-items, columns (a header in report view), states and selection, the
// mouse and keyboard with their notifications, hit tests and item rectangles in the four views.
#include <algorithm>
#include <cstdlib>

#include "win/hostonly/DialogDriver.h"
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Implements a list view control on one window procedure, with a ListViewState per window holding
// items, columns, colours, image lists and scroll position. Messages come into listViewProc, which
// checks indices and reads or edits that state; changes that can be seen usually invalidate the
// window, and a later WM_PAINT draws from the state. Painting, hit tests and rectangle queries
// share itemBounds and subItemBounds, so what is drawn and what is clicked stay in step. Selection
// and focus changes go through setState, which tells the parent before and after. Those
// notifications run the parent's code in the middle of a handler, so the order of steps around
// them matters.
struct LvItem {
    std::vector<std::wstring> texts;  // per column; empty beyond what was set
    int image = 0;
    UINT state = 0;
    LPARAM param = 0;
    // Holds for column 0 only: while set, itemText asks the parent for the text instead of reading
    // texts.
    bool callbackText = false;
};

// The list's own copy of a column. The header child holds a second copy, and widths are passed
// both ways: by HDM_SETITEMW from here and by HDN_ITEMCHANGEDW from the header.
struct LvColumn {
    std::wstring text;
    int width = 60;
    int fmt = LVCFMT_LEFT;
};

// Everything one list view window remembers. Items and columns are addressed by position, so any
// stored index (selectionMark, top, pressed) refers to the order at the time it was stored.
struct ListViewState {
    std::vector<LvItem> items;
    std::vector<LvColumn> columns;
    // Handles given by LVM_SETIMAGELIST; nothing here destroys them.
    HIMAGELIST normal = nullptr, small = nullptr, stateImages = nullptr;
    DWORD exStyle = 0;
    // Index of the last item that setState left selected, or what LVM_SETSELECTIONMARK stored; -1
    // for none. Deselecting an item does not clear it.
    int selectionMark = -1;
    HWND header = nullptr;
    // CLR_DEFAULT means no colour was chosen. For bk and text the system colour is looked up at
    // the time of use, so it follows a change of the system colours.
    COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, textBk = CLR_DEFAULT;
    // Index of the first row shown in report view; it counts rows, not pixels.
    int top = 0;
    int pressed = -1;  // the item the left button went down on, until the button is up or a drag began
    // Client position of that press, kept to measure the drag distance and to report as the drag's
    // starting point.
    POINT pressedAt{};
};

// Shared by layout, scrolling and the rows-per-page sums, so these agree on how many rows fit.
const int kRowHeight = 17;
const int kIconCell = 75;

DWORD view(HWND hwnd) { return (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_TYPEMASK; }
// Space the header takes from the top of the client area: 20 in report view with a visible header,
// otherwise 0. The 20 must match the height layoutHeader gives the window, or rows would start
// under the header or below a gap.
int headerHeight(ListViewState& s, HWND hwnd)
{
    return view(hwnd) == LVS_REPORT && !(GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) && s.header ? 20 : 0;
}

// Works out an item's rectangle from its index, the view and the client size; nothing is cached,
// so a resize or view change takes effect at the next call. It does not check the index.
RECT itemBounds(HWND hwnd, ListViewState& s, int i)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD v = view(hwnd);
    if (v == LVS_REPORT) {
        int w = 0;
        for (auto& c : s.columns) w += c.width;
        // Rows above top get a y less than the header height. With a 20-pixel header and top 2,
        // item 5 starts at 20 + 3 * 17 = 71 and ends at 88.
        int y = headerHeight(s, hwnd) + (i - s.top) * kRowHeight;
        // The row is as wide as all columns together, and at least 1 so that it is not empty when
        // there are no columns.
        return RECT{0, y, std::max<LONG>(w, 1), y + kRowHeight};
    }
    if (v == LVS_LIST) {
        // Items run down a column, then on to the next. In a client area 100 high, 100 / 17 gives
        // 5 per column, so item 7 is in column 1, row 2, at x 120, y 34. The minimum of 1 avoids
        // dividing by zero in a very low window.
        int perColumn = std::max<LONG>(1, rc.bottom / kRowHeight);
        int col = i / perColumn, row = i % perColumn;
        return RECT{col * 120, row * kRowHeight, col * 120 + 120, (row + 1) * kRowHeight};
    }
    // The two icon views fill rows from left to right. In icon view a width of 300 gives 300 / 75
    // = 4 per row, so item 5 is in row 1, column 1, at x 75, y 70. Small icons use cells of 120 by
    // 19.
    int cell = v == LVS_ICON ? kIconCell : 120;
    int h = v == LVS_ICON ? 70 : kRowHeight + 2;
    int perRow = std::max<LONG>(1, rc.right / cell);
    int row = i / perRow, col = i % perRow;
    return RECT{col * cell, row * h, col * cell + cell, row * h + h};
}

// Narrows the item's rectangle to one column by adding up the widths before it. With widths 60 and
// 80, sub-item 1 spans x 60 to 140. A column past the last gets zero width, and outside report
// view the whole item is returned.
RECT subItemBounds(HWND hwnd, ListViewState& s, int i, int sub)
{
    RECT r = itemBounds(hwnd, s, i);
    if (view(hwnd) != LVS_REPORT) return r;
    int x = 0;
    for (int c = 0; c < sub && c < (int)s.columns.size(); ++c) x += s.columns[c].width;
    int w = sub < (int)s.columns.size() ? s.columns[sub].width : 0;
    return RECT{x, r.top, x + w, r.bottom};
}

// Finds the item under a client point by trying the items in order, and returns -1 when there is
// none. sub and flags may be null; when given, they are set on a miss as well, so callers need not
// initialise them.
int hitTest(HWND hwnd, ListViewState& s, POINT p, int* sub, UINT* flags)
{
    for (int i = 0; i < (int)s.items.size(); ++i) {
        RECT r = itemBounds(hwnd, s, i);
        if (PtInRect(&r, p)) {
            if (sub) {
                *sub = 0;
                for (int c = 0; c < (int)s.columns.size(); ++c) {
                    RECT sr = subItemBounds(hwnd, s, i, c);
                    // The right edge is excluded, so a point on the border of two columns belongs
                    // to the right one.
                    if (p.x >= sr.left && p.x < sr.right) *sub = c;
                }
            }
            if (flags) *flags = LVHT_ONITEMLABEL;
            return i;
        }
    }
    if (flags) *flags = LVHT_NOWHERE;
    if (sub) *sub = -1;
    return -1;
}

// Fills the notification for one item and returns the parent's answer. The answer matters for
// LVN_ITEMCHANGING, where non-zero refuses the change, and for LVN_DELETEALLITEMS.
LRESULT notifyItem(HWND hwnd, UINT code, int item, int sub, UINT newState, UINT oldState, UINT changed, POINT at,
                   LPARAM param)
{
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.ptAction = at;
    nm.lParam = param;
    return NotifyParent(hwnd, nm.hdr, code);
}

// Changes an item's state with LVN_ITEMCHANGING (refusable) and LVN_ITEMCHANGED, as the control reports it.
bool setState(HWND hwnd, ListViewState& s, int i, UINT state, UINT mask)
{
    if (i < 0 || i >= (int)s.items.size()) return false;
    // Only the bits in mask are replaced. An item that is selected (2), given state 1 with mask 1,
    // becomes 3: focused and still selected.
    UINT old = s.items[i].state, now = (old & ~mask) | (state & mask);
    // A change that alters nothing counts as success and sends no notifications.
    if (old == now) return true;
    // This comes before any change, so a refusal leaves this item and the others as they were.
    if (notifyItem(hwnd, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE, POINT{}, s.items[i].param)) return false;
    // Focus belongs to one item, so it is taken from any other holder first. Each such change goes
    // through setState with its own notifications; its result is not looked at, so a parent that
    // refuses it leaves the old holder focused.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        for (int k = 0; k < (int)s.items.size(); ++k)
            if (k != i && (s.items[k].state & LVIS_FOCUSED)) setState(hwnd, s, k, 0, LVIS_FOCUSED);
    // With LVS_SINGLESEL the same is done for selection; without it, clearing the other items is
    // up to the caller, as click and the key handler do.
    if ((now & LVIS_SELECTED) && (GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_SINGLESEL))
        for (int k = 0; k < (int)s.items.size(); ++k)
            if (k != i && (s.items[k].state & LVIS_SELECTED)) setState(hwnd, s, k, 0, LVIS_SELECTED);
    // Written after the other items were cleared, so their LVN_ITEMCHANGED arrives before this
    // item's.
    s.items[i].state = now;
    if (now & LVIS_SELECTED) s.selectionMark = i;
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyItem(hwnd, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE, POINT{}, s.items[i].param);
    return true;
}

// Gives the text to show, measure, search or return. Column 0 of a callback item is asked of the
// parent on each call and the answer is not stored; a column beyond the stored texts reads as
// empty.
std::wstring itemText(HWND hwnd, ListViewState& s, int i, int sub)
{
    LvItem& it = s.items[i];
    if (sub == 0 && it.callbackText) {
        NMLVDISPINFOW di;
        wchar_t buf[260] = {};
        di.item.mask = LVIF_TEXT;
        di.item.iItem = i;
        di.item.pszText = buf;
        di.item.cchTextMax = 260;
        di.item.lParam = it.param;
        NotifyParent(hwnd, di.hdr, LVN_GETDISPINFOW);
        // The parent may fill buf or point pszText at its own string, so the pointer is read back
        // instead of buf. The text is copied into the returned string before buf goes out of
        // scope.
        return di.item.pszText ? di.item.pszText : L"";
    }
    return sub < (int)it.texts.size() ? it.texts[sub] : L"";
}

// One custom-draw stage asked of the parent (which reflects it to the control's own object); 0 (default
// drawing) when nobody answers.
LRESULT customDraw(HWND hwnd, HDC dc, DWORD stage, const RECT& rc, int item, int sub, UINT state, LPARAM param)
{
    NMLVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = rc;
    cd.nmcd.dwItemSpec = (DWORD_PTR)item;
    cd.nmcd.uItemState = state;
    cd.nmcd.lItemlParam = param;
    cd.iSubItem = sub;
    return NotifyParent(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// Draws one cell's image and text. The rectangle is passed by value, so the shifts made for the
// image do not reach the caller.
void paintCell(HWND hwnd, ListViewState& s, HDC dc, HIMAGELIST images, int i, int c, RECT cr)
{
    // The image belongs to column 0 only, and the text then gets what is left: below the picture
    // in icon view, to its right in the others.
    if (c == 0 && images) {
        ImageList_Draw(images, s.items[i].image, dc, cr.left + 2, cr.top + 1, ILD_TRANSPARENT);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        if (view(hwnd) == LVS_ICON)
            cr.top += cy + 2;
        else
            cr.left += cx + 2;
    }
    InflateRect(&cr, -2, 0);
    std::wstring t = itemText(hwnd, s, i, c);
    // The column's alignment applies when such a column exists; otherwise the text is
    // left-aligned, though icon view centres it in any case.
    int just = c < (int)s.columns.size() ? s.columns[c].fmt & LVCFMT_JUSTIFYMASK : LVCFMT_LEFT;
    DrawTextW(dc, t.c_str(), -1, &cr,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | (view(hwnd) == LVS_ICON ? DT_CENTER : DT_VCENTER) |
                  (just == LVCFMT_CENTER  ? DT_CENTER
                   : just == LVCFMT_RIGHT ? DT_RIGHT
                                          : 0));
}

// Rows, cells and grid lines, with the custom-draw stages around them: the whole paint, each item and, in
// report view, each cell; an answer's CDRF_SKIPDEFAULT leaves out that part's own drawing and
// CDRF_NOTIFYPOSTPAINT asks for the stage after it.
void paint(HWND hwnd, ListViewState& s, HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = BeginViewPaint(hwnd, ps, given, s.bk, WM_CTLCOLORLISTBOX);
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool report = view(hwnd) == LVS_REPORT;
    // At least one cell is drawn per item, since the other views show just column 0.
    int columns = report ? std::max<int>(1, (int)s.columns.size()) : 1;
    HIMAGELIST images = view(hwnd) == LVS_ICON ? s.normal : s.small;
    const LRESULT whole = customDraw(hwnd, dc, CDDS_PREPAINT, rc, 0, 0, 0, 0);
    // Starts at the first row scrolled into view; a skip answered for the whole paint leaves out
    // every item along with its stages.
    for (int i = s.top; !(whole & CDRF_SKIPDEFAULT) && i < (int)s.items.size() && IsWindow(hwnd); ++i) {
        RECT r = itemBounds(hwnd, s, i);
        // Rows in report view only go further down, so the first one below the client area ends
        // the loop.
        if (r.top >= rc.bottom) break;
        // A selection is hidden while the list lacks the focus, unless LVS_SHOWSELALWAYS is set;
        // it is then drawn in the button-face colour instead of the highlight colour.
        bool sel = (s.items[i].state & LVIS_SELECTED) &&
                   (GetFocus() == hwnd || (GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS));
        const UINT state = (sel ? CDIS_SELECTED : 0) | ((s.items[i].state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
        const LPARAM param = s.items[i].param;
        const LRESULT item =
            (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(hwnd, dc, CDDS_ITEMPREPAINT, r, i, 0, state, param) : 0;
        // Skipping an item leaves out its background, cells, cell stages and grid line, but its
        // post-paint stage is still sent if the same answer asked for it.
        if (!(item & CDRF_SKIPDEFAULT)) {
            if (sel) FillRect(dc, &r, GetSysColorBrush(GetFocus() == hwnd ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            for (int c = 0; c < columns; ++c) {
                RECT cr = report ? subItemBounds(hwnd, s, i, c) : r;
                // CDRF_NOTIFYSUBITEMDRAW has the same value as CDRF_NOTIFYITEMDRAW; here it is
                // read from the item's answer, so a parent has to ask once at each level.
                const bool cells = report && (item & CDRF_NOTIFYSUBITEMDRAW);
                const LRESULT cell =
                    cells ? customDraw(hwnd, dc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cr, i, c, state, param) : 0;
                if (!(cell & CDRF_SKIPDEFAULT)) {
                    // Set for each cell after the parent was asked. Highlighted text is used only
                    // when the row is selected and the list has the focus, matching the fill
                    // chosen above.
                    SetTextColor(dc, sel && GetFocus() == hwnd ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                     : s.text == CLR_DEFAULT   ? GetSysColor(COLOR_WINDOWTEXT)
                                                               : s.text);
                    paintCell(hwnd, s, dc, images, i, c, cr);
                }
                if (cells && (cell & CDRF_NOTIFYPOSTPAINT))
                    customDraw(hwnd, dc, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, cr, i, c, state, param);
            }
            if (s.exStyle & LVS_EX_GRIDLINES) {
                HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
                HGDIOBJ old = SelectObject(dc, pen);
                // The line lies on the last pixel row inside the item, so the next item's fill
                // does not cover it.
                MoveToEx(dc, r.left, r.bottom - 1, nullptr);
                LineTo(dc, r.right, r.bottom - 1);
                // The pen has to leave the DC before it is deleted, since GDI objects must not be
                // deleted while selected.
                SelectObject(dc, old);
                DeleteObject(pen);
            }
        }
        if (item & CDRF_NOTIFYPOSTPAINT) customDraw(hwnd, dc, CDDS_ITEMPOSTPAINT, r, i, 0, state, param);
    }
    if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(hwnd, dc, CDDS_POSTPAINT, rc, 0, 0, 0, 0);
    EndViewPaint(hwnd, ps, given);
}

// Stretches the header across the top and shows it only in report view without LVS_NOCOLUMNHEADER.
// In the other views it is hidden, not destroyed, so its columns are kept for a switch back.
void layoutHeader(HWND hwnd, ListViewState& s)
{
    if (!s.header) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool show = view(hwnd) == LVS_REPORT && !(GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER);
    SetWindowPos(s.header, nullptr, 0, 0, rc.right, 20,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Copies the fields named by the mask into an item. State is left out on purpose of the split: the
// callers apply it through setState, which needs the item in the list and notifies the parent.
void readItem(HWND hwnd, ListViewState& s, LvItem& it, const LVITEMW& in, int sub)
{
    if (in.mask & LVIF_TEXT) {
        // Ordinary text for column 0 ends callback mode. LPSTR_TEXTCALLBACKW is a marker and not a
        // string, so it must not be copied; for other columns it leaves the stored text unchanged.
        if (sub == 0) it.callbackText = in.pszText == LPSTR_TEXTCALLBACKW;
        if (in.pszText != LPSTR_TEXTCALLBACKW) {
            // Grows the list up to the column being set. Setting column 3 on an item with one text
            // gives four entries, with 1 and 2 empty.
            if ((int)it.texts.size() <= sub) it.texts.resize(sub + 1);
            it.texts[sub] = in.pszText ? in.pszText : L"";
        }
    }
    // Image and lParam belong to the whole item, so they are ignored when a sub-item is being set.
    if (sub == 0) {
        if (in.mask & LVIF_IMAGE) it.image = in.iImage;
        if (in.mask & LVIF_PARAM) it.param = in.lParam;
    }
    (void)hwnd;
    (void)s;
}

// Shared by the four button messages: updates focus and selection first, then notifies the parent,
// which therefore sees the new selection. NM_CLICK goes out when the button is pressed, not when
// it is released.
void click(HWND hwnd, ListViewState& s, LPARAM lp, UINT code, WPARAM keys)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int sub = -1;
    UINT flags;
    int i = hitTest(hwnd, s, p, &sub, &flags);
    // A double click leaves the selection alone, so a Ctrl click's toggle is not undone by the
    // second press.
    if (code != NM_DBLCLK && code != NM_RDBLCLK) {
        SetFocus(hwnd);
        bool multi = !(GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_SINGLESEL);
        if (i >= 0) {
            if (multi && (keys & MK_CONTROL)) {
                // Ctrl flips this item's selection, moves the focus to it and keeps the others. A
                // selected item (2) gives (2 ^ 2) | 1 = 1: focused, no longer selected.
                setState(hwnd, s, i, (s.items[i].state ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            } else {
                // The others are cleared before the new item is selected, so that selectionMark
                // ends on the clicked one.
                for (int k = 0; k < (int)s.items.size(); ++k)
                    if (k != i) setState(hwnd, s, k, 0, LVIS_SELECTED);
                setState(hwnd, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            }
        } else if (code == NM_CLICK) {
            for (int k = 0; k < (int)s.items.size(); ++k) setState(hwnd, s, k, 0, LVIS_SELECTED);
        }
    }
    NMITEMACTIVATE nm;
    nm.iItem = i;
    // A miss reports item -1 with sub-item 0 and lParam 0, so the parent has to check iItem first.
    nm.iSubItem = i >= 0 ? sub : 0;
    nm.ptAction = p;
    nm.lParam = i >= 0 ? s.items[i].param : 0;
    nm.uKeyFlags = (UINT)keys;
    NotifyParent(hwnd, nm.hdr, code);
    // The parent may destroy the list while handling the double click, so the window is checked
    // before the second notification.
    if (code == NM_DBLCLK && i >= 0 && IsWindow(hwnd)) {
        NMITEMACTIVATE act = nm;
        NotifyParent(hwnd, act.hdr, LVN_ITEMACTIVATE);
    }
}

LRESULT CALLBACK listViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The per-window state is handled before anything else; after WM_NCDESTROY it must not be
    // used, so the procedure stops here.
    if (ControlLifetime<ListViewState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ListViewState* s = ControlState<ListViewState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    // The item count on entry. It is not updated when a handler or a notification adds or removes
    // items.
    int n = (int)s->items.size();
    // The cast to int turns a wParam of -1 into a negative number, so it is rejected rather than
    // taken for a huge index.
    auto valid = [&](WPARAM i) { return (int)i >= 0 && (int)i < n; };
    switch (msg) {
        case WM_CREATE:
            // The header is created in every view, so columns can be added before the list is
            // switched to report view; layoutHeader decides whether it shows.
            s->header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | HDS_BUTTONS | HDS_FULLDRAG, 0, 0, 0, 20, hwnd,
                                        (HMENU)0, nullptr, nullptr);
            layoutHeader(hwnd, *s);
            return 0;
        case WM_SIZE:
        case WM_STYLECHANGED: layoutHeader(hwnd, *s); return 0;
        case LVM_INSERTCOLUMNW: {
            auto* c = (LVCOLUMNW*)lp;
            if (!c) return -1;
            LvColumn col;
            if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
            if (c->mask & LVCF_WIDTH) col.width = c->cx;
            if (c->mask & LVCF_FMT) col.fmt = c->fmt;
            // A position past the end appends, and the position really used is what the caller
            // gets back.
            int at = std::clamp((int)wp, 0, (int)s->columns.size());
            s->columns.insert(s->columns.begin() + at, col);
            // Texts after the new column move along: {a, b, c} with a column inserted at 1 becomes
            // {a, "", b, c}. Shorter items need nothing, since missing texts read as empty. An
            // insertion at 0 moves no texts, so column 0 keeps the item's own text.
            for (auto& it : s->items)
                if ((int)it.texts.size() > at && at > 0) it.texts.insert(it.texts.begin() + at, L"");
            HDITEMW h;
            h.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            h.pszText = (LPWSTR)col.text.c_str();
            h.cxy = col.width;
            h.fmt = col.fmt;
            SendMessageW(s->header, HDM_INSERTITEMW, at, (LPARAM)&h);
            InvalidateRect(hwnd, nullptr, TRUE);
            return at;
        }
        case LVM_DELETECOLUMN:
            if ((int)wp < 0 || (int)wp >= (int)s->columns.size()) return FALSE;
            s->columns.erase(s->columns.begin() + wp);
            // The column's text goes from every item that has one, so the later texts stay under
            // their own columns.
            for (auto& it : s->items)
                if ((int)it.texts.size() > (int)wp) it.texts.erase(it.texts.begin() + wp);
            SendMessageW(s->header, HDM_DELETEITEM, wp, 0);
            return TRUE;
        case LVM_GETCOLUMNW:
        case LVM_SETCOLUMNW: {
            auto* c = (LVCOLUMNW*)lp;
            if ((int)wp < 0 || (int)wp >= (int)s->columns.size() || !c) return FALSE;
            LvColumn& col = s->columns[wp];
            if (msg == LVM_SETCOLUMNW) {
                if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
                if (c->mask & LVCF_WIDTH) col.width = c->cx;
                if (c->mask & LVCF_FMT) col.fmt = c->fmt;
            } else {
                // The copy is limited to the caller's cchTextMax.
                if (c->mask & LVCF_TEXT) CopyOut(col.text, (WPARAM)c->cchTextMax, (LPARAM)c->pszText);
                if (c->mask & LVCF_WIDTH) c->cx = col.width;
                if (c->mask & LVCF_FMT) c->fmt = col.fmt;
            }
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH: return (int)wp >= 0 && (int)wp < (int)s->columns.size() ? s->columns[wp].width : 0;
        case LVM_SETCOLUMNWIDTH: {
            if ((int)wp < 0 || (int)wp >= (int)s->columns.size()) return FALSE;
            // The sign has to be restored from the low word: LVSCW_AUTOSIZE_USEHEADER, -2, arrives
            // as 0xFFFE and becomes -2 again through short.
            int w = (int)(short)LOWORD(lp);
            if (w == LVSCW_AUTOSIZE || w == LVSCW_AUTOSIZE_USEHEADER) {
                HDC dc = GetDC(hwnd);
                // The control's font has to be selected before measuring, or the widths would be
                // those of the DC's default font.
                SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
                w = 0;
                for (int i = 0; i < n; ++i) {
                    std::wstring t = itemText(hwnd, *s, i, (int)wp);
                    SIZE sz;
                    GetTextExtentPoint32W(dc, t.c_str(), (int)t.size(), &sz);
                    // The widest text plus 12 pixels of room; a widest text of 50 gives 62.
                    // Without items the width stays 0 unless the header text is counted too.
                    w = std::max<int>(w, sz.cx + 12);
                }
                if ((int)(short)LOWORD(lp) == LVSCW_AUTOSIZE_USEHEADER) {
                    SIZE sz;
                    GetTextExtentPoint32W(dc, s->columns[wp].text.c_str(), (int)s->columns[wp].text.size(), &sz);
                    w = std::max<int>(w, sz.cx + 12);
                }
                ReleaseDC(hwnd, dc);
            }
            s->columns[wp].width = w;
            HDITEMW h;
            h.mask = HDI_WIDTH;
            h.cxy = w;
            // Keeps the header's copy of the width in step with the one just stored.
            SendMessageW(s->header, HDM_SETITEMW, wp, (LPARAM)&h);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETHEADER: return (LRESULT)s->header;
        case LVM_INSERTITEMW: {
            auto* in = (LVITEMW*)lp;
            if (!in) return -1;
            LvItem it;
            readItem(hwnd, *s, it, *in, 0);
            DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
            int at = std::clamp(in->iItem, 0, n);
            // With a sort style the requested position is ignored. Equal texts keep their order of
            // insertion: adding b to a, b, c in ascending order gives index 2. Ascending wins if
            // both styles are set.
            if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
                bool asc = style & LVS_SORTASCENDING;
                at = 0;
                std::wstring t = it.texts.empty() ? L"" : it.texts[0];
                while (at < n && (asc ? s->items[at].texts[0] <= t : s->items[at].texts[0] >= t)) ++at;
            }
            s->items.insert(s->items.begin() + at, it);
            InvalidateRect(hwnd, nullptr, TRUE);
            notifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, POINT{}, it.param);
            // State is applied last because setState needs the item at its index; the parent hears
            // of the new item before its state changes.
            if ((in->mask & LVIF_STATE) && in->stateMask) setState(hwnd, *s, at, in->state, in->stateMask);
            return at;
        }
        case LVM_SETITEMW:
        case LVM_SETITEMTEXTW: {
            auto* in = (LVITEMW*)lp;
            int i = msg == LVM_SETITEMW ? (in ? in->iItem : -1) : (int)wp;
            if (!in || i < 0 || i >= n || in->iSubItem < 0) return FALSE;
            // Works on a copy so that the mask can be narrowed to text for LVM_SETITEMTEXTW, whose
            // callers need not fill it in, without altering the caller's structure.
            LVITEMW copy = *in;
            if (msg == LVM_SETITEMTEXTW) copy.mask = LVIF_TEXT;
            readItem(hwnd, *s, s->items[i], copy, in->iSubItem);
            if ((copy.mask & LVIF_STATE) && in->iSubItem == 0) setState(hwnd, *s, i, in->state, in->stateMask);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETITEMW:
        case LVM_GETITEMTEXTW: {
            auto* out = (LVITEMW*)lp;
            int i = msg == LVM_GETITEMW ? (out ? out->iItem : -1) : (int)wp;
            if (!out || i < 0 || i >= n) return msg == LVM_GETITEMW ? FALSE : 0;
            if (msg == LVM_GETITEMTEXTW || (out->mask & LVIF_TEXT)) {
                LRESULT len =
                    CopyOut(itemText(hwnd, *s, i, out->iSubItem), (WPARAM)out->cchTextMax, (LPARAM)out->pszText);
                // This message returns the result of the copy, while LVM_GETITEMW goes on to the
                // other fields and returns TRUE.
                if (msg == LVM_GETITEMTEXTW) return len;
            }
            if (out->mask & LVIF_IMAGE) out->iImage = s->items[i].image;
            if (out->mask & LVIF_PARAM) out->lParam = s->items[i].param;
            if (out->mask & LVIF_STATE) out->state = s->items[i].state & out->stateMask;
            return TRUE;
        }
        case LVM_SETITEMSTATE: {
            auto* in = (LVITEMW*)lp;
            if (!in) return FALSE;
            // Index -1 means every item. The result is then TRUE even if the parent refused some
            // changes, whereas a single item returns what setState reports.
            if ((int)wp == -1) {
                for (int i = 0; i < n; ++i) setState(hwnd, *s, i, in->state, in->stateMask);
                return TRUE;
            }
            return setState(hwnd, *s, (int)wp, in->state, in->stateMask);
        }
        case LVM_GETITEMSTATE: return valid(wp) ? s->items[wp].state & (UINT)lp : 0;
        case LVM_GETITEMCOUNT: return n;
        case LVM_SETITEMCOUNT: return TRUE;
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(s->items.begin(), s->items.end(),
                                 [](const LvItem& it) { return (it.state & LVIS_SELECTED) != 0; });
        case LVM_GETNEXTITEM: {
            UINT flags = LOWORD(lp);
            // The search begins after the given index, so -1 starts at item 0 and passing back the
            // last result walks through all matches.
            for (int i = (int)(INT_PTR)wp + 1; i < n; ++i) {
                if (flags == LVNI_ALL) return i;
                UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVNI_CUT | LVNI_DROPHILITED);
                // The LVNI_ state flags have the same values as the LVIS_ bits, so they compare
                // directly. Every requested bit must be set: selected and focused together finds
                // only an item that is both.
                if ((s->items[i].state & want) == want) return i;
            }
            return -1;
        }
        case LVM_DELETEITEM: {
            if (!valid(wp)) return FALSE;
            // Sent while the item is still in the list, so the parent can read it or free what its
            // lParam refers to.
            notifyItem(hwnd, LVN_DELETEITEM, (int)wp, 0, 0, 0, 0, POINT{}, s->items[wp].param);
            s->items.erase(s->items.begin() + wp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            // Returning TRUE to LVN_DELETEALLITEMS spares the per-item notifications.
            bool quiet = notifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, POINT{}, 0) != 0;
            // Goes from the last item to the first, with all items still present; the list is
            // emptied only after the parent has been told.
            for (int i = (int)s->items.size() - 1; i >= 0 && !quiet; --i)
                notifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, POINT{}, s->items[i].param);
            s->items.clear();
            s->selectionMark = -1;
            s->top = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETITEMRECT: {
            auto* r = (RECT*)lp;
            if (!valid(wp) || !r) return FALSE;
            RECT b = itemBounds(hwnd, *s, (int)wp);
            // On entry r->left holds the code of the wanted part, so it has to be read before the
            // result overwrites it. The label is column 0 in report view; otherwise the whole item
            // is returned.
            if (r->left == LVIR_LABEL && view(hwnd) == LVS_REPORT && !s->columns.empty())
                b.right = b.left + s->columns[0].width;
            *r = b;
            return TRUE;
        }
        case LVM_GETSUBITEMRECT: {
            auto* r = (RECT*)lp;
            // On entry r->top holds the sub-item's index; the same structure then receives the
            // rectangle.
            if (!valid(wp) || !r) return FALSE;
            *r = subItemBounds(hwnd, *s, (int)wp, r->top);
            return TRUE;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* ht = (LVHITTESTINFO*)lp;
            if (!ht) return -1;
            int sub;
            ht->iItem = hitTest(hwnd, *s, ht->pt, &sub, &ht->flags);
            if (msg == LVM_SUBITEMHITTEST) ht->iSubItem = sub;
            return ht->iItem;
        }
        case LVM_ENSUREVISIBLE: {
            if (!valid(wp)) return FALSE;
            // Only report view scrolls. With room for 10 rows and top 0, item 12 moves top to 12 -
            // 10 + 1 = 3, making it the last full row; an item above top becomes the first row.
            if (view(hwnd) == LVS_REPORT) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                int rows = std::max<int>(1, (rc.bottom - headerHeight(*s, hwnd)) / kRowHeight);
                if ((int)wp < s->top)
                    s->top = (int)wp;
                else if ((int)wp >= s->top + rows)
                    s->top = (int)wp - rows + 1;
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return TRUE;
        }
        case LVM_GETTOPINDEX: return s->top;
        case LVM_GETCOUNTPERPAGE: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            return std::max<int>(0, (rc.bottom - headerHeight(*s, hwnd)) / kRowHeight);
        }
        case LVM_SCROLL:
            if (view(hwnd) == LVS_REPORT) {
                // The distance is in pixels and is cut to whole rows: 40 moves two rows, 16 moves
                // none. Clamping keeps top on an existing item, or 0 when the list is empty.
                s->top = std::clamp(s->top + (int)lp / kRowHeight, 0, std::max(0, n - 1));
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return TRUE;
        case LVM_SORTITEMS: {
            auto cmp = (PFNLVCOMPARE)lp;
            if (!cmp) return FALSE;
            // The parent's callback compares lParams only, with wParam passed through. Items move
            // whole, with their texts and state, and ties keep their order. The callback must
            // order items consistently, as std::stable_sort requires.
            std::stable_sort(s->items.begin(), s->items.end(),
                             [&](const LvItem& a, const LvItem& b) { return cmp(a.param, b.param, (LPARAM)wp) < 0; });
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_FINDITEMW: {
            auto* f = (LVFINDINFOW*)lp;
            if (!f) return -1;
            // Tries each item once, beginning after the given index and wrapping round. With three
            // items and start 1 the order is 2, 0, 1, so the starting item comes last. An empty
            // list never enters the loop.
            for (int k = 1; k <= n; ++k) {
                int i = ((int)(INT_PTR)wp + k) % std::max(1, n);
                // A start below -1 leaves a negative remainder: -2 with three items gives -1,
                // which becomes 2.
                if (i < 0) i += n;
                if ((f->flags & LVFI_PARAM) && s->items[i].param == f->lParam) return i;
                if ((f->flags & (LVFI_STRING | LVFI_PARTIAL)) && f->psz) {
                    std::wstring t = itemText(hwnd, *s, i, 0), want = f->psz;
                    // A partial search matches the beginning of the text, not its middle; both
                    // kinds are case-sensitive.
                    if ((f->flags & LVFI_PARTIAL) ? t.compare(0, want.size(), want) == 0 : t == want) return i;
                }
            }
            return -1;
        }
        case LVM_SETIMAGELIST: {
            HIMAGELIST* slot = wp == LVSIL_NORMAL ? &s->normal : wp == LVSIL_SMALL ? &s->small : &s->stateImages;
            HIMAGELIST old = *slot;
            *slot = (HIMAGELIST)lp;
            InvalidateRect(hwnd, nullptr, TRUE);
            // The previous list goes back to the caller and is not destroyed here.
            return (LRESULT)old;
        }
        case LVM_GETIMAGELIST:
            return (LRESULT)(wp == LVSIL_NORMAL ? s->normal : wp == LVSIL_SMALL ? s->small : s->stateImages);
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // A zero mask means all bits. With 0x21 stored, mask 1 and value 0 clear just the
            // lowest bit and leave 0x20.
            DWORD old = s->exStyle, mask = wp ? (DWORD)wp : 0xFFFFFFFF;
            s->exStyle = (old & ~mask) | ((DWORD)lp & mask);
            InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return s->exStyle;
        case LVM_GETSELECTIONMARK: return s->selectionMark;
        case LVM_SETSELECTIONMARK: {
            int old = s->selectionMark;
            s->selectionMark = (int)lp;
            return old;
        }
        case LVM_SETBKCOLOR: s->bk = (COLORREF)lp; return TRUE;
        case LVM_GETBKCOLOR: return s->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s->bk;
        case LVM_SETTEXTCOLOR: s->text = (COLORREF)lp; return TRUE;
        case LVM_GETTEXTCOLOR: return s->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s->text;
        case LVM_SETTEXTBKCOLOR: s->textBk = (COLORREF)lp; return TRUE;
        case LVM_GETTEXTBKCOLOR: return s->textBk;
        case LVM_SETVIEW: {
            DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
            // Changes only the view bits. Setting the style makes the system send WM_STYLECHANGED,
            // where layoutHeader shows or hides the header.
            SetWindowLongPtrW(hwnd, GWL_STYLE, (style & ~LVS_TYPEMASK) | ((DWORD)wp & LVS_TYPEMASK));
            return 1;
        }
        case LVM_GETVIEW: return view(hwnd);
        case LVM_ARRANGE:
        case LVM_UPDATE:
        case LVM_REDRAWITEMS: InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
        case LVM_GETSTRINGWIDTHW: {
            HDC dc = GetDC(hwnd);
            SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
            SIZE sz{};
            // A null string measures 0. The result is the bare text width, without the 12 pixels
            // that column autosizing adds.
            if (lp) GetTextExtentPoint32W(dc, (LPCWSTR)lp, (int)wcslen((LPCWSTR)lp), &sz);
            ReleaseDC(hwnd, dc);
            return sz.cx;
        }
        case WM_NOTIFY: {
            auto* h = (NMHDR*)lp;
            // A header click becomes the list's own notification, with item -1 and the column as
            // sub-item.
            if (h->hwndFrom == s->header && h->code == HDN_ITEMCLICKW)
                notifyItem(hwnd, LVN_COLUMNCLICK, -1, ((NMHEADERW*)lp)->iItem, 0, 0, 0, POINT{}, 0);
            if (h->hwndFrom == s->header && h->code == HDN_ITEMCHANGEDW) {
                auto* nh = (NMHEADERW*)lp;
                // Takes over a width changed in the header, so rows and cells follow it.
                // Notifications without a width, or for a column the list does not have, change
                // nothing.
                if (nh->pitem && (nh->pitem->mask & HDI_WIDTH) && nh->iItem < (int)s->columns.size())
                    s->columns[nh->iItem].width = nh->pitem->cxy;
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            if (h->hwndFrom == s->header &&
                (h->code == HDN_BEGINTRACKW || h->code == HDN_TRACKW || h->code == HDN_ENDTRACKW)) {
                // Header notifications reach the list's parent too (it may refuse a drag).
                return SendMessageW(GetParent(hwnd), WM_NOTIFY, wp, lp);
            }
            return 0;
        }
        case WM_LBUTTONDOWN: {
            POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            click(hwnd, *s, lp, NM_CLICK, wp);
            // The parent may have destroyed the list during the click, and its state with it, so s
            // must not be used before this check.
            if (!IsWindow(hwnd)) return 0;
            // The hit test is made again because the parent may have changed the items while
            // handling the click.
            s->pressed = hitTest(hwnd, *s, p, nullptr, nullptr);
            s->pressedAt = p;
            return 0;
        }
        case WM_MOUSEMOVE: {
            // A pressed item moved further than the drag distance begins a drag (once per press).
            if (!(wp & MK_LBUTTON) || s->pressed < 0 || s->pressed >= n) return 0;
            POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // Passing the distance in one direction is enough; while both stay within it, the
            // press still counts as a click.
            if (std::abs(p.x - s->pressedAt.x) <= GetSystemMetrics(SM_CXDRAG) &&
                std::abs(p.y - s->pressedAt.y) <= GetSystemMetrics(SM_CYDRAG))
                return 0;
            const int item = s->pressed;
            // Cleared before notifying, so that mouse messages handled during the parent's drag do
            // not start another.
            s->pressed = -1;
            notifyItem(hwnd, LVN_BEGINDRAG, item, 0, 0, 0, 0, s->pressedAt, s->items[item].param);
            return 0;
        }
        case WM_LBUTTONUP: s->pressed = -1; return 0;
        case WM_LBUTTONDBLCLK: click(hwnd, *s, lp, NM_DBLCLK, wp); return 0;
        case WM_RBUTTONDOWN: click(hwnd, *s, lp, NM_RCLICK, wp); return 0;
        case WM_RBUTTONDBLCLK: click(hwnd, *s, lp, NM_RDBLCLK, wp); return 0;
        case WM_KEYDOWN: {
            NMLVKEYDOWN kd;
            kd.wVKey = (WORD)wp;
            // The parent hears of every key first, even in an empty list, and may destroy the
            // window in response.
            NotifyParent(hwnd, kd.hdr, LVN_KEYDOWN);
            if (!IsWindow(hwnd) || n == 0) return 0;
            int cur = (int)SendMessageW(hwnd, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED);
            // Without a focused item cur is -1, so both Down and Up go to item 0. At either end
            // next equals cur and nothing changes; keys not listed give -2.
            int next = wp == VK_DOWN   ? std::min(n - 1, cur + 1)
                       : wp == VK_UP   ? std::max(0, cur - 1)
                       : wp == VK_HOME ? 0
                       : wp == VK_END  ? n - 1
                                       : -2;
            if (next >= 0 && next != cur) {
                // Moving by keyboard leaves one item selected, whatever was selected before; Ctrl
                // and Shift are not looked at.
                for (int k = 0; k < n; ++k)
                    if (k != next) setState(hwnd, *s, k, 0, LVIS_SELECTED);
                setState(hwnd, *s, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            } else if (wp == VK_RETURN) {
                NMHDR h;
                NotifyParent(hwnd, h, NM_RETURN);
            }
            return 0;
        }
        case WM_SETFOCUS: {
            NMHDR h;
            NotifyParent(hwnd, h, NM_SETFOCUS);
            // The whole list is redrawn because the look of selected rows depends on the focus.
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR h;
            NotifyParent(hwnd, h, NM_KILLFOCUS);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        // Keeps a dialog from using the arrow keys to move between controls, so that they reach
        // the key handler above.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFONT:
            SetControlFont(hwnd, (HFONT)wp);
            SendMessageW(s->header, WM_SETFONT, wp, lp);
            return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        // wParam may carry a DC to draw into; paint hands it to both BeginViewPaint and
        // EndViewPaint.
        case WM_PAINT: paint(hwnd, *s, (HDC)wp); return 0;
        case WM_ERASEBKGND: return 0;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Registers, on construction, a function that turns a row and column into a client point at the
// centre of that cell, using the same rectangles as painting and hit tests.
struct RegisterLocator {
    RegisterLocator()
    {
        win::RegisterCellLocator(L"SysListView32", [](HWND h, int row, int col, POINT* p) {
            ListViewState* s = ControlState<ListViewState>(h);
            // Column 0 is accepted even without any columns, since the views other than report
            // need none.
            if (!s || row < 0 || row >= (int)s->items.size() || col < 0 || (col > 0 && col >= (int)s->columns.size()))
                return false;
            RECT r = subItemBounds(h, *s, row, col);
            *p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            return true;
        });
    }
};

}  // namespace

WNDPROC ListViewProc()
{
    // A function-local static is constructed once, so the locator is registered on the first call
    // and not again.
    static RegisterLocator once;
    return listViewProc;
}

}  // namespace hostwin
