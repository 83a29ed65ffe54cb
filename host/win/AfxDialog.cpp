// CDialog: creation from templates, the modal run through the dialog driver, and the data exchange.
#include "win/AfxDialog.h"
#include "win/hostonly/HeadlessWin.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "sys/Crt.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/DialogText.h"

namespace hostwin::prompt {
const wchar_t* const kParseInt = L"请输入一个整数。";
const wchar_t* const kParseReal = L"请输入一个数字。";
// %1 takes the lower bound and %2 the upper; rangeFailed supplies them in that order, so a
// reworded range prompt must keep both markers.
const wchar_t* const kParseIntRange = L"请输入一个介于 %1 和 %2 之间的整数。";
const wchar_t* const kParseRealRange = L"请输入一个介于 %1 和 %2 之间的数字。";
const wchar_t* const kParseStringSize = L"请输入不超过 %1 个字符。";
}  // namespace hostwin::prompt

namespace {

// Holds plain pointers and owns nothing: CreateIndirect adds a dialog, and both PostNcDestroy and
// the destructor take it out, so no entry outlives its object. The function-local static is built
// on first use, whatever the start-up order.
std::vector<CDialog*>& modeless()
{
    static std::vector<CDialog*> list;
    return list;
}

std::wstring trimmed(const CString& s)
{
    std::wstring t = s.str();
    size_t a = t.find_first_not_of(L" \t\r\n"), b = t.find_last_not_of(L" \t\r\n");
    // Blank text has to be caught here, because npos as a start position would make substr throw.
    // For "  12 " a is 2 and b is 3, giving two characters, "12".
    return a == std::wstring::npos ? std::wstring() : t.substr(a, b - a + 1);
}

// Whole-text integers and reals, as the framework's exchange accepts them: blanks around, nothing else.
bool parseInteger(const CString& text, long long& out)
{
    std::wstring t = trimmed(text);
    size_t i = (!t.empty() && (t[0] == L'+' || t[0] == L'-')) ? 1 : 0;
    // Empty text and a lone sign both leave i at the end and are refused; so is any blank inside
    // the number.
    if (i >= t.size() || !std::all_of(t.begin() + i, t.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return false;
    // Eighteen digits always fit a long long, so the conversion below cannot overflow. Leading
    // zeros count towards the limit.
    if (t.size() - i > 18) return false;
    out = std::wcstoll(t.c_str(), nullptr, 10);
    return true;
}

// Checks the spelling by hand and converts only once the whole text has matched: sign, digits with
// an optional point, optional exponent. "5." and ".5" pass; "." and "1e+" fail, and out is then
// left untouched.
bool parseReal(const CString& text, double& out)
{
    std::wstring t = trimmed(text);
    size_t i = 0, digits = 0;
    auto isDigit = [&](size_t k) { return k < t.size() && t[k] >= L'0' && t[k] <= L'9'; };
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
    while (isDigit(i)) ++i, ++digits;
    if (i < t.size() && t[i] == L'.') {
        ++i;
        while (isDigit(i)) ++i, ++digits;
    }
    // The count covers both sides of the point, so one digit on either side is enough.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
        size_t e = i + 1;
        if (e < t.size() && (t[e] == L'+' || t[e] == L'-')) ++e;
        if (!isDigit(e)) return false;
        while (isDigit(e)) ++e;
        i = e;
    }
    // Anything left over after the number, such as the "x" in "1.5x", refuses the text.
    if (i != t.size()) return false;
    out = hostsys::crtAtof(t.c_str());
    return true;
}

CString windowText(HWND h)
{
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s;
}

// Shared body of the integer DDX_Text overloads. Text is read as a long long and compared with the
// limits of T before narrowing, so "256" for a BYTE gives the prompt instead of wrapping to 0. The
// caller's value changes only on success.
template <class T>
void integerText(CDataExchange* dx, int id, T& value, long long lo, long long hi, bool isSigned)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long v;
        if (!parseInteger(windowText(h), v) || v < lo || v > hi || (!isSigned && v < 0)) {
            AfxMessageBox(hostwin::prompt::kParseInt, MB_OK | MB_ICONEXCLAMATION);
            // Fail throws, so v never reaches the cast below without having been parsed and
            // range-checked.
            dx->Fail();
        }
        value = (T)v;
    } else {
        ::SetWindowTextW(h, isSigned ? std::to_wstring((long long)value).c_str()
                                     : std::to_wstring((unsigned long long)value).c_str());
    }
}

