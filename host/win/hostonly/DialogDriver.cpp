// The dialog driver.
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/HeadlessWin.h"

#include <cwctype>
#include <map>

#include "win/AfxDialog.h"
#include "win/CommCtrl.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/DialogText.h"

namespace hostwin {
// An index of -1 from a failed text search is passed to this function too; selectItem reports the
// missing item when the answer is false.
bool UserSelect(HWND hwnd, int index);
bool UserTypeComboText(HWND hwnd, const std::wstring& text);
bool UserSelectTab(HWND hwnd, int index);
}  // namespace hostwin

namespace win {
namespace {

// Built on first use, so a registration made while other globals are still being constructed
// already finds the map.
std::map<std::wstring, CellLocator>& locators()
{
    static std::map<std::wstring, CellLocator> m;
    return m;
}

// Prefix of the messages about a dialog, such as "dialog 120 (Layers)", or "dialog 120" when the
// caption is empty.
std::wstring name(CDialog& d)
{
    CString caption = d.GetCaption();
    return L"dialog " + std::to_wstring(d.GetTemplateId()) + (caption.IsEmpty() ? L"" : L" (" + caption.str() + L")");
}

std::wstring classOf(HWND h)
{
    // Zeroed first, so a call that writes nothing yields an empty class name, which matches none
    // of the classes tested here.
    wchar_t c[64] = {};
    GetClassNameW(h, c, 64);
    return c;
}

// An optional minus and at least one digit: "-12" passes, while "-", "+5" and the empty string do
// not. The size of the number is not checked.
bool isNumber(const std::wstring& s)
{
    size_t i = (!s.empty() && s[0] == L'-') ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::iswdigit(s[i])) return false;
    return true;
}

// Puts the words back together with single blanks, so "set 101 two words" needs no quotes; runs of
// blanks survive only inside quotes. A start past the last word gives an empty string.
std::wstring joined(const std::vector<std::wstring>& w, size_t from)
{
    std::wstring s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? L" " : L"") + w[i];
    return s;
}

// A control of the dialog by id: a direct child first, else the first window of that id below the dialog
// (controls in bars, frames and splitters of a dialog). "a/b/c" names a path of ids, each found below the
// last, where several windows below the dialog share one id.
HWND findBelow(HWND parent, int id)
{
    // Tested at each level before descending, so a direct child wins over a window of the same id
    // deeper inside an earlier sibling.
    if (HWND direct = GetDlgItem(parent, id)) return direct;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (HWND h = findBelow(c, id)) return h;
    return nullptr;
}

// Digits and inner slashes only: "12/3" passes, "/12" and "12/" do not. A negative id therefore
// works only as a lone number, which isNumber accepts.
bool isIdPath(const std::wstring& s)
{
    if (s.empty() || s.front() == L'/' || s.back() == L'/') return false;
    for (wchar_t c : s)
        if (!std::iswdigit(c) && c != L'/') return false;
    return true;
}

HWND findControl(HWND dialog, const std::wstring& path)
{
    HWND h = dialog;
    size_t start = 0;
    // For "10/20" the first pass looks for 10 below the dialog and sets start to 3; the second
    // looks for 20 below that window and sets start to 6, past the length 5, which ends the loop.
    // A part that is not found ends it early with null.
    while (h && start <= path.size()) {
        size_t slash = path.find(L'/', start);
        if (slash == std::wstring::npos) slash = path.size();
        h = findBelow(h, (int)std::wcstol(path.substr(start, slash - start).c_str(), nullptr, 10));
        start = slash + 1;
    }
    // A lone id names the innermost of a chain of windows sharing it (a splitter, its pane frame, that
    // frame's splitter and its view all carry the first pane's id): the view is the control.
    if (h && path.find(L'/') == std::wstring::npos) {
        // GetDlgItem sees direct children only, so the chain is followed one level at a time until
        // a window has no child with its own id.
        const int id = (int)std::wcstol(path.c_str(), nullptr, 10);
        while (HWND inner = GetDlgItem(h, id)) h = inner;
    }
    return h;
}

// The verbs that close a block of answers, for skipBlock as well as for DriveModelessDialogs.
bool isEndAction(const std::wstring& w) { return w == L"ok" || w == L"cancel" || w == L"end"; }

// DriveModelessDialogs hands an action whose verb is missing here back to the queue, and
// ApplyDialogAction rejects it, so a new verb has to be added to this table as well as to its
// branch there.
bool isDialogAction(const std::wstring& w)
{
    static const wchar_t* known[] = {L"set",  L"type", L"check", L"select", L"click", L"dblclick", L"rclick",
                                     L"cell", L"key",  L"ok",    L"cancel", L"end",   L"expect",   L"done", L"show"};
    for (auto k : known)
        if (w == k) return true;
    return false;
}

