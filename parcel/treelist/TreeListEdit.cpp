// In-place editing: the EDIT and COMBOBOX editors, their window procedure, ending an edit, and the
// per-column automatic editing started from keys and double-clicks.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Runs for the editor window and, for a combo box, for each child window that Subclass reached.
// Messages not consumed here go on to the window procedure that was replaced, which Subclass keeps
// in GWLP_USERDATA.
LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = (WNDPROC)GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    switch (msg) {
        // Asks for every key, so that a dialog's keyboard handling does not take Enter, Escape or
        // the arrows before the editor sees them.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                WORD code = wParam == VK_RETURN ? TLEN_ACCEPT : TLEN_CANCEL;
                // The parent of a plain edit is the tree control, but the parent of a combo box's
                // inner edit is the combo box. There the WM_COMMAND case below passes the code one
                // level further up.
                SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(TREELIST_EDITOR_ID, code), (LPARAM)hwnd);
                return 0;
            }
            break;
        case WM_CHAR:
            // The keys handled above must not also reach the edit field as characters.
            if (wParam == L'\r' || wParam == 27) return 0;
            break;
        case WM_COMMAND:
            // Only the two codes sent by the key handling above are forwarded. Other commands from
            // the inner edit belong to the combo box and must reach its own procedure.
            if (LOWORD(wParam) == TREELIST_EDITOR_ID &&
                (HIWORD(wParam) == TLEN_ACCEPT || HIWORD(wParam) == TLEN_CANCEL)) {
                SendMessageW(GetParent(hwnd), WM_COMMAND, wParam, lParam);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            if (SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
                int top = (int)SendMessageW(hwnd, CB_GETTOPINDEX, 0, 0);
                // One wheel notch is 120, so with entry 5 on top a delta of 120 gives 4 and a
                // delta of -240 gives 7. The lower limit of 0 stops at the first entry.
                SendMessageW(hwnd, CB_SETTOPINDEX, (WPARAM)std::max(0, top - GET_WHEEL_DELTA_WPARAM(wParam) / 120), 0);
                return 0;
            }
            break;
        default: break;
    }
    return previous ? CallWindowProcW(previous, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Hooks the window and then its children recursively, because the keys typed into a drop-down
// combo box go to its inner edit. Call it once per window: a second call would store EditorProc as
// its own predecessor and the forwarding would never end.
void Subclass(HWND hwnd)
{
    WNDPROC previous = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)EditorProc);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)previous);
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) Subclass(child);
}

// The edit field that takes typed characters: the editor or its first child.
HWND EditField(HWND editor)
{
    HWND child = GetWindow(editor, GW_CHILD);
    return child ? child : editor;
}

// Reads the caller's choice memory in one of three layouts: an array of pointers ended by null,
// one string split at a separator, or consecutive strings ended by an empty one. The result holds
// copies.
std::vector<std::wstring> Choices(const AutoEdit& a)
{
    std::vector<std::wstring> out;
    if (!a.choices) return out;
    // A maximum of 0 means no explicit limit and is replaced by 1024 entries.
    size_t maximum = a.maximum ? (size_t)a.maximum : 1024;
    if (a.mode & TLE_POINTERLIST) {
        const wchar_t* const* list = (const wchar_t* const*)a.choices;
        for (size_t i = 0; list[i] && out.size() < maximum; ++i) out.emplace_back(list[i]);
        return out;
    }
    const wchar_t* p = (const wchar_t*)a.choices;
    if (a.separator) {
        while (*p && out.size() < maximum) {
            const wchar_t* end = p;
            while (*end && *end != a.separator) ++end;
            // Only the stored copy is cut to 255 characters; p still moves past the whole entry.
            // With a comma, "a,,b" gives "a", "" and "b", while a trailing separator adds no
            // entry.
            out.emplace_back(p, std::min<size_t>(end - p, 255));
            p = *end ? end + 1 : end;
        }
    } else {
        // An empty string ends this layout, so unlike the separator form it cannot contain an
        // empty choice.
        while (*p && out.size() < maximum) {
            size_t n = std::wcslen(p);
            out.emplace_back(p, std::min<size_t>(n, 255));
            p += n + 1;
        }
    }
    return out;
}

// Copies the text out because CellText may place it in the shared s.textBuffer1, which a later
// call could overwrite. A null result becomes an empty string.
std::wstring CurrentText(S& s, uint32_t h, int column)
{
    int length = 0;
    const wchar_t* t = CellText(s, h, column, s.textBuffer1, &length);
    return t ? std::wstring(t, length) : std::wstring();
}

// With TLIF_COLUMN in the mask, cChildren carries the column number instead of a child count.
// SetCellImages uses the same convention.
int SetCellText(S& s, uint32_t h, int column, const std::wstring& text)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT | TLIF_COLUMN;
    item.hItem = Item(h);
    item.cChildren = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    return (int)SetItem(s, &item);
}

