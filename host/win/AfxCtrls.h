/*
 * Turns typed method calls into window messages, so the controls themselves hold the state and the
 * wrappers add no fields of their own. A call packs its arguments into WPARAM and LPARAM, sends
 * the message through CWnd and casts the result back, which means a window must exist before the
 * methods are useful. Errors come back as the control's own negative or zero codes. CButton also
 * works in the other direction, taking owner-draw messages passed back to it and handing them to a
 * virtual method.
 */
#pragma once
// The class library's control classes: thin wrappers that send the controls' messages.
#include "win/AfxGdi.h"
#include "win/AfxWnd.h"

// Declares a Create that hides the one in CWnd, so the body names CWnd explicitly to reach it. The
// window text is null because these controls take their content through messages after creation.
#define AFX_CTRL_CREATE(className)                                                                                     \
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)                                          \
    {                                                                                                                  \
        return CWnd::Create(className, nullptr, style, rect, parent, id);                                              \
    }

class CStatic : public CWnd {
public:
    virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create(WC_STATICW, text, style, rect, parent, id);
    }
    // Answers the bitmap that was set before, so the caller can release it; setting a new one does
    // not delete the old.
    HBITMAP SetBitmap(HBITMAP bmp) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0); }
    // This message takes the handle in WPARAM, whereas STM_SETIMAGE above has the image type there
    // and the handle in LPARAM.
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon, 0); }
    HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON, 0, 0); }
};

class CButton : public CWnd {
public:
    virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_BUTTONW, text, style, rect, parent, id);
    }
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, (WPARAM)check); }
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
    // The low word holds the button's own style bits and the high word the general window styles:
    // 0x5000000B gives 0x000B.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Bitmap and icon share one message, and WPARAM says which kind the handle is; a mismatch
    // would misread the handle.
    HBITMAP SetBitmap(HBITMAP bmp) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon); }
    // Owner-drawn buttons paint here (reflected WM_DRAWITEM).
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) { (void)dis; }
    // WM_DRAWITEM counts as handled even when DrawItem is not overridden, so an owner-drawn button
    // then shows nothing. Other messages must go on to CWnd.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_DRAWITEM) {
            DrawItem((LPDRAWITEMSTRUCT)lParam);
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
};

class CEdit : public CWnd {
public:
    AFX_CTRL_CREATE(WC_EDITW)
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        (void)noScroll;
        // By the control's convention, 0 and -1 select everything, and a start of -1 removes the
        // selection. noScroll has no effect.
        SendMessage(EM_SETSEL, (WPARAM)start, end);
    }
    // Unpacks what the one-value GetSel returns: 0x00050002 becomes start 2 and end 5. Positions
    // above 65535 do not fit this form and need the two-integer one.
    void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(LOWORD(selection), HIWORD(selection), noScroll); }
    void GetSel(int& start, int& end) const
    {
        // The message writes two DWORDs through the pointers, so positions arrive in full width,
        // unlike in the packed return value.
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        start = (int)s;
        end = (int)e;
    }
    DWORD GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    // A limit of 0 asks for the control's maximum, not for an empty field.
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, (WPARAM)max); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly); }
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    int LineIndex(int line = -1) const { return (int)SendMessage(EM_LINEINDEX, (WPARAM)line); }
    int LineLength(int index = -1) const { return (int)SendMessage(EM_LINELENGTH, (WPARAM)index); }
    int LineFromChar(int index = -1) const { return (int)SendMessage(EM_LINEFROMCHAR, (WPARAM)index); }
    // The message reads the buffer's capacity from its first word, so max must be stored there
    // before sending. Win32 adds no terminating null to the copied line; callers have to use the
    // returned count.
    int GetLine(int line, LPTSTR buffer, int max) const
    {
        *(WORD*)buffer = (WORD)max;
        return (int)SendMessage(EM_GETLINE, (WPARAM)line, (LPARAM)buffer);
    }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    void Clear() { SendMessage(WM_CLEAR); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
};

