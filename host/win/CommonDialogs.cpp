// Menus of the class library and the common dialogs answered from the script.
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>

#include "sys/WinPath.h"
#include "win/AfxMenu.h"
#include "win/hostonly/DialogScript.h"
#include "win/afxdlgs.h"

namespace {

// The next action when it is the given verb (its words), else nothing (the action stays queued).
std::vector<std::wstring> answer(const wchar_t* verb)
{
    std::wstring action;
    if (!win::DialogScript::Next(action)) return {};
    auto w = win::SplitAction(action);
    if (w.empty() || w[0] != verb) {
        // The action has already been taken off the queue, so it goes back in front; otherwise a
        // colour answer met by a file dialog would be lost.
        win::DialogScript::PushFront(action);
        return {};
    }
    return w;
}

// Joins the words after the verb with single spaces, so a path with blanks comes together again:
// the words file, C:\My, a.txt give "C:\My a.txt". A verb standing alone gives an empty string.
std::wstring rest(const std::vector<std::wstring>& w)
{
    std::wstring s;
    for (size_t i = 1; i < w.size(); ++i) s += (i > 1 ? L" " : L"") + w[i];
    return s;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool exists(const std::wstring& path)
{
    std::error_code ec;
    return std::filesystem::exists(hostsys::mapPath(path), ec);
}

}  // namespace

// Calls with the same handle return the same wrapper, which the static map owns; callers must not
// delete it. A null handle gives null and adds no entry.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu) return nullptr;
    // The wrapper only borrows the menu, so it lets go of the handle before it is deleted and its
    // destructor finds no menu to destroy.
    struct Release {
        void operator()(CMenu* m) const
        {
            m->Detach();
            delete m;
        }
    };
    static std::map<HMENU, std::unique_ptr<CMenu, Release>> temps;
    auto& slot = temps[menu];
    if (!slot) {
        slot.reset(new CMenu);
        slot->Attach(menu);
    }
    return slot.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call, without a buffer, only yields the length. For "Open" that is 4, so the
    // buffer takes 5 characters for the terminator, which the resize then drops.
    int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    std::wstring s(n + 1, L'\0');
    ::GetMenuStringW(m_hMenu, item, s.data(), n + 1, flags);
    s.resize(n);
    text = CString(s);
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

// m_ofn keeps raw pointers into m_filter, m_defaultExt and m_buffer. Each pointer is taken after
// its string is final, and reassigning or resizing one of these members later would leave the
// pointer dangling.
CFileDialog::CFileDialog(BOOL open, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent,
                         DWORD, BOOL)
    : m_open(open)
{
    if (filter) {
        // "文字(*.txt)|*.txt||" becomes the NUL-separated list of the platform's structure.
        m_filter = filter;
        for (auto& c : m_filter)
            if (c == L'|') c = L'\0';
        m_ofn.lpstrFilter = m_filter.c_str();
    }
    if (defaultExt) {
        m_defaultExt = defaultExt;
        m_ofn.lpstrDefExt = m_defaultExt.c_str();
    }
    m_buffer.assign(260, L'\0');
    // At most 259 characters are copied, so the last NUL written by assign stays as the terminator
    // even for an overlong name.
    if (fileName) std::wcsncpy(m_buffer.data(), fileName, m_buffer.size() - 1);
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = (DWORD)m_buffer.size();
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

// Each pass of the loop consumes one "file" action. A refused name leads to another pass, and the
// dialog ends as cancelled once no further answer waits. m_chosen and m_buffer change only on the
// way to IDOK.
INT_PTR CFileDialog::DoModal()
{
    const wchar_t* what = m_open ? L"open file dialog" : L"save file dialog";
    for (;;) {
        auto w = answer(L"file");
        if (w.size() < 2) {
            win::Report(std::wstring(what) + L": no answer waiting; cancelled");
            return IDCANCEL;
        }
        // Only the single word counts as cancelling; "cancel list.txt" has three words with the
        // verb and is taken as a name.
        if (w.size() == 2 && w[1] == L"cancel") return IDCANCEL;
        std::vector<std::wstring> names;
        std::wstring all = rest(w);
        // Bars separate several names and empty pieces are skipped: "a.txt||b" with the default
        // extension "txt" gives a.txt and b.txt.
        for (size_t start = 0;;) {
            size_t bar = all.find(L'|', start);
            std::wstring n = all.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
            if (!n.empty()) {
                size_t dot = n.find_last_of(L'.'), sep = n.find_last_of(L"\\/");
                // A dot counts only behind the last separator. In "v1.2\notes" the dot is at 2 and
                // the separator at 4, so the name still gets the default extension.
                bool hasExt = dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep);
                if (!hasExt && !m_defaultExt.empty()) n += L"." + m_defaultExt;
                names.push_back(n);
            }
            if (bar == std::wstring::npos) break;
            start = bar + 1;
        }
        if (names.empty() || (names.size() > 1 && !(m_ofn.Flags & OFN_ALLOWMULTISELECT))) {
            win::ReportFault(std::wstring(what) + L": \"" + all + L"\" is no file name; cancelled");
            return IDCANCEL;
        }
        bool retry = false;
        // The loop goes on after a refusal, so each missing or existing file raises its own
        // message box before the whole answer is dropped.
        for (const auto& n : names) {
            if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists(n)) {
                MessageBoxW(m_ofn.hwndOwner, (n + L"\n找不到文件。").c_str(), L"打开", MB_OK | MB_ICONWARNING);
                retry = true;
            } else if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists(n) &&
                       MessageBoxW(m_ofn.hwndOwner, (n + L" 已存在。\n要替换它吗?").c_str(), L"另存为",
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                retry = true;
            }
        }
        if (retry) continue;  // the dialog stays open for another answer
        m_chosen = names;
        std::wstring first = names[0];
        // The buffer receives only the first name, cut to leave room for the terminator;
        // GetPathName reads m_chosen and so returns it uncut.
        size_t n = std::min<size_t>(first.size(), m_buffer.size() - 1);
        std::copy_n(first.c_str(), n, m_buffer.data());
        m_buffer[n] = 0;
        return IDOK;
    }
}