void SetCellImages(S& s, uint32_t h, int column, int image)
{
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TLIF_COLUMN;
    item.hItem = Item(h);
    item.cChildren = column;
    // Both images are set alike so that the cell's picture does not change with the selection.
    item.iImage = item.iSelectedImage = image;
    SetItem(s, &item);
}

}  // namespace

// Opens an editor over a cell. In wParam the low 29 bits are the column, bits 29 and 30 the editor
// kind and bit 31 asks for the full cell width: 0x40000002 means kind 2, a drop-down list, in
// column 2. Returns null when editing is disabled, refused or no longer possible.
HWND EditLabel(S& s, WPARAM wParam, uint32_t h)
{
    if (!(s.style & TVS_EDITLABELS)) return nullptr;
    int column = (int)(wParam & 0x1FFFFFFF);
    int kind = (int)((wParam >> 29) & 3);
    bool fullCell = (wParam & 0x80000000u) != 0;
    if (!s.Node(h) || (column != 0 && column >= s.columnCount)) return nullptr;
    if (h != s.caretItem || column != s.caretColumn) Select(s, h, (s.exStyle & TLX_CELLSELECT) ? column : 0, 0x8000);
    // The handle is resolved again because the item may be gone once Select returns.
    if (!s.Node(h)) return nullptr;
    EnsureVisible(s, h, column);
    if (s.editWnd) {
        HWND old = s.editWnd;
        // The fields are cleared before the old window is destroyed, so a focus-loss command sent
        // during DestroyWindow finds editItem 0 and OnEditorCommand ignores it.
        s.editWnd = nullptr;
        s.editItem = 0;
        s.lock.Release();
        DestroyWindow(old);
        s.lock.Acquire();
    }
    const wchar_t* cls = kind == 1 || kind == 2 ? WC_COMBOBOXW : WC_EDITW;
    DWORD style = WS_CHILD | WS_BORDER |
                  (kind == 1   ? CBS_DROPDOWN | CBS_AUTOHSCROLL
                   : kind == 2 ? CBS_DROPDOWNLIST
                               : ES_AUTOHSCROLL);
    HWND editor =
        CreateWindowExW(0, cls, L"", style, 0, 0, 0, 0, s.hwnd, (HMENU)(UINT_PTR)TREELIST_EDITOR_ID, nullptr, nullptr);
    if (!editor) return nullptr;
    s.editWnd = editor;
    s.editKind = kind == 3 ? 0 : kind;
    Subclass(editor);
    if (s.editKind) SendMessageW(editor, CB_RESETCONTENT, 0, 0);
    // Place and text.
    RECT rc;
    // The item handle travels inside the rectangle, as with TVM_GETITEMRECT, and GetItemRect then
    // overwrites it with the result.
    PutItem(rc, h);
    GetItemRect(s, (fullCell ? 0 : 1) | (s.columnCount ? ((WPARAM)TLR_CELL | ((WPARAM)column << 24)) : 0), &rc);
    TreeListCell* cell = s.AnyCell(h, column);
    s.editCallback = cell && (cell->callbackFlags & CB_TEXT);
    std::wstring text = cell ? CurrentText(s, h, column) : std::wstring();
    // Fetching the text may have changed the tree, so both the item and the cell pointer are
    // looked up anew before use.
    if (!s.Node(h)) return nullptr;
    cell = s.AnyCell(h, column);
    HFONT font = FontOf(s, cell ? cell->state : 0);
    int cellWidth = rc.right - rc.left;
    int width;
    if (!cell)
        width = cellWidth + 10;
    else
        width = (s.editCallback || !cell->textWidth ? MeasureText(s, font, text.c_str(), (int)text.size())
                                                    : cell->textWidth) +
                10;
    int left = rc.left;
    if (fullCell) {
        if (cell && (cell->flags & NF_IMAGEDRAWN) && column > 0) left += s.imageWidth + 1;
        // The 2 makes up for the shift at placement. With a cell from 100 to 220 and a 16 pixel
        // image, left is 117 and width 101, so the editor placed at 119 ends at 220.
        width = rc.right - left - 2;
    } else {
        // One extra pixel per character leaves some slack. A stored text width of 40 with 5
        // characters gives 40 + 10 + 5 = 55.
        width += (int)text.size();
        if (column > 0 && s.columnAlign[column] == 1)
            left = rc.left + (cellWidth - width) / 2;
        else if (column > 0 && s.columnAlign[column] == 2)
            left = rc.right - width;
    }
    NMTVDISPINFOW nm{};
    FillNotifyItem(s, nm.item, h, column, 0x801D);
    nm.item.pszText = const_cast<wchar_t*>(text.c_str());
    nm.item.cchTextMax = (int)text.size();
    // A nonzero answer refuses the edit. The handler may also have deleted the item or started
    // another edit, so both are checked before the editor is shown.
    if (Notify(s, TVN_BEGINLABELEDITW, &nm.hdr) || !s.Node(h) || s.editWnd != editor) return nullptr;
    // A combo box's height includes its dropped list, hence the large value for those kinds.
    int height = s.editKind ? 260 : s.fontHeight + 4;
    int top = rc.top + 1 - (s.editKind ? 1 : 0);
    // Setting focus and sending messages can run other window procedures, so the lock is given up
    // for these calls.
    s.lock.Release();
    SetFocus(editor);
    SetWindowTextW(editor, text.c_str());
    SendMessageW(editor, WM_SETFONT, (WPARAM)font, 0);
    if (s.editKind)
        SendMessageW(editor, CB_SETEDITSEL, 0, MAKELPARAM(0, (WORD)text.size()));
    else
        SendMessageW(editor, EM_SETSEL, 0, (LPARAM)text.size());
    SetWindowPos(editor, nullptr, left + 2, top, std::max(32, width), height, SWP_NOZORDER | SWP_SHOWWINDOW);
    RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE);
    s.lock.Acquire();
    // Set only now, so commands the editor sends while it is being filled and focused do not end
    // the edit: OnEditorCommand ignores them as long as editItem is 0.
    s.editItem = h;
    s.editColumn = column;
    return editor;
}

