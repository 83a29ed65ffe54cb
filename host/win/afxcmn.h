/*
 * Wraps handles and window messages in typed methods. The control classes declare no fields of
 * their own: a call packs its arguments into a message, sends it to the control's window, and
 * casts the answer back, so items, columns, selection and colours live in the control and the
 * window has to exist first. The image list is no window; its class holds a handle and passes it
 * to the ImageList functions. The two sides meet in the SetImageList methods, which hand a control
 * the bare handle while the CImageList object goes on owning it.
 */
#pragma once
// The class library's common-control classes: image list, list view, tree view, header and tool tip.
#include "win/afxwin.h"

// Sole owner of one image list handle. Copying is deleted because two objects with the same handle
// would both destroy it.
class CImageList : public CObject {
public:
    HIMAGELIST m_hImageList = nullptr;
    CImageList() = default;
    // Destroys a handle that is still held, so a list that must outlive this object has to be
    // taken out with Detach first.
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // A failed ImageList_Create gives null, which Attach turns into FALSE.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        return Attach(ImageList_Create(cx, cy, flags, initial, grow));
    }
    // A bitmap resource cut into images of width cx, masked by a colour.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    // Takes ownership of h. A null handle is refused, and so is a second one while a list is held;
    // in both cases the member stays as it was.
    BOOL Attach(HIMAGELIST h)
    {
        if (m_hImageList || !h) return FALSE;
        m_hImageList = h;
        return TRUE;
    }
    // Hands ownership to the caller, who must then destroy the list. Returns null when nothing was
    // held.
    HIMAGELIST Detach()
    {
        HIMAGELIST h = m_hImageList;
        m_hImageList = nullptr;
        return h;
    }
    // Detach runs first and clears the member, so the destructor or a second call finds null and
    // cannot destroy the same list twice; that second call returns FALSE.
    BOOL DeleteImageList() { return m_hImageList ? ImageList_Destroy(Detach()) : FALSE; }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // The bitmap pointer is read and must not be null; the mask may be null. A wide bitmap is cut
    // into several images, and the result is the index of the first new one, or -1 on failure.
    int Add(CBitmap* bitmap, CBitmap* mask)
    {
        return ImageList_Add(m_hImageList, (HBITMAP)bitmap->m_hObject, mask ? (HBITMAP)mask->m_hObject : nullptr);
    }
    // Builds the mask from the bitmap itself: pixels of the given colour become transparent.
    int Add(CBitmap* bitmap, COLORREF mask)
    {
        return ImageList_AddMasked(m_hImageList, (HBITMAP)bitmap->m_hObject, mask);
    }
    // Index -1 tells ImageList_ReplaceIcon to append, whereas Replace below passes the index of an
    // existing image.
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask)
    {
        return ImageList_Replace(m_hImageList, index, (HBITMAP)bitmap->m_hObject,
                                 mask ? (HBITMAP)mask->m_hObject : nullptr);
    }
    int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    BOOL SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
    BOOL Draw(CDC* dc, int index, POINT p, UINT style)
    {
        return ImageList_Draw(m_hImageList, index, dc->m_hDC, p.x, p.y, style);
    }
    // Makes a new icon, which the caller must release with DestroyIcon.
    HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, 0); }
    COLORREF SetBkColor(COLORREF c) { return ImageList_SetBkColor(m_hImageList, c); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL SetOverlayImage(int image, int overlay) { return ImageList_SetOverlayImage(m_hImageList, image, overlay); }
    static CImageList* FromHandle(HIMAGELIST h);
};

// Header items are addressed by position, so inserting or deleting one shifts the positions after
// it.
class CHeaderCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(WC_HEADERW)
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
    int InsertItem(int pos, HDITEMW* item) { return (int)SendMessage(HDM_INSERTITEMW, (WPARAM)pos, (LPARAM)item); }
    BOOL DeleteItem(int pos) { return (BOOL)SendMessage(HDM_DELETEITEM, (WPARAM)pos); }
    BOOL GetItem(int pos, HDITEMW* item) const { return (BOOL)SendMessage(HDM_GETITEMW, (WPARAM)pos, (LPARAM)item); }
    BOOL SetItem(int pos, HDITEMW* item) { return (BOOL)SendMessage(HDM_SETITEMW, (WPARAM)pos, (LPARAM)item); }
    BOOL GetItemRect(int pos, LPRECT r) const { return (BOOL)SendMessage(HDM_GETITEMRECT, (WPARAM)pos, (LPARAM)r); }
    // The list pointer must not be null here. The result stands for the list that was set before.
    CImageList* SetImageList(CImageList* list)
    {
        return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)list->GetSafeHandle()));
    }
};

