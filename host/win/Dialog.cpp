// The dialog manager: dialogs made from templates, the default dialog procedure, the dialog keyboard
// (Enter, Escape, Tab), EndDialog and the button helpers.
#include <algorithm>

#include "win/DialogManager.h"
#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Runs template dialogs whose per-window state hangs on a window property until WM_NCDESTROY frees
// it. CreateDialogFromTemplate builds the hidden window and its controls, then StartDialog sends
// WM_INITDIALOG and places the focus. Messages reach DefDlgProcW, which asks the dialog's own
// procedure first and falls back to defaults. A message loop can feed input through
// IsDialogMessageW and poll DialogEnded, since EndDialog only records the result and hides the
// window.
struct DialogData {
    DLGPROC proc = nullptr;
    LONG_PTR msgResult = 0;
    INT_PTR result = 0;
    bool ended = false;
    HFONT font = nullptr;
    HWND lastFocus = nullptr;
};

DialogData* data(HWND hwnd) { return (DialogData*)GetPropW(hwnd, L"#dialog"); }

bool isDialogChild(HWND dialog, HWND h) { return h == dialog || IsChild(dialog, h); }

HWND defaultButton(HWND dialog, int* id)
{
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    *id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    return GetDlgItem(dialog, *id);
}

}  // namespace

LRESULT CALLBACK dialogClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefDlgProcW(hwnd, msg, wp, lp); }

WNDPROC DialogProc() { return dialogClassProc; }

}  // namespace hostwin

using namespace hostwin;

LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DialogData* d = data(hwnd);
    if (d && d->proc) {
        // Cleared before each call so that a result left by an earlier message is not returned. A
        // nested message to the same dialog clears it too, so the procedure has to set its result
        // last.
        d->msgResult = 0;
        if (d->proc(hwnd, msg, wp, lp)) return msg == WM_INITDIALOG ? TRUE : d->msgResult;
    }
    switch (msg) {
        case WM_INITDIALOG: return TRUE;
        case WM_CLOSE:
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(hwnd, IDCANCEL));
            return 0;
        case DM_GETDEFID: {
            // An id set by DM_SETDEFID wins. Without one, or when it was set to 0 and reads as
            // null, the first child reporting a default push button supplies it.
            if (HANDLE stored = GetPropW(hwnd, L"#defid")) return MAKELRESULT((WORD)(ULONG_PTR)stored, DC_HASDEFID);
            for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                if (SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                    return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
            return 0;
        }
        case DM_SETDEFID: SetPropW(hwnd, L"#defid", (HANDLE)(ULONG_PTR)wp); return TRUE;
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect((HDC)wp, &rc, GetSysColorBrush(COLOR_BTNFACE));
            return TRUE;
        }
        case WM_SETFOCUS:
            if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) SetFocus(first);
            return 0;
        case WM_SETFONT:
            if (d) d->font = (HFONT)wp;
            return 0;
        case WM_GETFONT: return d ? (LRESULT)d->font : 0;
        case WM_NCDESTROY:
            delete d;
            RemovePropW(hwnd, L"#dialog");
            return 0;
        case WM_NEXTDLGCTL: {
            // A nonzero lp means wp is the window to focus; otherwise wp is a direction, nonzero
            // for the previous tab stop.
            HWND target = lp ? (HWND)wp : GetNextDlgTabItem(hwnd, GetFocus(), wp != 0);
            if (target) SetFocus(target);
            return 0;
        }
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogData* d = data(dialog);
    if (!d) return FALSE;
    d->result = result;
    d->ended = true;
    // The owner is enabled before the dialog hides, because the system would otherwise activate
    // some other window while the owner still refuses input.
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner) EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// Steps in a circle through the visible, enabled tab stops among the direct children. A control
// not in that list, null included, gives the first stop, or the last when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG_PTR st = GetWindowLongPtrW(c, GWL_STYLE);
        if ((st & WS_TABSTOP) && (st & WS_VISIBLE) && !(st & WS_DISABLED)) stops.push_back(c);
    }
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    if (it == stops.end()) return previous ? stops.back() : stops.front();
    size_t i = it - stops.begin();
    // The size is added before subtracting because the index is unsigned: with 3 stops, back from
    // index 0 is (0 + 3 - 1) % 3 = 2.
    return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

// A group runs from a control with WS_GROUP up to the next one that has it. With siblings A
// (WS_GROUP), B, C and D (WS_GROUP), the step after C wraps to A.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND first = control;
    for (HWND h = control; h; h = GetWindow(h, GW_HWNDPREV)) {
        first = h;
        if (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP) break;
    }
    std::vector<HWND> group;
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP)) break;
        group.push_back(h);
    }
    auto it = std::find(group.begin(), group.end(), control);
    if (it == group.end() || group.empty() || !dialog) return control;
    size_t i = it - group.begin();
    return previous ? group[(i + group.size() - 1) % group.size()] : group[(i + 1) % group.size()];
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND b = GetDlgItem(dialog, id);
    if (!b) return FALSE;
    SendMessageW(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND b = GetDlgItem(dialog, id);
    return b ? (UINT)SendMessageW(b, BM_GETCHECK, 0, 0) : 0;
}

// Both ends of the id range are included and missing ids are passed over. A check value outside
// the range leaves every button in it cleared.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        if (HWND b = GetDlgItem(dialog, id)) SendMessageW(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL MapDialogRect(HWND, LPRECT rect)
{
    if (!rect) return FALSE;
    *rect = win::DialogUnitsToPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(7, 13); }