// The digits argument is the count of significant digits for %g and affects only the text shown;
// reading back keeps whatever precision the user typed.
void realText(CDataExchange* dx, int id, double& value, int digits)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double v;
        if (!parseReal(windowText(h), v)) {
            AfxMessageBox(hostwin::prompt::kParseReal, MB_OK | MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = v;
    } else {
        ::SetWindowTextW(h, hostsys::crtFormat(L"%.*g", digits, value).c_str());
    }
}

// Does not return: Fail throws after the message box has closed, so the focus it sets is not lost
// to the box.
void rangeFailed(CDataExchange* dx, const wchar_t* prompt, const std::wstring& lo, const std::wstring& hi)
{
    AfxMessageBox(AfxFormatText(prompt, lo.c_str(), hi.c_str()), MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

}  // namespace

// Records the control that later DDV calls and Fail refer to, so a DDV call belongs directly after
// the DDX call for the same control.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!h) {
        win::Report(L"dialog " + std::to_wstring(win::DialogTemplateId(m_pDlgWnd->m_hWnd)) + L": no control " +
                    std::to_wstring(id) + L" for the data exchange");
        // Thrown directly rather than through Fail, because m_idLastControl still names the
        // previous control and the focus should not move there.
        AfxThrowUserException();
    }
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND h = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears this flag.
    m_bEditLastControl = TRUE;
    return h;
}

// UpdateData catches the exception thrown here and returns FALSE. When loading the controls, the
// focus is left alone.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        if (h) {
            ::SetFocus(h);
            if (m_bEditLastControl) ::SendMessageW(h, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = windowText(h);
    else
        ::SetWindowTextW(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& v) { integerText(dx, id, v, INT_MIN, INT_MAX, true); }
void DDX_Text(CDataExchange* dx, int id, UINT& v) { integerText(dx, id, v, 0, UINT_MAX, false); }
void DDX_Text(CDataExchange* dx, int id, long& v) { integerText(dx, id, v, LONG_MIN, LONG_MAX, true); }
void DDX_Text(CDataExchange* dx, int id, short& v) { integerText(dx, id, v, SHRT_MIN, SHRT_MAX, true); }
void DDX_Text(CDataExchange* dx, int id, BYTE& v) { integerText(dx, id, v, 0, 255, false); }
void DDX_Text(CDataExchange* dx, int id, double& v) { realText(dx, id, v, 15); }

void DDX_Text(CDataExchange* dx, int id, float& v)
{
    // The widened value is shown with 6 digits, since 15 would expose rounding noise: 0.1f appears
    // as "0.1", not "0.100000001490116". On a failed save realText throws, so v keeps its old
    // value.
    double d = v;
    realText(dx, id, d, 6);
    v = (float)d;
}

// maxLength counts the terminating null, as GetWindowTextW does: a buffer of 10 receives at most 9
// characters.
void DDX_Text(CDataExchange* dx, int id, LPTSTR value, int maxLength)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        ::GetWindowTextW(h, value, maxLength);
    else
        ::SetWindowTextW(h, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageW(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessageW(h, BM_SETCHECK, (WPARAM)std::clamp(value, 0, 2), 0);
}

// The id must name the first button of the group. The walk follows the sibling order and numbers
// only radio buttons, so in a run of radio, label, radio the last one has index 1. A value of -1
// means none is checked, in both directions.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so it is exempt; the next control
        // with that style begins another group.
        if (h != first && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP)) break;
        if (!(::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

// No selection travels as -1 both ways: CB_GETCURSEL returns CB_ERR, and setting -1 clears the
// selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageW(h, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(h, CB_SETCURSEL, (WPARAM)value, 0);
}

// CB_SELECTSTRING matches a prefix without regard to case, so "Red" can select "Redwood", and the
// next save then returns "Redwood". DDX_CBStringExact matches the whole text.
void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = windowText(h);
    } else if (::SendMessageW(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR) {
        // No item begins with the text: it is shown as typed.
        ::SetWindowTextW(h, value);
    }
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = windowText(h);
        return;
    }
    LRESULT i = ::SendMessageW(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i == CB_ERR)
        ::SetWindowTextW(h, value);
    else
        ::SendMessageW(h, CB_SETCURSEL, (WPARAM)i, 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageW(h, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(h, LB_SETCURSEL, (WPARAM)value, 0);
}

namespace {

// findMessage decides between prefix and whole-text matching when loading. Saving ignores it and
// yields an empty string when nothing is selected.
void listString(CDataExchange* dx, int id, CString& value, UINT findMessage)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        LRESULT i = ::SendMessageW(h, LB_GETCURSEL, 0, 0);
        value.Empty();
        if (i != LB_ERR) {
            LRESULT n = ::SendMessageW(h, LB_GETTEXTLEN, (WPARAM)i, 0);
            // One extra character makes room for the null that LB_GETTEXT writes; the resize drops
            // it again, so "abc" uses 4 and ends at 3.
            std::wstring s(n + 1, L'\0');
            ::SendMessageW(h, LB_GETTEXT, (WPARAM)i, (LPARAM)s.data());
            s.resize(n);
            value = CString(s);
        }
        return;
    }
    LRESULT i = ::SendMessageW(h, findMessage, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    ::SendMessageW(h, LB_SETCURSEL, (WPARAM)(i == LB_ERR ? -1 : i), 0);
}

}  // namespace

void DDX_LBString(CDataExchange* dx, int id, CString& value) { listString(dx, id, value, LB_FINDSTRING); }
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value) { listString(dx, id, value, LB_FINDSTRINGEXACT); }