// A number is compared with the template id and never with the caption, so a dialog whose caption
// is all digits has to be named by its id. Other text must equal the caption exactly.
bool matches(CDialog& d, const std::wstring& what)
{
    if (isNumber(what)) return (UINT)std::wcstoul(what.c_str(), nullptr, 10) == d.GetTemplateId();
    return d.GetCaption().str() == what;
}

// Sends the Cancel command first, so that the dialog's own handler runs as it would for a user,
// and forces the end only if the dialog is still open afterwards.
void cancel(CDialog& d)
{
    // The action that failed may already have ended or destroyed the dialog, and it must not be
    // cancelled a second time.
    if (!IsWindow(d.m_hWnd) || d.HasEnded()) return;
    SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d.m_hWnd, IDCANCEL));
    PumpMessages();
    // A cancel handler that refuses would leave a dialog no one answers.
    if (!d.HasEnded()) d.EndDialog(IDCANCEL);
}

// Drops the answers up to and including the next "ok", "cancel", "end" or "done", so that those
// written for a dialog that did not open do not reach the next one. It also stops when no action
// is left.
void skipBlock()
{
    std::wstring a;
    while (DialogScript::Next(a)) {
        auto w = SplitAction(a);
        if (!w.empty() && (isEndAction(w[0]) || w[0] == L"done")) break;
    }
}

// Answers false so that callers can return its result directly; the false travels up through
// ApplyDialogAction to the script loops, which then cancel the dialog or skip the block.
bool fail(CDialog& d, const std::wstring& what)
{
    ReportFault(name(d) + L": " + what);
    return false;
}

POINT centre(HWND h)
{
    RECT rc;
    GetClientRect(h, &rc);
    // A client rectangle starts at 0,0, so half of right and bottom is the middle: 80 by 20 gives
    // 40,10.
    return POINT{rc.right / 2, rc.bottom / 2};
}

// Answers 0 for a key it does not know, which the "key" action reports. The names are matched in
// lower case only.
UINT keyCode(const std::wstring& k)
{
    static const std::map<std::wstring, UINT> names = {
        {L"enter", VK_RETURN}, {L"return", VK_RETURN}, {L"escape", VK_ESCAPE}, {L"esc", VK_ESCAPE}, {L"tab", VK_TAB},
        {L"space", VK_SPACE},  {L"delete", VK_DELETE}, {L"del", VK_DELETE},    {L"back", VK_BACK},  {L"left", VK_LEFT},
        {L"right", VK_RIGHT},  {L"up", VK_UP},         {L"down", VK_DOWN},     {L"home", VK_HOME},  {L"end", VK_END},
        {L"pageup", VK_PRIOR}, {L"pagedown", VK_NEXT}, {L"insert", VK_INSERT}, {L"f1", VK_F1},      {L"f2", VK_F2},
        {L"f3", VK_F3},        {L"f4", VK_F4},         {L"f5", VK_F5}};
    auto it = names.find(k);
    if (it != names.end()) return it->second;
    // Tested before the number, so "5" is the digit key 5 while "13" is read as a key code, that
    // of Enter. Letters are raised to upper case because their key codes are those of the
    // capitals.
    if (k.size() == 1) return (UINT)std::towupper(k[0]);
    return isNumber(k) ? (UINT)std::wcstoul(k.c_str(), nullptr, 10) : 0;
}

// Refuses what a user could not click. A control that is both disabled and hidden is reported as
// disabled.
bool clickEnabled(CDialog& d, HWND h, int id)
{
    if (!IsWindowEnabled(h) || !IsWindowVisible(h))
        return fail(d, L"control " + std::to_wstring(id) + L" is " + (IsWindowEnabled(h) ? L"hidden" : L"disabled"));
    POINT p = centre(h);
    Click(h, p.x, p.y);
    return true;
}

