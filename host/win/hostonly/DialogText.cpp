// Dialogs and message boxes as text.
#include "win/hostonly/DialogText.h"

#include <set>

#include "win/AfxDialog.h"
#include "win/CommCtrl.h"
#include "win/GridCtrl.h"
#include "win/WinControls.h"
#include "win/WinUser.h"

namespace win {
namespace {

// Turns a live dialog or a message box into lines of text for a terminal. DescribeDialog writes
// the title line and starts walk at the dialog window. walk visits the visible children in sibling
// order and has describe recognise each by its window class and read its content with the ordinary
// control messages. While lines gather in one list, the answer verbs of enabled controls gather in
// a set, and the closing line is built from that set. DescribeMessageBox needs no window, because
// the type bits alone select its buttons.
constexpr int kRowsShown = 5;

// The flag sits in a function-local static and is handed out by reference, so the setter and the
// getter share one value that starts as false.
bool& showFlag()
{
    static bool show = false;
    return show;
}

std::wstring classOf(HWND h)
{
    wchar_t c[64] = {};
    GetClassNameW(h, c, 64);
    return c;
}

// The zeroed buffer yields an empty string when nothing is copied; text beyond 511 characters is
// cut.
std::wstring textOf(HWND h)
{
    wchar_t t[512] = {};
    GetWindowTextW(h, t, 512);
    return t;
}

std::wstring quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// total is passed separately because items may hold just the first few. Seven entries with five
// given produce "共 7 项: a | b | c | d | e | …", and an empty list produces "共 0 项".
std::wstring rows(const std::vector<std::wstring>& items, size_t total)
{
    std::wstring s = L"共 " + std::to_wstring(total) + L" 项";
    for (size_t i = 0; i < items.size(); ++i) s += (i ? L" | " : L": ") + items[i];
    if (total > items.size()) s += L" | …";
    return s;
}

// Combo and list boxes answer the same questions under different message numbers, so combo picks
// the pair. A negative length is the error reply for a bad index and gives an empty string.
std::wstring listText(HWND h, bool combo, int index)
{
    const UINT lenMsg = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT textMsg = combo ? CB_GETLBTEXT : LB_GETTEXT;
    LRESULT len = SendMessageW(h, lenMsg, (WPARAM)index, 0);
    if (len < 0) return L"";
    // One extra element leaves room for the terminator that the text message writes; the later
    // resize drops it again, along with any length the control overstated.
    std::wstring t((size_t)len + 1, L'\0');
    SendMessageW(h, textMsg, (WPARAM)index, (LPARAM)t.data());
    t.resize(wcslen(t.c_str()));
    return t;
}

std::wstring listValue(HWND h, bool combo)
{
    const int count = (int)SendMessageW(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    const int sel = (int)SendMessageW(h, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    std::vector<std::wstring> first;
    for (int i = 0; i < count && i < kRowsShown; ++i) first.push_back(listText(h, combo, i));
    // A combo box is asked for its window text, so text typed into it shows even when no item is
    // selected (sel is -1). A list box has no such text and uses its selected item.
    std::wstring current = combo ? textOf(h) : sel >= 0 ? listText(h, false, sel) : L"";
    return (sel >= 0 || !current.empty() ? quoted(current) + L" " : L"") + L"(" + rows(first, (size_t)count) + L")";
}

std::wstring treeText(HWND h, HTREEITEM item)
{
    wchar_t buffer[256] = {};
    TVITEMW tv;
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 256;
    SendMessageW(h, TVM_GETITEMW, 0, (LPARAM)&tv);
    return buffer;
}

// Lists the first level only, but counts all of it, so the total is right when just five names are
// kept.
std::wstring treeValue(HWND h)
{
    std::vector<std::wstring> first;
    size_t total = 0;
    // TVGN_ROOT gives the first top-level item and TVGN_NEXT its next sibling, so children are not
    // entered and a null item ends the loop.
    for (auto item = (HTREEITEM)SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
         item = (HTREEITEM)SendMessageW(h, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
        if (first.size() < kRowsShown) first.push_back(treeText(h, item));
        ++total;
    }
    // The selected item may lie below the first level, so it is asked for separately instead of
    // being looked for in the loop.
    auto sel = (HTREEITEM)SendMessageW(h, TVM_GETNEXTITEM, TVGN_CARET, 0);
    return (sel ? L"选中 " + quoted(treeText(h, sel)) + L" " : L"") + L"(第一层 " + rows(first, total) + L")";
}

// Shows the first column of up to five rows. The selected row is printed as a zero-based index, so
// the top row reads "选中第 0 行".
std::wstring listViewValue(HWND h)
{
    const int count = (int)SendMessageW(h, LVM_GETITEMCOUNT, 0, 0);
    std::vector<std::wstring> first;
    for (int i = 0; i < count && i < kRowsShown; ++i) {
        wchar_t buffer[256] = {};
        LVITEMW lv;
        lv.iSubItem = 0;
        lv.pszText = buffer;
        lv.cchTextMax = 256;
        SendMessageW(h, LVM_GETITEMTEXTW, (WPARAM)i, (LPARAM)&lv);
        first.push_back(buffer);
    }
    // Starting from -1 makes the search include row 0; with several rows selected, the first one
    // is reported.
    const int sel = (int)SendMessageW(h, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    return (sel >= 0 ? L"选中第 " + std::to_wstring(sel) + L" 行 " : L"") + L"(" + rows(first, (size_t)count) + L")";
}

std::wstring tabValue(HWND h)
{
    const int count = (int)SendMessageW(h, TCM_GETITEMCOUNT, 0, 0);
    // Every tab name is collected, so rows gets equal counts and adds no ellipsis.
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[128] = {};
        TCITEMW tc;
        tc.mask = TCIF_TEXT;
        tc.pszText = buffer;
        tc.cchTextMax = 128;
        SendMessageW(h, TCM_GETITEMW, (WPARAM)i, (LPARAM)&tc);
        names.push_back(buffer);
    }
    const int sel = (int)SendMessageW(h, TCM_GETCURSEL, 0, 0);
    return L"第 " + std::to_wstring(sel) + L" 页 (" + rows(names, names.size()) + L")";
}

// The text of the nearest static label before the control among its siblings (how dialogs are laid out).
std::wstring labelBefore(HWND h)
{
    std::wstring label;
    for (HWND s = GetWindow(GetParent(h), GW_CHILD); s && s != h; s = GetWindow(s, GW_HWNDNEXT)) {
        const std::wstring cls = classOf(s);
        if (cls == L"Static" || (cls == L"Button" && ((DWORD)GetWindowLongPtrW(s, GWL_STYLE) & BS_TYPEMASK) ==
                                                         BS_GROUPBOX)) {
            // An empty static leaves the earlier label standing, while a later one with text
            // replaces it.
            if (!textOf(s).empty()) label = textOf(s);
        } else {
            // Any other control uses the label up. With Static "Width", Edit, Edit, the first edit
            // is labelled "Width" and the second gets no label.
            label.clear();
        }
    }
    return label;
}

// One control's output line in pieces. walk leaves out an empty label or value, and an empty
// answer means the control is shown but offers no verb.
struct Line {
    std::wstring kind, label, value, answer;
};

// What a control is and shows; false for windows that take no input and show no value.
bool describe(HWND h, Line& line)
{
    const std::wstring cls = classOf(h);
    const DWORD style = (DWORD)GetWindowLongPtrW(h, GWL_STYLE);
    if (cls == L"Button") {
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole.
        const DWORD kind = style & BS_TYPEMASK;
        line.label = textOf(h);
        if (kind == BS_GROUPBOX) return false;
        const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
        const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
        if (radio || box) {
            line.kind = radio ? L"单选按钮" : L"复选框";
            // Only BST_CHECKED counts as selected; a three-state box in its indeterminate state
            // prints as "未选".
            line.value = SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"选中" : L"未选";
            line.answer = L"check";
        } else {
            line.kind = L"按钮";
            line.answer = L"click";
        }
        return true;
    }
    // Buttons carry their own caption and have returned by now; the remaining classes take their
    // label from a neighbour.
    line.label = labelBefore(h);
    if (cls == L"Edit") {
        line.kind = style & ES_READONLY ? L"只读编辑框" : L"编辑框";
        line.value = quoted(textOf(h));
        line.answer = style & ES_READONLY ? L"" : L"set";
    } else if (cls == L"ComboBox" || cls == L"ListBox") {
        const bool combo = cls == L"ComboBox";
        line.kind = combo ? L"组合框" : L"列表框";
        line.value = listValue(h, combo);
        line.answer = L"select";
    } else if (cls == L"SysTreeView32") {
        line.kind = L"树";
        line.value = treeValue(h);
        line.answer = L"select";
    } else if (cls == L"SysListView32") {
        line.kind = L"列表";
        line.value = listViewValue(h);
        line.answer = L"select";
    } else if (cls == L"SysTabControl32") {
        line.kind = L"选项卡";
        line.value = tabValue(h);
        line.answer = L"select";
    } else if (cls == GRIDCTRL_CLASSNAME) {
        line.kind = L"表格";
        line.value = std::to_wstring((int)SendMessageW(h, GVM_GETCOUNTS, 0, 0)) + L" 行";
        line.answer = L"cell";
    } else {
        return false;
    }
    return true;
}

void walk(HWND parent, std::vector<std::wstring>& out, std::set<std::wstring>& answers)
{
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        // A hidden window is skipped together with its children, so a hidden page adds neither
        // lines nor verbs.
        if (!IsWindowVisible(h)) continue;
        Line line;
        if (describe(h, line)) {
            std::wstring s = L"  " + std::to_wstring(GetDlgCtrlID(h)) + L" " + line.kind;
            if (!line.label.empty()) s += L" " + quoted(line.label);
            if (!line.value.empty()) s += L": " + line.value;
            // A disabled control is still listed, but its verb is not offered on its account.
            if (!IsWindowEnabled(h)) s += L" (不可用)";
            else if (!line.answer.empty()) answers.insert(line.answer);
            out.push_back(s);
        } else {
            // Only windows that describe rejects are entered, such as nested pages. The inner
            // windows of a recognised control do not get lines of their own.
            walk(h, out, answers);
        }
    }
}

}  // namespace

// DescribeDialog and DescribeMessageBox do not consult this flag; their callers decide when to
// show the text.
void SetShowDialogs(bool show) { showFlag() = show; }
bool ShowDialogs() { return showFlag(); }

std::vector<std::wstring> DescribeDialog(CDialog& dialog)
{
    std::vector<std::wstring> out;
    const CString caption = dialog.GetCaption();
    out.push_back(L"对话框 " + std::to_wstring(dialog.GetTemplateId()) +
                  (caption.IsEmpty() ? L"" : L" " + quoted(caption.str())) + L":");
    std::set<std::wstring> answers;
    walk(dialog.m_hWnd, out, answers);
    // This table fixes the order of the hints and must have a row for each verb that describe can
    // set, since a verb without one would never be printed. The set holds a verb once, however
    // many controls accept it.
    static const std::pair<const wchar_t*, const wchar_t*> forms[] = {
        {L"set", L"<dialog set 编号 文本>"},      {L"check", L"<dialog check 编号 1|0>"},
        {L"select", L"<dialog select 编号 序号|文本>"}, {L"cell", L"<dialog cell 编号 行 列>"},
        {L"click", L"<dialog click 编号>"}};
    std::wstring how = L"回答:";
    for (const auto& f : forms)
        if (answers.count(f.first)) how += L" " + std::wstring(f.second);
    out.push_back(how + L" <dialog ok> <dialog cancel> <dialog show>");
    return out;
}

std::vector<std::wstring> DescribeMessageBox(const std::wstring& text, const std::wstring& caption, unsigned type)
{
    struct Button {
        int id;
        const wchar_t* name;
    };
    // Indexed by the MB_ button type, so the rows must stay in the order of those values, from
    // MB_OK (0) to MB_RETRYCANCEL (5).
    static const std::vector<Button> sets[] = {{{IDOK, L"确定"}},
                                               {{IDOK, L"确定"}, {IDCANCEL, L"取消"}},
                                               {{IDABORT, L"中止"}, {IDRETRY, L"重试"}, {IDIGNORE, L"忽略"}},
                                               {{IDYES, L"是"}, {IDNO, L"否"}, {IDCANCEL, L"取消"}},
                                               {{IDYES, L"是"}, {IDNO, L"否"}},
                                               {{IDRETRY, L"重试"}, {IDCANCEL, L"取消"}}};
    unsigned kind = type & MB_TYPEMASK;
    // Types past the table fall back to the single OK button, which keeps the index in range.
    // MB_YESNO | MB_ICONQUESTION is 0x24; its low four bits give 4, the yes and no row, with
    // answers 6 and 7.
    if (kind > 5) kind = 0;
    std::wstring buttons = L"按钮:";
    for (const Button& b : sets[kind])
        buttons += L" " + std::wstring(b.name) + L" <dialog answer " + std::to_wstring(b.id) + L">";
    return {L"消息框 " + quoted(caption.empty() ? std::wstring(L"消息") : caption) + L": " + text, buttons};
}

}  // namespace win
