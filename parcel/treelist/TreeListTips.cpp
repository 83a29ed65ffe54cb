// Tool tips for texts cut off by their column: a tracking tool shown where the text starts, asked from the
// parent first with TLX_TIPNOTIFY, and checked on a 500 or 1500 ms timer until the mouse leaves.
#include <cwchar>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// hwnd and uId are both the control's own window and together they name the tool, so the record
// can be rebuilt for each message instead of being kept. With LPSTR_TEXTCALLBACKW the tip asks for
// its text when it needs it, so tipText has to be filled before the tip is activated.
TTTOOLINFOW ToolOf(S& s)
{
    TTTOOLINFOW ti{};
    ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = s.hwnd;
    ti.uId = (UINT_PTR)s.hwnd;
    GetClientRect(s.hwnd, &ti.rect);
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    return ti;
}

// The lock is a semaphore and not recursive: a message the tip sends back to the control during
// the call would wait forever if the lock were still held. State can therefore change across this
// call.
void SendTip(S& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND tip = s.toolTipWnd;
    if (!tip) return;
    s.lock.Release();
    SendMessageW(tip, msg, wParam, lParam);
    s.lock.Acquire();
}

// Takes the tip off the screen only; tipItem and the timer stay for the caller to clear or
// overwrite.
void Deactivate(S& s)
{
    TTTOOLINFOW ti = ToolOf(s);
    SendTip(s, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
}

// Needs tipText, tipFont and tipPos, in screen coordinates, to be set already. The position goes
// out before the activation so that the tip doesn't appear at its old place. tipTicks of 0 marks a
// tip on screen, and SetTimer replaces a running 500 ms timer of the same id.
void Show(S& s, uint32_t h, int column)
{
    if (s.tipItem) Deactivate(s);
    TTTOOLINFOW ti = ToolOf(s);
    SendTip(s, TTM_TRACKPOSITION, 0, MAKELPARAM(s.tipPos.x, s.tipPos.y));
    SendTip(s, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
    s.tipItem = h;
    s.tipColumn = column;
    s.tipTicks = 0;
    SetTimer(s.hwnd, TREELIST_TIPTIMER, 1500, nullptr);
}

// Writes the column only when it returns true; buttons, indent and empty space don't count as a
// label.
bool OverLabel(UINT flags, int* column)
{
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) {
        *column = 0;
        return true;
    }
    if (flags & (TLHT_ONSUBITEMICON | TLHT_ONSUBITEMLABEL)) {
        *column = (int)TLHT_COLUMN(flags);
        return true;
    }
    return false;
}

}  // namespace

void CreateToolTip(S& s)
{
    s.toolTipWnd = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, s.hwnd,
                                   (HMENU)(UINT_PTR)TREELIST_TOOLTIP_ID, nullptr, nullptr);
    // Without a tip window the control still works, as SendTip then returns at once.
    if (!s.toolTipWnd) return;
    TTTOOLINFOW ti = ToolOf(s);
    SendTip(s, TTM_ADDTOOLW, 0, (LPARAM)&ti);
    SendTip(s, TTM_SETMAXTIPWIDTH, 0, 10000);
}

// Also cancels a tip still waiting for its delay, because tipItem is set during the wait too.
void HideTip(S& s)
{
    if (s.tipItem) {
        Deactivate(s);
        s.tipItem = 0;
        s.tipColumn = 0;
        s.tipTicks = 0;
        KillTimer(s.hwnd, TREELIST_TIPTIMER);
    }
}