// A tool-bar button with the command id on one of the dialog's tool bars: clicked at its centre.
bool clickToolButton(CDialog& d, int id)
{
    // Tool-bar buttons are not windows, so each bar among the dialog's direct children is asked
    // for the command id.
    for (HWND bar = GetWindow(d.m_hWnd, GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
        if (classOf(bar) != L"ToolbarWindow32") continue;
        const LRESULT index = SendMessageW(bar, TB_COMMANDTOINDEX, (WPARAM)id, 0);
        RECT r;
        // A negative index means that this bar lacks the command, and the search goes on with the
        // next one. A disabled button, in contrast, ends the search with a fault.
        if (index < 0 || !SendMessageW(bar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)&r)) continue;
        if (!SendMessageW(bar, TB_ISBUTTONENABLED, (WPARAM)id, 0))
            return fail(d, L"tool-bar button " + std::to_wstring(id) + L" is disabled");
        Click(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return true;
    }
    return fail(d, L"no control " + std::to_wstring(id) + L" for \"click " + std::to_wstring(id) + L"\"");
}

// True means that the click or command was sent, not that the dialog closed: a handler may refuse,
// and RunDialogScript then goes on with the next action.
bool endWith(CDialog& d, int id)
{
    HWND b = GetDlgItem(d.m_hWnd, id);
    if (b) return clickEnabled(d, b, id);
    if (id != IDOK && id != IDCANCEL) return fail(d, L"no control " + std::to_wstring(id));
    // Enter and Escape reach the dialog even without such a button.
    SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return true;
}

// Combo and list boxes are selected by index or text, tabs by index, and other classes by clicking
// the row that a registered locator finds.
bool selectItem(CDialog& d, HWND h, int id, const std::wstring& what)
{
    std::wstring cls = classOf(h);
    if (cls == L"ComboBox" || cls == L"ListBox") {
        bool combo = cls == L"ComboBox";
        int index = -1;
        // A number is taken as a zero-based index, so "3" means the fourth item even if some item
        // has the text "3".
        if (isNumber(what)) {
            index = (int)std::wcstol(what.c_str(), nullptr, 10);
        } else {
            // Searching from -1 starts at the top. The exact match comes first, so "Red" finds
            // that item even when "Redwood" stands above it; only then does the start of an item's
            // text suffice.
            index =
                (int)SendMessageW(h, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)what.c_str());
            if (index < 0)
                index = (int)SendMessageW(h, combo ? CB_FINDSTRING : LB_FINDSTRING, (WPARAM)-1, (LPARAM)what.c_str());
        }
        if (!hostwin::UserSelect(h, index)) return fail(d, L"control " + std::to_wstring(id) + L" has no item " + what);
        return true;
    }
    if (cls == L"SysTabControl32") {
        if (!isNumber(what) || !hostwin::UserSelectTab(h, (int)std::wcstol(what.c_str(), nullptr, 10)))
            return fail(d, L"control " + std::to_wstring(id) + L" has no tab " + what);
        return true;
    }
    // Without a column in the action, column 0 of the row is the one clicked.
    auto loc = locators().find(cls);
    POINT p;
    if (loc != locators().end() && isNumber(what) &&
        loc->second(h, (int)std::wcstol(what.c_str(), nullptr, 10), 0, &p)) {
        Click(h, p.x, p.y);
        return true;
    }
    return fail(d, L"control " + std::to_wstring(id) + L" (" + cls + L") cannot select " + what);
}

bool setText(CDialog& d, HWND h, int id, const std::wstring& text)
{
    std::wstring cls = classOf(h);
    if (cls == L"Edit") {
        // A user could not type into such a field, and messages sent directly would change it all
        // the same.
        if (!IsWindowEnabled(h) || (GetWindowLongPtrW(h, GWL_STYLE) & ES_READONLY))
            return fail(d, L"control " + std::to_wstring(id) + L" takes no text");
        SetFocus(h);
        // The range 0 to -1 selects the whole text, so the replacement overwrites it all, and an
        // empty text clears the field.
        SendMessageW(h, EM_SETSEL, 0, -1);
        SendMessageW(h, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
        return true;
    }
    if (cls == L"ComboBox") {
        SetFocus(h);
        // A combo box that does not take the typed text gets it as a selection instead, where a
        // number counts as an index.
        if (hostwin::UserTypeComboText(h, text)) return true;
        return selectItem(d, h, id, text);
    }
    return fail(d, L"control " + std::to_wstring(id) + L" (" + cls + L") takes no text");
}

// Reaches the wanted state by clicking, so that the dialog's handlers run, instead of setting the
// state directly.
bool check(CDialog& d, HWND h, int id, int want)
{
    if (classOf(h) != L"Button")
        return fail(d, L"control " + std::to_wstring(id) + L" is no check box or radio button");
    // The button kind is one value in the low style bits, not a set of flags, so it is masked out
    // and compared for equality.
    DWORD kind = (DWORD)GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK;
    bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
    if (!radio && !box) return fail(d, L"control " + std::to_wstring(id) + L" is no check box or radio button");
    if (radio && want == 0 && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
        return fail(d, L"radio button " + std::to_wstring(id) + L" is cleared by checking another of its group");
    // The state is read again before each click, so a box already right gets none, and an
    // automatic three-state box going from 0 to 2 gets two. The limit stops a box that never
    // reaches the state from looping for ever, and IsWindow covers a click that destroys the
    // control.
    for (int i = 0; i < 3 && IsWindow(h) && (int)SendMessageW(h, BM_GETCHECK, 0, 0) != want; ++i)
        if (!clickEnabled(d, h, id)) return false;
    return true;
}

// The words are verb, control, row, column and an optional gesture: "cell 1005 2 1 dblclick"
// double-clicks row 2, column 1.
bool cell(CDialog& d, HWND h, int id, const std::vector<std::wstring>& w)
{
    if (w.size() < 4 || !isNumber(w[2]) || !isNumber(w[3]))
        return fail(d, L"\"cell\" wants a control, a row and a column");
    std::wstring cls = classOf(h);
    auto loc = locators().find(cls);
    POINT p;
    if (loc == locators().end() ||
        !loc->second(h, (int)std::wcstol(w[2].c_str(), nullptr, 10), (int)std::wcstol(w[3].c_str(), nullptr, 10), &p))
        return fail(d, L"control " + std::to_wstring(id) + L" (" + cls + L") has no cell " + w[2] + L"," + w[3]);
    // A missing or unknown gesture word ends up as a plain click.
    std::wstring how = w.size() > 4 ? w[4] : L"click";
    if (how == L"dblclick") {
        DoubleClick(h, p.x, p.y);
    } else if (how == L"drag") {
        // Pressed, moved beyond the drag distance (a drag the control begins takes the next "drop"), released.
        MouseButton(h, WM_LBUTTONDOWN, p.x, p.y);
        // Handlers of the press or the move may destroy the control, so it is tested before each
        // further message.
        if (IsWindow(h)) MouseMove(h, p.x + 8, p.y + 8);
        if (IsWindow(h)) MouseButton(h, WM_LBUTTONUP, p.x + 8, p.y + 8);
    } else if (how == L"rclick")
        RightClick(h, p.x, p.y);
    else
        Click(h, p.x, p.y);
    return true;
}

}  // namespace

void RegisterCellLocator(const std::wstring& className, CellLocator locator)
{
    // Calling an empty std::function throws, so an empty locator removes the entry instead of
    // being stored; the lookups then find none. A second registration for a class replaces the
    // first.
    if (locator)
        locators()[className] = std::move(locator);
    else
        locators().erase(className);
}

// Handles the verbs that need no control first, then reads the id, finds the window and branches
// on the verb. A false answer means that the fault has already been reported, so callers need not
// report it again.
bool ApplyDialogAction(CDialog& d, const std::vector<std::wstring>& w)
{
    if (w.empty()) return true;
    const std::wstring& verb = w[0];
    if (verb == L"ok") return endWith(d, IDOK);
    if (verb == L"cancel") return endWith(d, IDCANCEL);
    // Block marks change nothing in a dialog; the script loops judge "expect" themselves.
    if (verb == L"done" || verb == L"expect") return true;
    if (verb == L"show") {
        for (const std::wstring& line : DescribeDialog(d)) Report(line);
        return true;
    }
    if (!isDialogAction(verb)) return fail(d, L"unknown action \"" + joined(w, 0) + L"\"");
    if (w.size() < 2 || !(isNumber(w[1]) || isIdPath(w[1]))) return fail(d, L"\"" + verb + L"\" wants a control id");
    // The id is the last part of the path: "10/20" gives 20. Without a slash, rfind gives npos,
    // and adding 1 wraps it to 0, so the whole word is read.
    int id = (int)std::wcstol(w[1].substr(w[1].rfind(L'/') + 1).c_str(), nullptr, 10);
    if (verb == L"end") return endWith(d, id);
    // Id 0 stands for the window that has the focus, so "key 0 enter" goes wherever the dialog
    // left it; the focus is then not moved below. If nothing has the focus, the action fails as
    // for a missing control.
    HWND h = id == 0 && (verb == L"key" || verb == L"type") ? GetFocus() : findControl(d.m_hWnd, w[1]);
    if (!h && verb == L"click" && isNumber(w[1])) return clickToolButton(d, id);
    if (!h) return fail(d, L"no control " + w[1] + L" for \"" + joined(w, 0) + L"\"");
    if (verb == L"set") return setText(d, h, id, joined(w, 2));
    if (verb == L"type") {
        if (id) SetFocus(h);
        TypeText(joined(w, 2).c_str());
        return true;
    }
    // Without a state the control is to be checked: "check 1010" wants 1, "check 1010 0" wants 0.
    if (verb == L"check") return check(d, h, id, w.size() > 2 ? (int)std::wcstol(w[2].c_str(), nullptr, 10) : 1);
    if (verb == L"select") {
        if (w.size() < 3) return fail(d, L"\"select\" wants an index or a text");
        return selectItem(d, h, id, joined(w, 2));
    }
    if (verb == L"click") return clickEnabled(d, h, id);
    if (verb == L"rclick") {
        POINT p = centre(h);
        RightClick(h, p.x, p.y);
        return true;
    }
    if (verb == L"dblclick") {
        POINT p = centre(h);
        // A row number aims at that item of a list box or, through a locator, at column 0 of the
        // row; otherwise the centre of the control is hit.
        if (w.size() > 2 && isNumber(w[2]) && classOf(h) == L"ListBox") {
            int index = (int)std::wcstol(w[2].c_str(), nullptr, 10);
            RECT r;
            if (SendMessageW(h, LB_GETITEMRECT, (WPARAM)index, (LPARAM)&r) == LB_ERR)
                return fail(d, L"control " + std::to_wstring(id) + L" has no item " + w[2]);
            p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        } else if (w.size() > 2 && isNumber(w[2]) && locators().count(classOf(h))) {
            if (!locators()[classOf(h)](h, (int)std::wcstol(w[2].c_str(), nullptr, 10), 0, &p))
                return fail(d, L"control " + std::to_wstring(id) + L" has no row " + w[2]);
        }
        DoubleClick(h, p.x, p.y);
        return true;
    }
    if (verb == L"cell") return cell(d, h, id, w);
    if (verb == L"key") {
        UINT vk = w.size() > 2 ? keyCode(w[2]) : 0;
        if (!vk) return fail(d, L"\"key\" wants a key name");
        if (id) SetFocus(h);
        Key(vk);
        return true;
    }
    return fail(d, L"unknown action \"" + joined(w, 0) + L"\"");
}

void RunDialogScript(CDialog& d)
{
    // Described before the first action, so the report shows the dialog as it opened.
    if (ShowDialogs())
        for (const std::wstring& line : DescribeDialog(d)) Report(line);
    while (IsWindow(d.m_hWnd) && !d.HasEnded()) {
        std::wstring action;
        if (!DialogScript::Next(action)) {
            Report(name(d) + L": no answer waiting; cancelled");
            cancel(d);
            break;
        }
        auto w = SplitAction(action);
        if (w.empty()) continue;
        // An "expect" that matches falls through and has no effect. One that does not match shows
        // that the answers were written for another dialog, so that block is dropped and this
        // dialog cancelled.
        if (w[0] == L"expect" && (w.size() < 2 || !matches(d, joined(w, 1)))) {
            ReportFault(name(d) + L" opened while the script answers " + (w.size() > 1 ? joined(w, 1) : L"no dialog") +
                        L"; cancelled");
            skipBlock();
            cancel(d);
            break;
        }
        if (!ApplyDialogAction(d, w)) {
            cancel(d);
            break;
        }
        // Lets posted messages take effect before the loop tests whether the dialog has ended.
        PumpMessages();
    }
}

// Works through one block at most, keeping its target from action to action until an "expect"
// picks another.
bool DriveModelessDialogs()
{
    bool any = false;
    CDialog* target = nullptr;
    std::wstring action;
    while (DialogScript::Next(action)) {
        auto w = SplitAction(action);
        if (w.empty()) continue;
        if (!isDialogAction(w[0])) {
            // Put back at the front, so its own reader finds it next and the order of the script
            // is kept.
            DialogScript::PushFront(action);
            break;
        }
        if (w[0] == L"done") break;
        // Listed afresh for each action, since the one before may have opened or closed dialogs.
        auto open = CDialog::OpenModelessDialogs();
        if (w[0] == L"expect") {
            target = nullptr;
            // The loop does not stop at a match, so the last matching dialog in the list wins.
            for (CDialog* c : open)
                if (w.size() > 1 && matches(*c, joined(w, 1))) target = c;
            if (!target) {
                ReportFault(L"no open dialog " + (w.size() > 1 ? joined(w, 1) : L"") + L" takes the script's actions");
                skipBlock();
                break;
            }
            continue;
        }
        if (!target)
            for (CDialog* c : open)
                if (IsWindowVisible(c->m_hWnd)) target = c;
        if (!target) {
            DialogScript::PushFront(action);
            break;
        }
        any = true;
        if (!ApplyDialogAction(*target, w)) {
            skipBlock();
            break;
        }
        PumpMessages();
        // An action that ends a dialog also ends the block; what follows is left for the next
        // reader.
        if (isEndAction(w[0])) break;
    }
    return any;
}

}  // namespace win
