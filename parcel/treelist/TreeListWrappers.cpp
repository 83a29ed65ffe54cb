// CTreeListCtrl and CMyTreeListCtrl.
#include "parcel/treelist/TreeListCtrl.h"
#include "win/AdUiDockControlBar.h"

IMPLEMENT_DYNAMIC(CTreeListCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeListCtrl, CTreeCtrl)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CTreeListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to exist before CWnd::Create names it; registering again keeps the
    // existing class.
    RegisterTreeListClass();
    return CWnd::Create(TREELIST_CLASSNAME, nullptr, style, rect, parent, id) && m_hWnd;
}

// Default hands the message with its original parameters to the control's own window procedure, so
// CTreeCtrl's handling is passed by.
void CTreeListCtrl::OnKeyDown(UINT, UINT, UINT) { Default(); }

// A null heading and a negative format or width leave their bit out of the mask, so the control
// doesn't take those fields from the record.
int CTreeListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width)
{
    LVCOLUMNW lv{};
    if (heading) {
        lv.mask |= LVCF_TEXT;
        lv.pszText = const_cast<LPTSTR>(heading);
        lv.cchTextMax = 256;
    }
    if (format >= 0) {
        lv.mask |= LVCF_FMT;
        lv.fmt = format;
    }
    if (width >= 0) {
        lv.mask |= LVCF_WIDTH;
        lv.cx = width;
    }
    // Without a window the call goes nowhere and answers 0, as every other call of a failed Create.
    return m_hWnd ? (int)SendMessage(TLM_INSERTCOLUMN, (WPARAM)column, (LPARAM)&lv) : 0;
}

// TLIF_COLUMN makes cChildren carry the column number, which is why no child count can be passed
// here.
int CTreeListCtrl::SetItem(HTREEITEM item, int column, UINT mask, LPCTSTR text, int image, int selectedImage,
                           UINT state, UINT stateMask, LPARAM data)
{
    TVITEMW tv{};
    tv.mask = mask | TLIF_COLUMN;
    tv.hItem = item;
    tv.cChildren = column;
    tv.pszText = const_cast<LPTSTR>(text);
    tv.cchTextMax = text ? 256 : 0;
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    tv.state = state;
    tv.stateMask = stateMask;
    tv.lParam = data;
    return m_hWnd ? (int)SendMessage(TVM_SETITEMW, 0, (LPARAM)&tv) : 0;
}

int CTreeListCtrl::SetItemText(HTREEITEM item, LPCTSTR text, int column)
{
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TLIF_COLUMN;
    tv.hItem = item;
    tv.cChildren = column;
    tv.pszText = const_cast<LPTSTR>(text);
    tv.cchTextMax = text ? 256 : 0;
    return m_hWnd ? (int)SendMessage(TVM_SETITEMW, 0, (LPARAM)&tv) : 0;
}

// A failed query answers 0, the same as an item with none of the asked bits set.
UINT CTreeListCtrl::GetItemState(HTREEITEM item, UINT stateMask, int column) const
{
    TVITEMW tv{};
    tv.mask = TVIF_STATE | TVIF_HANDLE | TLIF_COLUMN;
    tv.hItem = item;
    tv.stateMask = stateMask;
    tv.cChildren = column;
    if (!m_hWnd || !SendMessage(TVM_GETITEMW, 0, (LPARAM)&tv)) return 0;
    return tv.state & stateMask;
}

// No buffer is passed; the pointer the control puts into pszText is returned, and the caller
// doesn't free it. Null means that there is no window or the query failed, so test for it before
// building a string from the result.
LPCTSTR CTreeListCtrl::GetItemText(HTREEITEM item, int column) const
{
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TLIF_COLUMN | TLIF_OWNTEXT;
    tv.hItem = item;
    tv.cChildren = column;
    if (!m_hWnd || !SendMessage(TVM_GETITEMW, 0, (LPARAM)&tv)) return nullptr;
    return tv.pszText;
}

IMPLEMENT_DYNAMIC(CMyTreeListCtrl, CTreeListCtrl)

BEGIN_MESSAGE_MAP(CMyTreeListCtrl, CTreeListCtrl)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CMyTreeListCtrl::OnMouseMove(UINT, CPoint)
{
    // A leave request is used up by the one WM_MOUSELEAVE it brings, so it is made again on each
    // move; without it OnMouseLeave would run only once.
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_HOVER | TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = 1;
    m_trackResult = TrackMouseEvent(&tme);
    Default();
}

void CMyTreeListCtrl::OnMouseLeave()
{
    // The leave message also comes when the mouse goes onto a child window lying over the control,
    // so the cursor position decides whether it really left.
    POINT cursor;
    GetCursorPos(&cursor);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // GetCursorPos answers in screen coordinates, so the client corners are mapped to the screen
    // before the comparison.
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ::MapWindowPoints(m_hWnd, nullptr, corners, 2);
    RECT screen{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (PtInRect(&screen, cursor)) return;
    // Gives the keyboard back to the drawing; the view is null when no drawing window is there.
    if (CWnd* view = (CWnd*)acedGetAcadDwgView()) view->SetFocus();
}

// TRUE reports the background as erased, so nothing is filled before painting and the control
// doesn't flicker.
BOOL CMyTreeListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }
