// The edit control: text, selection, typing, limits, read-only and number-only styles, multi-line lines.
#include <algorithm>
#include <cwctype>
#include <vector>

#include "win/internal/ControlSupport.h"

namespace hostwin {
namespace {

// Holds an edit control's text and selection and turns window messages into changes of them.
// editProc fetches the state for each message; typing, deletion and EM_REPLACESEL go through
// replaceSelection, which applies case and limit, then changed, which marks, repaints and
// notifies. WM_SETTEXT bypasses both. Line queries rebuild the line table from the text each time,
// so no table has to be kept in step.
struct EditState {
    std::wstring text;
    // The two ends may stand in either order, and equal values mean a bare caret; code that needs
    // them ordered takes the minimum and maximum.
    int selStart = 0;
    int selEnd = 0;
    int limit = 0x7FFFFFFE;
    bool modified = false;
};

void changed(HWND hwnd, EditState& s)
{
    s.modified = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, EN_UPDATE);
    // The EN_UPDATE handler may destroy the window, so s is not used after it and EN_CHANGE is
    // sent only if the window lives on.
    if (IsWindow(hwnd)) NotifyCommand(hwnd, EN_CHANGE);
}

void replaceSelection(HWND hwnd, EditState& s, const std::wstring& with, bool notify)
{
    int a = std::min(s.selStart, s.selEnd), b = std::max(s.selStart, s.selEnd);
    a = std::clamp(a, 0, (int)s.text.size());
    b = std::clamp(b, 0, (int)s.text.size());
    std::wstring insert = with;
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (style & ES_UPPERCASE)
        for (auto& c : insert) c = (wchar_t)std::towupper(c);
    if (style & ES_LOWERCASE)
        for (auto& c : insert) c = (wchar_t)std::towlower(c);
    // Room counts the selected characters as already gone: with limit 5, text abcd and bc
    // selected, 5 - (4 - 2) = 3, so inserting wxyz gives awxyd with the caret at 4. A limit below
    // the present length can make it negative, hence the max.
    int room = s.limit - ((int)s.text.size() - (b - a));
    if ((int)insert.size() > room) {
        insert.resize(std::max(0, room));
        if (notify) NotifyCommand(hwnd, EN_MAXTEXT);
    }
    s.text.replace(a, b - a, insert);
    s.selStart = s.selEnd = a + (int)insert.size();
    if (notify) changed(hwnd, s);
}

void paint(HWND hwnd, EditState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    // Read-only and disabled edits ask for their colours with the message of a static control.
    bool dim = (style & (ES_READONLY | WS_DISABLED)) != 0;
    HBRUSH brush = PrepareControlDc(hwnd, dc, dim ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, brush);
    std::wstring shown = (style & ES_PASSWORD) ? std::wstring(s.text.size(), L'*') : s.text;
    if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT tr = rc;
    InflateRect(&tr, -1, 0);
    UINT fmt = DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    if (style & ES_CENTER)
        fmt |= DT_CENTER;
    else if (style & ES_RIGHT)
        fmt |= DT_RIGHT;
    DrawTextW(dc, shown.c_str(), (int)shown.size(), &tr, fmt);
    EndPaint(hwnd, &ps);
}

// The loop runs one step past the text to close the last line, so empty text gives one line of
// length 0 and a trailing newline gives an empty last line. For ab, CR LF, cd the result is (0, 2)
// and (4, 2).
std::vector<std::pair<int, int>> lines(const std::wstring& t)
{
    std::vector<std::pair<int, int>> out;  // start, length without the line break
    int start = 0;
    for (int i = 0; i <= (int)t.size(); ++i)
        if (i == (int)t.size() || t[i] == L'\n') {
            int end = i > start && t[i - 1] == L'\r' ? i - 1 : i;
            out.push_back({start, end - start});
            start = i + 1;
        }
    return out;
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (ControlLifetime<EditState>(hwnd, msg) && msg == WM_NCDESTROY) return 0;
    EditState* s = ControlState<EditState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    DWORD style = (DWORD)GetWindowLongPtrW(hwnd, GWL_STYLE);
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = (CREATESTRUCTW*)lp;
            // The name may be a resource number in place of a pointer, which must not be read as a
            // string.
            if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            s->text = lp ? (LPCWSTR)lp : L"";
            if ((int)s->text.size() > s->limit) s->text.resize(s->limit);
            s->selStart = s->selEnd = 0;
            // Text set by the program does not count as an edit, which is why changed is not used
            // here: it would set the flag.
            s->modified = false;
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyCommand(hwnd, EN_UPDATE);
            if (IsWindow(hwnd)) NotifyCommand(hwnd, EN_CHANGE);
            return TRUE;
        case WM_GETTEXT: return CopyOut(s->text, wp, lp);
        case WM_GETTEXTLENGTH: return (LRESULT)s->text.size();
        case WM_SETFONT:
            SetControlFont(hwnd, (HFONT)wp);
            if (lp) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return (LRESULT)ControlFont(hwnd);
        case WM_GETDLGCODE: {
            // IsDialogMessageW acts on these bits: DLGC_WANTALLKEYS leaves Enter, and with it Tab
            // and Escape, to a multi-line edit that wants returns.
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETFOCUS:
            s->selStart = 0;
            // All text is selected on gaining focus, so the next typed character replaces it.
            s->selEnd = (int)s->text.size();
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyCommand(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyCommand(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
        case WM_CHAR: {
            if (style & ES_READONLY) return 0;
            wchar_t c = (wchar_t)wp;
            if (c == VK_BACK) {
                // Without a selection Backspace selects the character before the caret, so the
                // shared replacement removes it.
                if (s->selStart == s->selEnd && s->selStart > 0) s->selStart--;
                replaceSelection(hwnd, *s, L"", true);
            } else if (c == L'\r') {
                if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) replaceSelection(hwnd, *s, L"\r\n", true);
            } else if (c >= L' ' || c == L'\t') {
                if (c == L'\t' && !(style & ES_MULTILINE)) return 0;
                // Applies to typing only; WM_SETTEXT and EM_REPLACESEL do not check ES_NUMBER.
                if ((style & ES_NUMBER) && !std::iswdigit(c)) {
                    MessageBeep(0);  // the system refuses non-digits in a number-only edit
                    return 0;
                }
                replaceSelection(hwnd, *s, std::wstring(1, c), true);
            }
            return 0;
        }
        case WM_KEYDOWN:
            // Delete produces no WM_CHAR, so it is handled here, selecting one character forwards
            // if nothing is selected.
            if (wp == VK_DELETE && !(style & ES_READONLY)) {
                if (s->selStart == s->selEnd) s->selEnd = std::min(s->selEnd + 1, (int)s->text.size());
                replaceSelection(hwnd, *s, L"", true);
            } else if (wp == VK_HOME || wp == VK_END) {
                s->selStart = s->selEnd = wp == VK_HOME ? 0 : (int)s->text.size();
            } else if (wp == VK_LEFT || wp == VK_RIGHT) {
                int p = s->selEnd + (wp == VK_LEFT ? -1 : 1);
                s->selStart = s->selEnd = std::clamp(p, 0, (int)s->text.size());
            }
            return 0;
        case EM_GETSEL:
            if (wp) *(DWORD*)wp = (DWORD)std::min(s->selStart, s->selEnd);
            if (lp) *(DWORD*)lp = (DWORD)std::max(s->selStart, s->selEnd);
            // The packed result keeps 16 bits for each end, so positions above 65535 need the two
            // pointers.
            return MAKELRESULT(std::min(s->selStart, s->selEnd), std::max(s->selStart, s->selEnd));
        case EM_SETSEL: {
            int n = (int)s->text.size();
            int a = (int)(INT_PTR)wp, b = (int)lp;
            // A start of -1 drops the selection and leaves the caret at selEnd. Other values
            // outside the text mean its end, so 0 and -1 select everything.
            if (a == -1) {
                s->selStart = s->selEnd = std::clamp(s->selEnd, 0, n);
                return 0;
            }
            if (a < 0 || a > n) a = n;
            if (b < 0 || b > n) b = n;
            s->selStart = a;
            s->selEnd = b;
            return 0;
        }
        case EM_REPLACESEL: replaceSelection(hwnd, *s, lp ? (LPCWSTR)lp : L"", true); return 0;
        // Zero restores the default limit. Text already longer than a new limit is not cut here.
        case EM_LIMITTEXT: s->limit = wp ? (int)wp : 0x7FFFFFFE; return 0;
        case EM_GETLIMITTEXT: return s->limit;
        case EM_GETMODIFY: return s->modified;
        case EM_SETMODIFY: s->modified = wp != 0; return 0;
        case EM_SETREADONLY:
            SetWindowLongPtrW(hwnd, GWL_STYLE, wp ? (style | ES_READONLY) : (style & ~ES_READONLY));
            return TRUE;
        case EM_SCROLLCARET: return TRUE;
        case EM_CANUNDO: return FALSE;
        case EM_GETLINECOUNT: return (style & ES_MULTILINE) ? (LRESULT)lines(s->text).size() : 1;
        case EM_LINEINDEX: {
            auto ls = lines(s->text);
            int line = (int)(INT_PTR)wp;
            if (line == -1) {
                for (auto& l : ls)
                    if (s->selEnd >= l.first && s->selEnd <= l.first + l.second) return l.first;
                return 0;
            }
            return line < (int)ls.size() ? ls[line].first : -1;
        }
        case EM_LINEFROMCHAR: {
            auto ls = lines(s->text);
            int ch = (int)(INT_PTR)wp == -1 ? s->selEnd : (int)wp;
            // The first line ending at or after the position wins; a position past the text gives
            // the last line.
            for (size_t i = 0; i < ls.size(); ++i)
                if (ch <= ls[i].first + ls[i].second) return (LRESULT)i;
            return (LRESULT)ls.size() - 1;
        }
        // The argument is a character position, not a line number: in ab, CR LF, cd position 5
        // gives 2, the length of the second line.
        case EM_LINELENGTH: {
            auto ls = lines(s->text);
            for (auto& l : ls)
                if ((int)wp >= l.first && (int)wp <= l.first + l.second) return l.second;
            return 0;
        }
        case EM_GETLINE: {
            auto ls = lines(s->text);
            if ((int)wp >= (int)ls.size() || !lp) return 0;
            // On entry the first WORD of the buffer holds its capacity in characters and must be
            // read before the copy overwrites it. No terminator is added, so the caller relies on
            // the returned count.
            WORD max = *(WORD*)lp;
            int n = std::min<int>(max, ls[wp].second);
            std::copy_n(s->text.c_str() + ls[wp].first, n, (wchar_t*)lp);
            return n;
        }
        case WM_PAINT: paint(hwnd, *s); return 0;
        // paint fills the whole client area itself, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

WNDPROC EditProc() { return editProc; }

}  // namespace hostwin