void DDX_Slider(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageW(h, TBM_GETPOS, 0, 0);
    else
        ::SendMessageW(h, TBM_SETPOS, TRUE, value);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // Attaching happens once, normally in the first exchange from OnInitDialog; later exchanges in
    // either direction stop here and leave the last-control record unchanged.
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(h)) {
        win::Report(L"dialog " + std::to_wstring(win::DialogTemplateId(dx->m_pDlgWnd->m_hWnd)) + L": control " +
                    std::to_wstring(id) + L" is attached to another object");
        AfxThrowUserException();
    }
}

// Works in both directions: saving checks the length, while loading sets the typing limit on the
// last edit control. It therefore has to follow that control's DDX_Text.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
        AfxMessageBox(AfxFormatText(hostwin::prompt::kParseStringSize, std::to_wstring(maxChars).c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    } else if (!dx->m_bSaveAndValidate && dx->m_idLastControl && dx->m_bEditLastControl) {
        ::SendDlgItemMessageW(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl, EM_LIMITTEXT, (WPARAM)maxChars, 0);
    }
}

// Both bounds are allowed and loading is never checked. A preceding DDX_Text has already stored
// the value, so a refused 11 in the range 0 to 10 remains in the member.
void DDV_MinMaxInt(CDataExchange* dx, int v, int lo, int hi)
{
    if (dx->m_bSaveAndValidate && (v < lo || v > hi))
        rangeFailed(dx, hostwin::prompt::kParseIntRange, std::to_wstring(lo), std::to_wstring(hi));
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT v, UINT lo, UINT hi)
{
    if (dx->m_bSaveAndValidate && (v < lo || v > hi))
        rangeFailed(dx, hostwin::prompt::kParseIntRange, std::to_wstring(lo), std::to_wstring(hi));
}

void DDV_MinMaxLong(CDataExchange* dx, long v, long lo, long hi)
{
    if (dx->m_bSaveAndValidate && (v < lo || v > hi))
        rangeFailed(dx, hostwin::prompt::kParseIntRange, std::to_wstring(lo), std::to_wstring(hi));
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& v, double lo, double hi)
{
    // Bounds are printed with the same 15 digits DDX_Text uses for a double, so prompt and field
    // agree.
    if (dx->m_bSaveAndValidate && (v < lo || v > hi))
        rangeFailed(dx, hostwin::prompt::kParseRealRange, hostsys::crtFormat(L"%.*g", 15, lo),
                    hostsys::crtFormat(L"%.*g", 15, hi));
}

void DDV_MinMaxFloat(CDataExchange* dx, const float& v, float lo, float hi)
{
    if (dx->m_bSaveAndValidate && (v < lo || v > hi))
        rangeFailed(dx, hostwin::prompt::kParseRealRange, hostsys::crtFormat(L"%.*g", 6, (double)lo),
                    hostsys::crtFormat(L"%.*g", 6, (double)hi));
}

const CRuntimeClass* CDialog::GetThisClass()
{
    static const CRuntimeClass rc = {"CDialog", (int)sizeof(CDialog), nullptr, &CWnd::GetThisClass};
    return &rc;
}
const CRuntimeClass* CDialog::GetRuntimeClass() const { return GetThisClass(); }

// OK and Cancel reach the virtual OnOK and OnCancel, so overrides take effect without map entries
// of their own. WM_INITDIALOG goes through HandleInitDialog to the virtual OnInitDialog.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    auto& m = modeless();
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The handle is copied because the font is released by handle after the window is gone,
        // when m_hWnd can no longer be relied on.
        HWND h = m_hWnd;
        ::DestroyWindow(h);
        win::FreeDialogFont(h);
    }
}

CString CDialog::GetCaption() const
{
    CString s;
    if (m_hWnd) GetWindowText(s);
    return s;
}