// Finishes the current edit and returns 1 when new text was stored or handed to the parent,
// otherwise 0. The window is only hidden; the next EditLabel destroys it.
int EndEdit(S& s, bool accept)
{
    uint32_t h = s.editItem;
    int column = s.editColumn;
    bool callback = s.editCallback;
    // The edit state is copied and cleared first, because hiding the editor can cause a focus-loss
    // command that would otherwise end the same edit twice.
    s.editItem = 0;
    s.editColumn = 0;
    s.editCallback = false;
    if (!s.Node(h) || (column != 0 && column >= s.columnCount)) return 0;
    wchar_t text[kTextBuffer + 1] = {};
    HWND editor = s.editWnd;
    int selection = -1;
    if (accept && editor) {
        GetWindowTextW(editor, text, kTextBuffer + 1);
        if (s.editKind) selection = (int)SendMessageW(editor, CB_GETCURSEL, 0, 0);
    }
    if (editor) {
        s.lock.Release();
        ShowWindow(editor, SW_HIDE);
        s.lock.Acquire();
    }
    NMTVDISPINFOW nm{};
    FillNotifyItem(s, nm.item, h, column, 0x801D);
    nm.item.pszText = accept ? text : nullptr;
    nm.item.cchTextMax = kTextBuffer;
    LRESULT answer = Notify(s, TVN_ENDLABELEDITW, &nm.hdr);
    // A nonzero answer from the parent drops the new text. The item and column are checked again
    // because the handler may have removed either.
    if (!accept || answer || !s.Node(h) || (column != 0 && column >= s.columnCount)) return 0;
    // The parent supplies the text of a callback cell, so the new text is sent to it and not
    // stored in the cell.
    if (callback) {
        NMTVDISPINFOW set{};
        FillNotifyItem(s, set.item, h, column, 0x801D);
        set.item.stateMask = 0xFFFFFF1D;
        set.item.pszText = text;
        set.item.cchTextMax = kTextBuffer;
        Notify(s, TVN_SETDISPINFOW, &set.hdr);
        return 1;
    }
    SetCellText(s, h, column, text);
    const AutoEdit& a = s.autoEdit[column];
    int mode = a.mode & 7;
    // Picture numbers follow the list order: base 10 with entry 2 chosen gives image 12. Typed
    // text without a list selection reports -1 and leaves the images alone.
    if ((mode == TLE_COMBO || mode == TLE_DROPLIST) && a.imageBase >= 0 && selection >= 0 && s.Node(h))
        SetCellImages(s, h, column, a.imageBase + selection);
    return 1;
}

void OnEditorCommand(S& s, WPARAM wParam)
{
    if (LOWORD(wParam) != TREELIST_EDITOR_ID || !s.editItem) return;
    WORD code = HIWORD(wParam);
    // Losing the focus counts as accepting; only TLEN_CANCEL discards the text.
    bool accept = code == TLEN_ACCEPT || code == EN_KILLFOCUS || code == CBN_KILLFOCUS;
    if (!accept && code != TLEN_CANCEL) return;
    HWND editor = s.editWnd;
    bool combo = s.editKind != 0;
    EndEdit(s, accept);
    // The hidden editor must not keep the keyboard.
    HWND focus = GetFocus();
    // After EN_KILLFOCUS the focus stays where it went. A plain edit gives it back only if the
    // editor or a child still holds it, a combo box in each other case.
    if (code != EN_KILLFOCUS && editor && (combo || focus == editor || (focus && GetParent(focus) == editor))) {
        s.lock.Release();
        SetFocus(s.hwnd);
        s.lock.Acquire();
    }
}

