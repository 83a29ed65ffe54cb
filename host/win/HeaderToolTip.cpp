// The header control (columns with widths, clicks and divider tracking) and the tool tip (tools, tracking
// tips and texts asked from their owners).
#include <algorithm>

#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// One column. The bitmap is held as a plain handle, and nothing here destroys it. An item's index
// in HeaderState::items is the number callers use for it; where it stands on screen is kept apart,
// in HeaderState::order.
struct HeaderItem {
    std::wstring text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
    int image = -1;
    HBITMAP bitmap = nullptr;
};

// order must hold every index of items exactly once, since painting and hit testing walk order and
// look up items with its values; that is why inserting and deleting renumber it. tracking is the
// index of the item whose divider is being dragged, -1 when there is no drag, and the two
// trackStart fields mean something only during one.
struct HeaderState {
    std::vector<HeaderItem> items;
    std::vector<int> order;  // display order of item indices
    HIMAGELIST images = nullptr;
    int tracking = -1;
    int trackStartX = 0;
    int trackStartWidth = 0;
};

const int kHeaderHeight = 20;
// Pixels on either side of a divider that still count as the divider: with a right edge at 100, x
// from 96 to 104 hits it.
const int kDividerSlop = 4;

// Adds up the widths of the items displayed before this one. With widths 50, 80, 30 and order {2,
// 0, 1}, item 0 runs from 30 to 80. An index that is not in order gives an empty rectangle.
RECT itemRect(HeaderState& s, int item, int height)
{
    int x = 0;
    for (int i : s.order) {
        if (i == item) return RECT{x, 0, x + s.items[i].width, height};
        x += s.items[i].width;
    }
    return RECT{};
}

// Which item (or divider at its right edge) lies under x.
int hit(HeaderState& s, int x, int height, UINT* flags)
{
    // Dividers are tried before item bodies, or the slop zone would be lost to the items it
    // overlaps. The walk goes from the last displayed item back, so that of two items sharing a
    // right edge the later one wins: a column shrunk to width 0 can then be dragged open again.
    for (auto it = s.order.rbegin(); it != s.order.rend(); ++it) {
        RECT r = itemRect(s, *it, height);
        if (std::abs(x - r.right) <= kDividerSlop && (x >= r.right - kDividerSlop)) {
            *flags = HHT_ONDIVIDER;
            return *it;
        }
    }
    // The right edge is excluded, so an x on the border of two items belongs to the one that
    // starts there.
    for (int i : s.order) {
        RECT r = itemRect(s, i, height);
        if (x >= r.left && x < r.right) {
            *flags = HHT_ONHEADER;
            return i;
        }
    }
    *flags = HHT_NOWHERE;
    return -1;
}

// Returns the parent's answer. For the HDN_ITEMCHANGING, HDN_BEGINTRACK, HDN_TRACK and
// HDN_ENDTRACK codes the callers take a nonzero answer as a refusal; for the others they ignore
// it.
LRESULT notifyHeader(HWND hwnd, UINT code, int item, HDITEMW* pitem, int button = 0)
{
    NMHEADERW nm;
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pitem;
    return NotifyParent(hwnd, nm.hdr, code);
}

// Asks the parent first and stores the width only if it does not refuse. The stored value is read
// back from change, so a parent that edits cxy while handling HDN_ITEMCHANGING decides the final
// width. Returns false when refused, with the item untouched.
bool setWidth(HWND hwnd, HeaderState& s, int i, int width)
{
    HDITEMW change;
    change.mask = HDI_WIDTH;
    change.cxy = std::max(0, width);
    if (notifyHeader(hwnd, HDN_ITEMCHANGINGW, i, &change)) return false;
    s.items[i].width = change.cxy;
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyHeader(hwnd, HDN_ITEMCHANGEDW, i, &change);
    return true;
}

