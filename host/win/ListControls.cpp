// The list box and the combo box (simple, drop-down with its edit field, drop-down list).
#include <algorithm>
#include <cwctype>

#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

struct Item {
    std::wstring text;
    LPARAM data = 0;
    // Used by list boxes with multiple selection; the others, and combo boxes, keep a single index
    // in cur.
    bool selected = false;
};

// The items of both controls; find and sort compare without case, as the system's lists do.
struct ItemList {
    std::vector<Item> items;

    // Compares character by character after towlower. If one text is the start of the other, the
    // shorter sorts first: "ab" comes before "ABC".
    static int compareNoCase(const std::wstring& a, const std::wstring& b)
    {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            wchar_t x = (wchar_t)std::towlower(a[i]), y = (wchar_t)std::towlower(b[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }
    int add(const std::wstring& t, bool sorted)
    {
        size_t at = items.size();
        // upper_bound places a new text after those equal to it: adding "apple" to "Apple", "pear"
        // gives index 1. The binary search relies on the items being in order already.
        if (sorted)
            at = std::upper_bound(items.begin(), items.end(), t,
                                  [](const std::wstring& v, const Item& it) { return compareNoCase(v, it.text) < 0; }) -
                 items.begin();
        items.insert(items.begin() + at, Item{t});
        return (int)at;
    }
    // A position outside the list, such as -1, means the end; the return value is the position
    // actually used.
    int insert(int at, const std::wstring& t)
    {
        if (at < 0 || at > (int)items.size()) at = (int)items.size();
        items.insert(items.begin() + at, Item{t});
        return at;
    }
    // From after `start` round the list; exact compares whole texts, else prefixes.
    int find(int start, const std::wstring& t, bool exact) const
    {
        int n = (int)items.size();
        // Counting from 1 to n visits the start item last, so a repeated search moves on to the
        // next match. With 3 items and start 1 the order is 2, 0, 1; start -1 begins at item 0. An
        // empty list never reaches the modulo.
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            // The remainder of a negative number is negative in C++: start -5 with 3 items gives
            // -1 first, which becomes 2.
            if (i < 0) i += n;
            const std::wstring& s = items[i].text;
            // An empty text matches the first item visited when prefixes are compared.
            if (exact ? compareNoCase(s, t) == 0
                      : (s.size() >= t.size() && compareNoCase(s.substr(0, t.size()), t) == 0))
                return i;
        }
        return -1;
    }
    // The cast brings a WPARAM of -1 back to a negative number, which is refused like an index
    // past the end.
    bool valid(WPARAM i) const { return (int)i >= 0 && (int)i < (int)items.size(); }
};

// cur is the selection of a single-selection box; a multiple-selection box marks its items instead
// and reports caret as its current item. top is the first row painted, and both painting and hit
// testing count rows from it.
struct ListBoxState {
    ItemList list;
    int cur = -1;
    int top = 0;
    int anchor = -1;
    int caret = 0;
    int itemHeight = 13;
};

bool multi(DWORD style) { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void paintList(HWND hwnd, const ItemList& list, int cur, int top, int itemHeight, bool multiSel)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = PrepareControlDc(hwnd, dc, WM_CTLCOLORLISTBOX);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, brush);
    // Without an opaque text background the highlight filled in below stays visible behind the
    // letters.
    SetBkMode(dc, TRANSPARENT);
    for (int i = top; i < (int)list.items.size(); ++i) {
        // Rows are placed relative to top: with height 13 and top 2, item 4 covers y 26 to 39.
        // Painting stops at the first row that starts below the client area.
        RECT r{0, (i - top) * itemHeight, rc.right, (i - top + 1) * itemHeight};
        if (r.top >= rc.bottom) break;
        bool sel = multiSel ? list.items[i].selected : i == cur;
        if (sel) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Indented only after the highlight is filled, so the bar spans the whole width and just
        // the text moves in.
        r.left += 2;
        // DT_NOPREFIX shows an ampersand in an item as it is, not as an underline.
        DrawTextW(dc, list.items[i].text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Goes first because it looks after the state that the rest of the procedure fetches. After
    // WM_NCDESTROY has been dealt with here, nothing below may run for the window.
    if (ControlLifetime<ListBoxState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ListBoxState* s = ControlState<ListBoxState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    ItemList& L = s->list;
    // The count as it was before the message. Cases that change the list and return its new size
    // must ask the vector again.
    int n = (int)L.items.size();
    switch (msg) {
        case LB_ADDSTRING:
            InvalidateRect(hwnd, nullptr, TRUE);
            return L.add(lp ? (LPCWSTR)lp : L"", (style & LBS_SORT) != 0);
        case LB_INSERTSTRING:
            // An index past the end is an error, but n itself and -1 both append.
            if ((int)(INT_PTR)wp > n) return LB_ERR;
            InvalidateRect(hwnd, nullptr, TRUE);
            return L.insert((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"");
        case LB_DELETESTRING:
            if (!L.valid(wp)) return LB_ERR;
            L.items.erase(L.items.begin() + wp);
            // The selection stays with its item: with cur 5, deleting item 2 makes it 4, while
            // deleting item 5 leaves nothing selected.
            if (s->cur == (int)wp)
                s->cur = -1;
            else if (s->cur > (int)wp)
                s->cur--;
            InvalidateRect(hwnd, nullptr, TRUE);
            return (LRESULT)L.items.size();
        case LB_RESETCONTENT:
            L.items.clear();
            s->cur = -1;
            s->top = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETCOUNT: return n;
        case LB_GETTEXT:
            if (!L.valid(wp)) return LB_ERR;
            // The length passed includes room for the terminating null.
            return CopyOut(L.items[wp].text, L.items[wp].text.size() + 1, lp);
        case LB_GETTEXTLEN: return L.valid(wp) ? (LRESULT)L.items[wp].text.size() : LB_ERR;
        case LB_SETCURSEL:
            if (multi(style)) return LB_ERR;
            // An index outside the list clears the selection, while the caret moves only to a real
            // item. No notification is sent, since the program made the change, not the user.
            s->cur = L.valid(wp) ? (int)wp : -1;
            if (s->cur >= 0) s->caret = s->cur;
            InvalidateRect(hwnd, nullptr, TRUE);
            return (int)(INT_PTR)wp == -1 || s->cur >= 0 ? s->cur : LB_ERR;
        case LB_GETCURSEL: return multi(style) ? s->caret : s->cur;
        case LB_SETSEL:
            if (!multi(style)) return LB_ERR;
            // An item index of -1 applies the new state to the whole list.
            if ((int)lp == -1) {
                for (auto& it : L.items) it.selected = wp != 0;
            } else if (L.valid(lp)) {
                L.items[lp].selected = wp != 0;
            } else {
                return LB_ERR;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETSEL:
            if (!L.valid(wp)) return LB_ERR;
            return multi(style) ? L.items[wp].selected : (int)wp == s->cur;
        case LB_GETSELCOUNT: {
            if (!multi(style)) return LB_ERR;
            return std::count_if(L.items.begin(), L.items.end(), [](const Item& it) { return it.selected; });
        }
        case LB_GETSELITEMS: {
            if (!multi(style)) return LB_ERR;
            int k = 0;
            // Writes at most wp indexes, in ascending order, into the caller's int array and
            // returns how many were written.
            for (int i = 0; i < n && k < (int)wp; ++i)
                if (L.items[i].selected) ((int*)lp)[k++] = i;
            return k;
        }
        case LB_SELECTSTRING: {
            int i = L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", false);
            if (i < 0) return LB_ERR;
            // With multiple selection the match joins the items already selected; otherwise it
            // replaces the current one.
            if (multi(style))
                L.items[i].selected = true;
            else
                s->cur = i;
            InvalidateRect(hwnd, nullptr, TRUE);
            return i;
        }
        case LB_FINDSTRING: return n ? L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", false) : LB_ERR;
        case LB_FINDSTRINGEXACT: return n ? L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", true) : LB_ERR;
        case LB_GETITEMDATA: return L.valid(wp) ? L.items[wp].data : LB_ERR;
        case LB_SETITEMDATA:
            if (!L.valid(wp)) return LB_ERR;
            L.items[wp].data = lp;
            return 0;
        case LB_GETTOPINDEX: return s->top;
        case LB_SETTOPINDEX:
            if (!L.valid(wp) && n) return LB_ERR;
            s->top = (int)wp;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_SETCARETINDEX:
            if (!L.valid(wp)) return LB_ERR;
            s->caret = (int)wp;
            return 0;
        case LB_GETCARETINDEX: return s->caret;
        case LB_SETANCHORINDEX: s->anchor = (int)wp; return 0;
        case LB_GETANCHORINDEX: return s->anchor;
        case LB_GETITEMHEIGHT: return s->itemHeight;
        // At least 1, because hit testing divides by the height.
        case LB_SETITEMHEIGHT: s->itemHeight = std::max(1, (int)LOWORD(lp)); return 0;
        case LB_GETITEMRECT: {
            // Items above the top row get negative coordinates: item 1 with top 3 and height 13
            // lies from -26 to -13.
            if (!L.valid(wp) || !lp) return LB_ERR;
            RECT rc;
            GetClientRect(hwnd, &rc);
            *(RECT*)lp = RECT{0, ((int)wp - s->top) * s->itemHeight, rc.right, ((int)wp - s->top + 1) * s->itemHeight};
            return 0;
        }
        case LB_ITEMFROMPOINT: {
            int y = GET_Y_LPARAM(lp);
            // A point above the client area counts as the row before top, since plain division
            // would round a small negative y to 0.
            int i = s->top + (y >= 0 ? y / s->itemHeight : -1);
            bool outside = i < 0 || i >= n;
            // The low word is the nearest valid index, the high word 1 if the point hit no item.
            // With 3 items of height 13 and top 0, y 50 gives row 3, so 2 and 1 are returned. The
            // inner max keeps the clamp range valid for an empty list.
            return MAKELRESULT(std::clamp(i, 0, std::max(0, n - 1)), outside ? 1 : 0);
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(hwnd);
            int i = s->top + GET_Y_LPARAM(lp) / s->itemHeight;
            // A click below the last item takes the focus but leaves the selection alone and
            // notifies nobody.
            if (i < 0 || i >= n) return 0;
            // A double-click only reports: the press before it has already made the selection.
            if (msg == WM_LBUTTONDBLCLK) {
                if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_DBLCLK);
                return 0;
            }
            if (multi(style)) {
                bool ctrl = (wp & MK_CONTROL) != 0;
                // A plain click in an extended-selection box starts over from nothing, while Ctrl
                // keeps what is selected.
                if ((style & LBS_EXTENDEDSEL) && !ctrl)
                    for (auto& it : L.items) it.selected = false;
                // Plain extended clicks select the item; Ctrl clicks, and clicks in an
                // LBS_MULTIPLESEL box, toggle it.
                L.items[i].selected = (style & LBS_EXTENDEDSEL) && !ctrl ? true : !L.items[i].selected;
                s->caret = s->anchor = i;
            } else {
                s->cur = s->caret = i;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            // Notifies last: the parent's handler sees the finished state, and nothing here
            // touches the state afterwards.
            if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_SELCHANGE);
            return 0;
        }
        case WM_KEYDOWN: {
            if (multi(style) || n == 0 || (wp != VK_UP && wp != VK_DOWN && wp != VK_HOME && wp != VK_END)) return 0;
            // With nothing selected, cur is -1 and both Up and Down land on item 0. At either end
            // the clamp leaves i equal to cur, so no notification is sent.
            int i = wp == VK_HOME ? 0 : wp == VK_END ? n - 1 : std::clamp(s->cur + (wp == VK_UP ? -1 : 1), 0, n - 1);
            if (i != s->cur) {
                s->cur = s->caret = i;
                InvalidateRect(hwnd, nullptr, TRUE);
                if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_SELCHANGE);
            }
            return 0;
        }
        case WM_SETFOCUS:
            if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_KILLFOCUS);
            return 0;
        // Keeps a dialog from using the arrow keys to move between controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paintList(hwnd, L, s->cur, s->top, s->itemHeight, multi(style)); return 0;
        // Claims the erase as done, because paintList fills the whole client area itself.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// cur is an index into list, or -1. edit is a text of its own: it starts as a copy of the chosen
// item and may then be changed without affecting that item.
struct ComboState {
    ItemList list;
    int cur = -1;
    int top = 0;
    std::wstring edit;  // the edit field of a simple or drop-down combo box
    // Equal values are a plain caret. The start may lie after the end, so users of the pair sort
    // it first.
    int selStart = 0;
    int selEnd = 0;
    int limit = 0x7FFFFFFE;
    // A flag only: CB_SHOWDROPDOWN flips it and notifies the parent, without creating a list
    // window here.
    bool dropped = false;
    int itemHeight = 13;
    int droppedWidth = 0;
};

// The low two bits hold the kind of combo box as a number, so they are compared as a whole.
// CBS_DROPDOWNLIST is 3 and shares its bits with the two other kinds.
bool editable(DWORD style) { return (style & 3) != CBS_DROPDOWNLIST; }

// Takes -1 or a valid index; the callers check the range. It sends no notification: callers acting
// for the user add CBN_SELCHANGE themselves, while CB_SETCURSEL and CB_SELECTSTRING stay silent.
void setCurrent(HWND hwnd, ComboState& s, int i)
{
    s.cur = i;
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (editable(style)) {
        // Choosing an item replaces whatever was typed and selects all of it, so the next
        // character typed overwrites it. -1 empties the field.
        s.edit = i >= 0 ? s.list.items[i].text : L"";
        s.selStart = 0;
        s.selEnd = (int)s.edit.size();
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void paintCombo(HWND hwnd, ComboState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    HBRUSH brush = PrepareControlDc(hwnd, dc, WM_CTLCOLOREDIT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, brush);
    // The button takes the width of a vertical scroll bar at the right edge; the text rectangle
    // below ends where it begins.
    RECT arrow{rc.right - GetSystemMetrics(SM_CXVSCROLL), rc.top, rc.right, rc.bottom};
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | ((style & WS_DISABLED) ? DFCS_INACTIVE : 0));
    // Without an edit field the text shown comes straight from the current item, or is empty when
    // there is none.
    std::wstring text = editable(style) ? s.edit : (s.cur >= 0 ? s.list.items[s.cur].text : L"");
    RECT tr{rc.left + 2, rc.top, arrow.left, rc.bottom};
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), (int)text.size(), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK comboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<ComboState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ComboState* s = ControlState<ComboState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    ItemList& L = s->list;
    int n = (int)L.items.size();
    switch (msg) {
        case CB_ADDSTRING: return L.add(lp ? (LPCWSTR)lp : L"", (style & CBS_SORT) != 0);
        case CB_INSERTSTRING:
            if ((int)(INT_PTR)wp > n) return CB_ERR;
            {
                int at = L.insert((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"");
                // An item inserted at or before the current one pushes it down: cur 2 becomes 3
                // after an insert at 1. With no selection, cur is -1 and the test fails.
                if (s->cur >= at) s->cur++;
                return at;
            }
        case CB_DELETESTRING:
            if (!L.valid(wp)) return CB_ERR;
            L.items.erase(L.items.begin() + wp);
            // As in the list box, the index follows its item and becomes -1 when that item is the
            // one deleted.
            if (s->cur == (int)wp)
                s->cur = -1;
            else if (s->cur > (int)wp)
                s->cur--;
            return (LRESULT)L.items.size();
        case CB_RESETCONTENT:
            L.items.clear();
            s->cur = -1;
            s->edit.clear();
            InvalidateRect(hwnd, nullptr, TRUE);
            return CB_OKAY;
        case CB_GETCOUNT: return n;
        case CB_GETCURSEL: return s->cur;
        // A bad index still takes effect: it clears the selection and the edit field before CB_ERR
        // is returned.
        case CB_SETCURSEL: setCurrent(hwnd, *s, L.valid(wp) ? (int)wp : -1); return L.valid(wp) ? (int)wp : CB_ERR;
        case CB_GETLBTEXT:
            if (!L.valid(wp)) return CB_ERR;
            return CopyOut(L.items[wp].text, L.items[wp].text.size() + 1, lp);
        case CB_GETLBTEXTLEN: return L.valid(wp) ? (LRESULT)L.items[wp].text.size() : CB_ERR;
        case CB_FINDSTRING: return n ? L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", false) : CB_ERR;
        case CB_FINDSTRINGEXACT: return n ? L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", true) : CB_ERR;
        case CB_SELECTSTRING: {
            int i = n ? L.find((int)(INT_PTR)wp, lp ? (LPCWSTR)lp : L"", false) : -1;
            if (i < 0) return CB_ERR;
            setCurrent(hwnd, *s, i);
            return i;
        }
        case CB_GETITEMDATA: return L.valid(wp) ? L.items[wp].data : CB_ERR;
        case CB_SETITEMDATA:
            if (!L.valid(wp)) return CB_ERR;
            L.items[wp].data = lp;
            return CB_OKAY;
        case CB_SHOWDROPDOWN:
            // Only a real change notifies, so asking twice for an open list sends one
            // CBN_DROPDOWN. The flag is set first, so the parent's handler reads the new state.
            if ((wp != 0) != s->dropped) {
                s->dropped = wp != 0;
                NotifyCommand(hwnd, s->dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE: return s->dropped;
        case CB_GETEDITSEL:
            // Either pointer may be null. The return value packs the same two positions into 16
            // bits each.
            if (wp) *(DWORD*)wp = (DWORD)s->selStart;
            if (lp) *(DWORD*)lp = (DWORD)s->selEnd;
            return editable(style) ? MAKELRESULT(s->selStart, s->selEnd) : CB_ERR;
        case CB_SETEDITSEL: {
            if (!editable(style)) return CB_ERR;
            int len = (int)s->edit.size();
            int a = (short)LOWORD(lp), b = (short)HIWORD(lp);
            // A negative position means the end of the text, so 0 and -1 select everything; larger
            // positions are cut to the length.
            s->selStart = a < 0 ? len : std::min(a, len);
            s->selEnd = b < 0 ? len : std::min(b, len);
            return TRUE;
        }
        // 0 restores the default limit. Text already in the field is not shortened; the limit
        // applies to later changes.
        case CB_LIMITTEXT: s->limit = wp ? (int)wp : 0x7FFFFFFE; return TRUE;
        case CB_GETTOPINDEX: return s->top;
        case CB_SETTOPINDEX:
            if (!L.valid(wp)) return CB_ERR;
            s->top = (int)wp;
            return 0;
        case CB_GETITEMHEIGHT: return s->itemHeight;
        case CB_SETITEMHEIGHT: s->itemHeight = std::max(1, (int)lp); return 0;
        case CB_GETDROPPEDWIDTH: {
            RECT rc;
            GetWindowRect(hwnd, &rc);
            // The width is never reported as less than that of the control itself.
            return std::max<LRESULT>(s->droppedWidth, rc.right - rc.left);
        }
        case CB_SETDROPPEDWIDTH: s->droppedWidth = (int)wp; return s->droppedWidth;
        case CB_GETDROPPEDCONTROLRECT:
            if (lp) {
                // The rectangle is the control's own, extended down by one item height per item
                // for at most 30 items: 5 items of height 13 add 65 pixels.
                GetWindowRect(hwnd, (RECT*)lp);
                ((RECT*)lp)->bottom += s->itemHeight * std::min(n, 30);
            }
            return TRUE;
        case WM_SETTEXT:
            if (!editable(style)) {
                // Without an edit field, setting the text means selecting the first item that
                // begins with it; if none does, the selection stays and CB_ERR is returned.
                int i = n ? L.find(-1, lp ? (LPCWSTR)lp : L"", false) : -1;
                if (i < 0) return CB_ERR;
                setCurrent(hwnd, *s, i);
                return TRUE;
            }
            s->edit = lp ? (LPCWSTR)lp : L"";
            // Text set by the program is cut to the limit too. The caret then goes to the start,
            // and no edit notification is sent.
            if ((int)s->edit.size() > s->limit) s->edit.resize(s->limit);
            s->selStart = s->selEnd = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case WM_GETTEXT: return CopyOut(editable(style) ? s->edit : s->cur >= 0 ? L.items[s->cur].text : L"", wp, lp);
        case WM_GETTEXTLENGTH:
            return (LRESULT)(editable(style) ? s->edit.size() : s->cur >= 0 ? L.items[s->cur].text.size() : 0);
        case WM_CHAR: {
            wchar_t c = (wchar_t)wp;
            if (!editable(style)) {
                // The search starts after the current item, so pressing one letter repeatedly
                // cycles through the items that begin with it. If the current item is the only
                // match, it is found again and nobody is notified.
                int i = n ? L.find(s->cur, std::wstring(1, c), false) : -1;
                if (i >= 0 && i != s->cur) {
                    setCurrent(hwnd, *s, i);
                    NotifyCommand(hwnd, CBN_SELCHANGE);
                }
                return 0;
            }
            int a = std::min(s->selStart, s->selEnd), b = std::max(s->selStart, s->selEnd);
            if (c == VK_BACK) {
                // Without a selection, Backspace widens the range by one to the left and then
                // erases it: in "abc" with the caret at 2, a becomes 1 and "ac" remains. At
                // position 0 there is nothing to erase.
                if (a == b && a > 0) a--;
                s->edit.erase(a, b - a);
            } else if (c >= L' ') {
                // Counts the text without the selected part, which is about to be replaced. With a
                // limit of 3, "abc" with one letter selected still accepts a character.
                if ((int)s->edit.size() - (b - a) >= s->limit) return 0;
                s->edit.replace(a, b - a, 1, c);
                a++;
            } else {
                return 0;
            }
            s->selStart = s->selEnd = a;
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyCommand(hwnd, CBN_EDITUPDATE);
            // The parent may destroy the control while handling CBN_EDITUPDATE, so the second
            // notification is sent only if the window still exists.
            if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_EDITCHANGE);
            return 0;
        }
        case WM_KEYDOWN: {
            if (n == 0 || (wp != VK_UP && wp != VK_DOWN)) return 0;
            // As in the list box, either arrow selects item 0 when nothing is selected, and the
            // ends do not wrap.
            int i = std::clamp(s->cur + (wp == VK_UP ? -1 : 1), 0, n - 1);
            if (i != s->cur) {
                setCurrent(hwnd, *s, i);
                NotifyCommand(hwnd, CBN_SELCHANGE);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            // Goes through the message so that opening and closing by mouse sends the same
            // notifications as a request from the program.
            SendMessageW(hwnd, CB_SHOWDROPDOWN, !s->dropped, 0);
            return 0;
        case WM_SETFOCUS: NotifyCommand(hwnd, CBN_SETFOCUS); return 0;
        case WM_KILLFOCUS:
            // An open list is closed first, so the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
            if (s->dropped) SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
            NotifyCommand(hwnd, CBN_KILLFOCUS);
            return 0;
        // DLGC_HASSETSEL is claimed only when there is an edit field whose text can be selected.
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | (editable(style) ? DLGC_HASSETSEL : 0);
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paintCombo(hwnd, *s); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

// The window procedures are local to this unit; these two functions are how other code gets at
// them.
WNDPROC ListBoxProc() { return listBoxProc; }
WNDPROC ComboBoxProc() { return comboProc; }

// The user picks item i of a combo or list box: what a click in the list does, notifications included.
bool UserSelect(HWND hwnd, int index)
{
    wchar_t cls[32];
    GetClassNameW(hwnd, cls, 32);
    std::wstring c = cls;
    // The control is recognised by its exact class name, as the name decides which state type is
    // fetched. Any other class gives false.
    if (c == L"ComboBox") {
        ComboState* s = ControlState<ComboState>(hwnd);
        if (!s || !s->list.valid(index)) return false;
        NotifyCommand(hwnd, CBN_DROPDOWN);
        setCurrent(hwnd, *s, index);
        NotifyCommand(hwnd, CBN_SELCHANGE);
        // Each handler may destroy the control, so the later notifications are sent only while the
        // window exists. The order is CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, and
        // the dropped flag is not touched.
        if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_SELENDOK);
        if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_CLOSEUP);
        return true;
    }
    if (c == L"ListBox") {
        ListBoxState* s = ControlState<ListBoxState>(hwnd);
        if (!s || !s->list.valid(index)) return false;
        DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
        // With multiple selection the item is toggled and the others keep their state, like a Ctrl
        // click in an extended-selection box.
        if (multi(style))
            s->list.items[index].selected = !s->list.items[index].selected;
        else
            s->cur = index;
        s->caret = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (style & LBS_NOTIFY) NotifyCommand(hwnd, LBN_SELCHANGE);
        return true;
    }
    return false;
}

// The user types a text into an editable combo box: the edit field changes with its notifications.
bool UserTypeComboText(HWND hwnd, const std::wstring& text)
{
    // hwnd must be a combo box: its state is taken as a ComboState without a look at the class
    // name.
    ComboState* s = ControlState<ComboState>(hwnd);
    if (!s || !editable((DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE))) return false;
    // The text replaces the whole field, cut to the limit, and the caret ends up after it as it
    // would after typing. The current item index stays as it was.
    s->edit = text.substr(0, s->limit);
    s->selStart = s->selEnd = (int)s->edit.size();
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, CBN_EDITUPDATE);
    if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_EDITCHANGE);
    return true;
}

}  // namespace hostwin
