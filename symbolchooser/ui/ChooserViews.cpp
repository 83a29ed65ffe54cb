/*
 * Draws the tree and the list over bitmaps and turns their notifications into calls on the dock
 * dialog. Both find that dialog by climbing the parent chain at each event, so neither keeps a
 * pointer to it. The tree stores the texts of the item being selected before it calls
 * ShowTreeItem, because CDockDialog::IsColorFillItem reads them during that call. A background
 * that fails to load leaves a plain fill.
 */
#include "symbolchooser/ui/ChooserViews.h"

#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/ui/DockDialog.h"

namespace symbolchooser {

namespace {

// A bitmap of the plug-in's BMP folder, loaded from disk into the object; false when there is none.
bool LoadPicture(CBitmap& bitmap, LPCTSTR fileName)
{
    // Attach needs an empty object, so the old bitmap goes first; a failed load therefore leaves
    // the object empty.
    bitmap.DeleteObject();
    const CString path = g_moduleFolder + _T("\\BMP\\") + fileName;
    auto* handle = static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    return handle && bitmap.Attach(handle);
}

}  // namespace

CDockDialog* DockDialogAbove(const CWnd* window)
{
    // The search starts at the parent and gives null when no CDockDialog lies above.
    for (CWnd* up = window->GetParent(); up; up = up->GetParent())
        if (auto* dialog = dynamic_cast<CDockDialog*>(up)) return dialog;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CCoolTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_SELCHANGINGW, OnSelChanging)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

int CCoolTreeCtrl::LoadBackgroundBitmap(LPCTSTR fileName) { return LoadPicture(m_background, fileName) ? 1 : 0; }

// Erasing is skipped because OnPaint covers the whole client area; erasing first would flicker.
BOOL CCoolTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CCoolTreeCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    // The tree paints itself into a picture of its own.
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap pictureBits;
    // Made compatible with dc, not with picture: a new memory DC holds a monochrome bitmap and
    // would give a monochrome picture.
    pictureBits.CreateCompatibleBitmap(&dc, w, h);
    CBitmap* oldPicture = picture.SelectObject(&pictureBits);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(picture.m_hDC), 0);
    // The mask: white where the picture shows the tree's background colour.
    CDC mask;
    mask.CreateCompatibleDC(&dc);
    CBitmap maskBits;
    maskBits.CreateBitmap(w, h, 1, 1, nullptr);
    CBitmap* oldMask = mask.SelectObject(&maskBits);
    const auto set = static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR));
    const COLORREF back = set == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : set;
    // A blit from colour to monochrome turns pixels of the source DC's background colour white and
    // the others black, so the colour must be set first.
    picture.SetBkColor(back);
    mask.BitBlt(0, 0, w, h, &picture, 0, 0, SRCCOPY);
    // The background picture tiled over the window, the tree's pixels cut out of it and laid in.
    CBrush tiles;
    if (m_background.m_hObject && tiles.CreatePatternBrush(&m_background))
        dc.FillRect(client, &tiles);
    else
        dc.FillSolidRect(client, back);
    // Going back to colour, black mask bits take the text colour and white bits the background
    // colour: this AND keeps the tree's pixels and blackens the rest.
    picture.SetBkColor(RGB(0, 0, 0));
    picture.SetTextColor(RGB(255, 255, 255));
    picture.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    // With the colours reversed, the AND keeps the tiles and blackens the tree's pixels, so the
    // closing OR can merge the two.
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    dc.BitBlt(0, 0, w, h, &picture, 0, 0, SRCPAINT);
    mask.SelectObject(oldMask);
    picture.SelectObject(oldPicture);
}

void CCoolTreeCtrl::OnSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // TVN_SELCHANGING comes before the selection moves, so the item is taken from the
    // notification; the tree would still name the old one.
    HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem;
    HTREEITEM parent = GetParentItem(item);
    m_parentText = parent ? GetItemText(parent) : CString();
    m_itemText = GetItemText(item);
    if (CDockDialog* dialog = DockDialogAbove(this)) dialog->ShowTreeItem(item);
}

IMPLEMENT_DYNCREATE(CMyListView, CListView)

CMyListView::CMyListView() { LoadPicture(m_background, _T("SHVO.bmp")); }

BEGIN_MESSAGE_MAP(CMyListView, CListView)
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(NM_CLICK, OnItemClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnItemDblclk)
END_MESSAGE_MAP()

BOOL CMyListView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, RGB(255, 255, 255));
    if (m_background.m_hObject) {
        BITMAP size;
        m_background.GetBitmap(&size);
        CDC picture;
        picture.CreateCompatibleDC(dc);
        CBitmap* old = picture.SelectObject(&m_background);
        dc->BitBlt(0, 0, size.bmWidth, size.bmHeight, &picture, 0, 0, SRCCOPY);
        picture.SelectObject(old);
    }
    return TRUE;
}

void CMyListView::OnItemClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // A click beside the items gives -1.
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (CDockDialog* dialog = DockDialogAbove(this); dialog && item >= 0) dialog->ShowListItem(item);
}

void CMyListView::OnItemDblclk(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (CDockDialog* dialog = DockDialogAbove(this); dialog && item >= 0) dialog->ChooseListItem(item);
}

}  // namespace symbolchooser
