/*
 * Edits one cell's number in a small window that ends its own life. Typed characters pass through
 * OnChar, which can undo a bad one and lets the window grow; Enter and Escape move the focus to
 * the list. Losing the focus reports the text, unless cancelled, and destroys the window, and the
 * window's end deletes the object. It must therefore be created with new and not be used once the
 * focus has gone.
 */
#include "soilcalc/volist/VoInPlaceEdit.h"

#include <algorithm>

#include "soilcalc/volist/VoEditRules.h"
#include "soilcalc/volist/VoListCtrl.h"

CVoInPlaceEdit::CVoInPlaceEdit(int row, int column) : m_row(row), m_column(column) {}

void CVoInPlaceEdit::ShowError(int cls)
{
    if (!m_showErrors) return;
    if (cls == 1) AfxMessageBox(_T("Given value is out of range.\n"), MB_ICONERROR);
    if (cls == 2) AfxMessageBox(_T("Characters must be a number.\n"), MB_ICONERROR);
}

int CVoInPlaceEdit::CheckText(const CString& text)
{
    const int cls = volist::CheckText(text, m_minimum, m_maximum);
    ShowError(cls);
    return cls;
}

int CVoInPlaceEdit::CheckWindowText()
{
    CString text;
    GetWindowText(text);
    const int cls = volist::CheckWindowText(text, m_minimum, m_maximum);
    ShowError(cls);
    return cls;
}

double CVoInPlaceEdit::GetValue()
{
    CString text;
    GetWindowText(text);
    // Text of any other class counts as the minimum, which is then where StepValue starts.
    if (volist::CheckWindowText(text, m_minimum, m_maximum) != 0) return m_minimum;
    return std::wcstod(text.GetString(), nullptr);
}

int CVoInPlaceEdit::SetValue(double value)
{
    if (value < m_minimum || value > m_maximum) return 0;
    SetWindowText(volist::FormatFor(value, m_decimals));
    return 1;
}

void CVoInPlaceEdit::StepValue(int n)
{
    // In a range of 0 to 10 with step 1, "9.5" stepped by 1 gives 10.5, held to 10.
    const double value = std::clamp(GetValue() + static_cast<double>(m_step) * n, static_cast<double>(m_minimum),
                                    static_cast<double>(m_maximum));
    SetValue(value);
}

BOOL CVoInPlaceEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const WPARAM key = msg->wParam;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        // Handled here so that a dialog around the list does not take Tab, Enter or Escape for
        // itself.
        if (key == VK_TAB || key == VK_ESCAPE || key == VK_DELETE || key == VK_RETURN || control) {
            ::TranslateMessage(msg);
            // A multi-line editor gets Escape as a character only.
            if (!(key == VK_ESCAPE && (GetStyle() & ES_MULTILINE))) ::DispatchMessage(msg);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}

void CVoInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if ((ch == VK_ESCAPE || ch == VK_RETURN) && IsEditable()) {
        // Must be set first: SetFocus runs OnKillFocus before it returns, and that ends in the
        // deletion of this object, so no member may be touched afterwards.
        if (ch == VK_ESCAPE) m_cancelled = TRUE;
        GetParent()->SetFocus();
        return;
    }
    if (ch == _T(' ')) return;
    CString before;
    GetWindowText(before);
    CEdit::OnChar(ch, repeat, flags);
    if (m_liveCheck) {
        CString text;
        GetWindowText(text);
        const int cls = volist::CheckWindowText(text, m_minimum, m_maximum);
        if (cls == 0) {
            // Called for its effect on m_decimals alone; the returned text is dropped.
            volist::FormatFor(std::wcstod(text.GetString(), nullptr), m_decimals);
        } else if (cls != 3 && cls != 4) {
            // In a range of 0 to 100, typing 5 after "10" makes "105", so "10" comes back selected
            // and characters still queued are thrown away.
            SetWindowText(before);
            SetSel(0, -1);
            MSG pending;
            while (::PeekMessage(&pending, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            }
        }
    }
    if (!m_companion) AutoSize();
}

void CVoInPlaceEdit::AutoSize()
{
    CWnd* list = GetParent();
    if (!list) return;
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) text = _T(" ");
    CClientDC dc(list);
    CFont* previous = dc.SelectObject(list->GetFont());
    CRect own, client;
    GetWindowRect(own);
    list->ScreenToClient(own);
    list->GetClientRect(client);
    CRect inOwn(0, 0, own.Width(), 0), inClient(0, 0, client.Width(), 0);
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT;
    dc.DrawText(text, inOwn, format);
    dc.DrawText(text, inClient, format);
    dc.SelectObject(previous);
    // Wrapping at the present width wins unless the full client width makes the text lower.
    const CRect& fit = inOwn.Height() <= inClient.Height() ? inOwn : inClient;
    // With own.left 100, a width of 60, a text 80 wide and client.right 180, the width becomes
    // min(85, 78) = 78.
    int width = std::max(own.Width(), std::min(fit.Width() + 5, client.right - 2 - own.left));
    const int wanted = fit.Height() + 5, room = client.bottom - 2 - own.top;
    int height = std::max(own.Height(), std::min(wanted, room));
    if (wanted > room) ShowScrollBar(SB_VERT, TRUE);
    if (m_companion) width -= height;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CVoInPlaceEdit::OnKillFocus(CWnd* next)
{
    CEdit::OnKillFocus(next);
    if (!m_cancelled) {
        CString text;
        GetWindowText(text);
        CWnd* list = GetParent();
        CVoListCtrl::NotifyLabelEdit(list->GetParent(), list->m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()),
                                     LVN_ENDLABELEDITW, m_row, m_column, text);
    }
    // Leads to OnNcDestroy, which deletes this object, so it has to stay last.
    DestroyWindow();
}

int CVoInPlaceEdit::OnCreate(LPCREATESTRUCT cs)
{
    if (CEdit::OnCreate(cs) == -1) return -1;
    // AutoSize measures with the list's font, so the editor has to use the same one.
    if (CWnd* list = GetParent()) SetFont(list->GetFont());
    SetFocus();
    return 0;
}

void CVoInPlaceEdit::OnNcDestroy()
{
    CEdit::OnNcDestroy();
    delete m_companion;
    delete this;
}

void CVoInPlaceEdit::OnClose()
{
    // Giving up the focus closes the editor through OnKillFocus.
    if (CWnd* list = GetParent()) list->SetFocus();
}

BEGIN_MESSAGE_MAP(CVoInPlaceEdit, CEdit)
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_CLOSE()
END_MESSAGE_MAP()