// Until DoModal has succeeded this is the name given to the constructor. The name, extension,
// title and folder getters all derive from it.
CString CFileDialog::GetPathName() const { return m_chosen.empty() ? CString(m_buffer.data()) : CString(m_chosen[0]); }

CString CFileDialog::GetFileName() const
{
    std::wstring p = GetPathName().str();
    size_t s = p.find_last_of(L"\\/");
    return CString(s == std::wstring::npos ? p : p.substr(s + 1));
}

CString CFileDialog::GetFileExt() const
{
    std::wstring f = GetFileName().str();
    size_t d = f.find_last_of(L'.');
    return CString(d == std::wstring::npos ? std::wstring() : f.substr(d + 1));
}

CString CFileDialog::GetFileTitle() const
{
    std::wstring f = GetFileName().str();
    size_t d = f.find_last_of(L'.');
    return CString(d == std::wstring::npos ? f : f.substr(0, d));
}

// The separator is left out, so "C:\a.txt" gives "C:"; a bare file name gives an empty string.
CString CFileDialog::GetFolderPath() const
{
    std::wstring p = GetPathName().str();
    size_t s = p.find_last_of(L"\\/");
    return CString(s == std::wstring::npos ? std::wstring() : p.substr(0, s));
}

// A position is the index plus one, because null has to mean the end of the list.
POSITION CFileDialog::GetStartPosition() const { return m_chosen.empty() ? nullptr : (POSITION)(UINT_PTR)1; }

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // A null position wraps round to the largest size_t and is caught by the range check. With two
    // names, position 1 returns the first and becomes 2, then 2 returns the second and becomes
    // null.
    size_t i = (size_t)(UINT_PTR)pos - 1;
    if (i >= m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    pos = i + 1 < m_chosen.size() ? (POSITION)(UINT_PTR)(i + 2) : nullptr;
    return CString(m_chosen[i]);
}

CColorDialog::CColorDialog(COLORREF initial, DWORD, CWnd*) : m_color(initial) {}

INT_PTR CColorDialog::DoModal()
{
    auto w = answer(L"color");
    if (w.size() < 2) {
        win::Report(L"colour dialog: no answer waiting; cancelled");
        return IDCANCEL;
    }
    if (w[1] == L"cancel") return IDCANCEL;
    int r, g, b;
    // The three numbers must stand in one word, as in "255,128,0". Too few numbers or a value such
    // as 300 cancel the dialog and leave m_color as it was.
    if (swscanf(w[1].c_str(), L"%d,%d,%d", &r, &g, &b) != 3 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 ||
        b > 255) {
        win::ReportFault(L"colour dialog: \"" + w[1] + L"\" is no colour r,g,b; cancelled");
        return IDCANCEL;
    }
    m_color = RGB(r, g, b);
    return IDOK;
}

BOOL AfxBrowseForFolder(HWND, LPCTSTR, CString& folder)
{
    auto w = answer(L"folder");
    if (w.size() < 2) {
        win::Report(L"folder dialog: no answer waiting; cancelled");
        return FALSE;
    }
    // The caller's folder is written only when TRUE is returned.
    if (w.size() == 2 && w[1] == L"cancel") return FALSE;
    folder = CString(rest(w));
    return TRUE;
}
