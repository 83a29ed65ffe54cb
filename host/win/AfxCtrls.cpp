// Text accessors of the list controls' wrappers.
#include "win/AfxCtrls.h"

void CComboBox::GetLBText(int index, CString& text) const
{
    int n = GetLBTextLen(index);
    // A bad index makes the length CB_ERR, which is negative.
    if (n < 0) {
        text.Empty();
        return;
    }
    std::wstring s(n + 1, L'\0');
    GetLBText(index, s.data());
    s.resize(n);
    text = CString(s);
}

void CListBox::GetText(int index, CString& text) const
{
    int n = GetTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    // The message also writes a terminating null, so a 3-character item needs 4 elements; resize
    // drops the extra one.
    std::wstring s(n + 1, L'\0');
    GetText(index, s.data());
    s.resize(n);
    text = CString(s);
}