void UpdateTip(S& s, POINT pt)
{
    UINT flags = 0;
    uint32_t h = HitTest(s, pt, &flags);
    int column = 0;
    if (!h || !OverLabel(flags, &column)) {
        HideTip(s);
        return;
    }
    // A mouse move within the same cell neither redraws the tip nor restarts a running delay.
    if (h == s.tipItem && column == s.tipColumn) return;
    RECT rc;
    // The item handle travels inside the rectangle that receives the result, as with
    // TVM_GETITEMRECT.
    PutItem(rc, h);
    GetItemRect(s, 1 | (s.columnCount ? ((WPARAM)TLR_CELL | ((WPARAM)column << 24)) : 0), &rc);
    // Only the visible part counts, so a text running past the window's edge is cut off too.
    if (rc.right > s.clientWidth) rc.right = s.clientWidth;
    TreeListCell* cell = s.AnyCell(h, column);
    if (s.exStyle & TLX_TIPNOTIFY) {
        int length = 0;
        const wchar_t* text = cell ? CellText(s, h, column, s.textBuffer1, &length) : L"";
        if (!s.Node(h)) return;
        NMTREEVIEWW nm{};
        FillNotifyItem(s, nm.itemOld, 0, 0, 0);
        FillNotifyItem(s, nm.itemNew, h, column, 0x801C);
        nm.itemNew.pszText = const_cast<wchar_t*>(text ? text : L"");
        nm.itemNew.cchTextMax = length;
        nm.ptDrag = POINT{rc.left, rc.top};
        // A nonzero answer settles the matter without the width test below: an empty text
        // suppresses the tip, any other is shown even if the cell has room for it.
        if (Notify(s, TLN_GETTIPTEXT, &nm.hdr)) {
            if (!s.Node(h)) return;
            if (!nm.itemNew.pszText || nm.itemNew.pszText == LPSTR_TEXTCALLBACKW || !nm.itemNew.pszText[0]) {
                HideTip(s);
                return;
            }
            std::wcsncpy(s.tipText, nm.itemNew.pszText, kTextBuffer);
            // wcsncpy writes no terminator when the text has 259 characters or more.
            s.tipText[kTextBuffer] = 0;
            s.tipFont = FontOf(s, EffectiveState(s, h, column));
            s.tipPos = nm.ptDrag;
            ClientToScreen(s.hwnd, &s.tipPos);
            if ((nm.itemNew.mask & TLIF_TIPDELAY) && nm.itemNew.lParam > 0) {
                if (s.tipItem) Deactivate(s);
                // Rounds up to whole 500 ms ticks: a delay of 1200 gives 1699 / 500 = 3 ticks.
                s.tipTicks = (int)((nm.itemNew.lParam + 499) / 500);
                s.tipItem = h;
                s.tipColumn = column;
                SetTimer(s.hwnd, TREELIST_TIPTIMER, 500, nullptr);
                return;
            }
            Show(s, h, column);
            return;
        }
        // The parent may have deleted the item or its cell during the notification, so the pointer
        // is fetched again.
        cell = s.Node(h) ? s.AnyCell(h, column) : nullptr;
    }
    if (!cell) {
        HideTip(s);
        return;
    }
    int length = 0;
    const wchar_t* text = CellText(s, h, column, s.textBuffer1, &length);
    cell = s.Node(h) ? s.AnyCell(h, column) : nullptr;
    if (!cell || !length) {
        HideTip(s);
        return;
    }
    HFONT font = FontOf(s, EffectiveState(s, h, column));
    int width = cell->textWidth ? cell->textWidth : MeasureText(s, font, text, length);
    // Allows 4 pixels of margin: in a cell 100 wide a text of 95 fits (99 < 100), one of 96 gets a
    // tip.
    if (width + 4 < rc.right - rc.left) {
        HideTip(s);
        return;
    }
    std::wcsncpy(s.tipText, text, kTextBuffer);
    s.tipText[kTextBuffer] = 0;
    s.tipFont = font;
    s.tipPos = POINT{rc.left, rc.top};
    ClientToScreen(s.hwnd, &s.tipPos);
    Show(s, h, column);
}

// Serves two phases: while tipTicks is positive it counts down a requested delay, afterwards it
// checks whether the mouse is still on the tip's cell.
void OnTipTimer(S& s)
{
    if (!s.tipItem) {
        KillTimer(s.hwnd, TREELIST_TIPTIMER);
        return;
    }
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(s.hwnd, &pt);
    if (s.tipTicks > 0) {
        if (--s.tipTicks > 0) return;
        UINT flags = 0;
        int column = 0;
        uint32_t h = HitTest(s, pt, &flags);
        if (h == s.tipItem && OverLabel(flags, &column) && column == s.tipColumn) {
            uint32_t item = s.tipItem;
            // Nothing is on screen yet, so clearing the item keeps Show from deactivating a tip
            // first.
            s.tipItem = 0;
            Show(s, item, column);
            return;
        }
        // The mouse moved on during the delay; the wait is dropped and UpdateTip below starts
        // afresh with the cell now under it.
        s.tipItem = 0;
        s.tipTicks = 0;
        KillTimer(s.hwnd, TREELIST_TIPTIMER);
    }
    UpdateTip(s, pt);
}

}  // namespace treelist