// Unpacks wParam from the low byte up as mode, column, separator and maximum. 0x052C0102 means
// mode 2, column 1, a comma as separator and at most 5 choices.
LRESULT SetColumnAutoEdit(S& s, WPARAM wParam, LPARAM lParam)
{
    int column = (int)((wParam >> 8) & 0xFF);
    if (column >= s.columnCount && !(column == 0 && s.columnCount == 0)) return 0;
    AutoEdit& a = s.autoEdit[column];
    uint8_t mode = (uint8_t)(wParam & 0xFF);
    if ((mode & 7) == 0) {
        a = AutoEdit{};
        return 1;
    }
    a.mode = mode;
    a.separator = (wchar_t)((wParam >> 16) & 0xFF);
    a.maximum = (int)((wParam >> 24) & 0xFF);
    // Only the address is kept and Choices reads it at every start, so the caller must keep the
    // list alive while the setting is in use.
    a.choices = lParam;
    // Each new setting switches the images off, so an image base has to be set after this call.
    a.imageBase = -1;
    return 1;
}

int StartAutoEdit(S& s, int column, UINT key)
{
    if (s.editItem || (column != 0 && column >= s.columnCount) || !(s.style & TVS_EDITLABELS) || !s.Node(s.caretItem))
        return 0;
    // Taken by value so that the setting stays the same during the calls below, even if a handler
    // changes the column's entry.
    const AutoEdit a = s.autoEdit[column];
    int mode = a.mode & 7;
    if (!mode) return 0;
    if (key != VK_RETURN) {
        // Typing opens only the modes with a text field, and only for key codes from 0 to Z. Enter
        // passes for each mode.
        if (!(mode == TLE_EDIT || mode == TLE_COMBO) || (a.mode & TLE_ENTERONLY) || key < 0x30 || key > 0x5A) return 0;
    }
    uint32_t h = s.caretItem;
    std::vector<std::wstring> choices = Choices(a);
    std::wstring current = CurrentText(s, h, column);
    if (!s.Node(h)) return 0;
    if (mode == TLE_CYCLE) {
        size_t next = 0;
        for (size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == current) {
                // The last choice wraps to the first: of red, green and blue, blue leads to red.
                // Text that matches none leaves next at 0 and also yields the first choice.
                next = i + 1 < choices.size() ? i + 1 : 0;
                break;
            }
        if (choices.empty()) return 0;
        std::wstring chosen = choices[next].substr(0, 256);
        int r = SetCellText(s, h, column, chosen);
        if (a.imageBase >= 0 && s.Node(h)) SetCellImages(s, h, column, a.imageBase + (int)next);
        return r;
    }
    WPARAM wp = (WPARAM)column | TLEDIT_KIND(mode - 1) | ((a.mode & TLE_FULLWIDTH) ? TLEDIT_FULLCELL : 0);
    HWND editor = EditLabel(s, wp, h);
    if (!editor) return 0;
    if (mode == TLE_COMBO || mode == TLE_DROPLIST) {
        s.lock.Release();
        int match = -1;
        for (size_t i = 0; i < choices.size(); ++i) {
            // The list is filled in choice order and has no sort style, which lets EndEdit use the
            // selected index as the image offset.
            SendMessageW(editor, CB_ADDSTRING, 0, (LPARAM)choices[i].c_str());
            if (match < 0 && choices[i] == current) match = (int)i;
        }
        // Without a match a drop-down list shows its first entry, since it cannot hold foreign
        // text, while a combo box keeps the cell's text.
        if (match >= 0)
            SendMessageW(editor, CB_SETCURSEL, (WPARAM)match, 0);
        else if (mode == TLE_DROPLIST && !choices.empty())
            SendMessageW(editor, CB_SETCURSEL, 0, 0);
        s.lock.Acquire();
    }
    if ((mode == TLE_EDIT || mode == TLE_COMBO) && key != VK_RETURN) {
        wchar_t ch = (wchar_t)key;
        // The key is a virtual key code, where letters are uppercase, so 0x41 becomes "a" unless
        // Shift is down. Sending it on keeps the keystroke that opened the editor from being lost.
        if (ch >= L'A' && ch <= L'Z' && !(GetKeyState(VK_SHIFT) & 0x8000)) ch = (wchar_t)(ch - L'A' + L'a');
        HWND field = EditField(editor);
        s.lock.Release();
        SendMessageW(field, WM_CHAR, ch, 1);
        s.lock.Acquire();
    }
    return 1;
}

}  // namespace treelist
