// The common-control classes' helpers.
#include <map>
#include <memory>

#include "win/afxcmn.h"

// Wraps the common controls' messages in typed calls: the helpers fill a Windows structure, set
// the mask bits for the fields that count and send it or pass it to an overload. Image lists are
// the exception, with a cache of wrappers for handles owned elsewhere. Text setters pass the
// caller's pointer with its const cast away, because the structures serve for reading as well as
// writing. Text getters copy through a fixed local buffer.
CImageList* CImageList::FromHandle(HIMAGELIST h)
{
    if (!h) return nullptr;
    struct Release {
        void operator()(CImageList* l) const
        {
            // Detaching first keeps the wrapper's destruction from destroying an image list that
            // belongs to somebody else.
            l->Detach();
            delete l;
        }
    };
    static std::map<HIMAGELIST, std::unique_ptr<CImageList, Release>> temps;
    // The same handle gives the same wrapper each time, and the entry stays in the map, so callers
    // must not delete the pointer.
    auto& slot = temps[h];
    if (!slot) {
        slot.reset(new CImageList);
        slot->Attach(h);
    }
    return slot.get();
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(bitmapId)) return FALSE;
    BITMAP bm;
    bmp.GetBitmap(&bm);
    // The picture height comes from the bitmap and the count from its width: 64 pixels with cx =
    // 16 make four pictures.
    if (!Create(cx, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, grow)) return FALSE;
    // ImageList_AddMasked answers the index of the first new picture, or -1 on failure, so index 0
    // is a success.
    return ImageList_AddMasked(m_hImageList, (HBITMAP)bmp.m_hObject, mask) >= 0;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TTTOOLINFOW ti;
    ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
    // Without a rectangle the whole window is the tool: it is identified by its handle, and the
    // tip control subclasses it to see the mouse. With a rectangle there is no subclassing, so
    // mouse messages have to be relayed to the tip control.
    ti.uFlags = rect ? 0 : TTF_IDISHWND | TTF_SUBCLASS;
    ti.uId = rect ? id : (UINT_PTR)ti.hwnd;
    if (rect) ti.rect = *rect;
    ti.lpszText = const_cast<LPWSTR>(text);
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW ti;
    ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
    // Must name the tool as AddTool did. An id of 0 means the whole-window tool, so a tool with a
    // rectangle needs a nonzero id to be found here.
    ti.uId = id ? id : (UINT_PTR)ti.hwnd;
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW ti;
    ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
    // The same rule as in DelTool: 0 selects the tool that covers the whole window.
    ti.uId = id ? id : (UINT_PTR)ti.hwnd;
    ti.lpszText = const_cast<LPWSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW c;
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.pszText = const_cast<LPWSTR>(heading);
    c.fmt = format;
    // A negative width or subitem leaves its mask bit out, and the control then ignores the field
    // and uses its default.
    if (width >= 0) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem >= 0) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return InsertColumn(col, &c);
}

int CListCtrl::InsertItem(int item, LPCTSTR text)
{
    LVITEMW it;
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image)
{
    LVITEMW it;
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = item;
    it.pszText = const_cast<LPWSTR>(text);
    it.iImage = image;
    return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int item, int sub, LPCTSTR text)
{
    // This message takes the row in WPARAM and needs no mask; subitem 0 is the item's own label.
    LVITEMW it;
    it.iSubItem = sub;
    it.pszText = const_cast<LPWSTR>(text);
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, (WPARAM)item, (LPARAM)&it);
}

CString CListCtrl::GetItemText(int item, int sub) const
{
    // Holds 1023 characters and the terminator; longer text is cut. The zeroed buffer yields an
    // empty string when the control writes nothing.
    wchar_t buf[1024] = {};
    LVITEMW it;
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = 1024;
    SendMessage(LVM_GETITEMTEXTW, (WPARAM)item, (LPARAM)&it);
    return CString(buf);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW it;
    it.mask = LVIF_PARAM;
    it.iItem = item;
    it.lParam = (LPARAM)data;
    return SetItem(&it);
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW it;
    it.mask = LVIF_PARAM;
    it.iItem = item;
    // 0 stands both for a failed read and for stored data of 0, so callers can't tell the two
    // apart.
    return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW it;
    it.state = state;
    // Only the bits in mask change. An item of -1 applies the change to every item in the list.
    it.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&it);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int i = GetNextItem(-1, LVNI_SELECTED);
    // A position is the index plus one, so that item 0 doesn't look like the null that ends the
    // loop.
    return i < 0 ? nullptr : (POSITION)(INT_PTR)(i + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int i = (int)(INT_PTR)pos - 1;
    // The following item is found before the present one is returned. With items 0 and 3 selected,
    // positions 1 and 4 return 0 and 3, and then the position is null. Deleting items inside the
    // loop shifts the indices it relies on.
    int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : (POSITION)(INT_PTR)(next + 1);
    return i;
}

int CListCtrl::HitTest(CPoint p, UINT* flags) const
{
    LVHITTESTINFO ht;
    ht.pt = p;
    int i = HitTest(&ht);
    if (flags) *flags = ht.flags;
    return i;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW ins;
    ins.hParent = parent;
    ins.hInsertAfter = after;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&ins);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW ins;
    ins.hParent = parent;
    ins.hInsertAfter = after;
    // The image bits are needed here; without them the control would ignore both image fields.
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<LPWSTR>(text);
    ins.item.iImage = image;
    ins.item.iSelectedImage = selectedImage;
    return InsertItem(&ins);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    wchar_t buf[1024] = {};
    TVITEMW t;
    // TVIF_HANDLE marks hItem as the item to read. As with the list, text beyond 1023 characters
    // is cut.
    t.mask = TVIF_TEXT | TVIF_HANDLE;
    t.hItem = item;
    t.pszText = buf;
    t.cchTextMax = 1024;
    GetItem(&t);
    return CString(buf);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text)
{
    TVITEMW t;
    t.mask = TVIF_TEXT | TVIF_HANDLE;
    t.hItem = item;
    t.pszText = const_cast<LPWSTR>(text);
    return SetItem(&t);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW t;
    t.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    t.hItem = item;
    // Both outputs keep their old values when the item can't be read.
    if (!GetItem(&t)) return FALSE;
    image = t.iImage;
    selectedImage = t.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMW t;
    t.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    t.hItem = item;
    t.iImage = image;
    t.iSelectedImage = selectedImage;
    return SetItem(&t);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW t;
    t.mask = TVIF_PARAM | TVIF_HANDLE;
    t.hItem = item;
    // As in the list control, 0 may mean a failed read or stored data of 0.
    return GetItem(&t) ? (DWORD_PTR)t.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMW t;
    t.mask = TVIF_PARAM | TVIF_HANDLE;
    t.hItem = item;
    t.lParam = (LPARAM)data;
    return SetItem(&t);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TVITEMW t;
    t.mask = TVIF_STATE | TVIF_HANDLE;
    t.hItem = item;
    t.state = state;
    // Names the bits to change; state bits outside it keep their value, so expanding an item
    // needn't disturb its selection.
    t.stateMask = mask;
    return SetItem(&t);
}

HTREEITEM CTreeCtrl::HitTest(CPoint p, UINT* flags) const
{
    TVHITTESTINFO ht;
    ht.pt = p;
    HTREEITEM h = HitTest(&ht);
    // Tells which part of the item or the control was hit; callers that don't need it may pass
    // null.
    if (flags) *flags = ht.flags;
    return h;
}