void paintHeader(HWND hwnd, HeaderState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PrepareControlDc(hwnd, dc, WM_CTLCOLORBTN);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i : s.order) {
        RECT r = itemRect(s, i, rc.bottom);
        // A column of width 0 is skipped, so it leaves no edge behind.
        if (r.right <= r.left) continue;
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        RECT t = r;
        InflateRect(&t, -6, 0);
        int just = s.items[i].fmt & HDF_JUSTIFYMASK;
        DrawTextW(dc, s.items[i].text.c_str(), -1, &t,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                      (just == HDF_CENTER  ? DT_CENTER
                       : just == HDF_RIGHT ? DT_RIGHT
                                           : 0));
    }
    EndPaint(hwnd, &ps);
}

// Copies just the fields named in the mask, so one routine serves both a new item and a partial
// update. A null or callback text leaves the old text in place, and a negative width becomes 0.
// HDI_ORDER is not handled here, because the position belongs to HeaderState::order.
void readItem(const HDITEMW& in, HeaderItem& item)
{
    if ((in.mask & HDI_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKW) item.text = in.pszText;
    if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
    if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
    if (in.mask & HDI_LPARAM) item.param = in.lParam;
    if (in.mask & HDI_IMAGE) item.image = in.iImage;
    if (in.mask & HDI_BITMAP) item.bitmap = in.hbm;
}

LRESULT CALLBACK headerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // At WM_NCDESTROY the procedure stops here, before the state is looked up again.
    if (ControlLifetime<HeaderState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    HeaderState* s = ControlState<HeaderState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    int n = (int)s->items.size();
    RECT rc;
    GetClientRect(hwnd, &rc);
    switch (msg) {
        case HDM_GETITEMCOUNT: return n;
        case HDM_INSERTITEMW: {
            auto* in = (HDITEMW*)lp;
            if (!in) return -1;
            HeaderItem item;
            readItem(*in, item);
            // An index past the end appends, a negative one inserts at the front; the index really
            // used is the answer.
            int at = std::clamp((int)wp, 0, n);
            s->items.insert(s->items.begin() + at, item);
            // Items from at onwards have moved up by one, so their entries in order must follow
            // before the new index goes in. Inserting at 1 into order {1, 0} without HDI_ORDER
            // first gives {2, 0}, then {2, 1, 0}.
            for (int& o : s->order)
                if (o >= at) ++o;
            int orderAt = (in->mask & HDI_ORDER) ? std::clamp(in->iOrder, 0, n) : at;
            s->order.insert(s->order.begin() + std::min<int>(orderAt, (int)s->order.size()), at);
            InvalidateRect(hwnd, nullptr, TRUE);
            return at;
        }
        case HDM_DELETEITEM: {
            if ((int)wp < 0 || (int)wp >= n) return FALSE;
            s->items.erase(s->items.begin() + wp);
            // Drops the item's entry, then closes the gap in the numbering. Deleting item 0 from
            // order {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
            s->order.erase(std::remove(s->order.begin(), s->order.end(), (int)wp), s->order.end());
            for (int& o : s->order)
                if (o > (int)wp) --o;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case HDM_GETITEMW: {
            auto* out = (HDITEMW*)lp;
            if ((int)wp < 0 || (int)wp >= n || !out) return FALSE;
            const HeaderItem& it = s->items[wp];
            if (out->mask & HDI_TEXT) CopyOut(it.text, (WPARAM)out->cchTextMax, (LPARAM)out->pszText);
            if (out->mask & HDI_WIDTH) out->cxy = it.width;
            if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
            if (out->mask & HDI_LPARAM) out->lParam = it.param;
            if (out->mask & HDI_IMAGE) out->iImage = it.image;
            if (out->mask & HDI_BITMAP) out->hbm = it.bitmap;
            if (out->mask & HDI_ORDER)
                out->iOrder = (int)(std::find(s->order.begin(), s->order.end(), (int)wp) - s->order.begin());
            return TRUE;
        }
        case HDM_SETITEMW: {
            auto* in = (HDITEMW*)lp;
            if ((int)wp < 0 || (int)wp >= n || !in) return FALSE;
            // The parent is shown a copy, so fields it changes there do not reach the caller's
            // structure; the item itself is filled from the caller's values.
            HDITEMW copy = *in;
            if (notifyHeader(hwnd, HDN_ITEMCHANGINGW, (int)wp, &copy)) return FALSE;
            readItem(*in, s->items[wp]);
            InvalidateRect(hwnd, nullptr, TRUE);
            notifyHeader(hwnd, HDN_ITEMCHANGEDW, (int)wp, &copy);
            return TRUE;
        }
        case HDM_GETITEMRECT:
            if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
            *(RECT*)lp = itemRect(*s, (int)wp, rc.bottom);
            return TRUE;
        // Only calculates: the caller has to move the header to the returned position. A rectangle
        // of 0, 0, 300, 200 gives a header 300 wide and 20 high at the top, and comes back with
        // its top at 20, the room left for the content. With HDS_HIDDEN the height is 0 and the
        // rectangle stays whole.
        case HDM_LAYOUT: {
            auto* layout = (HDLAYOUT*)lp;
            if (!layout || !layout->prc || !layout->pwpos) return FALSE;
            bool hidden = (GetWindowLongPtrW(hwnd, GWL_STYLE) & HDS_HIDDEN) != 0;
            int h = hidden ? 0 : kHeaderHeight;
            *layout->pwpos = WINDOWPOS{
                hwnd, nullptr,     layout->prc->left, layout->prc->top, layout->prc->right - layout->prc->left,
                h,    SWP_NOZORDER};
            layout->prc->top += h;
            return TRUE;
        }
        case HDM_HITTEST: {
            auto* ht = (HDHITTESTINFO*)lp;
            if (!ht) return -1;
            // Only x is compared, so a point above or below the header still hits the column in
            // line with it.
            ht->iItem = hit(*s, ht->pt.x, rc.bottom, &ht->flags);
            return ht->iItem;
        }
        case HDM_SETIMAGELIST: {
            HIMAGELIST old = s->images;
            s->images = (HIMAGELIST)lp;
            return (LRESULT)old;
        }
        case HDM_GETIMAGELIST: return (LRESULT)s->images;
        // Turns a display position into an item index; a position out of range is answered with
        // itself.
        case HDM_ORDERTOINDEX: return (int)wp >= 0 && (int)wp < (int)s->order.size() ? s->order[wp] : (LRESULT)wp;
        // wParam must equal the item count exactly, as lParam is a plain int array with no length
        // of its own. The same holds for HDM_SETORDERARRAY.
        case HDM_GETORDERARRAY: {
            if (!lp || (int)wp != n) return FALSE;
            std::copy(s->order.begin(), s->order.end(), (int*)lp);
            return TRUE;
        }
        case HDM_SETORDERARRAY: {
            if (!lp || (int)wp != n) return FALSE;
            s->order.assign((int*)lp, (int*)lp + n);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case WM_LBUTTONDOWN: {
            UINT flags;
            int i = hit(*s, GET_X_LPARAM(lp), rc.bottom, &flags);
            if (i < 0) return 0;
            if (flags == HHT_ONDIVIDER) {
                HDITEMW now;
                now.mask = HDI_WIDTH;
                now.cxy = s->items[i].width;
                if (notifyHeader(hwnd, HDN_BEGINTRACKW, i, &now)) return 0;  // the parent refused the drag
                s->tracking = i;
                // The starting point and width are kept so that each move works out the width
                // afresh from them, without adding up small steps.
                s->trackStartX = GET_X_LPARAM(lp);
                s->trackStartWidth = s->items[i].width;
                SetCapture(hwnd);
            } else if (GetWindowLongPtrW(hwnd, GWL_STYLE) & HDS_BUTTONS) {
                SetCapture(hwnd);
                // Stored as index + 1 because RemovePropW answers null when there is no property:
                // item 0 is kept as 1, and a missing property turns into -1 on release.
                SetPropW(hwnd, L"#header.pressed", (HANDLE)(INT_PTR)(i + 1));
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s->tracking >= 0) {
                HDITEMW now;
                now.mask = HDI_WIDTH;
                // A drag begun at x 100 on a column 80 wide gives 110 at x 130, and 0 rather than
                // -10 at x 10. Without HDS_FULLDRAG the parent only hears of the move, and the
                // column changes when the button is released.
                now.cxy = std::max(0, s->trackStartWidth + GET_X_LPARAM(lp) - s->trackStartX);
                if (!notifyHeader(hwnd, HDN_TRACKW, s->tracking, &now) &&
                    (GetWindowLongPtrW(hwnd, GWL_STYLE) & HDS_FULLDRAG))
                    setWidth(hwnd, *s, s->tracking, now.cxy);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (s->tracking >= 0) {
                // The index is saved first because ReleaseCapture sends WM_CAPTURECHANGED before
                // it returns, and that handler clears tracking.
                int i = s->tracking;
                s->tracking = -1;
                ReleaseCapture();
                HDITEMW now;
                now.mask = HDI_WIDTH;
                now.cxy = std::max(0, s->trackStartWidth + GET_X_LPARAM(lp) - s->trackStartX);
                if (!notifyHeader(hwnd, HDN_ENDTRACKW, i, &now)) setWidth(hwnd, *s, i, now.cxy);
                return 0;
            }
            int pressed = (int)(INT_PTR)RemovePropW(hwnd, L"#header.pressed") - 1;
            if (pressed >= 0) {
                ReleaseCapture();
                UINT flags;
                // A click counts only if the button is released over the item it was pressed on.
                if (hit(*s, GET_X_LPARAM(lp), rc.bottom, &flags) == pressed)
                    notifyHeader(hwnd, HDN_ITEMCLICKW, pressed, nullptr);
            }
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            UINT flags;
            int i = hit(*s, GET_X_LPARAM(lp), rc.bottom, &flags);
            if (i >= 0)
                notifyHeader(hwnd, flags == HHT_ONDIVIDER ? HDN_DIVIDERDBLCLICKW : HDN_ITEMDBLCLICKW, i, nullptr);
            return 0;
        }
        // Losing the capture in mid-drag ends the drag without HDN_ENDTRACKW; a width already
        // applied by HDS_FULLDRAG stays.
        case WM_CAPTURECHANGED: s->tracking = -1; return 0;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_PAINT: paintHeader(hwnd, *s); return 0;
        // paintHeader fills the whole client area, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// A tool is identified by hwnd and id together. With a null hwnd its notifications go to the tip's
// parent. When callback is set, the text is asked for each time the tip is shown.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect;
    std::wstring text;
    bool callback = false;
    LPARAM param = 0;
};

// tracked is an index into tools, -1 for none. A maxWidth above 0 wraps the text at that width,
// otherwise it stays on one line. shown is the text last fetched for display, which painting and
// WM_GETTEXT use. CLR_DEFAULT stands for the system's tip colours, looked up at each paint.
struct ToolTipState {
    std::vector<Tool> tools;
    int maxWidth = -1;
    bool active = true;
    int tracked = -1;
    POINT trackAt;
    std::wstring shown;
    COLORREF bk = CLR_DEFAULT;
    COLORREF fg = CLR_DEFAULT;
};

// Returns the first match, or -1. A null ti also gives -1, so a caller that got an index may read
// ti without testing it.
int findTool(ToolTipState& s, const TTTOOLINFOW* ti)
{
    for (size_t i = 0; ti && i < s.tools.size(); ++i)
        if (s.tools[i].hwnd == ti->hwnd && s.tools[i].id == ti->uId) return (int)i;
    return -1;
}

// The text of a tool: its own, or asked from the tool's window by TTN_GETDISPINFOW.
std::wstring toolText(HWND tip, Tool& t)
{
    if (!t.callback) return t.text;
    NMTTDISPINFOW di;
    di.hdr.hwndFrom = tip;
    di.hdr.idFrom = t.id;
    di.hdr.code = TTN_GETDISPINFOW;
    di.uFlags = t.flags;
    di.lParam = t.param;
    HWND to = t.hwnd ? t.hwnd : GetParent(tip);
    SendMessageW(to, WM_NOTIFY, t.id, (LPARAM)&di);
    // The answer may come back as a string pointer or in szText. The callback value and resource
    // ids are not addresses of text and must not be read as such: the first gives an empty text,
    // the second falls back to szText.
    if (di.lpszText == LPSTR_TEXTCALLBACKW) return L"";
    if (di.lpszText && !IS_INTRESOURCE(di.lpszText)) return di.lpszText;
    return di.szText;
}

// Fetches the text, sizes the window to it, shows it at trackAt and sends TTN_SHOW to the tool's
// owner. An empty text returns before the window is placed or the owner told.
void showTip(HWND hwnd, ToolTipState& s, int i)
{
    s.shown = toolText(hwnd, s.tools[i]);
    if (!IsWindow(hwnd) || s.shown.empty()) return;
    HDC dc = GetDC(hwnd);
    SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, s.maxWidth > 0 ? s.maxWidth : 10000, 0};
    // DT_CALCRECT draws nothing and shrinks r to the text. Font and flags must match those in
    // WM_PAINT, or the text would not fit the window. The 8 and 4 added below are the margins
    // WM_PAINT takes off again: a text of 100 by 16 gets a window of 108 by 20.
    DrawTextW(dc, s.shown.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | (s.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    ReleaseDC(hwnd, dc);
    SetWindowPos(hwnd, HWND_TOPMOST, s.trackAt.x, s.trackAt.y, r.right + 8, r.bottom + 4,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    NMHDR h;
    h.hwndFrom = hwnd;
    h.idFrom = s.tools[i].id;
    h.code = TTN_SHOW;
    SendMessageW(s.tools[i].hwnd ? s.tools[i].hwnd : GetParent(hwnd), WM_NOTIFY, h.idFrom, (LPARAM)&h);
}

// Does nothing when the tip is already hidden, so TTN_POP is not sent twice. It finds the owner
// through tracked, so callers must clear tracked after this call, not before.
void hideTip(HWND hwnd, ToolTipState& s)
{
    if (!IsWindowVisible(hwnd)) return;
    ShowWindow(hwnd, SW_HIDE);
    if (s.tracked >= 0 && s.tracked < (int)s.tools.size()) {
        NMHDR h;
        h.hwndFrom = hwnd;
        h.idFrom = s.tools[s.tracked].id;
        h.code = TTN_POP;
        SendMessageW(s.tools[s.tracked].hwnd ? s.tools[s.tracked].hwnd : GetParent(hwnd), WM_NOTIFY, h.idFrom,
                     (LPARAM)&h);
    }
}

// Serves both adding and changing a tool. A null text or a resource id leaves the text as it was,
// which for a new tool is empty.
void readTool(const TTTOOLINFOW& in, Tool& t)
{
    t.flags = in.uFlags;
    t.hwnd = in.hwnd;
    t.id = in.uId;
    t.rect = in.rect;
    t.param = in.lParam;
    t.callback = in.lpszText == LPSTR_TEXTCALLBACKW;
    if (!t.callback && in.lpszText && !IS_INTRESOURCE(in.lpszText)) t.text = in.lpszText;
}

LRESULT CALLBACK toolTipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<ToolTipState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    ToolTipState* s = ControlState<ToolTipState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    // Cast once for the messages that carry a tool; the others read wParam or lParam themselves
    // and must leave ti alone.
    auto* ti = (TTTOOLINFOW*)lp;
    switch (msg) {
        case TTM_ADDTOOLW: {
            if (!ti) return FALSE;
            Tool t;
            readTool(*ti, t);
            s->tools.push_back(t);
            return TRUE;
        }
        case TTM_DELTOOLW: {
            int i = findTool(*s, ti);
            if (i >= 0) {
                if (s->tracked == i) {
                    // Hidden while the tool is still in the list, because hideTip reads its id and
                    // window for TTN_POP.
                    hideTip(hwnd, *s);
                    s->tracked = -1;
                }
                s->tools.erase(s->tools.begin() + i);
            }
            return 0;
        }
        case TTM_GETTOOLCOUNT: return (LRESULT)s->tools.size();
        case TTM_GETTOOLINFOW: {
            int i = findTool(*s, ti);
            if (i < 0) return FALSE;
            ti->uFlags = s->tools[i].flags;
            ti->rect = s->tools[i].rect;
            ti->lParam = s->tools[i].param;
            return TRUE;
        }
        case TTM_SETTOOLINFOW: {
            int i = findTool(*s, ti);
            if (i >= 0) readTool(*ti, s->tools[i]);
            return 0;
        }
        case TTM_NEWTOOLRECTW: {
            int i = findTool(*s, ti);
            if (i >= 0) s->tools[i].rect = ti->rect;
            return 0;
        }
        case TTM_UPDATETIPTEXTW: {
            int i = findTool(*s, ti);
            if (i >= 0) {
                Tool& t = s->tools[i];
                t.callback = ti->lpszText == LPSTR_TEXTCALLBACKW;
                // Unlike readTool, a null text here empties the tool's text.
                t.text = !t.callback && ti->lpszText ? ti->lpszText : L"";
                if (s->tracked == i && IsWindowVisible(hwnd)) showTip(hwnd, *s, i);
            }
            return 0;
        }
        case TTM_GETTEXTW: {
            int i = findTool(*s, ti);
            if (i >= 0 && ti->lpszText) {
                // A callback tool has no text of its own, so the text last shown is given without
                // asking the owner again. A wParam of 0 means a limit of 80 characters.
                std::wstring t = s->tools[i].callback ? s->shown : s->tools[i].text;
                CopyOut(t, wp ? wp : 80, (LPARAM)ti->lpszText);
            }
            return 0;
        }
        // Showing needs a known tool and an active control. Hiding ignores which tool is named and
        // takes down whatever is up.
        case TTM_TRACKACTIVATE: {
            int i = findTool(*s, ti);
            if (wp && i >= 0 && s->active) {
                s->tracked = i;
                showTip(hwnd, *s, i);
            } else if (!wp) {
                hideTip(hwnd, *s);
                s->tracked = -1;
            }
            return 0;
        }
        case TTM_TRACKPOSITION:
            // Kept even while the tip is hidden, since showTip places the window there. The macros
            // keep the sign, which screens left of or above the primary one need.
            s->trackAt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (IsWindowVisible(hwnd))
                SetWindowPos(hwnd, nullptr, s->trackAt.x, s->trackAt.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        // Switching back on does not bring the tip up again; that takes another TTM_TRACKACTIVATE.
        case TTM_ACTIVATE:
            s->active = wp != 0;
            if (!s->active) hideTip(hwnd, *s);
            return 0;
        case TTM_POP: hideTip(hwnd, *s); return 0;
        case TTM_SETMAXTIPWIDTH: {
            int old = s->maxWidth;
            s->maxWidth = (int)lp;
            return old;
        }
        case TTM_GETMAXTIPWIDTH: return s->maxWidth;
        case TTM_SETTIPBKCOLOR: s->bk = (COLORREF)wp; return 0;
        case TTM_SETTIPTEXTCOLOR: s->fg = (COLORREF)wp; return 0;
        // Accepted without effect: a tip comes up through TTM_TRACKACTIVATE, not through hovering
        // or timers.
        case TTM_SETDELAYTIME:
        case TTM_RELAYEVENT:
        case TTM_UPDATE: return 0;
        case WM_SETFONT: SetControlFont(hwnd, (HFONT)wp); return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_GETTEXT: return CopyOut(s->shown, wp, lp);
        case WM_GETTEXTLENGTH: return (LRESULT)s->shown.size();
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            SelectObject(dc, ControlFont(hwnd) ? (HGDIOBJ)ControlFont(hwnd) : GetStockObject(DEFAULT_GUI_FONT));
            RECT rc;
            GetClientRect(hwnd, &rc);
            HBRUSH bk = CreateSolidBrush(s->bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : s->bk);
            FillRect(dc, &rc, bk);
            DeleteObject(bk);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, s->fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s->fg);
            InflateRect(&rc, -4, -2);
            DrawTextW(dc, s->shown.c_str(), -1, &rc, DT_NOPREFIX | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

// The window procedures have internal linkage, so code outside reaches them through these two
// functions.
WNDPROC HeaderProc() { return headerProc; }
WNDPROC ToolTipProc() { return toolTipProc; }

}  // namespace hostwin