class CToolTipCtrl : public CWnd {
public:
    // Created with no position and no size, because a tool tip places and sizes itself when it
    // shows. The parent may be null.
    virtual BOOL Create(CWnd* parent, DWORD style = 0)
    {
        return CWnd::CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                              parent ? parent->m_hWnd : nullptr, nullptr);
    }
    // The default text is the callback marker, which makes the control ask for the text by
    // notification when it needs it.
    BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACKW, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    // Setting a width lets long text break into several lines; -1 removes the limit.
    int SetMaxTipWidth(int width) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // Feeds a mouse message to the tip so that it can follow the cursor over tools whose windows
    // it does not subclass.
    void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }
};

// Rows and columns are addressed by index, so an index kept across an insert, delete or sort may
// point at another row; item data is the steadier key.
class CListCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(WC_LISTVIEWW)
    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertColumn(int col, const LVCOLUMNW* column)
    {
        return (int)SendMessage(LVM_INSERTCOLUMNW, (WPARAM)col, (LPARAM)column);
    }
    BOOL DeleteColumn(int col) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)col); }
    int GetColumnWidth(int col) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)col); }
    // The width travels in the low 16 bits, so the auto-size value -1 is sent as 0xFFFF.
    BOOL SetColumnWidth(int col, int width)
    {
        return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)col, MAKELPARAM(width, 0));
    }
    // The cast is unchecked. It serves because the methods of CHeaderCtrl need only the window
    // handle; fields added to that class would not exist in an object made as a plain CWnd.
    CHeaderCtrl* GetHeaderCtrl() const { return (CHeaderCtrl*)CWnd::FromHandle((HWND)SendMessage(LVM_GETHEADER)); }
    int InsertItem(int item, LPCTSTR text);
    int InsertItem(int item, LPCTSTR text, int image);
    int InsertItem(const LVITEMW* item) { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)item); }
    BOOL SetItemText(int item, int sub, LPCTSTR text);
    CString GetItemText(int item, int sub) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)item, mask); }
    BOOL SetItem(const LVITEMW* item) { return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)item); }
    BOOL GetItem(LVITEMW* item) const { return (BOOL)SendMessage(LVM_GETITEMW, 0, (LPARAM)item); }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    BOOL DeleteItem(int item) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)item); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    // The search begins after item, so -1 starts at the top, and -1 comes back when nothing
    // matches. To walk the selection, pass -1 with LVNI_SELECTED and then feed each result back
    // in.
    int GetNextItem(int item, int flags) const
    {
        return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)item, MAKELPARAM(flags, 0));
    }
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
    // Gives the starting position for GetNextSelectedItem, which takes it by reference to move it
    // on.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const { return (int)SendMessage(LVM_GETSELECTIONMARK); }
    int HitTest(CPoint p, UINT* flags = nullptr) const;
    // The caller fills in the point; the control writes the flags and the item into the same
    // structure and answers -1 for a miss.
    int HitTest(LVHITTESTINFO* info) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)info); }
    int SubItemHitTest(LVHITTESTINFO* info) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)info); }
    BOOL GetItemRect(int item, LPRECT r, UINT code) const
    {
        // The message reads the wanted part (bounds, icon or label) from left and then overwrites
        // the rectangle with the answer, so this store must come before the send.
        r->left = (LONG)code;
        return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)item, (LPARAM)r);
    }
    // The rectangle carries input as well as output: top holds the column and left the wanted part
    // until the control replaces them with coordinates.
    BOOL GetSubItemRect(int item, int sub, int code, CRect& r) const
    {
        r.top = sub;
        r.left = code;
        return (BOOL)SendMessage(LVM_GETSUBITEMRECT, (WPARAM)item, (LPARAM)(RECT*)&r);
    }
    BOOL EnsureVisible(int item, BOOL partialOk)
    {
        (void)partialOk;
        return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)item);
    }
    // A null list sends a null handle, which removes the current images. The control does not keep
    // the CImageList object alive, so that object must last as long as its images are in use.
    CImageList* SetImageList(CImageList* list, int kind)
    {
        return CImageList::FromHandle(
            (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)(list ? list->m_hImageList : nullptr)));
    }
    CImageList* GetImageList(int kind) const
    {
        return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, (WPARAM)kind));
    }
    // The zero mask makes style replace the whole extended set. To add one flag, combine it with
    // GetExtendedStyle first; passing the flag alone clears the others.
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // The compare function receives the data values of two items, not their indexes, with data as
    // its third argument. Items therefore need meaningful item data before sorting.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return (BOOL)SendMessage(LVM_SORTITEMS, (WPARAM)data, (LPARAM)compare);
    }
    // With start -1 the search covers the list from its beginning; otherwise it begins after
    // start. The result is -1 when nothing matches.
    int FindItem(LVFINDINFOW* info, int start = -1) const
    {
        return (int)SendMessage(LVM_FINDITEMW, (WPARAM)start, (LPARAM)info);
    }
    int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
    int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }
    BOOL SetBkColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, c); }
    BOOL SetTextColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, c); }
    BOOL SetTextBkColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, c); }
    BOOL Arrange(UINT code) { return (BOOL)SendMessage(LVM_ARRANGE, code); }
    // The check box is a state image whose number sits in bits 12 to 15: image 2 is checked (2 <<
    // 12 = 0x2000) and image 1 unchecked (0x1000). The mask keeps selection and focus bits
    // untouched.
    BOOL SetCheck(int item, BOOL check = TRUE)
    {
        return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
};

