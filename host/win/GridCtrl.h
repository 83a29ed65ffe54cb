#pragma once
// The editable grid control: window class "MFCGridCtrl" (registered with the built-in classes, so a
// dialog template can name it) and its class-library wrapper CGridCtrl. Rows and columns of text cells,
// the first rows and columns fixed (headings, not editable); a cell keeps its text, DrawText format,
// colours, state and a user value. A double-click, a click on the focused cell, F2 or a typed character
// edits a cell in place; Enter, Tab, the up and down keys or leaving the editor store the text, Escape
// drops it.
#include "win/AfxCtrls.h"
#include "win/AfxDialog.h"
#include "win/CommCtrl.h"

#define GRIDCTRL_CLASSNAME L"MFCGridCtrl"

// What a GV_ITEM carries.
#define GVIF_TEXT 0x0001
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040
#define GVIF_ALL (GVIF_TEXT | GVIF_PARAM | GVIF_STATE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT)

// Cell states.
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010

// Notifications (WM_NOTIFY with NM_GRIDVIEW). A parent answering a negative value to
// GVN_BEGINLABELEDIT keeps the cell from being edited, to GVN_ENDLABELEDIT keeps the old text.
#define GVN_BEGINLABELEDIT LVN_BEGINLABELEDITW
#define GVN_ENDLABELEDIT LVN_ENDLABELEDITW
#define GVN_SELCHANGED LVN_ITEMCHANGED

// The control's messages (the wrapper below sends them).
#define GVM_FIRST (WM_USER + 0x500)
#define GVM_SETROWCOUNT (GVM_FIRST + 0)          // wParam rows
#define GVM_SETCOLUMNCOUNT (GVM_FIRST + 1)       // wParam columns
#define GVM_SETFIXEDROWCOUNT (GVM_FIRST + 2)     // wParam rows
#define GVM_SETFIXEDCOLUMNCOUNT (GVM_FIRST + 3)  // wParam columns
#define GVM_GETCOUNTS (GVM_FIRST + 4)            // wParam 0 rows, 1 columns, 2 fixed rows, 3 fixed columns
#define GVM_SETITEM (GVM_FIRST + 5)              // lParam GV_ITEM*
#define GVM_GETITEM (GVM_FIRST + 6)              // lParam GV_ITEM*
#define GVM_SETROWHEIGHT (GVM_FIRST + 7)         // wParam row, lParam height
#define GVM_GETROWHEIGHT (GVM_FIRST + 8)         // wParam row
#define GVM_SETCOLUMNWIDTH (GVM_FIRST + 9)       // wParam column, lParam width
#define GVM_GETCOLUMNWIDTH (GVM_FIRST + 10)      // wParam column
#define GVM_DELETEALLITEMS (GVM_FIRST + 11)
#define GVM_SETEDITABLE (GVM_FIRST + 12)  // wParam TRUE/FALSE
#define GVM_ISEDITABLE (GVM_FIRST + 13)
#define GVM_SETFOCUSCELL (GVM_FIRST + 14)   // wParam row, lParam column
#define GVM_GETFOCUSCELL (GVM_FIRST + 15)   // lParam CCellID*
#define GVM_EDITCELL (GVM_FIRST + 16)       // wParam row, lParam column: answers whether an edit began
#define GVM_ENDEDITING (GVM_FIRST + 17)     // wParam TRUE stores the editor's text, FALSE drops it
#define GVM_GETCELLRECT (GVM_FIRST + 18)    // wParam row, lParam RECT* (in: left = column)
#define GVM_ENSUREVISIBLE (GVM_FIRST + 19)  // wParam row, lParam column

// The id of the in-place editor, a child "Edit" of the grid.
#define GRIDCTRL_EDITOR_ID 0xFFF0

struct CCellID {
    int row = -1;
    int col = -1;
    CCellID() = default;
    CCellID(int r, int c) : row(r), col(c) {}
    BOOL IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
};

struct GV_ITEM {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    UINT nFormat = 0;
    CString strText;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LPARAM lParam = 0;
};

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

// A cell's format when none was set: left, vertically centred, one line, no prefix, end ellipsis.
#define GRIDCTRL_DEFAULT_FORMAT (DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS)