class CComboBox : public CWnd {
public:
    AFX_CTRL_CREATE(WC_COMBOBOXW)
    int AddString(LPCTSTR s) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)s); }
    // An index of -1 appends. Unlike AddString, this does not sort, even in a sorted list.
    int InsertString(int index, LPCTSTR s) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)s); }
    int DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    // An index of -1 clears the selection. Changing it this way sends no CBN_SELCHANGE, so callers
    // must update dependent state themselves.
    int SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index); }
    // The buffer must hold GetLBTextLen plus one characters, as the control cannot check its size.
    int GetLBText(int index, LPTSTR buffer) const
    {
        return (int)SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer);
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index); }
    // The search begins after start and wraps round, so -1 covers the list from the top. It
    // matches prefixes without regard to case; the exact form below needs the whole text.
    int FindString(int start, LPCTSTR s) const { return (int)SendMessage(CB_FINDSTRING, (WPARAM)start, (LPARAM)s); }
    int FindStringExact(int start, LPCTSTR s) const
    {
        return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)s);
    }
    int SelectString(int start, LPCTSTR s) { return (int)SendMessage(CB_SELECTSTRING, (WPARAM)start, (LPARAM)s); }
    // The error value is -1, so an item that stores -1 as its data cannot be told from a bad
    // index.
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)index); }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    void* GetItemDataPtr(int index) const { return (void*)GetItemData(index); }
    // The list keeps the bare pointer. Deleting the item or resetting the content does not free
    // what it points to.
    int SetItemDataPtr(int index, void* p) { return SetItemData(index, (DWORD_PTR)p); }
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
    BOOL SetEditSel(int start, int end) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }
    BOOL LimitText(int max) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)max); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    int SetTopIndex(int index) { return (int)SendMessage(CB_SETTOPINDEX, (WPARAM)index); }
    int GetTopIndex() const { return (int)SendMessage(CB_GETTOPINDEX); }
    int SetDroppedWidth(UINT width) { return (int)SendMessage(CB_SETDROPPEDWIDTH, width); }
    // An index of -1 sets the height of the selection field rather than of the list items.
    int SetItemHeight(int index, UINT height) { return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)index, height); }
    void Clear() { SendMessage(WM_CLEAR); }
};

class CListBox : public CWnd {
public:
    AFX_CTRL_CREATE(WC_LISTBOXW)
    int AddString(LPCTSTR s) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)s); }
    int InsertString(int index, LPCTSTR s) { return (int)SendMessage(LB_INSERTSTRING, (WPARAM)index, (LPARAM)s); }
    int DeleteString(UINT index) { return (int)SendMessage(LB_DELETESTRING, index); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    // For single-selection lists; multiple-selection lists use SetSel instead.
    int SetCurSel(int index) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)index); }
    int GetSel(int index) const { return (int)SendMessage(LB_GETSEL, (WPARAM)index); }
    // The flag goes in WPARAM and the index in LPARAM, the reverse of the other index messages. An
    // index of -1 applies to all items.
    int SetSel(int index, BOOL select = TRUE) { return (int)SendMessage(LB_SETSEL, select, index); }
    int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
    // Needs room for max integers in items and answers how many were written.
    int GetSelItems(int max, LPINT items) const { return (int)SendMessage(LB_GETSELITEMS, (WPARAM)max, (LPARAM)items); }
    int GetText(int index, LPTSTR buffer) const { return (int)SendMessage(LB_GETTEXT, (WPARAM)index, (LPARAM)buffer); }
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)index); }
    int FindString(int start, LPCTSTR s) const { return (int)SendMessage(LB_FINDSTRING, (WPARAM)start, (LPARAM)s); }
    int FindStringExact(int start, LPCTSTR s) const
    {
        return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)s);
    }
    int SelectString(int start, LPCTSTR s) { return (int)SendMessage(LB_SELECTSTRING, (WPARAM)start, (LPARAM)s); }
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)index); }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
    int SetTopIndex(int index) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)index); }
    int GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
    int SetCaretIndex(int index, BOOL scroll = TRUE)
    {
        (void)scroll;
        return (int)SendMessage(LB_SETCARETINDEX, (WPARAM)index);
    }
    int GetItemRect(int index, LPRECT r) const { return (int)SendMessage(LB_GETITEMRECT, (WPARAM)index, (LPARAM)r); }
    // The high word tells whether the point is outside the client area and the low word is the
    // nearest item: 0x00010004 means outside, nearest item 4. The index is limited to 16 bits.
    UINT ItemFromPoint(CPoint p, BOOL& outside) const
    {
        LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
        outside = HIWORD(r);
        return LOWORD(r);
    }
};

class CScrollBar : public CWnd {};

class CTabCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(WC_TABCONTROLW)
    LONG InsertItem(int index, LPCTSTR text)
    {
        TCITEMW it;
        // Marks the text as the one valid field, so the control ignores the rest of the structure.
        it.mask = TCIF_TEXT;
        // The structure is shared with reading calls and has a non-const pointer; inserting just
        // reads the text, so the cast does not lead to a write.
        it.pszText = const_cast<LPWSTR>(text);
        return (LONG)SendMessage(TCM_INSERTITEMW, (WPARAM)index, (LPARAM)&it);
    }
    LONG InsertItem(int index, TCITEMW* item)
    {
        return (LONG)SendMessage(TCM_INSERTITEMW, (WPARAM)index, (LPARAM)item);
    }
    // The caller sets mask to choose what is fetched, and for text must also supply a buffer and
    // its size.
    BOOL GetItem(int index, TCITEMW* item) const
    {
        return (BOOL)SendMessage(TCM_GETITEMW, (WPARAM)index, (LPARAM)item);
    }
    BOOL SetItem(int index, TCITEMW* item) { return (BOOL)SendMessage(TCM_SETITEMW, (WPARAM)index, (LPARAM)item); }
    BOOL DeleteItem(int index) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)index); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
    // Answers the previously selected tab. No TCN_SELCHANGE is sent, so the caller has to switch
    // the page itself.
    int SetCurSel(int index) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)index); }
    BOOL GetItemRect(int index, LPRECT r) const { return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)index, (LPARAM)r); }
    // Rewrites r in place: TRUE turns a display area into the window rectangle it needs, FALSE
    // turns a window rectangle into its display area.
    void AdjustRect(BOOL larger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, larger, (LPARAM)r); }
    int HitTest(TCHITTESTINFO* info) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)info); }
};

class CProgressCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(PROGRESS_CLASSW)
    void SetRange(short lo, short hi) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lo, hi)); }
    // Takes full 32-bit limits, whereas SetRange packs both into one LPARAM and is bound to 16
    // bits each.
    void SetRange32(int lo, int hi) { SendMessage(PBM_SETRANGE32, (WPARAM)lo, hi); }
    void GetRange(int& lo, int& hi) const
    {
        PBRANGE r;
        // The return value carries one limit, so both are taken from the structure instead.
        SendMessage(PBM_GETRANGE, 0, (LPARAM)&r);
        lo = r.iLow;
        hi = r.iHigh;
    }
    int SetPos(int pos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)pos); }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
    int OffsetPos(int delta) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)delta); }
    int SetStep(int step) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)step); }
    // Advances by the SetStep amount, starts over from the minimum once the maximum is passed, and
    // answers the previous position.
    int StepIt() { return (int)SendMessage(PBM_STEPIT); }
    COLORREF SetBarColor(COLORREF c) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, c); }
    COLORREF SetBkColor(COLORREF c) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, c); }
};

class CSpinButtonCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(UPDOWN_CLASSW)
    void SetRange(short lo, short hi) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(hi, lo)); }
    // Takes the lower limit first. The 16-bit SetRange packs the upper limit into the low word,
    // the opposite of the progress bar, so the two packings must not be exchanged.
    void SetRange32(int lo, int hi) { SendMessage(UDM_SETRANGE32, (WPARAM)lo, hi); }
    void GetRange32(int& lo, int& hi) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi); }
    int SetPos(int pos) { return (int)SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0)); }
    int SetPos32(int pos) { return (int)SendMessage(UDM_SETPOS32, 0, pos); }
    int GetPos() const { return (int)SendMessage(UDM_GETPOS); }
    // error, when given, is set to nonzero if the value could not be read; the position alone
    // cannot show a failure.
    int GetPos32(LPBOOL error = nullptr) const { return (int)SendMessage(UDM_GETPOS32, (WPARAM)error); }
    CWnd* SetBuddy(CWnd* buddy)
    {
        return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)buddy->GetSafeHwnd()));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
};

class CSliderCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(TRACKBAR_CLASSW)
    void SetRange(int lo, int hi, BOOL redraw = FALSE)
    {
        // The lower limit is set without repainting, so the control redraws at most once, after
        // both limits are in place.
        SendMessage(TBM_SETRANGEMIN, FALSE, lo);
        SendMessage(TBM_SETRANGEMAX, redraw, hi);
    }
    void GetRange(int& lo, int& hi) const
    {
        lo = GetRangeMin();
        hi = GetRangeMax();
    }
    int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN); }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
    // TRUE makes the slider repaint at the new position.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
    int SetPageSize(int size) { return (int)SendMessage(TBM_SETPAGESIZE, 0, size); }
    int SetLineSize(int size) { return (int)SendMessage(TBM_SETLINESIZE, 0, size); }
    // Has an effect on sliders created with the TBS_AUTOTICKS style: a frequency of 5 on a range
    // of 0 to 20 marks every fifth value.
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, (WPARAM)freq); }
};