// TRUE means the message has been dealt with, dispatching included, so the caller must not
// dispatch it again; FALSE leaves it to the caller.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (!msg || !IsWindow(dialog) || !msg->hwnd || !isDialogChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
        LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
        UINT vk = (UINT)msg->wParam;
        // These virtual key codes equal the character codes of carriage return, escape and tab, so
        // one test serves both WM_KEYDOWN and WM_CHAR.
        bool special = vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB;
        if (special && !(code & DLGC_WANTALLKEYS) && !(vk == VK_TAB && (code & DLGC_WANTTAB))) {
            // The dialog acts on the key going down and translates nothing then, so a character of these keys
            // comes only from a control that translated the key itself: it goes to a control taking characters.
            if (msg->message == WM_CHAR) {
                if (!(code & DLGC_WANTCHARS)) return TRUE;
                DispatchMessageW(msg);
                return TRUE;
            }
            if (vk == VK_RETURN) {
                int id;
                HWND button = defaultButton(dialog, &id);
                HWND focus = GetFocus();
                // A focused push button that is not the default takes Enter for itself in place of
                // the default one.
                if (focus && isDialogChild(dialog, focus) &&
                    (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
                    button = focus;
                    id = GetDlgCtrlID(focus);
                }
                // A disabled button swallows Enter, while a missing one still sends the command
                // with a null handle.
                if (!button || IsWindowEnabled(button))
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
            } else if (vk == VK_ESCAPE) {
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             (LPARAM)GetDlgItem(dialog, IDCANCEL));
            } else {
                bool back = GetKeyState(VK_SHIFT) < 0;
                if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), back)) SetFocus(next);
            }
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

namespace win {

HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM init)
{
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD ex = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT r = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
    AdjustWindowRectEx(&r, style, FALSE, ex);
    // A popup's position counts from the parent's top-left corner but is created in screen
    // coordinates; a child's is already relative to its parent.
    if (parent && !(style & WS_CHILD)) {
        RECT pr;
        GetWindowRect(parent, &pr);
        OffsetRect(&r, pr.left, pr.top);
    }
    HWND dlg =
        CreateWindowExW(ex, WC_DIALOG, t.caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, (style & WS_CHILD) ? (HMENU)(UINT_PTR)t.id : nullptr, nullptr, nullptr);
    if (!dlg) return nullptr;
    auto* d = new DialogData();
    d->proc = proc;
    // Attached only after CreateWindowExW returns, so messages sent during creation find no state
    // and get default handling without proc.
    SetPropW(dlg, L"#dialog", d);
    SetPropW(dlg, L"#dialog.id", (HANDLE)(UINT_PTR)t.id);
    // A negative height asks for character height rather than cell height: 9 points give
    // -MulDiv(9, 96, 72) = -12 pixels.
    HFONT font = CreateFontW(-MulDiv(t.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0,
                             t.font.c_str());
    SetPropW(dlg, L"#dialog.ownfont", font);
    SendMessageW(dlg, WM_SETFONT, (WPARAM)font, FALSE);
    for (const ControlTemplate& c : t.controls) {
        RECT cr = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
        HWND h = CreateWindowExW(c.exStyle, c.className.c_str(), c.text.c_str(), WS_CHILD | WS_VISIBLE | c.style,
                                 cr.left, cr.top, cr.right - cr.left, cr.bottom - cr.top, dlg, (HMENU)(INT_PTR)c.id,
                                 nullptr, nullptr);
        if (!h) continue;
        SendMessageW(h, WM_SETFONT, (WPARAM)font, FALSE);
        // Items are added only for these exact class names; for other classes add stays 0 and the
        // items are ignored.
        UINT add = c.className == L"ComboBox" ? CB_ADDSTRING : c.className == L"ListBox" ? LB_ADDSTRING : 0;
        for (const auto& item : c.items)
            if (add) SendMessageW(h, add, 0, (LPARAM)item.c_str());
    }
    return dlg;
}

void StartDialog(HWND dialog, LPARAM init)
{
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (SendMessageW(dialog, WM_INITDIALOG, (WPARAM)first, init) && IsWindow(dialog)) {
        // Looked up again because the WM_INITDIALOG handler may have hidden, disabled or added
        // controls. It may also have destroyed the dialog, hence the IsWindow test.
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (first) SetFocus(first);
    }
}

// For a destroyed dialog the result is left unwritten, so the caller has to initialise it.
bool DialogEnded(HWND dialog, INT_PTR* result)
{
    DialogData* d = data(dialog);
    if (!d) return true;  // destroyed
    if (result) *result = d->result;
    return d->ended;
}

void ResetDialogEnd(HWND dialog)
{
    if (DialogData* d = data(dialog)) d->ended = false;
}

UINT DialogTemplateId(HWND dialog) { return (UINT)(UINT_PTR)GetPropW(dialog, L"#dialog.id"); }

// Works only from inside the dialog procedure, since DefDlgProcW clears the value before each
// call, and only if that procedure then returns nonzero.
void SetDialogMessageResult(HWND dialog, LONG_PTR result)
{
    if (DialogData* d = data(dialog)) d->msgResult = result;
}

// Removing the property hands over the handle, so a second call finds nothing and does not delete
// the font twice.
void FreeDialogFont(HWND dialog)
{
    if (HANDLE f = RemovePropW(dialog, L"#dialog.ownfont")) DeleteObject(f);
}

}  // namespace win