// Returns a copy, so a caller can walk it while dialogs open or close; the pointers in it may
// still go stale.
std::vector<CDialog*> CDialog::OpenModelessDialogs() { return modeless(); }

HWND CDialog::create(const win::DialogTemplate& t, CWnd* parent)
{
    m_nIDTemplate = t.id;
    m_bEnded = false;
    // The hook has to be set before the window is created, as it ties the new window to this
    // object; the m_hWnd comparison below confirms that it did.
    AfxHookWindowCreate(this);
    HWND owner = parent ? parent->m_hWnd : AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    HWND h = win::CreateDialogFromTemplate(t, owner, nullptr, 0);
    if (!h || m_hWnd != h) {
        win::Report(L"dialog " + std::to_wstring(t.id) + L" could not be created");
        return nullptr;
    }
    return h;
}

// Starts the dialog, shows it, pumps messages and then runs the script, testing before each stage
// whether a handler has already ended it. The result is what EndDialog stored, or -1 if the
// template is absent, creation failed or nothing ended the dialog.
INT_PTR CDialog::DoModal()
{
    const win::DialogTemplate* t = win::FindDialog(m_nIDTemplate);
    if (!t) {
        win::Report(L"dialog " + std::to_wstring(m_nIDTemplate) + L" has no template");
        return -1;
    }
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    // Only a parent disabled here is enabled again, so a parent that was already disabled stays
    // so.
    bool reenable = parent && ::IsWindowEnabled(parent);
    if (reenable) ::EnableWindow(parent, FALSE);
    // Set before creation because EndDialog, which handlers may call during start-up, behaves
    // differently for a modal dialog.
    m_bModal = true;
    m_nModalResult = -1;
    HWND h = create(*t, m_pParentWnd);
    if (h) {
        win::StartDialog(h, 0);
        if (::IsWindow(h) && !m_bEnded) {
            ::ShowWindow(h, SW_SHOWNORMAL);
            win::PumpMessages();
        }
        if (::IsWindow(h) && !m_bEnded) win::RunDialogScript(*this);
    }
    // The parent is enabled before the dialog disappears; otherwise Windows could not activate it
    // and would pick another window.
    if (reenable) ::EnableWindow(parent, TRUE);
    if (h && ::IsWindow(h)) {
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::DestroyWindow(h);
    }
    if (h) win::FreeDialogFont(h);
    m_bModal = false;
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    const win::DialogTemplate* t = win::FindDialog(templateId);
    if (!t) {
        win::Report(L"dialog " + std::to_wstring(templateId) + L" has no template");
        return FALSE;
    }
    return CreateIndirect(*t, parent);
}

BOOL CDialog::CreateIndirect(const win::DialogTemplate& t, CWnd* parent)
{
    m_pParentWnd = parent;
    m_bModal = false;
    HWND h = create(t, parent);
    if (!h) return FALSE;
    // Listed before StartDialog, so code run during initialization already finds this dialog among
    // the open ones.
    modeless().push_back(this);
    win::StartDialog(h, 0);
    if (::IsWindow(h) && (t.style & WS_VISIBLE)) ::ShowWindow(h, SW_SHOWNORMAL);
    if (win::ShowDialogs() && ::IsWindow(h) && ::IsWindowVisible(h))
        for (const std::wstring& line : win::DescribeDialog(*this)) win::Report(line);
    // FALSE here also covers a dialog whose window was destroyed while it was starting.
    return ::IsWindow(h);
}

// Runs when the window goes before the object does. Only the list entry is removed; the object
// itself is not deleted.
void CDialog::PostNcDestroy()
{
    auto& m = modeless();
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
}

// The result tells the dialog manager about the focus: TRUE asks for the default control, FALSE
// means an override has set it.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open, so the user can correct the field.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

// No exchange takes place, so edits made since the last UpdateData never reach the members.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// For a modal dialog this only records the result and the flag; the window survives until DoModal
// sees the flag and destroys it, so a handler may still use its controls after this call. A
// modeless dialog has no DoModal waiting and goes to the Win32 function.
void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_bEnded = true;
    if (!m_bModal && m_hWnd) ::EndDialog(m_hWnd, result);
}

// TRUE moves control contents into the members, FALSE the reverse. A failure stops the exchange
// midway: fields handled before it keep their new values, and later ones are untouched. Exceptions
// other than CUserException pass through to the caller.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only keyboard messages are offered to the dialog manager, which handles Tab, arrows, Enter
    // and Esc; a message it consumes must not be dispatched again, hence TRUE.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd && ::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}