// Items are named by opaque handles rather than indexes. A handle stays good while other items
// come and go, but not after its own item or an ancestor is deleted.
class CTreeCtrl : public CWnd {
public:
    AFX_CTRL_CREATE(WC_TREEVIEWW)
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPTVINSERTSTRUCTW insert)
    {
        return (HTREEITEM)SendMessage(TVM_INSERTITEMW, 0, (LPARAM)insert);
    }
    BOOL DeleteItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)item); }
    // TVI_ROOT stands for the invisible root, so deleting it empties the tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_EXPAND, code, (LPARAM)item); }
    // The code picks the relation to follow, and null means there is no such item. The named
    // getters below go through here; those that ask about the whole tree pass a null item.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item);
    }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    // Gives the first top-level item; further ones are reached through GetNextSiblingItem.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    // Looks for a child really inserted. An item that only claims children to get an expand
    // button, and is filled on expanding, answers FALSE until then.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL SelectItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }
    // Moves only the drop highlight and leaves the selection alone; null clears the highlight, as
    // is needed when a drag ends.
    BOOL SelectDropTarget(HTREEITEM item) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, (LPARAM)item); }
    BOOL Select(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_SELECTITEM, code, (LPARAM)item); }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const
    {
        return (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)item, mask);
    }
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItem(TVITEMW* item) const { return (BOOL)SendMessage(TVM_GETITEMW, 0, (LPARAM)item); }
    BOOL SetItem(TVITEMW* item) { return (BOOL)SendMessage(TVM_SETITEMW, 0, (LPARAM)item); }
    UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
    UINT GetIndent() const { return (UINT)SendMessage(TVM_GETINDENT); }
    void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
    // Returns the previous height in pixels; -1 restores the default.
    SHORT SetItemHeight(SHORT height) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, (WPARAM)height); }
    SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT); }
    // The item handle is passed in the first bytes of the rectangle: left alone with 32-bit
    // pointers, left and top with 64-bit ones. The control overwrites it on success. It returns
    // FALSE for an item that is not visible, such as one under a collapsed parent, so read r only
    // after TRUE.
    BOOL GetItemRect(HTREEITEM item, LPRECT r, BOOL textOnly) const
    {
        *(HTREEITEM*)r = item;
        return (BOOL)SendMessage(TVM_GETITEMRECT, textOnly, (LPARAM)r);
    }
    HTREEITEM HitTest(CPoint p, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const { return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)info); }
    BOOL EnsureVisible(HTREEITEM item) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)item); }
    // Sorts the direct children by their text; deeper levels need calls of their own.
    BOOL SortChildren(HTREEITEM item) { return (BOOL)SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)item); }
    // The structure names the parent, the compare function and its extra argument. The function is
    // given the item data of two children, as in the list view's sort.
    BOOL SortChildrenCB(LPTVSORTCB sort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)sort); }
    CImageList* SetImageList(CImageList* list, int kind)
    {
        return CImageList::FromHandle(
            (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)(list ? list->m_hImageList : nullptr)));
    }
    CImageList* GetImageList(UINT kind) const
    {
        return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, kind));
    }
    // Returns the previous colour, whereas the list view's setter returns success or failure.
    COLORREF SetBkColor(COLORREF c) { return (COLORREF)SendMessage(TVM_SETBKCOLOR, 0, c); }
    COLORREF SetTextColor(COLORREF c) { return (COLORREF)SendMessage(TVM_SETTEXTCOLOR, 0, c); }
    BOOL GetCheck(HTREEITEM item) const { return ((GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
    // Uses the same state image numbers as the list view, 0x2000 for checked and 0x1000 for
    // unchecked, under the tree's own mask.
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE)
    {
        return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
    }
};