class CGridCtrl : public CWnd {
public:
    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id,
                        DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE)
    {
        return CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, style, rect, parent, id);
    }

    BOOL SetRowCount(int rows = 10) { return (BOOL)SendMessage(GVM_SETROWCOUNT, (WPARAM)rows); }
    BOOL SetColumnCount(int columns = 10) { return (BOOL)SendMessage(GVM_SETCOLUMNCOUNT, (WPARAM)columns); }
    BOOL SetFixedRowCount(int rows = 1) { return (BOOL)SendMessage(GVM_SETFIXEDROWCOUNT, (WPARAM)rows); }
    BOOL SetFixedColumnCount(int columns = 1) { return (BOOL)SendMessage(GVM_SETFIXEDCOLUMNCOUNT, (WPARAM)columns); }
    int GetRowCount() const { return (int)SendMessage(GVM_GETCOUNTS, 0); }
    int GetColumnCount() const { return (int)SendMessage(GVM_GETCOUNTS, 1); }
    int GetFixedRowCount() const { return (int)SendMessage(GVM_GETCOUNTS, 2); }
    int GetFixedColumnCount() const { return (int)SendMessage(GVM_GETCOUNTS, 3); }

    BOOL SetItem(const GV_ITEM* item) { return (BOOL)SendMessage(GVM_SETITEM, 0, (LPARAM)item); }
    BOOL GetItem(GV_ITEM* item) const { return (BOOL)SendMessage(GVM_GETITEM, 0, (LPARAM)item); }
    BOOL SetItemText(int row, int col, LPCTSTR text)
    {
        GV_ITEM item = cell(row, col, GVIF_TEXT);
        item.strText = text;
        return SetItem(&item);
    }
    CString GetItemText(int row, int col) const { return get(row, col, GVIF_TEXT).strText; }
    BOOL SetItemFormat(int row, int col, UINT format)
    {
        GV_ITEM item = cell(row, col, GVIF_FORMAT);
        item.nFormat = format;
        return SetItem(&item);
    }
    UINT GetItemFormat(int row, int col) const { return get(row, col, GVIF_FORMAT).nFormat; }
    BOOL SetItemBkColour(int row, int col, COLORREF colour = CLR_DEFAULT)
    {
        GV_ITEM item = cell(row, col, GVIF_BKCLR);
        item.crBkClr = colour;
        return SetItem(&item);
    }
    COLORREF GetItemBkColour(int row, int col) const { return get(row, col, GVIF_BKCLR).crBkClr; }
    BOOL SetItemFgColour(int row, int col, COLORREF colour = CLR_DEFAULT)
    {
        GV_ITEM item = cell(row, col, GVIF_FGCLR);
        item.crFgClr = colour;
        return SetItem(&item);
    }
    COLORREF GetItemFgColour(int row, int col) const { return get(row, col, GVIF_FGCLR).crFgClr; }
    BOOL SetItemState(int row, int col, UINT state)
    {
        GV_ITEM item = cell(row, col, GVIF_STATE);
        item.nState = state;
        return SetItem(&item);
    }
    UINT GetItemState(int row, int col) const { return get(row, col, GVIF_STATE).nState; }
    BOOL SetItemData(int row, int col, LPARAM data)
    {
        GV_ITEM item = cell(row, col, GVIF_PARAM);
        item.lParam = data;
        return SetItem(&item);
    }
    LPARAM GetItemData(int row, int col) const { return get(row, col, GVIF_PARAM).lParam; }

    BOOL SetRowHeight(int row, int height) { return (BOOL)SendMessage(GVM_SETROWHEIGHT, (WPARAM)row, height); }
    int GetRowHeight(int row) const { return (int)SendMessage(GVM_GETROWHEIGHT, (WPARAM)row); }
    BOOL SetColumnWidth(int col, int width) { return (BOOL)SendMessage(GVM_SETCOLUMNWIDTH, (WPARAM)col, width); }
    int GetColumnWidth(int col) const { return (int)SendMessage(GVM_GETCOLUMNWIDTH, (WPARAM)col); }

    BOOL DeleteAllItems() { return (BOOL)SendMessage(GVM_DELETEALLITEMS); }
    void SetEditable(BOOL editable = TRUE) { SendMessage(GVM_SETEDITABLE, (WPARAM)editable); }
    BOOL IsEditable() const { return (BOOL)SendMessage(GVM_ISEDITABLE); }
    BOOL IsCellFixed(int row, int col) const { return row < GetFixedRowCount() || col < GetFixedColumnCount(); }
    CCellID SetFocusCell(int row, int col)
    {
        CCellID old = GetFocusCell();
        SendMessage(GVM_SETFOCUSCELL, (WPARAM)row, col);
        return old;
    }
    CCellID GetFocusCell() const
    {
        CCellID c;
        SendMessage(GVM_GETFOCUSCELL, 0, (LPARAM)&c);
        return c;
    }
    BOOL GetCellRect(int row, int col, LPRECT rect) const
    {
        rect->left = col;
        return (BOOL)SendMessage(GVM_GETCELLRECT, (WPARAM)row, (LPARAM)rect);
    }
    void EnsureVisible(int row, int col) { SendMessage(GVM_ENSUREVISIBLE, (WPARAM)row, col); }
    // Starts the in-place editor on a cell, as a double-click would.
    BOOL EditCell(int row, int col) { return (BOOL)SendMessage(GVM_EDITCELL, (WPARAM)row, col); }
    void EndEditing(BOOL store = TRUE) { SendMessage(GVM_ENDEDITING, (WPARAM)store); }
    void Refresh() { Invalidate(); }

private:
    static GV_ITEM cell(int row, int col, UINT mask)
    {
        GV_ITEM item;
        item.row = row;
        item.col = col;
        item.mask = mask;
        return item;
    }
    GV_ITEM get(int row, int col, UINT mask) const
    {
        GV_ITEM item = cell(row, col, mask);
        GetItem(&item);
        return item;
    }
};

// Attaches a dialog's grid member to its control, as DDX_Control does.
inline void DDX_GridControl(CDataExchange* dx, int id, CGridCtrl& grid) { DDX_Control(dx, id, grid); }
